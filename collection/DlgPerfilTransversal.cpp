// The cross-section survey set-up: template resources/dialogos/PerfilTransversal.rc.
#include "collection/DlgPerfilTransversal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alignment/FicheroEje.h"
#include "collection/DlgVistaPerfilTransversal.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/ValidacionValores.h"
#include "project/Proyecto.h"
#include "resources/dialogos/PerfilTransversal.h"

// Sets up a cross-section survey: it settles the alignment, the cross-section file and the points
// file, takes the chainage range and the section layout, and turns them into the list of sections
// the survey screen works on. Preparar comes before the screen is shown and asks for whatever the
// project lacks; loading the screen then reads the alignment and the file list again. The layout
// is either an interval with two widths or, once a reference file is chosen, that file with two
// excesses. Accepting validates the fields, builds the list and opens the survey on top of this
// screen. The globals below carry the accepted values to the next opening.
double g_IntervaloPerfilTransversal = 10.0;
double g_ToleranciaPerfilTransversal = 0.5;
double g_AnchoIzqPerfilTransversal = 20.0;
double g_AnchoDerPerfilTransversal = 20.0;
double g_ExcesoIzqPerfilTransversal = 10.0;
double g_ExcesoDerPerfilTransversal = 10.0;
int g_PedirCodigoPerfilTransversal = 0;

namespace {

// The chainages typed may pass the alignment's end by this much (metres): a final
// chainage read back from "%0.8lf" is not refused for its rounding.
constexpr double kHolguraPkFinal = 0.001;

// A path into a buffer of the screen, cut at its size.
template <size_t N>
void CopiarRuta(char (&destino)[N], const char* origen) {
  // One byte is held back for the terminator: with N = 256 at most 255 characters are copied, and
  // a longer path is cut without any message.
  const size_t n = strnlen(origen, N - 1);
  std::memcpy(destino, origen, n);
  destino[n] = '\0';
}

// The file name without folder and extension.
void NombreSinExtension(char* nombre, const char* ruta) {
  ObtenerNombreFichero(nombre, ruta);
  QuitarExtension(nombre);
}

CString Formato(const char* formato, double valor) {
  CString texto;
  texto.Format(formato, valor);
  return texto;
}

// The cross-section file's name (no folder, no extension) is a token of the codes of the
// points the survey stores: a comma would split it, the section's start would never be
// found again and its points would be lost to the next rebuild. Error box and 0 then.
int ComprobarNombreTransversales(const char* ruta) {
  // Only the bare name counts: "a,b.tra" is refused, while a comma in a folder does no harm
  // because the folder is dropped before the search.
  char nombre[256] = "";
  NombreSinExtension(nombre, ruta);
  if (!std::strchr(nombre, ',')) return 1;
  MostrarMensajeError(ObtenerMensaje(1, 8, 107));
  return 0;
}

// Asks for a file of the project that is missing: the question, then the browser. 1 with
// the chosen path in ruta.
int ElegirFicheroQueFalta(const char* pregunta, char* ruta, const char* descripcion,
                          const char* extension, int modo) {
  // Declining the question gives 0 with no further box, which the callers treat as giving up the
  // whole set-up.
  if (!MostrarPregunta(pregunta)) return 0;
  char nombre[256] = "";
  return SeleccionarFichero(nombre, ruta, descripcion, extension, modo, "", 0, "");
}

}  // namespace

CDlgPerfilTransversal::CDlgPerfilTransversal(CWnd* padre)
    : CDlgBase(IDD_PERFIL_TRANSVERSAL, padre) {}

// ---- Before the screen ----

int CDlgPerfilTransversal::Preparar() {
  // The order matters because each step may ask the user something: the first refusal stops the
  // remaining questions. What an earlier step has already assigned to the project is not undone.
  if (!PrepararEje() || !PrepararTransversales() || !PrepararPuntos()) return 0;
  return 1;
}

