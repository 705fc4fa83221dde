/*
 * Holds a triangulated surface as a point list plus a network of edges, per-vertex records and a
 * search tree, and answers location, height and profile queries on it. The parts refer to each
 * other by point and edge index, so a step that moves a point must also rebuild the tree and
 * renumber records and edges, as compaction does. Location starts from the tree's nearest point
 * and widens from there; heights and the quick form of the profile build on it. Between connecting
 * and disconnecting the notifications, edge changes update the records of the thread's current
 * surface.
 */
#include "roadmodel/Superficie.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "roadmodel/IteradoresRed.h"

namespace {

// The surface whose per-point records the edge notifications keep, per thread.
thread_local CSuperficie* g_superficieActual = nullptr;

}  // namespace

// Null on a thread where no surface is connected.
CSuperficie* SuperficieActual() {
  return g_superficieActual;
}

namespace {

// Both ends of the edge gain (+1) or lose (-1) it in the current surface's records.
void ContarAristaEnVertices(int indiceArista, CListaAristas* lista, int cambio) {
  CSuperficie* s = g_superficieActual;
  if (s == nullptr || s->Vertices() == nullptr) return;
  const RegAristaTin arista = *lista->Arista(indiceArista);
  for (int v : arista.vertice) {
    RegVerticeTin* registro = s->Vertices()->Vertice(v);
    registro->numAristas += cambio;
    if (cambio > 0 && registro->aristaInicial == -1) registro->aristaInicial = indiceArista;
    // A vertex that loses its starting edge keeps -1 here until another edge is created at it,
    // even if numAristas is still above 0. That is why PuntoUsado looks at both fields.
    if (cambio < 0 && registro->aristaInicial == indiceArista) registro->aristaInicial = -1;
  }
}

// A profile end that is a position: finite and within COORDENADA_MAXIMA_PERFIL.
bool ExtremoPerfilValido(const RegPunto3D& p) {
  // The comparisons are written so that a NaN fails them, as an infinity does. The height is not
  // examined.
  return std::fabs(p.X) <= COORDENADA_MAXIMA_PERFIL && std::fabs(p.Y) <= COORDENADA_MAXIMA_PERFIL;
}

// Drops the profile points that repeat the one before them in plan (within
// TOLERANCIA_PERFIL_NORTE_SUR): a vertex on the segment is met by every edge that ends
// there. The order is kept.
void QuitarRepetidosPerfil(CConjuntoPuntos3D& salida) {
  const int n = salida.NumPuntos();
  if (n < 2) return;
  std::vector<RegPunto3D> puntos;
  puntos.reserve(n);
  for (int i = 0; i < n; ++i) {
    const RegPunto3D& p = *salida.Punto(i);
    // Measured from the last point kept, not the last one read, so a run of tiny steps cannot
    // vanish whole: at 0, 0.6 and 1.2 tolerances along the line, the second is dropped and the
    // third stays.
    if (!puntos.empty() &&
        std::hypot(p.X - puntos.back().X, p.Y - puntos.back().Y) < TOLERANCIA_PERFIL_NORTE_SUR)
      continue;
    puntos.push_back(p);
  }
  if (static_cast<int>(puntos.size()) == n) return;
  salida.Vaciar();
  for (const RegPunto3D& p : puntos) salida.Anadir(p);
}

}  // namespace

// A notification brings only the edge and its list, so the surface is taken from the thread's
// current one; with none connected, nothing is counted.
void AlCrearAristaSuperficie(int indiceArista, CListaAristas* lista) {
  ContarAristaEnVertices(indiceArista, lista, +1);
}

void AlEliminarAristaSuperficie(int indiceArista, CListaAristas* lista) {
  ContarAristaEnVertices(indiceArista, lista, -1);
}

// ---------------------------------------------------------------------------
// Life cycle

CSuperficie::CSuperficie() {
  // This ends in LiberarRed, which deletes the three network pointers, so they must already be
  // null when the constructor body starts.
  Inicializar();
  // The points are indexed by the network: no search may ever reorder them.
  puntos.FijarSinOrdenar(1);
}

CSuperficie::~CSuperficie() {
  LiberarRed();
  puntos.Liberar();
}

