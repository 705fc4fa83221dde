// The road model: a road design held as points by chainage and offset, each with its
// plan coordinates, height and code, queried by chainage, side and offset.
//
// The points that share a chainage (within TOLERANCIA_PK_CARRETERA) form the cross
// section at that chainage. The queries expect the points sorted by chainage and, within
// a chainage, by offset (Ordenar); a section is then a run of consecutive points from
// its leftmost to its rightmost point. Offsets are negative left of the axis, positive
// right, 0 on the axis; lengths and heights in metres, cross-falls in per cent.
//
// Sides: lado 0 is the left side, 1 the right side; the code lookups also take 2 for
// either side. Codes compare without regard to letter case.
//
// A chainage without a section of its own: most queries then interpolate linearly in
// chainage between the previous and the next section (*interpolado 1).
//
// Texts: a failing query copies a short text (status line) and a long one (message box)
// into the caller's buffers corto and largo, each of at least TAM_TEXTO_CARRETERA bytes,
// and leaves them untouched on success; only CotaPorCodigo, CotaPorCodigoEnPk,
// TramoExterior and TramoExteriorEnPkLado show message boxes. Results are 1 for success
// and 0 for failure unless stated. No query changes the points.
//
// File: one point per line, "%8.3lf %8.3lf %8.3lf %8.3lf %8.3lf %s\n" with chainage,
// offset, X, Y, height and code.
#pragma once

#include <cstddef>

#include "core/VectorBloques.h"
#include "roadmodel/RangoPk.h"

constexpr double TOLERANCIA_PK_CARRETERA = 1e-4;  // metres, chainages and offsets
constexpr int TAM_CODIGO_SECCION = 257;           // bytes of a code: 256 characters and the zero
// Bytes of a caller's short or long text buffer: the longest literal text (61
// characters) and the zero.
constexpr int TAM_TEXTO_CARRETERA = 62;
// Bytes of the buffer that TramoExteriorEnPkLado writes its catalogue text into.
constexpr int TAM_TEXTO_TRAMO_EXTERIOR = 180;

// One point of the road model.
struct RegPuntoSeccion {
  double pk;                        // chainage of the section
  double desplazamiento;            // signed offset from the axis
  double X;                         // plan coordinate east
  double Y;                         // plan coordinate north
  double cota;                      // height
  char codigo[TAM_CODIGO_SECCION];  // point code, at most 256 characters, may be empty
};

// One element of the side, slope and outer-part lists.
struct RegPuntoLadoSeccion {
  double desplazamiento;            // signed offset from the axis
  double cota;                      // height
  char codigo[TAM_CODIGO_SECCION];  // point code; empty for interpolated points
};

// Parses one line: five numbers (chainage, offset, X, Y, height) separated by blanks
// or tabs, then the code, the next word, cut to 256 characters and empty when missing.
// A field that is not a number in full counts as missing. 0 when one of the five
// numbers is missing, else 1. The line itself is left as it was.
int LeerLineaPuntoSeccion(RegPuntoSeccion* p, char* linea);
// The file line of the point into linea (room for TAM_LINEA_FORMATEADA bytes); 1.
int FormatearPuntoSeccion(char* linea, const RegPuntoSeccion* p);
// Order of the road model: -1, 0 or 1 by chainage, then offset (exact comparisons; a
// NaN sorts after every number).
int CompararPuntosSeccion(const void* a, const void* b);
// Chainages of the first and of the last point of a road-model file, in file order; 0
// when the file cannot be read or holds no point.
int LeerLimitesPkCarretera(const char* ruta, double* pkInicial, double* pkFinal);

// The first element of the list whose code equals codigo without case: 1 and its index;
// 0 with *indice 0 when there is none.
int BuscarCodigoEnLado(int* indice, const CVectorBloques<RegPuntoLadoSeccion>* lista,
                       const char* codigo);

