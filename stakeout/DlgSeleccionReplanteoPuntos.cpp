/*
 * Turns the surveyor's choice of mode into a design point or a stretch of the points list, and
 * opens the measuring screen on it. Range, code and single point go through OK: ValidarSeleccion
 * resolves the texts into list positions, which AbrirPorLista hands over. Typed coordinates, the
 * map pick and the base have their own buttons and meet in AbrirPorCoordenadas. CargarDatos sets
 * the screen up for the current points file, at the start and after a file change. The members
 * follow the controls only after UpdateData(TRUE), so it has to run before they are relied on.
 */
#include "stakeout/DlgSeleccionReplanteoPuntos.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "cartography/InfoEntidad.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "instrument/pantallas/EleccionTabla.h"
#include "project/BaseCodigos.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/SeleccionReplanteoPuntos.h"
#include "stakeout/DlgReplanteoPuntos.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/GraficoReplanteo.h"
#include "stakeout/SeleccionPlano.h"

// CargarDatos reads it into the check box and it is written back just before a measuring screen
// opens, so a change of the box followed by Cancel is not kept.
int g_PedirCodigoReplanteo = 0;

namespace {

// Record kind of a point for LeerRegistro.
constexpr int REGISTRO_PUNTO = 4;
// Filter 6 of the file browser: "pun;prn;csv".
constexpr int FILTRO_PUNTOS = 6;

// The radios in the group's order (the mode is the index) and the controls each enables.
constexpr int kRadios[] = {IDC_SRP_MANUAL,  IDC_SRP_INTERVALO,  IDC_SRP_CODIGO,
                           IDC_SRP_GRAFICO, IDC_SRP_INDIVIDUAL, IDC_SRP_BASE};
struct ControlesModo {
  int id;
  int modos;  // bit per mode in which the control is enabled
};
// Bit n stands for mode n, so one control can serve several modes. For the range, mode 1, the
// tested bit is 1 << 1 = 2, which only the first, last and step fields carry; the other controls
// in the table are disabled.
constexpr ControlesModo kControlesModo[] = {
    {IDC_SRP_NOMBRE, 1 << SELECCION_INDIVIDUAL}, {IDC_SRP_COORDENADAS, 1 << SELECCION_MANUAL},
    {IDC_SRP_INICIAL, 1 << SELECCION_INTERVALO}, {IDC_SRP_FINAL, 1 << SELECCION_INTERVALO},
    {IDC_SRP_PASO, 1 << SELECCION_INTERVALO},    {IDC_SRP_LISTA_CODIGOS, 1 << SELECCION_CODIGO},
    {IDC_SRP_CAD, 1 << SELECCION_GRAFICO},       {IDC_SRP_ELEGIR_BASE, 1 << SELECCION_BASE},
};

// The first point of the points file with that code (no case): 1 with its position; 0 when
// the file cannot be read, and 0 with position -10 when the code is empty or no point has it.
int BuscarPrimerPuntoCodigo(int* posicion, const char* ruta, const char* codigo) {
  CVectorBloques<RegPunto> lista(128);
  if (!LeerListaPuntos(&lista, ruta)) return 0;
  *posicion = INDICE_NO_ENCONTRADO;
  if (!codigo[0]) return 0;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    if (strcasecmp(lista.ObtenerElemento(i)->codigo, codigo) == 0) {
      *posicion = i;
      return 1;
    }
  }
  return 0;
}

}  // namespace

CDlgSeleccionReplanteoPuntos::CDlgSeleccionReplanteoPuntos(CWnd* padre)
    : CDlgBaseSimple(IDD_SELECCION_REPLANTEO_PUNTOS, padre) {}

