// The image files: the tree template of resources/dialogos/FicherosShape.rc (880).
#include "tools/DlgFicherosImagenes.h"

#include <cstdio>

#include "cartography/VisorMapa.h"
#include "cartography/images/FicheroMundo.h"
#include "cartography/images/ImagenesECW.h"
#include "cartography/images/ImagenesJPEG.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "core/ventanas/ArbolFicheros.h"
#include "planview/mapa/VistaMapa.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicherosArbol.h"

namespace {

// The most images a project names.
constexpr int kMaxImagenes = 10;
// The project drawing's item of the raster images.
constexpr int ELEMENTO_DIBUJO_IMAGENES = 11;
// The file browser's filter of the images ("ecw;jp2;jpg").
constexpr int FILTRO_IMAGENES = 7;
// The box of an image that cannot be held (the system's own text).
constexpr const char* kMemoriaInsuficiente = "Memoria insuficicente";

// Reads the project's list into plain strings. The output is cleared only after the read has
// succeeded, so on false the caller's vector is as it was: RellenarArbolImagenes then shows an
// empty tree, while AnadirImagen gives up.
bool ListaImagenes(std::vector<std::string>* rutas) {
  CVectorBloques<RegCadena> lista(128);
  if (!ObtenerListaImagenes(&lista)) return false;
  rutas->clear();
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    rutas->push_back(lista.ObtenerElemento(i)->texto);
  return true;
}

}  // namespace

// The buffer is longer than a path because the result can outgrow the image's name: "a.jpg" turns
// into "a.jpgw".
std::string RutaFicheroMundoJpeg(const std::string& imagen) {
  char ruta[TAM_RUTA + 8];
  BuscarFicheroMundoJpeg(ruta, sizeof ruta, imagen.c_str());
  return ruta;
}

int GrabarFicheroMundoDefecto(const std::string& ruta) {
  char texto[128];
  // A world file is six lines in fixed order: pixel width, two rotation terms, pixel height, then
  // X and Y of the upper-left corner. This gives 1.000, 0.000, 0.000, -1.000, 0.000, 0.000; the
  // height is negative because image rows run downwards while Y grows upwards.
  std::snprintf(texto, sizeof texto, "%0.3lf\n0.000\n0.000\n%0.3lf\n%0.3lf\n%0.3lf\n", 1.0, -1.0,
                0.0, 0.0);
  return platform::ReplaceFileContents(ruta.c_str(), texto);
}

CDlgFicherosImagenes::CDlgFicherosImagenes(CWnd* padre) : CDlgBase(IDD_FICHEROS_ARBOL, padre) {}

BOOL CDlgFicherosImagenes::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonTitulo(&CDlgFicherosImagenes::MostrarMenuImagenes);
  EstablecerTitulo(ObtenerMensaje(0, 2, 13));
  CDlgBase::OnInitDialog();
  RellenarArbolImagenes();
  return TRUE;
}

void CDlgFicherosImagenes::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_FICHEROS_ARBOL, arbol_);
}

// A list that cannot be read shows as an empty tree, without a box. carpetaActual_ holds the
// folder of the image last added or removed, or nothing.
void CDlgFicherosImagenes::RellenarArbolImagenes() {
  std::vector<std::string> rutas;
  if (!ListaImagenes(&rutas)) rutas.clear();
  RellenarArbolFicheros(arbol_, rutas, carpetaActual_);
}

void CDlgFicherosImagenes::MostrarMenuImagenes() {
  VaciarMenu();
  AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(0, 2, 13), nullptr);
  const std::string anadir = std::string(" ") + ObtenerMensaje(0, 9, 33);
  const std::string ver = std::string(" ") + ObtenerMensaje(0, 9, 34);
  const std::string quitar = std::string(" ") + ObtenerMensaje(0, 2, 48);
  AnadirComandoMenu(anadir.c_str(), [this] { AnadirImagen(); });
  AnadirComandoMenu(ver.c_str(), [this] { VerImagenes(); });
  AnadirComandoMenu(quitar.c_str(), [this] { QuitarImagen(); });
  MostrarMenu();
}

