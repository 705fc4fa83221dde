// CDibujoDXF: the DXF reader of the older map screens and their project drawing cache.
// It keeps a drawing's lines, polylines (POLYLINE and LWPOLYLINE), layers and texts in
// four lists, and exchanges them with one cache file per project: the project file's
// path with its last three characters replaced by "bin".
//
// Reading a DXF (Leer). Lines come through the platform's shared line reader (CR LF or
// LF, any length). An entity runs from its group 0 to the next group 0, so a value that
// happens to read "LINE" or "TEXT" (a layer of that name) starts nothing, and an entity
// without a layer (group 8) stays without one. Layers come only from files with subclass
// markers (group 100 "AcDbLayerTableRecord"); entities take the colour of their layer.
// Names and texts keep their first 15 characters (layers of the table 31); layers are
// matched on the characters an entity's field can hold, without case.
//
// The cache, little-endian, four sections each a 32-bit count and its records:
//   layers     48 bytes each: int 0, int 0, name (32 bytes), colour, visible
//   polylines  int n; int colour; 32 bytes from the record's layer name (layer, colour,
//              closed, reserved int, the first 4 bytes of the extent); extent minimum
//              X, Y, Z; extent maximum X, Y, Z; n RegVerticeDXF (32 bytes each)
//   lines      int 2; int colour; 32 bytes from the record's layer name (layer, colour,
//              reserved, extent minimum X); extent minimum; extent maximum; start and
//              end vertex (RegVerticeDXF)
//   texts      the first 32 bytes of the text record (layer, X, Y); the 72-byte record
// Every reader checks the whole file against this layout (each count against the bytes
// left, the line records' 2, the end of the last section at the end of the file) before
// it changes anything: a short or foreign file of the same name (the drawing importer's
// cache, a cross-section index) gives 0 and leaves the lists and the plan as they were.
// GuardarCache replaces the file atomically and never overwrites a file of that name
// that is not a project drawing cache.
#pragma once

#include <vector>

#include "cartography/dxf/PolilineasAbombadas.h"
#include "core/Rutas.h"
#include "core/VectorBloques.h"
#include "roadmodel/CapaDibujo.h"

// Layer names and texts of the entities: at most 15 characters in 16 bytes.
constexpr int TAM_CAMPO_DIBUJO_DXF = 16;
constexpr int MAX_CARACTERES_DIBUJO_DXF = 15;

// A LINE; also its image in the cache's line records (136 bytes).
struct RegLineaDXF {
  RegVerticeDXF inicio;  // X, Y; Z and bulge 0
  RegVerticeDXF fin;
  char capa[TAM_CAMPO_DIBUJO_DXF];
  int color;  // colour number of its layer
  int reservado;
  double minimo[3];  // extent over X and Y, set when the cache is written; Z 0
  double maximo[3];
};
static_assert(sizeof(RegLineaDXF) == 136 && offsetof(RegLineaDXF, fin) == 32 &&
              offsetof(RegLineaDXF, capa) == 64 && offsetof(RegLineaDXF, color) == 80 &&
              offsetof(RegLineaDXF, minimo) == 88 && offsetof(RegLineaDXF, maximo) == 112);

// A POLYLINE or LWPOLYLINE. The record owns its vertex array (ReservarMemoriaCero).
struct RegPolilineaDXF {
  RegVerticeDXF* vertices;
  int n;          // vertices in use
  int capacidad;  // vertices allocated
  char capa[TAM_CAMPO_DIBUJO_DXF];
  int color;
  int cerrada;  // 1: LWPOLYLINE flag bit 1 (the first vertex was repeated at the end)
  int reservado;
  double minimo[3];
  double maximo[3];
};

// A TEXT; also its image in the cache (72 bytes).
struct RegTextoDXF {
  char capa[TAM_CAMPO_DIBUJO_DXF];
  double X;
  double Y;
  double Z;         // 0
  double rotacion;  // degrees, counter-clockwise; 0 unless read
  char texto[TAM_CAMPO_DIBUJO_DXF];
  double altura;  // drawing units
};
static_assert(sizeof(RegTextoDXF) == 72 && offsetof(RegTextoDXF, X) == 16 &&
              offsetof(RegTextoDXF, rotacion) == 40 && offsetof(RegTextoDXF, texto) == 48 &&
              offsetof(RegTextoDXF, altura) == 64);

