// The menu commands that need no screen of their own: choosing, creating and deleting a
// component's file, the select-then-show rule, the conversions of the projects menu on the
// fixtures of tests/fixtures/menus (cross sections to a longitudinal profile, a polyline as an
// alignment, long arcs halved, results as points), and the code database's traps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "alignment/FicheroEje.h"
#include "cartography/InfoEntidad.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "platform/base/files.h"
#include "platform/base/messagebox.h"
#include "project/Proyecto.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPuntos.h"
#include "shell/ComandosDatos.h"
#include "shell/ComandosHerramientas.h"
#include "shell/ComponentesProyecto.h"
#include "shell/ConversionesDatos.h"
#include "tests/shell/ShellPrueba.h"
#include "tests/support/device_fixture.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

std::string Fixture(const std::string& nombre) { return testsupport::ReadFixture("menus/" + nombre); }

// The scripted file browser: each request takes the next answer (empty: the user cancels).
struct Navegacion {
  std::deque<std::string> respuestas;
  std::vector<std::string> extensiones, titulos;
  std::vector<int> modos;
};
Navegacion g_N;
int Navegador(const RegPeticionFichero& peticion, char* ruta, char* nombre) {
  g_N.extensiones.push_back(peticion.extensiones ? peticion.extensiones : "");
  g_N.titulos.push_back(peticion.titulo ? peticion.titulo : "");
  g_N.modos.push_back(peticion.modo);
  if (g_N.respuestas.empty()) return 0;
  const std::string r = g_N.respuestas.front();
  g_N.respuestas.pop_front();
  if (r.empty()) return 0;
  std::strcpy(ruta, r.c_str());
  ObtenerNombreFichero(nombre, ruta);
  return 1;
}

constexpr const char* kProyecto = "\\obra\\obra.prj";

class ComandosMenuTest : public testsupport::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaPrograma, "\\prog\\");
    std::strcpy(g_CarpetaMslIdioma, "\\prog\\");
    std::strcpy(g_RutaConfiguracion, "\\prog\\config.ini");
    WriteDeviceFile("\\prog\\lrm.bdc", "EJE;Eje\n");
    WriteDeviceFile("\\prog\\lrm.smb", "EJE;1\n");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
    g_N = Navegacion{};
    FijarNavegadorFicheros(&Navegador);
    CreateDirectory("\\obra");
    ASSERT_EQ(CrearProyecto(kProyecto, PROYECTO_ZQ), 1);
    std::strcpy(g_RutaProyecto, kProyecto);
    std::strcpy(g_CarpetaProyecto, "\\obra\\");
    TakeBoxes();
  }
  void TearDown() override {
    FijarNavegadorFicheros(nullptr);
    g_RutaProyecto[0] = g_CarpetaProyecto[0] = g_RutaResultados[0] = '\0';
    platform::MessageBoxRecorder::Clear();
    DeviceTest::TearDown();
  }
  static std::string Componente(int k) {
    char ruta[TAM_RUTA] = "";
    ObtenerComponenteProyecto(ruta, k, kProyecto);
    return ruta;
  }
  std::vector<std::string> Textos() {
    std::vector<std::string> t;
    for (const auto& b : TakeBoxes()) t.push_back(b.text);
    return t;
  }
  static std::string M(int f, int g, int i) { return ObtenerMensaje(f, g, i); }
  static bool Existe(const char* ruta) { return platform::FileExists(ruta); }
};

// ---- Choosing, creating and deleting a component's file ----

