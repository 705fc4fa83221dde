// What the imports write, read back with the program's own record readers: for every
// fixture of the five libraries each line of the target is one record that its reader
// takes; and sources whose values those readers cannot take (past their ranges, past
// their 255-character lines, a chainage that runs backwards) are refused, the target as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "alignment/FicheroEje.h"
#include "core/VectorBloques.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "project/RegistrosPuntos.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tests/support/plugin_fixture.h"

namespace {

using testsupport::FixtureText;

// Record n of the file as the program reads a record of that kind.
int LeerComoElPrograma(const std::string& ruta, int tipo, int n) {
  switch (tipo) {
    case TIPO_FICHERO_EJE: {
      RegElementoEje r{};
      return LeerRegistro(ruta.c_str(), tipo, &r, n);
    }
    case TIPO_FICHERO_RASANTE: {
      RegVerticeRasante r{};
      return LeerRegistro(ruta.c_str(), tipo, &r, n);
    }
    case TIPO_FICHERO_PERALTES: {
      RegPeralte r{};
      return LeerRegistro(ruta.c_str(), tipo, &r, n);
    }
    case TIPO_FICHERO_PUNTOS: {
      RegPunto r{};
      return LeerRegistro(ruta.c_str(), tipo, &r, n);
    }
    case TIPO_FICHERO_TRANSVERSALES: {
      RegPuntoTransversal r{};
      return LeerRegistro(ruta.c_str(), tipo, &r, n);
    }
  }
  return 0;
}

// Every line the import wrote is one record the program takes: as many records as lines,
// each one parsed; an axis also reads whole into the alignment list.
::testing::AssertionResult ReleidoEntero(const std::string& ruta, int tipo,
                                         const std::string& texto) {
  const int lineas = static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
  if (lineas == 0) return ::testing::AssertionFailure() << "nothing written";
  const int registros = ContarRegistros(ruta.c_str());
  if (registros != lineas)
    return ::testing::AssertionFailure() << registros << " records in " << lineas << " lines";
  for (int n = 0; n < lineas; ++n)
    if (!LeerComoElPrograma(ruta, tipo, n))
      return ::testing::AssertionFailure() << "record " << n << " does not read";
  if (tipo == TIPO_FICHERO_EJE) {
    CVectorBloques<RegElementoEje> lista;
    int lineaErronea = 0;
    if (!LeerRegistrosEjeEnVector(&lista, ruta.c_str(), &lineaErronea) ||
        lista.ObtenerNumElementos() != lineas)
      return ::testing::AssertionFailure() << "the axis does not read, line " << lineaErronea;
  }
  return ::testing::AssertionSuccess();
}

class ReleidoPorElPrograma : public testsupport::PluginTest {};

TEST_F(ReleidoPorElPrograma, EveryFixtureImportReadsBackLineForLine) {
  struct Caso {
    const char* libreria;
    const char* entrada;
    const char* fixture;
    int tipo;
  } casos[] = {
      {"Inroads", "ImportarEjeDeInroads", "inroads/eje_gon.txt", TIPO_FICHERO_EJE},
      {"Inroads", "ImportarEjeDeInroads", "inroads/eje_radianes.txt", TIPO_FICHERO_EJE},
      {"Inroads", "ImportarRasDeInroads", "inroads/rasante_parabolas.txt", TIPO_FICHERO_RASANTE},
      {"Inroads", "ImportarRasDeInroads", "inroads/rasante_circular.txt", TIPO_FICHERO_RASANTE},
      {"Inroads", "ImportarTraDeInroads", "inroads/secciones.txt", TIPO_FICHERO_TRANSVERSALES},
      {"Clip", "ImportarEjeDeClipPLT", "clip/eje.plt", TIPO_FICHERO_EJE},
      {"Clip", "ImportarRasDeClipALZ", "clip/rasante.alz", TIPO_FICHERO_RASANTE},
      {"Clip", "ImportarTraDeClipTRV", "clip/secciones.trv", TIPO_FICHERO_TRANSVERSALES},
      {"Clip", "ImportarTraDeClipPRNPlataforma", "clip/listado.prn", TIPO_FICHERO_TRANSVERSALES},
      {"Clip", "ImportarTraDeClipPRNSubrasante", "clip/listado.prn", TIPO_FICHERO_TRANSVERSALES},
      {"Clip", "ImportarPerDeClip", "clip/peraltes.txt", TIPO_FICHERO_PERALTES},
      {"Perfex", "ImportarEjeDePerfexAli", "perfex/eje_completo.ali", TIPO_FICHERO_EJE},
      {"Perfex", "ImportarEjeDePerfexAli", "perfex/eje_arco.ali", TIPO_FICHERO_EJE},
      {"Perfex", "ImportarRasDePerfexLsr", "perfex/rasante_columnas.lsr", TIPO_FICHERO_RASANTE},
      {"Perfex", "ImportarPerDePerfex", "perfex/peraltes.per", TIPO_FICHERO_PERALTES},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fixture);
    int resultado = 0;
    const std::string texto =
        Convert(c.libreria, c.entrada, FixtureText(c.fixture), &resultado, kSource, kTarget);
    ASSERT_EQ(resultado, 1);
    EXPECT_TRUE(ReleidoEntero(kTarget, c.tipo, texto));
  }
}

