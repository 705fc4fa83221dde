// The project file: new, saved and older files read and saved again byte for byte,
// the settings block, component lookups and lists, relative paths, the revision on
// opening, and saves that never lose the file or a component.
#include "project/Proyecto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "tests/support/build_paths.h"
#include "tests/support/device_fixture.h"
#include "tests/support/write_limit.h"

namespace {

std::string Fixture(const char* nombre) {
  std::ifstream in(std::string(testsupport::FixturesDir()) + "/proyecto/" + nombre,
                   std::ios::binary);
  std::stringstream contenido;
  contenido << in.rdbuf();
  return contenido.str();
}

// The lines of a text without their line ends.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  std::istringstream in(texto);
  for (std::string linea; std::getline(in, linea);) lineas.push_back(linea);
  return lineas;
}

std::vector<std::string> g_Importados;
int ImportadorPrueba(const char* dxf, char* mensaje) {
  g_Importados.push_back(dxf);
  std::string cache(dxf);
  cache.replace(cache.size() - 3, 3, "bin");
  platform::ReplaceFileContents(cache.c_str(), "cache");
  std::strcpy(mensaje, "");
  return 1;
}

class Proyecto : public testsupport::DeviceTest {
 protected:
  static constexpr const char* kPrj = "\\Storage Card\\obra1\\obra1.prj";

  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, "\\Program Files\\OrvZQ\\");
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMslIdioma, "\\prog\\");
    HacerActual(kPrj);
    CreateDirectory("\\Storage Card\\obra1");
    g_Importados.clear();
    FijarImportadorDibujo(nullptr);
  }
  void TearDown() override {
    FijarImportadorDibujo(nullptr);
    HacerActual("");
    DeviceTest::TearDown();
  }
  void HacerActual(const char* ruta) {
    std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", ruta);
    ObtenerCarpeta(g_CarpetaProyecto, g_RutaProyecto);
  }
  // The texts of the boxes shown since the last call.
  std::vector<std::string> Cuadros() {
    std::vector<std::string> textos;
    for (const auto& cuadro : TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }
  static std::string Mensaje(int f, int g, int i) { return ObtenerMensaje(f, g, i); }
  // The project file with line `numero` (from 1) of a new file replaced.
  std::string NuevoCon(int numero, const std::string& linea) {
    std::vector<std::string> lineas = Lineas(Fixture("nuevo.prj"));
    lineas[numero - 1] = linea;
    std::string texto;
    for (const auto& l : lineas) texto += l + "\n";
    return texto;
  }
};

TEST_F(Proyecto, NewFileIsTheDocumentedLayoutAndHasNothingSet) {
  ASSERT_EQ(CrearProyecto(kPrj, PROYECTO_ZQ), 1);
  EXPECT_EQ(ReadDeviceFile(kPrj), Fixture("nuevo.prj"));
  EXPECT_EQ(Lineas(ReadDeviceFile(kPrj)).size(), 48u);

  char ruta[TAM_RUTA] = "x";
  struct {
    int (*obtener)(char*);
    const char* mensaje;  // null: no box
  } const getters[] = {
      {ObtenerFicheroBases, "El proyecto no tiene fichero de bases"},
      {ObtenerFicheroLecturas, "El proyecto no tiene libreta de campo"},
      {ObtenerFicheroRasante, "El proyecto no tiene fichero de rasante"},
      {ObtenerFicheroPeraltes, "El proyecto no tiene fichero de peraltes"},
      {ObtenerFicheroPuntos, "El proyecto no tiene fichero de puntos"},
      {ObtenerFicheroTunel, "El proyecto no tiene fichero de túnel"},
      {ObtenerFicheroSuperficie, nullptr},
      {HayFicheroEje, nullptr},
  };
  for (const auto& g : getters) {
    EXPECT_EQ(g.obtener(ruta), 0);
    EXPECT_STREQ(ruta, "");
    auto cuadros = Cuadros();
    if (g.mensaje)
      EXPECT_EQ(cuadros, std::vector<std::string>{g.mensaje});
    else
      EXPECT_TRUE(cuadros.empty());
  }
  EXPECT_EQ(ObtenerFicheroEje(ruta, 0), 0);
  EXPECT_TRUE(Cuadros().empty());
  EXPECT_EQ(ObtenerFicheroEje(ruta, 1), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 40)});
  for (int tipo = -1; tipo <= 14; ++tipo) EXPECT_EQ(ObtenerComponenteProyecto(ruta, tipo, kPrj), 0);

  // The code database falls back to the program's own.
  EXPECT_EQ(ObtenerFicheroBaseCodigos(ruta), 0);
  EXPECT_STREQ(ruta, "\\prog\\lrm.bdc");
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 10, 11)});
  WriteDeviceFile("\\prog\\lrm.bdc", "");
  EXPECT_EQ(ObtenerFicheroBaseCodigos(ruta), 1);
  EXPECT_STREQ(ruta, "\\prog\\lrm.bdc");

  // The other types; an unknown one is refused.
  ASSERT_EQ(CrearProyecto("\\g.prj", PROYECTO_GPS), 1);
  EXPECT_EQ(Lineas(ReadDeviceFile("\\g.prj"))[3], "GPS");
  ASSERT_EQ(CrearProyecto("\\t.prj", PROYECTO_TUNEL), 1);
  EXPECT_EQ(Lineas(ReadDeviceFile("\\t.prj"))[3], "TUNEL");
  EXPECT_EQ(CrearProyecto("\\x.prj", 3), 0);
  EXPECT_FALSE(platform::FileExists("\\x.prj"));
}

