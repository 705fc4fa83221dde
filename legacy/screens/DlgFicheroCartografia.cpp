// The project cartography list: template resources/dialogos/FicheroCartografia.rc.
#include "legacy/screens/DlgFicheroCartografia.h"

#include <cstring>
#include <string>

#include "cartography/dxf/ImportadorDXF.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FicherosCartografia.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "legacy/screens/DlgFicheroComponente.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicheroCartografia.h"
#include "tools/NombresGuardados.h"

namespace {

// The drawing item of the cartography (the project drawing's code).
constexpr int ELEMENTO_DIBUJO_CARTOGRAFIA = 3;
// Room of the component's value.
constexpr int TAM_VALOR_CARTOGRAFIA = 4096;

// The result points into ruta, so it lasts only as long as that text. "C:\obra\plano.dxf" gives
// "plano.dxf"; a path with no backslash comes back whole.
const char* NombreSinCarpeta(const char* ruta) {
  const char* barra = std::strrchr(ruta, '\\');
  return barra ? barra + 1 : ruta;
}

}  // namespace

CDlgFicheroCartografia::CDlgFicheroCartografia(CWnd* padre)
    : CDlgBaseSimple(IDD_FICHERO_CARTOGRAFIA, padre) {}

void CDlgFicheroCartografia::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_GEOREFERENCIACION, botonGeoreferenciacion_);
  DDX_Control(dx, IDC_LISTA_CARTOGRAFIA, lista_);
}

BOOL CDlgFicheroCartografia::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  char valor[TAM_VALOR_CARTOGRAFIA] = "";
  // Without a positive result the members keep their empty defaults and the list is not filled,
  // not even with its column.
  if (ObtenerComponenteProyecto(valor, COMPONENTE_CARTOGRAFIA, g_RutaProyecto) > 0) {
    SepararFicherosCartografia(valor, dibujo_, &hayDibujo_, &ficheros_);
    RellenarListaCartografia();
  }
  return TRUE;
}

// The row order is a rule that Suprimir relies on: the drawing, when there is one, is row 0 and
// the further files follow in the order of ficheros_.
void CDlgFicheroCartografia::RellenarListaCartografia() {
  lista_.DeleteAllItems();
  // The column is inserted anew on each refill, so the earlier one must go first or columns would
  // pile up. On the first fill there is none to delete.
  lista_.DeleteColumn(0);
  CRect marco;
  lista_.GetClientRect(&marco);
  lista_.InsertColumn(0, ObtenerMensaje(0, 7, 83), LVCFMT_LEFT, marco.Width());
  int fila = 0;
  if (hayDibujo_) lista_.InsertItem(fila++, NombreSinCarpeta(dibujo_));
  for (int i = 0; i < ficheros_.ObtenerNumElementos(); ++i)
    lista_.InsertItem(fila++, NombreSinCarpeta(ficheros_.ObtenerElemento(i)->texto));
  UpdateData(FALSE);
}

// With the drawing "a.dxf" and the files "b.dxf" and "c.dxf" the value is "a.dxf,b.dxf,c.dxf," and
// the result is 2, as the drawing is not counted.
int CDlgFicheroCartografia::ComponerListaCartografia(std::string* destino) const {
  destino->clear();
  if (hayDibujo_) *destino += std::string(dibujo_) + ",";
  const int n = ficheros_.ObtenerNumElementos();
  for (int i = 0; i < n; ++i) *destino += std::string(ficheros_.ObtenerElemento(i)->texto) + ",";
  return n;
}

void CDlgFicheroCartografia::GuardarComponente() {
  std::string valor;
  ComponerListaCartografia(&valor);
  AsignarComponenteProyecto(valor.c_str(), COMPONENTE_CARTOGRAFIA);
}

// Works on the row that OnNotify stored last; -1 means no row was tapped, and nothing happens.
void CDlgFicheroCartografia::Suprimir() {
  if (fila_ < 0) return;
  if (fila_ == 0 && hayDibujo_) {
    // The cache goes with the drawing; the drawing file stays on the card.
    char cache[260];
    // The cache name is made on a copy, so dibujo_ still holds the drawing's own path while the
    // ending is replaced by "bin".
    CopiarTextoAcotado(cache, sizeof cache, dibujo_);
    SustituirFinalCadena(cache, "bin");
    BorrarFichero(cache);
    hayDibujo_ = 0;
    dibujo_[0] = '\0';
  } else {
    // Turns the list row into an index of ficheros_: row 3 is file 2 when a drawing takes row 0,
    // and file 3 when there is none.
    const int i = hayDibujo_ ? fila_ - 1 : fila_;
    // fila_ is not changed by a removal, so after the last row went it can lie past the end; the
    // bound check then ignores it.
    if (i < ficheros_.ObtenerNumElementos()) ficheros_.EliminarElementos(i, 1);
  }
  RellenarListaCartografia();
  GuardarComponente();
}

void CDlgFicheroCartografia::Anadir() {
  char nombre[256] = "", ruta[256] = "";
  if (!SeleccionarFichero(nombre, ruta, "", "dxf", 1, "", 0, "")) return;
  // The path is checked before the import starts, and the members change only after both succeed,
  // so a refused or failed import keeps the earlier drawing in the list and in the project.
  if (!ComprobarRutaCartografia(ruta) || !ImportarDibujoDXFConAviso(ruta)) return;
  // An earlier drawing is replaced; its cache stays on the card.
  hayDibujo_ = 1;
  CopiarTextoAcotado(dibujo_, sizeof dibujo_, ruta);
  RellenarListaCartografia();
  GuardarComponente();
}

void CDlgFicheroCartografia::Visualizar() {
  if (!hayDibujo_) {
    MostrarAviso(ObtenerMensaje(0, 4, 55));
    return;
  }
  // With no selection callback, a tap on the drawing falls back to the search for the nearest
  // entity in the layer named by the catalogue text.
  DibujarProyectoPantallaCompleta(this, ELEMENTO_DIBUJO_CARTOGRAFIA, ObtenerMensaje(0, 4, 148),
                                  nullptr, nullptr);
}

void CDlgFicheroCartografia::OnOK() {
  GuardarComponente();
  CDlgBaseSimple::OnOK();
}

BOOL CDlgFicheroCartografia::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_SUPRIMIR_CARTOGRAFIA:
        Suprimir();
        return TRUE;
      case IDC_ANADIR_DIBUJO:
        Anadir();
        return TRUE;
      case IDC_VISUALIZAR_DIBUJO:
        Visualizar();
        return TRUE;
      case IDC_GEOREFERENCIACION:
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Stores the tapped row for Suprimir. A tap on the empty part of the list gives -1, which clears
// the selection. The control's id is tested before iItem is read, since other controls may send a
// different structure. NM_CLICK is negative and code unsigned, hence the cast.
BOOL CDlgFicheroCartografia::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) {
  auto* aviso = reinterpret_cast<NMITEMACTIVATE*>(lParam);
  if (aviso && aviso->hdr.idFrom == IDC_LISTA_CARTOGRAFIA &&
      static_cast<int>(aviso->hdr.code) == NM_CLICK)
    fila_ = aviso->iItem;
  return CDlgBaseSimple::OnNotify(wParam, lParam, resultado);
}
