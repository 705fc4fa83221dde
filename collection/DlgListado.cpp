/*
 * Shows one kind of survey list at a time (points, bases, stations, or the readings of a field
 * book) and lets the user edit it or pick from it, with tipo_ deciding the source, columns and
 * meaning of the buttons. One of the Establecer calls must come before the dialog opens, because
 * OnInitDialog reads the data through Cargar and fills the grid with RellenarLista. Edits change
 * only the copies in memory and set cambios_; GrabarCambios writes them when the screen is
 * accepted, so Cancel leaves unwritten edits out of the file. Rows on show are found through
 * fila_, and the reading lists are derived from lecturas_ and rebuilt after each change to it.
 */
#include "collection/DlgListado.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "collection/DlgLecturaEstacion.h"
#include "collection/DlgLecturaPunto.h"
#include "collection/DlgPosicionamiento.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "resources/dialogos/Listado.h"
#include "tools/DlgEdicionPunto.h"

namespace {

// One column of the list: its title and width in pixels.
struct Columna {
  std::string titulo;
  int ancho;
};

// The format must consume exactly one double. With "%0.3lf", 12.3456 becomes "12.346"; the result
// is cut at 399 characters.
std::string Formato(const char* formato, double valor) {
  char texto[400];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

// The order here must match the order of the texts in TextosFila, since RellenarLista pairs them
// by index alone. A type without a case gives no columns.
std::vector<Columna> ColumnasDelTipo(int tipo) {
  switch (tipo) {
    case LISTADO_PUNTOS:
    case LISTADO_BASES:
    case LISTADO_ELEGIR_BASE: {
      // Points and bases share six columns; for points the last one has no title and TextosFila
      // fills it with an empty text.
      const bool bases = tipo != LISTADO_PUNTOS;
      return {{ObtenerMensaje(0, bases ? 6 : 1, bases ? 22 : 85), 40},
              {"X", 82},
              {"Y", 88},
              {"Z", 82},
              {ObtenerMensaje(0, 1, 63), 82},
              {bases ? ObtenerMensaje(2, 1, 7) : "", 82}};
    }
    case LISTADO_LISTA_PUNTOS:
      return {{ObtenerMensaje(0, 1, 85), 60}, {"X", 60}, {"Y", 60}, {"Z", 60}};
    case LISTADO_ESTACIONES:
    case LISTADO_ESTACIONES_CON_BASE:
      return {{ObtenerMensaje(3, 9, 73), 60},
              {ObtenerMensaje(3, 9, 74), 60},
              {ObtenerMensaje(3, 9, 75), 60},
              {ObtenerMensaje(3, 9, 76), 60}};
    case LISTADO_LECTURAS_ESTACION:
    case LISTADO_REFERENCIAS:
      return {{ObtenerMensaje(0, 1, 80), 35},
              {tipo == LISTADO_REFERENCIAS ? ObtenerMensaje(2, 9, 89) : ObtenerMensaje(0, 1, 85), 35},
              {ObtenerMensaje(2, 2, 82), 60},
              {ObtenerMensaje(2, 2, 83), 60},
              {ObtenerMensaje(2, 9, 53), 60},
              {ObtenerMensaje(2, 2, 42), 60},
              {ObtenerMensaje(0, 1, 63), 60}};
    default:
      return {};
  }
}

// A base as the point editor carries it: its description as the code and its scale factor
// as the description's text.
RegPunto PuntoDeBase(const RegBase& base) {
  RegPunto punto{};
  std::snprintf(punto.nombre, sizeof punto.nombre, "%.63s", base.nombre);
  punto.x = base.x;
  punto.y = base.y;
  punto.z = base.z;
  std::snprintf(punto.codigo, sizeof punto.codigo, "%s", base.descripcion);
  // The scale factor travels as text with seven decimals, so 0.9996 goes to the editor as
  // "0.9996000" and an accepted edit brings back no finer value than that.
  std::snprintf(punto.descripcion, sizeof punto.descripcion, "%0.7lf", base.factorEscala);
  return punto;
}

// The way back from PuntoDeBase, with the same two borrowed fields. Only these six fields are
// written; whatever else the base holds stays, which is why Insertar initialises a new base before
// calling this.
void PonerEnBase(const RegPunto& punto, RegBase* base) {
  std::snprintf(base->nombre, sizeof base->nombre, "%s", punto.nombre);
  base->x = punto.x;
  base->y = punto.y;
  base->z = punto.z;
  std::snprintf(base->descripcion, sizeof base->descripcion, "%s", punto.codigo);
  base->factorEscala = std::atof(punto.descripcion);
}

// Clears a busy flag when the edit that set it has ended.
struct LiberarAlSalir {
  bool* ocupado;
  ~LiberarAlSalir() { *ocupado = false; }
};

}  // namespace

CDlgListado::CDlgListado(CWnd* padre) : CDlgBase(IDD_LISTADO, padre) {}

// A null path is kept as an empty string. The file is not opened until Cargar runs.
void CDlgListado::EstablecerFichero(int tipo, const char* ruta) {
  tipo_ = tipo;
  fichero_ = ruta ? ruta : "";
}

// The rows come from the caller instead of a file, so Cargar reads nothing for them. Only
// LISTADO_LISTA_PUNTOS looks at puntosLista_; with another type the list given here would not be
// shown.
void CDlgListado::EstablecerLista(int tipo, const CVectorBloques<RegPunto>& lista) {
  tipo_ = tipo;
  puntosLista_ = lista;
}

// A null or empty station name is a valid choice: ListarLecturasDelTipo then lists the readings
// without filtering by station.
void CDlgListado::EstablecerLecturasEstacion(int tipo, const char* ruta, const char* estacion) {
  tipo_ = tipo;
  fichero_ = ruta ? ruta : "";
  estacion_ = estacion ? estacion : "";
}

int CDlgListado::NumeroFilas() const {
  switch (tipo_) {
    case LISTADO_PUNTOS:
      return puntos_.ObtenerNumElementos();
    case LISTADO_BASES:
    case LISTADO_ELEGIR_BASE:
      return bases_.ObtenerNumElementos();
    case LISTADO_LISTA_PUNTOS:
      return puntosLista_.ObtenerNumElementos();
    default: {
      const CVectorBloques<RegLectura>* lecturas = LecturasMostradas();
      return lecturas ? lecturas->ObtenerNumElementos() : 0;
    }
  }
}

CVectorBloques<RegLectura>* CDlgListado::LecturasMostradas() {
  // std::as_const selects the const overload below; without it this call would pick itself and
  // recurse without end. The constness is taken off again because the object was not const to
  // begin with.
  return const_cast<CVectorBloques<RegLectura>*>(std::as_const(*this).LecturasMostradas());
}

const CVectorBloques<RegLectura>* CDlgListado::LecturasMostradas() const {
  switch (tipo_) {
    case LISTADO_ESTACIONES:
    case LISTADO_ESTACIONES_CON_BASE:
      return &estaciones_;
    case LISTADO_LECTURAS_ESTACION:
      return &lecturasEstacion_;
    case LISTADO_REFERENCIAS:
      return &referencias_;
    default:
      // The point and base types own no reading list, so callers must test for null before using
      // the result.
      return nullptr;
  }
}

const char* CDlgListado::TituloDelTipo() const {
  switch (tipo_) {
    case LISTADO_PUNTOS:
    case LISTADO_LECTURAS_ESTACION:
    case LISTADO_LISTA_PUNTOS:
      return ObtenerMensaje(0, 6, 32);
    case LISTADO_BASES:
    case LISTADO_REFERENCIAS:
    case LISTADO_ELEGIR_BASE:
      return ObtenerMensaje(0, 6, 33);
    case LISTADO_ESTACIONES:
    case LISTADO_ESTACIONES_CON_BASE:
      return ObtenerMensaje(3, 2, 19);
    default:
      return ObtenerMensaje(2, 7, 3);
  }
}

void CDlgListado::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_LISTA, lista_);
}

