// The point tools: templates resources/dialogos/GirarPuntos.rc and TrasladarPuntos.rc.
#include "tools/DlgHerramientasPuntos.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/GirarPuntos.h"
#include "tools/DlgSeleccionarPuntos.h"
#include "tools/EntradasHerramientas.h"
#include "tools/GeometriaHerramientas.h"
#include "tools/tablas/EntradasTablas.h"

// The derived tool brings its template and its catalogue numbers in threes; the shared steps below
// look up their boxes with them, so they need not know which tool is running.
CDlgHerramientaPuntos::CDlgHerramientaPuntos(int plantilla, const Mensajes& mensajes, CWnd* padre)
    : CDlgBase(plantilla, padre), mensajes_(mensajes) {}

// Stores every point, selected or not, because the save writes from the whole list; elegidos_ runs
// parallel to puntos_ by index. It appends, so it is meant to be called once per dialog, before
// DoModal. Gives 1 when at least one point is selected.
int CDlgHerramientaPuntos::FijarPuntos(const CVectorBloques<RegPunto>& puntos,
                                       const CVectorBloques<int>& elegidos) {
  CVectorBloques<RegPunto> copia = puntos;
  CVectorBloques<int> marcas = elegidos;
  int alguno = 0;
  for (int i = 0; i < copia.ObtenerNumElementos(); ++i) {
    puntos_.Anadir(*copia.ObtenerElemento(i));
    // Points beyond the end of the marks count as not selected: with five points and three marks,
    // the last two stay where they are. Only a mark of exactly 1 selects.
    const int marca = i < marcas.ObtenerNumElementos() ? *marcas.ObtenerElemento(i) : 0;
    elegidos_.push_back(marca == 1);
    alguno |= marca == 1;
  }
  return alguno;
}

// Fills ruta_, which the save needs later. Without a points file it ends the dialog from within
// OnInitDialog, so it never waits for the user; the callers must then return at once.
bool CDlgHerramientaPuntos::PrepararFichero() {
  if (ObtenerComponenteProyecto(ruta_, 4, g_RutaProyecto) == 1) return true;
  const int* m = mensajes_.sinFichero;
  MostrarMensajeError(ObtenerMensaje(m[0], m[1], m[2]));
  EndDialog(IDCANCEL);
  return false;
}

