// The control points by chainage and offset: positions and heights against the axis and
// vertical alignment of tests/fixtures/editors/bases_por_pk_ref.py (first principles),
// the chainage limits of the axis, a project without vertical alignment, a height that
// cannot be had, bases stored one a position, and axes that cannot be used.
#include "tools/DlgCrearBasesPorPkYDesp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/CrearBasesPorPkYDesp.h"
#include "tests/support/build_paths.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

constexpr const char* kBases = "\\obra\\obra.bse";
constexpr const char* kEje = "\\obra\\obra.eje";
constexpr const char* kRasante = "\\obra\\obra.ras";

struct Referencia {
  std::string pk, desplazamiento, x, y, z;
};

std::vector<Referencia> Referencias() {
  std::vector<Referencia> referencias;
  std::ifstream fichero(std::string(testsupport::FixturesDir()) + "/editors/bases_por_pk_ref.txt");
  Referencia r;
  while (fichero >> r.pk >> r.desplazamiento >> r.x >> r.y >> r.z) referencias.push_back(r);
  return referencias;
}

class CrearBasesPkTest : public PantallaTest {
 protected:
  void SetUp() override {
    PantallaTest::SetUp();
    ASSERT_EQ(ConfiguracionEnDispositivo(1), 1);
    WriteDeviceFile(kBases, Fixture("obra.bse"));
    WriteDeviceFile(kEje, Fixture("obra.eje"));
    WriteDeviceFile(kRasante, Fixture("obra.ras"));
  }
  void ConRasante(bool con) {
    if (con) {
      CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"},
                           {COMPONENTE_EJE, "obra.eje"},
                           {COMPONENTE_RASANTE, "obra.ras"}});
    } else {
      CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"}, {COMPONENTE_EJE, "obra.eje"}});
    }
  }
  static void Preparar(CDlgCrearBasesPorPkYDesp& pantalla) {
    pantalla.FijarFicheroBases(kBases);
    pantalla.FijarFicheroEje(kEje);
  }
  static void Calcular(ScriptedUser& u, const std::string& pk, const std::string& d) {
    Poner(u, IDC_PK, pk);
    Poner(u, IDC_DESPLAZAMIENTO, d);
    u.Tap(u.Control(IDC_CALCULAR));
  }
};

TEST_F(CrearBasesPkTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_CREAR_BASES_PK, {IDC_ETIQUETA_PK, IDC_PK, IDC_ETIQUETA_DESPLAZAMIENTO, IDC_DESPLAZAMIENTO,
                           IDC_CALCULAR, IDC_ETIQUETA_BASE, IDC_NOMBRE_BASE, IDC_ETIQUETA_CODIGO,
                           IDC_CODIGO, IDC_ETIQUETA_ESCALA, IDC_ESCALA, IDC_ETIQUETA_X,
                           IDC_ETIQUETA_Y, IDC_ETIQUETA_Z, IDC_X, IDC_Y, IDC_Z, IDC_GRABAR}));
}

TEST_F(CrearBasesPkTest, PositionsAndHeightsAreThoseOfTheAxisAndTheVerticalAlignment) {
  const std::vector<Referencia> referencias = Referencias();
  ASSERT_EQ(referencias.size(), 6u);
  for (bool conRasante : {true, false}) {
    SCOPED_TRACE(conRasante ? "with a vertical alignment" : "without one");
    ConRasante(conRasante);
    CDlgCrearBasesPorPkYDesp pantalla;
    Preparar(pantalla);
    std::vector<Referencia> calculadas;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CREAR_BASES_PK);
      for (const Referencia& referencia : referencias) {
        Calcular(u, referencia.pk, referencia.desplazamiento);
        calculadas.push_back({referencia.pk, referencia.desplazamiento, u.Text(IDC_X),
                              u.Text(IDC_Y), u.Text(IDC_Z)});
      }
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_STREQ(pantalla.FicheroRasante(), conRasante ? kRasante : "");
    ASSERT_EQ(calculadas.size(), referencias.size());
    for (size_t i = 0; i < referencias.size(); ++i) {
      SCOPED_TRACE(referencias[i].pk + " " + referencias[i].desplazamiento);
      EXPECT_EQ(calculadas[i].x, referencias[i].x);
      EXPECT_EQ(calculadas[i].y, referencias[i].y);
      // The offset does not change the height; without a vertical alignment it is 0.
      EXPECT_EQ(calculadas[i].z, conRasante ? referencias[i].z : "0.000");
    }
  }
}

