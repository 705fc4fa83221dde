/*
 * Keeps the map's layers and their entities, and remembers layer visibility between views. A layer
 * owns its entities and counts how many are drawn, so a draw resumes at the first pending one. The
 * list finds layers through a name index that must agree with the list order, so adding, removing
 * or renaming a layer also updates the index. Operations by name turn the name into an index and
 * then work on that layer, with -1 or no effect when none matches. The remembered flags live in
 * one global list with a name index of its own, checked and rebuilt when needed on lookup.
 */
#include "cartography/CapasMapa.h"

#include <strings.h>

#include <new>

#include "cartography/VistaMapaBase.h"
#include "core/Textos.h"

namespace {

// Also the limit of the search: an entity at this distance or farther is never chosen, since a
// candidate must be strictly nearer.
constexpr double kSinCandidato = 100000000.0;  // metres: the distance when nothing is found

// A name looked for is cut as stored names are; it then matches a stored name when the
// two agree without regard to case.
struct NombreCortado {
  // Without the same cut a long name would never be found: one of 40 ASCII bytes is stored as its
  // first 32, and comparing all 40 with those would fail.
  explicit NombreCortado(const char* nombre) {
    CopiarTextoAcotado(texto, TAM_NOMBRE_CAPA_MAPA, nombre);
  }
  char texto[TAM_NOMBRE_CAPA_MAPA];
};

// Only the name looked for is cut here; the stored one must already have been cut when it was
// saved.
bool MismoNombreCapa(const char* guardado, const char* buscado) {
  return strcasecmp(guardado, NombreCortado(buscado).texto) == 0;
}

void BorrarEntidad(CEntidadMapa* entidad) {
  entidad->LiberarTextos();
  delete entidad;
}

}  // namespace

// ---- RegCapaMapa ------------------------------------------------------------------------

RegCapaMapa::RegCapaMapa() : RegCapaMapa("") {}

RegCapaMapa::RegCapaMapa(const char* nombre)
    : nombre_(), visible_(true), primeraPendiente_(0), entidades_(128) {
  // lista_ is still null at this point, so naming a new layer touches no index; the list adds the
  // name once the layer has its place.
  FijarNombre(nombre);
}

RegCapaMapa::~RegCapaMapa() {
  BorrarEntidades();
}

void RegCapaMapa::FijarNombre(const char* nombre) {
  CopiarTextoAcotado(nombre_, TAM_NOMBRE_CAPA_MAPA, nombre);
  // The whole index is built again because a rename can uncover a duplicate: with layers "A", "B",
  // "A", renaming the first to "C" must make "A" lead to index 2.
  if (lista_) lista_->RehacerIndice();
}

CEntidadMapa* RegCapaMapa::ObtenerEntidad(int i) {
  if (i < 0 || i >= NumeroEntidades()) return nullptr;
  return *entidades_.ObtenerElemento(i);
}

int RegCapaMapa::AnadirEntidad(CEntidadMapa* entidad) {
  if (!entidad) return -1;
  return entidades_.Anadir(entidad);
}

void RegCapaMapa::BorrarEntidades() {
  const int n = NumeroEntidades();
  for (int i = 0; i < n; ++i) {
    // Works on the slot itself so that it can be cleared, leaving no pointer to a deleted entity
    // before the list is emptied.
    CEntidadMapa** ranura = entidades_.ObtenerElemento(i);
    if (*ranura) BorrarEntidad(*ranura);
    *ranura = nullptr;
  }
  entidades_.Vaciar();
  // A count left from the old entities would make the next draw skip that many new ones.
  primeraPendiente_ = 0;
}