TEST_F(ComandosMenuTest, SelectingSetsReplacesOrLeavesTheComponentAndCancelChangesNothing) {
  WriteDeviceFile("\\obra\\a.bse", "");
  WriteDeviceFile("\\obra\\b.bse", "B1 1 2 3\n");
  struct Caso {
    const char* eleccion;
    int resultado;
    const char* despues;
  } const casos[] = {
      {"", 0, ""},                          // cancelled: nothing set
      {"\\obra\\a.bse", 1, "\\obra\\a.bse"},  // none set: set
      {"\\OBRA\\A.BSE", 1, "\\obra\\a.bse"},  // the same file in other case: unchanged
      {"\\obra\\b.bse", 1, "\\obra\\b.bse"},  // another: replaces
  };
  for (const Caso& c : casos) {
    g_N.respuestas = {c.eleccion};
    EXPECT_EQ(SeleccionarComponente(COMPONENTE_BASES), c.resultado) << c.eleccion;
    EXPECT_EQ(Componente(COMPONENTE_BASES), c.despues) << c.eleccion;
  }
  EXPECT_EQ(g_N.extensiones.back(), "bse");
  EXPECT_EQ(g_N.titulos.back(), "Bases");
  EXPECT_EQ(g_N.modos.back(), 1);
  EXPECT_TRUE(Textos().empty());
}

TEST_F(ComandosMenuTest, ANewFileIsCreatedEmptyAndBecomesTheComponentOrIsReported) {
  WriteDeviceFile("\\obra\\viejo.lea", "S E1 1.5 0\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\viejo.lea", COMPONENTE_LECTURAS), 1);
  g_N.respuestas = {"\\obra\\nuevo.lea"};
  char ruta[TAM_RUTA] = "";
  EXPECT_EQ(NuevoComponente(COMPONENTE_LECTURAS, ruta), 1);
  EXPECT_STREQ(ruta, "\\obra\\nuevo.lea");
  EXPECT_EQ(ReadDeviceFile("\\obra\\nuevo.lea"), "");
  EXPECT_EQ(Componente(COMPONENTE_LECTURAS), "\\obra\\nuevo.lea");
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 4, 71)}));
  EXPECT_EQ(g_N.modos.back(), 0);

  // A file that cannot be written (its folder is missing): the error, the project unchanged.
  g_N.respuestas = {"\\no\\hay\\nuevo.lea"};
  EXPECT_EQ(NuevoComponente(COMPONENTE_LECTURAS), 0);
  EXPECT_EQ(Componente(COMPONENTE_LECTURAS), "\\obra\\nuevo.lea");
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 4, 19)}));
}

TEST_F(ComandosMenuTest, DeletingAsksThenDeletesAndClearsTheComponentOnlyWhenItWasCurrent) {
  WriteDeviceFile("\\obra\\actual.pun", "P1 1 2 3 X\n");
  WriteDeviceFile("\\obra\\otro.pun", "P2 1 2 3 X\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\actual.pun", COMPONENTE_PUNTOS), 1);
  char pregunta[512];
  std::snprintf(pregunta, sizeof pregunta, M(2, 9, 202).c_str(), "\\obra\\otro.pun");

  // Answered no: nothing deleted.
  g_N.respuestas = {"\\obra\\otro.pun"};
  EXPECT_EQ(BorrarComponente(COMPONENTE_PUNTOS), 0);
  EXPECT_TRUE(Existe("\\obra\\otro.pun"));
  EXPECT_EQ(Textos().size(), 1u);

  // Another file than the current one: deleted, the project as it was.
  g_N.respuestas = {"\\obra\\otro.pun"};
  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(BorrarComponente(COMPONENTE_PUNTOS), 1);
  EXPECT_FALSE(Existe("\\obra\\otro.pun"));
  EXPECT_EQ(Componente(COMPONENTE_PUNTOS), "\\obra\\actual.pun");
  const std::vector<std::string> textos = Textos();
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_NE(textos[0].find("\\obra\\otro.pun"), std::string::npos) << textos[0];
  EXPECT_EQ(textos[1], M(0, 4, 72));

  // The current one: deleted and cleared.
  g_N.respuestas = {"\\obra\\ACTUAL.pun"};
  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(BorrarComponente(COMPONENTE_PUNTOS), 1);
  EXPECT_EQ(Componente(COMPONENTE_PUNTOS), "");

  // The browser cancelled: nothing asked.
  EXPECT_EQ(BorrarComponente(COMPONENTE_PUNTOS), 0);
  EXPECT_TRUE(Textos().size() == 2u);
}