int CDlgPerfilTransversal::PrepararEje() {
  // Three outcomes are told apart: negative ends the set-up, 0 means the project has no alignment
  // and one is asked for, and a positive value goes on with the path in rutaEje.
  const int hay = ObtenerComponenteProyecto(rutaEje, COMPONENTE_EJE, g_RutaProyecto);
  if (hay < 0) return 0;
  if (hay == 0) {
    if (!ElegirFicheroQueFalta("No existe fichero de eje en el proyecto.\n¿Desea seleccionar uno?",
                               rutaEje, "Ejes", "eje", 1) ||
        !AsignarComponenteProyecto(rutaEje, COMPONENTE_EJE)) {
      return 0;
    }
  }
  // Reading the range also proves that the file can be used as an alignment. The two chainages
  // become the limits for the typed ones in DoDataExchange.
  if (!LeerRangoPkEje(rutaEje, &pkInicialEje, &pkFinalEje)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 100));
    return 0;
  }
  return 1;
}

int CDlgPerfilTransversal::PrepararTransversales() {
  // A cross-section file already in use wins over the project's list, so neither the list nor the
  // user is consulted again.
  if (g_FicheroTransversalActual[0]) {
    std::snprintf(rutaTransversales, sizeof rutaTransversales, "%s", g_FicheroTransversalActual);
    return 1;
  }
  CVectorBloques<RegCadena> lista(128);
  if (!ObtenerListaTransversales(&lista)) return 0;
  if (lista.ObtenerNumElementos() > 0) {
    CopiarRuta(rutaTransversales, lista.ConsultarElementoExistente(0)->texto);
  } else {
    // The name is checked before the file is created or assigned, so a name with a comma leaves no
    // empty file behind and no entry in the project.
    if (!ElegirFicheroQueFalta(ObtenerMensaje(1, 8, 101), rutaTransversales, "Modificados", "tra",
                               0) ||
        !ComprobarNombreTransversales(rutaTransversales)) {
      return 0;
    }
    // A file chosen in save mode that already exists keeps its sections.
    if (!ExisteFichero(rutaTransversales) && !CrearFicheroVacio(rutaTransversales)) {
      MostrarMensajeError(ObtenerMensaje(1, 8, 102));
      return 0;
    }
    if (!AsignarComponenteProyecto(rutaTransversales, COMPONENTE_TRANSVERSALES)) return 0;
  }
  // Remembered for the next Preparar, and used by CargarValores to preselect the file in the combo
  // box.
  std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s", rutaTransversales);
  return 1;
}

int CDlgPerfilTransversal::PrepararPuntos() {
  const int hay = ObtenerComponenteProyecto(rutaPuntos, COMPONENTE_PUNTOS, g_RutaProyecto);
  if (hay < 0) return 0;
  if (hay == 0) {
    if (!ElegirFicheroQueFalta(ObtenerMensaje(1, 8, 48), rutaPuntos, "Puntos", "pun", 1) ||
        !AsignarComponenteProyecto(rutaPuntos, COMPONENTE_PUNTOS)) {
      return 0;
    }
  }
  return 1;
}

// ---- The screen ----

BOOL CDlgPerfilTransversal::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(1, 3, 80));
  CDlgBase::OnInitDialog();
  // Chainages, interval, widths, tolerance and excesses are numbers: the keyboard's numeric
  // keys.
  MarcarCamposNumericos(
      this, {IDC_PT_PK_INICIAL, IDC_PT_PK_FINAL, IDC_PT_INTERVALO, IDC_PT_ANCHO_IZQ,
             IDC_PT_ANCHO_DER, IDC_PT_TOLERANCIA, IDC_PT_EXCESO_IZQ, IDC_PT_EXCESO_DER});
  // The values must be loaded before the first UpdateData, which copies these texts to the
  // controls. When loading fails there is nothing to edit, so the screen closes itself.
  if (!CargarValores()) {
    OnCancel();
    return TRUE;
  }
  PonerEtiquetas();
  // The first call fills the controls from the members; the second reads them straight back
  // through the checks of DoDataExchange.
  UpdateData(FALSE);
  UpdateData(TRUE);
  return TRUE;
}

