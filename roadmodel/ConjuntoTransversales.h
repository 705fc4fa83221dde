// Cross sections of a road: the binary section index beside the cross-section file and the
// cross-section set with its queries. The file itself, its vertex record and its text line
// are in project/FicheroTransversales.h.
//
// Lines. Every reader here takes a physical line (CR LF or LF; a last line without a
// line end included; a byte-order mark before the first passed over) and looks at its
// first 255 characters. A field is a number only when the whole field is a finite
// decimal number. A line without any field (blank), or whose first field is not a
// number (a header row), belongs to no section and is never counted; a line whose first
// field is a number but which lacks three numbers is no vertex but still counts as a
// line of the section its first field names. The index and the one-section reads count
// lines by that one rule.
//
// Index file: the text file's name with its extension replaced by "bin" (".bin" added
// when it has none), 16 bytes a section in file order: chainage (IEEE double), byte
// position of the section's first line and its number of lines (signed 32-bit), all
// little-endian. A text file whose index name would be its own name has no index.
//
// Queries: chainages and offsets match within TOLERANCIA_TRANSVERSAL unless a query
// says it compares them exactly. A side flag of 0 is the left side, any other value
// the right side; a side code is 0 left, 1 right, 2 either. Slopes are percentages,
// positive rising outward from the axis. The queries that take a short and a long text
// buffer (at least 256 bytes each) copy the catalogue pair (2,9,n) / (2,9,n + 1) into
// them on failure and leave them untouched on success; they show no message box.
// Results are 1 for success and 0 for failure unless stated.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/RegCadena.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "platform/base/files.h"
#include "project/FicheroTransversales.h"
#include "roadmodel/RangoPk.h"

struct RegVerticeRasante;

// One entry of the section index: a section's chainage, the byte position of its
// first line in the text file and its number of lines.
struct RegIndiceSeccion {
  double pk;
  int posicion;
  int lineas;
};

static_assert(sizeof(RegIndiceSeccion) == 16);

constexpr int TAM_ENTRADA_INDICE_SECCION = 16;   // bytes of one index entry on file
constexpr double TOLERANCIA_TRANSVERSAL = 1e-4;  // metres, chainages and offsets
// Sections replaced by ReemplazarSeccion: chainages within a millimetre.
constexpr double TOLERANCIA_REEMPLAZO_SECCION = 0.001;
constexpr double TALUD_INFINITO = 9e9;                 // slope of a vertical segment, per cent
constexpr double COTA_RASANTE_NULA = -99999999;        // "the road has no vertical alignment"
constexpr double TALUD_MINIMO_INTERPOLADO = 0.1;       // per cent
constexpr double LONGITUD_PROLONGACION_TALUD = 100.0;  // metres of run of a slope line
constexpr int TAM_TEXTO_TRANSVERSAL = 256;             // bytes of the callers' text buffers

// Sorts by chainage, then offset; vertices with equal keys keep their order. The work
// array comes from ReservarMemoria (a failure is reported there and nothing is sorted).
void OrdenarPuntosTransversalesEstable(RegPuntoTransversal* tabla, int n);

// The index file's path (TAM_RUTA bytes) of a cross-section file: its extension (the
// text after the last "." of the name) replaced by "bin", or ".bin" added. 0 when the
// result would not fit or would name the text file itself (compared without case).
int ObtenerRutaIndiceTransversales(char* ruta, const char* fichero);

// Column captions of the cross-section table: (0,6,126), (0,6,183), (0,6,184),
// (0,6,139) and three empty texts, into seven buffers of 256 bytes. 1.
int TitulosColumnasTransversales(char (*titulos)[256]);
// The chainages of the first and last vertices of the file; 0 when it holds none.
int LeerLimitesPk(const char* fichero, double* primero, double* ultimo);