// Read and saved again, each file gives the expected version 8 file byte for byte.
TEST_F(Proyecto, SavedAndOlderFilesRoundTrip) {
  struct {
    const char* entrada;
    const char* esperado;
  } const casos[] = {{"guardado.prj", "guardado.prj"},
                     {"version4.prj", "version4_revisado.prj"},
                     {"version7.prj", "version7_revisado.prj"},
                     {"version4_revisado.prj", "version4_revisado.prj"},
                     {"version7_revisado.prj", "version7_revisado.prj"}};
  for (const auto& caso : casos) {
    WriteDeviceFile(kPrj, Fixture(caso.entrada));
    ASSERT_EQ(AsignarComponenteProyecto("", 12), 1) << caso.entrada;  // kind 12: save only
    EXPECT_EQ(ReadDeviceFile(kPrj), Fixture(caso.esperado)) << caso.entrada;
  }
  EXPECT_TRUE(Cuadros().empty());
}

TEST_F(Proyecto, OlderFilesReadIntoTheCurrentLayout) {
  // Version 4: old positions to keys; positions 6 and 11 name nothing any more, and the
  // second cross-section file takes the next slot.
  WriteDeviceFile(kPrj, Fixture("version4.prj"));
  EXPECT_EQ(LeerVersionFicheroProyecto(kPrj), 4);
  RegProyecto reg;
  ASSERT_EQ(LeerFicheroProyecto(&reg, kPrj), 1);
  EXPECT_STREQ(reg.lineas[5], "BSE=a.bse\n");
  EXPECT_STREQ(reg.lineas[17], "TRA1=t1.tra\n");
  EXPECT_STREQ(reg.lineas[18], "TRA2=b.tra\n");
  EXPECT_STREQ(reg.lineas[46], "SHP10=\n");
  std::string todo;
  for (const auto& linea : reg.lineas) todo += linea;
  EXPECT_EQ(todo.find("perdido"), std::string::npos);
  EXPECT_EQ(todo.find("otro.yyy"), std::string::npos);
  EXPECT_STREQ(reg.ajuste1, "");
  EXPECT_DOUBLE_EQ(reg.ajuste3, 12.5);
  EXPECT_STREQ(reg.ajuste8, "x");

  // Version 7: whatever lines 38 to 47 held becomes the unset shapefile slots; a version
  // 8 file keeps them.
  std::vector<std::string> lineas = Lineas(Fixture("version7_revisado.prj"));
  lineas[1] = "7";
  lineas[37] = "SHP1=\\viejo\\no.shp";
  lineas[40] = "XYZ=algo";
  std::string v7;
  for (const auto& l : lineas) v7 += l + "\n";
  WriteDeviceFile(kPrj, v7);
  ASSERT_EQ(LeerFicheroProyecto(&reg, kPrj), 1);
  EXPECT_STREQ(reg.lineas[37], "SHP1=\n");
  EXPECT_STREQ(reg.lineas[40], "SHP4=\n");
  lineas[1] = "8";
  v7.clear();
  for (const auto& l : lineas) v7 += l + "\n";
  WriteDeviceFile(kPrj, v7);
  ASSERT_EQ(LeerFicheroProyecto(&reg, kPrj), 1);
  EXPECT_STREQ(reg.lineas[37], "SHP1=\\viejo\\no.shp\n");
  EXPECT_STREQ(reg.lineas[40], "XYZ=algo\n");
}