// Copies texto into a buffer of `tamano` bytes, cut where needed at a UTF-8 character
// boundary so that a cut text stays valid UTF-8; a null destination is skipped.
void CopiarTextoCarretera(char* destino, std::size_t tamano, const char* texto);

class CSeccionesCarretera {
 public:
  CSeccionesCarretera() : puntos(128) {}
  virtual ~CSeccionesCarretera() = default;

  // ---- The file

  // Appends the points of the file. A line is one point when its first five fields,
  // separated by blanks, tabs or commas, are numbers and a sixth field, the code,
  // follows; other lines are skipped. 0, with the points as they were, when the file
  // cannot be opened or its reading fails part-way; else 1 (nothing is sorted).
  int Leer(const char* ruta);
  // Writes every point, one line each, in list order; the file is replaced whole, and a
  // failed write leaves the old file and gives 0.
  int Grabar(const char* ruta);
  // Sorts the points with CompararPuntosSeccion (equal keys in any order).
  void Ordenar();
  // The five numbers of point i as "%0.3lf" and its code, into six buffers of
  // TAM_CODIGO_SECCION bytes; 0 for an index outside the list.
  int TextoPunto(char (*textos)[TAM_CODIGO_SECCION], int i) const;

  // ---- Lookups (an index result is -1 when nothing is found)

  // The first point at the chainage.
  int BuscarPk(int* indice, double pk) const;
  // The first point at the chainage whose offset is within the tolerance of d.
  int BuscarPkDesplazamiento(int* indice, double pk, double desplazamiento) const;
  // The first point at the chainage with the code on the side: 0 offset below 0, 1 above
  // 0, 2 (or any other value) any offset.
  int BuscarCodigo(int* indice, double pk, const char* codigo, int lado) const;
  // The outermost point of a side: lado 0 the first point at the chainage with offset
  // below 0, any other lado the last one with offset above 0. Axis points never count.
  int BuscarPuntoExtremo(int* indice, double pk, int lado) const;
  // Offsets of the first and of the last point at the chainage; 0, the outputs
  // untouched, when the chainage has no point.
  int LimitesSeccion(double* izquierdo, double* derecho, double pk) const;

  // ---- Previous and next chainage

  // The chainage of the section before pk; at the first section, that section's own.
  int BuscarPkAnterior(double pk, double* anterior) const;
  // The chainage of the section after pk; at the last section, that section's own.
  int BuscarPkSiguiente(double pk, double* siguiente) const;
  // The same, with "Sin pk anterior" / "No existe pk anterior al indicado" and "Sin pk
  // siguiente" / "No existe pk siguiente al indicado" on failure.
  int PkAnterior(double pk, double* anterior, char* corto, char* largo) const;
  int PkSiguiente(double pk, double* siguiente, char* corto, char* largo) const;

  // ---- Heights and cross-falls

  // Height at an offset of the section at pk: 1, 0 (no point on one of the sides, or the
  // points unsorted) or -1 (the offset lies outside the section).
  int CotaEnPkDesplazamiento(double* cota, double pk, double desplazamiento, char* corto,
                             char* largo) const;
  int CotaEnPkDesplazamientoInterpolada(double* cota, double pk, double desplazamiento,
                                        int* interpolado, char* corto, char* largo) const;
  // Cross-fall from the axis to the offset: (height at d - height at 0) / |d| * 100; 0 %
  // at the axis. 1, 0 or -1 as the heights.
  int PendienteTransversal(double* pendiente, double pk, double desplazamiento, char* corto,
                           char* largo) const;
  int PendienteTransversalEnPk(double* pendiente, double pk, double desplazamiento,
                               int* interpolado, char* corto, char* largo) const;
  // Cross-fall from the axis to the coded point of the side.
  int PendienteCodigo(double* pendiente, double pk, const char* codigo, int lado, char* corto,
                      char* largo) const;
  int PendienteCodigoEnPk(double* pendiente, double pk, const char* codigo, int lado,
                          int* interpolado, char* corto, char* largo) const;
  // Height of the coded point of the side, interpolated between the previous and the
  // next section when pk holds none; failures shown in an error box.
  int CotaPorCodigoEnPk(double* cota, const char* codigo, double pk, int lado,
                        int* interpolado) const;
  int CotaPorCodigo(double* cota, const char* codigo, double pk, int lado) const;