namespace {

// Widens `total` to take in `otra`.
void UnirExtension(RegExtension& total, const RegExtension& otra) {
  // Each bound is compared on its own, so an extent lying wholly inside the total changes nothing.
  if (otra.ObtenerXMin() < total.ObtenerXMin()) total.FijarXMin(otra.ObtenerXMin());
  if (otra.ObtenerYMin() < total.ObtenerYMin()) total.FijarYMin(otra.ObtenerYMin());
  if (otra.ObtenerXMax() > total.ObtenerXMax()) total.FijarXMax(otra.ObtenerXMax());
  if (otra.ObtenerYMax() > total.ObtenerYMax()) total.FijarYMax(otra.ObtenerYMax());
}

}  // namespace

int RegCapaMapa::CalcularExtension(RegExtension& extension) const {
  const int n = NumeroEntidades();
  if (n == 0) return 0;
  // Starts from a real extent and not from a default one, whose bounds would otherwise enter the
  // union.
  RegExtension total = (*entidades_.ConsultarElementoExistente(0))->ObtenerExtension();
  for (int i = 1; i < n; ++i)
    UnirExtension(total, (*entidades_.ConsultarElementoExistente(i))->ObtenerExtension());
  extension = total;
  return 1;
}

void RegCapaMapa::DibujarPendientes(CVistaMapaBase& vista) {
  // The count is taken once: an entity appended while this loop runs stays pending for the next
  // call. With 5 entities and the first pending at 3, entities 3 and 4 are drawn and the mark
  // becomes 5.
  const int n = NumeroEntidades();
  for (int i = primeraPendiente_; i < n; ++i) {
    (*entidades_.ObtenerElemento(i))->Dibujar(vista);
    vista.AvanzarProgreso();
  }
  primeraPendiente_ = n;
}

int RegCapaMapa::ContarEntidadesEnVista(CVistaMapaBase& vista) const {
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  int cuenta = 0;
  for (int i = 0; i < NumeroEntidades(); ++i) {
    if (ventana.Intersecta((*entidades_.ConsultarElementoExistente(i))->ObtenerExtension()))
      ++cuenta;
  }
  return cuenta;
}

void RegCapaMapa::BuscarEntidadCercana(RegInfoEntidad& info, const RegPunto3D& consulta,
                                       CVistaMapaBase& vista, double& distancia) {
  // The empty result is set before the search, so the early return with no candidate already
  // leaves both outputs valid.
  info.texto[0] = '\0';
  distancia = kSinCandidato;
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  CEntidadMapa* mejor = nullptr;
  double mejorDistancia = kSinCandidato;
  for (int i = 0; i < NumeroEntidades(); ++i) {
    CEntidadMapa* entidad = *entidades_.ObtenerElemento(i);
    // The cheap extent test comes first, so the nearest point is worked out only for entities that
    // reach the window.
    if (!ventana.Intersecta(entidad->ObtenerExtension())) continue;
    RegPunto3D cercano{};
    // Any result but 1 means there is no usable point, and the entity is passed over.
    if (entidad->PuntoMasCercano(cercano, consulta, vista) != 1) continue;
    const double d = consulta.Distancia2D(cercano);
    // Strictly less keeps the earlier entity on a tie: distances 12, 7 and 7 choose the second
    // entity, not the third.
    if (d < mejorDistancia) {
      mejor = entidad;
      mejorDistancia = d;
    }
  }
  if (!mejor) return;
  // Only the winner describes itself, once the search is over, so info never holds text of a
  // losing candidate.
  mejor->Describir(info, consulta, vista);
  distancia = mejorDistancia;
}

int RegCapaMapa::FijarTamanoTodas(int tamano) {
  for (int i = 0; i < NumeroEntidades(); ++i) ObtenerEntidad(i)->FijarTamano(tamano);
  return NumeroEntidades();
}

int RegCapaMapa::FijarGrosorTodas(int grosor) {
  for (int i = 0; i < NumeroEntidades(); ++i) ObtenerEntidad(i)->FijarGrosor(grosor);
  return NumeroEntidades();
}

int RegCapaMapa::FijarTipoSimboloTodas(int tipo) {
  for (int i = 0; i < NumeroEntidades(); ++i) ObtenerEntidad(i)->FijarTipoSimbolo(tipo);
  return NumeroEntidades();
}