void CDlgPerfilTransversal::PonerEtiquetas() {
  const struct {
    int id, fichero, grupo, indice;
  } etiquetas[] = {
      {IDC_PT_ETIQUETA_PK_INICIAL, 1, 3, 49},  {IDC_PT_ETIQUETA_PK_FINAL, 1, 4, 28},
      {IDC_PT_ETIQUETA_INTERVALO, 1, 8, 104},  {IDC_PT_ETIQUETA_ANCHO_IZQ, 1, 8, 105},
      {IDC_PT_ETIQUETA_ANCHO_DER, 1, 8, 106},  {IDC_PT_ETIQUETA_TOLERANCIA, 1, 4, 31},
      {IDC_PT_PEDIR_CODIGO, 1, 3, 43},         {IDC_PT_GRUPO_REFERENCIA, 1, 8, 108},
      {IDC_PT_ETIQUETA_FICHERO, 1, 2, 60},     {IDC_PT_ETIQUETA_EXCESO_IZQ, 1, 8, 109},
      {IDC_PT_ETIQUETA_EXCESO_DER, 1, 8, 110}, {IDC_PT_CANCELAR, 1, 1, 53},
  };
  for (const auto& e : etiquetas) {
    SetDlgItemText(e.id, ObtenerMensaje(e.fichero, e.grupo, e.indice));
  }
  MostrarEje();
  char nombre[256] = "";
  if (rutaReferencia[0]) NombreSinExtension(nombre, rutaReferencia);
  SetDlgItemText(IDC_PT_NOMBRE_REFERENCIA, nombre);
}

void CDlgPerfilTransversal::MostrarEje() {
  char nombre[256] = "";
  NombreSinExtension(nombre, rutaEje);
  char texto[600];
  // The catalogue's message is itself the format, so its text must take the alignment's name as
  // its one string argument.
  std::snprintf(texto, sizeof texto, ObtenerMensaje(1, 8, 103), nombre);
  SetDlgItemText(IDC_PT_EJE_ACTUAL, texto);
}

int CDlgPerfilTransversal::CargarValores() {
  textoTolerancia = Formato("%0.3lf", g_ToleranciaPerfilTransversal);
  textoIntervalo = Formato("%0.1lf", g_IntervaloPerfilTransversal);
  textoAnchoIzq = Formato("%0.3lf", g_AnchoIzqPerfilTransversal);
  textoAnchoDer = Formato("%0.3lf", g_AnchoDerPerfilTransversal);
  textoExcesoIzq = Formato("%0.3lf", g_ExcesoIzqPerfilTransversal);
  textoExcesoDer = Formato("%0.3lf", g_ExcesoDerPerfilTransversal);
  pedirCodigo = g_PedirCodigoPerfilTransversal;
  // The project's alignment and its range again: the project may have changed since
  // Preparar.
  if (!ObtenerFicheroEje(rutaEje, 1)) return 0;
  if (!LeerRangoPkEje(rutaEje, &pkInicialEje, &pkFinalEje)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 100));
    return 0;
  }
  // The proposed range is the whole alignment. Eight decimals can round the end up by at most
  // 0.000000005, well inside the slack of 0.001 that DoDataExchange allows.
  textoPkInicial = Formato("%0.8lf", pkInicialEje);
  textoPkFinal = Formato("%0.8lf", pkFinalEje);
  if (!ObtenerListaTransversales(&ficherosTransversales) ||
      ficherosTransversales.ObtenerNumElementos() == 0) {
    MostrarAviso(ObtenerMensaje(1, 7, 164));
    return 0;
  }
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PT_TRANSVERSAL));
  // The first file stays selected when the one in use is not in the project's list. Paths are
  // compared without regard to case.
  int elegido = 0;
  for (int i = 0; i < ficherosTransversales.ObtenerNumElementos(); ++i) {
    const char* ruta = ficherosTransversales.ConsultarElementoExistente(i)->texto;
    char nombre[256] = "";
    NombreSinExtension(nombre, ruta);
    // The combo box must keep the order of insertion, because AlCambiarTransversal uses the
    // selected index directly as an index into ficherosTransversales.
    combo->AddString(nombre);
    if (g_FicheroTransversalActual[0] &&
        CompararSinMayusculas(ruta, g_FicheroTransversalActual) == 0) {
      elegido = i;
    }
  }
  // Selecting from code sends no CBN_SELCHANGE, so the handler is called by hand; otherwise
  // rutaTransversales could still name another file than the one shown.
  combo->SetCurSel(elegido);
  AlCambiarTransversal();
  return 1;
}

