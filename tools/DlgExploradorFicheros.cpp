// The file browser: template resources/dialogos/ExploradorFicheros.rc.
#include "tools/DlgExploradorFicheros.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/ValidacionValores.h"
#include "platform/base/system.h"
#include "resources/dialogos/ExploradorFicheros.h"
#include "tools/NombresGuardados.h"

namespace {

// The worker's result is ready (posted to the dialog).
constexpr UINT WM_ARBOL_LISTO = WM_APP + 0x141;
// The worker waits this long before it lists: OK and Cancel do nothing meanwhile.
constexpr DWORD ESPERA_INICIO_MS = 500;
// The tree's pictures: bitmap 358, 16 pixels each, white transparent.
constexpr int BMP_ARBOL = 358;
constexpr int ANCHO_IMAGEN = 16;
// What an item is (its data).
constexpr std::uintptr_t ELEMENTO_CARPETA = 1;
constexpr std::uintptr_t ELEMENTO_FICHERO = 2;

// The longest path the browser hands back, in bytes.
constexpr int MAX_RUTA = TAM_TEXTO_EXPLORADOR - 1;

// The size isn't checked against the target, so destino must be a buffer of at least
// TAM_TEXTO_EXPLORADOR bytes.
void Copiar(char* destino, const std::string& texto) {
  CopiarTextoAcotado(destino, TAM_TEXTO_EXPLORADOR, texto.c_str());
}

}  // namespace

// The hand-over between dialog and worker, owned by both through shared pointers. ventana and
// filtro are written before the thread starts and only read by it, so they need no lock; entradas
// is the part that both sides change.
struct CDlgExploradorFicheros::Entrega {
  HWND ventana = nullptr;
  RegFiltroExplorador filtro;
  std::mutex mutex;
  std::vector<RegEntradaArbol> entradas;  // under mutex
};

CDlgExploradorFicheros::CDlgExploradorFicheros(CWnd* padre)
    : CDlgBase(IDD_EXPLORADOR_FICHEROS, padre) {}

CDlgExploradorFicheros::~CDlgExploradorFicheros() = default;

// Has to run before DoModal, as OnInitDialog uses the title, mode and extensions set here. The
// starting folder is the one given, else the project's folder, else the root.
void CDlgExploradorFicheros::Configurar(int modo, const char* extensiones, const char* titulo,
                                        const char* carpeta) {
  modo_ = modo;
  CopiarTextoAcotado(titulo_, sizeof titulo_, titulo);
  if (carpeta && carpeta[0]) {
    Copiar(carpetaInicial_, carpeta);
  } else {
    Copiar(carpetaInicial_, g_CarpetaProyecto[0] ? g_CarpetaProyecto : "\\");
  }
  // Derived from carpetaInicial_, so it must follow the copy above.
  carpetasRuta_ = CarpetasDeRuta(carpetaInicial_);
  extensiones_ = SepararExtensiones(extensiones);
}

RegFiltroExplorador CDlgExploradorFicheros::Filtro() const {
  RegFiltroExplorador filtro;
  filtro.todosLosFicheros = todosLosFicheros_ != 0;
  filtro.extensiones = extensiones_;
  filtro.carpetasRuta = carpetasRuta_;
  filtro.carpetaInicial = carpetaInicial_;
  return filtro;
}

// Emptying the first byte is enough to block OK: opening tests nombreElegido_ and saving tests
// carpetaActual_.
void CDlgExploradorFicheros::VaciarEleccion() {
  nombreElegido_[0] = rutaElegida_[0] = carpetaActual_[0] = '\0';
}

