// A whole horizontal alignment in memory, two ways: CEje holds it as element records of
// layout B with its design standard (the alignment editor works on it), CEjeElementos
// as element objects (for geometric editing), which it owns. RegNormaDiseno is the
// design standard: a design-standard file and a design speed.
#pragma once

#include <cstdio>

#include "alignment/ElementoEje.h"
#include "alignment/RegistroElementoEjeEdicion.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"

class CRecta;
class CArco;
class CClotoide;
struct RegDiscontinuidadAzimut;

constexpr int TAM_FICHERO_NORMA = 256;  // bytes of the standard's file name, NUL included

// The design standard of an alignment; its defaults come from the registry settings
// "FicheroNorma" and "Velocidad" of section "Eje".
struct RegNormaDiseno {
  double velocidad;                 // design speed, 0 to 1000
  int valor;                        // the whole number read with the speed
  char fichero[TAM_FICHERO_NORMA];  // the design-standard file
  int indice;                       // -1 after construction

  RegNormaDiseno();
  // File name and speed from the registry (missing settings are created with their
  // defaults "ES-LRM3.DAT" and 80); valor 0.
  void LeerConfiguracion();
  // Speed and valor 0, no file; 0.
  int Limpiar();
  int SinFichero() const { return fichero[0] == '\0' ? 1 : 0; }
  // Copies the file name into texto (TAM_FICHERO_NORMA bytes).
  void ObtenerFichero(char* texto) const;
  // A standard line: "*name speed valor" or "* name speed valor", fields separated by
  // blanks, tabs or line ends. The name is kept once read; 1 when all three were there,
  // the speed a finite decimal number and valor a whole one; 0 otherwise (a first field
  // without "*" changes nothing, a speed that is no number leaves the speed as it was).
  int LeerLinea(const char* linea);
  // The binary record at the file's position: 256 bytes of name (NUL-terminated), the
  // speed as a little-endian 8-byte double and valor as a little-endian 4-byte integer.
  // 1 when all three were read; it stops at the first failed read.
  int LeerBinario(FILE* f);
};

// The alignment as layout-B records in order of chainage, the end record included.
class CEje : public CVectorBloques<RegElementoEjeEdicion> {
 public:
  CEje();
  ~CEje() override;

  // 1 when a record's chainage lies within 0.0001 of pk.
  int ExistePk(double pk);
  // The first record i with pk(i) <= pk < pk(i) + length(i) (the lengths must be
  // filled); -1 when none.
  int IndiceElementoEnPk(double pk);
  // The radius at which element i starts, as CrearElementoEje wants it: 0 for the first
  // element, else the radius of the record before, except 0 for a clothoid whose radius
  // has the opposite sign (it starts from an infinite radius).
  double RadioInicialElemento(int i);
  // The first record whose chainage lies within 0.0001 of the record's; -1 when none.
  int BuscarRegistroPorPk(const RegElementoEjeEdicion& registro);
  // Appends the record unless one of its chainage exists (then 0); 1.
  int AnadirSiNuevo(const RegElementoEjeEdicion& registro);
  // Sorts the records in place with the comparison of two records (qsort style).
  void Ordenar(int (*comparar)(const void*, const void*));
  // The point, azimuth and radius at chainage pk and offset desplazamiento, as
  // CalcularPuntoEnPk on the records in layout A (alignment/CalculosPk.h).
  int CalcularPuntoEnPk(double pk, double desplazamiento, RegPunto3D* punto, double* azimut,
                        double* radio);
  // Splits the element that contains chainage pk into two records; 0 (nothing changed)
  // when a record starts within 0.0001 of pk, no element contains it or its point
  // cannot be computed.
  int PartirEnPk(double pk);

