// The older settings screens: templates resources/dialogos/ConfiguracionAntigua.rc.
#include "instrument/ajustes/DlgConfiguracion.h"

#include <atomic>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FicheroConfEq.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/ajustes/DlgOpciones.h"
#include "instrument/ajustes/DlgPrisma.h"
#include "instrument/ajustes/DlgTomaDatos.h"
#include "resources/dialogos/ConfiguracionAntigua.h"

namespace {

// Atomic, so installing the screen and reading it need no lock. Null means that none is installed,
// which OnBaseDatosCodigos checks before it calls.
std::atomic<PantallaBaseDatosCodigos> g_PantallaBaseDatosCodigos{nullptr};

// The ellipsoids in list order and the code stored for each.
struct Elipsoide {
  const char* nombre;
  // What the configuration record holds, not the row in the list: WGS-84 is row 6 but is stored as
  // 8.
  int codigo;
};
// The array order is the row order of the list box, so CDlgGeodesia turns a row into a code by
// index. Rows may be added or moved, but an existing code must keep its number, because stored
// settings hold it.
constexpr Elipsoide ELIPSOIDES[] = {
    {"Clarke 1866", 0},     {"Clarke 1880", 1}, {"Bessel", 2}, {"Internacional 1967", 3},
    {"Hayford (ED-50)", 4}, {"WGS-72", 5},      {"WGS-84", 8},
};
constexpr int NUM_ELIPSOIDES = sizeof ELIPSOIDES / sizeof ELIPSOIDES[0];
// UTM divides the globe into 60 zones of 6 degrees, hence the limits that
// CDlgGeodesia::DoDataExchange hands to ComprobarCampo.
constexpr RegValidacionEdicion HUSO_UTM{
    .tipo = VALIDAR_ENTERO_CORTO, .minEntero = 1, .maxEntero = 60};

}  // namespace

// Passing null takes the installed screen away again; the hub then shows its message instead.
void FijarPantallaBaseDatosCodigos(PantallaBaseDatosCodigos pantalla) {
  g_PantallaBaseDatosCodigos.store(pantalla);
}
PantallaBaseDatosCodigos ObtenerPantallaBaseDatosCodigos() {
  return g_PantallaBaseDatosCodigos.load();
}

// ---- The hub ---------------------------------------------------------------------------
CDlgConfiguracion::CDlgConfiguracion(CWnd* padre) : CDlgBaseSimple(IDD_CONFIGURACION, padre) {}

BOOL CDlgConfiguracion::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(ObtenerMensaje(2, 1, 66));
  EstablecerTextos(this, {{IDC_CFG_TOMAR_DATOS, 1, 67},
                          {IDC_CFG_OPCIONES, 1, 68},
                          {IDC_CFG_EQUIPO, 1, 69},
                          {IDC_CFG_PRISMA_JALON, 1, 70},
                          {IDC_CFG_BASE_CODIGOS, 1, 71},
                          {IDC_CFG_COMUNICACIONES, 1, 72},
                          {IDC_CFG_SISTEMA_COORDENADAS, 1, 73}});
  return TRUE;
}

// A child screen opens modally inside its handler, so the handler returns only after that screen
// closes. The command then goes on to the base class, whether or not it was handled here.
BOOL CDlgConfiguracion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CFG_TOMAR_DATOS:
        OnTomarDatos();
        break;
      case IDC_CFG_OPCIONES:
        OnOpciones();
        break;
      case IDC_CFG_EQUIPO:
        OnEquipo();
        break;
      case IDC_CFG_PRISMA_JALON:
        OnPrismaJalon();
        break;
      case IDC_CFG_BASE_CODIGOS:
        OnBaseDatosCodigos();
        break;
      case IDC_CFG_GEODESIA:
        OnGeodesia();
        break;
      default:
        break;  // "Comunicaciones" and "Sistema de Coordenadas" have no action
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgConfiguracion::OnTomarDatos() {
  CDlgTomaDatos pantalla(this);
  pantalla.DoModal();
}