BOOL CDlgExploradorFicheros::OnInitDialog() {
  // Stays up until RellenarArbol ends. OnOK and OnCancel return at once meanwhile, which keeps the
  // window in place for the message the worker posts to it.
  ocupado_ = 1;
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(
      titulo_[0] ? titulo_ : (modo_ == 1 ? ObtenerMensaje(0, 6, 119) : ObtenerMensaje(0, 1, 49)));
  bool todos = false;
  // Worked out before the base start, whose exchange writes textoTipo_ into its control.
  textoTipo_ = TextoFiltroExtensiones(extensiones_, &todos);
  todosLosFicheros_ = todos ? 1 : 0;
  CDlgBase::OnInitDialog();
  // In modo 1 the name can only come from a file selected in the tree, so typing is shut off; in
  // the other mode the user types it.
  if (modo_ == 1) static_cast<CEdit*>(GetDlgItem(IDC_NOMBRE_FICHERO))->SetReadOnly(TRUE);
  SetDlgItemText(IDC_ETIQUETA_NOMBRE_FICHERO, ObtenerMensaje(0, 6, 22));
  SetDlgItemText(IDC_ETIQUETA_TIPO, ObtenerMensaje(0, 1, 43));
  // The bitmap is cut into pictures 16 pixels wide, so picture n starts at pixel 16 * n, and
  // picture 2 at pixel 32.
  imagenes_.Create(BMP_ARBOL, ANCHO_IMAGEN, 1, RGB(255, 255, 255));
  arbol_.SetImageList(&imagenes_, TVSIL_NORMAL);
  // The worker lists the folders while the dialog is shown; it keeps the hand-over alive
  // for as long as it needs it.
  entrega_ = std::make_shared<Entrega>();
  entrega_->ventana = m_hWnd;
  entrega_->filtro = Filtro();
  // A thread takes a single raw pointer, so a shared pointer of its own is put on the heap for it;
  // the worker deletes that copy when it ends.
  auto* propia = new std::shared_ptr<Entrega>(entrega_);
  // If no thread starts, the heap copy still belongs to this method. The folders are then listed
  // here, and RellenarArbol clears ocupado_ just the same.
  if (!AfxBeginThread(&CDlgExploradorFicheros::HiloRellenarArbol, propia)) {
    delete propia;
    RellenarArbol(ExplorarCarpeta("\\", Filtro()));
  }
  return TRUE;
}

void CDlgExploradorFicheros::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_ARBOL, arbol_);
  DDX_Text(dx, IDC_NOMBRE_FICHERO, textoNombre_);
  DDX_Text(dx, IDC_TIPO, textoTipo_);
  DDX_Text(dx, IDC_CARPETA, textoCarpeta_);
}

UINT CDlgExploradorFicheros::HiloRellenarArbol(void* parametro) {
  // Takes over the heap copy, so the worker's share is released on leaving the function, and the
  // hand-over lives until the last of its two holders lets go.
  std::unique_ptr<std::shared_ptr<Entrega>> propia(
      static_cast<std::shared_ptr<Entrega>*>(parametro));
  Entrega& entrega = **propia;
  Sleep(ESPERA_INICIO_MS);
  // The slow listing is done without the lock, into a local vector.
  std::vector<RegEntradaArbol> entradas = ExplorarCarpeta("\\", entrega.filtro);
  {
    // The entries must be in place before the message is posted, since the message carries no
    // data. The block ends the lock first, so the dialog doesn't find it held when it comes for
    // them.
    std::lock_guard<std::mutex> cerrojo(entrega.mutex);
    entrega.entradas = std::move(entradas);
  }
  ::PostMessage(entrega.ventana, WM_ARBOL_LISTO, 0, 0);
  return 0;
}

LRESULT CDlgExploradorFicheros::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ARBOL_LISTO) {
    std::vector<RegEntradaArbol> entradas;
    {
      // Only the swap happens under the lock; the tree is filled from the local vector.
      std::lock_guard<std::mutex> cerrojo(entrega_->mutex);
      entradas.swap(entrega_->entradas);
    }
    RellenarArbol(std::move(entradas));
    return 0;
  }
  return CDlgBase::WindowProc(message, wParam, lParam);
}

// Runs on the dialog's thread. The search below keeps pointers into entradas, so that vector must
// stay alive and unchanged until the loop has ended.
void CDlgExploradorFicheros::RellenarArbol(std::vector<RegEntradaArbol> entradas) {
  {
    CWaitCursor espera;
    arbol_.DeleteAllItems();
    TVINSERTSTRUCT raiz{};
    raiz.hParent = TVI_ROOT;
    raiz.hInsertAfter = TVI_LAST;
    raiz.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    raiz.item.pszText = const_cast<char*>("\\");
    raiz.item.iImage = raiz.item.iSelectedImage = IMAGEN_RAIZ;
    raiz.item.lParam = static_cast<LPARAM>(ELEMENTO_CARPETA);
    HTREEITEM elementoRaiz = arbol_.InsertItem(&raiz);
    InsertarEntradas(elementoRaiz, entradas);
    // Sorts the root's direct children only. Items may change places here, which is why the search
    // below matches them by text and not by position.
    arbol_.SortChildren(elementoRaiz);
    arbol_.Expand(elementoRaiz, TVE_EXPAND);
    // The initial folder, found again among the items inserted.
    std::vector<std::pair<HTREEITEM, const std::vector<RegEntradaArbol>*>> pendientes{
        {elementoRaiz, &entradas}};
    HTREEITEM inicial = nullptr;
    while (!pendientes.empty() && !inicial) {
      // A copy, not a reference: the element is removed on the next line.
      auto [padre, lista] = pendientes.back();
      pendientes.pop_back();
      for (const RegEntradaArbol& entrada : *lista) {
        // Only folders marked for expansion are followed. For a starting folder \A\B, the root
        // gives A, A is queued with its hijos, and B, marked seleccionar, ends the search.
        if (!entrada.expandir) continue;
        for (HTREEITEM h = arbol_.GetChildItem(padre); h; h = arbol_.GetNextSiblingItem(h)) {
          if (std::string(arbol_.GetItemText(h)) != entrada.nombre) continue;
          if (entrada.seleccionar) inicial = h;
          pendientes.push_back({h, &entrada.hijos});
          break;
        }
      }
    }
    // Selecting it tells the dialog (TVN_SELCHANGED), which takes it as the folder.
    if (inicial) arbol_.SelectItem(inicial);
  }
  // Both the worker's route and the fallback end here, and only now do OK and Cancel respond.
  ocupado_ = 0;
}