  // ---- The older computations on the records: defined in legacy/computations/, whose
  // files say what each does; only programs that link that library may call them.
  int GuardarEnColumnas(const char* fichero);
  int LeerDeColumnas(const char* fichero);
  int CargarDesdeRegistrosEje(int n, const RegElementoEje* registros, int recalcularLongitudes);
  int CopiarARegistrosEje(RegElementoEje* destino, int capacidad);
  int CopiarAVectorRegistrosEje(CVectorBloques<RegElementoEje>* destino);
  void AnadirTramo(double pk1, double pk2);
  void Copiar(const CEje& origen);
  CEje& operator=(const CEje& origen);
  double ObtenerPkInicial();
  double ObtenerPkFinal();
  double ObtenerLongitudTotal();
  int TieneClotoides();
  int BuscarElementoMasCercano(const RegPunto3D& p);
  int BuscarInicioCurvaConTransiciones(int i);
  int BuscarInicioCurva(RegPunto3D* punto, double* azimut, int* indice, int i);
  int BuscarFinCurva(RegPunto3D* punto, double* azimut, int* indice, int i);
  int CalcularPuntoEnClotoide(int i, double distancia, RegPunto3D* punto);
  double ObtenerAzimutFinal(int i);
  int EsVerticeClotoides(int i);
  int EsCurvaConTransiciones(int i);
  int EsClotoideHaciaArco(int i);
  int EsArcoHaciaClotoide(int i);
  int EsClotoideOvoide(int i);
  int EsRecta(int i);
  int EsArco(int i);
  int EsClotoide(int i);
  int EsRectaEnPk(double pk);
  int EsArcoEnPk(double pk);
  int EsClotoideEnPk(double pk);
  int TipoTramo(double pk, double d);
  double ObtenerParametroEnPk(double pk);
  int EsCerrado();
  int EsVerticeEntreRectas(int i);
  int EsVerticeInterior(int i);
  int BuscarSectorVertice(const RegPunto3D& p, RegElementoEjeEdicion* registro, double* distancia);
  int ProyectarPuntoEje(const RegPunto3D& p, RegElementoEjeEdicion* registro,
                        double* desplazamiento);
  int TieneArcosMayoresMediaVuelta();
  int CalcularRectanguloEnvolvente(int a, int b, RegPunto3D* minimo, RegPunto3D* maximo);
  int OrdenarPorPk(int recalcular);
  void CalcularLongitudesDesdePks();
  void CalcularPksDesdeLongitudes(double pk0);
  int AnadirElementos(CEje& otro);
  void AsignarTiposElementos();
  void DesplazarRadiosClotoides();
  int DesplazarRadiosYParametros();
  void DepurarElementosNulos();
  void CerrarConRecta();
  void RecalcularPuntosIniciales(int desde);
  int AjustarAzimutesClotoides();
  int PartirArcosMediaVuelta();
  void PartirArcosLargos();
  int LeerFicheroTexto(const char* ruta);
  int GuardarFicheroTexto(const char* ruta);
  int LeerBloqueBinario(char* texto, FILE* f, int version);
  int GuardarBloqueBinario(const char* texto, FILE* f);
  void FijarTercerTexto(const char* texto);
  void ObtenerTercerTexto(char* texto);
  char* ObtenerSegundoTexto();
  int EliminarArcoSimple(int i, int* siguiente);
  int EliminarCurvaConTransiciones(int i);
  int EliminarCurva(int i, int* siguiente);
  int InsertarArcoEnVertice(int a, double radio, int* indice);
  int InsertarArcosEnVertices(double radio);
  int InsertarCurvaConTransiciones(int a, double parametro1, double radio, double parametro2,
                                   int conArco);
  int UnirConAnterior(int i);
  CEje& RecortarEntrePks(double pk1, double pk2);
  void InvertirSentido();
  int ComprobarTangencia(CVectorBloques<RegDiscontinuidadAzimut>* rupturas = nullptr);
  int MuestrearPorPk(CEje* destino, double pk1, double pk2, double paso, double pasoCurvas,
                     double desplazamiento, int incluirInicios, int redondearInicio);
  int CalcularEjeParalelo(double desplazamiento);

  char etiqueta[24];
  double dato;
  int codigo;
  RegNormaDiseno norma;
  char fichero[256];
  char comentario[256];
};

// Sorts a list of values in place: ascending when descendente is 0, else descending.
void OrdenarListaValores(CVectorBloques<double>* lista, int descendente);
// qsort comparisons of two doubles: -1, 0, 1 (and the reverse).
int CompararValoresAscendente(const void* a, const void* b);
int CompararValoresDescendente(const void* a, const void* b);

// The alignment as element objects in order of travel. The alignment owns its elements:
// it deletes them, and each element it holds knows it (the element's editing operations
// act through it).
class CEjeElementos : public CVectorBloques<CElementoEje*> {
 public:
  CEjeElementos();
  // Clones every element of the source (see Copiar).
  CEjeElementos(const CEjeElementos& origen);
  CEjeElementos& operator=(const CEjeElementos&) = delete;
  ~CEjeElementos() override;

  // Appends (inserts at i) an element, which the alignment then owns.
  int Anadir(CElementoEje* elemento);
  void InsertarElemento(int i, CElementoEje* elemento);