// A missing world file does not refuse the image: the user is told, the default one is written and
// the checks go on. Only the size and the trial decode decide the result.
bool CDlgFicherosImagenes::ComprobarJpeg(const std::string& ruta) {
  CWaitCursor espera;
  const std::string mundo = RutaFicheroMundoJpeg(ruta);
  if (!ExisteFichero(mundo.c_str())) {
    MostrarMensajeError(ObtenerMensaje(0, 9, 35));
    GrabarFicheroMundoDefecto(mundo);
  }
  int ancho = 0, alto = 0;
  char error[256] = "";
  if (!LeerTamanoJPEG(ancho, alto, error, ruta.c_str())) {
    MostrarMensajeError(kMemoriaInsuficiente);
    return false;
  }
  // That the whole image fits in memory: decoded into a bitmap of its size, not kept.
  CDC* pantalla = GetDC();
  CDC memoria;
  CBitmap mapa;
  // The bitmap is made compatible with the screen, not with the new memory context, which starts
  // out monochrome. Its memory follows from the image's size: 4000 by 3000 pixels on a 16-bit
  // screen need 24,000,000 bytes.
  bool cabe =
      memoria.CreateCompatibleDC(pantalla) && mapa.CreateCompatibleBitmap(pantalla, ancho, alto);
  if (cabe) {
    CBitmap* anterior = memoria.SelectObject(&mapa);
    cabe = CargarJPEGEnDC(&memoria, error, ruta.c_str()) == 1;
    // The old bitmap goes back before mapa is destroyed, since GDI does not delete a bitmap that
    // is still selected in a context.
    memoria.SelectObject(anterior);
  }
  // No path returns between GetDC and here, so the screen's context is released also when the
  // decode fails.
  ReleaseDC(pantalla);
  if (!cabe) MostrarMensajeError(kMemoriaInsuficiente);
  return cabe;
}

// Nothing in the project changes until AsignarComponenteProyecto: cancelling, a failed check, a
// full list or an image already listed each return before it.
void CDlgFicherosImagenes::AnadirImagen() {
  char nombre[TAM_RUTA] = "", ruta[TAM_RUTA] = "";
  if (SeleccionarFichero(nombre, ruta, "", "", 1, ObtenerMensaje(0, 6, 119), FILTRO_IMAGENES, "") !=
      1)
    return;
  char extension[TAM_RUTA];
  ObtenerExtension(extension, ruta);
  if (!TextosIguales(extension, "jpg")) {
    char error[256] = "";
    if (!ComprobarUnidadesECW(error, ruta)) {
      MostrarMensajeError(error);
      return;
    }
  } else if (!ComprobarJpeg(ruta)) {
    return;
  }
  carpetaActual_.clear();
  std::vector<std::string> rutas;
  if (!ListaImagenes(&rutas)) return;
  // With nine images listed the tenth still goes in; with ten the warning comes up. The
  // catalogue's text serves as the format only if it passes as taking one "%d"; otherwise the box
  // shows just "10".
  if (static_cast<int>(rutas.size()) >= kMaxImagenes) {
    char texto[256];
    const char* formato = ObtenerMensaje(0, 10, 26);
    std::snprintf(texto, sizeof texto, FormatoCatalogoValido(formato, "d") ? formato : "%d",
                  kMaxImagenes);
    MostrarAviso(texto);
    return;
  }
  for (const std::string& r : rutas)
    if (TextosIguales(r.c_str(), ruta)) return;
  AsignarComponenteProyecto(ruta, COMPONENTE_IMAGENES);
  carpetaActual_ = CarpetaDeRuta(ruta);
  RellenarArbolImagenes();
  CVistaMapa::OlvidarVisibilidadCapas();
}

// The path is taken from the tree before the refill, which replaces the items. Its folder is kept
// so that the new tree is built with it; an empty path means no file is selected, and the project
// stays untouched.
void CDlgFicherosImagenes::QuitarImagen() {
  arbol_.SetFocus();
  carpetaActual_.clear();
  const std::string ruta = FicheroElegidoEnArbol(arbol_);
  if (ruta.empty()) return;
  carpetaActual_ = CarpetaDeRuta(ruta);
  QuitarComponenteProyecto(ruta.c_str(), COMPONENTE_IMAGENES);
  RellenarArbolImagenes();
}

void CDlgFicherosImagenes::VerImagenes() {
  MostrarVisorMapa({this, ObtenerMensaje(0, 2, 13), ELEMENTO_DIBUJO_IMAGENES, nullptr});
}
