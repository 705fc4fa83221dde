// Map layers. A layer (RegCapaMapa) has a name, a visible flag, its entities in drawing
// order and the index of its first entity not yet drawn since the last full redraw. The
// layer list (CListaCapasMapa) is the map view's: it holds the layers in display order,
// finds them by name without regard to case, shows and hides them, adds entities, gives
// the extent of all data, changes the look of a layer's entities at once and finds the
// entity nearest to a tap. Layers also serve as switches: point labels and the scale
// bar are drawn only while layers of certain names exist and are visible.
//
// Ownership: each entity has exactly one owner, the layer it was handed to. A layer
// deletes its entities (LiberarTextos, then delete) when they are cleared, when the
// layer is removed and when it is destroyed; the list holds its layers by pointer, so
// inserting or removing a layer moves no entity list and no entity is ever deleted twice
// or lost.
//
// Names hold at most 32 bytes (longer names are cut, never inside a UTF-8 character) and
// are compared without regard to case over the name looked for cut the same way. The
// first layer in list order that matches wins. The list finds a name through an index of
// its layers' names beside the ordered list, so that loading a drawing of thousands of
// layers does not scan the list for every entity.
#pragma once

#include "cartography/EntidadMapa.h"
#include "core/IndiceNombres.h"
#include "core/VectorBloques.h"

class CListaCapasMapa;

constexpr int TAM_NOMBRE_CAPA_MAPA = 33;  // 32 bytes and the end

class RegCapaMapa {
 public:
  RegCapaMapa();
  explicit RegCapaMapa(const char* nombre);
  // Deletes the entities the layer still holds.
  ~RegCapaMapa();
  RegCapaMapa(const RegCapaMapa&) = delete;
  RegCapaMapa& operator=(const RegCapaMapa&) = delete;

  const char* ObtenerNombre() const { return nombre_; }
  // Also while the layer is in a list: the list then finds it by its new name.
  void FijarNombre(const char* nombre);
  bool EsVisible() const { return visible_; }
  void FijarVisible(bool visible) { visible_ = visible; }

  int NumeroEntidades() const { return entidades_.ObtenerNumElementos(); }
  // Entity i in drawing order; null outside 0 .. count - 1.
  CEntidadMapa* ObtenerEntidad(int i);
  // Takes the entity over and returns its index; a null entity is not added (-1).
  int AnadirEntidad(CEntidadMapa* entidad);
  // Deletes every entity and empties the list; first undrawn 0; the layer stays.
  void BorrarEntidades();
  // The union of the entities' extents: 1; 0 (out unchanged) for an empty layer.
  int CalcularExtension(RegExtension& extension) const;
  // Draws the entities from the first undrawn one to the end (each followed by the
  // view's AvanzarProgreso) and marks them drawn.
  void DibujarPendientes(CVistaMapaBase& vista);
  void FijarPrimeraPendiente(int n) { primeraPendiente_ = n; }
  int ObtenerPrimeraPendiente() const { return primeraPendiente_; }
  // The entities whose extent intersects the view's window.
  int ContarEntidadesEnVista(CVistaMapaBase& vista) const;
  // Among the entities whose extent intersects the window, the first whose nearest point
  // lies strictly closest to the query describes itself into info, and distancia takes
  // that distance. With none, info's text is empty and distancia 100000000. The layer's
  // visible flag is not consulted.
  void BuscarEntidadCercana(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista,
                            double& distancia);
  // Size, pen width, symbol kind or ACI colour of every entity; the number of entities.
  int FijarTamanoTodas(int tamano);
  int FijarGrosorTodas(int grosor);
  int FijarTipoSimboloTodas(int tipo);
  int FijarColorIndiceTodas(int indice);

 private:
  friend class CListaCapasMapa;
  char nombre_[TAM_NOMBRE_CAPA_MAPA];
  bool visible_;
  int primeraPendiente_;
  CVectorBloques<CEntidadMapa*> entidades_;
  CListaCapasMapa* lista_ = nullptr;  // the list that holds the layer, if any
};

class CListaCapasMapa {
 public:
  CListaCapasMapa();
  // Deletes every layer and so its entities.
  virtual ~CListaCapasMapa();
  CListaCapasMapa(const CListaCapasMapa&) = delete;
  CListaCapasMapa& operator=(const CListaCapasMapa&) = delete;