TEST_F(Proyecto, SettingsLineIsNormalisedAndAShortOneFailsEveryChange) {
  WriteDeviceFile(kPrj, Fixture("version7_revisado.prj"));
  const std::string marcador = Mensaje(0, 6, 146);
  std::string base = Fixture("version7_revisado.prj");
  base = base.substr(0, base.find(marcador + "\n") + marcador.size() + 1);

  WriteDeviceFile(kPrj, base + "-,NONE,12.5,ninguno,1,2,3,x,y\n");
  ASSERT_EQ(AsignarComponenteProyecto("", 12), 1);
  EXPECT_EQ(ReadDeviceFile(kPrj),
            base + "-,-,12.500,-,1.000,2.000,3.000,x,y\n\n0.000,0.000,0.000\n");

  // Runs of commas count as one separator; field 9 takes the rest of the line.
  RegProyecto reg;
  WriteDeviceFile(kPrj, base + "a,,b,7,c,8,9,10,d,e,f\n");
  ASSERT_EQ(LeerFicheroProyecto(&reg, kPrj), 1);
  EXPECT_STREQ(reg.ajuste1, "a");
  EXPECT_STREQ(reg.ajuste2, "b");
  EXPECT_DOUBLE_EQ(reg.ajuste3, 7);
  EXPECT_STREQ(reg.ajuste4, "c");
  EXPECT_DOUBLE_EQ(reg.ajuste7, 10);
  EXPECT_STREQ(reg.ajuste8, "d");
  EXPECT_STREQ(reg.ajuste9, "e,f");

  const std::string corto = base + "a,b,1,c,2,3,4,d\n\n0.000,0.000,0.000\n";
  WriteDeviceFile(kPrj, corto);
  EXPECT_EQ(LeerFicheroProyecto(&reg, kPrj), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 28)});
  EXPECT_EQ(AsignarComponenteProyecto("\\otra\\p.pun", COMPONENTE_PUNTOS), 0);
  EXPECT_EQ(QuitarComponenteProyecto("", COMPONENTE_BASES), 0);
  EXPECT_EQ(ReadDeviceFile(kPrj), corto);

  // A marker that is the file's last line stays the last line: no block is written.
  WriteDeviceFile(kPrj, base);
  ASSERT_EQ(AsignarComponenteProyecto("", 12), 1);
  EXPECT_EQ(ReadDeviceFile(kPrj), base);
}

TEST_F(Proyecto, PathsAreStoredRelativeToTheProjectFolder) {
  ASSERT_EQ(CrearProyecto(kPrj, PROYECTO_ZQ), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\storage card\\OBRA1\\p.pun", COMPONENTE_PUNTOS), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\Otra\\b.bse", COMPONENTE_BASES), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\Storage Card\\obra1\\sub\\e.eje", COMPONENTE_EJE), 1);
  std::vector<std::string> lineas = Lineas(ReadDeviceFile(kPrj));
  EXPECT_EQ(lineas.size(), 51u);
  EXPECT_EQ(lineas[5], "BSE=\\Otra\\b.bse");
  EXPECT_EQ(lineas[6], "PUN=p.pun");
  EXPECT_EQ(lineas[7], "EJE=\\Storage Card\\obra1\\sub\\e.eje");
  EXPECT_EQ(lineas[47], Mensaje(0, 6, 146));

  char ruta[TAM_RUTA];
  EXPECT_EQ(ObtenerFicheroPuntos(ruta), 1);
  EXPECT_STREQ(ruta, "\\Storage Card\\obra1\\p.pun");
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, kPrj), 1);
  EXPECT_STREQ(ruta, "\\Otra\\b.bse");

  // A value with a folder part of its own is used unchanged.
  WriteDeviceFile(kPrj, NuevoCon(7, "PUN=sub\\obra1.pun"));
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, kPrj), 1);
  EXPECT_STREQ(ruta, "sub\\obra1.pun");

  std::strcpy(ruta, "a.pun");
  HacerRutaAbsolutaProyecto(ruta);
  EXPECT_STREQ(ruta, "\\Storage Card\\obra1\\a.pun");
  HacerRutaRelativaProyecto(ruta);
  EXPECT_STREQ(ruta, "a.pun");

  // Missing file: -1 after the box, the output untouched.
  std::strcpy(ruta, "intacta");
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, "\\no\\hay.prj"), -1);
  EXPECT_STREQ(ruta, "intacta");
  Cuadros();
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, "\\no\\hay.prj"), -1);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 27)});
  HacerActual("\\no\\hay.prj");
  EXPECT_EQ(ObtenerFicheroPuntos(ruta), 0);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 27)});  // one box, not two
}