void CSuperficie::Inicializar() {
  for (CListaCapasDibujo& lista : capas) lista.Vaciar();
  cabecera.Inicializar();
  Vaciar();
}

// Resets the header counts and frees the network; the point list itself is not touched.
void CSuperficie::Vaciar() {
  cabecera.numPuntos = 0;
  cabecera.numTriangulos = 0;
  LiberarRed();
}

// The pointers go back to null because the queries read null as "no network", and because a second
// call must find nothing to delete.
void CSuperficie::LiberarRed() {
  delete arbol;
  delete aristas;
  delete vertices;
  arbol = nullptr;
  aristas = nullptr;
  vertices = nullptr;
}

// Makes this surface the current one and remembers the one it displaces, so that work on one
// surface can nest inside work on another. There is room for one predecessor only: nested surfaces
// must disconnect in reverse order, and a surface must disconnect before it connects again. The
// callbacks go onto the edge list that exists now; a list created later does not get them.
void CSuperficie::ConectarNotificaciones(NotificacionArista alEliminar,
                                         NotificacionArista alCrear) {
  superficieAnterior = g_superficieActual;
  g_superficieActual = this;
  if (aristas) {
    aristas->FijarAlEliminarArista(alEliminar);
    aristas->FijarAlCrearArista(alCrear);
  }
}

void CSuperficie::DesconectarNotificaciones() {
  if (aristas) {
    aristas->FijarAlEliminarArista(nullptr);
    aristas->FijarAlCrearArista(nullptr);
  }
  g_superficieActual = superficieAnterior;
  superficieAnterior = nullptr;
}

// ---------------------------------------------------------------------------
// Points and edges

int CSuperficie::IndicePunto(const RegPunto3D& p) {
  if (puntos.AdmiteBusquedaBinaria()) return puntos.BuscarPunto(p);
  if (arbol) return arbol->Buscar(p);
  return -1;
}

int CSuperficie::BuscarPuntoExacto(const RegPunto3D& p) {
  return arbol ? arbol->Buscar(p) : -1;
}

// On success p is overwritten with the stored point, height included; on failure it stays as it
// was.
int CSuperficie::PuntoMasCercano(RegPunto3D& p, double tol) {
  if (arbol == nullptr) return -1;
  const int i = arbol->BuscarMasCercano(p, tol);
  if (i >= 0) p = *puntos.Punto(i);
  return i;
}

int CSuperficie::PuntoUsado(int i) {
  if (vertices == nullptr || i < 0 || i >= vertices->ObtenerNumElementos()) return 0;
  const RegVerticeTin* r = vertices->Vertice(i);
  return r->numAristas != 0 || r->aristaInicial != -1;
}

int CSuperficie::AristaEntre(int a, int b) {
  if (aristas == nullptr || vertices == nullptr) return -1;
  return aristas->AristaEntre(a, b, *vertices);
}

// A triangle has no record of its own: its attribute is stored in each of its three edges, on the
// side facing it. All three are written so that it reads the same from whichever edge the triangle
// is reached.
void CSuperficie::FijarAtributoTriangulo(const RefTriangulo& t, unsigned char atributo) {
  if (!t.EsValido()) return;
  int indices[3];
  t.IndicesAristas(indices);
  t.arista.Arista()->atributo[t.lado] = atributo;
  // Starts at 1 because indices[0] is taken to be t's own edge, already written above. The copy is
  // turned to the other edges so that t stays put.
  for (int k = 1; k < 3; ++k) {
    RefTriangulo paso = t;
    paso.PasarAArista(indices[k]);
    paso.arista.Arista()->atributo[paso.lado] = atributo;
  }
}

// ---------------------------------------------------------------------------
// Location and heights

int CSuperficie::ClasificarEnTriangulo(const RegPunto3D& p, const RefTriangulo& t,
                                       RefArista* arista) {
  // Expects p to lie in t already and only separates the edge case (2, with *arista set) from the
  // interior (3, *arista untouched). The numbers are those LocalizarPunto returns.
  int indices[3];
  t.IndicesAristas(indices);
  for (int e : indices) {
    if (aristas->Arista(e)->ContienePunto(p, TOLERANCIA_LOCALIZACION, Puntos())) {
      *arista = RefArista(e, aristas);
      return 2;
    }
  }
  return 3;
}

