// The cross-section files: the tree template of resources/dialogos/FicherosShape.rc (880).
#include "tools/DlgFicherosTransversales.h"

#include <atomic>
#include <cstdio>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "core/ventanas/ArbolFicheros.h"
#include "project/Proyecto.h"
#include "resources/dialogos/FicherosArbol.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "tools/DlgImportar.h"
#include "tools/EntradasHerramientas.h"
#include "tools/tablas/TablasPorPk.h"

namespace {

// The most cross-section files a project names.
constexpr int kMaxTransversales = 10;

// Null stands for EditarConTabla. Being atomic, it can be installed on one thread and read on
// another without a data race.
std::atomic<EditorTablaTransversales> g_editorTabla{nullptr};

// Guardar is called however the table was left, so it is up to the table object to know whether
// there is anything to write.
void EditarConTabla(const char* ruta) {
  CTablaTransversales tabla(ruta);
  tabla.MostrarTabla(false);
  tabla.Guardar();
}

// As with a failed read the vector keeps its contents, callers must look at the result before
// using the list.
bool ListaTransversales(std::vector<std::string>* rutas) {
  CVectorBloques<RegCadena> lista(128);
  if (!ObtenerListaTransversales(&lista)) return false;
  rutas->clear();
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    rutas->push_back(lista.ObtenerElemento(i)->texto);
  return true;
}

// Compares with TextosIguales, as OlvidarSiActual does, so both go by the same notion of "same
// file".
bool EnLista(const std::vector<std::string>& rutas, const std::string& ruta) {
  for (const std::string& r : rutas)
    if (TextosIguales(r.c_str(), ruta.c_str())) return true;
  return false;
}

// A .tra chosen in the browser (modo 1 open, 0 save); empty when cancelled.
std::string ElegirTra(int modo) {
  char nombre[TAM_RUTA] = "", ruta[TAM_RUTA] = "";
  if (SeleccionarFichero(nombre, ruta, "Modificados", "tra", modo, "", 0, "") != 1) return "";
  return ruta;
}

// The copy is cut to the global's size and always ends in a zero, however long the path.
void HacerActual(const std::string& ruta) {
  std::snprintf(g_FicheroTransversalActual, sizeof g_FicheroTransversalActual, "%s", ruta.c_str());
}

// An empty g_FicheroTransversalActual means that there is no current file. The remove and delete
// commands call this so that the global does not go on naming a file they have dropped.
void OlvidarSiActual(const std::string& ruta) {
  if (TextosIguales(ruta.c_str(), g_FicheroTransversalActual)) g_FicheroTransversalActual[0] = '\0';
}

}  // namespace

void FijarEditorTablaTransversales(EditorTablaTransversales editor) {
  g_editorTabla = editor;
}

void CDlgFicherosTransversales::EditarTablaTransversales(const char* ruta) {
  // The pointer is read once into a local, so the test and the call see the same editor even if
  // another is installed in between.
  EditorTablaTransversales editor = g_editorTabla;
  (editor ? editor : &EditarConTabla)(ruta);
}

CDlgFicherosTransversales::CDlgFicherosTransversales(CWnd* padre)
    : CDlgBase(IDD_FICHEROS_ARBOL, padre) {}

// The menu and OK buttons are added in both modes; modoSeleccion_ is looked at only when they are
// pressed.
BOOL CDlgFicherosTransversales::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonTitulo(&CDlgFicherosTransversales::MostrarMenuTransversales);
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 12));
  CDlgBase::OnInitDialog();
  RellenarArbolTransversales();
  return TRUE;
}

void CDlgFicherosTransversales::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_FICHEROS_ARBOL, arbol_);
}

void CDlgFicherosTransversales::RellenarArbolTransversales() {
  std::vector<std::string> rutas;
  if (!ListaTransversales(&rutas)) rutas.clear();
  RellenarArbolFicheros(arbol_, rutas, carpetaActual_);
}

void CDlgFicherosTransversales::MostrarMenuTransversales() {
  // The title button is there in selection mode too but opens nothing, so the list cannot be
  // altered while a file is being chosen.
  if (modoSeleccion_) return;
  VaciarMenu();
  AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(0, 1, 12), nullptr);
  const std::string anadir = std::string(" ") + ObtenerMensaje(0, 9, 33);
  const std::string editar = std::string(" ") + ObtenerMensaje(0, 1, 21);
  const std::string quitar = std::string(" ") + ObtenerMensaje(0, 2, 48);
  AnadirComandoMenu(anadir.c_str(), [this] { AnadirFicheroTransversales(); });
  AnadirComandoMenu(editar.c_str(), [this] { EditarFicheroTransversales(); });
  AnadirComandoMenu(quitar.c_str(), [this] { QuitarFicheroTransversales(); });
  MostrarMenu();
}

// Hands back the list it counted, so the callers look for duplicates in that same list without
// reading the project again. Nine files leave room for one more; ten bring up the warning.
bool CDlgFicherosTransversales::CabeOtroFichero(std::vector<std::string>* rutas) {
  if (!ListaTransversales(rutas)) return false;
  if (static_cast<int>(rutas->size()) < kMaxTransversales) return true;
  char texto[256];
  const char* formato = ObtenerMensaje(0, 10, 25);
  std::snprintf(texto, sizeof texto, FormatoCatalogoValido(formato, "d") ? formato : "%d",
                kMaxTransversales);
  MostrarAviso(texto);
  return false;
}

