// Point codes: trimming, line markers, the coded point, the start and end variants of the
// special codes, the survey selections and the profile names in point codes; splitting a
// code text, the characters a code may hold, the prefix as a set of separators and the
// first-code operations.
#include "project/CodigosPunto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "project/NombresPerfil.h"
#include "project/TextosCodigo.h"
#include "tests/support/device_fixture.h"

namespace {

RegPunto Punto(const char* nombre, const char* codigo, double x = 0.0) {
  RegPunto p{};
  std::strcpy(p.nombre, nombre);
  std::strcpy(p.codigo, codigo);
  p.x = x;
  return p;
}

std::vector<std::string> Nombres(CVectorBloques<RegPunto>& lista) {
  std::vector<std::string> nombres;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
    nombres.push_back(lista.ObtenerElemento(i)->nombre);
  return nombres;
}

using V = std::vector<std::string>;

V Codigos(const char* texto) {
  CVectorBloques<RegTextoCodigo> lista;
  RegTextoCodigo resto{};
  lista.Anadir(resto);  // a list that held something is emptied first
  SepararCodigos(texto, &lista);
  V codigos;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) codigos.push_back(lista.ObtenerElemento(i)->texto);
  return codigos;
}

class CodigosPunto : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::memcpy(rutaConfiguracion, g_RutaConfiguracion, sizeof rutaConfiguracion);
    std::strcpy(g_RutaConfiguracion, "\\prog\\config.ini");
    WriteDeviceFile("\\prog\\leeme.txt", "");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
  }
  void TearDown() override {
    std::memcpy(g_RutaConfiguracion, rutaConfiguracion, sizeof rutaConfiguracion);
    DeviceTest::TearDown();
  }
  void FijarPrefijo(const char* prefijo) {
    RegConfiguracion c;
    ASSERT_EQ(CargarConfiguracion(&c), 1);
    std::strcpy(c.sufijoCodigo, prefijo);
    ASSERT_EQ(GuardarConfiguracion(c), 1);
  }
  void FijarCodigoPerfil(const char* codigo) {
    RegConfiguracion c;
    ASSERT_EQ(CargarConfiguracion(&c), 1);
    std::strcpy(c.codigoEspecial1, codigo);
    ASSERT_EQ(GuardarConfiguracion(c), 1);
  }
  std::vector<std::string> Cuadros() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }
  char rutaConfiguracion[260];
};

// ---- Code texts ------------------------------------------------------------------

TEST_F(CodigosPunto, TrimmingCodes) {
  char texto[TAM_CODIGO_PUNTO];
  std::strcpy(texto, " \t MURO  \r\n");
  RecortarCodigo(texto);
  EXPECT_STREQ(texto, "MURO");
  std::strcpy(texto, "   ");
  QuitarBlancosIniciales(texto);
  EXPECT_STREQ(texto, "   ") << "white space only is left as it is";
  QuitarBlancosFinales(texto);
  EXPECT_STREQ(texto, "");
  std::strcpy(texto, " \t ");
  RecortarCodigo(texto);
  EXPECT_STREQ(texto, "");
}