BOOL CDlgSeleccionReplanteoPuntos::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The step is a number: the keyboard's numeric keys (the first and last take names).
  MarcarCamposNumericos(this, {IDC_SRP_PASO});
  SetWindowText(ObtenerMensaje(3, 4, 5));
  const struct {
    int id, f, g, i;
  } textos[] = {{IDC_SRP_INDIVIDUAL, 3, 4, 6},
                {IDC_SRP_MANUAL, 3, 4, 7},
                {IDC_SRP_CODIGO, 3, 4, 8},
                {IDC_SRP_GRAFICO, 3, 4, 9},
                {IDC_SRP_INTERVALO, 3, 4, 10},
                {IDC_SRP_ETIQUETA_INICIAL, 0, 8, 120},
                {IDC_SRP_ETIQUETA_FINAL, 0, 8, 121},
                {IDC_SRP_ETIQUETA_PASO, 3, 4, 13},
                {IDC_SRP_BASE, 3, 4, 14},
                {IDC_SRP_PEDIR_CODIGO, 3, 4, 15},
                {IDC_SRP_CAD, 1, 3, 42},
                {IDC_SRP_CANCELAR, 1, 1, 53}};
  for (const auto& t : textos) SetDlgItemText(t.id, ObtenerMensaje(t.f, t.g, t.i));
  // The screen closes as if cancelled once its start has ended.
  if (!CargarDatos()) PostMessage(WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

void CDlgSeleccionReplanteoPuntos::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_SRP_LISTA_CODIGOS, codigos_);
  // Only the first radio is named: DDX_Radio gives modo_ the position of the checked one within
  // the group, or -1 for none. The radios must therefore stay in the order of SeleccionReplanteo.
  DDX_Radio(dx, IDC_SRP_MANUAL, modo_);
  DDX_Text(dx, IDC_SRP_FINAL, final_t_);
  DDX_Text(dx, IDC_SRP_INICIAL, inicial_t_);
  DDX_Text(dx, IDC_SRP_NOMBRE, nombre_t_);
  DDX_Text(dx, IDC_SRP_PASO, paso_t_);
  DDX_Check(dx, IDC_SRP_PEDIR_CODIGO, pedirCodigo_);
}

// ---- Loading -----------------------------------------------------------------------------

int CDlgSeleccionReplanteoPuntos::CargarDatos() {
  rutaPuntos_[0] = '\0';
  int conPuntos = 0;
  if (ObtenerFicheroPuntos(rutaPuntos_)) {
    const int n = ContarRegistrosDeTipo(rutaPuntos_, REGISTRO_PUNTO);
    // A points file without points is no failure: after the warning the screen goes on with the
    // modes that need no list.
    if (n <= 0) {
      MostrarAviso(ObtenerMensaje(1, 5, 65));
    } else {
      RegPunto primero{}, ultimo{};
      if (!LeerRegistro(rutaPuntos_, REGISTRO_PUNTO, &primero, 0) ||
          !LeerRegistro(rutaPuntos_, REGISTRO_PUNTO, &ultimo, n - 1)) {
        MostrarMensajeError(ObtenerMensaje(1, 7, 123));
        return 0;
      }
      inicial_t_ = primero.nombre;
      nombre_t_ = primero.nombre;
      final_t_ = ultimo.nombre;
      paso_t_ = "1";
      conPuntos = 1;
    }
  } else {
    rutaPuntos_[0] = '\0';
  }
  modo_ = conPuntos ? SELECCION_INDIVIDUAL : SELECCION_MANUAL;
  for (int id : {IDC_SRP_INTERVALO, IDC_SRP_CODIGO, IDC_SRP_INDIVIDUAL}) {
    GetDlgItem(id)->EnableWindow(conPuntos ? TRUE : FALSE);
  }
  // From here to the name field the enabling repeats what kControlesModo says for the two possible
  // starting modes, so both have to change together. ElegirModo cannot be called instead: its
  // UpdateData(TRUE) would read the old screen texts over the members just filled.
  GetDlgItem(IDC_SRP_COORDENADAS)->EnableWindow(conPuntos ? FALSE : TRUE);
  for (int id : {IDC_SRP_INICIAL, IDC_SRP_FINAL, IDC_SRP_PASO, IDC_SRP_LISTA_CODIGOS, IDC_SRP_CAD,
                 IDC_SRP_ELEGIR_BASE}) {
    GetDlgItem(id)->EnableWindow(FALSE);
  }
  GetDlgItem(IDC_SRP_NOMBRE)->EnableWindow(conPuntos ? TRUE : FALSE);
  pedirCodigo_ = g_PedirCodigoReplanteo;
  char base[300];
  std::snprintf(base, sizeof base, "%slrm.bdc", g_CarpetaPrograma);
  CVectorBloques<RegCodigo> lista(128);
  int cuenta = 0;
  // The combo box is refilled only when the code base gives at least one code, and emptied first
  // so that a reload does not double the entries. These codes do not come from the points file, so
  // a listed code may have no point; ValidarSeleccion finds that out.
  if (LeerBaseCodigos(&cuenta, &lista, base) && lista.ObtenerNumElementos() > 0) {
    codigos_.ResetContent();
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
      codigos_.AddString(lista.ObtenerElemento(i)->codigo);
    }
  }
  char nombreFichero[256] = "";
  ObtenerNombreFichero(nombreFichero, rutaPuntos_);
  char linea[600];
  std::snprintf(linea, sizeof linea, "%s %s", ObtenerMensaje(3, 9, 147), nombreFichero);
  SetDlgItemText(IDC_SRP_FICHERO, linea);
  UpdateData(FALSE);
  return 1;
}

// ---- Modes -------------------------------------------------------------------------------