  // Makes this (empty) alignment a copy of the source: a clone of every element at the
  // source element's chainage, chainages re-chained from the first, modificado 0 and
  // estado copied.
  void Copiar(const CEjeElementos& origen);
  // Deletes every element and returns how many there were; the count is left as it is
  // (for the destructor).
  int EliminarElementos();
  using CVectorBloques<CElementoEje*>::EliminarElementos;
  // The first element gets chainage pk and each following one the chainage of the one
  // before plus its length; modificado 0.
  void FijarPkInicial(double pk);
  // The chainages after element i re-chained from its own; the number of elements.
  int RecalcularPks(int i);

  // ---- Geometric edits that keep the elements joined end to start -------------------
  // Each returns 1 and sets modificado when done, 0 (nothing changed) for an element the
  // alignment does not hold.

  // Every element after i moved to the end of the one before it, turned by `giro` gons
  // (when more than 0.0001) and its chainage moved by desplazamientoPk; the number of
  // elements.
  int ActualizarSiguientes(int i, double giro, double desplazamientoPk);
  // The same backwards for the elements before i, each ending at the start of the next.
  void ActualizarAnteriores(int i, double giro, double desplazamientoPk);
  // Moves the whole alignment so that the element starts at p.
  int TrasladarDesdeElemento(const RegPunto3D& p, CElementoEje* elemento);
  // Turns the whole alignment about the element's start so that it starts at azimuth az.
  int ModificarAzimutElemento(double az, CElementoEje* elemento);
  // New azimuth of a straight; a curve beside it turns with it, a straight after it is
  // re-aimed (setting "FinalRectaFijo" 1 keeps the end of a last straight) or the rest
  // follows unturned. The last straight itself turns only with "FinalRectaFijo" 0: with 1
  // its end, the alignment's, is to stay (0, unchanged).
  int ModificarAzimutRecta(double az, CRecta* recta);
  // New length of a straight: the first keeps its end, the last its start, any other
  // one needs a straight after it, which then runs from the new end to its own end.
  int ModificarLongitudRecta(double longitud, CRecta* recta);
  // Moves the whole alignment so that the element ends at p.
  int TrasladarFinalElemento(const RegPunto3D& p, CElementoEje* elemento);
  // New length of the element, its start kept; the rest follows (chainages shifted by
  // the change). The curve form also turns the rest by the change of its end azimuth.
  int ModificarLongitudElemento(double longitud, CElementoEje* elemento);
  int ModificarLongitudCurva(double longitud, CElementoEje* elemento);
  // New length of an arc, made by changing its radius so that the transitions around it
  // are refitted: the radius that gives the length within a tenth of
  // "ToleranciaDistancia" is searched by bracketing and interpolation on copies of the
  // alignment, each loop bounded by "IteracionesEncaje"; the first and the last arc only
  // change their length (the first keeps its end). 0 (nothing changed) when no radius
  // reaches the length.
  int ModificarLongitudArco(double longitud, CArco* arco);
  // New length of a clothoid: the first keeps its end, the last its start (the
  // parameter follows); an entry or exit spiral of straight-clothoid-arc-clothoid-straight
  // refits the whole curve (EncajarCurvaCompleta); any other clothoid gives 0.
  int ModificarLongitudClotoide(double longitud, CClotoide* clotoide, int opcion);
  // New radius of an arc (record sign: positive turns right): the first and last arcs
  // change on their own (the one keeping its end, the other its start) with a clothoid
  // beside them following; an arc inside the alignment is refitted between its
  // neighbours by their kinds (Encajar...). Every refit works on copies and changes the
  // alignment only when the fitted elements join end to start; 0 (nothing changed)
  // otherwise, for a radius of 0 or for an element that is no arc of this alignment.
  int ModificarRadio(double radio, CElementoEje* elemento, int opcion);
  // New radius keeping every element's length: a clothoid on either side that meets the
  // arc at its radius takes the new one, and what follows each changed element is turned
  // by the change of its end azimuth.
  int ModificarRadioConservandoLongitudes(double radio, CArco* arco);

  // ---- Refits of the elements around a changed arc or clothoid --------------------------
  // i is the arc's index and r its new radius in record sign; each returns 1 after
  // changing the alignment, 0 with nothing changed.

