// The Topcon and Sokkia protocol code the driver libraries share: block checks, reply
// fields, angles written for the instrument. The expected values are the protocol's own
// examples or computed by hand from their definitions (given beside each case).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "drivers/seriallink/AnguloCirculo.h"
#include "drivers/seriallink/CamposRespuesta.h"
#include "drivers/sokkia/OrdenesEstacion.h"
#include "drivers/sokkia/ProtocoloSokkia.h"
#include "drivers/topcon/ProtocoloTopcon.h"

namespace {

constexpr double kExacto = 1e-9;

TEST(ProtocoloTopcon, TheBlockCheckIsTheExclusiveOrOfTheCommandText) {
  struct Caso {
    const char* texto;
    int bcc;
  } casos[] = {
      {"C", 67},   {"Z10", 91},       {"TMS", 74}, {"J", 74},  // the protocol's examples
      {"Z41", 95}, {"Z42", 92},       {"Z34", 93}, {"ZB0", 40},
      {"ZB1", 41}, {"T31", 86},        // 'T' 84 ^ '3' 51 = 103, ^ '1' 49 = 86
      {"\x06", 6}, {"\x15", 21},       // the ACK and NAK frames "006" and "021"
      {"", 0},     {"\xff\x01", 254},  // bytes above 127 count as unsigned
  };
  for (const Caso& c : casos) EXPECT_EQ(CalcularBccTopcon(c.texto), c.bcc) << c.texto;
}

TEST(ProtocoloTopcon, Gts9000AngleLinesSplitAtSignsAndTheUnit) {
  struct Caso {
    const char* linea;
    bool valida;
    double v, hz;
  } casos[] = {
      {"?+0901234+1234567g085\x03\r\n", true, 90.1234, 123.4567},
      {"?-0901234-1234567g\r\n", true, 90.1234, 123.4567},  // signs are no part of a field
      {"<12345678+0000000g", true, 123.45678, 0},           // eight digits: five decimals
      {"?+100+3999999g", true, 100, 399.9999},              // three digits: whole gons
      {"?<0901234<1234567g", true, 90.1234, 123.4567},      // '<' ends the first field only
      {"?+0901234+1234567\r\n", true, 90.1234, 123.4567},   // no unit: the line end closes
      {"?+0901234+12g", false, 0, 0},                       // too short for whole gons
      {"?+0901234g", false, 0, 0},                          // horizontal angle missing
      {"?+09012x4+1234567g", false, 0, 0},                  // not a number
      {"?+0901234+1234 67g", false, 0, 0},
      {"?", false, 0, 0},
      {"", false, 0, 0},
      {"\x15"
       "021\x03\r\n",
       false, 0, 0},  // a refusal where data was due
  };
  for (const Caso& c : casos) {
    double v = -1, hz = -1;
    ASSERT_EQ(LeerAngulosGts9000(c.linea, &v, &hz), c.valida ? 1 : 0) << c.linea;
    if (c.valida) {
      EXPECT_NEAR(v, c.v, kExacto) << c.linea;
      EXPECT_NEAR(hz, c.hz, kExacto) << c.linea;
    } else {
      EXPECT_EQ(v, -1);
      EXPECT_EQ(hz, -1);
    }
  }
}

TEST(ProtocoloTopcon, Gts9000DistanceIsEightDigitsFromTheFourthCharacter) {
  struct Caso {
    const char* linea;
    double unidades;  // -1: refused
  } casos[] = {
      {"?+000123456m0901234+1234567g", 123456},  // the precise example: 12.3456 m
      {"??+99999999", 99999999},
      {"?+012345678m", 12345678},
      {"?+0001234 6m0901234+1234567g", -1},
      {"?+0001234m", -1},  // fewer than eight characters before the line end
      {"E60\x03\r\n", -1},
      {"", -1},
  };
  for (const Caso& c : casos) {
    double unidades = -1;
    EXPECT_EQ(LeerDistanciaGts9000(c.linea, &unidades), c.unidades >= 0 ? 1 : 0) << c.linea;
    EXPECT_EQ(unidades, c.unidades) << c.linea;
  }
}

// A data line framed with ETX ends with the block check of its text, as every block of a
// GTS-229's record set does. The checks by hand (exclusive-or of the character codes):
// "?+0901234+1234567g" 085, "<0900000+1803000d" 112, "?+00123456m0900000+1803000d" 050,
// "?+000123456m0901234+1234567g" 015.
TEST(ProtocoloTopcon, ADataLineFramedWithEtxMustCarryTheCheckOfItsText) {
  struct Caso {
    const char* linea;
    const char* texto;  // nullptr: no reading
  } casos[] = {
      {"?+0901234+1234567g085\x03\r\n", "?+0901234+1234567g"},
      {"?+0901234+1234567g085\x03", "?+0901234+1234567g"},
      {"<0900000+1803000d112\x03\r\n", "<0900000+1803000d"},
      {"?+00123456m0900000+1803000d050\x03\r\n", "?+00123456m0900000+1803000d"},
      {"\x15"
       "021\x03\r\n",
       "\x15"},                                    // the refusal frame is framed the same way
      {"?+0901234+1234568g085\x03\r\n", nullptr},  // a digit of the angle changed
      {"?+00123457m0900000+1803000d050\x03\r\n", nullptr},  // a digit of the distance
      {"?+0901234+1234567g084\x03\r\n", nullptr},           // a digit of the check
      {"?+0901234+1234567g0x5\x03\r\n", nullptr},           // a check that is no number
      {"E60\x03\r\n", nullptr},                             // ETX without a check
      {"85\x03", nullptr},                                  // too short to hold one
      {"?+0901234+1234567g\r\n", "?+0901234+1234567g"},     // no ETX: no check to verify
      {"?+0901234+1234567g999\r\n", "?+0901234+1234567g999"},
      {"", ""},
  };
  for (const Caso& c : casos) {
    std::string_view texto = "sin tocar";
    ASSERT_EQ(TextoLineaDatosTopcon(c.linea, &texto), c.texto ? 1 : 0) << c.linea;
    if (c.texto) {
      EXPECT_EQ(texto, c.texto) << c.linea;
    }
  }
  // The readers take no line whose check does not match.
  double v = -1, hz = -1, d = -1;
  EXPECT_EQ(LeerAngulosGts9000("?+0901234+1234568g085\x03\r\n", &v, &hz), 0);
  EXPECT_EQ(LeerDistanciaGts9000("?+000123457m0901234+1234567g015\x03\r\n", &d), 0);
  EXPECT_EQ(LeerAngulosGts302R("<0900000+1803001d112\x03\r\n", &v, &hz), 0);
  EXPECT_EQ(LeerMedidaGts302R("?+00123457m0900000+1803000d050\x03\r\n", &d, &v, &hz), 0);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(hz, -1);
  EXPECT_EQ(d, -1);
}

TEST(ProtocoloTopcon, DegreesMinutesSecondsBecomeGons) {
  // gons = seconds of arc / 3240 exactly.
  struct Caso {
    long long valor;
    double gons;  // -1: refused
  } casos[] = {
      {900000, 100},
      {1803000, 649800.0 / 3240},  // 180 30' 00": 200.5555...
      {0, 0},
      {3595959, 1295999.0 / 3240},  // 399.99969...
      {1234, 754.0 / 3240},         // 0 12' 34"
      {906000, -1},                 // 60 minutes
      {900060, -1},                 // 60 seconds
      {995999, -1},
      {-1, -1},
      {10000000, -1},  // eight digits
  };
  for (const Caso& c : casos) {
    double gons = -1;
    EXPECT_EQ(AnguloDDDMMSS(c.valor, &gons), c.gons >= 0 ? 1 : 0) << c.valor;
    EXPECT_NEAR(gons, c.gons, kExacto) << c.valor;
  }
}

TEST(ProtocoloTopcon, Gts300LinesNeedEveryFieldAsAnInteger) {
  double v = -1, hz = -1, d = -1;
  ASSERT_EQ(LeerAngulosGts302R("<0900000+1803000d112\x03\r\n", &v, &hz), 1);
  EXPECT_NEAR(v, 100, kExacto);
  EXPECT_NEAR(hz, 649800.0 / 3240, kExacto);
  ASSERT_EQ(LeerMedidaGts302R("?+00123456m0900000+1803000d050\x03\r\n", &d, &v, &hz), 1);
  EXPECT_EQ(d, 123456);
  EXPECT_NEAR(v, 100, kExacto);
  EXPECT_NEAR(hz, 649800.0 / 3240, kExacto);

  const char* angulosMalos[] = {
      "<0900000\r\n",  // horizontal angle missing
      "<0900000+\r\n",
      "<09x0000+1803000d\r\n",  // not a number
      "<0900000+18030x0d\r\n",
      "<0906000+1803000d\r\n",  // 60 minutes
      "\x15"
      "021\x03\r\n",
      "",
  };
  for (const char* linea : angulosMalos) {
    v = hz = -1;
    EXPECT_EQ(LeerAngulosGts302R(linea, &v, &hz), 0) << linea;
    EXPECT_EQ(v, -1);
    EXPECT_EQ(hz, -1);
  }
  const char* medidasMalas[] = {
      "?+001234560900000+1803000d",   // no 'm'
      "?+0012x456m0900000+1803000d",  // distance not a number
      "?+00123456m0900000",           // horizontal angle missing
      "?+00123456m0900000+18030x0d",
      "?+00123456m0900000+1803060d",  // 60 seconds
      "E60\x03\r\n",
      "?",
  };
  for (const char* linea : medidasMalas) {
    d = v = hz = -1;
    EXPECT_EQ(LeerMedidaGts302R(linea, &d, &v, &hz), 0) << linea;
    EXPECT_EQ(d, -1);
  }
}

TEST(ProtocoloSokkia, MeasurementLinesSkipFourFieldsAndNeedEveryValue) {
  struct Caso {
    const char* linea;
    int cuantos;
    bool valida;
  } casos[] = {
      {"Ee,0,0,0,95.1234,123.4567\r", 2, true},
      {"\nEe,0,0,0,95.1234 123.4567\r", 2, true},  // a LF left from before; blank between
      {"Ee,,0,0,0,95.1234,123.4567\r", 2, true},   // a run of separators splits once
      {"Eb,0,0,0,12.3450,95.1234,123.4567\r", 3, true},
      {"Ee,0,0\r", 2, false},  // fewer than four leading fields
      {"Ee,0,0,0\r", 2, false},
      {"Ee,0,0,0,95.1234\r", 2, false},  // horizontal angle missing
      {"Ee,0,0,0,95.1234,abc\r", 2, false},
      {"Ee,0,0,0,95.1234,12.3.4\r", 2, false},
      {"Eb,0,0,0,12.3450,95.1234\r", 3, false},
      {"\r", 2, false},
      {"", 2, false},
  };
  for (const Caso& c : casos) {
    double valores[3] = {-1, -1, -1};
    EXPECT_EQ(LeerValoresSokkia(c.linea, c.cuantos, valores), c.valida ? 1 : 0) << c.linea;
    if (c.valida) {
      EXPECT_NEAR(valores[c.cuantos - 2], 95.1234, kExacto) << c.linea;
      EXPECT_NEAR(valores[c.cuantos - 1], 123.4567, kExacto) << c.linea;
    } else {
      EXPECT_EQ(valores[0], -1) << c.linea;
    }
  }
  double d = -1, v = -1, hz = -1;
  EXPECT_EQ(LeerLecturaCompletaSokkia("Eb,0,0,0,0.0000,95.1234,123.4567\r", &d, &v, &hz), 0);
  EXPECT_EQ(d, -1);  // a zero distance is no reading
  EXPECT_EQ(LeerLecturaCompletaSokkia("Eb,0,0,0,-2.5,95.1234,123.4567\r", &d, &v, &hz), 1);
  EXPECT_EQ(d, -2.5);
}

TEST(ProtocoloSokkia, ATrackingRecordStartsAtAnEAtTheStartOrFromThe61stCharacter) {
  const std::string relleno(52, '#');  // no 'E' in it
  struct Caso {
    const char* nombre;
    std::string linea;
    double distancia;  // -1: no record
  } casos[] = {
      {"record at the start", "Eb,0,0,0,12.5,95.1234,123.4567\r", 12.5},
      {"after some noise", "##Eb,0,0,0,12.5,95.1234,123.4567\r", 12.5},
      {"first record broken, second past the 60th",
       "ERR,0" + relleno + "###Eb,0,0,0,7.25,95.1234,123.4567\r", 7.25},
      // The second 'E' stands at the 60th character: before the second search starts.
      {"second record too early", "ERR,0" + relleno + "##Eb,0,0,0,7.25,95.1234,123.4567\r", -1},
      {"first record broken, nothing after", "ERR,0,0,0,x,95.1234,123.4567\r", -1},
      {"no record", "12.5,95.1234,123.4567\r", -1},
      {"empty", "\r", -1},
  };
  for (const Caso& c : casos) {
    double d = -1, v = -1, hz = -1;
    EXPECT_EQ(LeerLineaTrackingSokkia(c.linea.c_str(), &d, &v, &hz), c.distancia >= 0 ? 1 : 0)
        << c.nombre;
    EXPECT_EQ(d, c.distancia) << c.nombre;
    if (c.distancia >= 0) {
      EXPECT_NEAR(v, 95.1234, kExacto) << c.nombre;
      EXPECT_NEAR(hz, 123.4567, kExacto) << c.nombre;
    } else {
      EXPECT_EQ(v, -1) << c.nombre;
      EXPECT_EQ(hz, -1) << c.nombre;
    }
  }
}

TEST(ProtocoloSokkia, Set3100RepliesSplitByReadingKind) {
  double d = -1, v = -1, hz = -1;
  ASSERT_EQ(LeerMedidaSokkia3100("1234567 951234\t1234567\r\n", &d, &v, &hz), 1);
  EXPECT_EQ(d, 1234567);
  EXPECT_NEAR(v, 95.1234, kExacto);
  EXPECT_NEAR(hz, 123.4567, kExacto);
  v = hz = -1;
  ASSERT_EQ(LeerAngulosSokkia3100("E101,951234,1234567\r\n", &v, &hz), 1);  // distance unused
  EXPECT_NEAR(v, 95.1234, kExacto);
  EXPECT_NEAR(hz, 123.4567, kExacto);
  struct Caso {
    const char* linea;
    bool angulos, medida;
  } casos[] = {
      {"E101 951234 1234567\r\n", true, false},     // no distance off the prism
      {"1234567,951234,1234567\r\n", true, false},  // the full reading splits at blanks only
      {"1234567 951234\r\n", false, false},
      {"1234567 95x234 1234567\r\n", false, false},
      {"\r\n", false, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(LeerAngulosSokkia3100(c.linea, &v, &hz), c.angulos ? 1 : 0) << c.linea;
    EXPECT_EQ(LeerMedidaSokkia3100(c.linea, &d, &v, &hz), c.medida ? 1 : 0) << c.linea;
  }
}

TEST(OrdenesEstacion, TheCircleCommandIsBroughtIntoTheCircleAndRoundedBeforePadding) {
  struct Caso {
    double hz;
    const char* libre;
    const char* tresCifras;
  } casos[] = {
      {5.5, "/Dc 5.5000\r", "/Dc 005.5000\r"},  // the SET 3100 examples
      {55.5, "/Dc 55.5000\r", "/Dc 055.5000\r"},
      {0, "/Dc 0.0000\r", "/Dc 000.0000\r"},
      {155.5, "/Dc 155.5000\r", "/Dc 155.5000\r"},
      {9.99996, "/Dc 10.0000\r", "/Dc 010.0000\r"},   // rounds up to ten: three digits
      {399.99996, "/Dc 0.0000\r", "/Dc 000.0000\r"},  // rounds up to the full circle
      {-5.5, "/Dc 394.5000\r", "/Dc 394.5000\r"},
      {805.5, "/Dc 5.5000\r", "/Dc 005.5000\r"},
      {-0.00001, "/Dc 0.0000\r", "/Dc 000.0000\r"},
  };
  for (const Caso& c : casos) {
    char orden[64];
    ASSERT_EQ(OrdenAnguloEstacion(c.hz, false, orden, sizeof orden), 1);
    EXPECT_STREQ(orden, c.libre) << c.hz;
    ASSERT_EQ(OrdenAnguloEstacion(c.hz, true, orden, sizeof orden), 1);
    EXPECT_STREQ(orden, c.tresCifras) << c.hz;
  }
  char orden[64];
  EXPECT_EQ(OrdenAnguloEstacion(std::numeric_limits<double>::quiet_NaN(), false, orden, 64), 0);
  ASSERT_EQ(OrdenCoordenadasEstacion(500123.4564, -12.5, 100, orden, sizeof orden), 1);
  EXPECT_STREQ(orden, "/Da 500123.456,-12.500,100.000\r");
  ASSERT_EQ(OrdenAlturaEstacion(1.55, orden, sizeof orden), 1);
  EXPECT_STREQ(orden, "/De 1.550,,,\r");
  // A value whose text would not fit is not composed (never cut).
  EXPECT_EQ(OrdenCoordenadasEstacion(1e300, 0, 0, orden, sizeof orden), 0);
  EXPECT_EQ(OrdenAlturaEstacion(std::numeric_limits<double>::infinity(), orden, 64), 0);
}

TEST(AnguloCirculo, AnglesForTheInstrumentLieInsideTheCircle) {
  struct Caso {
    double gons;
    int64_t corte, redondeo;  // 0.0001 gon
  } casos[] = {
      {123.4567, 1234567, 1234567},
      {12.3456, 123456, 123456},  // 123455.99999999999 in binary: no
                                  // unit lost
      {123.45678, 1234567, 1234568},
      {-0.0001, 3999999, 3999999},
      {-400, 0, 0},
      {400, 0, 0},
      {399.99999999999, 0, 0},  // within binary rounding of the full circle
      {399.99996, 3999999, 0},
      {1e12 + 0.5, 5000, 5000},  // far outside: whole circles taken
                                 // off
  };
  for (const Caso& c : casos) {
    int64_t corte = -1, redondeo = -1;
    ASSERT_EQ(ParteEnteraAnguloCirculo(c.gons, 4, &corte), 1) << c.gons;
    ASSERT_EQ(RedondeoAnguloCirculo(c.gons, 4, &redondeo), 1) << c.gons;
    EXPECT_EQ(corte, c.corte) << c.gons;
    EXPECT_EQ(redondeo, c.redondeo) << c.gons;
  }
  int64_t sinTocar = 42;
  EXPECT_EQ(ParteEnteraAnguloCirculo(std::numeric_limits<double>::quiet_NaN(), 4, &sinTocar), 0);
  EXPECT_EQ(RedondeoAnguloCirculo(-std::numeric_limits<double>::infinity(), 4, &sinTocar), 0);
  EXPECT_EQ(sinTocar, 42);
  EXPECT_EQ(AnguloEnCirculo(-1e-300), 0.0);  // 400 - tiny rounds to 400: wraps
  EXPECT_FALSE(std::signbit(AnguloEnCirculo(-0.0)));
}

TEST(CamposRespuesta, AFieldIsANumberOnlyWhenEveryCharacterIsPartOfIt) {
  struct Caso {
    const char* campo;
    bool numero;
  } casos[] = {
      {"12.5", true}, {"-0.25", true}, {"+1e3", true}, {"007", true},
      {"", false},    {" 12", false},  {"12 ", false}, {"1.2.3", false},
      {"1e", false},  {"E101", false}, {"inf", false}, {"0x10", false},
  };
  for (const Caso& c : casos) {
    double valor = -7;
    EXPECT_EQ(CampoNumerico(c.campo, &valor), c.numero ? 1 : 0) << c.campo;
    if (!c.numero) {
      EXPECT_EQ(valor, -7) << c.campo;
    }
  }
  LectorCampos campos(",,a<b++c");
  std::string_view campo;
  ASSERT_TRUE(campos.Siguiente(",<", &campo));
  EXPECT_EQ(campo, "a");
  ASSERT_TRUE(campos.Siguiente("+", &campo));  // the '<' that ended "a" went with it
  EXPECT_EQ(campo, "b");
  ASSERT_TRUE(campos.Siguiente("+", &campo));  // a run of separators splits once
  EXPECT_EQ(campo, "c");
  EXPECT_FALSE(campos.Siguiente("+", &campo));
}

}  // namespace