TEST_F(CodigosPunto, LineMarkers) {
  const struct {
    const char* codigo;
    int inicio, fin, cierre;
    const char* sinMarca;  // QuitarSufijoLinea's result; null when it finds no marker
  } casos[] = {
      {"ABC I", 1, 0, 0, "ABC"},   {"ABC F  ", 0, 1, 0, "ABC"},
      {"  ABC C", 0, 0, 1, "ABC"}, {"ABC  F", 0, 1, 0, "ABC "},  // two blanks: one stays
      {"ABCF", 0, 0, 0, nullptr},                                // no blank before the letter
      {"F", 0, 0, 0, nullptr},                                   // one character is never a marker
      {"ABC X", 0, 0, 0, nullptr}, {"ABC i", 0, 0, 0, nullptr},  // the letter compares with case
      {"", 0, 0, 0, nullptr},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(TieneSufijoInicioLinea(caso.codigo), caso.inicio) << caso.codigo;
    EXPECT_EQ(TieneSufijoFinLinea(caso.codigo), caso.fin) << caso.codigo;
    EXPECT_EQ(TieneSufijoCierreLinea(caso.codigo), caso.cierre) << caso.codigo;
    char texto[TAM_CODIGO_PUNTO];
    std::strcpy(texto, caso.codigo);
    EXPECT_EQ(QuitarSufijoLinea(texto), caso.sinMarca ? 1 : 0) << caso.codigo;
    EXPECT_STREQ(texto, caso.sinMarca ? caso.sinMarca : caso.codigo) << "untouched without one";
    std::strcpy(texto, caso.codigo);
    EXPECT_EQ(TieneSufijoLinea(texto), caso.inicio || caso.fin || caso.cierre) << caso.codigo;
  }
  // The single tests trim only the end; the others trim both ends first.
  EXPECT_EQ(TieneSufijoFinLinea(" F"), 1);
  char texto[TAM_CODIGO_PUNTO] = " F";
  EXPECT_EQ(QuitarSufijoLinea(texto), 0);
  EXPECT_EQ(TieneSufijoLinea(texto), 0);
  std::strcpy(texto, "  ABC X  ");
  EXPECT_EQ(TieneSufijoLinea(texto), 0);
  EXPECT_STREQ(texto, "ABC X") << "trimmed even without a marker";

  std::strcpy(texto, "  MURO ");
  AnadirSufijoInicioLinea(texto);
  EXPECT_STREQ(texto, "MURO I");
  EXPECT_EQ(TieneSufijoInicioLinea(texto), 1);
  std::strcpy(texto, "MURO");
  AnadirSufijoFinLinea(texto);
  EXPECT_EQ(TieneSufijoFinLinea(texto), 1);
  std::strcpy(texto, "MURO");
  AnadirSufijoCierreLinea(texto);
  EXPECT_EQ(TieneSufijoCierreLinea(texto), 1);
  std::memset(texto, 'x', 254);
  texto[254] = '\0';
  AnadirSufijoFinLinea(texto);
  EXPECT_EQ(std::strlen(texto), 255u) << "appended as far as it fits";
}

TEST_F(CodigosPunto, VariantsSubstituteTheCodeAndNeverUseTheCatalogueAsAFormat) {
  char texto[TAM_CODIGO_PUNTO];
  FormatearVarianteCodigo(texto, sizeof texto, ObtenerMensaje(0, 10, 31), "EJE");
  EXPECT_STREQ(texto, "EJE I");
  FormatearVarianteCodigo(texto, sizeof texto, ObtenerMensaje(0, 10, 35), "TRANSV");
  EXPECT_STREQ(texto, "TRANSV F");
  // A catalogue text with other conversions: they stay as they are.
  FormatearVarianteCodigo(texto, sizeof texto, "%d %s %n%% %s %", "C%s");
  EXPECT_STREQ(texto, "%d C%s %n% %s %");
  FormatearVarianteCodigo(texto, 6, "%s I", "LARGO");
  EXPECT_STREQ(texto, "LARGO");
}