// The data is read before the grid is filled, and the default button texts are set before
// AplicarModos, which relabels IDC_EDITAR in some modes. Swapping those two would put the plain
// edit label back on the button.
BOOL CDlgListado::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  Cargar();
  EstablecerTitulo(TituloDelTipo());
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_BORRAR, ObtenerMensaje(0, 6, 17));
  SetDlgItemText(IDC_BORRAR_LECTURA, ObtenerMensaje(0, 6, 17));
  SetDlgItemText(IDC_INSERTAR, ObtenerMensaje(0, 1, 91));
  SetDlgItemText(IDC_EDITAR, ObtenerMensaje(0, 1, 20));
  SetDlgItemText(IDC_EDITAR_LECTURA, ObtenerMensaje(0, 1, 20));
  AplicarModos();
  RellenarLista();
  return TRUE;
}

void CDlgListado::Cargar() {
  switch (tipo_) {
    case LISTADO_PUNTOS:
      LeerListaPuntos(&puntos_, fichero_.c_str());
      // origenFilas_ is told how many rows came from the file, so that the later write can relate
      // the rows in memory to the lines they came from. Borrar keeps it in step.
      origenFilas_.Leidas(puntos_.ObtenerNumElementos());
      break;
    case LISTADO_BASES:
    case LISTADO_ELEGIR_BASE:
      LeerListaBases(&bases_, fichero_.c_str());
      origenFilas_.Leidas(bases_.ObtenerNumElementos());
      break;
    // The bases are needed here only to resolve each station's indiceBase in
    // ElegirEstacionesConBase. This type never writes them, so origenFilas_ is not told about
    // them.
    case LISTADO_ESTACIONES_CON_BASE: {
      char ruta[260] = "";
      if (ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto) == 1)
        LeerListaBases(&bases_, ruta);
      CargarLecturas();
      break;
    }
    case LISTADO_ESTACIONES:
    case LISTADO_LECTURAS_ESTACION:
    case LISTADO_REFERENCIAS:
      CargarLecturas();
      break;
    default:
      break;
  }
}