TEST_F(ComandosMenuTest, AChosenFileOpensItsTableWhenEmptyAndItsDrawingOtherwise) {
  WriteDeviceFile("\\obra\\vacio.bse", "");
  WriteDeviceFile("\\obra\\linea.bse", "\n");
  WriteDeviceFile("\\obra\\lleno.bse", "B1 1 2 3\n");
  EXPECT_EQ(AperturaTrasSeleccion("\\obra\\vacio.bse"), ABRIR_TABLA);
  EXPECT_EQ(AperturaTrasSeleccion("\\obra\\linea.bse"), ABRIR_DIBUJO);
  EXPECT_EQ(AperturaTrasSeleccion("\\obra\\lleno.bse"), ABRIR_DIBUJO);
  EXPECT_EQ(AperturaTrasSeleccion("\\obra\\falta.bse"), ABRIR_NADA);
}

TEST_F(ComandosMenuTest, ThePointsFileChosenAgainOpensNothingAndAPrnOrCsvFileIsExplained) {
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuProyecto(&n);
  // The first "select" after the points submenu begins: the points file.
  const ComandoMenuPrincipal seleccionar = pruebas_shell::ComandoDeTabla(tabla, n, 2, 0, 2, 1);
  ASSERT_NE(seleccionar, nullptr);
  WriteDeviceFile("\\obra\\campo.csv", "P1,1,2,3,X\n");
  WriteDeviceFile("\\obra\\campo.pun", "P1 1 2 3 X\n");
  // None set: only set, then the notice for a csv file.
  g_N.respuestas = {"\\obra\\campo.csv"};
  seleccionar(nullptr, 0);
  EXPECT_EQ(Componente(COMPONENTE_PUNTOS), "\\obra\\campo.csv");
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 4, 75)}));
  EXPECT_EQ(g_N.extensiones.back(), "pun;prn;csv");
  EXPECT_EQ(g_N.titulos.back(), M(0, 6, 119));
  // The same file again: nothing opens, the notice again.
  g_N.respuestas = {"\\obra\\campo.csv"};
  seleccionar(nullptr, 0);
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 4, 75)}));
  // The browser cancelled: nothing changes, nothing is said.
  g_N.respuestas = {""};
  seleccionar(nullptr, 0);
  EXPECT_TRUE(Textos().empty());
  EXPECT_EQ(Componente(COMPONENTE_PUNTOS), "\\obra\\campo.csv");
}

// A file whose path the project file cannot hold (its line would pass 254 characters), taken
// by each command that sets a component: the project's box, the command reports nothing
// done and opens nothing, and the project file stays as it was, every component still named.
TEST_F(ComandosMenuTest, AFileTheProjectCannotHoldLeavesEveryComponentAsItWas) {
  for (const char* f : {"\\obra\\a.bse", "\\obra\\a.pun", "\\obra\\a.lea"}) WriteDeviceFile(f, "");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\a.bse", COMPONENTE_BASES), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\a.pun", COMPONENTE_PUNTOS), 1);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\a.lea", COMPONENTE_LECTURAS), 1);
  const std::string antes = ReadDeviceFile(kProyecto);
  // With ".ext", 255 characters, as the browser hands back at most; outside the project's
  // folder, so that it is stored whole.
  const std::string carpeta = "\\" + std::string(200, 'd');
  const std::string larga = carpeta + "\\" + std::string(49, 'a');
  CreateDirectory(carpeta.c_str());

  g_N.respuestas = {larga + ".bse"};
  EXPECT_EQ(SeleccionarComponente(COMPONENTE_BASES), 0);
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 5, 50)}));

  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuProyecto(&n);
  const ComandoMenuPrincipal puntos = pruebas_shell::ComandoDeTabla(tabla, n, 2, 0, 2, 1);
  ASSERT_NE(puntos, nullptr);
  g_N.respuestas = {larga + ".csv"};
  puntos(nullptr, 0);
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 5, 50)}));  // no notice of a csv file

  g_N.respuestas = {larga + ".lea"};
  char nuevo[TAM_RUTA] = "";
  EXPECT_EQ(NuevoComponente(COMPONENTE_LECTURAS, nuevo), 0);
  EXPECT_STREQ(nuevo, "");
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 4, 71), M(0, 5, 50)}));

  EXPECT_EQ(ReadDeviceFile(kProyecto), antes);
  EXPECT_EQ(Componente(COMPONENTE_BASES), "\\obra\\a.bse");
  EXPECT_EQ(Componente(COMPONENTE_PUNTOS), "\\obra\\a.pun");
  EXPECT_EQ(Componente(COMPONENTE_LECTURAS), "\\obra\\a.lea");
}

