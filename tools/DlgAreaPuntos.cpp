// The area of points: template resources/dialogos/AreaPuntos.rc.
#include "tools/DlgAreaPuntos.h"

#include <cstring>

#include "cartography/LineasMapa.h"
#include "cartography/TextoMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "planview/Polilinea.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/AreaPuntos.h"
#include "tools/CalculosHerramientas.h"

namespace {

// A list of this many characters or more is refused.
constexpr int MAX_LISTA_PUNTOS = 256;
constexpr int ALTO_NUMEROS = 12;  // pixels

}  // namespace

CDlgAreaPuntos::CDlgAreaPuntos(CWnd* padre) : CDlgBase(IDD_AREA_PUNTOS, padre) {
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 50));
}

// The base class runs first so that the controls exist before anything is written to them. When
// the points cannot be loaded the screen cancels itself at once; LeerPuntos has already dealt with
// the message, so none is given here.
BOOL CDlgAreaPuntos::OnInitDialog() {
  CDlgBase::OnInitDialog();
  if (!LeerPuntos()) {
    OnCancel();
    return TRUE;
  }
  SetDlgItemText(IDC_AREA_ETIQUETA_PUNTOS, ObtenerMensaje(0, 1, 51));
  SetDlgItemText(IDC_AREA_ETIQUETA_SUPERFICIE, ObtenerMensaje(0, 1, 52));
  SetDlgItemText(IDC_AREA_ETIQUETA_PERIMETRO, ObtenerMensaje(0, 1, 53));
  SetDlgItemText(IDC_AREA_EJEMPLO, ObtenerMensaje(0, 1, 54));
  SetDlgItemText(IDC_AREA_CALCULAR, ObtenerMensaje(0, 1, 47));
  SetDlgItemText(IDC_AREA_NUMEROS, ObtenerMensaje(0, 1, 55));
  vista_.PrepararVista();
  UpdateData(FALSE);
  return TRUE;
}

int CDlgAreaPuntos::LeerPuntos() {
  char fichero[260] = "";
  if (!ObtenerFicheroPuntos(fichero)) return 0;  // its own message
  // A negative count means the file could not be counted and ends the load below. Otherwise the
  // count only feeds NumPuntos(); the parser and the drawing are bounded by the elements in
  // puntos_, which may be fewer.
  numPuntos_ = ContarRegistros(fichero);
  // The points read, not the lines counted, make the table: a line the reader refuses
  // leaves no empty record behind.
  if (numPuntos_ < 0 || !LeerListaPuntos(&puntos_, fichero)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 9));
    return 0;
  }
  // The list parser takes the points as one plain array, so the contiguous form is asked for here,
  // where a failure can still close the screen with a message. An empty table has no array to ask
  // for and is let through.
  if (puntos_.ObtenerNumElementos() > 0 && !puntos_.ObtenerDatosContiguos()) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 8));
    return 0;
  }
  return 1;
}

void CDlgAreaPuntos::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_AREA_VISTA, vista_);
  DDX_Text(dx, IDC_AREA_PUNTOS, textoPuntos_);
  DDX_Text(dx, IDC_AREA_SUPERFICIE, textoSuperficie_);
  DDX_Text(dx, IDC_AREA_PERIMETRO, textoPerimetro_);
  DDX_Check(dx, IDC_AREA_NUMEROS, numeros_);
}

// The member hides the free function of the same name, hence the leading :: in the call. The
// corners come back in indices_ as positions in puntos_, so they mean something only with the
// table they were parsed against. An empty table is passed as a null pointer with a count of 0.
void CDlgAreaPuntos::InterpretarListaPuntos(const char* texto) {
  const int n = puntos_.ObtenerNumElementos();
  ::InterpretarListaPuntos(texto, n > 0 ? puntos_.ObtenerDatosContiguos() : nullptr, n, &indices_);
}