// 1 when the vertex's chainage is within TOLERANCIA_TRANSVERSAL of pk.
int PuntoEnPk(double pk, RegPuntoTransversal punto);
// 1 when the vertex at *indice, or one reached from it by walking through its section
// toward the offset, matches chainage and offset; *indice then addresses it. n is the
// list's count.
int PuntoEnPkDesplazamiento(double pk, double desplazamiento,
                            CVectorBloques<RegPuntoTransversal>& lista, int* indice, int n);

// The cross sections of one cross-section file.
class CConjuntoTransversales {
 public:
  CConjuntoTransversales() : indice(128), vertices(128) {}
  CConjuntoTransversales(const CConjuntoTransversales& otro) = default;
  CConjuntoTransversales& operator=(const CConjuntoTransversales& otro) = default;
  virtual ~CConjuntoTransversales() = default;

  // ---- The file, the sort and the index

  // Replaces the vertices with those of the file, in file order (a line without the
  // three numbers is skipped and counted in lineasDescartadas; a comment line, whose first
  // character other than a blank is "*", is kept in comentarios). The number of vertices
  // read; 0, with no vertices, for an empty file, one that cannot be opened and one whose
  // reading fails part-way.
  int Leer(const char* fichero);
  // Writes the vertices, in list order, into the file: every line they do not change stays
  // as it was (comments, header rows, lines that are no vertex), a vertex already in the
  // file keeps its line and no number is rounded (ReescribirFicheroTransversales,
  // project/ReescrituraTransversales.h). A missing file is made of the comment lines, then
  // every vertex. 1 when written (an empty list leaves only the lines that are no vertex);
  // 0 with the file as it was.
  int Grabar(const char* fichero);
  // Sorts the vertices with CompararPuntosTransversales (equal keys in any order).
  void Ordenar();
  // Removes vertex i; 1.
  int EliminarPunto(int i);
  // Leer, then the vertices sorted by chainage, then offset, those with equal keys in file
  // order: the reading of a set that is queried, so that a file written by hand or by a
  // survey in the order measured (a section right to left, sections out of chainage
  // order) answers as the road it describes. A file already in order is left as read.
  int LeerOrdenado(const char* fichero);
  // 1 when the vertices are the file's as it stands: the last Leer read them from that
  // path (compared without case) and the file has not been written since.
  int LeidoDe(const char* fichero) const;
  // For a set that Leer or LeerOrdenado filled: reads `fichero` again, the same way, when
  // the vertices are not LeidoDe it (another file was chosen, or this one rewritten). 1
  // when it read, 0 when the set was already current or never read from a file.
  int ReleerSiCambia(const char* fichero);
  // Empties the destination's vertices and appends every vertex whose chainage equals
  // pk exactly, in list order; 1 when any was copied.
  int CopiarSeccion(double pk, CConjuntoTransversales* destino);
  // Copies the first vertices (chainage, offset, elevation) into the table, at most
  // `capacidad`; the number copied.
  int CopiarPuntosATabla(double (*tabla)[3], int capacidad);
  // Chainage, offset and elevation as "%0.3lf" and the code of vertex i into four
  // buffers of 256 bytes; 0 for an index outside the list.
  int TextoPunto(char* pk, char* desplazamiento, char* cota, char* codigo, int i);