// Sets up the three parallel sequences of the reading types: lecturas_, origen_ (the record's
// index in the file as read) and editada_ (whether it must be rewritten). They must keep the same
// length and order. numeroRegistro holds a record's position in lecturas_ and is what leads from a
// displayed row back to its record.
void CDlgListado::CargarLecturas() {
  // Remembered because GrabarCambios refuses to write readings when there was no file to read them
  // from.
  lecturasLeidas_ = ExisteFichero(fichero_.c_str()) != 0;
  if (lecturasLeidas_) LeerListaLecturas(&lecturas_, fichero_.c_str());
  registrosLeidos_ = lecturas_.ObtenerNumElementos();
  origen_.resize(static_cast<std::size_t>(registrosLeidos_));
  editada_.assign(static_cast<std::size_t>(registrosLeidos_), 0);
  for (int i = 0; i < registrosLeidos_; ++i) {
    lecturas_.ObtenerElemento(i)->numeroRegistro = i;
    origen_[static_cast<std::size_t>(i)] = i;
  }
  ListarLecturasDelTipo();
}

void CDlgListado::ListarLecturasDelTipo() {
  switch (tipo_) {
    case LISTADO_ESTACIONES:
      ListarEstaciones(&lecturas_, &estaciones_);
      break;
    case LISTADO_ESTACIONES_CON_BASE:
      // When the listing fails the result is emptied, so that no rows left in it are offered.
      if (!ListarEstacionesConBase(&lecturas_, &estaciones_)) estaciones_.Vaciar();
      break;
    case LISTADO_LECTURAS_ESTACION:
      if (estacion_.empty()) {
        ListarPuntosLeidos(&lecturas_, &lecturasEstacion_);
      } else {
        ListarPuntosDeEstacion(&lecturas_, &lecturasEstacion_, estacion_.c_str());
      }
      break;
    case LISTADO_REFERENCIAS:
      ListarReferenciasSinPar(&lecturas_, &referencias_);
      break;
    default:
      break;
  }
}

// Later blocks override earlier ones: the edit button hidden by selection mode comes back for a
// result list or for stations with a base, under another label. Changing the order of the blocks
// changes which buttons are seen.
void CDlgListado::AplicarModos() {
  auto mostrar = [this](std::initializer_list<int> ids, int modo) {
    for (int id : ids) GetDlgItem(id)->ShowWindow(modo);
  };
  if (seleccion_) mostrar({IDC_INSERTAR, IDC_EDITAR, IDC_BORRAR}, SW_HIDE);
  if (botonesLecturas_) {
    mostrar({IDC_INSERTAR, IDC_EDITAR, IDC_BORRAR}, SW_HIDE);
    mostrar({IDC_EDITAR_LECTURA, IDC_BORRAR_LECTURA}, SW_SHOW);
  }
  if (botonResultado_) {
    mostrar({IDC_INSERTAR, IDC_BORRAR, IDC_BORRAR_LECTURA, IDC_EDITAR_LECTURA}, SW_HIDE);
    mostrar({IDC_EDITAR}, SW_SHOW);
    SetDlgItemText(IDC_EDITAR, ObtenerMensaje(3, 9, 78));
  }
  if (tipo_ == LISTADO_ESTACIONES_CON_BASE) {
    mostrar({IDC_INSERTAR, IDC_BORRAR, IDC_BORRAR_LECTURA, IDC_EDITAR_LECTURA}, SW_HIDE);
    mostrar({IDC_EDITAR}, SW_SHOW);
    SetDlgItemText(IDC_EDITAR, ObtenerMensaje(3, 9, 77));
  }
}