TEST_F(CodigosPunto, TheCodedPointSplitsItsCodeText) {
  RegPuntoCodificado p;
  EXPECT_EQ(p.numero, -1);
  EXPECT_EQ(p.NumeroCodigos(), -1);
  EXPECT_STREQ(p.ObtenerCodigo(), "");
  p.FijarCodigo("MURO I,, \tARBOL ,X");
  EXPECT_EQ(p.NumeroCodigos(), 3) << "two commas in a row give no empty code";
  char codigo[TAM_CODIGO_PUNTO];
  p.ObtenerCodigoN(codigo, 1);
  EXPECT_STREQ(codigo, "ARBOL ") << "leading blanks go, trailing ones stay";
  p.ObtenerCodigoN(codigo, 3);
  EXPECT_STREQ(codigo, "");
  p.ObtenerCodigoN(codigo, 0);
  EXPECT_STREQ(codigo, "MURO I");

  const char* buffer = p.codigo;
  p.FijarCodigo("CORTO");
  EXPECT_EQ(p.codigo, buffer) << "a text that fits reuses the buffer";
  p.FijarCodigo(std::string(200, 'L').c_str());
  EXPECT_EQ(std::strlen(p.ObtenerCodigo()), 200u);
  p.FijarCodigoAncho(u"Línea,Árbol");
  EXPECT_STREQ(p.ObtenerCodigo(), "Línea,Árbol");
  EXPECT_EQ(p.NumeroCodigos(), 2);

  RegPuntoCodificado q(7, RegPunto3D{1, 2, 3}, "A,B", 4);
  q.FijarNombre("Q");
  p.FijarNombre("P");
  p.Asignar(q);
  EXPECT_EQ(p.numero, 7);
  EXPECT_EQ(p.marca, 4);
  EXPECT_DOUBLE_EQ(p.Punto()->Z, 3.0);
  EXPECT_STREQ(p.ObtenerNombre(), "P") << "the name is not copied";
  EXPECT_NE(p.codigo, q.codigo);
  EXPECT_STREQ(p.ObtenerCodigo(), "A,B");
  p.FijarCodigo(nullptr);
  EXPECT_EQ(p.codigo, nullptr);
  p.CopiarCodigo(codigo);
  EXPECT_STREQ(codigo, "");
}

// ---- Survey selections -----------------------------------------------------------

TEST_F(CodigosPunto, ThePointsOfALongitudinalProfile) {
  WriteDeviceFile("\\obra\\P1.lon", "0.000 100.000 A\n150.750 101.500 B\n");
  CVectorBloques<RegPunto> puntos(128), resultado(128);
  const char* codigos[][2] = {
      {"1", "LONGIT"},           // before the start: no
      {"2", " longit I , p1 "},  // start of P1 (trimmed, without case)
      {"3", "LONGIT"},          {"4", "LONGIT,OTRA"}, {"5", "ARBOL"},
      {"6", "LONGIT F"},                               // end
      {"7", "LONGIT"},          {"8", "LONGIT I,P2"},  // another profile: not inside
      {"9", "LONGIT"},          {"10", "LONGIT I"},    // a start without a name changes nothing
      {"11", "LONGIT I,P1"},    {"12", "LONGIT I"},   {"13", "LONGIT\nX"},
  };
  for (const auto& c : codigos) puntos.Anadir(Punto(c[0], c[1]));
  double ultimoPk = -1;
  SeleccionarPuntosPerfilLongitudinal(&resultado, &ultimoPk, &puntos, "\\obra\\P1.lon");
  EXPECT_EQ(Nombres(resultado), (std::vector<std::string>{"2", "3", "4", "6", "11", "13"}));
  EXPECT_DOUBLE_EQ(ultimoPk, 150.75);

  SeleccionarPuntosPerfilLongitudinal(&resultado, &ultimoPk, &puntos, "\\obra\\no.lon");
  EXPECT_EQ(resultado.ObtenerNumElementos(), 0) << "an unreadable file selects nothing";
  EXPECT_DOUBLE_EQ(ultimoPk, 0.0);
}

TEST_F(CodigosPunto, ThePointsSurveyedAlongAnAlignment) {
  WriteDeviceFile("\\obra\\Eje1.eje",
                  "0.000\t1000.000\t2000.000\t50.0000\t0.000\t0.000\n"
                  "250.500\t1200.000\t2150.000\t50.0000\t0.000\t0.000\n");
  CVectorBloques<RegPunto> puntos(128), resultado(128);
  puntos.Anadir(Punto("1", "EJE I,Eje1"));
  puntos.Anadir(Punto("2", "EJE"));
  puntos.Anadir(Punto("3", "EJE I, Eje1"));  // not trimmed: another name, so outside
  puntos.Anadir(Punto("4", "EJE"));
  puntos.Anadir(Punto("5", "eje i,EJE1"));
  puntos.Anadir(Punto("6", "EJE F"));
  double ultimoPk = -1;
  SeleccionarPuntosPerfilEje(&resultado, &ultimoPk, &puntos, "\\obra\\Eje1.eje");
  EXPECT_EQ(Nombres(resultado), (std::vector<std::string>{"1", "2", "5", "6"}));
  EXPECT_DOUBLE_EQ(ultimoPk, 250.5);
}