  // ---- Sides, slopes and outer parts (appended to the caller's lists, which are never
  // emptied; a failing operation appends nothing)

  // The points of one side, from its outermost point to the axis; the axis point belongs
  // to both sides.
  int SeccionEnPkLado(CVectorBloques<RegPuntoLadoSeccion>* destino, double pk, int lado,
                      char* corto, char* largo) const;
  // The same at any chainage: between sections the points of the two side lists are
  // paired from the axis outwards, the longer list's outer points with the shorter one's
  // outermost point. The side must hold more than one point.
  int SeccionEnPkLadoInterpolada(CVectorBloques<RegPuntoLadoSeccion>* destino, double pk, int lado,
                                 char* corto, char* largo) const;
  // The outermost segment of the side, outer point first.
  int TaludEnPkLado(CVectorBloques<RegPuntoLadoSeccion>* destino, double pk, int lado, char* corto,
                    char* largo) const;
  int TaludEnPkLadoInterpolado(CVectorBloques<RegPuntoLadoSeccion>* destino, double pk, int lado,
                               char* corto, char* largo, int* interpolado) const;
  // Offsets and heights of the section from its outermost left to its outermost right
  // point; both must exist.
  int PerfilSeccion(CVectorBloques<double>* desplazamientos, CVectorBloques<double>* cotas,
                    double pk) const;
  // PerfilSeccion at pk, else at the nearer of the previous and next section (the
  // previous one on a tie).
  int PerfilSeccionCercana(CVectorBloques<double>* desplazamientos, CVectorBloques<double>* cotas,
                           double pk) const;
  // From point inicio inwards (lado 0 forwards in the list, else backwards) up to and
  // including the first point coded with a reference code of the configuration; a walk
  // that leaves the section first shows (0,5,2) and gives 0. Reads the configuration.
  int TramoExterior(CVectorBloques<RegPuntoLadoSeccion>* destino, double pk, int lado,
                    int inicio) const;
  // The outer part of the side at any chainage; between sections its segments' grades
  // and lengths are interpolated (a segment that only one section has grows from zero).
  // texto (TAM_TEXTO_TRAMO_EXTERIOR bytes) is emptied and takes the long text of a
  // failure; with avisar set the short one is also shown in an error box. *exacta is 1
  // when pk has a section with that side, else 0.
  int TramoExteriorEnPkLado(CVectorBloques<RegPuntoLadoSeccion>* destino, double pk, int lado,
                            char* texto, int avisar, int* exacta) const;

  // Kept sorted by Ordenar; a list changed otherwise is checked again before a query
  // searches it.
  CVectorPorPk<RegPuntoSeccion> puntos;

 private:
  const RegPuntoSeccion& Punto(int i) const { return *puntos.ConsultarElementoExistente(i); }
  // Chainage, offset and height of point i: from the table's copy when the points are
  // sorted, else from the point itself.
  ValoresPk Valores(int i) const {
    return orden_.Valores(puntos, i, [this](int k) -> const RegPuntoSeccion& { return Punto(k); });
  }
  int NumPuntos() const { return puntos.ObtenerNumElementos(); }
  // 1 when point i exists and lies at the chainage.
  bool EnPk(int i, double pk) const;
  void RangoEnPk(double pk, int* primero, int* fin) const;
  OrdenPorPk orden_;
  int SeccionEnPkLadoExacta(CVectorBloques<RegPuntoLadoSeccion>* destino, double pk,
                            int lado) const;
  int TaludEnPkLadoExacto(CVectorBloques<RegPuntoLadoSeccion>* destino, double pk, int lado) const;
};
