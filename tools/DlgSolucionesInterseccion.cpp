// The intersection result screens: templates resources/dialogos/SolucionesInterseccion.rc
// and InterseccionEntreRectas.rc.
#include "tools/DlgSolucionesInterseccion.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cartography/FormasMapa.h"
#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/Intersecciones.h"
#include "tools/GeometriaHerramientas.h"
#include "tools/NombresGuardados.h"

namespace {

constexpr int BMP_GRABAR = 473, BMP_GRABAR_PULSADO = 474, BMP_GRABAR_FOCO = 479;
// The layer of the drawing and the mark of the shown solution: a red diagonal cross.
constexpr const char* kCapaDibujo = "_d_";
constexpr int kTamanoMarca = 4;
constexpr COLORREF kRojo = 255;  // a COLORREF holds red in its low byte
constexpr int kCruzDiagonal = 3;

}  // namespace

// ---- Shared ----------------------------------------------------------------------------

CDlgResultadoInterseccion::CDlgResultadoInterseccion(int plantilla, int mensajeSinNombre,
                                                     CWnd* padre)
    : CDlgBase(plantilla, padre), mensajeSinNombre_(mensajeSinNombre) {}

// Ties botonGrabar_ to its control. A derived override has to call this one as well, as
// CDlgSolucionesInterseccion does, or the button object stays unattached.
void CDlgResultadoInterseccion::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_INT_GRABAR, botonGrabar_);
}

// Both screens call this after CDlgBase::OnInitDialog, once the dialog's controls exist.
void CDlgResultadoInterseccion::PrepararGrabar() {
  botonGrabar_.LoadBitmaps(BMP_GRABAR, BMP_GRABAR_PULSADO, BMP_GRABAR_FOCO);
}

BOOL CDlgResultadoInterseccion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_INT_GRABAR && HIWORD(wParam) == BN_CLICKED) Grabar();
  return CDlgBase::OnCommand(wParam, lParam);
}

// The text written here is also the source of the stored coordinate, since Grabar reads it back:
// 12.34567 is shown as 12.346 and saved as 12.346.
void CDlgResultadoInterseccion::MostrarNumero(int id, double valor) {
  // A value that rounds to zero shows (and is stored) as 0.000, not -0.000.
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", ValorMilimetrico(valor));
  SetDlgItemText(id, texto);
}

// Builds the new point in steps: the points file, a name, the coordinates, the code, and then the
// append. Each early return leaves the file without the new point and the screen open, so the user
// can correct the entry and press again.
void CDlgResultadoInterseccion::Grabar() {
  char ruta[260] = "";
  if (!ObtenerFicheroPuntos(ruta)) return;
  RegPunto punto{};
  SiguienteNombrePunto(&punto, ruta);
  char nombre[256] = "";
  GetDlgItemText(IDC_INT_NOMBRE, nombre, sizeof nombre);
  PrepararNombreGuardado(punto.nombre, sizeof punto.nombre, nombre);
  // Tested after the name has been prepared, not on the raw edit text. The message number comes
  // from the constructor, so each screen words this error its own way: 29 for the solutions, 33
  // for the two lines.
  if (!punto.nombre[0]) {
    MostrarMensajeError(ObtenerMensaje(0, 4, mensajeSinNombre_));
    return;
  }
  if (!ValidarNombreGuardado(punto.nombre, MAX_NOMBRE_PUNTO)) return;
  // The values as shown, rounded to millimetres.
  int ids[3];
  // The derived screen says which controls hold X, Y and Z. The ids must come in that order,
  // because they are matched by position with the destinations below.
  IdsCoordenadas(ids);
  double* destinos[3] = {&punto.x, &punto.y, &punto.z};
  for (int i = 0; i < 3; ++i) {
    char texto[64] = "";
    GetDlgItemText(ids[i], texto, sizeof texto);
    *destinos[i] = std::strtod(texto, nullptr);
  }
  RegConfiguracion configuracion{};
  if (!CargarConfiguracion(&configuracion)) return;
  GetDlgItemText(IDC_INT_CODIGO, punto.codigo, sizeof punto.codigo);
  // Success is announced only when the append reports it.
  if (AnadirPunto(ruta, &punto)) MostrarInformacion(ObtenerMensaje(0, 4, 78));
}

// ---- Solutions -------------------------------------------------------------------------