  int NumeroCapas() const { return capas_.ObtenerNumElementos(); }
  // Layer i in display order; null outside 0 .. count - 1.
  RegCapaMapa* ObtenerCapa(int i);
  const RegCapaMapa* ObtenerCapa(int i) const;
  // Index of the first layer of that name (a null name reads as ""); -1 when none.
  int BuscarCapa(const char* nombre) const;
  bool ExisteCapa(const char* nombre) const { return BuscarCapa(nombre) >= 0; }
  // Appends a new visible, empty layer; an existing layer of that name is not looked for.
  void AnadirCapa(const char* nombre);
  // The same at an index from 0 to the number of layers; any other index adds nothing.
  void InsertarCapa(const char* nombre, int indice);
  // Deletes the layer with its entities; the later layers move up one place. Nothing for
  // a name no layer has or an index outside the list.
  void EliminarCapa(const char* nombre);
  void EliminarCapaIndice(int indice);
  // Makes the named layer current and returns its index; -1 when there is none.
  int SeleccionarCapa(const char* nombre);
  int ObtenerCapaActual() const { return capaActual_; }
  // Hands the entity to the named layer: its index there; -1 when there is no such layer
  // (the entity is then not taken over and stays the caller's).
  int AnadirEntidad(const char* nombre, CEntidadMapa* entidad);
  // Nothing for a missing layer; EsVisible is false for one.
  void FijarVisible(const char* nombre, bool visible);
  bool EsVisible(const char* nombre) const;
  // Every layer; the number of layers.
  int FijarVisibleTodas(bool visible);
  int NumeroEntidades() const;
  // The union of the extents of all layers that hold entities, hidden ones included: 1;
  // 0 (out unchanged) when there is no entity at all.
  int CalcularExtension(RegExtension& extension) const;
  // DibujarPendientes of every layer, hidden ones included.
  void DibujarPendientes(CVistaMapaBase& vista);
  void FijarPrimeraPendienteTodas(int n);
  // The sum of the first-undrawn indexes: the entities already drawn (0 means that the
  // next draw is a full one).
  int TotalPendientes() const;
  // The RegCapaMapa operation on the named layer: the number of entities changed, -1
  // when the layer does not exist.
  int FijarTamanoCapa(const char* nombre, int tamano);
  int FijarGrosorCapa(const char* nombre, int grosor);
  int FijarTipoSimboloCapa(const char* nombre, int tipo);
  int FijarColorIndiceCapa(const char* nombre, int indice);

 private:
  friend class RegCapaMapa;
  // The names of all layers, each at the first layer that has it, built again whenever a
  // layer is inserted before the last, removed from before the last, or renamed.
  void RehacerIndice();
  CVectorBloques<RegCapaMapa*> capas_;
  int capaActual_;
  CIndiceNombres indice_;
};

// ---- Layer visibility remembered between map views ----
// g_VisibilidadCapasMapa holds (name, visible) entries, names compared as layer names.
// Empty at program start; a view that remembers visibility fills it when it closes and
// applies it when the next one opens. Used by the user-interface thread only.
struct RegVisibilidadCapa {
  char nombre[TAM_NOMBRE_CAPA_MAPA];
  unsigned char visible;
};
extern CVectorBloques<RegVisibilidadCapa> g_VisibilidadCapasMapa;

// A null or empty name is ignored; an entry of that name has its flag set, else an entry
// is appended (name cut to 32 bytes).
void RecordarVisibilidadCapa(const char* nombre, int visible);
// Sets the flag of an existing entry only.
void CambiarVisibilidadRecordada(const char* nombre, int visible);
// The remembered flag; 0 with no entry or a null or empty name.
int EsVisibleRecordada(const char* nombre);
// Removes the entry of that name when there is one.
void EliminarVisibilidadCapa(const char* nombre);
// Copies entry i (nombre needs TAM_NOMBRE_CAPA_MAPA bytes): 1; 0 outside the list.
int ObtenerVisibilidadRecordada(int i, char* nombre, int* visible);
int NumeroVisibilidadesRecordadas();
void VaciarVisibilidadesCapas();