void CDlgListado::PonerColumnas() {
  // DeleteColumn fails once no column is left, which ends the loop. The columns are rebuilt on
  // each refill, so they never pile up.
  while (lista_.DeleteColumn(0)) {
  }
  const bool lecturas = tipo_ == LISTADO_LECTURAS_ESTACION || tipo_ == LISTADO_REFERENCIAS;
  const std::vector<Columna> columnas = ColumnasDelTipo(tipo_);
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    // The list control keeps its first column left-aligned, so right alignment is asked for only
    // from the second one on.
    const int formato = lecturas && c > 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    lista_.InsertColumn(static_cast<int>(c), columnas[c].titulo.c_str(), formato,
                        columnas[c].ancho);
  }
}

std::vector<std::string> CDlgListado::TextosFila(int i) const {
  switch (tipo_) {
    case LISTADO_PUNTOS:
    case LISTADO_LISTA_PUNTOS: {
      const RegPunto* p = (tipo_ == LISTADO_PUNTOS ? puntos_ : puntosLista_).ConsultarElementoExistente(i);
      std::vector<std::string> fila = {p->nombre, Formato("%0.3lf", p->x), Formato("%0.3lf", p->y),
                                       Formato("%0.3lf", p->z)};
      // Only the six-column point list gets the code and the empty last cell; LISTADO_LISTA_PUNTOS
      // has four columns and stops at Z.
      if (tipo_ == LISTADO_PUNTOS) fila.insert(fila.end(), {p->codigo, ""});
      return fila;
    }
    case LISTADO_BASES:
    case LISTADO_ELEGIR_BASE: {
      const RegBase* b = bases_.ConsultarElementoExistente(i);
      return {b->nombre,         Formato("%0.3lf", b->x), Formato("%0.3lf", b->y),
              Formato("%0.3lf", b->z), b->descripcion, Formato("%0.7lf", b->factorEscala)};
    }
    default:
      break;
  }
  const CVectorBloques<RegLectura>* lecturas = LecturasMostradas();
  if (!lecturas) return {};
  const RegLectura* l = lecturas->ConsultarElementoExistente(i);
  if (tipo_ == LISTADO_ESTACIONES || tipo_ == LISTADO_ESTACIONES_CON_BASE) {
    char puntos[600];
    std::snprintf(puntos, sizeof puntos, "%s-%s", l->primerPunto, l->ultimoPunto);
    // For a station, hz is printed as stored while v is converted from gon to the user's angular
    // unit. In the reading rows below, both are angles and both are converted.
    return {l->nombre, Formato("%0.3lf", l->hz), puntos,
            Formato("%0.3lf", ConvertirAnguloDesdeGon(g_UnidadAngular, l->v))};
  }
  std::string nombre = l->nombre;
  // The plus sign marks a reading whose partner is the next record; EditarLectura opens the two
  // together.
  if (tipo_ == LISTADO_REFERENCIAS && l->marcaPar) nombre += "+";
  return {l->estacion,
          nombre,
          Formato("%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, l->hz)),
          Formato("%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, l->v)),
          Formato("%0.3lf", l->distancia),
          Formato("%0.3lf", l->alturaPrisma),
          l->codigo};
}

// Rebuilds the whole grid from memory, so it must be called after each change to the data on show.
// Row i of the grid is element i of the source vector, and fila_ relies on that.
void CDlgListado::RellenarLista() {
  lista_.DeleteAllItems();
  PonerColumnas();
  const int filas = NumeroFilas();
  for (int i = 0; i < filas; ++i) {
    const std::vector<std::string> textos = TextosFila(i);
    if (textos.empty()) continue;
    lista_.InsertItem(i, textos[0].c_str());
    for (std::size_t c = 1; c < textos.size(); ++c)
      lista_.SetItemText(i, static_cast<int>(c), textos[c].c_str());
  }
  // A column is at least as wide as its title and its longest text, so that the surveyor
  // reads both whole (the list scrolls sideways); never narrower than its given width.
  const std::vector<Columna> columnas = ColumnasDelTipo(tipo_);
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    const int columna = static_cast<int>(c);
    lista_.SetColumnWidth(columna, LVSCW_AUTOSIZE_USEHEADER);
    // For a given width of 82, a column autosized to 60 is set back to 82, while one autosized to
    // 110 keeps its 110.
    if (lista_.GetColumnWidth(columna) < columnas[c].ancho)
      lista_.SetColumnWidth(columna, columnas[c].ancho);
  }
  // Refilling drops the highlight, so it is put back on the current row. The base picker is left
  // without one, although fila_ keeps its value.
  if (FilaValida() && tipo_ != LISTADO_ELEGIR_BASE)
    lista_.SetItemState(fila_, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

BOOL CDlgListado::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The cast is made for every notification, but iItem is read only for clicks on the list, where
  // the structure really is an NMITEMACTIVATE. The header tested before that is the common first
  // part of all of them.
  auto* aviso = reinterpret_cast<NMITEMACTIVATE*>(lParam);
  if (aviso && aviso->hdr.idFrom == IDC_LISTA) {
    const int codigo = static_cast<int>(aviso->hdr.code);
    if (codigo == NM_CLICK) Tocar(aviso->iItem);
    if (codigo == NM_DBLCLK) DobleToque(aviso->iItem);
  }
  return CDlgBase::OnNotify(wParam, lParam, result);
}

BOOL CDlgListado::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_INSERTAR:
        Insertar();
        break;
      case IDC_EDITAR:
        Editar();
        break;
      case IDC_BORRAR:
        Borrar();
        break;
      case IDC_EDITAR_LECTURA:
        EditarLectura();
        break;
      case IDC_BORRAR_LECTURA:
        BorrarLectura();
        break;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// A tap outside the rows arrives as -1 and so clears the current row. In selection mode the tapped
// point or base is copied at once, so the result is ready when OK closes the dialog.
void CDlgListado::Tocar(int fila) {
  fila_ = fila;
  if (!seleccion_ || !FilaValida()) return;
  if (tipo_ == LISTADO_PUNTOS) {
    puntoElegido_ = *puntos_.ObtenerElemento(fila_);
    elegido_ = 1;
  } else if (tipo_ == LISTADO_BASES || tipo_ == LISTADO_ELEGIR_BASE) {
    baseElegida_ = *bases_.ObtenerElemento(fila_);
    elegido_ = 1;
  }
}

void CDlgListado::DobleToque(int fila) {
  fila_ = fila;
  if (!FilaValida()) return;
  switch (tipo_) {
    case LISTADO_PUNTOS:
    case LISTADO_BASES:
      // Outside selection mode a double tap edits the row; in selection mode it picks the row and
      // closes. The base class's OnOK is called directly, so this path does not write to the file.
      if (!seleccion_) return Editar();
      Tocar(fila_);
      return CDlgBase::OnOK();
    case LISTADO_ELEGIR_BASE:
      // Pending edits are written before the base is handed over, so the caller does not receive
      // one that the file lacks. If the write fails the picker stays open.
      if (!GrabarCambios()) return;
      Tocar(fila_);
      // Tocar copies the base only in selection mode, and this type can be used without it, so the
      // copy is made here as well.
      baseElegida_ = *bases_.ObtenerElemento(fila_);
      elegido_ = 1;
      return CDlgBase::OnOK();
    case LISTADO_ESTACIONES:
      if (seleccion_) {
        estacionElegida_ = estaciones_.ObtenerElemento(fila_)->nombre;
        return CDlgBase::OnOK();
      }
      return EditarLectura();
    case LISTADO_LECTURAS_ESTACION:
    case LISTADO_REFERENCIAS:
      return EditarLectura();
    default:
      return;
  }
}

// Leaves ocupado_ set on return. The caller must hold a LiberarAlSalir, which clears the flag only
// after the accepted value has been stored. The point is changed only when the editor ends with
// OK.
void CDlgListado::EditarPunto(RegPunto* punto, bool base, bool* aceptado) {
  // The editor's end processes messages: an OK or Cancel tapped meanwhile must wait until
  // the edit has reached the list.
  ocupado_ = true;
  CDlgEdicionPunto editor(this);
  editor.FijarModoPunto(base ? 0 : 1);
  // A point without a name counts as new, and the editor opens without being given any values.
  if (punto->nombre[0]) editor.FijarPunto(*punto);
  *aceptado = editor.DoModal() == IDOK;
  if (*aceptado) editor.ObtenerPunto(punto);
}

void CDlgListado::Insertar() {
  const LiberarAlSalir liberar{&ocupado_};
  const bool base = tipo_ == LISTADO_BASES || tipo_ == LISTADO_ELEGIR_BASE;
  if (tipo_ != LISTADO_PUNTOS && !base) return;
  RegPunto punto{};
  bool aceptado = false;
  EditarPunto(&punto, base, &aceptado);
  if (!aceptado) return;
  if (base) {
    RegBase nueva{};
    InicializarRegBase(&nueva);
    PonerEnBase(punto, &nueva);
    bases_.Anadir(nueva);
  } else {
    puntos_.Anadir(punto);
  }
  cambios_ = true;
  RellenarLista();
}

// One button with three jobs, as labelled by AplicarModos: take all stations with a base, store
// the result list, or edit the current row. The first two come before the row check because they
// need no row.
void CDlgListado::Editar() {
  const LiberarAlSalir liberar{&ocupado_};
  if (tipo_ == LISTADO_ESTACIONES_CON_BASE) return ElegirEstacionesConBase(true);
  if (tipo_ == LISTADO_LISTA_PUNTOS) return GrabarResultado();
  if (!FilaValida()) return;
  bool aceptado = false;
  if (tipo_ == LISTADO_PUNTOS) {
    RegPunto punto = *puntos_.ObtenerElemento(fila_);
    EditarPunto(&punto, false, &aceptado);
    if (aceptado) *puntos_.ObtenerElemento(fila_) = punto;
  } else if (tipo_ == LISTADO_BASES || tipo_ == LISTADO_ELEGIR_BASE) {
    RegBase* base = bases_.ObtenerElemento(fila_);
    RegPunto punto = PuntoDeBase(*base);
    EditarPunto(&punto, true, &aceptado);
    if (aceptado) PonerEnBase(punto, base);
  }
  if (!aceptado) return;
  cambios_ = true;
  RellenarLista();
}

void CDlgListado::Borrar() {
  if (!FilaValida()) return;
  if (tipo_ == LISTADO_PUNTOS) {
    if (!MostrarPregunta(ObtenerMensaje(0, 6, 23))) return;
    puntos_.EliminarElementos(fila_, 1);
    // The same index is removed from the rows and from their origins; if only one were removed,
    // later rows would be matched to the wrong lines of the file.
    origenFilas_.Borrar(fila_);
  } else if (tipo_ == LISTADO_BASES || tipo_ == LISTADO_ELEGIR_BASE) {
    if (!MostrarPregunta(ObtenerMensaje(0, 6, 24))) return;
    bases_.EliminarElementos(fila_, 1);
    origenFilas_.Borrar(fila_);
  } else {
    return;
  }
  cambios_ = true;
  // The next row has moved up into the deleted position. Clearing the selection keeps a second tap
  // on the button from deleting that one too.
  fila_ = -1;
  RellenarLista();
}

// Stores an edited reading in the working copy; a number outside the copy is ignored. The old text
// has to be formatted before the assignment overwrites it. The record is replaced even when both
// texts agree, but only a difference marks it for writing.
void CDlgListado::ReemplazarLectura(int n, const RegLectura& lectura) {
  if (n < 0 || n >= lecturas_.ObtenerNumElementos()) return;
  // A record that would be written as it stands keeps its line untouched.
  char antes[TAM_LINEA_FORMATEADA], ahora[TAM_LINEA_FORMATEADA];
  FormatearLectura(antes, lecturas_.ObtenerElemento(n));
  FormatearLectura(ahora, &lectura);
  *lecturas_.ObtenerElemento(n) = lectura;
  if (std::strcmp(antes, ahora) == 0) return;
  editada_[static_cast<std::size_t>(n)] = 1;
  cambios_ = true;
}

void CDlgListado::EditarLectura() {
  ocupado_ = true;
  const LiberarAlSalir liberar{&ocupado_};
  CVectorBloques<RegLectura>* mostradas = LecturasMostradas();
  if (!mostradas || !FilaValida() || tipo_ == LISTADO_ESTACIONES_CON_BASE) return;
  // Taken as a copy, because the rows are derived data: the edit goes to lecturas_ through the
  // record number, and the displayed list is rebuilt from there.
  const RegLectura elegida = *mostradas->ObtenerElemento(fila_);
  const int n = elegida.numeroRegistro;
  if (tipo_ == LISTADO_ESTACIONES) {
    CDlgPosicionamiento editor(this);
    editor.EstablecerLectura(&elegida);
    if (editor.DoModal() != IDOK) return;
    ReemplazarLectura(n, editor.Lectura());
  } else if (tipo_ == LISTADO_LECTURAS_ESTACION) {
    CDlgLecturaPunto editor(this);
    editor.EstablecerLectura(&elegida);
    if (editor.DoModal() != IDOK) return;
    ReemplazarLectura(n, editor.Lectura());
  } else {
    // The second reading of a pair is the record right after the first. The bound check covers a
    // marked reading that stands last, which is then edited alone.
    const int conSegunda = elegida.marcaPar && n + 1 < lecturas_.ObtenerNumElementos() ? 1 : 0;
    const RegLectura* segunda = conSegunda ? lecturas_.ObtenerElemento(n + 1) : nullptr;
    CDlgLecturaEstacion editor(this);
    editor.EstablecerLecturas(&elegida, segunda, conSegunda);
    if (editor.DoModal() != IDOK) return;
    ReemplazarLectura(n, editor.Lectura());
    if (conSegunda) ReemplazarLectura(n + 1, editor.Segunda());
  }
  ListarLecturasDelTipo();
  RellenarLista();
}

// Removes the half-open range from desde up to but not including hasta, in all three parallel
// sequences. An empty range or a negative start does nothing; hasta must not exceed the number of
// records.
void CDlgListado::QuitarLecturas(int desde, int hasta) {
  if (desde < 0 || hasta <= desde) return;
  lecturas_.EliminarElementos(desde, hasta - desde);
  origen_.erase(origen_.begin() + desde, origen_.begin() + hasta);
  editada_.erase(editada_.begin() + desde, editada_.begin() + hasta);
  // Record numbers must equal positions again before the lists are rebuilt. With 12 records and 4
  // to 8 removed, the former record 9 becomes number 4.
  for (int i = 0; i < lecturas_.ObtenerNumElementos(); ++i)
    lecturas_.ObtenerElemento(i)->numeroRegistro = i;
  cambios_ = true;
}

void CDlgListado::BorrarLectura() {
  CVectorBloques<RegLectura>* mostradas = LecturasMostradas();
  if (!mostradas || !FilaValida() || tipo_ == LISTADO_ESTACIONES_CON_BASE) return;
  const RegLectura elegida = *mostradas->ObtenerElemento(fila_);
  const int n = elegida.numeroRegistro;
  if (tipo_ == LISTADO_ESTACIONES) {
    // The whole set-up goes: the station record and every reading up to the next one, so
    // that no reading is left under the station before it.
    int fin = n + 1;
    while (fin < lecturas_.ObtenerNumElementos() &&
           lecturas_.ObtenerElemento(fin)->tipo != TIPO_LECTURA_ESTACION)
      ++fin;
    char pregunta[400];
    // The catalogue text must take a name and then an integer. For a station at 4 with the next
    // one at 9, fin is 9, the question counts 4 readings, and 5 records go.
    std::snprintf(pregunta, sizeof pregunta, ObtenerMensaje(2, 9, 257), elegida.nombre, fin - n - 1);
    if (!MostrarPregunta(pregunta)) return;
    QuitarLecturas(n, fin);
    CompletarDatosEstaciones(&lecturas_);
  } else {
    QuitarLecturas(n, n + 1);
  }
  fila_ = -1;
  ListarLecturasDelTipo();
  RellenarLista();
}

// With todas the loop covers every station; otherwise it runs once, for fila_, which the caller
// must have checked. A station whose indiceBase lies outside bases_ adds nothing, and the dialog
// still closes with OK.
void CDlgListado::ElegirEstacionesConBase(bool todas) {
  const int filas = estaciones_.ObtenerNumElementos();
  for (int i = todas ? 0 : fila_; i < (todas ? filas : fila_ + 1); ++i) {
    const int indice = estaciones_.ObtenerElemento(i)->indiceBase;
    if (indice >= 0 && indice < bases_.ObtenerNumElementos())
      basesElegidas_.Anadir(*bases_.ObtenerElemento(indice));
  }
  CDlgBase::OnOK();
}

void CDlgListado::GrabarResultado() {
  char ruta[260] = "";
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) != 1 || !ExisteFichero(ruta))
    return;
  int grabado = 0;
  {
    // The inner block ends the wait cursor before the message box below appears.
    CWaitCursor espera;
    grabado = ActualizarPuntosEnFichero(ruta, &puntosLista_);
  }
  // A failed store has shown its own box; the screen stays with the points.
  if (!grabado) return;
  char texto[400];
  std::snprintf(texto, sizeof texto, "%d %s", puntosLista_.ObtenerNumElementos(),
                ObtenerMensaje(2, 8, 65));
  MostrarInformacion(texto);
  CDlgBase::OnOK();
}