// A key that stands inside another line's path is no component line.
TEST_F(Proyecto, ComponentKeyMustOpenTheLine) {
  // PUN (line 7) and RES (line 10) come before the lines of EJE (8) and PER (11).
  std::string texto = NuevoCon(7, "PUN=\\datos\\EJE=x\\p.pun");
  texto = texto.replace(texto.find("RES=\n"), 5, "RES=\\r\\PER=1.res\n");
  WriteDeviceFile(kPrj, texto);
  char ruta[TAM_RUTA];
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_EJE, kPrj), 0);
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_PERALTES, kPrj), 0);
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, kPrj), 1);
  EXPECT_STREQ(ruta, "\\datos\\EJE=x\\p.pun");
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_RESULTADOS, kPrj), 1);
  EXPECT_STREQ(ruta, "\\r\\PER=1.res");
  ASSERT_EQ(AsignarComponenteProyecto("\\e\\eje.eje", COMPONENTE_EJE), 1);
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_EJE, kPrj), 1);
  EXPECT_STREQ(ruta, "\\e\\eje.eje");

  // Nor does a header line or the settings block.
  WriteDeviceFile(kPrj, "SUP=\\cab.sup\n8\n[TIPO]\nZQ\n[COMPONENTES]\n" +
                            Fixture("nuevo.prj").substr(Fixture("nuevo.prj").find("BSE=")));
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_SUPERFICIE, kPrj), 0);
}

TEST_F(Proyecto, SavingKeepsTheProjectsOwnType) {
  struct {
    const char* linea4;
    const char* guardada;
  } const casos[] = {{"GPS", "GPS"}, {"TUNEL", "TUNEL"}, {"gps", "gps"},
                     {"ZQ2", "ZQ2"}, {"", "ZQ"},         {"otro", "ZQ"}};
  for (const auto& caso : casos) {
    WriteDeviceFile(kPrj, NuevoCon(4, caso.linea4));
    ASSERT_EQ(AsignarComponenteProyecto("\\Storage Card\\obra1\\p.pun", COMPONENTE_PUNTOS), 1);
    std::vector<std::string> lineas = Lineas(ReadDeviceFile(kPrj));
    EXPECT_EQ(lineas[3], caso.guardada) << caso.linea4;
    EXPECT_EQ(lineas[1], "8");
  }
}

TEST_F(Proyecto, TypeOfLineFour) {
  struct {
    const char* linea4;
    int valido;
    int tipo;
  } const casos[] = {{"ZQ", 1, PROYECTO_ZQ},
                     {"ZQ2", 1, PROYECTO_ZQ},
                     {"gps", 1, PROYECTO_GPS},
                     {"Tunel", 1, PROYECTO_TUNEL},
                     {"zq", 0, 0},
                     {"", 0, 0},
                     {"GPS ", 0, 0}};
  for (const auto& caso : casos) {
    WriteDeviceFile(kPrj, NuevoCon(4, caso.linea4));
    int tipo = -5;
    EXPECT_EQ(ObtenerTipoProyecto(&tipo, kPrj), caso.valido) << caso.linea4;
    if (caso.valido)
      EXPECT_EQ(tipo, caso.tipo);
    else
      EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 38)});
  }
  WriteDeviceFile(kPrj, "[PROYECTO]\n8\n[TIPO]\n");
  int tipo = 0;
  EXPECT_EQ(ObtenerTipoProyecto(&tipo, kPrj), 0);

  WriteDeviceFile(kPrj, NuevoCon(2, "9"));
  EXPECT_EQ(ComprobarVersionProyecto(kPrj), 0);
  WriteDeviceFile(kPrj, NuevoCon(2, "8"));
  EXPECT_EQ(ComprobarVersionProyecto(kPrj), 1);
  EXPECT_EQ(ComprobarVersionProyecto("\\no.prj"), 0);
  EXPECT_EQ(Cuadros(),
            (std::vector<std::string>{Mensaje(0, 5, 38), Mensaje(0, 10, 58), Mensaje(0, 5, 27)}));
}

