// The sections a cross-section survey walks through, and the codes its points carry.
//
// A section is a chainage of the alignment with the offsets of its two ends (metres, the
// left end negative). The set-up lays them out at a regular interval between two
// chainages, or takes them from a reference cross-section file, each reference section
// widened by an excess on either side. The survey names each section in the points file
// by its chainage cut to a whole number ("PK 105" for 105.7), so two sections of one list
// must never share that number: the later one's points would be taken for the earlier
// one's and its section would read closed.
#pragma once

#include "core/VectorBloques.h"
#include "roadmodel/ConjuntoTransversales.h"

struct RegPkSeccion {
  double pk;         // chainage of the section on the alignment, metres
  double izquierda;  // offset of its left end, negative
  double derecha;    // offset of its right end, positive
};

static_assert(sizeof(RegPkSeccion) == 24);

// Chainages of one reference section agree within this, metres.
constexpr double TOLERANCIA_PK_REFERENCIA = 0.001;

// The sections at the alignment's chainages from pkInicial to pkFinal every `intervalo`
// metres (GenerarListaPks: both ends clamped to the alignment, the last step cut to the
// end, only the two ends for an interval of 0, one section when the ends are within
// 0.1 mm), each from -anchoIzquierdo to +anchoDerecho. The list is emptied first. 0 when
// the alignment cannot be read (after GenerarListaPks' error box).
int SeccionesPorIntervalo(CVectorBloques<RegPkSeccion>* secciones, const char* rutaEje,
                          double pkInicial, double pkFinal, double intervalo,
                          double anchoIzquierdo, double anchoDerecho);

// The sections of a reference file's vertices, in file order. Consecutive vertices whose
// chainages agree within TOLERANCIA_PK_REFERENCIA make one section, at the chainage of its
// first vertex, from its first vertex's offset less the left excess (only the excess when
// that offset is not negative) to its last vertex's offset plus the right excess (only
// the excess when that offset is not positive). A section of one vertex gives none. The
// list is emptied first.
void SeccionesDeReferencia(const CVectorBloques<RegPuntoTransversal>& vertices,
                           double excesoIzquierdo, double excesoDerecho,
                           CVectorBloques<RegPkSeccion>* secciones);

// Keeps, in order, the sections with pkInicial <= pk <= pkFinal.
void FiltrarSeccionesPorPk(CVectorBloques<RegPkSeccion>* secciones, double pkInicial,
                           double pkFinal);

// The whole number that names a section in the points file: its chainage cut toward 0.
int PkEnteroSeccion(double pk);

// 1 when two sections of the list share the whole number of their chainages; *primera and
// *segunda (when given) then index the first such pair. 0 otherwise.
int BuscarPkEnteroRepetido(const CVectorBloques<RegPkSeccion>& secciones, int* primera,
                           int* segunda);

// Appends to the list the section of the file whose index chainage lies within
// TOLERANCIA_REEMPLAZO_SECCION of pk (the file writes chainages to the millimetre), read
// through the set's index (CrearIndice first): one seek, not the whole file. 1 when the
// file holds that section.
int LeerSeccionPerfil(CConjuntoTransversales* conjunto, const char* fichero, double pk,
                      CVectorBloques<RegPuntoTransversal>* vertices);

// ---- Codes of the section points ----
//
// C is the cross-section code of the configuration, T the cross-section file's name
// without folder and extension, U the user's code (may be empty).

// The points-file code of a point: the first point of a section "C I,T,PK n" (",U" added
// when U is set; "PK" is catalogue text (0,10,40)), a later one "C" or "C,U".
void CodigoPuntoSeccion(char* codigo, int tamano, const char* c, const char* t, const char* u,
                        double pk, int primero);
// The code of the point's map symbol: the start marker of C (or "C I,U") for a section's
// first point, otherwise the points-file code.
void CodigoMapaPuntoSeccion(char* codigo, int tamano, const char* c, const char* t,
                            const char* u, double pk, int primero);
// The code a section's last point takes when the surveyor leaves it: "C" becomes the end
// marker of C, "C,U" becomes "C F,U". 0 (codigo unchanged) for any other code.
int CodigoCierreSeccion(char* codigo, int tamano, const char* c);

// What the set-up gives to build its list of sections.
struct RegParametrosSecciones {
  const char* rutaEje = "";
  const char* rutaReferencia = "";  // empty: sections at the interval
  double pkInicial = 0.0;
  double pkFinal = 0.0;
  double pkFinalEje = 0.0;  // the alignment's last chainage: pkFinal is lowered to it
  double intervalo = 0.0;
  double anchoIzquierdo = 0.0;
  double anchoDerecho = 0.0;
  double excesoIzquierdo = 0.0;
  double excesoDerecho = 0.0;
};

// The set-up's list: at the interval (SeccionesPorIntervalo), or the reference file's
// sections (SeccionesDeReferencia) between the two chainages. 0 after its box: the
// alignment unreadable, a reference file without vertices (1,8,111), no reference section
// in the range (1,8,112), two sections sharing a whole chainage (1,8,113).
int ConstruirSeccionesPerfil(const RegParametrosSecciones& p,
                             CVectorBloques<RegPkSeccion>* secciones);
