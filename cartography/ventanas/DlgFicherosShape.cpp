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
#include "core/ventanas/ArbolFicheros.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicherosShape.h"

namespace {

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
  // A project file that cannot be read leaves the root alone.
  if (!ListaShapes(rutas_)) rutas_.clear();
  RellenarArbolFicheros(arbol_, rutas_, carpetaActual_);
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
  carpetaActual_ = CarpetaDeRuta(ruta);
  RellenarArbol();
}

void CDlgFicherosShape::QuitarShape() {
  carpetaActual_.clear();
  // Nothing, the root or a folder selected: nothing to take away.
  const int i = IndiceElegidoEnArbol(arbol_);
  if (i < 0 || i >= static_cast<int>(rutas_.size())) return;
  const std::string ruta = rutas_[i];
  carpetaActual_ = CarpetaDeRuta(ruta);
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
