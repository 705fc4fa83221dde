// The older cross-section survey by chainage: the entry screen and the measuring screen.
#include "legacy/screens/DlgTomaPerfiles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alignment/FicheroEje.h"
#include "alignment/PkDesplazamiento.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/SeleccionFichero.h"
#include "core/Sonidos.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "core/VectorBloques.h"
#include "instrument/OperacionesEquipo.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "platform/ui/shell.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/TomaPerfiles.h"
#include "roadmodel/ConjuntoTransversales.h"

namespace {

constexpr int kLargoCodigo = 255;          // characters of a section point's code
// MedirYGuardar drops a shorter distance without storing a point.
constexpr double kDistanciaMinima = 0.1;   // metres: a shorter reading is no reading
constexpr double kHolguraRelativa = 1e-9;  // the tolerance holds despite binary rounding
constexpr UINT kPitidoAviso = 48;

}  // namespace

// ---- Entry ----

CDlgTomaPerfiles::CDlgTomaPerfiles(CWnd* padre) : CDlgBaseSimple(IDD_TOMA_PERFILES, padre) {}

// Asks in turn for an open project, the alignment file and the output file of cross-sections. The
// first one refused stops the chain and ends the dialog, so OnOK can count on both paths.
BOOL CDlgTomaPerfiles::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The chainage and the interval are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_TP_PK, IDC_TP_INTERVALO});
  char nombre[256] = "";
  if (!ComprobarProyectoAbierto() || !ObtenerFicheroEje(rutaEje, 1) ||
      !SeleccionarFichero(nombre, rutaSalida, "Modificados", "tra", 0, "", 0, "")) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  return TRUE;
}

void CDlgTomaPerfiles::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Text(dx, IDC_TP_INTERVALO, intervalo);
  DDX_Text(dx, IDC_TP_PK, pk);
}

BOOL CDlgTomaPerfiles::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_TP_CANCELAR && HIWORD(wParam) == BN_CLICKED) {
    OnCancel();
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Reads the alignment's chainage range afresh on each call and keeps it in pkInicial and pkFinal,
// which bound the typed chainage here and are handed on by OnOK. The first invalid entry gets the
// focus and stops the check.
int CDlgTomaPerfiles::ValidarDatos() {
  UpdateData(TRUE);
  if (!LeerRangoPkEje(rutaEje, &pkInicial, &pkFinal)) return 0;
  const RegValidacionEdicion entradas[] = {
      {.texto = intervalo, .idControl = IDC_TP_INTERVALO, .tipo = VALIDAR_REAL, .minReal = 0.0},
      {.texto = pk,
       .idControl = IDC_TP_PK,
       .tipo = VALIDAR_REAL,
       .minReal = pkInicial,
       .maxReal = pkFinal},
  };
  for (const RegValidacionEdicion& entrada : entradas) {
    if (!ValidarValorEdicion(entrada)) {
      GotoDlgCtrl(GetDlgItem(entrada.idControl));
      return 0;
    }
  }
  return 1;
}

void CDlgTomaPerfiles::OnOK() {
  if (!ValidarDatos()) return;
  UpdateData(TRUE);
  // The base OnOK isn't called, so this screen stays open after measuring and another chainage can
  // be started with the same two files.
  CDlgMedirPerfiles medir(this);
  medir.Preparar(rutaEje, rutaSalida, std::strtod(pk, nullptr), std::strtod(intervalo, nullptr),
                 pkInicial, pkFinal);
  medir.DoModal();
}

// ---- Measuring ----

CDlgMedirPerfiles::CDlgMedirPerfiles(CWnd* padre) : CDlgBase(IDD_MEDIR_PERFILES, padre) {}

// Must run before DoModal: OnInitDialog already formats the chainage and interval and sets the
// step buttons from them. A null path becomes an empty one.
void CDlgMedirPerfiles::Preparar(const char* eje, const char* salida, double pkNominal, double paso,
                                 double inicial, double final) {
  std::snprintf(rutaEje, sizeof rutaEje, "%s", eje ? eje : "");
  std::snprintf(rutaSalida, sizeof rutaSalida, "%s", salida ? salida : "");
  pk = pkNominal;
  intervalo = paso;
  pkInicial = inicial;
  pkFinal = final;
}

BOOL CDlgMedirPerfiles::OnInitDialog() {
  ActivarTeclado(g_Configuracion->tecladoAlFoco);  // the keyboard on focus, as configured
  AnadirBotonAceptar();
  IniciarLectura(IDC_MP_LECTURA);
  EstablecerTitulo(ObtenerMensaje(1, 3, 80));
  CDlgBase::OnInitDialog();
  // The pole height is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_MP_JALON});
  // GXOpenInput directs the handheld's hardware buttons to the application, which lets
  // PreTranslateMessage see the capture key. The flag records success, so that closing undoes only
  // an open that worked.
  teclasTomadas = GXOpenInput() != 0;
  fuenteLectura.Create(
      {.height = 15, .weight = FW_BOLD, .face = "Arial", .pitchAndFamily = FF_SWISS});
  if (CWnd* control = GetDlgItem(IDC_MP_LECTURA)) control->SetFont(&fuenteLectura);
  // The configuration supplies the capture key and the lengthwise tolerance used by MedirYGuardar.
  if (!CargarConfiguracion(&configuracion)) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  textoIntervalo.Format("%0.3lf", intervalo);
  MostrarPk();
  textoNumPuntos = "0";
  // The stored pole heights become the combo's choices, while its text starts with the height
  // currently in use, whether or not it is in the list.
  CVectorBloques<double> alturas(128);
  LeerAlturasJalon(alturas);
  for (int i = 0; i < alturas.ObtenerNumElementos(); ++i) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%0.3lf", *alturas.ObtenerElemento(i));
    jalon.AddString(texto);
  }
  char altura[32];
  std::snprintf(altura, sizeof altura, "%0.3lf", g_AlturaPrisma);
  jalon.SetWindowText(altura);
  ActualizarBotonesPaso();
  // The step above works on the button controls directly; the text members set earlier only reach
  // the screen here.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgMedirPerfiles::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_MP_JALON, jalon);
  DDX_Control(dx, IDC_MP_SIGUIENTE, siguiente);
  DDX_Control(dx, IDC_MP_ANTERIOR, anterior);
  DDX_Text(dx, IDC_MP_CODIGO, codigo);
  DDX_Text(dx, IDC_MP_INTERVALO, textoIntervalo);
  DDX_Text(dx, IDC_MP_NUM_PUNTOS, textoNumPuntos);
  DDX_Text(dx, IDC_MP_PK, textoPk);
  DDX_Text(dx, IDC_MP_X, x);
  DDX_Text(dx, IDC_MP_Y, y);
  DDX_Text(dx, IDC_MP_Z, z);
  DDX_Text(dx, IDC_MP_DIFERENCIA, diferencia);
  DDX_Text(dx, IDC_MP_ESTADO, estado);
}

