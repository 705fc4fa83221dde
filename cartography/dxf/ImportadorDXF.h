// The DXF reader: reads an ASCII DXF drawing once and writes its binary cache beside it
// (format in CacheDXF.h), which the map reads each time the project is drawn.
//
// Reading. The file is read line by line through the platform's shared line reader
// (CR LF and LF alike, lines of any length); a group is a code line (an integer, leading
// blanks allowed) and a value line. Names and keywords compare without case. Numbers
// must be whole finite numbers of text ("nan", "inf", "1e400", "12abc" are none): an
// entity with a coordinate, size or angle that is not one is refused. It keeps its
// record in the cache, with no position (a curve with no vertices), so that the counts
// stay right and the map leaves it out; the import's message counts the refused
// entities.
//
// Only LAYER records of the LAYER table and the entities TEXT, LINE, POLYLINE with its
// VERTEX entries, LWPOLYLINE, ARC, CIRCLE and POINT of the ENTITIES section are read;
// blocks and their references (INSERT), MTEXT and every other entity are passed over.
// Curves are stored as densified polylines (PolilineasAbombadas.h).
//
// The importer holds only the counts of its last import: callers create it on the
// stack around one call.
#pragma once

#include <cstdio>

#include "cartography/dxf/CacheDXF.h"
#include "core/VectorBloques.h"

class CVistaMapaBase;
class CWnd;
class CProgressCtrl;

// Kinds of indexed records.
enum TIPO_ENTIDAD_DXF {
  DXF_MARCA_VACIA = -1,  // closes a table or section that had no open record
  DXF_CAPA = 0,
  DXF_TEXTO = 1,
  DXF_LINEA = 2,
  DXF_POLILINEA = 3,
  DXF_POLILINEA_LIGERA = 4,
  DXF_ARCO = 5,
  DXF_VERTICE = 6,
  DXF_CIRCULO = 7,
  DXF_PUNTO = 8
};

// One indexed record: byte offsets in the DXF of its first own group (just after its
// code 0 group) and of the code line of the next code 0 group.
struct RegEntidadDXF {
  long inicio;
  long fin;
  int tipo;
};

class CProgressCtrl;
class CVistaMapaBase;
class CWnd;

// Room the caller gives Importar for its message (the project's importer contract).
constexpr int TAM_MENSAJE_IMPORTACION_DXF = 256;

// The points the densification of arcs may add to one curve, and to all the curves of one
// drawing together (32 and 128 MB of cache). Each bulge can add up to 400 points (one a
// gon), so a file of a few MB could otherwise ask for gigabytes: one LWPOLYLINE of 100,000
// nearly whole-circle bulges makes 40 million vertices. A curve whose arcs would add more
// than its bound, or than what is left of the drawing's, is refused: stored without
// vertices and counted in the import's report.
constexpr int MAX_PUNTOS_ARCOS_CURVA_DXF = 1000000;
constexpr int MAX_PUNTOS_ARCOS_DIBUJO_DXF = 4000000;

class CImportadorDXF {
 public:
  // Builds the cache of the drawing: 1 on success; 0 with the reason in mensaje
  // (TAM_MENSAJE_IMPORTACION_DXF bytes). The cache is replaced atomically: a failed
  // import leaves an earlier cache exactly as it was. A success that refused entities
  // leaves its report in mensaje: message (0,4,110) and the counts of refused texts,
  // lines, polylines (every curve) and points, "... (2 líneas, 1 puntos)"; else "".
  int Importar(const char* ficheroDxf, char* mensaje);
  // The entities the last import refused: values that are no finite numbers, and curves
  // past the bounds of densification.
  int EntidadesRechazadas() const;
  // Loads the drawing's cache into the map view: one layer per kept LAYER record (in
  // the table's order, before any entity), a CTextoMapa per text, a CPolilineaMapa per
  // line and per curve, a CPuntoMapa per point, each on its record's layer. The cache
  // is checked whole first: 1 when it was read; 0 when it is missing or refused (the
  // view is then unchanged and nothing is shown). While it reads, the dialog's control
  // shows what it loads and the progress bar the share of the cache read (either may
  // be null). Each call adds to what the view holds. Defined with the map entities
  // (cartography/CargaDXFMapa.cpp), which it builds.
  int CargarEnMapa(const char* ficheroDxf, CVistaMapaBase* vista, CWnd* dialogo, int idControl,
                   CProgressCtrl* progreso);
  // The colour of the first kept layer record named like capa (without case); 0 when
  // none is, or its colour is -1.
  static int ColorCapaCache(const CVectorBloques<RegCapaCacheDXF>& capas, const char* capa);
  // The drawing's DXF version by its $ACADVER (AC1006 1, AC1009 2, AC1012 3, AC1014 4,
  // AC1015 5, AC1018 6); 0 when the file cannot be opened or names no such version.
  int ObtenerVersionDXF(const char* ruta);