  // Builds the index by scanning the text file and writes the index file. 0 with the
  // index unchanged when the text file cannot be read or has no index path; 0 with the
  // index built when the index file cannot be written.
  int CrearIndice(const char* fichero);
  // Replaces the index with the entries of the file's index file (a trailing partial
  // entry is dropped); 0 with an empty index when it cannot be read.
  int LeerIndice(const char* fichero);
  // Appends to the list the section whose index chainage equals pk exactly, reading
  // only its lines. The index must still describe the file: the entry read holds its
  // section where it says, and the file's sections end with the last entry's. An index
  // that does not (a replacement cut between writing the file and its index, or none
  // read) is built again with CrearIndice and the entry looked up again. 0, appending
  // nothing, when the file then has no such section or cannot be read.
  int LeerSeccion(CVectorBloques<RegPuntoTransversal>& lista, const char* fichero, double pk);
  // The same for the indexed section nearest pk (the earlier one on a tie).
  int LeerSeccionCercana(CVectorBloques<RegPuntoTransversal>& lista, const char* fichero,
                         double pk);
  int NumSecciones() { return indice.ObtenerNumElementos(); }
  // Chainage of index entry i; 0.0 when the index is empty.
  double PkDeIndice(int i);
  // Replaces the section at the chainage of the first new vertex (at pk when the list is
  // empty, which deletes that section) in the file: every vertex within
  // TOLERANCIA_REEMPLAZO_SECCION of it goes, the new ones come in, the set is sorted and
  // written with Grabar (every other line of the file stays as it was), and the index
  // rebuilt. A missing file is created; a file that exists but cannot be read, or has no
  // index path, is refused with nothing written.
  int ReemplazarSeccion(CVectorBloques<RegPuntoTransversal>& nuevos, double pk,
                        const char* fichero);
  // The same at the chainage of the first new vertex; 1 at once for an empty list.
  int ReemplazarSeccionDeLista(CVectorBloques<RegPuntoTransversal>& nuevos, const char* fichero);

  // ---- Navigation between sections

  // 1 when an index entry or a vertex has a chainage within the tolerance of pk.
  int PkEnSeccion(double pk);
  // Chainage of the first / last index entry, else of the first / last vertex; -1.0
  // when both lists are empty.
  double PrimerPk();
  double UltimoPk();
  // The previous / next section's chainage. At the first / last section, that section's
  // own chainage, whether it is found in the index or among the vertices.
  int PkAnterior(double pk, double* anterior);
  int PkSiguiente(double pk, double* siguiente);
  // As above, matching index entries within the tolerance; texts (2,9,230) / (2,9,232).
  int PkAnteriorConMensaje(double pk, double* anterior, char* corto, char* largo);
  int PkSiguienteConMensaje(double pk, double* siguiente, char* corto, char* largo);
  // pk at a section, else the previous section's, else the next one's, else PrimerPk.
  double PkSeccionMasCercana(double pk);
  // pk at a section, else the nearer of previous and next (the previous on a tie), else
  // the one that exists, else pk.
  double PkSeccionMenorDistancia(double pk);
  // CopiarSeccion at PkSeccionMasCercana.
  int CopiarSeccionMasCercana(double pk, CConjuntoTransversales* destino);

  // ---- Vertex lookups

  // The first index from `primero` to `ultimo` (both included) whose vertex matches pk.
  int BuscarPuntoTransversalConPk(double pk, CVectorBloques<RegPuntoTransversal>& lista,
                                  int* indice, int primero, int ultimo);
  // A vertex matching chainage and offset, trying PuntoEnPkDesplazamiento from each
  // start index of the range.
  int BuscarPuntoEnRango(double pk, double desplazamiento, int* indice, int primero, int ultimo);
  // The first vertex at pk whose code equals `codigo` without case on the side code's
  // side (0 offset below 0, 1 above 0, 2 any).
  int BuscarPuntoPorCodigo(int* indice, double pk, const char* codigo, int lado);
  // Outermost vertex of a side: right the last vertex at pk with offset >= 0, left the
  // first with offset <= 0 (the axis vertex belongs to both sides).
  int BuscarPuntoExtremo(int* indice, double pk, int lado);
  // Index of the first vertex at exactly pk with offset >= 0; -1 when none.
  int IndicePuntoEje(double pk);
  // Code of the vertex at exactly pk, on the offset's side, whose offset magnitude is
  // nearest that of `desplazamiento` ("0" when none); `noUsado` is ignored. 1.
  int CodigoMasCercano(double desplazamiento, double noUsado, double pk, char* codigo);
  // Elevation of a vertex at exactly pk with the code on the side code's side (0 or 1);
  // -1.0 when none. *desplazamiento takes the offset of every vertex with the code.
  double CotaCodigoEnSeccion(double pk, const char* codigo, double* desplazamiento, int lado);
  // Mean elevation of the vertices at exactly pk; 0.0 when none.
  double CotaMediaEnPk(double pk);
  // (offset, elevation) of the vertices at exactly pk; their number, 0 when more than
  // `capacidad`.
  int ObtenerPerfilEnTabla(double (*tabla)[2], int capacidad, double pk);

