// The text routines every import library reads its sources with: numbers with a decimal
// comma, the station forms of the InRoads reports, fields and fixed columns, the
// tokenizer and the quiet list.
#include "plugins/common/CamposImportacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/common/RegistrosImportados.h"
#include "plugins/common/Tokenizador.h"
#include "plugins/common/VectorSilencioso.h"

namespace {

using namespace plugins;

struct CasoEstacion {
  const char* texto;
  double estacion;         // LeerEstacion, m
  double estacionSeccion;  // LeerEstacionSeccion, m
};

TEST(Estaciones, EveryFormOfTheReportsInMetres) {
  const CasoEstacion casos[] = {
      {"1+234.56", 1234.56, 1234.56},  // k+m
      {"12+000", 12000.0, 12000.0},
      {"3+", 3000.0, 3000.0},  // nothing after '+'
      {"0+020", 20.0, 20.0},
      {"-0+020", -20.0, -20.0},  // the sign belongs to the whole station
      {"-1+200", -1200.0, -1200.0},
      {" -2+050,5", -2050.5, -2050.5},  // blanks before the sign, decimal comma
      {"250,5", 250.5, 250500.0},       // plain: metres in a report, km in a section
      {"-150.00", -150.0, -150000.0},   // a signed plain number is a number, not k+m
      {"0.5", 0.5, 500.0},
      {"abc", 0.0, 0.0},
      {"", 0.0, 0.0},
  };
  for (const CasoEstacion& c : casos) {
    EXPECT_DOUBLE_EQ(LeerEstacion(c.texto), c.estacion) << c.texto;
    EXPECT_DOUBLE_EQ(LeerEstacionSeccion(c.texto), c.estacionSeccion) << c.texto;
  }
}

TEST(Estaciones, OnlyATextThatHoldsAStationIsOne) {
  struct Caso {
    const char* texto;
    bool hay;
    double estacion;  // LeerEstacion, m
  } casos[] = {
      {"0+120.000", true, 120.0}, {"3+", true, 3000.0},   {"+20", true, 20.0},
      {"-0+020", true, -20.0},    {"250,5", true, 250.5}, {"Station", false, 0.0},
      {"abc+", false, 0.0},       {"+", false, 0.0},      {"x+y", false, 0.0},
      {"", false, 0.0},
  };
  for (const Caso& c : casos) {
    double v = -1.0;
    EXPECT_EQ(LeerEstacion(c.texto, &v), c.hay) << c.texto;
    if (c.hay) {
      EXPECT_DOUBLE_EQ(v, c.estacion) << c.texto;
    }
    double s = -1.0;
    EXPECT_EQ(LeerEstacionSeccion(c.texto, &s), c.hay) << c.texto;
  }
  double s = 0.0;
  ASSERT_TRUE(LeerEstacionSeccion("0,140", &s));  // kilometres
  EXPECT_DOUBLE_EQ(s, 140.0);
}

TEST(Numeros, SeveralNumbersPartedBySeparators) {
  struct Caso {
    const char* linea;
    bool hay;
    double tercero;
  } casos[] = {
      {"1,2,3", true, 3.0},
      {" 1 , 2\t,\t3.5 ; nota", true, 3.5},  // blanks around, text after the last
      {"1, 2, 3, x", true, 3.0},             // only the first three are read
      {"1, 2", false, 0.0},                  // too few
      {"1, 2 3", false, 0.0},                // a blank is no separator
      {"1,,3", false, 0.0},                  // an empty field
      {"1, 2x, 3", false, 0.0},              // text glued to a number
      {"1, nan, 3", false, 0.0},
      {"1, 2, 1e999", false, 0.0},
  };
  for (const Caso& c : casos) {
    double v[3] = {};
    EXPECT_EQ(LeerNumerosSeparados(c.linea, ',', v, 3), c.hay) << c.linea;
    if (c.hay) {
      EXPECT_DOUBLE_EQ(v[2], c.tercero) << c.linea;
    }
  }
  EXPECT_TRUE(IgualSinCaso("p.K.", "P.K."));
  EXPECT_TRUE(IgualSinCaso("Vc_Length", "VC_LENGTH"));
  EXPECT_FALSE(IgualSinCaso("ELEV", "ELEVATION"));
  EXPECT_FALSE(IgualSinCaso("ñ", "Ñ"));  // ASCII letters only
}

TEST(Numeros, DecimalCommaPrefixAndNonFiniteTexts) {
  struct Caso {
    const char* texto;
    bool hay;
    double valor;
  } casos[] = {
      {"12,5", true, 12.5},  {"  -3.25e2xyz", true, -325.0},
      {"+7", true, 7.0},     {"1,5,7", true, 1.5},
      {"12e", true, 12.0},   {".5", true, 0.5},
      {"nan", false, 0.0},   {"inf", false, 0.0},
      {"1e999", false, 0.0}, {"-", false, 0.0},
      {"", false, 0.0},      {"0x10", true, 0.0},
  };
  for (const Caso& c : casos) {
    double valor = -1.0;
    EXPECT_EQ(LeerNumeroConComa(c.texto, &valor), c.hay) << c.texto;
    if (c.hay) {
      EXPECT_DOUBLE_EQ(valor, c.valor) << c.texto;
    }
    EXPECT_DOUBLE_EQ(LeerNumeroConComa(std::string_view(c.texto)), c.hay ? c.valor : 0.0)
        << c.texto;
  }
  // The in-place form leaves the point where the comma was.
  char texto[] = "4,75 m";
  EXPECT_DOUBLE_EQ(LeerNumeroConComa(texto), 4.75);
  EXPECT_STREQ(texto, "4.75 m");
  // A whole-field number allows blanks around it and nothing else.
  double v = 0.0;
  EXPECT_TRUE(LeerNumeroCompleto(" 12.5\t", &v));
  EXPECT_DOUBLE_EQ(v, 12.5);
  for (const char* no : {"12abc", "1,5", "nan", "", " ", "1e999", "--1"})
    EXPECT_FALSE(LeerNumeroCompleto(no, &v)) << no;
  long long n = 0;
  EXPECT_TRUE(LeerEnteroCompleto(" -0042 ", &n));
  EXPECT_EQ(n, -42);
  for (const char* no : {"12A", "1.5", "", "+", "99999999999999999999"})
    EXPECT_FALSE(LeerEnteroCompleto(no, &n)) << no;
}

TEST(Numeros, ANumberWithNoFiniteValueIsToldFromAWord) {
  // A field written as such a number is data that cannot be taken; a word, a number
  // with text after it or an empty field is not one.
  for (const char* si : {"nan", "NaN", " -inf ", "+Infinity", "INF", "1e999", "-1,5e999", "1e-999"})
    EXPECT_TRUE(EsNumeroNoFinito(si)) << si;
  for (const char* no : {"12.5", "-0,5", "Information", "infinite", "nanometre", "1e999abc", "",
                         " ", "-", "abc", "1e30"})
    EXPECT_FALSE(EsNumeroNoFinito(no)) << no;
}

TEST(Campos, NumericFieldsColumnsAndCounts) {
  struct Caso {
    const char* texto;
    int numerico;
  } casos[] = {{"0", 1},   {"0.000", 1},   {"12.5", 1}, {"-", 0},    {"", 0},
               {"   ", 0}, {"0.000\n", 0}, {"abc", 0},  {"-0.0", 1}, {"7x", 1}};
  for (const Caso& c : casos)
    EXPECT_EQ(EsCampoNumerico(c.texto), c.numerico) << "[" << c.texto << "]";

  const std::string linea = "PK 1+020   COTA  101.250";
  EXPECT_EQ(ExtraerColumnas(linea, 4, 5), "1+020");
  EXPECT_EQ(ExtraerColumnas(linea, 17, 50), " 101.250");  // cut at the end of the line
  EXPECT_EQ(ExtraerColumnas(linea, 24, 3), "0");          // the last column
  EXPECT_EQ(ExtraerColumnas(linea, 25, 3), "");           // past the end
  EXPECT_EQ(ExtraerColumnas(linea, 0, 3), "");

  EXPECT_EQ(ContarCampos("  a  b c "), 3);
  EXPECT_EQ(ContarCampos("a\tb c"), 2);  // a tab does not separate
  EXPECT_EQ(ContarCampos(""), 0);

  std::string blancos = " 1 0 1,\t2 \r\n";
  QuitarBlancos(&blancos);
  EXPECT_EQ(blancos, "101,2");
  // A cut never splits a UTF-8 character: "ñ" is two bytes.
  EXPECT_EQ(CortarTexto("añb", 2), "a");
  EXPECT_EQ(CortarTexto("añb", 3), "añ");
}

TEST(Tokenizador, FieldsEndAtTheSeparatorsOfEachCall) {
  const std::string linea = "  P1,10  20\t30 ARB  nota\t\tdesc extra";
  CTokenizador t(linea);
  std::vector<std::string> campos;
  std::string campo;
  for (int i = 0; i < 4 && t.Siguiente(" ,\t", &campo); ++i) campos.push_back(campo);
  EXPECT_EQ(campos, (std::vector<std::string>{"P1", "10", "20", "30"}));
  // The separator after "30" was consumed: the rest starts at the code.
  EXPECT_EQ(t.Resto(), "ARB  nota\t\tdesc extra");
  ASSERT_TRUE(t.Siguiente("\t", &campo));
  EXPECT_EQ(campo, "ARB  nota");
  ASSERT_TRUE(t.Siguiente(" \t", &campo));  // the second tab is passed over
  EXPECT_EQ(campo, "desc");
  ASSERT_TRUE(t.Siguiente(" ", &campo));
  EXPECT_EQ(campo, "extra");
  EXPECT_FALSE(t.Siguiente(" ", &campo));
  EXPECT_EQ(campo, "");
  CTokenizador vacio("\t \t");
  EXPECT_FALSE(vacio.Siguiente(" \t", &campo));
}

TEST(VectorSilencioso, AnIndexOutsideGivesAZeroedElementAndNoMessage) {
  CVectorBloquesSilencioso<RegElementoImportado> lista(128);
  RegElementoImportado e{};
  e.radio = 250.0;
  e.pk = 10.0;
  ASSERT_EQ(lista.Anadir(e), 0);
  // A reader writes into the spare element; the next read outside still finds zeros.
  lista.ObtenerElemento(1)->radio = 99.0;
  EXPECT_EQ(lista.ObtenerElemento(1)->radio, 0.0);
  EXPECT_EQ(lista.ObtenerElemento(-1)->pk, 0.0);
  EXPECT_EQ(lista.ObtenerElemento(0)->radio, 250.0);
  // Appending keeps a pointer to a stored element valid (as the block vector does).
  RegElementoImportado* primero = lista.ObtenerElemento(0);
  for (int i = 0; i < 1000; ++i) lista.Anadir(e);
  EXPECT_EQ(primero, lista.ObtenerElemento(0));
  EXPECT_EQ(lista.InsertarElemento(1002, e), 0);
  EXPECT_EQ(lista.EliminarElementos(990, 20), 0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 1001);
  EXPECT_EQ(lista.EliminarElementos(1, 1000), 1);
  EXPECT_EQ(lista.ObtenerNumElementos(), 1);

  RegPuntoSeccionImportado p{};
  CopiarCodigoSeccion(&p, std::string(60, 'C').c_str());
  EXPECT_EQ(std::string(p.codigo), std::string(kMaxCodigoSeccion, 'C'));
}

}  // namespace