  // The steps of Importar, each on the open DXF.
  // Finds the TABLES and ENTITIES sections and fills the index; 0 with a message when
  // neither section is found or nothing was indexed.
  int IndexarSecciones(CVectorBloques<RegEntidadDXF>& indice, FILE* dxf, char* mensaje);
  void IndexarCapas(CVectorBloques<RegEntidadDXF>& indice, FILE* dxf);
  void IndexarEntidades(CVectorBloques<RegEntidadDXF>& indice, FILE* dxf);
  // Writes the cache: 0 with a message when it cannot be created or written whole.
  int EscribirCache(CVectorBloques<RegEntidadDXF>& indice, const char* ficheroDxf, FILE* dxf,
                    char* mensaje);

  // Each reads one indexed record and appends its cache record; 0 when the write failed.
  int ConvertirCapa(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache);
  int ConvertirTexto(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache);
  int ConvertirLinea(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache);
  int ConvertirArco(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache);
  // The POLYLINE at position i of the index with the VERTEX entries that follow it.
  int ConvertirPolilinea(CVectorBloques<RegEntidadDXF>& indice, int i, FILE* dxf, FILE* cache);
  int ConvertirPolilineaLigera(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache);
  int ConvertirCirculo(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache);
  int ConvertirPunto(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache);
  // Reads one VERTEX into slot k: X and Y (default -99999999), Z and bulge (default 0).
  // 0 when one of its values is no finite number.
  int LeerVertice(RegVerticeDXF* vertices, int k, const RegEntidadDXF& entidad, FILE* dxf);

 private:
  void InformeRechazadas(char* mensaje) const;
  // Densifies and writes a curve of the section (valida false: without vertices), then
  // frees its vertices; a curve whose arcs would add more points than the bounds allow is
  // written without vertices and counted as refused. 0 when the write failed.
  int GuardarCurva(FILE* cache, RegPolilineaImportacion& p, bool valida, int seccion);
  int rechazadas_[NUM_SECCIONES_CACHE_DXF] = {};
  int puntosArcosRestantes_ = MAX_PUNTOS_ARCOS_DIBUJO_DXF;  // of the drawing being imported
};

// The cache of a DXF drawing made current before a screen draws or reads it: the drawing
// is imported (wait cursor up) when its cache is missing or older than the drawing. 1 when
// the cache is there, its path in cache (TAM_RUTA bytes; may be null); 0 when the import
// failed, its reason shown in an error box, or when neither drawing nor cache exists.
int PrepararCacheDibujoDXF(const char* ficheroDxf, char* cache);
// Imports a DXF drawing into its cache with the wait cursor up; a failure is shown in an
// error box with the import's reason. 1 when imported, else 0.
int ImportarDibujoDXFConAviso(const char* ficheroDxf);

// The project revision's importer (project/Proyecto.h): CImportadorDXF::Importar.
int ImportarDibujoDXF(const char* ficheroDxf, char* mensaje);
// Installs ImportarDibujoDXF as the project's drawing importer; called at start-up.
void RegistrarImportadorDibujo();