  // ---- Profiles (appended to the lists; nothing is emptied first)

  int ObtenerPerfilSeccion(CVectorBloques<double>& desplazamientos, CVectorBloques<double>& cotas,
                           double pk);
  int ObtenerPerfilSeccionConCodigos(CVectorBloques<double>& desplazamientos,
                                     CVectorBloques<double>& cotas,
                                     CVectorBloques<RegCadena>& codigos, double pk);
  int ObtenerPerfilSeccionCercana(CVectorBloques<double>& desplazamientos,
                                  CVectorBloques<double>& cotas, double pk);
  int ObtenerPerfilSeccionCercanaConCodigos(CVectorBloques<double>& desplazamientos,
                                            CVectorBloques<double>& cotas,
                                            CVectorBloques<RegCadena>& codigos, double pk);

  // ---- Elevations and slopes

  // Elevation of the section at pk at an offset: 1, 0 (no section: (2,9,234); no vertex
  // or segment holds it: (2,9,238)) or -1 (outside the section: (2,9,236)).
  int CotaEnSeccion(double* cota, double pk, double desplazamiento, char* corto, char* largo);
  // The same at any chainage, interpolated between sections (*interpolado 1).
  int CotaEnPkDesplazamiento(double* cota, double pk, double desplazamiento, int* interpolado,
                             char* corto, char* largo);
  // Elevation at offset 0; between sections also the neighbours' chainages and axis
  // elevations. Every elevation output starts at 0.
  int CotaEjeEnPk(double* cota, double* cotaAnterior, double* cotaSiguiente, double* pkAnterior,
                  double* pkSiguiente, int* interpolado, double pk, char* corto, char* largo);
  // Elevation of the coded vertex on the side code's side, interpolated between the
  // previous and next sections when pk holds none; failures shown in an error box
  // ((0,5,82) to (0,5,85)).
  int CotaPorCodigoEnPk(double* cota, const char* codigo, double pk, int lado, int* interpolado);
  int CotaPorCodigo(double* cota, const char* codigo, double pk, int lado);
  // Slope of the outermost segment of a side (9e9 when vertical). Both vertices must lie
  // in the section at pk on that side; else (2,9,240).
  int TaludEnSeccion(double* talud, double pk, int lado, char* corto, char* largo);
  // The same at any chainage; between sections refused with (2,9,243) when the slopes
  // have opposite signs or the interpolated one is below 0.1 % in magnitude (the
  // interpolated slope is written all the same).
  int TaludEnPk(double* talud, double pk, int lado, int* interpolado, char* corto, char* largo);

  // ---- Side and slope geometry (points of the section plane: X offset, Y elevation)
  //
  // Heights are above the section's elevation at offset 0, on its axis vertex or, without
  // one, on the segment that crosses the axis; only a section that does not reach offset
  // 0 gives heights above the innermost vertex of the side.

