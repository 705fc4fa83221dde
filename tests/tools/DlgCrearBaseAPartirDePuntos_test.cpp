// The control point from a point: a point found by name (the later of two) stored as a
// base in name order, the point of a table row, the checks of "Buscar" and "Grabar", a
// failed insertion, and a project without one of the two files.
#include "tools/DlgCrearBaseAPartirDePuntos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/CrearBaseAPartirDePuntos.h"
#include "tests/support/faulty_files.h"
#include "tests/tools/PruebasHerramientas.h"
#include "tools/SelectoresTablas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kBases = "\\obra\\obra.bse";
constexpr const char* kPuntos = "\\obra\\obra.pun";

// What the points table answers, and what it was given.
RegPunto g_PuntoTabla{};
int g_RespuestaTabla = 0;
std::string g_FicheroTabla;

int TablaGuionada(CWnd*, const char* fichero, RegPunto* punto) {
  g_FicheroTabla = fichero;
  *punto = g_PuntoTabla;
  return g_RespuestaTabla;
}

std::string Maximo(int n) {
  return std::string(ObtenerMensaje(2, 9, 18)) + std::to_string(n) + ObtenerMensaje(2, 9, 17);
}

class CrearBasePuntosTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}, {COMPONENTE_PUNTOS, "obra.pun"}});
    WriteDeviceFile(kBases, Fixture("obra.bse"));
    WriteDeviceFile(kPuntos, Fixture("obra.pun"));
    g_PuntoTabla = RegPunto{};
    g_RespuestaTabla = 0;
    FijarSelectorPuntoTabla(&TablaGuionada);
  }
  void TearDown() override {
    FijarSelectorPuntoTabla(nullptr);
    PantallaTest::TearDown();
  }
  static void Buscar(ScriptedUser& u, const std::string& nombre) {
    Poner(u, IDC_NUMERO, nombre);
    u.Tap(u.Control(IDC_BUSCAR));
  }
  static std::string Grabar(ScriptedUser& u) {
    u.Tap(u.Control(IDC_GRABAR));
    return u.AnswerBox(IDOK);
  }
};

TEST_F(CrearBasePuntosTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CREAR_BASE_PUNTOS,
      {IDC_ETIQUETA_NUMERO, IDC_NUMERO, IDC_BUSCAR, IDC_TABLA_PUNTOS, IDC_ETIQUETA_BASE,
       IDC_NOMBRE_BASE, IDC_ETIQUETA_CODIGO, IDC_CODIGO, IDC_ETIQUETA_ESCALA, IDC_ESCALA,
       IDC_ETIQUETA_X, IDC_ETIQUETA_Y, IDC_ETIQUETA_Z, IDC_X, IDC_Y, IDC_Z, IDC_GRABAR}));
}

TEST_F(CrearBasePuntosTest, ThePointFoundByNameBecomesABaseInNameOrder) {
  CDlgCrearBaseAPartirDePuntos pantalla;
  bool grabarAntes = true, grabarTrasBuscar = false, grabarDespues = true;
  std::string base, x, y, z, codigo, escala, caja;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CREAR_BASE_PUNTOS);
    grabarAntes = Habilitado(u, IDC_GRABAR);
    Poner(u, IDC_CODIGO, "HITO");
    Poner(u, IDC_ESCALA, "1.05");
    Buscar(u, "12");  // two points bear it: the later one counts
    base = u.Text(IDC_NOMBRE_BASE);
    x = u.Text(IDC_X);
    y = u.Text(IDC_Y);
    z = u.Text(IDC_Z);
    codigo = u.Text(IDC_CODIGO);
    escala = u.Text(IDC_ESCALA);
    grabarTrasBuscar = Habilitado(u, IDC_GRABAR);
    Escribir(u, IDC_NOMBRE_BASE, "R 12");
    Escribir(u, IDC_ESCALA, "0.9996");
    caja = Grabar(u);
    u.Settle();
    grabarDespues = Habilitado(u, IDC_GRABAR);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(pantalla.Titulo(), ObtenerMensaje(0, 1, 84));
  EXPECT_FALSE(grabarAntes);
  EXPECT_EQ(base, "12");
  EXPECT_EQ(x, "1050.000");
  EXPECT_EQ(y, "2050.000");
  EXPECT_EQ(z, "105.000");
  EXPECT_EQ(codigo, "HITO");       // the code stays as typed
  EXPECT_EQ(escala, "1.0000000");  // the scale starts again
  EXPECT_TRUE(grabarTrasBuscar);
  EXPECT_EQ(caja, ObtenerMensaje(0, 7, 71));
  EXPECT_FALSE(grabarDespues);  // one search, one base
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B1 500000.000 4400000.000 650.000 1.00000000 VERTICE\n"
            "b2 500100.000 4400100.000 651.000 0.99960000 \n"
            "E1 500200.000 4400200.000 652.000 1.00010000 ESTACION\n"
            "R_12 1050.000 2050.000 105.000 0.99960000 HITO\n");
}

TEST_F(CrearBasePuntosTest, APointIsReadFromItsOwnLineWhateverLinesThatAreNoPointComeFirst) {
  WriteDeviceFile(kPuntos, Fixture("cabecera.pun"));
  CDlgCrearBaseAPartirDePuntos pantalla;
  std::string x;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CREAR_BASE_PUNTOS);
    Buscar(u, "12");
    x = u.Text(IDC_X);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(x, "1030.000");
}