// A project file edited by hand that lacks a component's line takes no file for it: the
// choice is told as not made, and the file stays as it was.
TEST_F(ComandosMenuTest, AProjectFileWithoutTheComponentsLineSaysItTakesNoFile) {
  std::string texto = ReadDeviceFile(kProyecto);
  const std::size_t linea = texto.find("BSE=\n");
  ASSERT_NE(linea, std::string::npos);
  texto.erase(linea, 5);
  WriteDeviceFile(kProyecto, texto);
  WriteDeviceFile("\\obra\\a.bse", "");
  g_N.respuestas = {"\\obra\\a.bse"};
  EXPECT_EQ(SeleccionarComponente(COMPONENTE_BASES), 0);
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 5, 63)}));
  EXPECT_EQ(ReadDeviceFile(kProyecto), texto);
}

// The drawing chosen for the cartography: one whose folder or name holds a comma would be
// split into made-up entries of the list, so it is refused with the box before it is imported,
// and the drawing set before stays; another is imported and set.
TEST_F(ComandosMenuTest, ADrawingWithACommaInItsPathIsRefusedAndTheOldOneStays) {
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuProyecto(&n);
  ComandoMenuPrincipal seleccionar = nullptr;
  for (int k = 0; k < n; ++k)
    if (tabla[k].textoFijo && std::strcmp(tabla[k].textoFijo, " Seleccionar DXF") == 0)
      seleccionar = tabla[k].comando;
  ASSERT_NE(seleccionar, nullptr);
  const std::string dibujo = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n1\n0\nENDSEC\n0\nEOF\n";
  for (const char* f :
       {"\\obra\\plano.dxf", "\\obra,2024\\plano.dxf", "\\obra\\plano,v2.dxf", "\\obra\\nuevo.dxf"})
    WriteDeviceFile(f, dibujo);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\plano.dxf", COMPONENTE_CARTOGRAFIA), 1);
  for (const char* coma : {"\\obra,2024\\plano.dxf", "\\obra\\plano,v2.dxf"}) {
    SCOPED_TRACE(coma);
    g_N.respuestas = {coma};
    seleccionar(nullptr, 0);
    EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 5, 64)}));
    EXPECT_EQ(Componente(COMPONENTE_CARTOGRAFIA), "\\obra\\plano.dxf");
  }
  EXPECT_FALSE(Existe("\\obra,2024\\plano.bin"));
  EXPECT_FALSE(Existe("\\obra\\plano,v2.bin"));
  g_N.respuestas = {"\\obra\\nuevo.dxf"};
  seleccionar(nullptr, 0);
  EXPECT_TRUE(Textos().empty());
  EXPECT_EQ(Componente(COMPONENTE_CARTOGRAFIA), "\\obra\\nuevo.dxf");
  EXPECT_TRUE(Existe("\\obra\\nuevo.bin"));
}

