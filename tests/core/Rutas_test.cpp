// Path parts, resource folders, file checks, text helpers and sounds.
#include "core/Rutas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Ficheros.h"
#include "core/Sonidos.h"
#include "core/Textos.h"
#include "platform/base/messagebox.h"
#include "tests/support/device_fixture.h"

namespace {

std::string Extension(const char* nombre) {
  char ext[256];
  ObtenerExtension(ext, nombre);
  return ext;
}

std::string SinExtension(const char* nombre) {
  char copia[256];
  std::strcpy(copia, nombre);
  QuitarExtension(copia);
  return copia;
}

std::string Carpeta(const char* ruta) {
  char carpeta[256];
  ObtenerCarpeta(carpeta, ruta);
  return carpeta;
}

std::string Nombre(const char* ruta) {
  char nombre[256];
  ObtenerNombreFichero(nombre, ruta);
  return nombre;
}

TEST(PartesDeRuta, ExtensionNameAndFolder) {
  EXPECT_EQ(Extension("obra1.pun"), "pun");
  EXPECT_EQ(Extension("datos"), "datos");
  EXPECT_EQ(Extension("a.b.c"), "c");
  EXPECT_EQ(SinExtension("\\Storage Card\\obra1\\obra1.prj"), "\\Storage Card\\obra1\\obra1");
  EXPECT_EQ(SinExtension("datos"), "datos");
  // Only the file name loses its extension: a dotted folder stays whole.
  EXPECT_EQ(SinExtension("\\obra.v2\\datos"), "\\obra.v2\\datos");
  EXPECT_EQ(SinExtension("\\obra.v2\\tramo.prj"), "\\obra.v2\\tramo");
  EXPECT_EQ(SinExtension("obra.v2/tramo"), "obra.v2/tramo");
  EXPECT_EQ(SinExtension("\\obra\\.prj"), "\\obra\\");
  EXPECT_EQ(Carpeta("obra1.pun"), "");
  EXPECT_EQ(Carpeta("\\obra1.pun"), "\\");
  EXPECT_EQ(Carpeta("\\a\\b\\c.txt"), "\\a\\b\\");
  EXPECT_EQ(Nombre("\\a\\b\\c.txt"), "c.txt");
  EXPECT_EQ(Nombre("c.txt"), "c.txt");
}

TEST(PartesDeRuta, SplitPaths) {
  char carpeta[256], nombre[256];
  SepararRuta(carpeta, nombre, "\\Storage Card\\");
  EXPECT_STREQ(carpeta, "\\Storage Card\\");
  EXPECT_STREQ(nombre, "");
  SepararRuta(carpeta, nombre, "");
  EXPECT_STREQ(carpeta, "");
  EXPECT_STREQ(nombre, "");
  SepararRuta(carpeta, nombre, "\\obra\\eje.eje");
  EXPECT_STREQ(carpeta, "\\obra\\");
  EXPECT_STREQ(nombre, "eje.eje");
  char wms[256];
  ObtenerCarpetaRutaWms(wms, "\\mapas\\capa.jpg");
  EXPECT_STREQ(wms, "\\mapas\\");
}

TEST(PartesDeRuta, EndReplacementAndBlanks) {
  char ruta[32] = "\\obra\\trans.txt";
  SustituirFinalCadena(ruta, "bin");
  EXPECT_STREQ(ruta, "\\obra\\trans.bin");
  char corto[8] = "ab";
  SustituirFinalCadena(corto, "xyz");  // the text must be at least as long: unchanged
  EXPECT_STREQ(corto, "ab");
  char texto[] = "Punto de  control";
  CambiarBlancosPorSubrayado(texto);
  EXPECT_STREQ(texto, "Punto_de__control");
}

TEST(CarpetasRecursos, AreBuiltFromTheProgramFolderAndLanguage) {
  FijarCarpetasRecursos("\\Program Files\\OrvZQ\\", "es");
  EXPECT_STREQ(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\Msg\\es\\");
  EXPECT_STREQ(g_CarpetaSonidos, "\\Program Files\\OrvZQ\\Snd\\es\\");
  EXPECT_STREQ(g_CarpetaMsl, "\\Program Files\\OrvZQ\\Msl\\");
  EXPECT_STREQ(g_CarpetaMslIdioma, "\\Program Files\\OrvZQ\\Msl\\es\\");
  EXPECT_STREQ(g_CarpetaDispositivos, "\\Program Files\\OrvZQ\\Dvc\\");
  EXPECT_STREQ(g_CarpetaFormatos, "\\Program Files\\OrvZQ\\Fmt\\");
  EXPECT_STREQ(g_CarpetaGeodesia, "\\Program Files\\OrvZQ\\Geo\\");
  FijarCarpetasRecursos("\\P\\", "");
  EXPECT_STREQ(g_CarpetaMensajes, "\\P\\Msg\\");
  EXPECT_STREQ(g_CarpetaSonidos, "\\P\\Snd\\");
  EXPECT_STREQ(g_CarpetaMslIdioma, "\\P\\Msl\\");
}

class FicherosYSonidos : public testsupport::DeviceTest {};

TEST_F(FicherosYSonidos, TheProgramFolderComesFromTheModulePath) {
  FijarCarpetaProgramaDesdeModulo();
  EXPECT_STREQ(g_CarpetaPrograma, "\\Program Files\\OrvZQ\\");
  std::string ruta = std::string(g_CarpetaPrograma) + "EST.MSG";
  EXPECT_EQ(ExisteFicheroTexto(ruta.c_str()), 1) << "the catalogues lie in the program folder";
}

TEST_F(FicherosYSonidos, ExistenceChecks) {
  WriteDeviceFile("\\obra\\a.pun", "x");
  EXPECT_EQ(ExisteFicheroTexto("\\obra\\a.pun"), 1);
  EXPECT_EQ(ComprobarExisteFichero("\\OBRA\\A.PUN"), 1);
  EXPECT_EQ(ExisteFicheroTexto(""), 0);
  EXPECT_EQ(ExisteFicheroTexto("\\obra"), 0);
  EXPECT_EQ(ComprobarExisteFichero("\\obra\\b.pun"), 0);
  FILE* f = AbrirFicheroEscritura("\\obra\\b.pun");
  ASSERT_NE(f, nullptr);
  std::fputs("P1\n", f);
  CerrarFichero(f);
  EXPECT_EQ(ReadDeviceFile("\\obra\\b.pun"), "P1\n");
  EliminarFichero("\\obra\\b.pun");
  EXPECT_EQ(ComprobarExisteFichero("\\obra\\b.pun"), 0);
  EXPECT_EQ(AbrirFichero("\\no\\hay.txt", "r"), nullptr);
}

TEST_F(FicherosYSonidos, AMissingRequiredFileEndsTheProgram) {
  EXPECT_EXIT(AbrirFicheroLecturaObligatorio("\\no\\esta.msg"), ::testing::ExitedWithCode(1), "");
  WriteDeviceFile("\\si\\esta.msg", "x");
  FILE* f = AbrirFicheroLecturaObligatorio("\\si\\esta.msg");
  ASSERT_NE(f, nullptr);
  CerrarFichero(f);
}

TEST_F(FicherosYSonidos, SoundsPlayFromTheSoundFolderOrBeep) {
  std::strcpy(g_CarpetaSonidos, "\\Snd\\es\\");
  WriteDeviceFile("\\Snd\\es\\aviso.wav", "RIFF");
  ReproducirSonido("aviso.wav");
  ReproducirSonido("mejor.wav");
  PitidoAviso(0x10);
  auto sonidos = TakeSounds();
  ASSERT_EQ(sonidos.size(), 3u);
  EXPECT_EQ(sonidos[0].devicePath, "\\Snd\\es\\aviso.wav");
  EXPECT_EQ(sonidos[1].devicePath, "");
  EXPECT_EQ(sonidos[1].beepType, 0x20u) << "a missing sound gives the question-mark beep";
  EXPECT_EQ(sonidos[2].beepType, 0x10u);
}

// What every file reader takes as a number: a whole, finite decimal number.
TEST(Textos, DecimalNumbers) {
  struct Caso {
    const char* texto;
    int leido;
    double valor;
  } casos[] = {
      {"12", 1, 12},        {"-0.5", 1, -0.5},    {"+.25", 1, 0.25},     {"7.", 1, 7},
      {"1e3", 1, 1000},     {"2.5E-2", 1, 0.025}, {" 3.5\t", 1, 3.5},    {"1e-999", 1, 0},
      {"", 0, 0},           {" ", 0, 0},          {".", 0, 0},           {"-", 0, 0},
      {"abc", 0, 0},        {"12abc", 0, 0},      {"1,5", 0, 0},         {"1.2.3", 0, 0},
      {"1e", 0, 0},         {"nan", 0, 0},        {"-inf", 0, 0},        {"infinity", 0, 0},
      {"1e999", 0, 0},      {"-1e400", 0, 0},     {"0x10", 0, 0},        {"1 2", 0, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    double valor = -7.0;
    EXPECT_EQ(LeerNumeroDecimal(caso.texto, &valor), caso.leido);
    EXPECT_DOUBLE_EQ(valor, caso.leido ? caso.valor : -7.0) << "untouched when no number";
  }
  double valor = 0;
  EXPECT_EQ(LeerNumeroDecimal(nullptr, &valor), 0);
}

TEST(Textos, Trimming) {
  char a[] = "  texto \t\r\n";
  RecortarBlancosFinales(a);
  EXPECT_STREQ(a, "  texto");
  RecortarBlancosIniciales(a);
  EXPECT_STREQ(a, "texto");
  char blancos[] = " \t ";
  RecortarBlancosIniciales(blancos);
  EXPECT_STREQ(blancos, " \t ") << "white space only is left as it is";
  RecortarBlancosFinales(blancos);
  EXPECT_STREQ(blancos, "");
  char b[] = " a b\tc\n";
  QuitarBlancos(b);
  EXPECT_STREQ(b, "abc");
}

TEST(Textos, ComparisonAndSubstrings) {
  EXPECT_EQ(TextosIguales("Bordillo", "BORDILLO"), 1);
  EXPECT_EQ(TextosIguales("Bordillo", "Bordillos"), 0);
  EXPECT_STREQ(ExtraerSubcadena("ABCDEF", 2, 3), "BCD");
  EXPECT_STREQ(ExtraerSubcadena("ABCDEF", 5, 10), "EF");
  EXPECT_STREQ(ExtraerSubcadena("ABCDEF", 1, 0), "");
  EXPECT_STREQ(ExtraerSubcadena("ABCDEF", 9, 2), "") << "a position outside the text";
  EXPECT_EQ(DescartarAviso("x"), 0);
  const char* t = "igual";
  EXPECT_EQ(DescartarMensaje(t), t);
}

TEST(Textos, CopiesCutAtAWholeCharacter) {
  // "ñ" and "é" take two bytes each: a cut never keeps the first byte of one.
  const struct {
    const char* texto;
    std::size_t tamano;
    const char* esperado;
    int entero;
  } casos[] = {{"abc", 4, "abc", 1}, {"abcd", 4, "abc", 0}, {"aññ", 4, "añ", 0},
               {"aññ", 6, "aññ", 1}, {"ñ", 2, "", 0},       {"", 1, "", 1},
               {nullptr, 3, "", 1},  {"pé", 3, "p", 0}};
  for (const auto& c : casos) {
    char campo[8];
    std::memset(campo, 'x', sizeof campo);
    EXPECT_EQ(CopiarTextoEnCampo(campo, c.tamano, c.texto), c.entero) << c.esperado;
    EXPECT_STREQ(campo, c.esperado);
    char copia[8] = "";
    std::snprintf(copia, sizeof copia, "%s", c.texto ? c.texto : "");
    EXPECT_EQ(CortarTextoUtf8(copia, c.tamano - 1), 1 - c.entero);
    EXPECT_STREQ(copia, c.esperado);
  }
}

TEST(Textos, AValueThatRoundsToZeroLosesItsSign) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"-0.000", "0.000"},
      {"-0.0000", "0.0000"},
      {"-0", "0"},
      {"dZ:-0.000", "dZ:0.000"},
      {"D:10.000 dZ:-0.000 M:-0.00", "D:10.000 dZ:0.000 M:0.00"},
      {"-0.001", "-0.001"},  // not zero: the sign stays
      {"-10.000", "-10.000"},
      {"-0.0001", "-0.0001"},
      {"10-0.000", "10-0.000"},  // a minus between two numbers
      {"1.5e-0", "1.5e-0"},      // an exponent's sign
      {"", ""},
  };
  for (const Caso& c : casos) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%s", c.texto);
    QuitarSignoCeroNegativo(texto);
    EXPECT_STREQ(texto, c.esperado) << c.texto;
  }
  QuitarSignoCeroNegativo(nullptr);  // nothing to do
}

}  // namespace