TEST_F(CrearBasesPkTest, ChainagesOffTheAxisAndHeightsThatCannotBeHadChangeNothing) {
  ConRasante(true);
  // A vertical alignment that ends before the axis does.
  WriteDeviceFile(kRasante, "0.000 100.000 0.000 0.000 0.000\n100.000 102.000 0.000 0.000 0.000\n");
  struct Caso {
    std::string pk, d, caja;
    int foco;
  } casos[] = {
      {"357.081", "0", std::string(ObtenerMensaje(2, 9, 18)) + "357.080", IDC_PK},
      {"-0.001", "0", std::string(ObtenerMensaje(2, 9, 16)) + "0.000", IDC_PK},
      {"10", "2,5", ObtenerMensaje(2, 9, 20), IDC_DESPLAZAMIENTO},
      {"150", "0", ObtenerMensaje(0, 5, 61), 0},
  };
  CDlgCrearBasesPorPkYDesp pantalla;
  Preparar(pantalla);
  std::vector<std::string> cajas, xs;
  std::vector<int> focos;
  std::vector<bool> grabar;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CREAR_BASES_PK);
    for (const Caso& caso : casos) {
      Calcular(u, caso.pk, caso.d);
      cajas.push_back(u.AnswerBox(IDOK));
      u.Settle();
      xs.push_back(u.Text(IDC_X));
      focos.push_back(Foco(u));
      grabar.push_back(Habilitado(u, IDC_GRABAR));
    }
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(cajas.size(), std::size(casos));
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].pk);
    EXPECT_EQ(cajas[i], casos[i].caja);
    EXPECT_EQ(xs[i], "");
    if (casos[i].foco) {
      EXPECT_EQ(focos[i], casos[i].foco);
    }
    EXPECT_FALSE(grabar[i]);
  }
}

TEST_F(CrearBasesPkTest, EachComputedPositionGivesOneBase) {
  ConRasante(true);
  CDlgCrearBasesPorPkYDesp pantalla;
  Preparar(pantalla);
  std::string primera, repetida;
  bool grabarTras = true;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CREAR_BASES_PK);
    Calcular(u, "150", "3");
    Poner(u, IDC_NOMBRE_BASE, "C 1");
    Poner(u, IDC_CODIGO, "CLAVO");
    u.Tap(u.Control(IDC_GRABAR));
    primera = u.AnswerBox(IDOK);
    u.Settle();
    grabarTras = Habilitado(u, IDC_GRABAR);
    Calcular(u, "300", "0");
    Poner(u, IDC_NOMBRE_BASE, "c_1");  // the name just stored, in other case
    u.Tap(u.Control(IDC_GRABAR));
    repetida = u.AnswerBox(IDOK);
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(pantalla.Titulo(), ObtenerMensaje(0, 1, 79));
  EXPECT_EQ(primera, ObtenerMensaje(0, 7, 71));
  EXPECT_FALSE(grabarTras);
  EXPECT_EQ(repetida, ObtenerMensaje(0, 3, 27));
  EXPECT_EQ(ReadDeviceFile(kBases),
            "B1 500000.000 4400000.000 650.000 1.00000000 VERTICE\n"
            "b2 500100.000 4400100.000 651.000 0.99960000 \n"
            "C_1 1111.626 2098.723 103.000 1.00000000 CLAVO\n"
            "E1 500200.000 4400200.000 652.000 1.00010000 ESTACION\n");
}

TEST_F(CrearBasesPkTest, AnAxisWithoutRecordsGivesNoPositionAndOneThatCannotBeReadNoScreen) {
  ConRasante(false);
  {
    WriteDeviceFile(kEje, "* sin registros\n");
    CDlgCrearBasesPorPkYDesp pantalla;
    Preparar(pantalla);
    std::string caja;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_CREAR_BASES_PK);
      Calcular(u, "0", "0");
      caja = u.AnswerBox(IDOK);
      Cancelar(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(pantalla.NumRegistrosEje(), 0);
    EXPECT_EQ(caja, ObtenerMensaje(0, 3, 26));
  }
  {
    WriteDeviceFile(kEje,
                    Fixture("obra.eje") + "       400.000\tx\t2129.290\t100.0000\t0.000\t0.000\n");
    CDlgCrearBasesPorPkYDesp pantalla;
    Preparar(pantalla);
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  }
}

}  // namespace