// Bytes of a layer record in the cache.
constexpr int TAM_CAPA_CACHE_DIBUJO = 48;

// The cache's entities as read, for the drawing of a plan (CargarEnDibujo,
// planview/mapa/CargaDibujoDXF.h).
struct PolilineaCache {
  int color;
  int cerrada;
  char capa[TAM_CAMPO_DIBUJO_DXF];
  double minimo[3];
  double maximo[3];
  std::vector<RegVerticeDXF> vertices;
};

struct LineaCache {
  int color;
  char capa[TAM_CAMPO_DIBUJO_DXF];
  double minimo[3];
  double maximo[3];
  RegVerticeDXF inicio;
  RegVerticeDXF fin;
};

struct ContenidoCache {
  std::vector<RegCapaDibujo> capas;
  std::vector<PolilineaCache> polilineas;
  std::vector<LineaCache> lineas;
  std::vector<RegTextoDXF> textos;
};

class CDibujoDXF {
 public:
  // Four empty lists.
  CDibujoDXF();
  // Four empty lists, the path kept, then Leer.
  explicit CDibujoDXF(const char* ruta);
  // Frees the polylines' vertex arrays.
  ~CDibujoDXF();
  CDibujoDXF(const CDibujoDXF&) = delete;
  CDibujoDXF& operator=(const CDibujoDXF&) = delete;

  // Reads the DXF of `ruta` into the lists: 1 when the ENTITIES section was found and at
  // least one entity was recognised in it; 0 otherwise, with the lists as read so far.
  int Leer();
  // Writes the cache of the current project (g_RutaProyecto), computing the extents of
  // every line and polyline first. 0 when it cannot be written, or when a file of that
  // name exists that is no project drawing cache (that file is then left as it was).
  int GuardarCache();
  // Empties the lines, polylines and texts and reads the whole cache into the lists, a
  // layer only when no layer of its name is listed. 0 when the cache is missing or
  // refused (the lists are then unchanged).
  int CargarCache();
  // Appends the cache's layers whose names are not yet listed (without case); 1 when all
  // were read, 0 when the cache is missing or refused (nothing appended).
  int CargarCapasCache();
  // Reads the whole cache into *contenido and empties the lines, polylines and texts: 1;
  // 0 when the cache is missing or refused (the lists unchanged). The drawing of a plan
  // takes the entities of the visible layers from it (CargarEnDibujo).
  int LeerCacheParaDibujo(ContenidoCache* contenido);

  // The colour of the last listed layer of that name (0 when none); the number of layers.
  int ColorDeCapa(const char* nombre, int* color);
  // Sets the visible flag of the first layer of that name, or of every layer for null.
  void FijarVisibilidadCapas(unsigned char visible, const char* nombre);
  // The visible flag of the first layer of that name; 1 when there is none.
  int CapaVisible(const char* nombre);
  // The colour of a layer looked up in the DXF file itself (its layer table); 0 and
  // *color untouched when the file cannot be opened or has no such layer, else 1.
  int ColorDeCapaEnFichero(const char* nombre, int* color);
  // Red, green and blue of a colour number: 0 to 9 by the drawing's own table (7 is
  // black), the others by the standard AutoCAD palette (black outside 0..255). 1.
  static int ColorIndiceARGB(int n, int* rojo, int* verde, int* azul);

  // The project drawing cache's path (TAM_RUTA bytes); 0 when there is no project.
  static int RutaCache(char* ruta);

  CVectorBloques<RegLineaDXF> lineas{128};
  CVectorBloques<RegPolilineaDXF> polilineas{128};
  CVectorBloques<RegCapaDibujo> capas{128};
  CVectorBloques<RegTextoDXF> textos{128};
  char ruta[TAM_RUTA];

 private:
  void VaciarEntidades();
  int BuscarCapa(const char* nombre) const;
};
