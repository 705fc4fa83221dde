// The slope-control check against the independent reference control_talud_ref.py: the
// design offset where the slope of the measured side reaches the measured height (cut and
// fill, both sides, above the outermost vertex on its prolongation, within the tolerance),
// the move away from or towards the axis, the height against the reference elevation at the
// measured offset or at a code's vertex (either side for the axis code "0"), the manual
// section between its built chainages, and the failures (no segment, on the axis, off the
// alignment) with their texts; the design point handed to "Grabar".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "roadstakeout/ControlTalud.h"
#include "tests/roadstakeout/PruebasCarretera.h"
#include "tests/support/curva_vertical_fixture.h"

namespace {

using pruebas::Fixture;

struct Caso {
  std::string fuente, codigo, estado, mover;
  double x, y, z;
  std::string diseno, diferencia, referencia;  // "*" when none
};

std::vector<Caso> Casos() {
  std::vector<Caso> casos;
  std::istringstream texto(Fixture("carretera_replanteo/control_talud_ref.txt"));
  std::string linea;
  while (std::getline(texto, linea)) {
    std::istringstream c(linea);
    Caso k;
    std::string palabra, barra;
    c >> palabra >> k.fuente >> k.x >> k.y >> k.z >> k.codigo >> barra >> k.estado >> k.diseno >>
        k.mover >> k.diferencia >> k.referencia;
    if (k.codigo == "-") k.codigo.clear();
    casos.push_back(k);
  }
  return casos;
}

double Real(const std::string& s) { return std::strtod(s.c_str(), nullptr); }
std::string M(int g, int i) { return ObtenerMensaje(2, g, i); }

class ControlTaludTest : public testsupport::CurvaVerticalTest {
 protected:
  void SetUp() override {
    CurvaVerticalTest::SetUp();
    WriteDeviceFile("\\obra\\consultas.tra", Fixture("transversales/consultas.tra"));
    ASSERT_EQ(tra.Leer("\\obra\\consultas.tra"), 23);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
  }
  void TearDown() override {
    for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
    CurvaVerticalTest::TearDown();
  }
  // The manual section "man<w>/<s>" along the straight, axis at 50, or the file's sections.
  CConjuntoTransversales* Secciones(const std::string& fuente) {
    if (fuente == "tra") return &tra;
    const double w = std::strtod(fuente.c_str() + 3, nullptr);
    const double s = std::strtod(fuente.c_str() + fuente.find('/') + 1, nullptr);
    EXPECT_EQ(PrepararSeccionManual(&manual, 0.0, 150.0, 0, 50.0, nullptr, 0, w, s), 31);
    return &manual;
  }
  CConjuntoTransversales tra, manual;
  std::vector<RegElementoEje> eje = pruebas::EjeCarretera();
};

TEST_F(ControlTaludTest, ChecksFollowTheReference) {
  const std::vector<Caso> casos = Casos();
  ASSERT_EQ(casos.size(), 11u);
  const RegPunto3D estacion{1000.0, 2000.0, 100.0};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.fuente + " " + std::to_string(k.x) + " " + std::to_string(k.y) + " " +
                 std::to_string(k.z) + " " + k.codigo);
    RegDatosControlTalud d;
    d.eje = eje.data();
    d.numEje = static_cast<int>(eje.size());
    d.secciones = Secciones(k.fuente);
    d.codigoReferencia = k.codigo.c_str();
    d.toleranciaDesplazamiento = 0.01;
    RegControlTalud r;
    const RegPunto3D medido{k.x, k.y, k.z};
    const int ok = ComprobarTalud(estacion, medido, d, &r);
    const double pk = k.x - 1000.0, o = 2000.0 - k.y;
    char pkTexto[64];
    std::snprintf(pkTexto, sizeof pkTexto, "%s %0.3lf", ObtenerMensaje(1, 4, 50), pk);
    if (k.estado == "SIN_PK") {
      EXPECT_EQ(ok, 0);
      EXPECT_EQ(r.estado, CONTROL_TALUD_SIN_PK);
      EXPECT_EQ(r.error, M(7, 33));
      EXPECT_STREQ(r.lineaPk, "");
      continue;
    }
    EXPECT_NEAR(r.pk, pk, 1e-6);
    EXPECT_NEAR(r.desplazamiento, o, 1e-6);
    EXPECT_EQ(r.lineaPk, std::string(pkTexto));
    if (k.estado == "EN_EJE") {
      EXPECT_EQ(r.estado, CONTROL_TALUD_EN_EJE);
      EXPECT_EQ(r.error, M(7, 34));
      continue;
    }
    if (k.estado == "SIN_TRAMO") {
      EXPECT_EQ(ok, 0);
      EXPECT_EQ(r.estado, CONTROL_TALUD_SIN_TRAMO);
      EXPECT_EQ(r.lineaGuia, M(9, 156));  // the short text, for the screen's line
      EXPECT_EQ(r.error, M(9, 254));
      EXPECT_STREQ(r.lineaCota, "");
      EXPECT_FALSE(r.diseno.X != -99999999);
      continue;
    }
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(r.estado, CONTROL_TALUD_COMPROBADO);
    EXPECT_NEAR(r.desplazamientoDiseno, Real(k.diseno), 1e-4);
    // The design point: the alignment (due east here) at the measured chainage and the design
    // offset, at the measured height.
    EXPECT_NEAR(r.diseno.X, k.x, 1e-6);
    EXPECT_NEAR(r.diseno.Y, 2000.0 - Real(k.diseno), 1e-4);
    EXPECT_DOUBLE_EQ(r.diseno.Z, k.z);
    char guia[600];
    if (k.mover == "ok") {
      std::snprintf(guia, sizeof guia, "%s  %s %0.3lf  %s", M(9, 228).c_str(), M(9, 225).c_str(),
                    o, M(9, 229).c_str());
    } else {
      std::snprintf(guia, sizeof guia, "%s  %s %0.3lf  %s %0.3lf", M(9, 228).c_str(),
                    M(9, 225).c_str(), o, M(9, k.mover == "alejarse" ? 226 : 227).c_str(),
                    Real(k.diferencia));
    }
    EXPECT_EQ(r.lineaGuia, std::string(guia));
    char cota[600];
    const std::string prefijo = k.codigo.empty() ? "(A.)" : "(" + k.codigo + ")";
    if (k.referencia == "*") {
      std::snprintf(cota, sizeof cota, "%s %0.2lf", ObtenerMensaje(1, 4, 41), k.z);
    } else {
      std::snprintf(cota, sizeof cota, "%s %0.2lf  dZ%s %0.2lf", ObtenerMensaje(1, 4, 41), k.z,
                    prefijo.c_str(), Real(k.referencia) - k.z);
    }
    EXPECT_EQ(r.lineaCota, std::string(cota));
  }
}

// A code that the section lacks gives the height alone with three decimals; an unknown
// alignment gives no chainage at all.
TEST_F(ControlTaludTest, AMissingCodeLeavesTheHeightWithoutDifference) {
  RegDatosControlTalud d;
  d.eje = eje.data();
  d.numEje = static_cast<int>(eje.size());
  d.secciones = &tra;
  d.codigoReferencia = "NOHAY";
  RegControlTalud r;
  ASSERT_EQ(ComprobarTalud(RegPunto3D{1000, 2000, 100}, RegPunto3D{1100, 1992, 11.5}, d, &r), 1);
  char cota[128];
  std::snprintf(cota, sizeof cota, "%s %0.3lf", ObtenerMensaje(1, 4, 41), 11.5);
  EXPECT_EQ(r.lineaCota, std::string(cota));
  d.numEje = 0;
  EXPECT_EQ(ComprobarTalud(RegPunto3D{1000, 2000, 100}, RegPunto3D{1100, 1992, 11.5}, d, &r), 0);
  EXPECT_EQ(r.estado, CONTROL_TALUD_SIN_PK);
}

}  // namespace