  // The arc first (it keeps its end) or last (it keeps its start); a clothoid after the
  // first arc or before the last one takes the new radius at the joint and the arc moves
  // with the joint.
  int ModificarRadioPrimero(int i, double r, CArco* arco);
  int ModificarRadioUltimo(int i, double r, CArco* arco);
  // No clothoid beside the arc; codigo: 0 straight-arc-straight, 1 arc-arc-straight,
  // 3 straight-arc-arc, 4 arc-arc-arc. The neighbours are cut or lengthened to the new
  // tangent points.
  int EncajarArcoSinClotoides(int codigo, int i, double r);
  // Clothoids on both sides: with straights beyond both, the whole curve is joined anew
  // (EnlazarRectasConClotoides); otherwise the iterative fit.
  int EncajarArcoEntreClotoides(int i, double r);
  // The iterative fit of clothoid-arc-clothoid: the neighbours beyond the clothoids (not
  // clothoids) are lengthened or shortened, the clothoids following them, until the
  // centres at the clothoids' ends meet ("ToleranciaDistancia", "ToleranciaAngular", at
  // most "IteracionesEncaje" steps).
  int EncajarClotoidesIterativo(int i, double r);
  // A clothoid before the arc (after it): the element beyond the clothoid and the one on
  // the arc's other side are lengthened or shortened until the arc fits between them.
  int EncajarClotoideAnterior(int i, double r);
  int EncajarClotoideSiguiente(int i, double r, int opcion);
  // straight j, clothoid, arc, clothoid, straight with clothoid i (j + 1 or j + 3) given
  // the length l (both clothoids with opcion): the curve joined anew between the
  // straights.
  int EncajarCurvaCompleta(int j, int i, double l, int opcion);

  // ---- Older services on the element list (legacy/computations) ----------------------
  // `estado` there is the chaining state: 1 when the last chaining or ordering linked
  // every element in list order. Joint i lies between elements i and i + 1; distances are
  // plan distances.

  // Every element destroyed, then a copy of the source (Copiar); nothing for itself.
  void Asignar(const CEjeElementos& origen);
  // Every element's chainage and marks 0; modificado 0.
  void Reiniciar();
  double ObtenerPkInicial();
  double ObtenerPkFinal();
  int EstaModificado() const { return modificado; }
  int EstaEncadenado() const { return estado; }
  // Puts the elements in one chain from the element end nearest p (a start preferred to
  // an end and an earlier element to a later one at equal distances), each next element
  // the one whose end lies nearest the chain's end, strictly nearer than the tolerance,
  // reversed when needed. The number of elements chained; estado 1 when all are.
  int EncadenarDesdePunto(const RegPunto3D& p, double tolerancia);
  int EncadenarDesdeElemento(int i, double tolerancia);
  int BuscarElementoEnPk(double pk);
  int BuscarElementoEnPunto(const RegPunto3D& p, double tolerancia);
  int BuscarInicioLibre(RegPunto3D* p, double tolerancia);
  int FijarPkElemento(double pk, CElementoEje* elemento);
  void FijarElemento(int i);
  void LiberarElemento(int i);
  // The alignment runs the other way; modificado and estado 0.
  void Invertir();
  // The first chainage ("%.3lf") and one line an element (EscribirLinea). 0 when the
  // file was written whole (it replaces the old one only then), EOF otherwise.
  int Escribir(const char* ruta);
  // Reads the lines Escribir writes back into elements chained from the origin (a line
  // holds no start point); 1 when the whole file was understood, 0 (nothing changed)
  // otherwise. modificado 0.
  int Leer(const char* ruta);
  void ExportarRegistros(CVectorBloques<RegElementoEjeEdicion>* lista, double pk0);
  void ActualizarEje();

  // Joint checks with the settings "ToleranciaAngular", "ToleranciaDistancia".
  int CalcularErroresAngulares(CVectorBloques<double>* errores, double tolerancia);
  int CalcularErroresDistancia(CVectorBloques<double>* errores, double tolerancia);
  int ComprobarAngulosUniones(int avisar);
  int ComprobarDistanciasUniones(int avisar);
  int ComprobarRadiosUniones(int avisar);
  // 1 when no joint has a tangent error or a gap; the faulty joints (azimuth breaks and
  // the chainages of gaps) are left in the lists when given.
  int ComprobarErroresEje(CVectorBloques<RegDiscontinuidadAzimut>* quiebros = nullptr,
                          CVectorBloques<double>* huecos = nullptr);
  int Ordenar(const RegPunto3D& p, double tolerancia, const char* aviso);

  // Joint refits: gaps (straights and arcs), then direction changes (arcs). Each works
  // on a copy and changes the alignment only when it succeeds.
  int Encajar();
  int EncajarDistancias();
  int EncajarAngulos();
  static int EncajarRectas(CRecta* r1, CRecta* r2);
  static int EncajarRectaArco(CRecta* recta, CArco* arco);
  static int EncajarArcos(CArco* a1, CArco* a2);