BOOL CDlgMedirPerfiles::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_MP_MEDIR:
        OnMedir();
        return TRUE;
      case IDC_MP_SIGUIENTE:
        PasoSiguiente();
        return TRUE;
      case IDC_MP_ANTERIOR:
        PasoAnterior();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

BOOL CDlgMedirPerfiles::PreTranslateMessage(MSG* mensaje) {
  // The hardware capture key measures from any control, and nothing else sees it.
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == configuracion.teclaCaptura) {
    GotoDlgCtrl(&siguiente);
    OnMedir();
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

void CDlgMedirPerfiles::MostrarPk() {
  textoPk.Format("%0.3lf", pk);
}

// Called at the start and after each step. An interval of 0 leaves no step to take, so both
// buttons go off. With a range of 0 to 100, an interval of 20 and chainage 40, both are on, since
// 20 is above 0 and 60 below 100.
void CDlgMedirPerfiles::ActualizarBotonesPaso() {
  if (intervalo == 0.0) {
    siguiente.EnableWindow(FALSE);
    anterior.EnableWindow(FALSE);
  } else if (pk - intervalo <= pkInicial) {
    siguiente.EnableWindow(TRUE);
    anterior.EnableWindow(FALSE);
  } else {
    anterior.EnableWindow(TRUE);
    siguiente.EnableWindow(pk + intervalo < pkFinal);
  }
  // The count belongs to one chainage, so it restarts here.
  numPuntos = 0;
}

void CDlgMedirPerfiles::PasoSiguiente() {
  // Fetches the code being typed first; otherwise the UpdateData(FALSE) below would overwrite it
  // with the older member.
  UpdateData(TRUE);
  // A step that would leave the alignment is not taken: at 90 with an interval of 20 and an end of
  // 100, the chainage stays 90.
  if (pk + intervalo <= pkFinal) pk += intervalo;
  MostrarPk();
  UpdateData(FALSE);
  ActualizarBotonesPaso();
}

void CDlgMedirPerfiles::PasoAnterior() {
  UpdateData(TRUE);
  if (pk - intervalo >= pkInicial) pk -= intervalo;
  MostrarPk();
  UpdateData(FALSE);
  ActualizarBotonesPaso();
}

// Checks the code and the pole height before touching the instrument; each failed check returns
// with the continuous reading still running.
void CDlgMedirPerfiles::OnMedir() {
  UpdateData(TRUE);
  if (!ValidarValorEdicion({.texto = codigo,
                            .idControl = IDC_MP_CODIGO,
                            .tipo = VALIDAR_NOMBRE_FICHERO,
                            .maxEntero = kLargoCodigo})) {
    GotoDlgCtrl(GetDlgItem(IDC_MP_CODIGO));
    return;
  }
  // The code is the last of the section line's blank-separated fields: a blank or a tab
  // would cut it when the file is read.
  if (std::strpbrk(codigo, " \t\r\n")) {
    MostrarAviso(ObtenerMensaje(0, 5, 110));
    GotoDlgCtrl(GetDlgItem(IDC_MP_CODIGO));
    return;
  }
  CString textoJalon;
  jalon.GetWindowText(textoJalon);
  double alturaJalon = 0.0;
  if (textoJalon.IsEmpty()) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 2));
    return;
  }
  if (!LeerNumeroDecimal(textoJalon, &alturaJalon)) {
    MostrarMensajeError(ObtenerMensaje(2, 9, 20));
    return;
  }
  // The height is global: it outlives this screen and is what the combo shows when the screen
  // opens again.
  g_AlturaPrisma = alturaJalon;
  PausarLectura();
  // Measuring is a method of its own so that each of its early returns still passes through
  // ReanudarLectura.
  MedirYGuardar();
  ReanudarLectura();
}

