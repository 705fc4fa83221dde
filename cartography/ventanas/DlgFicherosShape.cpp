#include "cartography/ventanas/DlgFicherosShape.h"

#include <cstdio>

#include "cartography/VisorMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "core/VectorBloques.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicherosShape.h"

namespace {

std::string Carpeta(const std::string& ruta) {
  char carpeta[TAM_RUTA];
  ObtenerCarpeta(carpeta, ruta.c_str());
  return carpeta;
}

std::string Nombre(const std::string& ruta) {
  char nombre[TAM_RUTA];
  ObtenerNombreFichero(nombre, ruta.c_str());
  return nombre;
}

// A catalogue text used as a format only when its conversions are the ones given.
const char* FormatoCatalogo(int fichero, int grupo, int indice, const char* conversiones,
                            const char* porDefecto) {
  const char* formato = ObtenerMensaje(fichero, grupo, indice);
  return FormatoCatalogoValido(formato, conversiones) ? formato : porDefecto;
}

// The project's shapefiles; false when the project file cannot be read.
bool ListaShapes(std::vector<std::string>& rutas) {
  CVectorBloques<RegCadena> lista(128);
  if (!ObtenerListaShapes(&lista)) return false;
  rutas.clear();
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    rutas.push_back(lista.ObtenerElemento(i)->texto);
  return true;
}

// A .shp chosen in the file browser; empty when the user cancelled.
std::string ElegirShape() {
  char nombre[TAM_RUTA], ruta[TAM_RUTA];
  if (!SeleccionarFichero(nombre, ruta, "", "shp", 1, "", 0, "")) return "";
  return ruta;
}

}  // namespace

CDlgFicherosShape::CDlgFicherosShape(CWnd* padre) : CDlgBase(IDD_FICHEROS_SHAPE, padre) {}

BOOL CDlgFicherosShape::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonTitulo(&CDlgFicherosShape::MostrarMenuShape);
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 10, 79));
  CDlgBase::OnInitDialog();
  RellenarArbol();
  return TRUE;
}

void CDlgFicherosShape::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_ARBOL_SHAPES, arbol_);
}

void CDlgFicherosShape::MostrarMenuShape() {
  VaciarMenu();
  AnadirEntradaMenu(ENTRADA_TITULO, "Shape", nullptr);
  const std::string anadir = std::string(" ") + ObtenerMensaje(0, 9, 33);
  const std::string ver = std::string(" ") + ObtenerMensaje(0, 1, 22);
  const std::string quitar = std::string(" ") + ObtenerMensaje(0, 2, 48);
  AnadirComandoMenu(anadir.c_str(), [this] { AnadirShape(); });
  AnadirComandoMenu(ver.c_str(), [this] { VerShapes(); });
  AnadirComandoMenu(quitar.c_str(), [this] { QuitarShape(); });
  MostrarMenu();
}

void CDlgFicherosShape::RellenarArbol() {
  CWaitCursor espera;
  arbol_.DeleteAllItems();
  rutas_.clear();
  HTREEITEM raiz = arbol_.InsertItem("\\");
  std::vector<std::string> rutas;
  if (!ListaShapes(rutas)) return;
  // The folders in the order of their first appearance, compared without case.
  std::vector<std::string> carpetas;
  for (const std::string& ruta : rutas) {
    const std::string carpeta = Carpeta(ruta);
    if (carpeta.empty()) continue;
    bool vista = false;
    for (const std::string& c : carpetas)
      vista = vista || TextosIguales(c.c_str(), carpeta.c_str());
    if (!vista) carpetas.push_back(carpeta);
  }
  HTREEITEM actual = nullptr;
  for (const std::string& carpeta : carpetas) {
    HTREEITEM nodo = arbol_.InsertItem(carpeta.c_str(), raiz);
    if (TextosIguales(carpeta.c_str(), carpetaActual_.c_str())) actual = nodo;
    for (const std::string& ruta : rutas) {
      if (!TextosIguales(Carpeta(ruta).c_str(), carpeta.c_str())) continue;
      HTREEITEM fichero = arbol_.InsertItem(Nombre(ruta).c_str(), nodo);
      rutas_.push_back(ruta);
      arbol_.SetItemData(fichero, rutas_.size());
    }
  }
  arbol_.Expand(raiz, TVE_EXPAND);
  if (actual) arbol_.Expand(actual, TVE_EXPAND);
}

void CDlgFicherosShape::AnadirShape() {
  const std::string ruta = ElegirShape();
  if (ruta.empty()) return;
  carpetaActual_.clear();
  std::vector<std::string> rutas;
  if (!ListaShapes(rutas)) return;
  if (static_cast<int>(rutas.size()) >= MAX_SHAPES_PROYECTO) {
    char texto[512];
    std::snprintf(texto, sizeof texto, FormatoCatalogo(0, 10, 78, "d", "%d"), MAX_SHAPES_PROYECTO);
    MostrarAviso(texto);
    return;
  }
  for (const std::string& r : rutas)
    if (TextosIguales(r.c_str(), ruta.c_str())) return;
  AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_SHAPES);
  carpetaActual_ = Carpeta(ruta);
  RellenarArbol();
}

void CDlgFicherosShape::QuitarShape() {
  carpetaActual_.clear();
  HTREEITEM elegido = arbol_.GetSelectedItem();
  if (!elegido) return;
  HTREEITEM carpeta = arbol_.GetParentItem(elegido);
  if (!carpeta || !arbol_.GetParentItem(carpeta)) return;  // the root or a folder
  const std::size_t i = arbol_.GetItemData(elegido);
  if (i == 0 || i > rutas_.size()) return;
  const std::string ruta = rutas_[i - 1];
  carpetaActual_ = Carpeta(ruta);
  QuitarComponenteProyecto(ruta.c_str(), COMPONENTE_SHAPES);
  RellenarArbol();
}

void CDlgFicherosShape::VerShapes() {
  MostrarVisorMapa({this, "Shape", ELEMENTO_DIBUJO_SHAPES, nullptr});
}

void CDlgFicherosShape::BorrarFicheroShape() {
  const std::string ruta = ElegirShape();
  if (ruta.empty()) return;
  char pregunta[TAM_RUTA + 256];
  std::snprintf(pregunta, sizeof pregunta, FormatoCatalogo(1, 5, 166, "s", "%s"), ruta.c_str());
  if (!MostrarPregunta(pregunta)) return;
  QuitarComponenteProyecto(ruta.c_str(), COMPONENTE_SHAPES);
  if (DeleteFile(ruta.c_str()))
    MostrarInformacion(ObtenerMensaje(1, 5, 167));
  else
    MostrarMensajeError(ObtenerMensaje(1, 5, 168));
  RellenarArbol();
}