CDlgSolucionesInterseccion::CDlgSolucionesInterseccion(CWnd* padre)
    : CDlgResultadoInterseccion(IDD_SOLUCIONES_INTERSECCION, 29, padre) {}

// Only stores the values. They are checked and used in OnInitDialog, so this and the other setters
// must be called before DoModal.
void CDlgSolucionesInterseccion::FijarSoluciones(int hay1, const RegPunto3D& sol1, int hay2,
                                                 const RegPunto3D& sol2, int modo) {
  hay_[0] = hay1;
  hay_[1] = hay2;
  sol_[0] = sol1;
  sol_[1] = sol2;
  modo_ = modo;
}

void CDlgSolucionesInterseccion::FijarRecta(const RegPunto3D& p1, const RegPunto3D& p2) {
  p1_ = p1;
  p2_ = p2;
  // A flag records that the line was given, because points at 0, 0 are valid and could not tell a
  // missing line from a real one. The circles do the same.
  hayRecta_ = 1;
}

void CDlgSolucionesInterseccion::FijarCirculo1(const RegPunto3D& centro, double radio) {
  centro1_ = centro;
  radio1_ = radio;
  hayCirculo1_ = 1;
}

void CDlgSolucionesInterseccion::FijarCirculo2(const RegPunto3D& centro, double radio) {
  centro2_ = centro;
  radio2_ = radio;
  hayCirculo2_ = 1;
}

void CDlgSolucionesInterseccion::DoDataExchange(CDataExchange* dx) {
  // The base class goes first and ties the save button; the drawing view is added to it.
  CDlgResultadoInterseccion::DoDataExchange(dx);
  DDX_Control(dx, IDC_SOL_DIBUJO, vista_);
}

void CDlgSolucionesInterseccion::IdsCoordenadas(int ids[3]) const {
  ids[0] = IDC_SOL_X;
  ids[1] = IDC_SOL_Y;
  ids[2] = IDC_SOL_Z;
}

BOOL CDlgSolucionesInterseccion::OnInitDialog() {
  AnadirBotonCancelar();
  EstablecerTitulo(titulo_);
  CDlgBase::OnInitDialog();
  PrepararGrabar();
  SetDlgItemText(IDC_INT_ETIQUETA_NOMBRE, ObtenerMensaje(0, 1, 85));
  SetDlgItemText(IDC_SOL_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 63));
  SetDlgItemText(IDC_SOL_GRUPO_SELECCION, ObtenerMensaje(0, 1, 1));
  SetDlgItemText(IDC_SOL_SOLUCION_1, ObtenerMensaje(0, 6, 74));
  SetDlgItemText(IDC_SOL_SOLUCION_2, ObtenerMensaje(0, 6, 75));
  SetDlgItemText(IDC_SOL_ETIQUETA_X, ObtenerMensaje(0, 2, 7));
  SetDlgItemText(IDC_SOL_ETIQUETA_Y, ObtenerMensaje(0, 2, 8));
  SetDlgItemText(IDC_SOL_ETIQUETA_Z, ObtenerMensaje(0, 2, 9));
  int error = 0;
  // Picks the first missing figure for the chosen mode. Mode 0 needs the line and circle 1, mode 1
  // needs both circles: mode 0 without a line gives message 30 even if the circle is missing too,
  // and mode 1 with only circle 1 gives 32.
  if (modo_ == 0 && !hayRecta_)
    error = 30;
  else if (!hayCirculo1_)
    error = 31;
  else if (modo_ == 1 && !hayCirculo2_)
    error = 32;
  if (error) {
    MostrarMensajeError(ObtenerMensaje(0, 4, error));
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Set after the caller's title, so in the two-circle mode this text is the later one.
  if (modo_ == 1) EstablecerTitulo(ObtenerMensaje(0, 2, 46));
  // Starts on solution 1, or on solution 2 when the first does not exist. With neither, solucion_
  // stays -1, the coordinate fields are not filled and only the figures are drawn.
  MostrarSolucion(hay_[0] ? 0 : 1);
  return TRUE;
}

BOOL CDlgSolucionesInterseccion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_SOL_SOLUCION_1) MostrarSolucion(0);
    if (LOWORD(wParam) == IDC_SOL_SOLUCION_2) MostrarSolucion(1);
  }
  return CDlgResultadoInterseccion::OnCommand(wParam, lParam);
}