int RegCapaMapa::FijarColorIndiceTodas(int indice) {
  for (int i = 0; i < NumeroEntidades(); ++i) ObtenerEntidad(i)->FijarColorIndice(indice);
  return NumeroEntidades();
}

// ---- CListaCapasMapa --------------------------------------------------------------------

CListaCapasMapa::CListaCapasMapa() : capas_(128), capaActual_(0) {}

CListaCapasMapa::~CListaCapasMapa() {
  // Each layer's destructor deletes its entities. The index is left alone, as nothing looks up a
  // name during destruction.
  for (int i = 0; i < NumeroCapas(); ++i) delete *capas_.ObtenerElemento(i);
}

RegCapaMapa* CListaCapasMapa::ObtenerCapa(int i) {
  if (i < 0 || i >= NumeroCapas()) return nullptr;
  return *capas_.ObtenerElemento(i);
}

const RegCapaMapa* CListaCapasMapa::ObtenerCapa(int i) const {
  if (i < 0 || i >= NumeroCapas()) return nullptr;
  return *capas_.ConsultarElementoExistente(i);
}

int CListaCapasMapa::BuscarCapa(const char* nombre) const {
  // The index returns the position of the first layer with that name, which holds only while every
  // change of order or name updates it.
  return indice_.Buscar(NombreCortado(nombre).texto);
}

void CListaCapasMapa::RehacerIndice() {
  indice_.Vaciar();
  // Goes in list order and keeps the first position given for a name, so among layers with equal
  // names the earliest wins.
  for (int i = 0; i < NumeroCapas(); ++i) indice_.AnadirPrimero(ObtenerCapa(i)->ObtenerNombre(), i);
}

void CListaCapasMapa::AnadirCapa(const char* nombre) {
  InsertarCapa(nombre, NumeroCapas());
}

void CListaCapasMapa::InsertarCapa(const char* nombre, int indice) {
  // An index equal to the count is allowed and means appending.
  if (indice < 0 || indice > NumeroCapas()) return;
  auto* capa = new (std::nothrow) RegCapaMapa(nombre);
  if (!capa) return;
  const int antes = NumeroCapas();
  capas_.InsertarElemento(indice, capa);
  // A failed insertion is recognised by the unchanged count; the layer is still owned here and
  // must be deleted.
  if (NumeroCapas() == antes) {
    delete capa;  // the list could not grow
    return;
  }
  // From now on a rename of the layer rebuilds this list's index.
  capa->lista_ = this;
  // A layer appended moves no other: it is found by its name unless an earlier layer is.
  if (indice == antes) {
    indice_.AnadirPrimero(capa->ObtenerNombre(), indice);
  } else {
    RehacerIndice();
  }
}

void CListaCapasMapa::EliminarCapa(const char* nombre) {
  // A name not found gives -1, which the removal by index ignores because no layer has that index.
  EliminarCapaIndice(BuscarCapa(nombre));
}

void CListaCapasMapa::EliminarCapaIndice(int indice) {
  RegCapaMapa* capa = ObtenerCapa(indice);
  if (!capa) return;
  capas_.EliminarElementos(indice, 1);
  // The layer is out of the list but still alive, and must no longer reach the index.
  capa->lista_ = nullptr;
  // The last layer moves no other: only its own name may have to go.
  if (indice == NumeroCapas()) {
    // The count has already dropped, so equality with it means the last layer was removed. With
    // "RIOS" at 0 and "rios" at 1, removing 1 keeps the entry, since it points to 0.
    if (indice_.Buscar(capa->ObtenerNombre()) == indice) indice_.Quitar(capa->ObtenerNombre());
  } else {
    RehacerIndice();
  }
  // Deleted last because its name is still needed to correct the index.
  delete capa;
}