void CDlgExploradorFicheros::InsertarEntradas(HTREEITEM padre,
                                              const std::vector<RegEntradaArbol>& entradas) {
  for (const RegEntradaArbol& entrada : entradas) {
    TVINSERTSTRUCT insercion{};
    insercion.hParent = padre;
    insercion.hInsertAfter = TVI_LAST;
    insercion.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    insercion.item.pszText = const_cast<char*>(entrada.nombre.c_str());
    if (entrada.carpeta) {
      insercion.item.iImage = entrada.tarjeta ? IMAGEN_TARJETA : IMAGEN_CARPETA;
      insercion.item.iSelectedImage = entrada.tarjeta ? IMAGEN_TARJETA : IMAGEN_CARPETA_ABIERTA;
      insercion.item.state = insercion.item.stateMask = TVIS_BOLD;
      insercion.item.lParam = static_cast<LPARAM>(ELEMENTO_CARPETA);
    } else {
      insercion.item.iImage = insercion.item.iSelectedImage = IMAGEN_FICHERO;
      insercion.item.lParam = static_cast<LPARAM>(ELEMENTO_FICHERO);
    }
    HTREEITEM elemento = arbol_.InsertItem(&insercion);
    // A folder not marked for expansion gets no children here; CambioSeleccion lists it when it is
    // first selected.
    if (!elemento || !entrada.expandir) continue;
    InsertarEntradas(elemento, entrada.hijos);
    // Comes after the children, because a tree item without children can't be expanded.
    arbol_.Expand(elemento, TVE_EXPAND);
  }
}

std::string CDlgExploradorFicheros::RutaDeElemento(HTREEITEM elemento) const {
  std::vector<std::string> textos;
  for (HTREEITEM h = elemento; h; h = arbol_.GetParentItem(h))
    textos.push_back(std::string(arbol_.GetItemText(h)));
  std::string ruta;
  for (auto it = textos.rbegin(); it != textos.rend(); ++it) {
    // The root's "\" is followed directly by the next text; a backslash between the others.
    if (!ruta.empty() && ruta != "\\") ruta += "\\";
    ruta += *it;
  }
  return ruta;
}

BOOL CDlgExploradorFicheros::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* aviso = reinterpret_cast<NMTREEVIEW*>(lParam);
  // Other controls' notifications come through here too, so itemNew is read only after the control
  // and the code have shown that the structure really is a tree one.
  if (aviso && aviso->hdr.idFrom == IDC_ARBOL &&
      static_cast<int>(aviso->hdr.code) == TVN_SELCHANGED && aviso->itemNew.hItem) {
    CambioSeleccion(aviso->itemNew.hItem);
  }
  return CDlgBase::OnNotify(wParam, lParam, result);
}