void CDlgSolucionesInterseccion::MostrarSolucion(int solucion) {
  // A missing solution does not replace the current one: with hay_ at 1 and 0, a tap on the second
  // button leaves solucion_ at 0 and the first button is checked again.
  if (hay_[solucion]) solucion_ = solucion;
  // The radio buttons always show the solution shown, even after a tap on a missing one.
  if (solucion_ >= 0) {
    // The sum relies on the two radio button ids being consecutive in the resource header.
    CheckRadioButton(IDC_SOL_SOLUCION_1, IDC_SOL_SOLUCION_2, IDC_SOL_SOLUCION_1 + solucion_);
    const RegPunto3D& s = sol_[solucion_];
    MostrarNumero(IDC_SOL_X, s.X);
    MostrarNumero(IDC_SOL_Y, s.Y);
    MostrarNumero(IDC_SOL_Z, s.Z);
    // Messages 74 and 75 are the same texts the radio buttons carry, so the group heading matches
    // the checked button.
    SetDlgItemText(IDC_SOL_GRUPO, ObtenerMensaje(0, 6, 74 + solucion_));
  }
  DibujarSoluciones();
}

// Rebuilds the whole drawing on each call. The old entities must be removed first, or the mark of
// the earlier solution would remain beside the new one.
void CDlgSolucionesInterseccion::DibujarSoluciones() {
  vista_.SinBarraMedicion();
  vista_.BorrarEntidades();
  vista_.PrepararVista();
  vista_.FijarModoPorDefecto(0);
  vista_.FijarModo(0);
  // Circle 1 belongs to both modes, and OnInitDialog has already refused to go on without it.
  vista_.AnadirEntidad(kCapaDibujo, new CCirculoMapa(centro1_, radio1_));
  if (modo_ == 1)
    vista_.AnadirEntidad(kCapaDibujo, new CCirculoMapa(centro2_, radio2_));
  else
    vista_.AnadirEntidad(kCapaDibujo, new CSegmentoMapa(p1_, p2_));
  // The mark gets its size, colour and symbol before it is added, and no pointer to it is kept
  // here for later changes.
  if (solucion_ >= 0) {
    CPuntoEtiquetadoMapa* marca = new CPuntoEtiquetadoMapa(sol_[solucion_], "");
    marca->FijarTamano(kTamanoMarca);
    marca->FijarColor(kRojo);
    marca->FijarTipoSimbolo(kCruzDiagonal);
    vista_.AnadirEntidad(kCapaDibujo, marca);
  }
  // Comes last so that the zoom takes in the figures and the mark together.
  vista_.ZoomExtension();
}

// ---- Line intersection -----------------------------------------------------------------

CDlgInterseccionEntreRectas::CDlgInterseccionEntreRectas(CWnd* padre)
    : CDlgResultadoInterseccion(IDD_INTERSECCION_ENTRE_RECTAS, 33, padre) {}

void CDlgInterseccionEntreRectas::IdsCoordenadas(int ids[3]) const {
  ids[0] = IDC_IER_X;
  ids[1] = IDC_IER_Y;
  ids[2] = IDC_IER_Z;
}

// Unlike the solutions screen, nothing is checked here: FijarPunto has to be called before
// DoModal, or the point shows as 0.000 in all three fields.
BOOL CDlgInterseccionEntreRectas::OnInitDialog() {
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(1, 1, 28));
  CDlgBase::OnInitDialog();
  PrepararGrabar();
  SetDlgItemText(IDC_IER_GRUPO, ObtenerMensaje(0, 6, 71));
  SetDlgItemText(IDC_INT_ETIQUETA_NOMBRE, ObtenerMensaje(0, 1, 85));
  SetDlgItemText(IDC_IER_ETIQUETA_CODIGO, ObtenerMensaje(0, 1, 63));
  SetDlgItemText(IDC_INT_GRABAR, ObtenerMensaje(0, 1, 49));
  SetDlgItemText(IDC_IER_ETIQUETA_X, ObtenerMensaje(0, 2, 7));
  SetDlgItemText(IDC_IER_ETIQUETA_Y, ObtenerMensaje(0, 2, 8));
  SetDlgItemText(IDC_IER_ETIQUETA_Z, ObtenerMensaje(0, 2, 9));
  // Goes through MostrarNumero because Grabar later reads these texts as the coordinates to store.
  MostrarNumero(IDC_IER_X, punto_.X);
  MostrarNumero(IDC_IER_Y, punto_.Y);
  MostrarNumero(IDC_IER_Z, punto_.Z);
  return TRUE;
}