  // Removals and vertex replacement; a refusal (0) leaves every element as it was.
  int PuedeSuprimirse(int i);
  int EsUnionDeRectas(int i);
  int EsClotoideDeVertice(int i);
  // The straight before (after) element i, directly or beyond a clothoid from (to) an
  // infinite radius, whose parameter (0 for none) is written even when the search fails.
  int BuscarRectaAnterior(int i, int* recta, double* parametro);
  int BuscarRectaSiguiente(int i, int* recta, double* parametro);
  int ObtenerCurvaDeArco(int i, int* recta1, int* recta2, double* parametro1, double* parametro2);
  // -1, or 1 when the clothoid's arc lies before it, 0 when after it.
  int ObtenerCurvaDeClotoide(int i, int* recta1, int* recta2, int* arco, double* parametro1,
                             double* parametro2);
  int SuprimirElemento(int i);
  int SuprimirEntreRectas(int i);
  int SuprimirArco(int i);
  int SuprimirClotoide(int i);
  // Removes the element and joins the rest on from its start (turned by its azimuth
  // change when conservarAzimut); every chainage and mark 0.
  void QuitarElemento(int i, int conservarAzimut);
  // Elements primero..ultimo replaced by two straights meeting where the tangent lines at
  // the group's ends cross; 0 (nothing changed) when they do not.
  int SustituirPorVertice(int primero, int ultimo);

  // Radius and length edits of curves; 0 (nothing changed) when refused.
  int RedefinirRadiosClotoide(double radioInicial, double radioFinal, CClotoide* clotoide);
  int ModificarRadioInicialClotoide(double radio, CClotoide* clotoide);
  int ModificarRadioFinalClotoide(double radio, CClotoide* clotoide);
  int ModificarRadioParClotoides(double radio, CClotoide* clotoide);
  int ModificarRadioSegundaClotoide(double radio, CClotoide* clotoide);
  // The radius that gives the arc at i the length, searched on a working copy of it and
  // its neighbours (codigo as EncajarArcoSinClotoides), each loop bounded by
  // "IteracionesEncaje".
  int AjustarLongitudArco(int codigo, int i, double longitud);
  // The clothoid at i given the length, the element before it lengthened or shortened
  // until its end meets the element after it in place and direction ("ToleranciaDistancia",
  // "ToleranciaAngular", at most "IteracionesEncaje" steps); written back only then.
  int AjustarLongitudClotoide(int i, double longitud);

  int modificado;  // 1 after an edit
  int estado;
  CEje registros;  // the alignment as records, with its design standard

 private:
  CElementoEje* Elemento(int i) { return *ObtenerElemento(i); }
  // The kind of element i (TIPO_ELEMENTO_...), 0 outside the list.
  int TipoElemento(int i);
  // 1 when the elements given (copies of elements desde, desde + 1, ... as a refit would
  // leave them) join end to start: points within "ToleranciaDistancia", azimuths within
  // ten times "ToleranciaAngular" and radii continuous; then each element takes the
  // geometry of its copy (keeping its chainage, marks and alignment) and the chainages
  // are re-chained from desde. 0, with nothing changed, otherwise.
  int Confirmar(int desde, CElementoEje* const* copias, int n);
  // The elements of the copy (same count) take the places of this list's own, each
  // keeping the chainage and marks of the one it replaces; the copy gets the old ones.
  // modificado is set when the copy's is.
  void AdoptarElementos(CEjeElementos* copia);
  // A refit: the passes run on a working copy, which the list adopts when the errors
  // then count nothing.
  using ErroresUniones = int (CEjeElementos::*)(CVectorBloques<double>*, double);
  using EncajeUnion = int (CEjeElementos::*)(int);
  int EncajarEnCopia(ErroresUniones errores, EncajeUnion encajar, int ultimoDecide,
                     double tolerancia);
  // At most `pasadas` passes over the joints above the tolerance, smallest first. A pass
  // fails when its last fit failed (ultimoDecide) or when none succeeded.
  int Pasadas(ErroresUniones errores, EncajeUnion encajar, int ultimoDecide, double tolerancia,
              int pasadas);
  // The fit of joint k: its gap, or the direction change at its arcs; -1 when nothing
  // is to be done there.
  int EncajarUnionDistancia(int k);
  int EncajarUnionAngular(int k);
  int EncajarArcoAngular(int indice, int k);
  // Destroys element i and closes its slot.
  void Destruir(int i);
  // The symmetric clothoid pair of radius |radio| fitted between working copies of the
  // straights at a and b (b reversed for the fit); on success element `quitar` (when not
  // -1) is destroyed and the pair written onto the straight at a, the clothoids at a + 1
  // and a + 2 and the straight at a + 3.
  int EncajarPar(int a, int b, double radio, int quitar);
};