  // First and last vertex index of a side: left from its outermost vertex to the axis
  // vertex, right from the axis vertex to its outermost vertex. Without an axis vertex
  // the left side ends at its last vertex (a single left vertex reaches over to the first
  // right one) and the right side starts at its first. 0 when the ends coincide.
  int RangoLadoSeccion(int* primero, int* ultimo, double pk, int lado);
  // Platform edge of a side: the inner vertex of its outermost segment, with its height
  // above the axis; (2,9,240) when the side has no such segment.
  int BordeSeccion(double* altura, double* cota, double* desplazamiento, double pk, int lado,
                   char* corto, char* largo);
  int BordeEnPk(double* altura, double* cota, double* desplazamiento, double pk, int lado,
                int* interpolado, char* corto, char* largo);
  // The segment of the side that holds offset x: its slope (rising outward), a reference
  // vertex (elevation, offset: the inner end, or the outer end when x lies on it) and
  // that vertex's height above the axis. Between the axis and the innermost vertex of a
  // side without an axis vertex, the segment that crosses the axis, from its point at
  // offset 0 (height 0). The design elevation at x is
  // cota + ||desplazamiento| - |x|| * talud / 100.
  int TramoEnDesplazamiento(double* altura, double* talud, double* cota, double* desplazamiento,
                            double pk, double x, char* corto, char* largo);
  int TramoEnPkDesplazamiento(double* altura, double* talud, double* cota, double* desplazamiento,
                              double pk, double x, int* interpolado, char* corto, char* largo);
  // The same at the offset of the coded vertex of each section.
  int TramoEnPkCodigo(double* altura, double* talud, double* cota, double* desplazamiento,
                      double pk, const char* codigo, int lado, int* interpolado, char* corto,
                      char* largo);
  // The first segment of the side, from the outside in, that reaches elevation z (the
  // outermost one prolonged 100 m of run outward).
  int BuscarTramoConCota(int* interior, int* exterior, double pk, double z, int lado, char* corto,
                         char* largo);
  // That segment as its inner vertex and the point 100 m of run outward on its slope.
  int TramoConCota(RegPunto3D* p1, RegPunto3D* p2, double pk, double z, int lado, char* corto,
                   char* largo);
  // The same between the sections at pkAnterior and pkSiguiente, each searched at the
  // elevation as high above its own axis as z lies above the axis elevation at pk: the
  // inner vertices' offsets, heights above the axis and segment slopes interpolated, the
  // elevation referred to the axis elevation at pk or, given the vertical-alignment
  // heights at the three chainages (COTA_RASANTE_NULA: none), to the alignment.
  int TramoConCotaEnPk(RegPunto3D* p1, RegPunto3D* p2, double pk, double pkAnterior,
                       double pkSiguiente, double rasante, double rasanteAnterior,
                       double rasanteSiguiente, double z, int lado, char* corto, char* largo);
  // The line through the vertices of the side coded codigo1 and codigo2: the first one
  // and the point 100 m of run outward; *pendiente is the plain ratio rise / run.
  int LineaTaludPorCodigos(RegPunto3D* p1, RegPunto3D* p2, int* indice1, int* indice2,
                           double* pendiente, const char* codigo1, const char* codigo2, double pk,
                           int lado, char* corto, char* largo);
  int LineaTaludPorCodigosEnPk(RegPunto3D* p1, RegPunto3D* p2, const char* codigo1,
                               const char* codigo2, double pk, double pkAnterior,
                               double pkSiguiente, double rasante, double rasanteAnterior,
                               double rasanteSiguiente, int lado, char* corto, char* largo);
  // The design elevation at pk, between two sections, of a point whose height above the
  // axis (interpolated between them) is `altura`: on the sections' axis elevations
  // interpolated or, with a vertical alignment (numRasante > 0), on its height at pk less
  // the misfit of the two sections to it interpolated, so that the axis follows the
  // alignment's curves between sections. 1; 0 with the road model's texts (no section
  // before or after pk, one that does not reach offset 0); -1, without texts, when the
  // alignment gives no height at pk or at either section.
  int CotaSobreEjeEnPk(double* cota, double pk, double altura, const RegVerticeRasante* rasante,
                       int numRasante, char* corto, char* largo);
  // Offset and elevation of the outermost vertex of each side (-99999999 when none). 1.
  int PuntosExtremos(double* desplazamientoIzquierdo, double* cotaIzquierda,
                     double* desplazamientoDerecho, double* cotaDerecha, double pk);
  // Offsets of the first and last vertex of the section, interpolated between sections.
  int LimitesSeccionEnPk(double* izquierdo, double* derecho, double pk);