void CDlgSeleccionReplanteoPuntos::ElegirModo(int modo) {
  // Reading first keeps what was typed and brings pedirCodigo_ up to date for the map pick, which
  // OnCad starts without reading the screen itself.
  UpdateData(TRUE);
  modo_ = modo;
  for (const ControlesModo& c : kControlesModo) {
    GetDlgItem(c.id)->EnableWindow((c.modos & (1 << modo)) ? TRUE : FALSE);
  }
  if (modo == SELECCION_GRAFICO) OnCad();
}

// ---- Validation and OK -------------------------------------------------------------------

int CDlgSeleccionReplanteoPuntos::ValidarNombre(int id, const CString& texto) {
  RegValidacionEdicion v;
  v.texto = texto;
  v.idControl = id;
  v.tipo = VALIDAR_NOMBRE_FICHERO;
  v.minEntero = 1;
  if (ValidarValorEdicion(v)) return 1;
  GetDlgItem(id)->SetFocus();
  return 0;
}

int CDlgSeleccionReplanteoPuntos::ValidarSeleccion() {
  UpdateData(TRUE);
  switch (modo_) {
    // These modes get their design point from their own buttons, so OK has nothing to open and
    // only shows a notice.
    case SELECCION_MANUAL:
    case SELECCION_BASE:
      MostrarAviso(ObtenerMensaje(1, 7, 124));
      return 0;
    case SELECCION_INTERVALO: {
      if (!ValidarNombre(IDC_SRP_INICIAL, inicial_t_) || !ValidarNombre(IDC_SRP_FINAL, final_t_)) {
        return 0;
      }
      RegValidacionEdicion v;
      v.texto = paso_t_;
      v.idControl = IDC_SRP_PASO;
      v.tipo = VALIDAR_ENTERO;
      v.minEntero4 = 1;
      if (!ValidarValorEdicion(v)) {
        GetDlgItem(IDC_SRP_PASO)->SetFocus();
        return 0;
      }
      if (!BuscarPuntoPorNombreEnFichero(inicial_t_, rutaPuntos_, &inicial_) ||
          !BuscarPuntoPorNombreEnFichero(final_t_, rutaPuntos_, &final_)) {
        MostrarMensajeError(ObtenerMensaje(1, 7, 125));
        return 0;
      }
      paso_ = static_cast<int>(TextoAReal(paso_t_));
      // Clears a code left by an earlier OK in code mode, which would otherwise travel with the
      // range.
      codigo_[0] = '\0';
      return 1;
    }
    case SELECCION_CODIGO: {
      char texto[257] = "";
      codigos_.GetWindowText(texto, sizeof texto);
      std::snprintf(codigo_, sizeof codigo_, "%s", texto);
      if (!codigo_[0]) {
        MostrarMensajeError(ObtenerMensaje(1, 7, 126));
        return 0;
      }
      if (!BuscarPrimerPuntoCodigo(&inicial_, rutaPuntos_, codigo_)) {
        MostrarMensajeError(ObtenerMensaje(1, 7, 127));
        return 0;
      }
      // The stretch runs from the first point with the code to the end of the file. With 40 points
      // and the first match at position 12, the measuring screen gets 12, 39 and step 0, plus the
      // code.
      paso_ = 0;
      final_ = ContarRegistrosDeTipo(rutaPuntos_, REGISTRO_PUNTO) - 1;
      return 1;
    }
    // Only inicial_ is set here. final_, paso_ and codigo_ keep what an earlier validation left,
    // and AbrirPorLista passes them on unchanged.
    case SELECCION_INDIVIDUAL:
      if (!ValidarNombre(IDC_SRP_NOMBRE, nombre_t_)) return 0;
      if (!BuscarPuntoPorNombreEnFichero(nombre_t_, rutaPuntos_, &inicial_)) {
        MostrarMensajeError(ObtenerMensaje(1, 7, 128));
        return 0;
      }
      return 1;
    default:
      return 1;
  }
}

void CDlgSeleccionReplanteoPuntos::OnOK() {
  // ValidarSeleccion has to be called first, since it reads modo_ from the radios. The map mode
  // stops here because the pick itself opens the measuring screen. The base class OnOK is not
  // called, so this screen stays open for another choice.
  if (!ValidarSeleccion() || modo_ == SELECCION_GRAFICO) return;
  AbrirPorLista();
}

void CDlgSeleccionReplanteoPuntos::AbrirPorLista() {
  g_PedirCodigoReplanteo = pedirCodigo_;
  CDlgReplanteoPuntos pantalla(nullptr);
  if (pantalla.EstablecerPuntoLista(modo_, inicial_, final_, paso_, codigo_, pedirCodigo_) != 1) {
    return;
  }
  // Counted before DoModal, which returns only when the measuring screen closes, so the count
  // includes the one on show.
  ++pantallasAbiertas_;
  pantalla.DoModal();
}