TEST_F(Proyecto, ListsTakeTheFirstFreeSlotAndRemoveWithoutCase) {
  ASSERT_EQ(CrearProyecto(kPrj, PROYECTO_ZQ), 1);
  for (int i = 1; i <= 10; ++i) {
    std::string ruta = "\\Storage Card\\obra1\\t" + std::to_string(i) + ".tra";
    ASSERT_EQ(AsignarComponenteProyecto(ruta.c_str(), COMPONENTE_TRANSVERSALES), 1);
  }
  const std::string lleno = ReadDeviceFile(kPrj);
  // An eleventh is not written, and that is no failure.
  EXPECT_EQ(AsignarComponenteProyecto("\\t11.tra", COMPONENTE_TRANSVERSALES), 1);
  EXPECT_EQ(ReadDeviceFile(kPrj), lleno);

  EXPECT_EQ(QuitarComponenteProyecto("\\STORAGE CARD\\Obra1\\T3.TRA", COMPONENTE_TRANSVERSALES), 1);
  EXPECT_EQ(QuitarComponenteProyecto("t7.tra", COMPONENTE_TRANSVERSALES), 1);  // a bare name too
  EXPECT_EQ(Lineas(ReadDeviceFile(kPrj))[19], "TRA3=");
  EXPECT_EQ(Lineas(ReadDeviceFile(kPrj))[23], "TRA7=");
  // The same path may fill two slots.
  ASSERT_EQ(AsignarComponenteProyecto("\\img\\a.jpg", COMPONENTE_IMAGENES), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\img\\a.jpg", COMPONENTE_IMAGENES), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\Storage Card\\obra1\\s.shp", COMPONENTE_SHAPES), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\Storage Card\\obra1\\e.eje", COMPONENTE_EJE), 1);
  // A single component is unset whatever path is given.
  ASSERT_EQ(QuitarComponenteProyecto("\\nada", COMPONENTE_EJE), 1);

  std::vector<std::string> lineas = Lineas(ReadDeviceFile(kPrj));
  EXPECT_EQ(lineas[7], "EJE=");
  EXPECT_EQ(lineas[27], "IMG1=\\img\\a.jpg");
  EXPECT_EQ(lineas[28], "IMG2=\\img\\a.jpg");
  EXPECT_EQ(lineas[37], "SHP1=s.shp");

  CVectorBloques<RegCadena> lista(128);
  lista.Anadir(RegCadena("viejo"));
  ASSERT_EQ(ObtenerListaTransversales(&lista), 1);
  ASSERT_EQ(lista.ObtenerNumElementos(), 8);
  EXPECT_STREQ(lista.ObtenerElemento(0)->texto, "\\Storage Card\\obra1\\t1.tra");
  EXPECT_STREQ(lista.ObtenerElemento(2)->texto, "\\Storage Card\\obra1\\t4.tra");
  EXPECT_STREQ(lista.ObtenerElemento(7)->texto, "\\Storage Card\\obra1\\t10.tra");
  ASSERT_EQ(ObtenerListaImagenes(&lista), 1);
  EXPECT_EQ(lista.ObtenerNumElementos(), 2);
  ASSERT_EQ(ObtenerListaShapes(&lista), 1);
  ASSERT_EQ(lista.ObtenerNumElementos(), 1);
  EXPECT_STREQ(lista.ObtenerElemento(0)->texto, "\\Storage Card\\obra1\\s.shp");

  // An unreadable project leaves the list as it was.
  HacerActual("\\no\\hay.prj");
  EXPECT_EQ(ObtenerListaTransversales(&lista), 0);
  EXPECT_EQ(lista.ObtenerNumElementos(), 1);
}