int CListaCapasMapa::SeleccionarCapa(const char* nombre) {
  const int i = BuscarCapa(nombre);
  // A failed search leaves the current layer as it was.
  if (i < 0) return -1;
  capaActual_ = i;
  return i;
}

int CListaCapasMapa::AnadirEntidad(const char* nombre, CEntidadMapa* entidad) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  if (!capa) return -1;
  // The result is also -1 for a null entity, not only for a missing layer.
  return capa->AnadirEntidad(entidad);
}

void CListaCapasMapa::FijarVisible(const char* nombre, bool visible) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  if (capa) capa->FijarVisible(visible);
}

bool CListaCapasMapa::EsVisible(const char* nombre) const {
  const RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa && capa->EsVisible();
}

int CListaCapasMapa::FijarVisibleTodas(bool visible) {
  for (int i = 0; i < NumeroCapas(); ++i) ObtenerCapa(i)->FijarVisible(visible);
  return NumeroCapas();
}

int CListaCapasMapa::NumeroEntidades() const {
  int total = 0;
  for (int i = 0; i < NumeroCapas(); ++i) total += ObtenerCapa(i)->NumeroEntidades();
  return total;
}

int CListaCapasMapa::CalcularExtension(RegExtension& extension) const {
  bool hay = false;
  RegExtension total;
  for (int i = 0; i < NumeroCapas(); ++i) {
    RegExtension deCapa;
    // An empty layer leaves deCapa at its default, which must not enter the union.
    if (!ObtenerCapa(i)->CalcularExtension(deCapa)) continue;
    if (hay) {
      UnirExtension(total, deCapa);
    } else {
      total = deCapa;
      hay = true;
    }
  }
  if (!hay) return 0;
  extension = total;
  return 1;
}

void CListaCapasMapa::DibujarPendientes(CVistaMapaBase& vista) {
  for (int i = 0; i < NumeroCapas(); ++i) ObtenerCapa(i)->DibujarPendientes(vista);
}

void CListaCapasMapa::FijarPrimeraPendienteTodas(int n) {
  for (int i = 0; i < NumeroCapas(); ++i) ObtenerCapa(i)->FijarPrimeraPendiente(n);
}

int CListaCapasMapa::TotalPendientes() const {
  int total = 0;
  for (int i = 0; i < NumeroCapas(); ++i) total += ObtenerCapa(i)->ObtenerPrimeraPendiente();
  return total;
}

int CListaCapasMapa::FijarTamanoCapa(const char* nombre, int tamano) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  // An existing layer without entities gives 0, which keeps it apart from the -1 of a missing one.
  return capa ? capa->FijarTamanoTodas(tamano) : -1;
}

int CListaCapasMapa::FijarGrosorCapa(const char* nombre, int grosor) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa ? capa->FijarGrosorTodas(grosor) : -1;
}

int CListaCapasMapa::FijarTipoSimboloCapa(const char* nombre, int tipo) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa ? capa->FijarTipoSimboloTodas(tipo) : -1;
}

int CListaCapasMapa::FijarColorIndiceCapa(const char* nombre, int indice) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa ? capa->FijarColorIndiceTodas(indice) : -1;
}

// ---- Remembered visibility --------------------------------------------------------------

CVectorBloques<RegVisibilidadCapa> g_VisibilidadCapasMapa(128);

namespace {

// The entries' names, each at its first entry, and the number of entries it was built
// for. The functions below keep it: an entry appended is added, any other change builds
// it again; a list whose count it does not know is indexed again before a lookup.
struct IndiceVisibilidades {
  CIndiceNombres nombres;
  int entradas = 0;