TEST_F(CrearBasePuntosTest, TheChosenRowGivesNameCodeAndPositionUnlessItsPointHasNoName) {
  for (const char* nombre : {"", "117"}) {
    SCOPED_TRACE(nombre);
    g_RespuestaTabla = 1;
    std::strcpy(g_PuntoTabla.nombre, nombre);
    std::strcpy(g_PuntoTabla.codigo, "BORDE I");
    g_PuntoTabla.x = 1010;
    g_PuntoTabla.y = 2010.25;
    g_PuntoTabla.z = 101;
    CDlgCrearBaseAPartirDePuntos pantalla;
    std::string base, codigo, x, escala;
    bool grabar = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CREAR_BASE_PUNTOS);
      Poner(u, IDC_ESCALA, "1.01");
      u.Tap(u.Control(IDC_TABLA_PUNTOS));
      u.Settle();
      base = u.Text(IDC_NOMBRE_BASE);
      codigo = u.Text(IDC_CODIGO);
      x = u.Text(IDC_Y);
      escala = u.Text(IDC_ESCALA);
      grabar = Habilitado(u, IDC_GRABAR);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(g_FicheroTabla, kPuntos);
    const bool elegido = nombre[0] != '\0';
    EXPECT_EQ(base, elegido ? "117" : "");
    EXPECT_EQ(codigo, elegido ? "BORDE I" : "");
    EXPECT_EQ(x, elegido ? "2010.250" : "");
    EXPECT_EQ(escala, "1.01");  // left as it was
    EXPECT_EQ(grabar, elegido);
  }
}

TEST_F(CrearBasePuntosTest, SearchesThatFindNothingChangeNothing) {
  struct Caso {
    std::string nombre, caja;
  } casos[] = {
      {"", std::string(ObtenerMensaje(2, 9, 16)) + "1" + ObtenerMensaje(2, 9, 17)},
      {"P*", ObtenerMensaje(2, 9, 15)},
      {"999", ObtenerMensaje(0, 3, 23)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    CDlgCrearBaseAPartirDePuntos pantalla;
    std::string caja, x;
    bool grabar = true;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CREAR_BASE_PUNTOS);
      Buscar(u, caso.nombre);
      caja = u.AnswerBox(IDOK);
      u.Settle();
      x = u.Text(IDC_X);
      grabar = Habilitado(u, IDC_GRABAR);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(x, "");
    EXPECT_FALSE(grabar);
  }
}

TEST_F(CrearBasePuntosTest, GrabarChecksEachFieldAndTheNameAgainstTheBases) {
  struct Caso {
    int campo;
    std::string texto, caja;
  } casos[] = {
      {IDC_NOMBRE_BASE, "b1", ObtenerMensaje(0, 3, 27)},  // another case is the same name
      {IDC_NOMBRE_BASE, "B,1", ObtenerMensaje(0, 5, 109)},
      {IDC_NOMBRE_BASE, std::string(33, 'b'), Maximo(32)},
      {IDC_NOMBRE_BASE, "B/1", ObtenerMensaje(2, 9, 15)},
      {IDC_ESCALA, "1.2", std::string(ObtenerMensaje(2, 9, 18)) + "1.100"},
      {IDC_CODIGO, "A|B", ObtenerMensaje(2, 9, 15)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.texto);
    CDlgCrearBaseAPartirDePuntos pantalla;
    std::string caja;
    int foco = 0;
    bool grabar = false;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CREAR_BASE_PUNTOS);
      Buscar(u, "117");
      Poner(u, caso.campo, caso.texto);
      caja = Grabar(u);
      u.Settle();
      foco = Foco(u);
      grabar = Habilitado(u, IDC_GRABAR);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
    EXPECT_EQ(foco, caso.campo);
    EXPECT_TRUE(grabar);
    EXPECT_EQ(ReadDeviceFile(kBases), Fixture("obra.bse"));
  }
}

TEST_F(CrearBasePuntosTest, AFailedInsertionLeavesTheFileAndGrabarForAnotherTry) {
  CDlgCrearBaseAPartirDePuntos pantalla;
  std::string caja;
  bool grabar = false;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CREAR_BASE_PUNTOS);
    Buscar(u, "117");
    testsupport::FaultyFiles fallos;
    fallos.FailWritesAfter(20);
    caja = Grabar(u);
    u.Settle();
    grabar = Habilitado(u, IDC_GRABAR);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(caja, ObtenerMensaje(0, 3, 22));
  EXPECT_TRUE(grabar);
  EXPECT_EQ(ReadDeviceFile(kBases), Fixture("obra.bse"));
}

TEST_F(CrearBasePuntosTest, AProjectWithoutBasesOrPointsClosesTheScreenAtOnce) {
  struct Caso {
    int componente;
    const char* fichero;
    int mensaje;
  } casos[] = {{COMPONENTE_PUNTOS, "obra.pun", 39}, {COMPONENTE_BASES, "obra.bse", 47}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    CrearProyectoActual({{caso.componente, caso.fichero}});
    CDlgCrearBaseAPartirDePuntos pantalla;
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      caja = u.AnswerBox(IDOK);
      EsperarFinPantallas(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, ObtenerMensaje(0, 5, caso.mensaje));
  }
}

}  // namespace