// ---- Conversions ----

TEST_F(ComandosMenuTest, CrossSectionsBecomeALongitudinalProfileWrittenWholeBeforeItIsSet) {
  WriteDeviceFile("\\obra\\secciones.tra", Fixture("secciones.tra"));
  g_N.respuestas = {"\\obra\\perfil.lon", "\\obra\\secciones.tra"};
  char ruta[TAM_RUTA] = "";
  ASSERT_EQ(ConvertirTransversalesALongitudinal(ruta), 1);
  EXPECT_STREQ(ruta, "\\obra\\perfil.lon");
  EXPECT_EQ(ReadDeviceFile("\\obra\\perfil.lon"), Fixture("secciones_ref.lon"));
  EXPECT_EQ(Componente(COMPONENTE_LONGITUDINAL), "\\obra\\perfil.lon");
  EXPECT_EQ(g_N.extensiones, (std::vector<std::string>{"lon", "tra"}));
  EXPECT_EQ(g_N.modos, (std::vector<int>{0, 1}));

  // The source browser cancelled: no file, no component change.
  g_N.respuestas = {"\\obra\\otro.lon", ""};
  EXPECT_EQ(ConvertirTransversalesALongitudinal(), 0);
  EXPECT_FALSE(Existe("\\obra\\otro.lon"));
  // A target that cannot be written: the error, the component as it was.
  g_N.respuestas = {"\\no\\hay\\perfil.lon", "\\obra\\secciones.tra"};
  EXPECT_EQ(ConvertirTransversalesALongitudinal(), 0);
  EXPECT_EQ(Componente(COMPONENTE_LONGITUDINAL), "\\obra\\perfil.lon");
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 4, 19)}));
}

RegInfoEntidad Polilinea(int vertices) {
  RegInfoEntidad info;
  info.FijarTexto("polilínea");
  std::istringstream lineas(Fixture("polilinea.txt"));
  double x, y, z;
  for (int i = 0; i < vertices && lineas >> x >> y >> z; ++i) info.AnadirPunto("", x, y, z, "");
  return info;
}

TEST_F(ComandosMenuTest, APolylineIsWrittenAsStraightsAndReplacesAFileOnlyAfterTheQuestion) {
  const RegInfoEntidad cuatro = Polilinea(4);
  ASSERT_EQ(EscribirPolilineaComoEje("\\obra\\pol.eje", &cuatro), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\pol.eje"), Fixture("polilinea_ref.eje"));
  EXPECT_TRUE(Textos().empty());

  // One vertex is no alignment.
  const RegInfoEntidad uno = Polilinea(1);
  EXPECT_EQ(EscribirPolilineaComoEje("\\obra\\uno.eje", &uno), 0);
  EXPECT_FALSE(Existe("\\obra\\uno.eje"));
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 3, 97)}));

  // An existing file: kept when the answer is no, replaced on yes.
  WriteDeviceFile("\\obra\\existe.eje", "0 1 2 3 0 0\n");
  const RegInfoEntidad dos = Polilinea(2);
  EXPECT_EQ(EscribirPolilineaComoEje("\\obra\\existe.eje", &dos), 0);
  EXPECT_EQ(ReadDeviceFile("\\obra\\existe.eje"), "0 1 2 3 0 0\n");
  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(EscribirPolilineaComoEje("\\obra\\existe.eje", &dos), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\existe.eje").substr(0, 6), "0.000\t");
  // The picked polyline never becomes the project's alignment.
  EXPECT_EQ(Componente(COMPONENTE_EJE), "");
}