void CDlgExploradorFicheros::CambioSeleccion(HTREEITEM elemento) {
  UpdateData(TRUE);
  GotoDlgCtrl(&arbol_);
  std::string ruta = RutaDeElemento(elemento);
  // What the item is, as it was listed: a file that cannot be opened is no folder.
  if (arbol_.GetItemData(elemento) == ELEMENTO_FICHERO) {
    const std::size_t barra = ruta.rfind('\\');
    const std::string carpeta = ruta.substr(0, barra + 1);
    textoNombre_ = ruta.substr(barra + 1).c_str();
    textoCarpeta_ = carpeta.c_str();
    VaciarEleccion();
    // A path too long to hand back is no choice.
    if (static_cast<int>(ruta.size()) <= MAX_RUTA) {
      Copiar(nombreElegido_, ruta.substr(barra + 1));
      Copiar(rutaElegida_, ruta);
      Copiar(carpetaActual_, carpeta);
    }
  } else {
    // A folder's path ends in a backslash, so AceptarGuardar can append the name directly; the
    // root has its own already.
    if (ruta != "\\") ruta += "\\";
    // A folder whose entries are not in the tree yet (or that has none) is listed now.
    if (!arbol_.GetChildItem(elemento)) {
      CWaitCursor espera;
      InsertarEntradas(elemento, ExplorarCarpeta(ruta, Filtro()));
      arbol_.SortChildren(elemento);
    }
    textoCarpeta_ = ruta.c_str();
    // Selecting a folder clears the name, a typed one included, so when saving the folder is
    // chosen first and the name typed after it.
    textoNombre_ = "";
    VaciarEleccion();
    if (static_cast<int>(ruta.size()) <= MAX_RUTA) Copiar(carpetaActual_, ruta);
  }
  UpdateData(FALSE);
}

void CDlgExploradorFicheros::OnOK() {
  if (ocupado_) return;
  if (modo_ != 1) {
    AceptarGuardar();
    return;
  }
  // With a folder selected, or nothing at all, there is no file to open and OK does nothing.
  if (!nombreElegido_[0]) return;
  CDlgBase::OnOK();
}

void CDlgExploradorFicheros::AceptarGuardar() {
  UpdateData(TRUE);
  // Nothing typed, or no folder chosen yet: the name would have no place.
  if (textoNombre_.IsEmpty() || !carpetaActual_[0]) return;
  // A name that holds a folder separator, or names a folder itself, would leave the folder.
  std::string nombre = textoNombre_.str();
  if (!NombreFicheroValido(nombre.c_str()) || nombre == "." || nombre == "..") {
    MostrarAviso(ObtenerMensaje(2, 9, 15));
    GotoDlgCtrl(GetDlgItem(IDC_NOMBRE_FICHERO));
    return;
  }
  // The first extension of the filter replaces whatever follows the last dot: with txt, both
  // plan.dat and plan become plan.txt, and a.b.dat becomes a.b.txt.
  if (!todosLosFicheros_ && !extensiones_.empty()) {
    const std::size_t punto = nombre.rfind('.');
    if (punto != std::string::npos) nombre.erase(punto);
    nombre += "." + extensiones_.front();
  }
  const std::string ruta = std::string(carpetaActual_) + nombre;
  if (!ValidarLargoTexto(ruta.c_str(), MAX_RUTA)) {
    GotoDlgCtrl(GetDlgItem(IDC_NOMBRE_FICHERO));
    return;
  }
  // Asked about the final path, after the extension was set, so the question concerns the file
  // that would really be replaced. Answering no returns to the dialog.
  if (ExisteFichero(ruta.c_str())) {
    char pregunta[600];
    std::snprintf(pregunta, sizeof pregunta, "%s\n%s", ObtenerMensaje(0, 7, 82), ruta.c_str());
    if (!MostrarPregunta(pregunta)) return;
  }
  // The choice is stored only after every check has passed.
  Copiar(nombreElegido_, nombre);
  Copiar(rutaElegida_, ruta);
  CDlgBase::OnOK();
}

void CDlgExploradorFicheros::OnCancel() {
  if (ocupado_) return;
  // The accessors then give empty texts, not the last item selected.
  VaciarEleccion();
  CDlgBase::OnCancel();
}

// Both targets must have room for TAM_RUTA bytes. On Cancel the result is 0 and neither is
// written.
int NavegarConExplorador(const RegPeticionFichero& peticion, char* ruta, char* nombreFichero) {
  CDlgExploradorFicheros explorador;
  explorador.Configurar(peticion.modo, peticion.extensiones, peticion.titulo, peticion.carpeta);
  if (explorador.DoModal() != IDOK) return 0;
  CopiarTextoAcotado(ruta, TAM_RUTA, explorador.RutaElegida());
  CopiarTextoAcotado(nombreFichero, TAM_RUTA, explorador.NombreElegido());
  return 1;
}

// Only a function pointer is registered; each request builds and runs a dialog of its own.
void InstalarExploradorFicheros() {
  FijarNavegadorFicheros(&NavegarConExplorador);
}
