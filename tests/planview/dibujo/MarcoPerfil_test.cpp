// The profile frame and its text height against the worked examples of its rules: the
// steps and heights across their tables, small and large frames, factors 1 to 20, the
// superelevation frame that ignores the factor, the labels placed on multiples of 5 in
// real heights, and a wild chainage that stays bounded.
#include "planview/dibujo/MarcoPerfil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/planview/dibujo/DibujoPrueba.h"

namespace pruebadibujo {
namespace {

class MarcoTest : public DibujoTest {
 protected:
  // The frame into the profile layer (or another) at the factor, its entities read back.
  void Marco(int factor, double x1, double y1, double x2, double y2, double m, double h,
             CAPA_DIBUJO capa = CAPA_DIBUJO_PERFIL, bool cero = false) {
    vista.EliminarCapas();
    vista.FijarFactorDibujo(factor);
    nombre = NombreCapaDibujo(capa);
    DibujarMarcoPerfil(vista, x1, y1, x2, y2, m, h, nombre.c_str(), cero);
    textos = De<CTextoMapa>(nombre);
    lineas = De<CSegmentoMapa>(nombre);
  }
  // Texts that start with the prefix.
  std::vector<CTextoMapa*> Textos(const std::string& prefijo) const {
    std::vector<CTextoMapa*> r;
    for (CTextoMapa* t : textos)
      if (std::string(t->ObtenerTexto()).rfind(prefijo, 0) == 0) r.push_back(t);
    return r;
  }
  // The X labels: texts on the base line, in order.
  std::vector<double> EtiquetasX(double abajo) const {
    std::vector<double> r;
    for (CTextoMapa* t : textos)
      if (t->ObtenerPunto().Y == abajo) r.push_back(t->ObtenerPunto().X);
    return r;
  }
  // Tick lengths: vertical segments starting on the base line.
  std::vector<double> MarcasX(double abajo) const {
    std::vector<double> r;
    for (CSegmentoMapa* s : lineas) {
      RegPunto3D a, b;
      s->ObtenerExtremos(a, b);
      // The ticks, not the vertical axis.
      if (a.X == b.X && a.Y == abajo && b.Y > abajo && b.Y - a.Y <= 1.0) r.push_back(b.Y - a.Y);
    }
    return r;
  }
  std::string nombre;
  std::vector<CTextoMapa*> textos;
  std::vector<CSegmentoMapa*> lineas;
};

TEST_F(MarcoTest, TextHeightFollowsTheWidthAndTheHeight) {
  struct Caso {
    double inicio, fin, abajo, arriba, altura, esperada;
  };
  const Caso casos[] = {
      {0, 20000, 0, 40, 4.0, 16.0},   // w / 5000 = 4 > 3
      {0, 20000, 0, 25, 4.0, 8.0},    // a low frame loses 2 first
      {0, 400, 0, 100, 4.0, 4.0},     // short: the height as given
      {0, 2000, 0, 300, 4.0, 8.0},    // w / 1000 = 2
      {0, 15000, 0, 300, 4.0, 60.0},  // w / 5000 = 3 is not above 3: w / 1000
      {0, 750, 0, 300, 4.0, 6.0},     // w / 500 = 1.5
      {0, 500, 0, 30, 4.0, 2.0},      // 30 counts as low; w / 500 = 1 is not above 1
  };
  for (const Caso& c : casos)
    EXPECT_DOUBLE_EQ(CalcularAlturaTextoPerfil(c.inicio, c.fin, c.abajo, c.arriba, c.altura),
                     c.esperada)
        << c.fin << " " << c.arriba;
}

TEST_F(MarcoTest, StepsFollowTheirTables) {
  struct Caso {
    double span, pasoX, pasoY;
  };
  const Caso casos[] = {
      {25, 5, 5},
      {51, 10, 20},
      {101, 20, 50},
      {201, 50, 50},
      {501, 100, 200},
      {1001, 200, 200},
      {5001, 500, 200},
      {10001, 1000, 200},
      {100001, 1000, 200},
      // Beyond the tables the step grows by tens: never more than 1,000 ticks.
      {1e6 + 1, 10000, 2000},
      {1e12, 1e9, 2e9},
  };
  for (const Caso& c : casos) {
    EXPECT_DOUBLE_EQ(PasoMarcasXPerfil(c.span), c.pasoX) << c.span;
    EXPECT_DOUBLE_EQ(PasoMarcasYPerfil(c.span), c.pasoY) << c.span;
  }
}

// Width 25, height 15: a small frame.
TEST_F(MarcoTest, ASmallFrameHasShortTicksAndNoMaximumLabels) {
  Marco(1, 0.0, 0.0, 25.0, 5.0, 5.0, 0.0);
  const double abajo = -5.0;
  EXPECT_EQ(EtiquetasX(abajo), (std::vector<double>{0, 5, 10, 15, 20}));
  const std::vector<double> marcas = MarcasX(abajo);
  ASSERT_EQ(marcas.size(), 5u);
  for (double m : marcas) EXPECT_NEAR(m, 0.2, 1e-9);
  EXPECT_TRUE(Textos("PkMax").empty());
  EXPECT_TRUE(Textos("ZMax").empty());
  // Y ticks every 5 of the 15: labels -5, 0, 5.
  std::vector<std::string> etiquetasY;
  for (CTextoMapa* t : textos)
    if (t->ObtenerPunto().Y != abajo) etiquetasY.push_back(t->ObtenerTexto());
  EXPECT_EQ(etiquetasY, (std::vector<std::string>{"-5", "0", "5"}));
  // A label whose value is below zero moves right by one unit: "-5" starts at the axis.
  EXPECT_DOUBLE_EQ(textos[5]->ObtenerPunto().X, 0.0);
}

// Width 2000, height 300, factor 5: X step 200, Y step 100, t = 4 x 2 + 2 = 10.
TEST_F(MarcoTest, ALargeFrameOfAProfileHasBothMaximumLabels) {
  Marco(5, 0.0, 0.0, 2000.0, 200.0, 50.0, 0.0);
  const double abajo = -50.0;
  std::vector<double> x;
  for (double v = 0; v < 2000; v += 200) x.push_back(v);
  EXPECT_EQ(EtiquetasX(abajo), x);
  EXPECT_EQ(MarcasX(abajo), std::vector<double>(10, 1.0));
  ASSERT_EQ(Textos("PkMax: ").size(), 1u);
  EXPECT_STREQ(Textos("PkMax: ")[0]->ObtenerTexto(), "PkMax: 2000.000");
  EXPECT_DOUBLE_EQ(Textos("PkMax: ")[0]->ObtenerPunto().Y, abajo - 11.0 * 2.5);
  ASSERT_EQ(Textos("ZMax: ").size(), 1u);
  EXPECT_STREQ(Textos("ZMax: ")[0]->ObtenerTexto(), "ZMax: 40.000");
  // Three Y ticks (k = 0, 100, 200 of 300).
  int marcasY = 0;
  for (CSegmentoMapa* s : lineas) {
    RegPunto3D a, b;
    s->ObtenerExtremos(a, b);
    if (a.Y == b.Y && a.X == 0.0 && b.X == 1.0) ++marcasY;
  }
  EXPECT_EQ(marcasY, 3);
}

// The text height of a large frame grows by the whole half of the factor.
TEST_F(MarcoTest, TheFactorRaisesTheTextHeightOfALargeFrame) {
  const std::pair<int, double> casos[] = {{1, 0}, {2, 1}, {5, 2}, {10, 5}, {20, 10}};
  for (auto [factor, extra] : casos) {
    // Width 2000, a height of 100 metres of real elevation at every factor.
    Marco(factor, 0.0, 0.0, 2000.0, 100.0 * factor - 20.0, 10.0, 0.0);
    const double alto = 100.0 * factor;
    const double base = CalcularAlturaTextoPerfil(0.0, 2000.0, 0.0, alto, 4.0);
    ASSERT_FALSE(EtiquetasX(-10.0).empty());
    ASSERT_EQ(Textos("PkMax: ").size(), 1u) << factor;
    // The PkMax label sits (t + 1) x 2.5 below the base line.
    EXPECT_DOUBLE_EQ(Textos("PkMax: ")[0]->ObtenerPunto().Y, -10.0 - (base + extra + 1.0) * 2.5)
        << factor;
  }
}

// With factor 2 and a bottom of 203 the first label reads 105 and sits 7 units up.
TEST_F(MarcoTest, YLabelsAreMultiplesOfFiveInRealHeights) {
  Marco(2, 0.0, 208.0, 20.0, 240.0, 5.0, 0.0);
  std::vector<CSegmentoMapa*> marcas;
  for (CSegmentoMapa* s : lineas) {
    RegPunto3D a, b;
    s->ObtenerExtremos(a, b);
    if (a.Y == b.Y && a.X == 0.0 && b.X > 0.0 && b.X <= 1.0) marcas.push_back(s);
  }
  ASSERT_FALSE(marcas.empty());
  RegPunto3D a, b;
  marcas[0]->ObtenerExtremos(a, b);
  EXPECT_DOUBLE_EQ(a.Y, 210.0);
  bool hay105 = false;
  for (CTextoMapa* t : textos)
    if (std::string(t->ObtenerTexto()) == "105") {
      hay105 = true;
      EXPECT_DOUBLE_EQ(t->ObtenerPunto().Y, 210.0 + 1.0);  // a small frame: y + 1
    }
  EXPECT_TRUE(hay105);
}

// The superelevation layer is never scaled: the same frame at factor 1 and 10, the
// margin below 5 becoming 2.5, and the green zero line.
TEST_F(MarcoTest, TheSuperelevationFrameIgnoresTheFactor) {
  auto dibujo = [&](int factor) {
    Marco(factor, 0.0, -2.0, 300.0, 2.0, 1.0, 3.0, CAPA_DIBUJO_PERALTES, true);
    std::vector<std::string> r;
    for (CTextoMapa* t : textos) {
      char linea[128];
      std::snprintf(linea, sizeof linea, "%s %g %g", t->ObtenerTexto(), t->ObtenerPunto().X,
                    t->ObtenerPunto().Y);
      r.push_back(linea);
    }
    return r;
  };
  const std::vector<std::string> uno = dibujo(1);
  EXPECT_EQ(dibujo(10), uno);
  // Base line at -2 - 2.5.
  EXPECT_FALSE(EtiquetasX(-4.5).empty());
  int verdes = 0;
  for (CSegmentoMapa* s : lineas)
    if (s->ObtenerColor() == RGB(0, 255, 0)) {
      RegPunto3D a, b;
      s->ObtenerExtremos(a, b);
      EXPECT_EQ(a.Y, 0.0);
      EXPECT_EQ(b.X, 303.0);
      ++verdes;
    }
  EXPECT_EQ(verdes, 1);
}

// The height tick at zero reads "0", never "-0": a bottom between -5 and 0 (as every
// superelevation diagram has) puts its first tick on the multiple of 5 above it, 0.
TEST_F(MarcoTest, TheZeroTickReadsZero) {
  const struct {
    CAPA_DIBUJO capa;
    double abajo, arriba, margen;
  } casos[] = {{CAPA_DIBUJO_PERALTES, -2.0, 2.0, 1.0},
               {CAPA_DIBUJO_PERALTES, -1.0, 1.0, 0.5},
               {CAPA_DIBUJO_PERFIL, -1.0, 8.0, 0.2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.abajo << " to " << c.arriba);
    Marco(1, 0.0, c.abajo, 300.0, c.arriba, c.margen, 3.0, c.capa, c.capa == CAPA_DIBUJO_PERALTES);
    int ceros = 0;
    for (CTextoMapa* t : textos) {
      const std::string texto = t->ObtenerTexto();
      EXPECT_NE(texto, "-0");
      // The zero of the height axis stands left of the frame (the chainage 0 below it).
      if (texto == "0" && t->ObtenerPunto().X < 0.0) ++ceros;
    }
    EXPECT_EQ(ceros, 1);
  }
}

// A wild chainage gives a bounded frame at once instead of an endless loop.
TEST_F(MarcoTest, AWildChainageStaysBounded) {
  Marco(1, 0.0, 0.0, 1e12, 50.0, 5.0, 0.0);
  EXPECT_LE(EtiquetasX(-5.0).size(), static_cast<size_t>(MAXIMO_MARCAS_EJE_PERFIL) + 1);
  EXPECT_GE(EtiquetasX(-5.0).size(), 100u);
  Marco(1, 0.0, -1e12, 100.0, 1e12, 5.0, 0.0);
  EXPECT_LE(textos.size(), 2u * MAXIMO_MARCAS_EJE_PERFIL + 10);
}

}  // namespace
}  // namespace pruebadibujo