TEST_F(ComandosMenuTest, AnArcOfMoreThanHalfATurnIsHalvedWithTheFileKeptAsTmp) {
  const std::string original = Fixture("eje_arco.eje");
  WriteDeviceFile("\\obra\\arco.eje", original);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\arco.eje", COMPONENTE_EJE), 1);
  ASSERT_EQ(RevisarPksEje(), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\arco.tmp"), original);
  CVectorBloques<RegElementoEje> registros(8);
  ASSERT_EQ(LeerRegistrosEjeEnVector(&registros, "\\obra\\arco.eje"), 1);
  ASSERT_EQ(registros.ObtenerNumElementos(), 4);
  double pk, x, y, azimut;
  std::istringstream ref(Fixture("eje_arco_ref.txt"));
  ASSERT_TRUE(ref >> pk >> x >> y >> azimut);
  const RegElementoEje& medio = *registros.ObtenerElemento(2);
  EXPECT_NEAR(medio.pk, pk, 0.0005);
  EXPECT_NEAR(medio.x, x, 0.0005);
  EXPECT_NEAR(medio.y, y, 0.0005);
  EXPECT_NEAR(medio.azimut, azimut, 0.00005);
  EXPECT_NEAR(medio.radio, 20.0, 1e-9);

  // Nothing to halve: the file is not written again and no copy is made.
  DeleteFile("\\obra\\arco.tmp");
  const std::string partido = ReadDeviceFile("\\obra\\arco.eje");
  ASSERT_EQ(RevisarPksEje(), 1);
  EXPECT_FALSE(Existe("\\obra\\arco.tmp"));
  EXPECT_EQ(ReadDeviceFile("\\obra\\arco.eje"), partido);
}

TEST_F(ComandosMenuTest, ResultsBecomeNumberedPointsWithTheMeasuredCoordinates) {
  // No results file in the project.
  EXPECT_EQ(ExportarResultadosAPuntos(), 0);
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 4, 16)}));
  // An empty one.
  WriteDeviceFile("\\obra\\obra.res", "");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.res", COMPONENTE_RESULTADOS), 1);
  g_N.respuestas = {"\\obra\\replanteados.pun"};
  EXPECT_EQ(ExportarResultadosAPuntos(), 0);
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 4, 18)}));
  EXPECT_FALSE(Existe("\\obra\\replanteados.pun"));

  WriteDeviceFile("\\obra\\obra.res", Fixture("resultados.res"));
  g_N.respuestas = {"\\obra\\replanteados.pun"};
  ASSERT_EQ(ExportarResultadosAPuntos(), 1);
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(2, 9, 204)}));
  CVectorBloques<RegPunto> puntos(8);
  ASSERT_EQ(LeerListaPuntos(&puntos, "\\obra\\replanteados.pun"), 1);
  std::istringstream ref(Fixture("resultados_ref.txt"));
  std::string linea;
  int i = 0;
  while (std::getline(ref, linea)) {
    ASSERT_LT(i, puntos.ObtenerNumElementos());
    std::istringstream campos(linea);
    std::string nombre, codigo;
    double x, y, z;
    std::getline(campos, nombre, '\t');
    campos >> x >> y >> z;
    campos.ignore(1);
    std::getline(campos, codigo);
    const RegPunto& p = *puntos.ObtenerElemento(i++);
    EXPECT_EQ(std::string(p.nombre), nombre);
    EXPECT_NEAR(p.x, x, 0.0005);
    EXPECT_NEAR(p.y, y, 0.0005);
    EXPECT_NEAR(p.z, z, 0.0005);
    EXPECT_EQ(std::string(p.codigo), codigo);
  }
  EXPECT_EQ(i, puntos.ObtenerNumElementos());
  EXPECT_EQ(i, 3);
}