void CDlgFicherosTransversales::AnadirFicheroTransversales() {
  const std::string ruta = ElegirTra(1);
  if (ruta.empty()) return;
  carpetaActual_.clear();
  std::vector<std::string> rutas;
  if (!CabeOtroFichero(&rutas)) return;
  // A file already listed is only made current: it is neither renumbered nor opened. For a new one
  // the renumbering comes before the table, so that the table loads the file with its final
  // numbers.
  if (!EnLista(rutas, ruta)) {
    AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_TRANSVERSALES);
    carpetaActual_ = CarpetaDeRuta(ruta);
    RenumerarPuntosSecciones(ruta.c_str());
    // The command can also run on an object whose screen was never created; the tree then has no
    // window to fill.
    if (arbol_.m_hWnd) RellenarArbolTransversales();
    EditarTablaTransversales(ruta.c_str());
  }
  HacerActual(ruta);
}

// Works on the tree's selection, so unlike the commands that ask for a file it needs the screen to
// be shown.
void CDlgFicherosTransversales::EditarFicheroTransversales() {
  arbol_.SetFocus();
  const std::string ruta = FicheroElegidoEnArbol(arbol_);
  if (!ruta.empty()) EditarTablaTransversales(ruta.c_str());
}

// Takes the file out of the project's list and, if it was the current one, empties that too.
// Deleting from disk is the business of BorrarFicheroTransversales.
void CDlgFicherosTransversales::QuitarFicheroTransversales() {
  arbol_.SetFocus();
  carpetaActual_.clear();
  const std::string ruta = FicheroElegidoEnArbol(arbol_);
  if (ruta.empty()) return;
  carpetaActual_ = CarpetaDeRuta(ruta);
  QuitarComponenteProyecto(ruta.c_str(), COMPONENTE_TRANSVERSALES);
  OlvidarSiActual(ruta);
  RellenarArbolTransversales();
}

void CDlgFicherosTransversales::OnOK() {
  if (!modoSeleccion_) {
    CDlgBase::OnOK();
    return;
  }
  const std::string ruta = FicheroElegidoEnArbol(arbol_);
  // In selection mode OK without a file selected keeps the screen open, so IDOK guarantees a
  // non-empty FicheroElegido.
  if (ruta.empty()) return;
  // Cut to TAM_RUTA - 1 characters so that the path and its final zero fit a buffer of TAM_RUTA.
  ficheroElegido_ = ruta.substr(0, TAM_RUTA - 1);
  CDlgBase::OnOK();
}

// ---- Commands of the cross-section menu -------------------------------------------------

void CDlgFicherosTransversales::NuevoFicheroTransversales() {
  const std::string ruta = ElegirTra(0);
  if (ruta.empty()) return;
  std::vector<std::string> rutas;
  if (!CabeOtroFichero(&rutas)) return;
  // The empty file is created only for a path not yet in the project. Choosing a listed one opens
  // its table with the sections it already has.
  if (!EnLista(rutas, ruta)) {
    AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_TRANSVERSALES);
    CrearFicheroVacio(ruta.c_str());
  }
  EditarTablaTransversales(ruta.c_str());
  HacerActual(ruta);
}

void CDlgFicherosTransversales::ImportarFicheroTransversales() {
  CDlgImportar importar(this);
  importar.FijarComponente(COMPONENTE_TRANSVERSALES);
  // Both tests are needed: the dialog must have been closed with OK and the import itself must
  // have given 1. Otherwise the project is not touched.
  if (importar.DoModal() != IDOK || importar.Resultado() != 1) return;
  const std::string ruta = static_cast<const char*>(importar.FicheroDestino());
  std::vector<std::string> rutas;
  if (!CabeOtroFichero(&rutas)) return;
  if (!EnLista(rutas, ruta)) AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_TRANSVERSALES);
  // Renumbers also when the file was already listed, unlike AnadirFicheroTransversales, because
  // here the file is the destination of an import just made.
  RenumerarPuntosSecciones(ruta.c_str());
  EditarTablaTransversales(ruta.c_str());
  HacerActual(ruta);
}

// Deletes from disk the file picked in the browser, after a question. It does not check that the
// file belongs to the project.
void CDlgFicherosTransversales::BorrarFicheroTransversales() {
  const std::string ruta = ElegirTra(1);
  if (ruta.empty()) return;
  // Room for a full path plus the question's wording around it. If the catalogue's text does not
  // pass as a format with one "%s", the question is the bare path.
  char pregunta[TAM_RUTA + 256];
  const char* formato = ObtenerMensaje(1, 5, 166);
  std::snprintf(pregunta, sizeof pregunta, FormatoCatalogoValido(formato, "s") ? formato : "%s",
                ruta.c_str());
  if (!MostrarPregunta(pregunta)) return;
  // The file leaves the project's list only when it is really gone: a file that could not be
  // deleted stays listed, as it stays on disk.
  if (BorrarFichero(ruta.c_str())) {
    QuitarComponenteProyecto(ruta.c_str(), COMPONENTE_TRANSVERSALES);
    MostrarInformacion(ObtenerMensaje(1, 5, 167));
    OlvidarSiActual(ruta);
  } else {
    MostrarMensajeError(ObtenerMensaje(1, 5, 168));
  }
}

void CDlgFicherosTransversales::NuevaSeccionSencilla() {
  char ruta[260] = "";
  // The path is used only if the command gave 1 and also filled it in; an empty one would
  // otherwise enter the project as a file.
  if (EjecutarSeccionSencilla(ruta) != 1 || !ruta[0]) return;
  std::vector<std::string> rutas;
  if (!CabeOtroFichero(&rutas)) return;
  if (!EnLista(rutas, ruta)) AsignarComponenteProyecto(ruta, COMPONENTE_TRANSVERSALES);
  EditarTablaTransversales(ruta);
  HacerActual(ruta);
}