// Moves *t from triangle to triangle until it contains p. A 0 does not prove that p is outside the
// network: a hole or a concave border can stop the walk too, so LocalizarPunto goes on to try each
// triangle. After a 0, *t is wherever the walk stopped.
int CSuperficie::CaminarHacia(const RegPunto3D& p, RefTriangulo* t) {
  const RegPunto3D* puntos = Puntos();
  // Each step leaves the triangle through an edge that has p strictly on its far side;
  // a walk longer than the network has edges has gone round in circles.
  const int pasosMaximos = aristas->ObtenerNumElementos();
  int ultima = -1;
  for (int paso = 0; paso < pasosMaximos; ++paso) {
    if (t->Contiene(p, TOLERANCIA_LOCALIZACION, puntos)) return 1;
    int indices[3], vertices[3];
    t->IndicesAristas(indices);
    t->IndicesVertices(vertices);
    int salida = -1;
    for (int e : indices) {
      // The edge just crossed is left out, or the walk could step straight back.
      if (e == ultima) continue;
      const RegAristaTin* arista = aristas->Arista(e);
      const RegPunto3D& a = puntos[arista->vertice[0]];
      const RegPunto3D& b = puntos[arista->vertice[1]];
      int tercero = vertices[0];
      for (int v : vertices) {
        if (!arista->TieneVertice(v)) tercero = v;
      }
      const RegPunto3D& c = puntos[tercero];
      // Signs of two cross products tell on which side of the line a-b the points p and c lie, c
      // being the triangle's third corner. With a (0,0), b (10,0), c (5,5) and p (5,-5), ladoP is
      // -50 and ladoC 50: opposite sides, so the walk leaves here. A p exactly on the line gives 0
      // and is no reason to leave.
      const double ladoP = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
      const double ladoC = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
      if ((ladoP > 0 && ladoC < 0) || (ladoP < 0 && ladoC > 0)) {
        salida = e;
        break;
      }
    }
    if (salida < 0) return 0;
    t->PasarAArista(salida);
    if (!t->CambiarLado()) return 0;  // p lies beyond the network's border
    ultima = salida;
  }
  return 0;
}

// Returns 1 on a network point (*indice), 2 on an edge (*arista), 3 inside a triangle
// (*triangulo), 0 when not found. Only the output that goes with the result may be relied on:
// *indice also receives the nearest point when the result is not 1, and a 2 can come back without
// a triangle. Null outputs are allowed. With buscarTodo 0 the search stops at the edges and
// triangles around the nearest point.
int CSuperficie::LocalizarPunto(const RegPunto3D& p, int buscarTodo, int* indice, RefArista* arista,
                                RefTriangulo* triangulo) {
  int indiceLocal = -1;
  RefArista aristaLocal;
  RefTriangulo trianguloLocal;
  if (!indice) indice = &indiceLocal;
  if (!arista) arista = &aristaLocal;
  if (!triangulo) triangulo = &trianguloLocal;
  if (arbol == nullptr || aristas == nullptr || vertices == nullptr) return 0;

  *indice = arbol->Buscar(p);
  if (*indice >= 0) return 1;
  *indice = arbol->BuscarMasCercano(p, 0);
  if (*indice < 0) return 0;

  CVectorBloques<int> cercanas(128);
  aristas->AristasDeVertice(*indice, *vertices->Vertice(*indice), cercanas);
  const int n = cercanas.ObtenerNumElementos();
  for (int k = 0; k < n; ++k) {
    const int e = *cercanas.ObtenerElemento(k);
    if (aristas->Arista(e)->ContienePunto(p, TOLERANCIA_LOCALIZACION, Puntos())) {
      *arista = RefArista(e, aristas);
      return 2;
    }
  }
  for (int lado = 0; lado < 2; ++lado) {
    for (int k = 0; k < n; ++k) {
      const RefTriangulo t(RefArista(*cercanas.ObtenerElemento(k), aristas), lado);
      if (t.EsValido() && t.Contiene(p, TOLERANCIA_LOCALIZACION, Puntos())) {
        *triangulo = t;
        return ClasificarEnTriangulo(p, t, arista);
      }
    }
  }
  // The nearest point need not be a corner of the triangle around p. In the triangle (0,0),
  // (100,0), (50,2), the point (25,0.1) is 25 from the closest corner but only 3.1 from a network
  // point at (25,-3) across the edge.
  if (!buscarTodo) return 0;
  // Before trying every triangle: walk from the nearest point's first triangle towards p.
  if (n > 0) {
    RefTriangulo t(RefArista(*cercanas.ObtenerElemento(0), aristas));
    if (t.EsValido() && CaminarHacia(p, &t)) {
      *triangulo = t;
      return ClasificarEnTriangulo(p, t, arista);
    }
  }
  CIteradorTriangulos iterador(aristas);
  for (RefTriangulo t = iterador.Siguiente(); t.EsValido(); t = iterador.Siguiente()) {
    if (t.Contiene(p, TOLERANCIA_LOCALIZACION, Puntos())) {
      *triangulo = t;
      return ClasificarEnTriangulo(p, t, arista);
    }
  }
  return 0;
}

