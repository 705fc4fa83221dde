// Whole-list operations on the alignment of records: joining a record to the one before,
// trimming to a chainage range, reversing, the tangency check with its breaks, sampling at
// regular chainages and the parallel alignment.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "alignment/Eje.h"
#include "core/Registro.h"
#include "legacy/computations/DiscontinuidadAzimut.h"
#include "tests/legacy/computations/EjesPrueba.h"
#include "tests/support/registry_fixture.h"

namespace {

using namespace ejes;
using referencia::DiferenciaAzimut;
using OperacionesEje = testsupport::RegistryDeviceTest;
using MuestreoEje = testsupport::RegistryDeviceTest;
using EjeParalelo = testsupport::RegistryDeviceTest;

std::vector<double> Pks(CEje& eje) {
  std::vector<double> v;
  for (int i = 0; i < eje.ObtenerNumElementos(); ++i) v.push_back(eje.ObtenerElemento(i)->pk);
  return v;
}

// ---- Joining ---------------------------------------------------------------------------

TEST_F(OperacionesEje, JoiningARecordToTheOneBefore) {
  struct Caso {
    const char* nombre;
    std::vector<Tramo> tramos;
    double azimutSegundo;  // replaces the second record's azimuth when not negative
    int resultado;
  };
  const Caso casos[] = {
      {"straights 0.00005 apart", {Recta(100), Recta(50), Recta(10)}, 100.00005, 1},
      {"straights 0.0002 apart", {Recta(100), Recta(50), Recta(10)}, 100.0002, 0},
      {"arcs of one circle", {Arco(300, 50), Arco(300, 70), Recta(10)}, -1, 1},
      {"arcs of two radii", {Arco(300, 50), Arco(301, 70), Recta(10)}, -1, 0},
      {"an arc after a straight", {Recta(50), Arco(300, 70), Recta(10)}, -1, 0},
      // The same parameter, but an entry and an exit spiral: two clothoids, not one.
      {"entry and exit clothoids",
       {Recta(50), Clotoide(200, 50), Clotoide(0, 50), Recta(10)},
       -1,
       0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CEje eje;
    Construir(&eje, P(10, 10), 100, 0, c.tramos);
    if (c.azimutSegundo >= 0) eje.ObtenerElemento(1)->azimut = c.azimutSegundo;
    const std::vector<unsigned char> antes = Bytes(eje);
    const int i = eje.EsClotoide(1) ? 2 : 1;
    const double suma = eje.ObtenerElemento(i - 1)->longitud + eje.ObtenerElemento(i)->longitud;
    ASSERT_EQ(eje.UnirConAnterior(i), c.resultado);
    if (c.resultado == 0) {
      EXPECT_EQ(Bytes(eje), antes);
      continue;
    }
    EXPECT_EQ(eje.ObtenerNumElementos(), static_cast<int>(c.tramos.size()));
    EXPECT_DOUBLE_EQ(eje.ObtenerElemento(i - 1)->longitud, suma);
    if (c.azimutSegundo < 0) {
      EXPECT_TRUE(Enlazado(eje));
    }
  }
}

TEST_F(OperacionesEje, TwoPiecesOfOneClothoidJoinIntoIt) {
  // An entry clothoid split at a chainage; joined again it ends at the second piece's radius.
  CEje eje;
  Construir(&eje, P(0, 0), 50, 0, {Recta(50), Clotoide(200, 60), Arco(200, 30), Recta(10)});
  const RegElementoEjeEdicion entera = *eje.ObtenerElemento(1);
  ASSERT_EQ(eje.PartirEnPk(75.0), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 6);
  ASSERT_EQ(eje.UnirConAnterior(2), 1);
  ASSERT_EQ(eje.ObtenerNumElementos(), 5);
  EXPECT_NEAR(eje.ObtenerElemento(1)->radio, entera.radio, 1e-6);
  EXPECT_NEAR(eje.ObtenerElemento(1)->longitud, entera.longitud, 1e-9);
  EXPECT_TRUE(Enlazado(eje));
}

TEST_F(OperacionesEje, TheFirstAndTheLastRecordGoWithoutATest) {
  CEje eje;
  Construir(&eje, P(0, 0), 0, 0, {Recta(10), Arco(100, 20), Recta(30)});
  ASSERT_EQ(eje.UnirConAnterior(0), 1);
  EXPECT_EQ(Pks(eje), (std::vector<double>{10, 30, 60}));
  ASSERT_EQ(eje.UnirConAnterior(2), 1);
  EXPECT_EQ(Pks(eje), (std::vector<double>{10, 30}));
  EXPECT_EQ(eje.UnirConAnterior(2), 0);
  EXPECT_EQ(eje.UnirConAnterior(-1), 0);
}

// ---- Trimming ----------------------------------------------------------------------------

TEST_F(OperacionesEje, TrimmingToAChainageRange) {
  struct Caso {
    double pk1, pk2;
    std::vector<double> quedan;
  };
  const Caso casos[] = {
      {150, 250, {100, 200, 300}},     // the records that hold both ends
      {-10, 150, {0, 100, 200}},       // nothing before, the first beyond 150 ends it
      {100, 100, {0, 100, 200}},       // 100 is held by the record that ends there
      {400, 500, {0, 100, 200, 300}},  // no record reaches 400: nothing goes
      {50, 1000, {0, 100, 200, 300}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.pk1 << " to " << c.pk2);
    CEje eje;
    Construir(&eje, P(0, 0), 0, 0, {Recta(100), Recta(100), Recta(100)});
    CEje& mismo = eje.RecortarEntrePks(c.pk1, c.pk2);
    EXPECT_EQ(&mismo, &eje);
    EXPECT_EQ(Pks(eje), c.quedan);
  }
}

// ---- Reversing -----------------------------------------------------------------------------

TEST_F(OperacionesEje, ReversingAStraightAndAnArc) {
  CEje eje;
  Construir(&eje, P(0, 0), 0, 0, {Recta(100), Arco(50, 50)});
  const RegPunto3D finArco = Inicio(eje, 2);
  const double azFinal = eje.ObtenerElemento(2)->azimut;
  eje.InvertirSentido();
  ASSERT_EQ(eje.ObtenerNumElementos(), 3);
  const RegElementoEjeEdicion& a = *eje.ObtenerElemento(0);
  EXPECT_EQ(a.tipo, TIPO_REGISTRO_ARCO);
  EXPECT_EQ(a.radio, -50.0);
  EXPECT_DOUBLE_EQ(a.pk, 0.0);
  EXPECT_LT(Distancia(Inicio(eje, 0), finArco), 1e-9);
  EXPECT_NEAR(DiferenciaAzimut(a.azimut, azFinal + 200), 0.0, 1e-9);
  const RegElementoEjeEdicion& b = *eje.ObtenerElemento(1);
  EXPECT_EQ(b.tipo, TIPO_REGISTRO_RECTA);
  EXPECT_NEAR(b.pk, 50.0, 1e-9);
  EXPECT_NEAR(b.x, 0.0, 1e-9);
  EXPECT_NEAR(b.y, 100.0, 1e-9);
  EXPECT_NEAR(b.azimut, 200.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(2)->pk, 150.0, 1e-9);
  EXPECT_EQ(eje.ObtenerElemento(2)->longitud, 0.0);
  EXPECT_TRUE(Enlazado(eje));
}

TEST_F(OperacionesEje, ReversingTwiceGivesTheAlignmentBack) {
  const std::vector<std::vector<Tramo>> ejes = {
      {Recta(60), Clotoide(180, 45), Arco(180, 70), Clotoide(0, 45), Recta(40), Arco(-400, 30),
       Recta(20)},
      {Recta(60), Clotoide(-180, 45), Arco(-180, 70), Clotoide(0, 45), Recta(40), Arco(400, 30),
       Recta(20)},
      // A reverse curve: reversed, the clothoid ends where it started, at an infinite radius.
      {Recta(50), Arco(300, 60), ClotoideInflexion(-200, 50), Arco(-200, 40), Recta(20)},
  };
  for (const std::vector<Tramo>& tramos : ejes) {
    SCOPED_TRACE(tramos.size());
    CEje eje;
    Construir(&eje, P(500, 800), 330, 1200, tramos);
    ASSERT_TRUE(Enlazado(eje));
    CEje original;
    original.Copiar(eje);
    eje.InvertirSentido();
    EXPECT_TRUE(Enlazado(eje)) << "reversed";
    eje.InvertirSentido();
    ASSERT_EQ(eje.ObtenerNumElementos(), original.ObtenerNumElementos());
    for (int i = 0; i < eje.ObtenerNumElementos(); ++i) {
      SCOPED_TRACE(i);
      const RegElementoEjeEdicion& r = *eje.ObtenerElemento(i);
      const RegElementoEjeEdicion& o = *original.ObtenerElemento(i);
      EXPECT_EQ(r.tipo, o.tipo);
      EXPECT_NEAR(r.pk, o.pk, 1e-9);
      EXPECT_LT(Distancia(Inicio(eje, i), Inicio(original, i)), 1e-9);
      if (i + 1 < eje.ObtenerNumElementos()) {
        EXPECT_NEAR(DiferenciaAzimut(r.azimut, o.azimut), 0.0, 1e-9);
        EXPECT_NEAR(r.radio, o.radio, 1e-9);
        EXPECT_NEAR(r.parametro, o.parametro, 1e-9);
      }
    }
  }
}

// ---- Tangency --------------------------------------------------------------------------------

TEST_F(OperacionesEje, TheTangencyCheckHandsItsBreaksOver) {
  CVectorBloques<RegDiscontinuidadAzimut> rupturas(128);
  rupturas.Anadir(RegDiscontinuidadAzimut{});  // emptied first
  CEje eje;
  Poligonal(&eje, {P(0, 0), P(0, 100), P(100, 100), P(50, 300)});
  EXPECT_EQ(eje.ComprobarTangencia(&rupturas), 1) << "corners between straights are no breaks";
  EXPECT_EQ(rupturas.ObtenerNumElementos(), 0);
  Construir(&eje, P(0, 0), 20, 0,
            {Recta(60), Clotoide(150, 40), Arco(150, 50), Clotoide(0, 40), Recta(30)});
  EXPECT_EQ(eje.ComprobarTangencia(&rupturas), 1);
  EXPECT_EQ(eje.ComprobarTangencia(), 1);
  // The arc starts 0.01 gon off the entry clothoid's end.
  RegElementoEjeEdicion* arco = eje.ObtenerElemento(2);
  const double entrada = arco->azimut;
  arco->azimut += 0.01;
  EXPECT_EQ(eje.ComprobarTangencia(), 0);
  ASSERT_EQ(eje.ComprobarTangencia(&rupturas), 0);
  ASSERT_EQ(rupturas.ObtenerNumElementos(), 2) << "into the arc and out of it";
  const RegDiscontinuidadAzimut& r = *rupturas.ObtenerElemento(0);
  EXPECT_DOUBLE_EQ(r.pk, 100.0);
  EXPECT_DOUBLE_EQ(r.azimutInicial, entrada + 0.01);
  EXPECT_NEAR(r.azimutFinal, entrada, 1e-6);
  EXPECT_NEAR(r.diferencia, -0.01, 1e-6);
  EXPECT_DOUBLE_EQ(r.x, arco->x);
  EXPECT_DOUBLE_EQ(r.y, arco->y);
  EXPECT_DOUBLE_EQ(rupturas.ObtenerElemento(1)->pk, 150.0);
}

// ---- Sampling ----------------------------------------------------------------------------------

// A straight to 40, a left arc of radius 150 to 80, a straight to 140.
void EjeMuestreo(CEje* eje) {
  Construir(eje, P(0, 0), 0, 0, {Recta(40), Arco(-150, 40), Recta(60)});
}

TEST_F(MuestreoEje, RecordsAtRegularChainages) {
  struct Caso {
    const char* nombre;
    double pk1, pk2, paso, pasoCurvas;
    int inicios, redondear;
    std::vector<double> pks;
  };
  const Caso casos[] = {
      {"one step", 0, 100, 20, 20, 0, 0, {0, 20, 40, 60, 80, 100}},
      {"rounded start", 35, 100, 20, 20, 0, 1, {20, 40, 60, 80, 100}},
      {"a step on curves",
       0,
       130,
       20,
       5,
       0,
       0,
       {0, 20, 40, 45, 50, 55, 60, 65, 70, 75, 80, 100, 120}},
      {"starts on samples", 0, 140, 20, 20, 1, 0, {0, 20, 40, 60, 80, 100, 120, 140}},
      {"starts between samples", 0, 140, 30, 30, 1, 0, {0, 30, 40, 60, 80, 90, 120, 140}},
      {"negative steps", 0, 100, -20, -20, 0, 0, {0, 20, 40, 60, 80, 100}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CEje eje, muestras;
    EjeMuestreo(&eje);
    ASSERT_EQ(eje.MuestrearPorPk(&muestras, c.pk1, c.pk2, c.paso, c.pasoCurvas, 0.0, c.inicios,
                                 c.redondear),
              1);
    EXPECT_EQ(Pks(muestras), c.pks);
    for (int j = 0; j < muestras.ObtenerNumElementos(); ++j) {
      const RegElementoEjeEdicion& r = *muestras.ObtenerElemento(j);
      const bool enArco = r.pk >= 40 && r.pk < 80;
      EXPECT_EQ(r.tipo, enArco ? TIPO_REGISTRO_ARCO : TIPO_REGISTRO_RECTA) << r.pk;
      EXPECT_EQ(r.radio, enArco ? -150.0 : 0.0) << r.pk;
      const double siguiente =
          j + 1 < muestras.ObtenerNumElementos() ? muestras.ObtenerElemento(j + 1)->pk : r.pk;
      EXPECT_DOUBLE_EQ(r.longitud, siguiente - r.pk);
    }
  }
}

TEST_F(MuestreoEje, TheLastChainageIsReachedWithoutDrift) {
  CEje eje, muestras;
  Construir(&eje, P(0, 0), 100, 0, {Recta(150)});
  ASSERT_EQ(eje.MuestrearPorPk(&muestras, 0, 100, 0.1, 0.1, 0, 0, 0), 1);
  ASSERT_EQ(muestras.ObtenerNumElementos(), 1001);
  EXPECT_DOUBLE_EQ(muestras.ObtenerElemento(1000)->pk, 100.0);
  EXPECT_DOUBLE_EQ(muestras.ObtenerElemento(1000)->x, 100.0);
  // An alignment that ends at 100 holds no sample there.
  Construir(&eje, P(0, 0), 100, 0, {Recta(100)});
  ASSERT_EQ(eje.MuestrearPorPk(&muestras, 0, 100, 20, 20, 0, 0, 0), 1);
  EXPECT_EQ(Pks(muestras), (std::vector<double>{0, 20, 40, 60, 80}));
}

TEST_F(MuestreoEje, OnAParallelLineEveryRecordRunsAlongTheAxis) {
  // 5 m to the right of a left arc: 155 m from its centre; azimuths of the tangent.
  CEje eje, muestras;
  EjeMuestreo(&eje);
  const RegPunto3D centro = P(-150, 40);
  ASSERT_EQ(eje.MuestrearPorPk(&muestras, 0, 130, 20, 5, 5.0, 1, 0), 1);
  ASSERT_EQ(muestras.ObtenerNumElementos(), 13);
  for (int j = 0; j < muestras.ObtenerNumElementos(); ++j) {
    const RegElementoEjeEdicion& r = *muestras.ObtenerElemento(j);
    SCOPED_TRACE(r.pk);
    double tangente = 0;
    if (r.pk < 40) {
      EXPECT_NEAR(r.x, 5.0, 1e-9);
    } else if (r.pk < 80) {
      EXPECT_NEAR(Distancia(Inicio(muestras, j), centro), 155.0, 1e-6);
      tangente = -(r.pk - 40) / 150 * kGon;
    } else {
      tangente = -40.0 / 150 * kGon;
    }
    EXPECT_NEAR(DiferenciaAzimut(r.azimut, tangente), 0.0, 1e-6);
  }
}

TEST_F(MuestreoEje, Refusals) {
  CEje eje, muestras;
  EjeMuestreo(&eje);
  muestras.AnadirTramo(1, 2);
  EXPECT_EQ(eje.MuestrearPorPk(&muestras, 0, 100, 0, 5, 0, 0, 0), 0);
  EXPECT_EQ(muestras.ObtenerNumElementos(), 0) << "emptied";
  EXPECT_EQ(eje.MuestrearPorPk(&muestras, 0, 100, 20, 0, 0, 0, 0), 0);
  // A step that would make a hundred million records.
  EXPECT_EQ(eje.MuestrearPorPk(&muestras, 0, 100, 1e-6, 1e-6, 0, 0, 0), 0);
  EXPECT_EQ(muestras.ObtenerNumElementos(), 0);
  // A source of one record leaves the target as it was.
  muestras.AnadirTramo(1, 2);
  CEje corto;
  corto.AnadirTramo(0, 0);
  corto.FijarNumElementos(1);
  EXPECT_EQ(corto.MuestrearPorPk(&muestras, 0, 100, 20, 20, 0, 0, 0), 0);
  EXPECT_EQ(muestras.ObtenerNumElementos(), 2);
}

// ---- Parallel alignment ---------------------------------------------------------------------

void FijarDistClotoide(double valor) {
  RegParametroReal p(PARAM_DIST_CLOTOIDE);
  p.FijarValor(valor);
}

TEST_F(EjeParalelo, StraightsMeetAtTheMovedVertex) {
  CEje eje;
  Poligonal(&eje, {P(0, 0), P(0, 100), P(100, 100)}, 30);
  ASSERT_EQ(eje.CalcularEjeParalelo(5.0), 3);
  EXPECT_NEAR(eje.ObtenerElemento(0)->x, 5.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(0)->y, 0.0, 1e-9);
  // 5 m from both straights, inside the corner.
  EXPECT_NEAR(eje.ObtenerElemento(1)->x, 5.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(1)->y, 95.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(2)->x, 100.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(2)->y, 95.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(1)->pk, 125.0, 1e-9);
  EXPECT_NEAR(eje.ObtenerElemento(2)->pk, 220.0, 1e-9);
  EXPECT_TRUE(Enlazado(eje));
}

TEST_F(EjeParalelo, ArcsKeepTheirCentres) {
  for (double d : {5.0, -5.0}) {
    SCOPED_TRACE(d);
    CEje eje;
    Construir(&eje, P(0, 0), 0, 0, {Recta(50), Arco(100, 80), Recta(50)});
    const RegPunto3D centro = P(100, 50);
    ASSERT_EQ(eje.CalcularEjeParalelo(d), 4);
    const RegElementoEjeEdicion& arco = *eje.ObtenerElemento(1);
    EXPECT_EQ(arco.radio, 100 - d);
    EXPECT_NEAR(Distancia(Inicio(eje, 1), centro), 100 - d, 1e-9);
    EXPECT_NEAR(Distancia(Inicio(eje, 2), centro), 100 - d, 1e-9);
    EXPECT_NEAR(arco.longitud, 80 * (100 - d) / 100, 1e-9);
    EXPECT_TRUE(Enlazado(eje));
  }
}

TEST_F(EjeParalelo, ClothoidsBecomeChordsOfTheOffsetLine) {
  struct Caso {
    double distancia;  // DistClotoide as stored
    double paso;       // as used
    double largo;      // of each clothoid
    int piezas;
  };
  for (const Caso& c :
       {Caso{1.0, 1.0, 10.0, 10}, Caso{0.0, 0.001, 0.01, 10}, Caso{3.0, 3.0, 10.0, 4}}) {
    SCOPED_TRACE(::testing::Message() << "DistClotoide " << c.distancia);
    FijarDistClotoide(c.distancia);
    CEje eje;
    Construir(&eje, P(0, 0), 0, 0,
              {Recta(20), Clotoide(100, c.largo), Arco(100, 20), Clotoide(0, c.largo), Recta(20)});
    // The axis's clothoid: from the start of record 1, curvature 0 to 1/100.
    const RegPunto3D s1 = Inicio(eje, 1);
    const double az1 = eje.ObtenerElemento(1)->azimut;
    const double d = -4.0;
    ASSERT_EQ(eje.CalcularEjeParalelo(d), 6 - 2 + 2 * c.piezas);
    for (int k = 0; k < c.piezas; ++k) {
      SCOPED_TRACE(k);
      const double t = k * c.paso;
      double az;
      const RegPunto3D p = Avanzar(s1, az1, t, 0.0, t / c.largo / 100, &az);
      const RegPunto3D esperado =
          P(p.X + d * std::sin((az + 100) / kGon), p.Y + d * std::cos((az + 100) / kGon));
      const RegElementoEjeEdicion& r = *eje.ObtenerElemento(1 + k);
      EXPECT_EQ(r.tipo, TIPO_REGISTRO_RECTA);
      EXPECT_LT(Distancia(Inicio(eje, 1 + k), esperado), 1e-4);
    }
    EXPECT_EQ(eje.ObtenerElemento(1 + c.piezas)->tipo, TIPO_REGISTRO_ARCO);
    EXPECT_NEAR(eje.ObtenerElemento(1 + c.piezas)->radio, 104.0, 1e-12);
    // Chords of a curve join in position only.
    for (int k = 0; k + 1 < eje.ObtenerNumElementos(); ++k) {
      double az;
      EXPECT_LT(Distancia(Final(eje, k, &az), Inicio(eje, k + 1)), 1e-4) << k;
    }
  }
}

TEST_F(EjeParalelo, RefusalsLeaveEveryByte) {
  struct Caso {
    const char* nombre;
    double d;
    bool poligonal;
  };
  const Caso casos[] = {
      {"no offset", 0.0, false},
      // A straight that turns back on the one before: their moved lines are parallel.
      {"straights that do not meet", 3.0, true},
      {"an offset to an arc's centre", 10.0, false},
      {"an offset past an arc's centre", 15.0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CEje eje;
    if (c.poligonal) {
      Poligonal(&eje, {P(0, 0), P(100, 0), P(50, 0)});
    } else {
      Construir(&eje, P(0, 0), 0, 0, {Recta(50), Arco(10, 8), Recta(50)});
    }
    const std::vector<unsigned char> antes = Bytes(eje);
    EXPECT_EQ(eje.CalcularEjeParalelo(c.d), 0);
    EXPECT_EQ(Bytes(eje), antes);
  }
}

}  // namespace