BOOL CDlgHerramientaPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_HP_DESIGNAR) Designar();
    if (LOWORD(wParam) == IDC_HP_CANCELAR) {
      OnCancel();
      // Returns without the base's handling, as OnCancel has already ended the dialog. The pick
      // button, in contrast, goes on to the base.
      return TRUE;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// strtod reads as far as the text makes a number: "12.5m" gives 12.5, and an empty field gives 0.
double CDlgHerramientaPuntos::NumeroDe(int id) const {
  char texto[64] = "";
  GetDlgItemText(id, texto, sizeof texto);
  return std::strtod(texto, nullptr);
}

// Three decimals, so 1234.56789 is written as 1234.568, and that rounded value is what NumeroDe
// reads back on OK.
void CDlgHerramientaPuntos::EscribirNumero(int id, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  SetDlgItemText(id, texto);
}

// The last picked point is where the next pick starts. Cancelling changes neither it nor the
// fields; the height is written only for a tool with three origin fields.
void CDlgHerramientaPuntos::Designar() {
  RegPunto punto{};
  punto.x = origen_.X;
  punto.y = origen_.Y;
  punto.z = origen_.Z;
  if (ElegirPunto(&punto) != 1) return;
  origen_ = RegPunto3D{punto.x, punto.y, punto.z};
  EscribirNumero(IDC_HP_ORIGEN_X, origen_.X);
  EscribirNumero(IDC_HP_ORIGEN_Y, origen_.Y);
  if (CamposOrigen() == 3) EscribirNumero(IDC_HP_ORIGEN_Z, origen_.Z);
}

void CDlgHerramientaPuntos::GrabarYTerminar() {
  // The points are every point of the file in file order (the selection's): only the points
  // moved change in it, every other line stays as it stands.
  COrigenFilas origen;
  origen.Leidas(puntos_.ObtenerNumElementos());
  const bool grabado = GrabarListaPuntosEnFichero(ruta_, &puntos_, &origen) == 1;
  const int* m = grabado ? mensajes_.grabado : mensajes_.noGrabado;
  if (grabado) {
    MostrarInformacion(ObtenerMensaje(m[0], m[1], m[2]));
    // Named with its class on purpose: a plain OnOK would call the tool's own, which moves the
    // points again.
    CDlgBase::OnOK();
  } else {
    // The file stays as it was: nothing was moved.
    MostrarMensajeError(ObtenerMensaje(m[0], m[1], m[2]));
    // Closes with IDCANCEL, so the caller can tell a failed save from a finished one.
    CDlgBase::OnCancel();
  }
}

// ---- Rotate ----------------------------------------------------------------------------

CDlgGirarPuntos::CDlgGirarPuntos(CWnd* padre)
    : CDlgHerramientaPuntos(IDD_GIRAR_PUNTOS, {{0, 3, 84}, {0, 4, 70}, {0, 3, 85}}, padre) {}

BOOL CDlgGirarPuntos::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 53));
  CDlgBase::OnInitDialog();
  // The centre and the angle are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_HP_ORIGEN_X, IDC_HP_ORIGEN_Y, IDC_HP_ANGULO});
  // By now the dialog is already ending, so there is no point in filling in its texts.
  if (!PrepararFichero()) return TRUE;
  SetDlgItemText(IDC_HP_GRUPO_ORIGEN, ObtenerMensaje(0, 2, 54));
  SetDlgItemText(IDC_HP_ETIQUETA_ANGULO, ObtenerMensaje(0, 2, 55));
  SetDlgItemText(IDC_HP_ETIQUETA_X, ObtenerMensaje(2, 9, 182));
  SetDlgItemText(IDC_HP_ETIQUETA_Y, ObtenerMensaje(2, 9, 183));
  SetDlgItemText(IDC_HP_CANCELAR, ObtenerMensaje(0, 1, 66));
  return TRUE;
}

void CDlgGirarPuntos::OnOK() {
  // The angle is typed in the user's unit and passed on in gon: with degrees chosen, 90 becomes
  // 100.
  const double angulo = ConvertirAnguloAGon(g_UnidadAngular, NumeroDe(IDC_HP_ANGULO));
  // What is typed counts: a picked point only fills the edits.
  const RegPunto3D centro{NumeroDe(IDC_HP_ORIGEN_X), NumeroDe(IDC_HP_ORIGEN_Y), 0};
  MoverElegidosYGrabar([&](RegPunto3D* p) { GirarPunto(centro, angulo, p); });
}

// ---- Translate -------------------------------------------------------------------------

CDlgTrasladarPuntos::CDlgTrasladarPuntos(CWnd* padre)
    : CDlgHerramientaPuntos(IDD_TRASLADAR_PUNTOS, {{0, 4, 36}, {0, 4, 79}, {0, 4, 37}}, padre) {}

BOOL CDlgTrasladarPuntos::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 65));
  CDlgBase::OnInitDialog();
  // The origin and the destination are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_HP_ORIGEN_X, IDC_HP_ORIGEN_Y, IDC_HP_ORIGEN_Z, IDC_HP_DESTINO_1,
                               IDC_HP_DESTINO_2, IDC_HP_DESTINO_3});
  if (!PrepararFichero()) return TRUE;
  SetDlgItemText(IDC_HP_GRUPO_DESTINO, ObtenerMensaje(0, 2, 66));
  SetDlgItemText(IDC_HP_GRUPO_TIPO, ObtenerMensaje(0, 2, 67));
  SetDlgItemText(IDC_HP_GRUPO_ORIGEN, ObtenerMensaje(0, 2, 54));
  SetDlgItemText(IDC_HP_ABSOLUTO, ObtenerMensaje(0, 2, 68));
  SetDlgItemText(IDC_HP_RELATIVO, ObtenerMensaje(0, 2, 69));
  SetDlgItemText(IDC_HP_CANCELAR, ObtenerMensaje(0, 1, 66));
  SetDlgItemText(IDC_HP_ETIQUETA_X, ObtenerMensaje(0, 7, 46));
  SetDlgItemText(IDC_HP_ETIQUETA_Y, ObtenerMensaje(0, 7, 47));
  SetDlgItemText(IDC_HP_ETIQUETA_Z, ObtenerMensaje(0, 7, 48));
  // The button and the labels start as absolute. tipo_ is not set here, so its initial value has
  // to be 0 to agree with them.
  CheckRadioButton(IDC_HP_ABSOLUTO, IDC_HP_RELATIVO, IDC_HP_ABSOLUTO);
  EtiquetasDestino(0);
  return TRUE;
}

