// The writers of the project's record files: their line formats, and the target left
// byte for byte as it was when a value is no finite number or the card fails mid-write.
#include "plugins/common/EscritoresImportacion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "alignment/FicheroEje.h"
#include "platform/base/files.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "project/RegistrosPuntos.h"
#include "tests/support/device_fixture.h"
#include "tests/support/faulty_files.h"

namespace {

using namespace plugins;

class Escritores : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CreateDirectory("\\obra");
  }
};

TEST_F(Escritores, EachRecordFileInItsFormat) {
  CVectorBloquesSilencioso<RegElementoImportado> eje;
  RegElementoImportado e{};
  e.pk = 1000.0;
  e.X = 512345.6784;
  e.Y = 4401234.5;
  e.azimut = 123.45678;
  e.parametro = 150.0;
  e.radio = -350.0;
  eje.Anadir(e);
  ASSERT_EQ(EscribirEjeImportado("\\obra\\eje.eje", eje), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\eje.eje"),
            "       1000.000 512345.678 4401234.500 123.4568 150.000 -350.000\n");

  CVectorBloquesSilencioso<RegVerticeImportado> rasante;
  rasante.Anadir(RegVerticeImportado{120.5, 101.25, 4000.0, 60.0, 0.45, 0.0});
  ASSERT_EQ(EscribirRasanteImportada("\\obra\\r.ras", rasante), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\r.ras"), "120.500\t101.250\t4000.000\t60.000\t0.450\n");

  CVectorBloquesSilencioso<RegPeralteImportado> peraltes;
  peraltes.Anadir(RegPeralteImportado{120.0, -2.0, 2.5});
  ASSERT_EQ(EscribirPeraltesImportados("\\obra\\p.per", peraltes), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\p.per"), " 120.000 -2.000  2.500\n");

  CVectorBloquesSilencioso<RegPuntoImportado> puntos;
  RegPuntoImportado p{17, 500000.25, 4400000.5, 101.25, ""};
  CopiarCodigoPunto(&p, "ARQ 2");
  puntos.Anadir(p);
  ASSERT_EQ(EscribirPuntosImportados("\\obra\\p.pun", puntos), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\p.pun"), "   17  500000.250 4400000.500  101.250 ARQ 2\n");
}

TEST_F(Escritores, CrossSectionsInTheThreeFormats) {
  CVectorBloquesSilencioso<RegPuntoSeccionImportado> seccion;
  RegPuntoSeccionImportado p{20.0, -3.5, 101.125, ""};
  CopiarCodigoSeccion(&p, "  BORDE");
  seccion.Anadir(p);
  struct Caso {
    FormatoSeccion formato;
    const char* linea;
  } casos[] = {
      // InRoads: one blank, then the code without its leading blanks.
      {FormatoSeccion::kInroads, "   20.000   -3.500  101.125 BORDE\n"},
      {FormatoSeccion::kClipTrv, "20.000 -3.500 101.125   BORDE\n"},
      {FormatoSeccion::kClipPrn, "   20.000   -3.500  101.125   BORDE\n"},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(EscribirSeccionesImportadas("\\obra\\t.tra", seccion, c.formato), 1);
    EXPECT_EQ(ReadDeviceFile("\\obra\\t.tra"), c.linea);
  }
}

TEST_F(Escritores, ANonFiniteValueOrAFailingCardLeavesTheTargetAsItWas) {
  const std::string antes = "       0.000 1.000 2.000 0.0000 0.000 0.000\n";
  WriteDeviceFile("\\obra\\eje.eje", antes);
  CVectorBloquesSilencioso<RegElementoImportado> eje;
  for (int i = 0; i < 500; ++i) {
    RegElementoImportado e{};
    e.pk = i * 10.0;
    eje.Anadir(e);
  }
  for (double malo : {NAN, INFINITY, -INFINITY}) {
    eje.ObtenerElemento(499)->radio = malo;
    EXPECT_EQ(EscribirEjeImportado("\\obra\\eje.eje", eje), 0);
    EXPECT_EQ(ReadDeviceFile("\\obra\\eje.eje"), antes);
  }
  eje.ObtenerElemento(499)->radio = 0.0;
  {
    testsupport::FaultyFiles fallos;
    fallos.FailWritesAfter(4000);  // the card fills up in the middle of the new file
    EXPECT_EQ(EscribirEjeImportado("\\obra\\eje.eje", eje), 0);
  }
  EXPECT_EQ(ReadDeviceFile("\\obra\\eje.eje"), antes);
  // A target in a folder that does not exist.
  EXPECT_EQ(EscribirEjeImportado("\\no_existe\\eje.eje", eje), 0);
  ASSERT_EQ(EscribirEjeImportado("\\obra\\eje.eje", eje), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\eje.eje").size(), 500u * 61u);
}

TEST_F(Escritores, ValuesTheProgramsReadersCannotTakeBackAreRefused) {
  const std::string antes = "lo que habia\n";
  // The axis: every value within ±1e8, chainages that never fall.
  struct CasoEje {
    const char* por;
    double pk1, x, radio;
    bool escrito;
  } ejes[] = {
      {"values just inside the bound", 99999999.999, -99999999.999, 99999999.0, true},
      {"a repeated chainage", 0.0, 1.0, 0.0, true},
      {"a chainage of 1e8", 1e8, 1.0, 0.0, false},
      {"an X of -1e8", 10.0, -1e8, 0.0, false},
      {"a radius of 1e300", 10.0, 1.0, 1e300, false},
      {"a chainage that falls", -0.001, 1.0, 0.0, false},
  };
  for (const CasoEje& c : ejes) {
    SCOPED_TRACE(c.por);
    WriteDeviceFile("\\obra\\eje.eje", antes);
    CVectorBloquesSilencioso<RegElementoImportado> eje;
    RegElementoImportado e{};
    eje.Anadir(e);
    e.pk = c.pk1;
    e.X = c.x;
    e.radio = c.radio;
    eje.Anadir(e);
    EXPECT_EQ(EscribirEjeImportado("\\obra\\eje.eje", eje), c.escrito ? 1 : 0);
    if (!c.escrito) {
      EXPECT_EQ(ReadDeviceFile("\\obra\\eje.eje"), antes);
      continue;
    }
    // Read back by the program: both records, with the values written.
    CVectorBloques<RegElementoEje> leidos;
    ASSERT_EQ(LeerRegistrosEjeEnVector(&leidos, "\\obra\\eje.eje"), 1);
    ASSERT_EQ(leidos.ObtenerNumElementos(), 2);
    EXPECT_NEAR(leidos.ObtenerElemento(1)->pk, c.pk1, 5e-4);
    EXPECT_NEAR(leidos.ObtenerElemento(1)->x, c.x, 5e-4);
    EXPECT_NEAR(leidos.ObtenerElemento(1)->radio, c.radio, 5e-4);
  }

  // Vertices and cross sections: the same bound.
  CVectorBloquesSilencioso<RegVerticeImportado> rasante;
  rasante.Anadir(RegVerticeImportado{0.0, 100.0, 0.0, 0.0, 0.0, 0.0});
  rasante.Anadir(RegVerticeImportado{100.0, -99999999.0, 0.0, 0.0, 0.0, 0.0});
  WriteDeviceFile("\\obra\\r.ras", antes);
  EXPECT_EQ(EscribirRasanteImportada("\\obra\\r.ras", rasante), 1);
  RegVerticeRasante v{};
  ASSERT_EQ(LeerRegistro("\\obra\\r.ras", TIPO_FICHERO_RASANTE, &v, 1), 1);
  EXPECT_EQ(v.cota, -99999999.0);
  rasante.ObtenerElemento(1)->cota = -1e8;
  EXPECT_EQ(EscribirRasanteImportada("\\obra\\r.ras", rasante), 0);
  rasante.ObtenerElemento(1)->cota = 100.0;
  rasante.ObtenerElemento(1)->parametro = 2e8;
  EXPECT_EQ(EscribirRasanteImportada("\\obra\\r.ras", rasante), 0);

  CVectorBloquesSilencioso<RegPuntoSeccionImportado> seccion;
  seccion.Anadir(RegPuntoSeccionImportado{20.0, 1e9, 101.0, "BORDE"});
  for (FormatoSeccion f :
       {FormatoSeccion::kInroads, FormatoSeccion::kClipTrv, FormatoSeccion::kClipPrn}) {
    WriteDeviceFile("\\obra\\t.tra", antes);
    EXPECT_EQ(EscribirSeccionesImportadas("\\obra\\t.tra", seccion, f), 0);
    EXPECT_EQ(ReadDeviceFile("\\obra\\t.tra"), antes);
  }

  // Superelevation: each cross-fall as wide as the program's record keeps it.
  struct CasoPeralte {
    double izquierdo, derecho;
    bool escrito;
  } peraltes[] = {
      {-99999.999, -99999999.999, false},  // 10 and 13 characters: the right one is too wide
      {-99999.999, -9999999.999, true},    // 10 and 12
      {-100000.0, 2.0, false},             // "-100000.000": 11 characters
      {999999.999, 99999999.999, true},    // 10 and 12
  };
  for (const CasoPeralte& c : peraltes) {
    SCOPED_TRACE(c.izquierdo);
    CVectorBloquesSilencioso<RegPeralteImportado> lista;
    lista.Anadir(RegPeralteImportado{120.0, c.izquierdo, c.derecho});
    WriteDeviceFile("\\obra\\p.per", antes);
    EXPECT_EQ(EscribirPeraltesImportados("\\obra\\p.per", lista), c.escrito ? 1 : 0);
    if (!c.escrito) {
      EXPECT_EQ(ReadDeviceFile("\\obra\\p.per"), antes);
      continue;
    }
    RegPeralte p{};
    ASSERT_EQ(LeerRegistro("\\obra\\p.per", TIPO_FICHERO_PERALTES, &p, 0), 1);
    EXPECT_DOUBLE_EQ(std::strtod(p.izquierdo, nullptr), std::round(c.izquierdo * 1000) / 1000);
    EXPECT_DOUBLE_EQ(std::strtod(p.derecho, nullptr), std::round(c.derecho * 1000) / 1000);
  }

  // Points: a line the program would read in two pieces is refused; the longest that fits
  // reads back whole.
  CVectorBloquesSilencioso<RegPuntoImportado> puntos;
  RegPuntoImportado p{17, 500000.25, 4400000.5, 101.25, ""};
  const std::string codigo(255 - 39, 'C');  // 39 characters before the code
  CopiarCodigoPunto(&p, codigo.c_str());
  puntos.Anadir(p);
  ASSERT_EQ(EscribirPuntosImportados("\\obra\\p.pun", puntos), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\p.pun").size(), 256u);
  EXPECT_EQ(ContarRegistros("\\obra\\p.pun"), 1);
  RegPunto leido{};
  ASSERT_EQ(LeerRegistro("\\obra\\p.pun", TIPO_FICHERO_PUNTOS, &leido, 0), 1);
  EXPECT_EQ(std::string(leido.codigo), codigo);
  CopiarCodigoPunto(puntos.ObtenerElemento(0), (codigo + "C").c_str());
  WriteDeviceFile("\\obra\\p.pun", antes);
  EXPECT_EQ(EscribirPuntosImportados("\\obra\\p.pun", puntos), 0);
  EXPECT_EQ(ReadDeviceFile("\\obra\\p.pun"), antes);
}

}  // namespace