void CDlgConfiguracion::OnOpciones() {
  CDlgOpciones pantalla(this);
  pantalla.DoModal();
}

void CDlgConfiguracion::OnPrismaJalon() {
  CDlgPrisma pantalla(this);
  pantalla.DoModal();
}

void CDlgConfiguracion::OnGeodesia() {
  CDlgGeodesia pantalla(this);
  pantalla.DoModal();
}

void CDlgConfiguracion::OnBaseDatosCodigos() {
  // Loaded once into a local, so the pointer tested is the pointer called even if another is
  // installed in between.
  PantallaBaseDatosCodigos pantalla = g_PantallaBaseDatosCodigos.load();
  if (!pantalla) {
    MostrarMensajeError(ObtenerMensaje(2, 9, 260));
    return;
  }
  pantalla();
}

void CDlgConfiguracion::OnEquipo() {
  // A driver without a settings dialog of its own gets the program's screen, which loads and
  // stores the record itself; the state file plays no part on this path.
  if (!EquipoTieneConfEquipo()) {
    CDlgConfiguracionEquipo pantalla(this);
    pantalla.DoModal();
    return;
  }
  RegConfiguracion registro;
  if (!CargarConfiguracion(&registro)) return;
  int modo = 0, laser = 0;
  // When the state file cannot be read it is first written from the stored prism mode and laser,
  // so that one is in place before the driver's dialog runs. The && keeps a readable file from
  // being overwritten. If the write fails too, the dialog is not opened.
  if (!LeerFicheroConfEq(&modo, &laser) &&
      !GuardarFicheroConfEq(&registro.conPrisma, &registro.punteroLaser)) {
    return;
  }
  EquipoConfEquipo();
  // The first read came before the dialog, so its values may be out of date by now. If this read
  // fails, nothing is stored.
  if (!LeerFicheroConfEq(&modo, &laser)) return;
  // What the driver's dialog left in the state file; a failed write is reported and the
  // stored settings stay as they were.
  GuardarCambiosConfiguracion(
      [modo, laser](RegConfiguracion& c) {
        c.conPrisma = modo;
        c.punteroLaser = laser;
      },
      6, 28);
}

// ---- Geodesy ---------------------------------------------------------------------------
CDlgGeodesia::CDlgGeodesia(CWnd* padre) : CDlgBaseSimple(IDD_GEODESIA, padre) {}

BOOL CDlgGeodesia::OnInitDialog() {
  // Read before the base class sets up the window, but a failure is acted on only afterwards,
  // through EndDialog.
  const int leida = CargarConfiguracion(&copia);
  CDlgBaseSimple::OnInitDialog();
  // The UTM zone is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_GEO_HUSO});
  if (!leida) {
    EndDialog(RESULTADO_CONFIGURACION_ILEGIBLE);
    return TRUE;
  }
  CListBox* lista = static_cast<CListBox*>(GetDlgItem(IDC_GEO_ELIPSOIDE));
  // InsertString puts the name at the given row and, unlike AddString, does not sort even in a
  // sorted list box, so row i stays ELIPSOIDES[i].
  for (int i = 0; i < NUM_ELIPSOIDES; ++i) lista->InsertString(i, ELIPSOIDES[i].nombre);
  huso.Format("%d", copia.husoUtm);
  // A stored code that is no ellipsoid of the list shows none, and stays as stored.
  for (int i = 0; i < NUM_ELIPSOIDES; ++i)
    if (ELIPSOIDES[i].codigo == copia.elipsoide) fila = i;
  // Sends huso and fila to the controls. A stored code 8 gave fila = 6; a code such as 6 matched
  // nothing and left fila at -1, which selects no row.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgGeodesia::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_LBIndex(dx, IDC_GEO_ELIPSOIDE, fila);
  // The zone is checked ahead of the transfer of its text into huso. When a check fails,
  // UpdateData returns FALSE and OnOK stops before storing.
  ComprobarCampo(dx, IDC_GEO_HUSO, HUSO_UTM);
  DDX_Text(dx, IDC_GEO_HUSO, huso);
}