  // Needed after any change that moves entries, as the index stores positions; the count is noted
  // to detect later additions or removals.
  void Rehacer() {
    nombres.Vaciar();
    entradas = g_VisibilidadCapasMapa.ObtenerNumElementos();
    for (int i = 0; i < entradas; ++i)
      nombres.AnadirPrimero(g_VisibilidadCapasMapa.ObtenerElemento(i)->nombre, i);
  }
};

// Built at the first call, so it is ready whenever a caller first needs it.
IndiceVisibilidades& Visibilidades() {
  static IndiceVisibilidades indice;
  return indice;
}

int BuscarVisibilidad(const char* nombre) {
  if (!nombre || !*nombre) return -1;
  IndiceVisibilidades& indice = Visibilidades();
  // Catches entries added to or removed from the global list directly, which change the count
  // without touching the index.
  if (indice.entradas != g_VisibilidadCapasMapa.ObtenerNumElementos()) indice.Rehacer();
  const int i = indice.nombres.Buscar(NombreCortado(nombre).texto);
  // The found entry's own name is checked as well, because an entry can be replaced with the count
  // unchanged.
  if (i < 0 || MismoNombreCapa(g_VisibilidadCapasMapa.ObtenerElemento(i)->nombre, nombre)) return i;
  indice.Rehacer();  // an entry changed behind the index's back
  return indice.nombres.Buscar(NombreCortado(nombre).texto);
}

}  // namespace

void RecordarVisibilidadCapa(const char* nombre, int visible) {
  if (!nombre || !*nombre) return;
  const int i = BuscarVisibilidad(nombre);
  if (i >= 0) {
    // Any non-zero value is stored as 1.
    g_VisibilidadCapasMapa.ObtenerElemento(i)->visible = visible ? 1 : 0;
    return;
  }
  RegVisibilidadCapa entrada{};
  CopiarTextoAcotado(entrada.nombre, TAM_NOMBRE_CAPA_MAPA, nombre);
  entrada.visible = visible ? 1 : 0;
  const int posicion = g_VisibilidadCapasMapa.Anadir(entrada);
  IndiceVisibilidades& indice = Visibilidades();
  // The index is extended only when it covered exactly the entries before this one: with 3 entries
  // the new position is 3 and the count becomes 4. Otherwise the count stays different and the
  // next lookup rebuilds it.
  if (posicion >= 0 && indice.entradas == posicion) {
    indice.nombres.AnadirPrimero(entrada.nombre, posicion);
    indice.entradas = posicion + 1;
  }
}

void CambiarVisibilidadRecordada(const char* nombre, int visible) {
  const int i = BuscarVisibilidad(nombre);
  if (i >= 0) g_VisibilidadCapasMapa.ObtenerElemento(i)->visible = visible ? 1 : 0;
}

int EsVisibleRecordada(const char* nombre) {
  const int i = BuscarVisibilidad(nombre);
  // A result of 0 does not tell a hidden layer from one never remembered. Even this query may
  // rebuild the index.
  return i >= 0 ? g_VisibilidadCapasMapa.ObtenerElemento(i)->visible : 0;
}

void EliminarVisibilidadCapa(const char* nombre) {
  const int i = BuscarVisibilidad(nombre);
  if (i < 0) return;
  g_VisibilidadCapasMapa.EliminarElementos(i, 1);
  // The later entries have moved up one place, so their indexed positions no longer hold.
  Visibilidades().Rehacer();
}

int ObtenerVisibilidadRecordada(int i, char* nombre, int* visible) {
  if (i < 0 || i >= g_VisibilidadCapasMapa.ObtenerNumElementos()) return 0;
  const RegVisibilidadCapa* entrada = g_VisibilidadCapasMapa.ObtenerElemento(i);
  // Either output may be null when the caller wants only the other.
  if (nombre) CopiarTextoAcotado(nombre, TAM_NOMBRE_CAPA_MAPA, entrada->nombre);
  if (visible) *visible = entrada->visible;
  return 1;
}

int NumeroVisibilidadesRecordadas() {
  return g_VisibilidadCapasMapa.ObtenerNumElementos();
}

void VaciarVisibilidadesCapas() {
  g_VisibilidadCapasMapa.Vaciar();
  // Leaves the index empty with a count of 0, in step with the list.
  Visibilidades().Rehacer();
}