// Takes the height from the point, along the edge or within the triangle, according to where p
// falls. Searches the whole network; *cota is untouched when the result is 0.
int CSuperficie::CotaEnPunto(const RegPunto3D& p, double* cota) {
  int indice = -1;
  RefArista arista;
  RefTriangulo triangulo;
  switch (LocalizarPunto(p, 1, &indice, &arista, &triangulo)) {
    case 1:
      *cota = puntos.Punto(indice)->Z;
      return 1;
    case 2:
      *cota = arista.Arista()->CotaEnArista(p, Puntos());
      return 1;
    case 3:
      *cota = triangulo.CotaEnPunto(p, Puntos());
      return 1;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Profiles

int CSuperficie::Perfil(const RegPunto3D& a, const RegPunto3D& b, CConjuntoPuntos3D& salida) {
  if (aristas == nullptr || !ExtremoPerfilValido(a) || !ExtremoPerfilValido(b)) {
    salida.Vaciar();
    return 0;
  }
  // The triangle walk succeeds with no points when both ends share a triangle, so success is
  // judged by its result and not by the count. A walk that fails midway may leave points in
  // salida, which PerfilPorAristas clears first. Both record crossings with edges and do not add a
  // and b themselves.
  if (!PerfilPorTriangulos(a, b, salida, nullptr)) PerfilPorAristas(a, b, salida);
  QuitarRepetidosPerfil(salida);
  return salida.NumPuntos();
}

// Follows the segment from a's triangle to b's, so the crossings come out already in order. Both
// ends must lie inside a triangle next to their nearest point; an end on a point or an edge gives
// 0 before the outputs are touched.
int CSuperficie::PerfilPorTriangulos(const RegPunto3D& a, const RegPunto3D& b,
                                     CConjuntoPuntos3D& salida,
                                     CVectorBloques<int>* aristasCruzadas) {
  RefTriangulo t, destino;
  if (LocalizarPunto(a, 0, nullptr, nullptr, &t) != 3) return 0;
  if (LocalizarPunto(b, 0, nullptr, nullptr, &destino) != 3) return 0;
  salida.Vaciar();
  if (aristasCruzadas) aristasCruzadas->Vaciar();
  const int limite = aristas->ObtenerNumElementos();
  int ultima = -1;
  for (;;) {
    if (t.MismoTriangulo(destino)) return 1;
    int indices[3];
    t.IndicesAristas(indices);
    int cruzada = -1;
    RegPunto3D corte{};
    for (int e : indices) {
      if (e == ultima) continue;
      if (aristas->Arista(e)->CorteConSegmento(a, b, Puntos(), 1, &corte)) {
        cruzada = e;
        break;
      }
    }
    if (cruzada < 0) return 0;
    // A straight segment meets an edge once at most, so more crossings than there are edges means
    // that the walk is looping.
    if (!salida.Anadir(corte) || salida.NumPuntos() > limite) return 0;
    ultima = cruzada;
    if (aristasCruzadas) aristasCruzadas->Anadir(cruzada);
    t.PasarAArista(cruzada);
    // The segment leaves the network here, perhaps only across a hole; the edge-by-edge method can
    // still find the crossings beyond it.
    if (!t.CambiarLado()) return 0;
  }
}

int CSuperficie::PerfilPorAristas(const RegPunto3D& a, const RegPunto3D& b,
                                  CConjuntoPuntos3D& salida) {
  salida.Liberar();
  if (aristas == nullptr) return 0;
  const int n = aristas->ObtenerNumElementos();
  // The crossings come in edge order, which says nothing about their place along the segment;
  // hence the sort below.
  for (int i = 0; i < n; ++i) {
    const RegAristaTin* e = aristas->Arista(i);
    RegPunto3D corte;
    if (!e->EstaEliminada() && e->CorteConSegmento(a, b, Puntos(), 1, &corte)) {
      salida.Anadir(corte);
    }
  }
  bool invertir = a.X > b.X || (a.X == b.X && a.Y > b.Y);
  // On a nearly north-south line, rounding differences in X would decide the sort. Giving all
  // points the same X leaves Y to decide: from (100,50) to (100,10), crossings at Y 20 and 40 sort
  // as 20, 40 and are then inverted to 40, 20, the order from a to b.
  if (std::fabs(a.X - b.X) < TOLERANCIA_PERFIL_NORTE_SUR) {
    for (int i = 0; i < salida.NumPuntos(); ++i) salida.Punto(i)->X = a.X;
    invertir = a.Y > b.Y;
  }
  salida.FijarSinOrdenar(0);
  salida.Ordenar();
  if (invertir) salida.Invertir();
  return salida.NumPuntos();
}

// ---------------------------------------------------------------------------
// Compaction

std::vector<char> CSuperficie::PuntosConAristas() {
  std::vector<char> usado(puntos.NumPuntos(), 0);
  for (int e = 0; e < aristas->ObtenerNumElementos(); ++e) {
    const RegAristaTin* arista = aristas->Arista(e);
    if (arista->EstaEliminada()) continue;
    for (int v : arista->vertice) {
      if (v >= 0 && v < static_cast<int>(usado.size())) usado[v] = 1;
    }
  }
  return usado;
}

int CSuperficie::FusionarPuntosCoincidentes() {
  const int n = puntos.NumPuntos();
  const std::vector<char> conAristas = PuntosConAristas();
  std::vector<int> usados;
  for (int i = 0; i < n; ++i) {
    if (conAristas[i]) usados.push_back(i);
  }
  const RegPunto3D* p = Puntos();
  // The stable sort keeps points of equal position in index order, which puts the lowest index
  // first in its run.
  std::stable_sort(usados.begin(), usados.end(),
                   [p](int x, int y) { return CompararPuntosXY(p[x], p[y]) < 0; });
  CVectorBloques<int> representante(128);
  for (int i = 0; i < n; ++i) representante.Anadir(i);
  bool fusion = false;
  for (std::size_t k = 1; k < usados.size(); ++k) {
    // Going through the previous point's representative carries the first index along the run: for
    // coincident points 3, 7 and 9, 7 maps to 3, and 9 maps to 3 by way of 7.
    const int primero = *representante.ObtenerElemento(usados[k - 1]);
    if (CompararPuntosXY(p[usados[k]], p[primero]) == 0) {
      *representante.ObtenerElemento(usados[k]) = primero;  // the lowest index of the run
      fusion = true;
    }
  }
  if (!fusion) return 0;
  aristas->RenumerarVertices(representante);
  // An edge between two merged points has shrunk to nothing: its triangles had no area.
  CVectorBloques<int> enlaces(128);
  for (int e = 0; e < aristas->ObtenerNumElementos(); ++e) {
    const RegAristaTin* arista = aristas->Arista(e);
    if (!arista->EstaEliminada() && arista->vertice[0] == arista->vertice[1]) {
      aristas->EliminarArista(e, enlaces);
    }
  }
  // A collapsed triangle leaves two edges with the same ends: in 3-7-12 with 7 merged into 3, both
  // 3-12 and 7-12 are now 3-12. The merged points stay in the list without edges until Compactar
  // removes them.
  UnirAristasRepetidas();
  vertices->Reconstruir(n, *aristas);
  return 1;
}

void CSuperficie::UnirAristasRepetidas() {
  std::map<std::pair<int, int>, int> primera;
  for (int e = 0; e < aristas->ObtenerNumElementos(); ++e) {
    RegAristaTin* arista = aristas->Arista(e);
    if (arista->EstaEliminada()) continue;
    // Ordered ends, so that 3-12 and 12-3 count as the same edge.
    const auto clave = std::minmax(arista->vertice[0], arista->vertice[1]);
    auto [posicion, nueva] = primera.emplace(clave, e);
    if (nueva) continue;
    const int a = posicion->second;
    RegAristaTin* destino = aristas->Arista(a);
    // Joining needs one triangle on each edge, since an edge has only two sides. Otherwise both
    // edges stay as they are.
    if (destino->NumTriangulos() != 1 || arista->NumTriangulos() != 1) continue;
    // e's triangle moves onto a's free side; its two other edges link to a instead.
    const int lado = arista->TieneLado(0) ? 0 : 1;
    // The links are stored in pairs, one pair per side: side 0 uses entries 0 and 1, side 1
    // entries 2 and 3.
    const int l1 = arista->vecino[2 * lado], l2 = arista->vecino[2 * lado + 1];
    const unsigned char atributo = arista->atributo[lado];
    const int ladoDestino = destino->FijarLado(-1, l1, l2);
    destino->atributo[ladoDestino] = atributo;
    aristas->Arista(l1)->SustituirVecino(e, a);
    aristas->Arista(l2)->SustituirVecino(e, a);
    arista = aristas->Arista(e);
    for (int& enlace : arista->vecino) enlace = -1;
    arista->MarcarEliminada();
  }
}

// Removes the points without edges by moving points from the back into the gaps, so neither the
// order of the points nor indices held by callers survive.
void CSuperficie::Compactar(int reconstruir) {
  if (arbol == nullptr || aristas == nullptr || vertices == nullptr) return;
  FusionarPuntosCoincidentes();
  const int n = puntos.NumPuntos();
  // A point is used when a live edge ends at it: the edges decide, whatever the
  // per-point records of a file say, so that no edge is left on a moved point.
  const std::vector<char> conAristas = PuntosConAristas();
  CVectorBloques<int> nuevoIndice(128);
  for (int i = 0; i < n; ++i) nuevoIndice.Anadir(conAristas[i] ? i : -1);
  auto usado = [&](int i) { return *nuevoIndice.ObtenerElemento(i) != -1; };
  RegPunto3D* p = Puntos();
  int fin = n;  // points [0, fin) still to keep
  while (fin > 0 && !usado(fin - 1)) --fin;
  // Example with six points, of which 0, 2 and 5 are used: slot 1 takes point 5, then 4 and 3 fall
  // off the back, and fin ends at 3 with 0, 2 and 5 now at 0, 2 and 1.
  for (int i = 0; i < fin; ++i) {
    if (usado(i)) continue;
    // The last point kept (a used one, beyond i) fills the unused slot i.
    p[i] = p[fin - 1];
    *nuevoIndice.ObtenerElemento(fin - 1) = i;
    --fin;
    // Slots up to i now hold used points, whatever their old index says: only the
    // unused points beyond i are dropped from the back.
    while (fin > i + 1 && !usado(fin - 1)) --fin;
  }
  // With nothing dropped, no point has moved, and the tree and the indices still hold.
  if (fin < n) {
    puntos.Truncar(fin);
    puntos.MarcarDesordenado();
    cabecera.numPuntos = fin;
    delete arbol;
    arbol = ConstruirArbolPuntos(Puntos(), fin);
    // No point left (or no memory for the tree): an empty tree keeps the network whole.
    if (arbol == nullptr)
      arbol = new CNodoCuaternario(RegPunto3D{}, RegPunto3D{}, CAPACIDAD_HOJA_CUATERNARIO);
    vertices->Renumerar(fin, nuevoIndice);
    aristas->RenumerarVertices(nuevoIndice);
  }
  // The records keep edge indices (aristaInicial), so they are rebuilt once the edge list has been
  // compacted. With reconstruir 0 the deleted edges stay in place and edge indices do not change.
  if (reconstruir && aristas->Compactar()) vertices->Reconstruir(fin, *aristas);
}