TEST_F(CodigosPunto, CrossSectionPointsAndTheirCode) {
  CVectorBloques<RegPunto> puntos(128), resultado(128);
  puntos.Anadir(Punto("1", "TRANSV I,T1,PK 120"));
  puntos.Anadir(Punto("2", "transv,T1"));
  puntos.Anadir(Punto("3", "ARBOL,TRANSV"));
  puntos.Anadir(Punto("4", "\n,TRANSV F"));
  SeleccionarPuntosTransversales(&puntos, &resultado);
  EXPECT_EQ(Nombres(resultado), (std::vector<std::string>{"1", "2", "4"}));

  CVectorBloques<RegCodigo> codigos(128), uno(128);
  RegCodigo c{};
  std::strcpy(c.codigo, "Transv");
  c.tipo = TIPO_CODIGO_LINEA;
  std::strcpy(c.capa, "SECCIONES");
  c.color = 5;
  std::strcpy(c.simbolo, "LINEA");
  c.numero = 9;
  codigos.Anadir(c);
  ObtenerCodigoTransversales(codigos, &uno);
  ASSERT_EQ(uno.ObtenerNumElementos(), 1);
  EXPECT_STREQ(uno.ObtenerElemento(0)->capa, "SECCIONES");
  EXPECT_EQ(uno.ObtenerElemento(0)->color, 5);
  EXPECT_STREQ(uno.ObtenerElemento(0)->simbolo, "") << "only code, kind, layer and colour";
  EXPECT_EQ(uno.ObtenerElemento(0)->numero, 0);

  CVectorBloques<RegPuntoTransversal> vertices(128);
  for (double pk : {120.2, 120.2, 120.7, 150.0, 150.0, 120.2}) {
    RegPuntoTransversal v{};
    v.pk = pk;
    vertices.Anadir(v);
  }
  CVectorBloques<double> pks(128);
  ListarPksTransversales(vertices, &pks);
  ASSERT_EQ(pks.ObtenerNumElementos(), 4);
  EXPECT_DOUBLE_EQ(*pks.ObtenerElemento(3), 120.2) << "in vertex order, not sorted";
}

TEST_F(CodigosPunto, NothingIsSelectedWithoutAConfiguration) {
  std::strcpy(g_RutaConfiguracion, "\\prog\\no.ini");
  CVectorBloques<RegPunto> puntos(128), resultado(128);
  puntos.Anadir(Punto("1", "TRANSV"));
  resultado.Anadir(Punto("previo", ""));
  SeleccionarPuntosTransversales(&puntos, &resultado);
  EXPECT_EQ(Nombres(resultado), std::vector<std::string>{"previo"});
  double pk = 7.0;
  SeleccionarPuntosPerfilLongitudinal(&resultado, &pk, &puntos, "\\obra\\P1.lon");
  EXPECT_DOUBLE_EQ(pk, 7.0);
  EXPECT_EQ(Cuadros(), (std::vector<std::string>(2, ObtenerMensaje(2, 8, 97))));
}

TEST_F(CodigosPunto, ReducingTheCodesOfAPointsFile) {
  WriteDeviceFile("\\obra\\p.pun",
                  "1 1.000 2.000 3.000 A_B_C_D \n2 1.000 2.000 3.000 A_B \n"
                  "3 1.000 2.000 3.000 ABC \n4 1.000 2.000 3.000 __A__B___C \n");
  ASSERT_EQ(ReducirCodigosFicheroPuntos("\\obra\\r.pun", "\\obra\\p.pun"), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\r.pun"),
            "1 1.000 2.000 3.000 C \n2 1.000 2.000 3.000  \n"
            "3 1.000 2.000 3.000 ABC \n4 1.000 2.000 3.000 C \n");
  EXPECT_EQ(ReducirCodigosFicheroPuntos("\\obra\\r.pun", "\\obra\\no.pun"), 0);
  EXPECT_EQ(ReducirCodigosFicheroPuntos("\\no\\r.pun", "\\obra\\p.pun"), 0);
}