  // Both in the file's order, sorted by chainage; a list changed out of order is checked
  // again before a query searches it.
  CVectorPorPk<RegIndiceSeccion> indice;
  CVectorPorPk<RegPuntoTransversal> vertices;
  // Lines with fields that the last Leer found not to be vertices (a header row, a line
  // with text where a number belongs): a writer that would rewrite the file from the
  // vertices alone would lose them.
  int lineasDescartadas = 0;
  // The number (from 1) of the first of those lines; 0 when there was none.
  int primeraLineaDescartada = 0;
  // The comment lines of the file the last Leer read, in file order, without line ends.
  std::vector<std::string> comentarios;
  // The file the last Leer read and its state then; an empty path when that Leer failed
  // or none ran.
  std::string ficheroLeido;
  platform::FileState estadoLeido;

 private:
  bool ordenadoAlLeer_ = false;  // the last reading was LeerOrdenado
  // ultima: the entry must also be the file's last section.
  int LeerSeccionDeEntrada(CVectorBloques<RegPuntoTransversal>& lista, const char* fichero,
                           const RegIndiceSeccion& entrada, int ultima = 0);
  // The index entry LeerSeccion (cercana 0) or LeerSeccionCercana (1) reads; -1 none.
  int ElegirEntrada(double pk, int cercana);
  // 1 when the last entry holds the file's last section where it says (an empty index:
  // the file has no section line, or cannot be opened).
  int IndiceVigente(const char* fichero);
  int LeerSeccionIndexada(CVectorBloques<RegPuntoTransversal>& lista, const char* fichero,
                          double pk, int cercana);
  // The runs [*primero, *fin) of the vertices and of the index entries within
  // TOLERANCIA_TRANSVERSAL of pk, by binary search over their chainage order.
  void RangoVerticesEnPk(double pk, int* primero, int* fin);
  void RangoIndiceEnPk(double pk, int* primero, int* fin);
  OrdenPorPk ordenVertices_, ordenIndice_;
  // The index entry at the chainage (within toleranciaIndice; 0: exactly); -1 when none.
  int EntradaIndiceEnPk(double pk, double toleranciaIndice);
  int PkAnteriorInterno(double pk, double* anterior, double toleranciaIndice);
  int PkSiguienteInterno(double pk, double* siguiente, double toleranciaIndice);
  int PerfilSeccion(CVectorBloques<double>& desplazamientos, CVectorBloques<double>& cotas,
                    CVectorBloques<RegCadena>* codigos, double pk);
  int PerfilSeccionCercana(CVectorBloques<double>& desplazamientos, CVectorBloques<double>& cotas,
                           CVectorBloques<RegCadena>* codigos, double pk);
  // The section's elevation at offset 0 (on its vertex there, else on the segment that
  // crosses the axis); 0 when the section does not reach offset 0.
  int CotaEjeSeccion(double pk, double* cota);
  // The axis elevation at pk between the sections at pkAnterior and pkSiguiente, and
  // theirs (ejes): the sections' axis elevations interpolated or, given the
  // vertical-alignment heights at the three chainages (COTA_RASANTE_NULA: none), the
  // alignment's height at pk less the sections' misfit to it interpolated. 0 with the
  // texts of a section that does not reach offset 0.
  int EjeReferidoEnPk(double* eje, double ejes[2], double pk, double pkAnterior, double pkSiguiente,
                      double rasante, double rasanteAnterior, double rasanteSiguiente, char* corto,
                      char* largo);
  // Reads leave the list's version as it is.
  RegPuntoTransversal& Vertice(int i) {
    return *vertices.CVectorBloques<RegPuntoTransversal>::ObtenerElemento(i);
  }
  // Chainage, offset and height of vertex i: from the table's copy when the vertices are
  // sorted, else from the vertex itself.
  ValoresPk Valores(int i) {
    return ordenVertices_.Valores(
        vertices, i, [this](int k) -> const RegPuntoTransversal& { return Vertice(k); });
  }
};

// Copies the catalogue pair (2,9,n) / (2,9,n + 1) into the two buffers (either may be
// null).
void CopiarMensajesTransversales(char* corto, char* largo, int n);
