// A project's terrain surface: a triangulated irregular network over survey points,
// read from the project's surface file (extension "sup"). It answers where a plan
// position falls in the network, the ground height there and the ground profile along a
// segment. The program triangulates nothing: a network comes from a surface file or from
// the text form (points, then triangles as point indexes).
//
// Surface file (little-endian; integers 32-bit, reals IEEE 754 doubles):
//  1. the header, 208 bytes (RegCabeceraSuperficie, coded field by field);
//  2. the layers of the first, second and third lists (counts in the header), each in
//     the length-prefixed form of RegCapaSuperficie;
//  3. the point count n;
//  4. for n > 0: n points of 24 bytes (X, Y, Z), the edge block and the per-point block
//     (RedTriangulada.h).
//
// A surface object belongs to the thread that built it. The edge notifications that
// keep the per-point records while a network is built reach "the current surface",
// which is a per-thread value: the drawing worker builds its own surface apart from the
// user-interface thread's.
#pragma once

#include <vector>

#include "roadmodel/CapaDibujo.h"
#include "roadmodel/ConjuntoPuntos3D.h"
#include "roadmodel/NodoCuaternario.h"
#include "roadmodel/RedTriangulada.h"

constexpr int TAM_CABECERA_SUPERFICIE = 208;
constexpr char FIRMA_SUPERFICIE[] = "SUP";
constexpr int TAM_PUNTO_SUPERFICIE = 24;  // bytes of a point on file
// Positions, edges and triangles are located within a millimetre (areas in m²).
constexpr double TOLERANCIA_LOCALIZACION = 0.001;
// A profile whose ends differ by less than this in X runs north-south (metres).
constexpr double TOLERANCIA_PERFIL_NORTE_SUR = 1e-6;
// A profile end further out than this (metres, in X or Y), or not a number, is no
// position: no survey reaches a million kilometres, and beyond 1e154 the products of
// the crossing computation overflow.
constexpr double COORDENADA_MAXIMA_PERFIL = 1e9;

// The header of a surface file, kept in memory as stored. Only tamano, firma and the
// three layer counts steer the reading; numPuntos and numTriangulos size the lists made
// while reading; the settings are carried and never interpreted.
struct RegCabeceraSuperficie {
  int tamano;     // 208 in a valid file
  char firma[4];  // "SUP" and a zero byte
  RegCapaSuperficie capasCabecera[3];
  int entero1;
  int entero2;
  int entero3;
  int entero4;
  double real1;
  int entero5;
  int numCapas1;
  int numCapas2;
  int numCapas3;
  int numPuntos;
  int numTriangulos;
  double real2;
  double real3;

  RegCabeceraSuperficie() { Inicializar(); }
  // The values after construction: empty header layers, entero1 1, real1 50.0,
  // real2 and real3 0.001, everything else 0 (tamano and firma are set when writing).
  void Inicializar();
  void Codificar(unsigned char* bytes) const;    // 208 bytes
  void Decodificar(const unsigned char* bytes);  // 208 bytes
};

class CSuperficie {
 public:
  CSuperficie();
  ~CSuperficie();
  CSuperficie(const CSuperficie&) = delete;
  CSuperficie& operator=(const CSuperficie&) = delete;

  // Empties the three layer lists, puts the header defaults in place, then Vaciar.
  void Inicializar();
  // Header point and triangle counts 0 and LiberarRed; points and layers stay.
  void Vaciar();
  // Destroys the tree, the edge list and the per-point list.
  void LiberarRed();

  // Reads a surface file: 1 on success. 0, with the surface exactly as it was, for a file
  // that cannot be opened, a header of another size or signature, a count that is
  // negative or more than the rest of the file can hold, a block cut short, an edge block
  // of another version that holds records, a per-point block of another version or of
  // another count than the points, an index or link outside its list, a per-point start
  // edge that is not a live edge of its point, or a layer name longer than 31 characters.
  int Leer(const char* ruta);
  // Reads the header and the three layer lists alone (in the length-prefixed form that
  // Grabar writes), refusing what Leer refuses in them; the points and the network stay
  // as they are. 1 on success, 0 (nothing changed) on failure.
  int LeerCapas(const char* ruta);
  // Compacts (Compactar(1)) and writes the surface, replacing the file atomically. The
  // header's triangle count on success; 0 when anything could not be written (the file
  // is then as it was).
  int Grabar(const char* ruta);
  // Builds the surface from the text form: N, N lines "X Y Z", M, M lines of three
  // point indexes counted from 0. 1 on success. 0, with an empty surface, for a file that
  // cannot be opened, N <= 0, M < 0, a missing line or field, an index outside 0..N-1, a
  // triangle that repeats a point or whose edge already carries two triangles.
  int ImportarTexto(const char* ruta);
  // Drops the points that no edge uses (two used points at one X and Y become one) and,
  // with reconstruir, compacts the edge list. Only for a surface with a network.
  void Compactar(int reconstruir);