void CDlgPerfilTransversal::AlCambiarTransversal() {
  const int i = static_cast<int>(SendDlgItemMessage(IDC_PT_TRANSVERSAL, CB_GETCURSEL));
  // With nothing selected the index is -1 (CB_ERR), and the file in use stays as it was.
  if (i < 0 || i >= ficherosTransversales.ObtenerNumElementos()) return;
  CopiarRuta(rutaTransversales, ficherosTransversales.ConsultarElementoExistente(i)->texto);
  std::snprintf(g_FicheroTransversalActual, TAM_RUTA, "%s", rutaTransversales);
}

void CDlgPerfilTransversal::AlPulsarEje() {
  char nombre[256] = "", ruta[256] = "";
  if (!SeleccionarFichero(nombre, ruta, "Ejes", "eje", 1, "", 0, "")) return;
  // The range goes into locals first: an unreadable alignment, or one the project does not accept,
  // leaves the current path, limits and texts untouched.
  double inicial = 0.0, final = 0.0;
  if (!LeerRangoPkEje(ruta, &inicial, &final)) {
    MostrarMensajeError(ObtenerMensaje(1, 8, 100));
    return;
  }
  if (!AsignarComponenteProyecto(ruta, COMPONENTE_EJE)) return;
  std::snprintf(rutaEje, sizeof rutaEje, "%s", ruta);
  pkInicialEje = inicial;
  pkFinalEje = final;
  // The typed chainages are replaced by the full range of the new alignment, since the old ones
  // may lie outside it. Only these two controls are written, so whatever has been typed in the
  // other fields stays.
  textoPkInicial = Formato("%0.8lf", pkInicialEje);
  textoPkFinal = Formato("%0.8lf", pkFinalEje);
  SetDlgItemText(IDC_PT_PK_INICIAL, textoPkInicial);
  SetDlgItemText(IDC_PT_PK_FINAL, textoPkFinal);
  MostrarEje();
}

void CDlgPerfilTransversal::AlPulsarReferencia() {
  char nombre[256] = "", ruta[256] = "";
  if (SeleccionarFichero(nombre, ruta, "Modificados", "tra", 1, "", 0, "")) {
    std::snprintf(rutaReferencia, sizeof rutaReferencia, "%s", ruta);
    NombreSinExtension(nombre, ruta);
  } else {
    // Cancelling the browser drops the reference. This is the way back to the layout by interval
    // and widths, and it changes which fields DoDataExchange checks.
    rutaReferencia[0] = '\0';
    nombre[0] = '\0';
  }
  SetDlgItemText(IDC_PT_NOMBRE_REFERENCIA, nombre);
}

void CDlgPerfilTransversal::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  const bool conReferencia = rutaReferencia[0] != '\0';
  const RegValidacionEdicion positivo{.tipo = VALIDAR_REAL, .minReal = 0.0};
  // For an alignment from 0 to 1250.5 the limits are 0 and 1250.501. They follow the alignment
  // last read, so they change as soon as AlPulsarEje accepts another one.
  ComprobarCampo(
      dx, IDC_PT_PK_INICIAL,
      {.tipo = VALIDAR_REAL, .minReal = pkInicialEje, .maxReal = pkFinalEje + kHolguraPkFinal});
  DDX_Text(dx, IDC_PT_PK_INICIAL, textoPkInicial);
  ComprobarCampo(
      dx, IDC_PT_PK_FINAL,
      {.tipo = VALIDAR_REAL, .minReal = pkInicialEje, .maxReal = pkFinalEje + kHolguraPkFinal});
  DDX_Text(dx, IDC_PT_PK_FINAL, textoPkFinal);
  ComprobarCampo(dx, IDC_PT_TOLERANCIA, positivo);
  DDX_Text(dx, IDC_PT_TOLERANCIA, textoTolerancia);
  // Only the fields of the chosen layout are checked; the others are kept as typed.
  if (conReferencia) ComprobarCampo(dx, IDC_PT_EXCESO_IZQ, positivo);
  DDX_Text(dx, IDC_PT_EXCESO_IZQ, textoExcesoIzq);
  if (conReferencia) ComprobarCampo(dx, IDC_PT_EXCESO_DER, positivo);
  DDX_Text(dx, IDC_PT_EXCESO_DER, textoExcesoDer);
  if (!conReferencia) ComprobarCampo(dx, IDC_PT_INTERVALO, positivo);
  DDX_Text(dx, IDC_PT_INTERVALO, textoIntervalo);
  if (!conReferencia) ComprobarCampo(dx, IDC_PT_ANCHO_IZQ, positivo);
  DDX_Text(dx, IDC_PT_ANCHO_IZQ, textoAnchoIzq);
  if (!conReferencia) ComprobarCampo(dx, IDC_PT_ANCHO_DER, positivo);
  DDX_Text(dx, IDC_PT_ANCHO_DER, textoAnchoDer);
  DDX_Check(dx, IDC_PT_PEDIR_CODIGO, pedirCodigo);
}