// Checks run from cheapest to dearest: empty text, length, then the number of corners found. Each
// refusal returns before UpdateData(FALSE), so the area and perimeter shown remain those of the
// last successful calculation.
void CDlgAreaPuntos::OnCalcular() {
  UpdateData(TRUE);
  if (textoPuntos_.GetLength() == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 48));
    return;
  }
  // The limit itself is refused: 255 characters pass, 256 do not.
  if (textoPuntos_.GetLength() >= MAX_LISTA_PUNTOS) {
    MostrarAviso(ObtenerMensaje(0, 4, 49));
    return;
  }
  InterpretarListaPuntos(textoPuntos_);
  // Two corners enclose no area, so at least three are needed. DibujarYCalcular relies on this
  // check when it takes corner 0 without testing for it.
  if (indices_.ObtenerNumElementos() <= 2) {
    MostrarAviso(ObtenerMensaje(0, 4, 50));
    return;
  }
  DibujarYCalcular();
  UpdateData(FALSE);
}

// The check box is copied into mostrarNumeros_ only here. The labels are created together with the
// polygon, so switching them on or off repeats the whole calculation, with the same checks and
// messages as the button.
void CDlgAreaPuntos::OnNumeros() {
  UpdateData(TRUE);
  mostrarNumeros_ = numeros_;
  OnCalcular();
}

void CDlgAreaPuntos::DibujarYCalcular() {
  // The layers of the previous run go first; otherwise each calculation would draw its polygon
  // over the earlier ones.
  vista_.EliminarCapas();
  vista_.PrepararVista();
  // The calculation polyline takes every corner as it is (a point named twice is passed
  // twice); only the map polyline is drawn, in pure blue.
  CPolilinea calculo(1, 255, 5);
  auto* poligono = new CPolilineaMapa();
  poligono->FijarColor(RGB(0, 0, 255));
  for (int i = 0; i < indices_.ObtenerNumElementos(); ++i) {
    // Two lookups: the inner one gives the position of corner i in the table, the outer one the
    // point itself.
    const RegPunto& p = *puntos_.ConsultarElementoExistente(*indices_.ConsultarElementoExistente(i));
    calculo.Anadir(RegVertice(p.x, p.y, p.z));
    // The drawing is flat, with elevation 0, while the calculation polyline above receives the
    // real z of the point.
    poligono->AnadirVertice(RegPunto3D{p.x, p.y, 0}, vista_);
    if (mostrarNumeros_) {
      auto* numero = new CTextoMapa(RegPunto3D{p.x, p.y, 0}, p.nombre);
      numero->FijarFondoTransparente(1);
      numero->FijarTamano(ALTO_NUMEROS);
      // The label is handed to the view and no pointer to it is kept here; the same goes for the
      // polygon further down.
      vista_.AnadirEntidad(CAPA_AREA_PUNTOS, numero);
    }
  }
  // The first corner is repeated at the end so that the polygon is drawn closed.
  const RegPunto& primero = *puntos_.ConsultarElementoExistente(*indices_.ConsultarElementoExistente(0));
  poligono->AnadirVertice(RegPunto3D{primero.x, primero.y, 0}, vista_);
  vista_.AnadirEntidad(CAPA_AREA_PUNTOS, poligono);
  // The zoom comes after the last entity has been added, so that the extent takes in the whole
  // polygon and its labels.
  vista_.ZoomExtension();
  // The calculation polyline is closed too, or the perimeter would lack its last side. For a
  // square of side 10, four corners give three sides and 30; with the first corner repeated the
  // length is 40.
  calculo.Anadir(*calculo.ObtenerElemento(0));
  textoSuperficie_.Format("%0.3lf", calculo.CalcularArea());
  textoPerimetro_.Format("%0.3lf", calculo.CalcularLongitud());
}

BOOL CDlgAreaPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_AREA_CALCULAR) OnCalcular();
    if (LOWORD(wParam) == IDC_AREA_NUMEROS) OnNumeros();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// The corners and points live in the dialog object, not in its window, so they can still be read
// once DoModal has returned. The end code is not consulted, and a run that leaves no corners adds
// nothing to the list.
void ElegirPuntosArea(CVectorBloques<RegPunto3D>* puntos) {
  CDlgAreaPuntos pantalla;
  pantalla.DoModal();
  const CVectorBloques<int>& indices = pantalla.Indices();
  for (int i = 0; i < indices.ObtenerNumElementos(); ++i) {
    const RegPunto& p = *pantalla.Puntos().ConsultarElementoExistente(*indices.ConsultarElementoExistente(i));
    puntos->Anadir(RegPunto3D{p.x, p.y, p.z});
  }
}