// Turns one reading into coordinates, projects them on the alignment, and stores the point only if
// its chainage is close enough to the nominal one. A return before the end leaves the previous
// results on the screen.
void CDlgMedirPerfiles::MedirYGuardar() {
  double distancia = 0.0, hz = 0.0, v = 0.0;
  if (!MedirDistanciaAngulos(&distancia, &hz, &v, 1, 0) || distancia < kDistanciaMinima) return;
  RegPunto3D punto{};
  const int radiacion = RadiarDesdeEstacion(&punto, distancia, hz, v);
  if (radiacion != RADIACION_CORRECTA) {
    AvisarRadiacion(radiacion);
    return;
  }
  double pkMedido = 0.0, desplazamiento = 0.0;
  if (!CalcularPkDesplazamientoEnFicheroEje(rutaEje, &punto, &pkMedido, &desplazamiento, 1)) return;
  const double tolerancia = configuracion.toleranciaLongitudinal;
  // With a tolerance of 0.05 and chainage 20, a point at 20.05 may give a difference a hair above
  // 0.05 in binary. The factor raises the limit to 0.05000000005, so a point exactly on the limit
  // is accepted.
  if (std::fabs(pkMedido - pk) <= tolerancia * (1.0 + kHolguraRelativa)) {
    RegPuntoTransversal seccion{};
    // All points of a section thus share one chainage: a point measured at 20.03 is stored at 20,
    // and the 0.03 is only displayed.
    seccion.pk = pk;  // the nominal chainage
    seccion.desplazamiento = desplazamiento;
    seccion.cota = punto.Z;
    std::snprintf(seccion.codigo, sizeof seccion.codigo, "%s", static_cast<const char*>(codigo));
    // The counter and the results change only after the record is written, so a failed write is
    // not counted.
    if (!AnadirRegistro(rutaSalida, TIPO_FICHERO_TRANSVERSALES, &seccion)) {
      MostrarMensajeError(ObtenerMensaje(2, 8, 31));
      return;
    }
    ++numPuntos;
    estado = "Punto almacenado";
  } else {
    // A rejected point still falls through to the results below, so the operator sees how far off
    // it is.
    estado = "Punto NO almacenado";
    PitidoAviso(kPitidoAviso);
    PitidoAviso(kPitidoAviso);
  }
  // Positive when the point lies beyond the nominal chainage: 20.08 against 20 shows 0.080, so the
  // pole must go back 8 cm.
  diferencia.Format("%0.3lf", pkMedido - pk);
  textoNumPuntos.Format("%d", numPuntos);
  x.Format("%0.3lf", punto.X);
  y.Format("%0.3lf", punto.Y);
  z.Format("%0.3lf", punto.Z);
  UpdateData(FALSE);
}

void CDlgMedirPerfiles::OnOK() {
  // The hardware buttons are given back before the dialog closes. Clearing the flag keeps a second
  // call from closing the input twice; OnCancel does the same.
  if (teclasTomadas) GXCloseInput();
  teclasTomadas = false;
  CDlgBase::OnOK();
}

void CDlgMedirPerfiles::OnCancel() {
  if (teclasTomadas) GXCloseInput();
  teclasTomadas = false;
  CDlgBase::OnCancel();
}