// A source whose values the program's readers cannot take is refused; the same source
// with values inside their ranges converts and reads back.
TEST_F(ReleidoPorElPrograma, ValuesPastWhatTheReadersTakeRefuseTheImport) {
  struct Caso {
    const char* por;
    const char* libreria;
    const char* entrada;
    int tipo;
    std::string malo;
    std::string bueno;
  } casos[] = {
      {"a PLT coordinate of 1e300 (a line of hundreds of characters)", "Clip",
       "ImportarEjeDeClipPLT", TIPO_FICHERO_EJE,
       "0, 1000, 2000, 50, 0, 0\n100, 1e300, 2000, 50, 0, 0\n",
       "0, 1000, 2000, 50, 0, 0\n100, 99999999.9, 2000, 50, 0, 0\n"},
      {"a PLT chainage of 1e100", "Clip", "ImportarEjeDeClipPLT", TIPO_FICHERO_EJE,
       "0, 1000, 2000, 50, 0, 0\n1e100, 1000, 2100, 50, 0, 0\n",
       "0, 1000, 2000, 50, 0, 0\n1e7, 1000, 2100, 50, 0, 0\n"},
      {"an InRoads station of 1e23 m", "Inroads", "ImportarEjeDeInroads", TIPO_FICHERO_EJE,
       "LIN  99999999999999999999+000.000  0.000  1000.000  2000.000  150.0000  0.000\n",
       "LIN  99999+000.000  0.000  1000.000  2000.000  150.0000  0.000\n"},
      {"a Perfex alignment run backwards from a negative start", "Perfex", "ImportarEjeDePerfexAli",
       TIPO_FICHERO_EJE, "-100\n0 -50 0 0 0 0 100 0\n", "-100\n0 50 0 0 0 0 100 0\n"},
      {"a Perfex element of negative length between two", "Perfex", "ImportarEjeDePerfexAli",
       TIPO_FICHERO_EJE, "0\n0 100 0 0 0 0 100 0\n0 -30 100 0 0 0 100 0\n0 50 70 0 0 0 100 0\n",
       "0\n0 100 0 0 0 0 100 0\n0 30 100 0 0 0 100 0\n0 50 130 0 0 0 100 0\n"},
      {"a Perfex radius of 1e20", "Perfex", "ImportarEjeDePerfexAli", TIPO_FICHERO_EJE,
       "0\n2 100 0 0 0 0 0 1e20\n", "0\n2 100 0 0 0 0 0 1e5\n"},
      {"an ALZ height of 1e200", "Clip", "ImportarRasDeClipALZ", TIPO_FICHERO_RASANTE,
       "*ALZ\nPK COTA ACUERDO\n0.000 1e200C 0.000R\n200.000 2.000 0.000R\n",
       "*ALZ\nPK COTA ACUERDO\n0.000 100.000C 0.000R\n200.000 2.000 0.000R\n"},
      {"a TRV offset of -1e150", "Clip", "ImportarTraDeClipTRV", TIPO_FICHERO_TRANSVERSALES,
       "*TRV\nversion\n100.000 2\n-1e150 10.000 BORDE\n0.000 11.000 EJE\n",
       "*TRV\nversion\n100.000 2\n-3.000 10.000 BORDE\n0.000 11.000 EJE\n"},
      {"a left cross-fall wider than the program's ten characters", "Clip", "ImportarPerDeClip",
       TIPO_FICHERO_PERALTES, "PERALTES\nPK IZQ DCH\n100.000 -123456.5 2.000\n",
       "PERALTES\nPK IZQ DCH\n100.000 -12345.5 2.000\n"},
      {"a right cross-fall wider than the program's twelve characters", "Perfex",
       "ImportarPerDePerfex", TIPO_FICHERO_PERALTES, "titulo\n1 40 -123456789.5 2.0\n",
       "titulo\n1 40 -1234567.5 2.0\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.por);
    WriteDeviceFile(kSource, c.malo);
    WriteDeviceFile(kTarget, "lo que habia\n");
    EXPECT_TRUE(Refuses(c.libreria, c.entrada, kSource, kTarget));
    EXPECT_EQ(ReadDeviceFile(kTarget), "lo que habia\n");
    int resultado = 0;
    const std::string texto = Convert(c.libreria, c.entrada, c.bueno, &resultado);
    EXPECT_EQ(resultado, 1);
    EXPECT_TRUE(ReleidoEntero(kTarget, c.tipo, texto)) << texto;
  }
}

}  // namespace