void CDlgTrasladarPuntos::EtiquetasDestino(int relativo) {
  // The three labels are consecutive catalogue entries: 26 to 28 for an absolute destination, 29
  // to 31 for a relative one.
  const int primero = relativo ? 29 : 26;
  SetDlgItemText(IDC_HP_ETIQUETA_DESTINO_1, ObtenerMensaje(0, 6, primero));
  SetDlgItemText(IDC_HP_ETIQUETA_DESTINO_2, ObtenerMensaje(0, 6, primero + 1));
  SetDlgItemText(IDC_HP_ETIQUETA_DESTINO_3, ObtenerMensaje(0, 6, primero + 2));
}

BOOL CDlgTrasladarPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    // The assignment inside the call keeps tipo_, which OnOK goes by, in step with the labels on
    // screen.
    if (LOWORD(wParam) == IDC_HP_ABSOLUTO) EtiquetasDestino(tipo_ = 0);
    if (LOWORD(wParam) == IDC_HP_RELATIVO) EtiquetasDestino(tipo_ = 1);
  }
  return CDlgHerramientaPuntos::OnCommand(wParam, lParam);
}

// In absolute mode the shift is destination minus origin: from (100, 200, 10) to (150, 180, 12) it
// is (50, -20, 2). In relative mode the typed values are the shift already and the origin plays no
// part.
void CDlgTrasladarPuntos::OnOK() {
  const RegPunto3D desde{NumeroDe(IDC_HP_ORIGEN_X), NumeroDe(IDC_HP_ORIGEN_Y),
                         NumeroDe(IDC_HP_ORIGEN_Z)};
  RegPunto3D d{NumeroDe(IDC_HP_DESTINO_1), NumeroDe(IDC_HP_DESTINO_2), NumeroDe(IDC_HP_DESTINO_3)};
  if (tipo_ == 0) {
    // An origin or destination without height leaves the shift in height unknown.
    const bool sinCota = d.Z == COORDENADA_SIN_VALOR || desde.Z == COORDENADA_SIN_VALOR;
    // The missing heights have to be looked for before this subtraction: afterwards d.Z would be
    // an ordinary-looking difference. The marker is then put back in its place.
    d -= desde;
    if (sinCota) d.Z = COORDENADA_SIN_VALOR;
  }
  MoverElegidosYGrabar([&](RegPunto3D* p) { TrasladarPunto(d, p); });
}

// ---- Menu commands ---------------------------------------------------------------------

namespace {

// The course both commands share: check that there is a points file, let the user select, hand the
// points to the tool and run it. Gives 0 if it stops before the dialog, otherwise DoModal's code:
// IDOK (1) once saved, IDCANCEL (2) when cancelled or not saved.
template <typename Herramienta>
int EjecutarHerramienta(CWnd* padre) {
  char ruta[260];
  if (!ObtenerFicheroPuntos(ruta)) return 0;
  CVectorBloques<RegPunto> puntos(128);
  CVectorBloques<int> elegidos(128);
  if (SeleccionarPuntos(&puntos, &elegidos) != 1) return 0;
  Herramienta herramienta(padre);
  // Must come before DoModal, since the tool has no other source of points. With none selected
  // there is nothing to move, and the user is told instead of being shown the dialog.
  if (!herramienta.FijarPuntos(puntos, elegidos)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 11));
    return 0;
  }
  return static_cast<int>(herramienta.DoModal());
}

}  // namespace

int ComandoGirarPuntos(CWnd* padre) {
  return EjecutarHerramienta<CDlgGirarPuntos>(padre);
}
int ComandoTrasladarPuntos(CWnd* padre) {
  return EjecutarHerramienta<CDlgTrasladarPuntos>(padre);
}