void CDlgGeodesia::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int zona = EnteroDeTexto(huso);
  const int elegida = fila;
  const int guardado = GuardarCambiosConfiguracion(
      [zona, elegida](RegConfiguracion& c) {
        c.husoUtm = zona;
        // With no row selected, elegida is -1 and the stored code is kept. Row 2 stores code 2,
        // row 6 stores code 8.
        if (elegida >= 0 && elegida < NUM_ELIPSOIDES) c.elipsoide = ELIPSOIDES[elegida].codigo;
      },
      6, 28);
  if (guardado) CDlgBaseSimple::OnOK();
}

// ---- The older robotic-instrument settings ------------------------------------------------
CDlgRobotizada::CDlgRobotizada(CWnd* padre) : CDlgBaseSimple(IDD_ROBOTIZADA, padre) {}

BOOL CDlgRobotizada::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // Speed, search time and search ranges are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this,
                        {IDC_RBT_VELOCIDAD, IDC_RBT_TIEMPO, IDC_RBT_RANGO_H, IDC_RBT_RANGO_V});
  return TRUE;
}

void CDlgRobotizada::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_CBString(dx, IDC_RBT_MODO, modo);
  DDX_Text(dx, IDC_RBT_VELOCIDAD, velocidad);
  DDX_Text(dx, IDC_RBT_TIEMPO, tiempo);
  DDX_Check(dx, IDC_RBT_BUSQUEDA, busqueda);
  DDX_CBString(dx, IDC_RBT_PATRON, patron);
  DDX_Text(dx, IDC_RBT_RANGO_H, rangoH);
  DDX_Text(dx, IDC_RBT_RANGO_V, rangoV);
}

void CDlgRobotizada::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The turning speed has no field of its own: it is not stored (the turn-direction field
  // holds 0 or 1 for the remote-control settings).
  const int guardado = GuardarCambiosConfiguracion(
      [this](RegConfiguracion& c) {
        // The combo box text decides, without regard to case: "Robotizada" gives 1, while any
        // other text, an empty one included, gives 0.
        c.servoasistida = CompararSinMayusculas(modo, "robotizada") == 0 ? 1 : 0;
        c.patronBusqueda = CompararSinMayusculas(patron, "Patrón 1") == 0 ? 0 : 1;
        c.busquedaPrisma = busqueda ? 1 : 0;
        // The ranges are typed in the current angular unit but stored in gons: a right angle typed
        // as 90 in degrees becomes 100.
        c.rangoBusquedaHorizontal = ConvertirAnguloAGon(g_UnidadAngular, TextoAReal(rangoH));
        c.rangoBusquedaVertical = ConvertirAnguloAGon(g_UnidadAngular, TextoAReal(rangoV));
        c.tiempoBusqueda = TextoAReal(tiempo);
      },
      6, 28);
  if (guardado) CDlgBaseSimple::OnOK();
}

// ---- The older serial line ---------------------------------------------------------------
CDlgComunicacion::CDlgComunicacion(CWnd* padre) : CDlgBaseSimple(IDD_COMUNICACION, padre) {}

BOOL CDlgComunicacion::OnInitDialog() {
  // Local to this method, because it is loaded only to find out whether the configuration can be
  // read.
  RegConfiguracion registro;
  const int leida = CargarConfiguracion(&registro);
  CDlgBaseSimple::OnInitDialog();
  if (!leida) EndDialog(RESULTADO_CONFIGURACION_ILEGIBLE);
  return TRUE;  // nothing of the record is shown, and OK stores nothing
}

BOOL CDlgComunicacion::OnCommand(WPARAM wParam, LPARAM lParam) {
  // This button has an identifier of its own, so the screen is ended here with IDCANCEL and the
  // click does not go on to the base class.
  if (LOWORD(wParam) == IDC_COM_CANCELAR && HIWORD(wParam) == BN_CLICKED) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}