TEST_F(ComandosMenuTest, ConversionsReplaceAnExistingFileOnlyAfterTheQuestion) {
  WriteDeviceFile("\\obra\\obra.res", Fixture("resultados.res"));
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.res", COMPONENTE_RESULTADOS), 1);
  WriteDeviceFile("\\obra\\secciones.tra", Fixture("secciones.tra"));
  const std::string puntos = "P1 10.000 20.000 30.000 EJE\n";
  const std::string perfil = "0.000 100.000 EJE\n";
  WriteDeviceFile("\\obra\\obra.pun", puntos);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.pun", COMPONENTE_PUNTOS), 1);
  WriteDeviceFile("\\obra\\perfil.lon", perfil);
  const std::string pregunta = M(0, 10, 89);

  // The answer no keeps the file as it was and says nothing was saved.
  g_N.respuestas = {"\\obra\\obra.pun"};
  EXPECT_EQ(ExportarResultadosAPuntos(), 0);
  EXPECT_EQ(ReadDeviceFile("\\obra\\obra.pun"), puntos);
  EXPECT_EQ(Textos(), (std::vector<std::string>{pregunta + ": \\obra\\obra.pun"}));
  g_N.respuestas = {"\\obra\\perfil.lon", "\\obra\\secciones.tra"};
  EXPECT_EQ(ConvertirTransversalesALongitudinal(), 0);
  EXPECT_EQ(ReadDeviceFile("\\obra\\perfil.lon"), perfil);
  EXPECT_EQ(Componente(COMPONENTE_LONGITUDINAL), "");
  EXPECT_EQ(Textos(), (std::vector<std::string>{pregunta + ": \\obra\\perfil.lon"}));

  // Yes replaces it.
  platform::MessageBoxRecorder::QueueReply(IDYES);
  g_N.respuestas = {"\\obra\\obra.pun"};
  EXPECT_EQ(ExportarResultadosAPuntos(), 1);
  EXPECT_EQ(Textos(), (std::vector<std::string>{pregunta + ": \\obra\\obra.pun", M(2, 9, 204)}));
  CVectorBloques<RegPunto> leidos(8);
  ASSERT_EQ(LeerListaPuntos(&leidos, "\\obra\\obra.pun"), 1);
  EXPECT_EQ(leidos.ObtenerNumElementos(), 3);
  platform::MessageBoxRecorder::QueueReply(IDYES);
  g_N.respuestas = {"\\obra\\perfil.lon", "\\obra\\secciones.tra"};
  EXPECT_EQ(ConvertirTransversalesALongitudinal(), 1);
  EXPECT_EQ(ReadDeviceFile("\\obra\\perfil.lon"), Fixture("secciones_ref.lon"));
  EXPECT_EQ(Componente(COMPONENTE_LONGITUDINAL), "\\obra\\perfil.lon");
}

// ---- The code database ----

TEST_F(ComandosMenuTest, TheProgramsCodeDatabaseIsNeverDeletedWhetherCurrentOrChosen) {
  // Current: refused before the browser.
  ASSERT_EQ(AsignarComponenteProyecto("\\prog\\lrm.bdc", COMPONENTE_BASE_CODIGOS), 1);
  ComandoBorrarBaseCodigos(nullptr, 0);
  EXPECT_TRUE(g_N.modos.empty());
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 10, 15)}));
  // Chosen in the browser while another is current: refused, nothing asked or deleted.
  WriteDeviceFile("\\obra\\obra.bdc", "EJE;Eje\n");
  WriteDeviceFile("\\obra\\obra.smb", "EJE;1\n");
  QuitarComponenteProyecto("", COMPONENTE_BASE_CODIGOS);
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS), 1);
  g_N.respuestas = {"\\PROG\\LRM.BDC"};
  ComandoBorrarBaseCodigos(nullptr, 0);
  EXPECT_EQ(Textos(), (std::vector<std::string>{M(0, 10, 15)}));
  EXPECT_TRUE(Existe("\\prog\\lrm.bdc"));
  EXPECT_TRUE(Existe("\\prog\\lrm.smb"));
  // The project's own: deleted with its symbology, and no longer the project's.
  g_N.respuestas = {"\\obra\\obra.bdc"};
  platform::MessageBoxRecorder::QueueReply(IDYES);
  ComandoBorrarBaseCodigos(nullptr, 0);
  EXPECT_FALSE(Existe("\\obra\\obra.bdc"));
  EXPECT_FALSE(Existe("\\obra\\obra.smb"));
  EXPECT_EQ(Componente(COMPONENTE_BASE_CODIGOS), "");
}