// Rewrites the field book by deciding, for each record as it was read, whether to keep, replace or
// drop it. Returns what GrabarCambiosLecturas returns, which GrabarCambios takes as zero for
// failure.
int CDlgListado::GrabarLecturas() {
  // Each record of the file as read: the copy's record it became, or none when deleted.
  std::vector<int> destino(static_cast<std::size_t>(registrosLeidos_), -1);
  // This inverts origen_. If record 1 of five was deleted, origen_ is 0, 2, 3, 4 and destino
  // becomes 0, -1, 1, 2, 3.
  for (std::size_t j = 0; j < origen_.size(); ++j) destino[static_cast<std::size_t>(origen_[j])] = static_cast<int>(j);
  return GrabarCambiosLecturas(fichero_.c_str(), registrosLeidos_, [&](int k, RegLectura* l) {
    const int j = destino[static_cast<std::size_t>(k)];
    if (j < 0) return CambioLectura::Borrar;
    if (!editada_[static_cast<std::size_t>(j)]) return CambioLectura::Conservar;
    *l = *lecturas_.ObtenerElemento(j);
    return CambioLectura::Reemplazar;
  });
}

// Returns 1 when there was nothing to write or the write succeeded, and 0 after telling the user
// it failed. On failure cambios_ stays set, so the next OK tries again.
int CDlgListado::GrabarCambios() {
  if (!cambios_) return 1;
  switch (tipo_) {
    case LISTADO_PUNTOS:
      // Only the points changed: every other line of the file stays as it stands.
      if (GrabarListaPuntosEnFichero(fichero_.c_str(), &puntos_, &origenFilas_)) break;
      MostrarMensajeError(ObtenerMensaje(2, 6, 99));
      return 0;
    case LISTADO_BASES:
    case LISTADO_ELEGIR_BASE:
      if (GrabarListaBasesEnFichero(fichero_.c_str(), &bases_, &origenFilas_)) break;
      MostrarMensajeError(ObtenerMensaje(2, 7, 1));
      return 0;
    case LISTADO_ESTACIONES:
    case LISTADO_LECTURAS_ESTACION:
    case LISTADO_REFERENCIAS:
      if (lecturasLeidas_ && GrabarLecturas()) break;
      MostrarMensajeError(ObtenerMensaje(2, 8, 98));
      return 0;
    default:
      break;
  }
  cambios_ = false;
  return 1;
}