// ---- Profile names -------------------------------------------------------------

TEST_F(CodigosPunto, TheProfileNameOfACode) {
  FijarCodigoPerfil("PERF");
  const char* casos[][2] = {
      {"PERF,E1", "E1"}, {"perf,E1", "E1"}, {"A,B,E2", "E2"},      {"E1", ""},
      {"A,E1", ""},      {"A,B,C,D", ""},   {",,PERF,,E3,", "E3"},
  };
  for (const auto& caso : casos) {
    char codigo[TAM_CODIGO_PUNTO];
    std::strcpy(codigo, caso[0]);
    EXPECT_EQ(ObtenerNombrePerfilDeCodigo(codigo), 1);
    EXPECT_STREQ(codigo, caso[1]) << caso[0];
  }
  EXPECT_TRUE(Cuadros().empty());
  // Without a configuration the survey code is unknown: no name at all rather than the
  // whole code, and the unreadable configuration is reported.
  std::strcpy(g_RutaConfiguracion, "\\prog\\no.ini");
  char codigo[TAM_CODIGO_PUNTO] = "PERF,E1";
  EXPECT_EQ(ObtenerNombrePerfilDeCodigo(codigo), 0);
  EXPECT_STREQ(codigo, "");
  EXPECT_EQ(Cuadros(), (std::vector<std::string>{ObtenerMensaje(2, 8, 97)}));
}

TEST_F(CodigosPunto, AnotherProfileAfterThisOne) {
  FijarCodigoPerfil("PERF");
  CVectorBloques<RegPunto> puntos(128);
  puntos.Anadir(Punto("0", "PERF I"));  // the start text alone: skipped
  puntos.Anadir(Punto("1", "PERF I,P1"));
  puntos.Anadir(Punto("2", "PERF"));
  puntos.Anadir(Punto("3", "perf i,p1"));
  puntos.Anadir(Punto("4", "PERF I,P2"));
  EXPECT_TRUE(ExistePerfilPosterior(puntos, "P1"));
  EXPECT_FALSE(ExistePerfilPosterior(puntos, "P2"));
  EXPECT_FALSE(ExistePerfilPosterior(puntos, "P3"));
  EXPECT_TRUE(Cuadros().empty());
  std::strcpy(g_RutaConfiguracion, "\\prog\\no.ini");
  EXPECT_FALSE(ExistePerfilPosterior(puntos, "P1"));
}

// ---- Splitting, characters, prefix and first code -------------------------------------