  int NumPuntos() const { return cabecera.numPuntos; }
  RegPunto3D* Puntos() { return puntos.Datos(); }
  RegPunto3D* Punto(int i) { return puntos.Punto(i); }
  CConjuntoPuntos3D& ConjuntoPuntos() { return puntos; }
  // The point with exactly p's X and Y: by the point set's binary search when it admits
  // one, else by the tree; -1 when none.
  int IndicePunto(const RegPunto3D& p);
  // The tree's exact lookup; -1 without a tree.
  int BuscarPuntoExacto(const RegPunto3D& p);
  // The nearest point within tol (tol 0: at any distance); its coordinates are copied
  // into p. -1 when there is none or no tree.
  int PuntoMasCercano(RegPunto3D& p, double tol);
  // 1 when point i has a per-point record that counts edges or names a start edge.
  int PuntoUsado(int i);
  int AristaEntre(int a, int b);
  RefArista RefAristaPorIndice(int i) { return RefArista(i, aristas); }
  void FijarAtributoTriangulo(const RefTriangulo& t, unsigned char atributo);

  // Where p falls: 0 outside the network, 1 on a surface point (*indice), 2 on an edge
  // (*arista), 3 inside a triangle (*triangulo); all within TOLERANCIA_LOCALIZACION. The
  // search starts at the nearest surface point; with buscarTodo, when the triangles round
  // that point do not hold p, it walks from them towards p and at last tries every
  // triangle.
  int LocalizarPunto(const RegPunto3D& p, int buscarTodo, int* indice, RefArista* arista,
                     RefTriangulo* triangulo);
  // 1 and the surface height at p's X and Y; 0 (cota untouched) outside the network.
  int CotaEnPunto(const RegPunto3D& p, double* cota);
  // The crossings of the segment a-b with the network's edges, with their heights, from
  // a to b (the ends themselves never), a vertex on the segment once however many edges
  // meet there; their number, 0 without a network or with an end that is no position
  // (COORDENADA_MAXIMA_PERFIL).
  int Perfil(const RegPunto3D& a, const RegPunto3D& b, CConjuntoPuntos3D& salida);
  // The walk from a's triangle to b's through the triangles the segment passes: 1 when
  // it arrived; 0 when an end is not strictly inside a triangle or the walk is lost.
  int PerfilPorTriangulos(const RegPunto3D& a, const RegPunto3D& b, CConjuntoPuntos3D& salida,
                          CVectorBloques<int>* aristasCruzadas);
  // Every crossing with a live edge, ordered from a to b; their number.
  int PerfilPorAristas(const RegPunto3D& a, const RegPunto3D& b, CConjuntoPuntos3D& salida);

  // Makes this surface the current one of the calling thread (the previous one saved)
  // and installs the two functions in its edge list.
  void ConectarNotificaciones(NotificacionArista alEliminar, NotificacionArista alCrear);
  // Restores the default notifications and the previous current surface.
  void DesconectarNotificaciones();

  int Entero2() const { return cabecera.entero2; }
  int Entero3() const { return cabecera.entero3; }
  int Entero4() const { return cabecera.entero4; }
  void FijarEntero2(int v) { cabecera.entero2 = v; }
  void FijarEntero3(int v) { cabecera.entero3 = v; }
  void FijarEntero4(int v) { cabecera.entero4 = v; }
  double Real1() const { return cabecera.real1; }

  RegCabeceraSuperficie& Cabecera() { return cabecera; }
  // The first (0), second (1) and third (2) layer lists.
  CListaCapasDibujo& Capas(int k) { return capas[k]; }
  CNodoCuaternario* Arbol() { return arbol; }
  CListaAristas* Aristas() { return aristas; }
  CListaVerticesTin* Vertices() { return vertices; }

 private:
  friend struct LecturaSuperficie;

  // Step 5 and 6 of LocalizarPunto for a triangle that holds p: 2 on one of its edges
  // (*arista set), else 3.
  int ClasificarEnTriangulo(const RegPunto3D& p, const RefTriangulo& t, RefArista* arista);
  // Walks from triangle *t towards p, one neighbour at a time; 1 with *t a triangle that
  // holds p, 0 when the walk meets the border or goes round.
  int CaminarHacia(const RegPunto3D& p, RefTriangulo* t);
  // Per point, 1 when a live edge ends at it.
  std::vector<char> PuntosConAristas();
  // Two used points at exactly one X and Y become the first of them; 1 when any did.
  int FusionarPuntosCoincidentes();
  // The network's edges between the same two points, where two each carry one triangle,
  // become one edge with both.
  void UnirAristasRepetidas();

  CListaCapasDibujo capas[3];
  CSuperficie* superficieAnterior = nullptr;
  RegCabeceraSuperficie cabecera;
  CConjuntoPuntos3D puntos;
  CNodoCuaternario* arbol = nullptr;
  CListaAristas* aristas = nullptr;
  CListaVerticesTin* vertices = nullptr;
};

// The edge notifications of a surface: the per-point records of the calling thread's
// current surface follow the edges created and those about to lose their last
// triangle. Without a current surface they do nothing.
void AlCrearAristaSuperficie(int indiceArista, CListaAristas* lista);
void AlEliminarAristaSuperficie(int indiceArista, CListaAristas* lista);
// The calling thread's current surface, or null.
CSuperficie* SuperficieActual();