TEST_F(Proyecto, PathsThatCannotStandOnALineAreRefused) {
  ASSERT_EQ(CrearProyecto(kPrj, PROYECTO_ZQ), 1);
  ASSERT_EQ(AsignarComponenteProyecto("", 12), 1);
  const std::string antes = ReadDeviceFile(kPrj);
  const std::string larga = "\\" + std::string(250, 'a') + "\\p.pun";  // line beyond 254
  EXPECT_EQ(AsignarComponenteProyecto(larga.c_str(), COMPONENTE_PUNTOS), 0);
  EXPECT_EQ(AsignarComponenteProyecto("\\a\\p.pun\nBSE=\\x.bse", COMPONENTE_PUNTOS), 0);
  EXPECT_EQ(Cuadros(), (std::vector<std::string>{Mensaje(0, 5, 50), Mensaje(0, 5, 50)}));
  EXPECT_EQ(ReadDeviceFile(kPrj), antes);

  // The drawing entry's line ends become commas: the list keeps its one line.
  ASSERT_EQ(AsignarComponenteProyecto("\\c\\plano.dxf\n\\c\\foto.jpg\r\n\\c\\b.ecw",
                                      COMPONENTE_CARTOGRAFIA),
            1);
  std::vector<std::string> lineas = Lineas(ReadDeviceFile(kPrj));
  EXPECT_EQ(lineas.size(), 51u);
  EXPECT_EQ(lineas[13], "DXF=\\c\\plano.dxf,\\c\\foto.jpg,,\\c\\b.ecw");
}

TEST_F(Proyecto, DisplayNames) {
  WriteDeviceFile(kPrj, Fixture("guardado.prj"));
  char nombres[NUM_NOMBRES_COMPONENTES][TAM_NOMBRE_COMPONENTE];
  ASSERT_EQ(ObtenerNombresComponentes(nombres, kPrj), 1);
  const char* esperados[NUM_NOMBRES_COMPONENTES] = {
      "bases", "eje1", "", "", "puntos", "t1,t2", "codigos", "campo", "", "replanteo",
      // The drawing list is one value: its file name is the text after its last "\".
      "orto", "orto.ecw", "", "obra1", "", "", "parcelas", ""};
  for (int i = 0; i < NUM_NOMBRES_COMPONENTES; ++i) EXPECT_STREQ(nombres[i], esperados[i]) << i;
}

// Opening revises the file: a missing file is reported, never unset.
TEST_F(Proyecto, RevisionWarnsOfMissingFilesAndKeepsEveryEntry) {
  WriteDeviceFile(kPrj, Fixture("guardado.prj"));
  for (const char* f : {"bases.bse", "puntos.pun", "campo.lea", "plano.dxf", "t2.tra", "orto.ecw"})
    WriteDeviceFile(std::string("\\Storage Card\\obra1\\") + f, "");
  WriteDeviceFile("\\Sig\\parcelas.shp", "");
  FijarImportadorDibujo(&ImportadorPrueba);

  ASSERT_EQ(RevisarProyecto(kPrj), 1);
  EXPECT_EQ(ReadDeviceFile(kPrj), Fixture("guardado.prj"));
  std::vector<std::string> cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 1u);
  EXPECT_EQ(cuadros[0], Mensaje(0, 5, 49) +
                            "\n\\Obras\\comun\\eje1.eje"
                            "\n\\Storage Card\\obra1\\replanteo.res"
                            "\n\\Fotos\\orto.jpg"
                            "\n\\Storage Card\\obra1\\codigos.bdc"
                            "\n\\Storage Card\\obra1\\t1.tra");
  // The drawing of the list got its cache, built once.
  EXPECT_EQ(g_Importados, std::vector<std::string>{"\\Storage Card\\obra1\\plano.dxf"});
  EXPECT_EQ(ReadDeviceFile("\\Storage Card\\obra1\\plano.bin"), "cache");
  ASSERT_EQ(RevisarProyecto(kPrj), 1);
  EXPECT_EQ(g_Importados.size(), 1u);

  // Every listed file there: no box.
  for (const char* f : {"replanteo.res", "codigos.bdc", "t1.tra"})
    WriteDeviceFile(std::string("\\Storage Card\\obra1\\") + f, "");
  WriteDeviceFile("\\Obras\\comun\\eje1.eje", "");
  WriteDeviceFile("\\Fotos\\orto.jpg", "");
  Cuadros();
  ASSERT_EQ(RevisarProyecto(kPrj), 1);
  EXPECT_TRUE(Cuadros().empty());
  EXPECT_EQ(ReadDeviceFile(kPrj), Fixture("guardado.prj"));
}

