// The code the Leica driver libraries share: GSI words read by position and written into
// their eight-character field, the one-letter full reading, the GeoCOM reply line, and
// angles brought into the circle. Reply forms come from fixtures transcribed from the
// public GSI Online and GeoCOM references.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/geocom/ProtocoloGeoCom.h"
#include "drivers/gsi/ComandosGsi.h"
#include "drivers/gsi/PalabrasGsi.h"
#include "drivers/seriallink/ValoresInstrumento.h"
#include "tests/support/build_paths.h"

namespace {

constexpr double kGonARadian = M_PI / 200.0;

// The lines of a fixture that are not comments, split at '|', with \r and \n unescaped.
std::vector<std::vector<std::string>> LeerFixture(const std::string& nombre) {
  std::ifstream entrada(std::string(testsupport::FixturesDir()) + "/drivers/" + nombre);
  std::vector<std::vector<std::string>> filas;
  std::string linea;
  while (std::getline(entrada, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    std::vector<std::string> campos;
    std::stringstream partes(linea);
    std::string campo;
    while (std::getline(partes, campo, '|')) campos.push_back(campo);
    if (linea.back() == '|') campos.push_back("");
    for (const char* escape : {"\\r", "\\n"}) {
      for (size_t at; (at = campos[0].find(escape)) != std::string::npos;)
        campos[0].replace(at, 2, escape[1] == 'r' ? "\r" : "\n");
    }
    filas.push_back(campos);
  }
  return filas;
}

std::vector<std::string> Separar(const std::string& texto) {
  std::vector<std::string> piezas;
  std::stringstream partes(texto);
  std::string pieza;
  while (partes >> pieza) piezas.push_back(pieza);
  return piezas;
}

TEST(PalabrasGsi, TheReferenceRepliesSplitIntoTheirWords) {
  auto filas = LeerFixture("respuestas_gsi.txt");
  ASSERT_GE(filas.size(), 10u);
  for (const auto& fila : filas) {
    ASSERT_EQ(fila.size(), 3u) << fila[0];
    BloqueGsi bloque;
    const int palabras = std::stoi(fila[1]);
    ASSERT_EQ(DividirBloqueGsi(fila[0].c_str(), &bloque), palabras > 0 ? 1 : 0) << fila[0];
    if (palabras == 0) continue;
    auto esperadas = Separar(fila[2]);
    ASSERT_EQ(bloque.cuantas, palabras) << fila[0];
    for (int i = 0; i < palabras; ++i) {
      int numero = 0;
      char unidades = 0;
      long long valor = 0;
      ASSERT_EQ(std::sscanf(esperadas[i].c_str(), "%d/%c/%lld", &numero, &unidades, &valor), 3);
      EXPECT_EQ(bloque.palabras[i].numero, numero) << fila[0];
      EXPECT_EQ(bloque.palabras[i].unidades, unidades) << fila[0];
      EXPECT_TRUE(bloque.palabras[i].numerica) << fila[0];
      EXPECT_EQ(bloque.palabras[i].valor, valor) << fila[0];
    }
  }
}

TEST(PalabrasGsi, MalformedBlocksAreNoReading) {
  const char* casos[] = {
      "",
      "\r\n",
      "21.322+1234567 22.322+09876543 \r",    // a word one digit short
      "21.322+123456789 22.322+09876543 \r",  // one digit too many
      "21.322+12345678 22.322+0987654",       // cut inside the last word
      "21.322 12345678 22.322+09876543 \r",   // no sign
      "21.322+12345678  22.322+09876543 \r",  // two blanks: the next word is shifted
      "2X.322+12345678 \r",                   // word number not digits
      "21.3A2+12345678 \r",                   // information not digits or points
      "21.322+1234 678 22.322+09876543 \r",   // a blank inside the value
      "*21.322+12345678 22.322+09876543 \r",  // GSI-8 words in a GSI-16 block
      "21.322+0000000012345678 \r",           // GSI-16 words without '*'
      "#$%&*+/<=@^_`{|}~?!;Q7x\r",            // junk
  };
  for (const char* texto : casos) {
    BloqueGsi bloque;
    EXPECT_EQ(DividirBloqueGsi(texto, &bloque), 0) << '"' << texto << '"';
  }
}

TEST(PalabrasGsi, AnglesNeedWords21And22InGonsAtTheStart) {
  struct Caso {
    const char* respuesta;
    int resultado;
    double hz, v;
  } casos[] = {
      {"21.322+12345678 22.322+09876543 \r", 1, 123.45678, 98.76543},
      {"\n21.322+12345678 22.322+09876543 \r", 1, 123.45678, 98.76543},  // LF of the last reply
      {"*21.322+0000000039999999 22.322+0000000000000001 \r", 1, 399.99999, 0.00001},
      {"21.322+00000000 22.322+10000000\r", 1, 0, 100},  // no blank before the end
      {"21.322+12345678 \r", 0, 0, 0},                   // zenith word missing
      {"22.322+09876543 21.322+12345678 \r", 0, 0, 0},   // words out of place
      {"11....+00000001 21.322+12345678 22.322+09876543 \r", 0, 0, 0},
      {"21.324+12345678 22.324+09876543 \r", 0, 0, 0},  // 360° sexagesimal, not gons
      {"21.323+12345678 22.322+09876543 \r", 0, 0, 0},  // one angle in decimal degrees
      {"21....+12345678 22.322+09876543 \r", 0, 0, 0},  // no units digit
      {"21.322+1234567A 22.322+09876543 \r", 0, 0, 0},  // a value that is no number
      {"@W127\r", 0, 0, 0},
  };
  for (const Caso& c : casos) {
    double hz = -7, v = -7;
    EXPECT_EQ(LeerAngulosGsi(c.respuesta, &hz, &v), c.resultado) << c.respuesta;
    EXPECT_NEAR(hz, c.resultado ? c.hz : -7, 1e-9) << c.respuesta;
    EXPECT_NEAR(v, c.resultado ? c.v : -7, 1e-9) << c.respuesta;
  }
}

// An instrument set to degrees, mils or feet is told which unit it sent; its readings
// are refused, as are a negative circle reading or distance.
TEST(PalabrasGsi, RepliesInAnotherUnitNameItAndNegativeValuesAreNoReading) {
  auto filas = LeerFixture("unidades_gsi.txt");
  ASSERT_GE(filas.size(), 10u);
  for (const auto& fila : filas) {
    ASSERT_EQ(fila.size(), 2u) << fila[0];
    const char* unidad = UnidadAjenaGsi(fila[0].c_str());
    EXPECT_EQ(std::string(unidad ? unidad : "-"), fila[1]) << fila[0];
    if (fila[1] == "-") continue;
    double hz = -7, v = -7, distancia = -7;
    EXPECT_EQ(LeerLecturaLetraGsi(fila[0].c_str(), 0, &hz, &v, &distancia), 0) << fila[0];
    EXPECT_EQ(LeerLecturaLetraGsi(fila[0].c_str(), 1, &hz, &v, &distancia), 0) << fila[0];
    if (fila[1] != "pies") {
      EXPECT_EQ(LeerAngulosGsi(fila[0].c_str(), &hz, &v), 0) << fila[0];
    }
    EXPECT_EQ(hz, -7) << fila[0];
    EXPECT_EQ(distancia, -7) << fila[0];
  }
  const char* negativas[] = {
      "21.322-12345678 22.322+09876543 \r",
      "21.322+10000000 22.322+09000000 31...0-00012345 \r",
      "21.322+10000000 22.322+09000000 32...0-00012345 \r",
  };
  double hz = -7, v = -7, distancia = -7;
  EXPECT_EQ(LeerAngulosGsi(negativas[0], &hz, &v), 0);
  for (const char* respuesta : negativas) {
    EXPECT_EQ(LeerLecturaLetraGsi(respuesta, 0, &hz, &v, &distancia), 0) << respuesta;
    EXPECT_EQ(UnidadAjenaGsi(respuesta), nullptr) << respuesta;  // the unit is right
  }
  EXPECT_EQ(distancia, -7);
}

TEST(PalabrasGsi, OneLetterFullReadingsByLayoutAndDistanceWord) {
  // Zenith 90 gons: a slope distance becomes its horizontal part.
  const double seno90 = std::sin(90 * kGonARadian);
  struct Caso {
    const char* respuesta;
    int previas;
    int resultado;
    double distancia;
  } casos[] = {
      {"21.322+10000000 22.322+09000000 31...0+00012345 \r", 0, 1, 12.345 * seno90},
      {"21.322+10000000 22.322+09000000 32...0+00012345 \r", 0, 1, 12.345},
      {"110001+00000007 21.322+10000000 22.322+09000000 31...0+00012345 \r", 1, 1, 12.345 * seno90},
      {"*110001+0000000000000007 21.322+0000000010000000 22.322+0000000009000000 "
       "32...6+0000000000123456 \r",
       1, 1, 12.3456},                                                         // 0.1 mm
      {"21.322+10000000 22.322+09000000 32...8+01234567 \r", 0, 1, 12.34567},  // 0.01 mm
      {"21.322+10000000 22.322+09000000 \r", 0, 0, 0},                         // no distance word
      {"21.322+10000000 22.322+09000000 33...0+00012345 \r", 0, 0, 0},         // not a distance
      {"21.322+10000000 22.322+09000000 31...1+00012345 \r", 0, 0, 0},         // feet
      {"21.322+10000000 22.322+09000000 31...0+00012345 \r", 1, 0, 0},         // the TC 1100 layout
      {"110001+00000007 21.322+10000000 22.322+09000000 31...0+00012345 \r", 0, 0, 0},
  };
  for (const Caso& c : casos) {
    double hz = -1, v = -1, distancia = -1;
    ASSERT_EQ(LeerLecturaLetraGsi(c.respuesta, c.previas, &hz, &v, &distancia), c.resultado)
        << c.respuesta;
    if (!c.resultado) {
      EXPECT_EQ(distancia, -1) << c.respuesta;
      EXPECT_EQ(hz, -1) << c.respuesta;
      continue;
    }
    EXPECT_NEAR(hz, 100, 1e-9);
    EXPECT_NEAR(v, 90, 1e-9);
    EXPECT_NEAR(distancia, c.distancia, 1e-9) << c.respuesta;
  }
}

TEST(PalabrasGsi, ValuesIntoTheEightCharacterFieldWithTheirSign) {
  struct Caso {
    double valor;
    int decimales;
    int resultado;
    char signo;
    const char* campo;
  } casos[] = {
      {512.3456, 3, 1, '+', "00512345"},
      {-3.5, 3, 1, '-', "00003500"},
      {0, 3, 1, '+', "00000000"},
      {-0.0004, 3, 1, '+', "00000000"},  // whole part 0: no minus zero
      {12.3456, 3, 1, '+', "00012345"},
      {0.29, 5, 1, '+', "00029000"},  // 28999.999999999996 in binary: no unit lost
      {1.15, 3, 1, '+', "00001150"},  // 1149.9999999999998
      {99999.999, 3, 1, '+', "99999999"},
      {-99999.999, 3, 1, '-', "99999999"},
      {100000.0, 3, 0, 0, ""},     // nine digits
      {4500000.123, 3, 0, 0, ""},  // a UTM northing
      {-4500000.123, 3, 0, 0, ""},
      {1e300, 3, 0, 0, ""},
      {std::numeric_limits<double>::quiet_NaN(), 3, 0, 0, ""},
  };
  for (const Caso& c : casos) {
    char signo = 0;
    char campo[16] = "x";
    ASSERT_EQ(CampoConSignoGsi(c.valor, c.decimales, &signo, campo), c.resultado) << c.valor;
    if (!c.resultado) continue;
    EXPECT_EQ(signo, c.signo) << c.valor;
    EXPECT_STREQ(campo, c.campo) << c.valor;
  }
  char campo[16] = "x";
  EXPECT_EQ(FormatearEnteroGsi(-1, campo), 0);
  EXPECT_STREQ(campo, "");
}

TEST(PalabrasGsi, TheAcknowledgementIsAQuestionMarkAlone) {
  EXPECT_EQ(EsAcuseGsi("?\r"), 1);
  EXPECT_EQ(EsAcuseGsi("\n?\r"), 1);  // after the LF of the previous reply
  for (const char* otra : {"", "\r", "@W127\r", "@E139\r", "??\r", "?x\r", "#?\r"})
    EXPECT_EQ(EsAcuseGsi(otra), 0) << otra;
  EXPECT_STREQ(OrdenModoMedicionGsi(0), "SET/161/1");
  EXPECT_STREQ(OrdenModoMedicionGsi(1), "SET/161/0");
  EXPECT_STREQ(OrdenModoMedicionGsi(2), "SET/161/6");
  EXPECT_STREQ(OrdenModoMedicionGsi(3), "SET/161/7");
  EXPECT_EQ(OrdenModoMedicionGsi(4), nullptr);
  EXPECT_EQ(OrdenModoMedicionGsi(-1), nullptr);
}

TEST(RespuestaGeoCom, TheReferenceRepliesSplitIntoHeaderCodesAndValues) {
  auto filas = LeerFixture("respuestas_geocom.txt");
  ASSERT_GE(filas.size(), 10u);
  for (const auto& fila : filas) {
    ASSERT_EQ(fila.size(), 7u) << fila[0];
    RespuestaGeoCom r;
    const int enmarcada = std::stoi(fila[1]);
    ASSERT_EQ(DividirRespuestaGeoCom(fila[0].c_str(), &r), enmarcada) << fila[0];
    if (!enmarcada) continue;
    EXPECT_EQ(r.comunicacion, std::stoi(fila[2])) << fila[0];
    EXPECT_EQ(r.transaccion, std::stoi(fila[3])) << fila[0];
    EXPECT_EQ(r.codigo, std::stoi(fila[4])) << fila[0];
    ASSERT_EQ(r.valores, std::stoi(fila[5])) << fila[0];
    auto valores = Separar(fila[6]);
    ASSERT_EQ(static_cast<int>(valores.size()), r.valores) << fila[0];
    for (int i = 0; i < r.valores; ++i) {
      double valor = 0;
      if (valores[i] == "-") {
        EXPECT_EQ(ValorRealGeoCom(r, i, &valor), 0) << fila[0] << " value " << i;
      } else {
        ASSERT_EQ(ValorRealGeoCom(r, i, &valor), 1) << fila[0] << " value " << i;
        EXPECT_DOUBLE_EQ(valor, std::stod(valores[i])) << fila[0];
      }
    }
  }
}

TEST(RespuestaGeoCom, FramingFaultsAndValuesThatAreNoNumbers) {
  const char* malas[] = {
      "",
      "%R1P,0,0\r\n",      // no return code
      "%R1P,0:0,1\r\n",    // no transaction
      "%R1P,a,0:0\r\n",    // communication code not a number
      "%R1P,0,0:x,1\r\n",  // return code not a number
      "%R1Q,0,0:0\r\n",    // a request, not a reply
      "R1P,0,0:0\r\n",
      "%R1P,0,0:0;1.5\r\n",  // values not separated by commas
      "%R1P,0,0:-1\r\n",
  };
  for (const char* linea : malas) {
    RespuestaGeoCom r;
    EXPECT_EQ(DividirRespuestaGeoCom(linea, &r), 0) << linea;
  }
  RespuestaGeoCom r;
  ASSERT_EQ(DividirRespuestaGeoCom("%R1P,0,0:0,1.5x,,7,2.5e-3,nan\r\n", &r), 1);
  ASSERT_EQ(r.valores, 5);
  double valor = 0;
  int entero = 0;
  EXPECT_EQ(ValorRealGeoCom(r, 0, &valor), 0);  // trailing junk
  EXPECT_EQ(ValorRealGeoCom(r, 1, &valor), 0);  // empty
  EXPECT_EQ(ValorEnteroGeoCom(r, 2, &entero), 1);
  EXPECT_EQ(entero, 7);
  EXPECT_EQ(ValorRealGeoCom(r, 3, &valor), 1);
  EXPECT_DOUBLE_EQ(valor, 0.0025);
  EXPECT_EQ(ValorEnteroGeoCom(r, 3, &entero), 0);
  EXPECT_EQ(ValorRealGeoCom(r, 4, &valor), 0);  // not finite
  EXPECT_EQ(ValorRealGeoCom(r, 5, &valor), 0);  // beyond the values
}

TEST(RespuestaGeoCom, AcceptanceByCodesAndNumberOfValues) {
  const int avisos[] = {kGrcTmcNoFullCorrection, kGrcTmcAccuracyGuarantee};
  const AvisosGeoCom conAvisos = {avisos, 2};
  struct Caso {
    const char* linea;
    AvisosGeoCom avisos;
    int minimos;
    int aceptada;
  } casos[] = {
      {"%R1P,0,0:0,1,2\r\n", kSinAvisos, 2, 1},
      {"%R1P,0,0:0,1\r\n", kSinAvisos, 2, 0},      // too few values
      {"%R1P,0,0:1283,1,2\r\n", conAvisos, 2, 1},  // a warning that keeps the values
      {"%R1P,0,0:1284,1,2\r\n", conAvisos, 2, 1},
      {"%R1P,0,0:1283,1,2\r\n", kSinAvisos, 2, 0},   // not listed for this request
      {"%R1P,0,0:1285,1,2,0\r\n", conAvisos, 3, 0},  // angles only
      {"%R1P,0,0:1293\r\n", conAvisos, 0, 0},        // not ready
      {"%R1P,3077,0:0,1,2\r\n", kSinAvisos, 2, 0},   // the request did not get through
  };
  for (const Caso& c : casos) {
    RespuestaGeoCom r;
    ASSERT_EQ(DividirRespuestaGeoCom(c.linea, &r), 1) << c.linea;
    EXPECT_EQ(AceptarRespuestaGeoCom(r, c.avisos, c.minimos), c.aceptada) << c.linea;
  }
}

TEST(ValoresInstrumento, AnglesIntoTheCircleBeforeScaling) {
  struct Caso {
    double gons, esperado;
  } casos[] = {
      {0, 0},          {123.456, 123.456}, {-0.00001, 399.99999},
      {-100, 300},     {400, 0},           {450.25, 50.25},
      {-400, 0},       {-1e-20, 0},        {399.99999, 399.99999},
      {-800.5, 399.5},
  };
  for (const Caso& c : casos) {
    double a = AnguloEnCirculo(c.gons);
    EXPECT_NEAR(a, c.esperado, 1e-9) << c.gons;
    EXPECT_GE(a, 0) << c.gons;
    EXPECT_LT(a, 400) << c.gons;
    EXPECT_FALSE(std::signbit(a)) << c.gons;
  }
  EXPECT_TRUE(std::isnan(AnguloEnCirculo(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