// The value entry of the copy, answered with a name (empty: cancelled).
std::string g_nombreCopia;
int ValorCopia(const char*, const char*, char* valor) {
  if (g_nombreCopia.empty()) return 0;
  std::strcpy(valor, g_nombreCopia.c_str());
  return 1;
}

TEST_F(ComandosMenuTest, CopyingTheCodeDatabaseRefusesBadNamesAndAsksBeforeReplacing) {
  FijarDialogoIntroducirValor(&ValorCopia);
  WriteDeviceFile("\\obra\\obra.bdc", "EJE;Eje\n");
  ASSERT_EQ(AsignarComponenteProyecto("\\obra\\obra.bdc", COMPONENTE_BASE_CODIGOS), 1);
  struct Caso {
    const char* nombre;
    std::vector<std::string> textos;
  } const rechazos[] = {
      {"obra", {M(0, 10, 13)}},             // the current database itself
      {"..\\prog\\lrm", {M(0, 10, 88) + ": ..\\prog\\lrm"}},  // out of the project folder
      {"a\\b", {M(0, 10, 88) + ": a\\b"}},
      {"..", {M(0, 10, 88) + ": .."}},
  };
  for (const Caso& c : rechazos) {
    g_nombreCopia = c.nombre;
    ComandoCopiarBaseCodigos(nullptr, 0);
    EXPECT_EQ(Textos(), c.textos) << c.nombre;
    EXPECT_EQ(Componente(COMPONENTE_BASE_CODIGOS), "\\obra\\obra.bdc") << c.nombre;
  }
  EXPECT_EQ(ReadDeviceFile("\\prog\\lrm.bdc"), "EJE;Eje\n");

  // An existing target: kept on no, copied with the symbology on yes.
  WriteDeviceFile("\\obra\\obra.smb", "EJE;2\n");
  WriteDeviceFile("\\obra\\copia.bdc", "VIEJO;x\n");
  g_nombreCopia = "copia";
  ComandoCopiarBaseCodigos(nullptr, 0);
  EXPECT_EQ(ReadDeviceFile("\\obra\\copia.bdc"), "VIEJO;x\n");
  EXPECT_EQ(Textos().size(), 1u);
  platform::MessageBoxRecorder::QueueReply(IDYES);
  ComandoCopiarBaseCodigos(nullptr, 0);
  EXPECT_EQ(ReadDeviceFile("\\obra\\copia.bdc"), "EJE;Eje\n");
  EXPECT_EQ(ReadDeviceFile("\\obra\\copia.smb"), "EJE;2\n");
  EXPECT_EQ(Componente(COMPONENTE_BASE_CODIGOS), "\\obra\\copia.bdc");
  const std::vector<std::string> textos = Textos();
  ASSERT_EQ(textos.size(), 2u);
  EXPECT_EQ(textos[1], M(0, 10, 14));

  // A copy that fails (a folder of that name): the error, the component as it was.
  CreateDirectory("\\obra\\carpeta.bdc");
  g_nombreCopia = "carpeta";
  platform::MessageBoxRecorder::QueueReply(IDYES);
  ComandoCopiarBaseCodigos(nullptr, 0);
  EXPECT_EQ(Componente(COMPONENTE_BASE_CODIGOS), "\\obra\\copia.bdc");
  const std::vector<std::string> fallo = Textos();
  ASSERT_FALSE(fallo.empty());
  EXPECT_EQ(fallo.back(), M(0, 10, 90));
  FijarDialogoIntroducirValor(nullptr);
}

}  // namespace