BOOL CDlgPerfilTransversal::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED && id == IDC_PT_REFERENCIA) AlPulsarReferencia();
  if (codigo == BN_CLICKED && id == IDC_PT_EJE) AlPulsarEje();
  if (codigo == CBN_SELCHANGE && id == IDC_PT_TRANSVERSAL) AlCambiarTransversal();
  if (codigo == BN_CLICKED && id == IDC_PT_CANCELAR) {
    OnCancel();
    return TRUE;
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

int CDlgPerfilTransversal::Validar() {
  // UpdateData comes first because ConstruirListaSecciones works from the member texts, not from
  // the controls. The name is checked again because a file picked from the project's list has not
  // passed the check that PrepararTransversales makes on a newly chosen one.
  if (!UpdateData(TRUE) || !ComprobarNombreTransversales(rutaTransversales)) return 0;
  return ConstruirListaSecciones();
}

int CDlgPerfilTransversal::ConstruirListaSecciones() {
  RegParametrosSecciones p;
  p.rutaEje = rutaEje;
  p.rutaReferencia = rutaReferencia;
  // atof reports no errors, so these conversions rely on the field checks having passed. The
  // fields of the layout not in use are handed over too, although they were not checked.
  p.pkInicial = std::atof(textoPkInicial);
  p.pkFinal = std::atof(textoPkFinal);
  // The true end goes along with the typed one, which may pass it by up to 0.001.
  p.pkFinalEje = pkFinalEje;
  p.intervalo = std::atof(textoIntervalo);
  p.anchoIzquierdo = std::atof(textoAnchoIzq);
  p.anchoDerecho = std::atof(textoAnchoDer);
  p.excesoIzquierdo = std::atof(textoExcesoIzq);
  p.excesoDerecho = std::atof(textoExcesoDer);
  CWaitCursor espera;
  return ConstruirSeccionesPerfil(p, &secciones);
}

void CDlgPerfilTransversal::OnOK() {
  // A failed check or a list that could not be built leaves the screen open and the remembered
  // values unchanged.
  if (!Validar()) return;
  g_ToleranciaPerfilTransversal = std::atof(textoTolerancia);
  g_PedirCodigoPerfilTransversal = pedirCodigo;
  // Only the layout in use is remembered: the other fields were not checked, and storing them
  // would offer an unverified value at the next opening.
  if (rutaReferencia[0]) {
    g_ExcesoIzqPerfilTransversal = std::atof(textoExcesoIzq);
    g_ExcesoDerPerfilTransversal = std::atof(textoExcesoDer);
  } else {
    g_IntervaloPerfilTransversal = std::atof(textoIntervalo);
    g_AnchoIzqPerfilTransversal = std::atof(textoAnchoIzq);
    g_AnchoDerPerfilTransversal = std::atof(textoAnchoDer);
  }
  CDlgVistaPerfilTransversal pantalla(this);
  // The survey screen is given the address of the member list, which lasts as long as this screen.
  // A survey is counted only when Iniciar succeeds, before its screen is shown.
  if (pantalla.Iniciar(rutaEje, rutaTransversales, rutaPuntos, &secciones,
                       g_ToleranciaPerfilTransversal, pedirCodigo, rutaReferencia,
                       std::atof(textoExcesoIzq), std::atof(textoExcesoDer))) {
    ++numLevantamientos;
    pantalla.DoModal();
  }
  // The set-up stays open for another range or file.
}