TEST(SepararCodigos, PiecesBetweenCommasAndLineEnds) {
  struct Caso {
    const char* texto;
    V codigos;
  } casos[] = {
      {"A, B", {"A", " B"}},
      {",,A", {"A"}},
      {"", {}},
      {",", {}},
      {"MURO I\r\nARB,\n,EJE ", {"MURO I", "ARB", "EJE "}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Codigos(c.texto), c.codigos) << c.texto;
  // Only the first 255 characters are a code text.
  const std::string largo = std::string(254, 'a') + ",bc";
  EXPECT_EQ(Codigos(largo.c_str()), (V{std::string(254, 'a')}));
}

TEST(ValidarCaracteresCodigo, RefusesCharactersThatBreakPathsOrRecordLines) {
  struct Caso {
    const char* codigo;
    int valido;
  } casos[] = {{"", 1},       {"MURO-1.2", 1}, {"a b", 1},   {"A:B", 0},   {"A|B", 0},
               {"A\\B", 0},   {"A?", 0},       {"A\tB", 0},  {"A\nB", 0},  {"A\rB", 0}};
  for (const Caso& c : casos) EXPECT_EQ(ValidarCaracteresCodigo(c.codigo), c.valido) << c.codigo;
}

TEST_F(CodigosPunto, FirstCodeTokenAndMarker) {
  char inicio[TAM_CODIGO_PUNTO] = "CAM";
  AnadirSufijoInicioLinea(inicio);  // CAM, a blank and the start marker
  const std::string conMarca = std::string(inicio) + ",ARB";
  struct Caso {
    void (*operacion)(char*);
    std::string texto;
    const char* resultado;
  } casos[] = {
      {&PrimerCodigo, "A,B\nC", "A"},
      {&PrimerCodigo, ",\nA", "A"},
      {&PrimerCodigo, "SOLO", "SOLO"},
      {&PrimerCodigo, ",,", ",,"},
      {&PrimerTokenCodigo, "CAM X", "CAM"},
      {&PrimerTokenCodigo, "  CAM", "CAM"},
      {&PrimerTokenCodigo, "   ", "   "},
      {&PrimerCodigoSinSufijo, conMarca, "CAM"},
      {&PrimerCodigoSinSufijo, "CAM #,B", "CAM #"},  // no marker: kept
  };
  for (const Caso& c : casos) {
    char texto[TAM_CODIGO_PUNTO];
    std::strcpy(texto, c.texto.c_str());
    c.operacion(texto);
    EXPECT_STREQ(texto, c.resultado) << c.texto;
  }
}

TEST_F(CodigosPunto, ThePrefixIsASetOfSeparators) {
  struct Caso {
    const char* prefijo;
    const char* codigo;
    const char* sinPrefijo;
    const char* conPrefijo;
  } casos[] = {
      {"", "MURO", "MURO", "MURO"},
      {"#/", "#/12", "12", "#/#/12"},
      {"#/", "12/B", "12", "#/12/B"},
      {"#/", "MURO", "MURO", "#/MURO"},
      {"#/", "#//", "#//", "#/#//"},    // only separators: unchanged
      {"#", "A\tB", "A", "#A\tB"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.prefijo) + " " + c.codigo);
    FijarPrefijo(c.prefijo);
    char codigo[TAM_TEXTO_CODIGO];
    std::strcpy(codigo, c.codigo);
    QuitarPrefijoCodigo(codigo);
    EXPECT_STREQ(codigo, c.sinPrefijo);
    std::strcpy(codigo, c.codigo);
    AnadirPrefijoCodigo(codigo);
    EXPECT_STREQ(codigo, c.conPrefijo);
  }
  // Adding then removing gives back a code without the prefix's characters.
  FijarPrefijo("#/");
  char codigo[TAM_TEXTO_CODIGO] = "BORDE-2";
  AnadirPrefijoCodigo(codigo);
  QuitarPrefijoCodigo(codigo);
  EXPECT_STREQ(codigo, "BORDE-2");
  // A full buffer is cut, not overrun.
  std::string largo(255, 'x');
  std::strcpy(codigo, largo.c_str());
  AnadirPrefijoCodigo(codigo);
  EXPECT_EQ(std::strlen(codigo), 255u);
  EXPECT_EQ(std::string(codigo, 2), "#/");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CodigosPunto, UnreadableConfigurationLeavesTheCode) {
  FijarPrefijo("#");
  WriteDeviceFile("\\prog\\config.ini", "roto");
  char prefijo[TAM_TEXTO_CODIGO] = "x";
  EXPECT_EQ(LeerPrefijoCodigo(prefijo), 0);
  EXPECT_STREQ(prefijo, "");
  EXPECT_EQ(TakeBoxes().size(), 1u);
  char codigo[TAM_TEXTO_CODIGO] = "#12";
  QuitarPrefijoCodigo(codigo);
  AnadirPrefijoCodigo(codigo);
  EXPECT_STREQ(codigo, "#12");
}

}  // namespace
