// The queries by chainage on long roads: a model of 10,000 sections answers as the same
// queries on a model of only the sections around the chainage (whose answers cannot
// depend on how the sections are found), bit for bit, at chainages on sections, between
// them, before the first and after the last; and a query's time does not grow with the
// number of sections.
#include <gtest/gtest.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/RangoPk.h"
#include "roadmodel/SeccionesCarretera.h"
#include "tests/roadmodel/transversales_fixture.h"

namespace {

using transversales_prueba::PruebaTransversales;

// One generated section: its chainage and its (offset, height, code) vertices, left to
// right, with an axis vertex and a varying number of vertices a side.
struct SeccionGenerada {
  double pk;
  std::vector<RegPuntoTransversal> vertices;
};

// A road of n sections about 5 m apart (irregular spacing), as a script would write it.
std::vector<SeccionGenerada> GenerarCarretera(int n, unsigned semilla) {
  std::mt19937 azar(semilla);
  std::uniform_real_distribution<double> paso(2.0, 8.0), caida(-3.0, 3.0), talud(20.0, 70.0);
  std::uniform_int_distribution<int> lado(2, 5);
  std::vector<SeccionGenerada> secciones;
  double pk = 1000.0;
  for (int s = 0; s < n; ++s) {
    // Chainages on the millimetre, as the files hold them.
    pk = std::round((pk + paso(azar)) * 1000.0) / 1000.0;
    const double eje = 100.0 + 0.002 * pk;
    SeccionGenerada seccion{pk, {}};
    auto vertice = [&](double d, double z, const char* codigo) {
      seccion.vertices.push_back(transversales_prueba::Punto(pk, d, z, codigo));
    };
    const int izquierdos = lado(azar), derechos = lado(azar);
    for (int k = izquierdos; k >= 1; --k) {
      vertice(-2.0 * k, eje + caida(azar) * 0.02 * k - (k == izquierdos ? talud(azar) / 10 : 0),
              k == izquierdos ? "T"
              : k == 1        ? "B"
                              : "C");
    }
    vertice(0.0, eje, "EJE");
    for (int k = 1; k <= derechos; ++k) {
      vertice(2.0 * k, eje + caida(azar) * 0.02 * k + (k == derechos ? talud(azar) / 10 : 0),
              k == derechos ? "T"
              : k == 1      ? "B"
                            : "C");
    }
    secciones.push_back(seccion);
  }
  return secciones;
}

void Llenar(CConjuntoTransversales* conjunto, const std::vector<SeccionGenerada>& secciones,
            int desde, int hasta) {
  conjunto->vertices.Vaciar();
  for (int s = desde; s < hasta; ++s)
    for (const auto& v : secciones[s].vertices) conjunto->vertices.Anadir(v);
}

void Llenar(CSeccionesCarretera* modelo, const std::vector<SeccionGenerada>& secciones, int desde,
            int hasta) {
  modelo->puntos.Vaciar();
  for (int s = desde; s < hasta; ++s) {
    for (const auto& v : secciones[s].vertices) {
      RegPuntoSeccion p{};
      p.pk = v.pk;
      p.desplazamiento = v.desplazamiento;
      p.X = 500000.0 + v.pk;
      p.Y = 4400000.0 + v.desplazamiento;
      p.cota = v.cota;
      std::snprintf(p.codigo, sizeof p.codigo, "%s", v.codigo);
      modelo->puntos.Anadir(p);
    }
  }
}

// Query chainages: on every 37th section, exactly and half the tolerance off,
// between sections, before the first and after the last.
std::vector<double> Chainages(const std::vector<SeccionGenerada>& secciones) {
  std::vector<double> pks = {secciones.front().pk - 50.0, secciones.front().pk - 1e-5,
                             secciones.back().pk + 1e-5, secciones.back().pk + 50.0};
  for (size_t s = 0; s < secciones.size(); s += 37) {
    const double pk = secciones[s].pk;
    pks.push_back(pk);
    pks.push_back(pk + 0.5e-4);
    if (s + 1 < secciones.size()) pks.push_back((pk + secciones[s + 1].pk) / 2 + 0.013);
  }
  pks.push_back(secciones.front().pk);
  pks.push_back(secciones.back().pk);
  return pks;
}

// The sections of the small model for a query at pk: two before and two after it, and
// the first two and the last two of the road (the ends answer for chainages outside).
std::vector<SeccionGenerada> Alrededor(const std::vector<SeccionGenerada>& secciones, double pk) {
  const int n = static_cast<int>(secciones.size());
  int k = 0;
  while (k < n && secciones[k].pk < pk - 1.0) ++k;  // a plain scan, the test's own
  std::vector<SeccionGenerada> resultado;
  for (int s = 0; s < n; ++s) {
    if (s < 2 || s >= n - 2 || (s >= k - 2 && s <= k + 3)) resultado.push_back(secciones[s]);
  }
  return resultado;
}

// Every answer of a query as text with its doubles' bits, so that answers compare exactly.
struct Respuestas {
  std::vector<std::string> lineas;
  void Anotar(const char* nombre, int resultado, std::initializer_list<double> valores) {
    std::string linea = std::string(nombre) + " " + std::to_string(resultado);
    for (double v : valores) {
      char texto[64];
      std::snprintf(texto, sizeof texto, " %a", v);
      linea += texto;
    }
    lineas.push_back(linea);
  }
};

Respuestas ConsultarTransversales(CConjuntoTransversales& c, double pk) {
  Respuestas r;
  char corto[TAM_TEXTO_TRANSVERSAL], largo[TAM_TEXTO_TRANSVERSAL];
  double a = -1, b = -1, z = -1, w = -1;
  int interpolado = -1;
  r.Anotar("PkEnSeccion", c.PkEnSeccion(pk), {});
  r.Anotar("PkAnterior", c.PkAnterior(pk, &a), {a});
  r.Anotar("PkSiguiente", c.PkSiguiente(pk, &b), {b});
  r.Anotar("PkSeccionMenorDistancia", 1, {c.PkSeccionMenorDistancia(pk)});
  for (double d : {-7.5, -2.0, 0.0, 1.3, 9.0}) {
    z = -1;
    r.Anotar("CotaEnPkDesplazamiento",
             c.CotaEnPkDesplazamiento(&z, pk, d, &interpolado, corto, largo),
             {z, double(interpolado)});
    double altura = -1, talud = -1, cota = -1, desplazamiento = -1;
    r.Anotar("TramoEnPkDesplazamiento",
             c.TramoEnPkDesplazamiento(&altura, &talud, &cota, &desplazamiento, pk, d, &interpolado,
                                       corto, largo),
             {altura, talud, cota, desplazamiento});
  }
  for (int lado : {0, 1}) {
    z = -1;
    r.Anotar("TaludEnPk", c.TaludEnPk(&z, pk, lado, &interpolado, corto, largo), {z});
    double altura = -1, cota = -1, desplazamiento = -1;
    r.Anotar("BordeEnPk",
             c.BordeEnPk(&altura, &cota, &desplazamiento, pk, lado, &interpolado, corto, largo),
             {altura, cota, desplazamiento});
    int indice = -1;
    r.Anotar("BuscarPuntoExtremo", c.BuscarPuntoExtremo(&indice, pk, lado), {});
    if (c.PkEnSeccion(pk)) {
      z = -1;
      r.Anotar("CotaPorCodigo", c.CotaPorCodigo(&z, "B", pk, lado), {z});
    }
  }
  r.Anotar("CotaEjeEnPk", c.CotaEjeEnPk(&z, &w, &a, &b, &b, &interpolado, pk, corto, largo),
           {z, w, a});
  r.Anotar("LimitesSeccionEnPk", c.LimitesSeccionEnPk(&a, &b, pk), {a, b});
  CVectorBloques<double> desplazamientos(128), cotas(128);
  r.Anotar("PerfilSeccionCercana", c.ObtenerPerfilSeccionCercana(desplazamientos, cotas, pk), {});
  for (int i = 0; i < desplazamientos.ObtenerNumElementos(); ++i)
    r.Anotar("  punto", 1, {*desplazamientos.ObtenerElemento(i), *cotas.ObtenerElemento(i)});
  return r;
}

Respuestas ConsultarCarretera(const CSeccionesCarretera& m, double pk) {
  Respuestas r;
  char corto[TAM_TEXTO_CARRETERA], largo[TAM_TEXTO_CARRETERA];
  double a = -1, b = -1, z = -1;
  int interpolado = -1;
  r.Anotar("BuscarPkAnterior", m.BuscarPkAnterior(pk, &a), {a});
  r.Anotar("BuscarPkSiguiente", m.BuscarPkSiguiente(pk, &b), {b});
  r.Anotar("LimitesSeccion", m.LimitesSeccion(&a, &b, pk), {a, b});
  for (double d : {-7.5, -2.0, 0.0, 1.3, 9.0}) {
    z = -1;
    r.Anotar("CotaEnPkDesplazamientoInterpolada",
             m.CotaEnPkDesplazamientoInterpolada(&z, pk, d, &interpolado, corto, largo),
             {z, double(interpolado)});
    z = -1;
    r.Anotar("PendienteTransversalEnPk",
             m.PendienteTransversalEnPk(&z, pk, d, &interpolado, corto, largo), {z});
  }
  for (int lado : {0, 1}) {
    z = -1;
    r.Anotar("PendienteCodigoEnPk",
             m.PendienteCodigoEnPk(&z, pk, "B", lado, &interpolado, corto, largo), {z});
    CVectorBloques<RegPuntoLadoSeccion> lado_(128);
    r.Anotar("SeccionEnPkLadoInterpolada",
             m.SeccionEnPkLadoInterpolada(&lado_, pk, lado, corto, largo), {});
    for (int i = 0; i < lado_.ObtenerNumElementos(); ++i)
      r.Anotar("  punto", 1,
               {lado_.ObtenerElemento(i)->desplazamiento, lado_.ObtenerElemento(i)->cota});
    int indice = -1;
    r.Anotar("BuscarPuntoExtremo", m.BuscarPuntoExtremo(&indice, pk, lado), {});
  }
  return r;
}

class ConsultasIndexadas : public PruebaTransversales {};

TEST_F(ConsultasIndexadas, TenThousandSectionsAnswerAsTheSectionsAroundTheChainage) {
  const auto secciones = GenerarCarretera(10000, 77);
  CConjuntoTransversales grande;
  Llenar(&grande, secciones, 0, static_cast<int>(secciones.size()));
  CSeccionesCarretera modelo;
  Llenar(&modelo, secciones, 0, static_cast<int>(secciones.size()));
  int comparadas = 0;
  for (double pk : Chainages(secciones)) {
    const auto alrededor = Alrededor(secciones, pk);
    CConjuntoTransversales pequeno;
    Llenar(&pequeno, alrededor, 0, static_cast<int>(alrededor.size()));
    CSeccionesCarretera modeloPequeno;
    Llenar(&modeloPequeno, alrededor, 0, static_cast<int>(alrededor.size()));
    ASSERT_EQ(ConsultarTransversales(grande, pk).lineas, ConsultarTransversales(pequeno, pk).lineas)
        << "pk " << pk;
    ASSERT_EQ(ConsultarCarretera(modelo, pk).lineas, ConsultarCarretera(modeloPequeno, pk).lineas)
        << "pk " << pk;
    ++comparadas;
  }
  EXPECT_GT(comparadas, 800);
  // The answers are real ones: a height between sections and the neighbours of a section.
  double cota, anterior;
  int interpolado;
  char corto[TAM_TEXTO_TRANSVERSAL], largo[TAM_TEXTO_TRANSVERSAL];
  const double entre = (secciones[5000].pk + secciones[5001].pk) / 2;
  ASSERT_EQ(grande.CotaEnPkDesplazamiento(&cota, entre, 0.0, &interpolado, corto, largo), 1);
  EXPECT_EQ(interpolado, 1);
  EXPECT_NEAR(cota, 100.0 + 0.002 * entre, 1e-9);
  ASSERT_EQ(grande.PkAnterior(secciones[5000].pk, &anterior), 1);
  EXPECT_EQ(anterior, secciones[4999].pk);
}

// A list changed out of chainage order after a query is scanned again, as before: the
// answers follow the list as it is.
TEST_F(ConsultasIndexadas, AListChangedOutOfOrderIsScannedAsItIs) {
  CConjuntoTransversales c;
  for (double pk : {0.0, 50.0, 100.0}) {
    c.vertices.Anadir(transversales_prueba::Punto(pk, -5, 1));
    c.vertices.Anadir(transversales_prueba::Punto(pk, 5, 1));
  }
  double anterior = -1;
  ASSERT_EQ(c.PkAnterior(70, &anterior), 1);
  EXPECT_EQ(anterior, 50.0);
  // 0, 0, 50, 50, 100, 100 becomes 0, 0, 100, 50, 100, 100: the first vertex at or past
  // 70 is the third, so the scan's previous chainage is 0.
  c.vertices.ObtenerElemento(2)->pk = 100.0;
  ASSERT_EQ(c.PkAnterior(70, &anterior), 1);
  EXPECT_EQ(anterior, 0.0);
}

// The queries read a sorted model's offsets and heights from the table's copy: a point
// changed after a query answers with its new values.
TEST_F(ConsultasIndexadas, APointChangedAfterAQueryAnswersWithItsNewValues) {
  const auto secciones = GenerarCarretera(50, 3);
  CSeccionesCarretera modelo;
  Llenar(&modelo, secciones, 0, static_cast<int>(secciones.size()));
  CConjuntoTransversales conjunto;
  Llenar(&conjunto, secciones, 0, static_cast<int>(secciones.size()));
  const double pk = secciones[20].pk;
  char corto[TAM_TEXTO_CARRETERA], largo[TAM_TEXTO_CARRETERA];
  double cota = -1;
  int interpolado = -1, eje = -1;
  ASSERT_EQ(modelo.BuscarPkDesplazamiento(&eje, pk, 0.0), 1);
  ASSERT_EQ(modelo.CotaEnPkDesplazamientoInterpolada(&cota, pk, 0.0, &interpolado, corto, largo),
            1);
  EXPECT_EQ(cota, 100.0 + 0.002 * pk);
  ASSERT_EQ(conjunto.CotaEnPkDesplazamiento(&cota, pk, 0.0, &interpolado, corto, largo), 1);
  EXPECT_EQ(cota, 100.0 + 0.002 * pk);
  // The axis point 1 m up, and its right neighbour moved to 0.5 m: half-way there the
  // height is the mean of the two.
  modelo.puntos.ObtenerElemento(eje)->cota += 1.0;
  modelo.puntos.ObtenerElemento(eje + 1)->desplazamiento = 0.5;
  conjunto.vertices.ObtenerElemento(eje)->cota += 1.0;
  conjunto.vertices.ObtenerElemento(eje + 1)->desplazamiento = 0.5;
  const double arriba = modelo.puntos.Leer(eje).cota, vecina = modelo.puntos.Leer(eje + 1).cota;
  ASSERT_EQ(modelo.CotaEnPkDesplazamientoInterpolada(&cota, pk, 0.0, &interpolado, corto, largo),
            1);
  EXPECT_EQ(cota, arriba);
  ASSERT_EQ(modelo.CotaEnPkDesplazamientoInterpolada(&cota, pk, 0.25, &interpolado, corto, largo),
            1);
  EXPECT_DOUBLE_EQ(cota, (arriba + vecina) / 2);
  ASSERT_EQ(conjunto.CotaEnPkDesplazamiento(&cota, pk, 0.0, &interpolado, corto, largo), 1);
  EXPECT_EQ(cota, arriba);
  ASSERT_EQ(conjunto.CotaEnPkDesplazamiento(&cota, pk, 0.25, &interpolado, corto, largo), 1);
  EXPECT_DOUBLE_EQ(cota, (arriba + vecina) / 2);
}

// ---------------------------------------------------------------------------
// The searches themselves, over lists of bare chainages.

struct PkPrueba {
  double pk;
};

constexpr double kTolerancia = 1e-4;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

void Rellenar(CVectorPorPk<PkPrueba>* lista, const std::vector<double>& pks) {
  lista->Vaciar();
  for (double pk : pks) lista->Anadir(PkPrueba{pk});
}

// The run of the elements within the tolerance of pk as a plain scan finds it: from the
// first number not left of the tolerance to the first one past it.
void RangoPorRecorrido(const std::vector<double>& pks, double pk, int* primero, int* fin) {
  const int n = static_cast<int>(pks.size());
  int numeros = 0;
  while (numeros < n && !std::isnan(pks[numeros])) ++numeros;
  if (!std::isfinite(pk)) {
    *primero = 0;
    *fin = n;
    return;
  }
  int a = 0;
  while (a < numeros && !(pks[a] - pk > -kTolerancia)) ++a;
  *primero = a;
  while (a < numeros && std::fabs(pks[a] - pk) < kTolerancia) ++a;
  *fin = a;
}

// Every chainage of the list, each a little off both ways, and the values around them.
std::vector<double> ChainagesDePrueba(const std::vector<double>& pks) {
  std::vector<double> consultas = {kNaN, kInf, -kInf, 0.0, -0.0, -1e9, 1e9};
  for (double pk : pks) {
    for (double delta : {0.0, 0.5e-4, -0.5e-4, 1e-4, -1e-4, 1.5e-4, -1.5e-4, 2.5, -2.5})
      consultas.push_back(pk + delta);
  }
  return consultas;
}

std::vector<double> CarreteraDePrueba() {
  // 10,000 sections of three points at irregular spacing, a few a tolerance apart.
  std::mt19937 azar(5);
  std::uniform_real_distribution<double> paso(2.0, 8.0);
  std::vector<double> pks;
  double pk = 0.0;
  for (int s = 0; s < 10000; ++s) {
    pk += s % 997 == 3 ? 0.5e-4 : std::round(paso(azar) * 1000.0) / 1000.0;
    for (int k = 0; k < 3; ++k) pks.push_back(pk);
  }
  return pks;
}

// On a sorted list the searches give a scan's answers and read no element: the chainages
// come from the list's compact table, so a long road's large records stay out of the
// search (a record read a probe is a cache miss a probe).
TEST(BusquedasPorPk, SortedListsAnswerAsAScanWithoutReadingTheList) {
  const std::vector<std::vector<double>> listas = {
      {},
      {5.0},
      {0.0, 0.0, 0.0, 5.0, 5.0, 10.0},
      {-0.0, 0.0, 0.0, 1e-5, 2e-5, 3.0, 3.0 + 0.5e-4, 3.0 + 1.5e-4},
      {-kInf, -kInf, 1.0, 2.0, kInf},
      {1.0, 1.0, 2.0, kNaN, kNaN},
      {kNaN, kNaN},
      CarreteraDePrueba(),
  };
  for (const auto& pks : listas) {
    CVectorPorPk<PkPrueba> lista;
    Rellenar(&lista, pks);
    OrdenPorPk orden;
    const TablaPk* tabla = orden.Tabla(lista);
    ASSERT_NE(tabla, nullptr) << pks.size() << " chainages";
    const int n = static_cast<int>(pks.size());
    int lecturas = 0;
    auto pkDe = [&](int i) {
      ++lecturas;
      return lista.Leer(i).pk;
    };
    std::vector<double> consultas = ChainagesDePrueba(pks);
    if (pks.size() > 100) consultas.resize(3000);
    for (double pk : consultas) {
      SCOPED_TRACE(::testing::Message() << pks.size() << " chainages, pk " << pk);
      int primero, fin, esperadoPrimero, esperadoFin;
      RangoPkOrdenado(tabla, n, pk, kTolerancia, &primero, &fin);
      RangoPorRecorrido(pks, pk, &esperadoPrimero, &esperadoFin);
      EXPECT_EQ(primero, esperadoPrimero);
      EXPECT_EQ(fin, esperadoFin);
      for (int desde : {0, 1, 3, n}) {
        EXPECT_EQ(PrimeroPkMayorIgual(tabla, desde, n, pk, pkDe),
                  PrimeroPkMayorIgual(nullptr, desde, n, pk, [&](int i) { return pks[i]; }))
            << "from " << desde;
      }
      for (int hasta : {n - 1, n - 2, std::min(n - 1, 0), -1}) {
        EXPECT_EQ(UltimoPkMenorIgual(tabla, hasta, pk, pkDe),
                  UltimoPkMenorIgual(nullptr, hasta, pk, [&](int i) { return pks[i]; }))
            << "up to " << hasta;
      }
    }
    EXPECT_EQ(lecturas, 0) << pks.size() << " chainages";
  }
}

// The table follows the list: a change that keeps the order gives the new chainages, one
// that breaks it leaves no table (the queries scan), and sorting again brings one back.
TEST(BusquedasPorPk, TheTableFollowsEveryChangeOfTheList) {
  CVectorPorPk<PkPrueba> lista;
  Rellenar(&lista, {0.0, 0.0, 50.0, 50.0, 100.0, 100.0});
  OrdenPorPk orden;
  int primero, fin;
  RangoPkOrdenado(orden.Tabla(lista), 6, 50.0, kTolerancia, &primero, &fin);
  EXPECT_EQ(primero, 2);
  EXPECT_EQ(fin, 4);
  lista.ObtenerElemento(2)->pk = 20.0;  // 0, 0, 20, 50, 100, 100
  ASSERT_NE(orden.Tabla(lista), nullptr);
  RangoPkOrdenado(orden.Tabla(lista), 6, 50.0, kTolerancia, &primero, &fin);
  EXPECT_EQ(primero, 3);
  EXPECT_EQ(fin, 4);
  lista.Anadir(PkPrueba{60.0});  // after 100: out of order
  EXPECT_EQ(orden.Tabla(lista), nullptr);
  lista.ObtenerElemento(6)->pk = 120.0;
  const TablaPk* tabla = orden.Tabla(lista);
  ASSERT_NE(tabla, nullptr);
  EXPECT_EQ(tabla->pks, (std::vector<double>{0.0, 20.0, 50.0, 100.0, 120.0}));
  EXPECT_EQ(tabla->inicios, (std::vector<int>{0, 2, 3, 4, 6, 7}));
}

// Queries from several threads at once on a list changed since its last query: every one
// finds the same sections, whichever makes the table.
TEST(BusquedasPorPk, QueriesAtOnceAfterAChangeShareOneTable) {
  const std::vector<double> pks = CarreteraDePrueba();
  CVectorPorPk<PkPrueba> lista;
  OrdenPorPk orden;
  for (int vuelta = 0; vuelta < 20; ++vuelta) {
    Rellenar(&lista, pks);
    std::vector<int> aciertos(4, 0);
    std::vector<std::thread> hilos;
    for (int h = 0; h < 4; ++h) {
      hilos.emplace_back([&, h] {
        for (int s = h; s < 10000; s += 97) {
          int primero, fin;
          RangoPkOrdenado(orden.Tabla(lista), lista.ObtenerNumElementos(), pks[3 * s], kTolerancia,
                          &primero, &fin);
          if (primero <= 3 * s && 3 * s + 3 <= fin && fin - primero <= 6) ++aciertos[h];
        }
      });
    }
    for (auto& hilo : hilos) hilo.join();
    for (int h = 0; h < 4; ++h) EXPECT_EQ(aciertos[h], (10000 - h + 96) / 97) << "thread " << h;
  }
}

}  // namespace