// A project file edited by hand whose entries lead above the device root with "..": opening
// it imports no drawing and writes no cache beside the root (where a drawing of that name
// lies), the entries are told among the missing files and stay as written, and a lookup
// refuses them ((0,5,50)); an entry whose ".." stays inside the device names its file.
TEST_F(Proyecto, EntriesLeadingAboveTheDeviceRootNameNoFile) {
  const std::filesystem::path raiz(Root());
  const std::string fuera = raiz.filename().string() + "-fuera";
  const std::filesystem::path dibujoFuera = raiz.parent_path() / (fuera + ".dxf");
  std::ofstream(dibujoFuera) << "0\nEOF\n";
  const std::string puntos = "\\Storage Card\\..\\..\\" + fuera + ".pun";
  const std::string dibujo = "\\..\\" + fuera + ".dxf";
  const std::string bases = "\\Storage Card\\obra1\\..\\obra1\\b.bse";
  std::vector<std::string> lineas = Lineas(Fixture("nuevo.prj"));
  lineas[5] = "BSE=" + bases;
  lineas[6] = "PUN=" + puntos;
  lineas[13] = "DXF=" + dibujo + ",\\Storage Card\\obra1\\..\\foto.jpg";
  std::string texto;
  for (const auto& l : lineas) texto += l + "\n";
  WriteDeviceFile(kPrj, texto);
  WriteDeviceFile("\\Storage Card\\obra1\\b.bse", "");
  WriteDeviceFile("\\Storage Card\\foto.jpg", "");
  FijarImportadorDibujo(&ImportadorPrueba);

  ASSERT_EQ(RevisarProyecto(kPrj), 1);
  const bool cacheFuera = std::filesystem::exists(raiz.parent_path() / (fuera + ".bin"));
  std::filesystem::remove(raiz.parent_path() / (fuera + ".bin"));
  std::filesystem::remove(dibujoFuera);
  EXPECT_FALSE(cacheFuera);
  EXPECT_TRUE(g_Importados.empty());
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 49) + "\n" + puntos + "\n" + dibujo});
  const std::vector<std::string> guardadas = Lineas(ReadDeviceFile(kPrj));
  ASSERT_GT(guardadas.size(), 13u);
  EXPECT_EQ(guardadas[6], "PUN=" + puntos);
  EXPECT_EQ(guardadas[13], lineas[13]);

  char ruta[TAM_RUTA] = "";
  EXPECT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, kPrj), -1);
  EXPECT_EQ(Cuadros(), std::vector<std::string>{Mensaje(0, 5, 50)});
  ASSERT_EQ(ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, kPrj), 1);
  EXPECT_EQ(ruta, bases);
  EXPECT_TRUE(ExisteFichero(ruta));
}

TEST_F(Proyecto, AFailedSaveLeavesTheFileWhole) {
  WriteDeviceFile(kPrj, Fixture("guardado.prj"));
  {
    testsupport::ScopedWriteLimit limite(100);  // the new file stops part-way
    EXPECT_EQ(AsignarComponenteProyecto("\\Storage Card\\obra1\\n.pun", COMPONENTE_PUNTOS), 0);
    EXPECT_EQ(CrearProyecto(kPrj, PROYECTO_ZQ), 0);
  }
  EXPECT_EQ(ReadDeviceFile(kPrj), Fixture("guardado.prj"));
  EXPECT_EQ(Cuadros(), (std::vector<std::string>{Mensaje(0, 5, 37), Mensaje(0, 5, 37)}));
  EXPECT_EQ(platform::FindFiles("\\Storage Card\\obra1\\*").size(), 1u);  // no temporary left
}

}  // namespace