// `modo` must be SELECCION_MANUAL or SELECCION_GRAFICO, the two for which the measuring screen
// takes a design point from coordinates.
void CDlgSeleccionReplanteoPuntos::AbrirPorCoordenadas(int modo, const RegPunto3D& p) {
  g_PedirCodigoReplanteo = pedirCodigo_;
  CDlgReplanteoPuntos pantalla(nullptr);
  pantalla.EstablecerPuntoCoordenadas(modo, p.X, p.Y, p.Z, pedirCodigo_);
  ++pantallasAbiertas_;
  pantalla.DoModal();
}

// ---- The "..." buttons -------------------------------------------------------------------

void CDlgSeleccionReplanteoPuntos::OnCoordenadas() {
  UpdateData(TRUE);
  RegPunto3D punto{};
  // The button is enabled only in manual mode, so modo_ is 0 here. Any answer but 1 opens nothing.
  if (PedirCoordenadasReplanteo(&punto) == 1) AbrirPorCoordenadas(modo_, punto);
}

void CDlgSeleccionReplanteoPuntos::PrepararVistaSeleccionCad(CVistaMapa* vista, void* pantalla) {
  PrepararVistaSeleccionPlano(vista, pantalla);
}

void CDlgSeleccionReplanteoPuntos::OnCad() {
  RegPuntoInfoEntidad v{};
  // Every vertex is a valid design point.
  if (ElegirVerticeEnPlano(&v, nullptr, 0) != 1) return;
  AbrirPorCoordenadas(modo_, RegPunto3D{v.x, v.y, v.z});
}

void CDlgSeleccionReplanteoPuntos::OnElegirBase() {
  UpdateData(TRUE);
  RegPunto3D base{};
  // The base goes on as SELECCION_MANUAL because its own mode, 5, would leave the design point
  // unset in EstablecerPuntoCoordenadas.
  if (ElegirBaseReplanteo(&base) == 1) AbrirPorCoordenadas(SELECCION_MANUAL, base);
}

void CDlgSeleccionReplanteoPuntos::OnCambiarFicheroPuntos() {
  char nombre[256] = "", ruta[256] = "";
  if (!SeleccionarFichero(nombre, ruta, "Puntos", "pun", 1, "Abrir", FILTRO_PUNTOS, nullptr)) {
    return;
  }
  char actual[256] = "";
  // Three answers are told apart: -1 gives up, 1 means `actual` holds the project's present points
  // file, and anything else that there is none to take off.
  const int hay = ObtenerComponenteProyecto(actual, COMPONENTE_PUNTOS, g_RutaProyecto);
  if (hay == -1) return;
  if (hay == 1 && strcasecmp(actual, ruta) == 0) {
    CargarDatos();
    return;
  }
  // The old file is taken off before the new one is added, and CargarDatos comes last because it
  // asks again for the current points file.
  if (hay == 1) QuitarComponenteProyecto(actual, COMPONENTE_PUNTOS);
  AsignarComponenteProyecto(ruta, COMPONENTE_PUNTOS);
  CargarDatos();
}

void CDlgSeleccionReplanteoPuntos::OnElegirPunto() {
  RegEleccionTabla eleccion;
  MostrarTablaEleccion(TABLA_PUNTOS, rutaPuntos_, &eleccion);
  if (eleccion.numRegistros > 0 && eleccion.filaActual >= 0) {
    // UpdateData(FALSE) rewrites every exchanged field, so the screen is read first; otherwise
    // edits not yet read would be lost.
    UpdateData(TRUE);
    nombre_t_ = eleccion.nombre;
    UpdateData(FALSE);
  }
}

BOOL CDlgSeleccionReplanteoPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    // The position in kRadios is the mode itself, so the bound has to follow the table's length.
    for (int modo = 0; modo < 6; ++modo) {
      if (id == kRadios[modo]) {
        ElegirModo(modo);
        return TRUE;
      }
    }
    switch (id) {
      case IDC_SRP_COORDENADAS:
        OnCoordenadas();
        return TRUE;
      case IDC_SRP_CAD:
        OnCad();
        return TRUE;
      case IDC_SRP_ELEGIR_BASE:
        OnElegirBase();
        return TRUE;
      case IDC_SRP_CAMBIAR_FICHERO:
        OnCambiarFicheroPuntos();
        return TRUE;
      case IDC_SRP_ELEGIR_PUNTO:
        OnElegirPunto();
        return TRUE;
      case IDC_SRP_CANCELAR:
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}