void CDlgListado::OnCancel() {
  // While an edit is still being brought into the list, closing is ignored; OnOK does the same.
  if (ocupado_) return;
  CDlgBase::OnCancel();
}

void CDlgListado::OnOK() {
  if (ocupado_) return;
  switch (tipo_) {
    case LISTADO_ESTACIONES:
      if (seleccion_) {
        // Accepting a station choice with no row selected counts as Cancel, so the caller never
        // gets OK without a station.
        if (!FilaValida()) return CDlgBase::OnCancel();
        estacionElegida_ = estaciones_.ObtenerElemento(fila_)->nombre;
        return CDlgBase::OnOK();
      }
      break;
    case LISTADO_ESTACIONES_CON_BASE:
      if (!FilaValida()) return CDlgBase::OnCancel();
      return ElegirEstacionesConBase(false);
    case LISTADO_ELEGIR_BASE:
      // The edits are written even if no base is selected yet. In that case the message is shown
      // and the screen stays open, with cambios_ already cleared.
      if (!GrabarCambios()) return;
      if (!FilaValida()) return MostrarMensajeError(ObtenerMensaje(2, 7, 2));
      baseElegida_ = *bases_.ObtenerElemento(fila_);
      elegido_ = 1;
      return CDlgBase::OnOK();
    default:
      break;
  }
  // Outside selection mode the changes are written; a failure keeps the screen with them.
  if (!seleccion_ && !GrabarCambios()) return;
  CDlgBase::OnOK();
}
