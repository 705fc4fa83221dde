// The area of points on the points of tests/fixtures/tools/calculos.txt, whose areas and
// perimeters come from its independent script: the lists as the user types them, the lists
// refused (each keeping the last results), the numbers drawn on request, and a project
// without a readable points file closing the screen.
#include "tools/DlgAreaPuntos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/AreaPuntos.h"
#include "tests/tools/CalculosReferencia.h"
#include "tests/tools/PruebasHerramientas.h"

namespace {

using namespace pruebas_herramientas;

using pruebas_calculos::Lineas;

// Writes a reference value with three decimals, the form the screen's boxes are compared in, so
// the results can be checked as exact text with no tolerance.
std::string Tres(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  return texto;
}

class AreaPuntosTest : public PantallaTest {
 protected:
  // Builds the points file from the "punto" lines of the reference, so the screen works on the
  // same points the expected areas were computed from. The file is written before the project
  // names it, and an empty reference stops the test here rather than in a confusing later failure.
  void SetUp() override {
    PantallaTest::SetUp();
    std::string puntos;
    for (const std::string& linea : Lineas("punto")) puntos += linea + "\n";
    ASSERT_FALSE(puntos.empty());
    WriteDeviceFile("\\obra\\puntos.pun", puntos);
    CrearProyectoActual({{COMPONENTE_PUNTOS, "puntos.pun"}});
  }
};

TEST_F(AreaPuntosTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_AREA_PUNTOS, {IDC_AREA_VISTA, IDC_AREA_PUNTOS, IDC_AREA_SUPERFICIE, IDC_AREA_PERIMETRO,
                        IDC_AREA_NUMEROS, IDC_AREA_CALCULAR, IDC_AREA_ETIQUETA_PUNTOS,
                        IDC_AREA_ETIQUETA_SUPERFICIE, IDC_AREA_ETIQUETA_PERIMETRO, IDC_AREA_EJEMPLO}));
}

TEST_F(AreaPuntosTest, EachListGivesTheReferenceAreaAndPerimeterOrIsRefused) {
  struct Resultado {
    std::string lista, superficie, perimetro, caja;
  };
  // The expected rows are built before the screen opens and drive both the script and the final
  // comparison, so row i of what was seen always answers row i of what was expected.
  std::vector<Resultado> esperados;
  for (const std::string& linea : Lineas("area")) {
    std::istringstream in(linea);
    std::string lista, esquinas;
    double area, perimetro;
    in >> lista >> esquinas >> area >> perimetro;
    // Corners are separated by semicolons, so two of them mean three corners, the fewest that
    // enclose an area. A list with fewer is expected to bring up a message and no new result.
    const bool calcula = std::count(esquinas.begin(), esquinas.end(), ';') >= 2;
    esperados.push_back({lista, Tres(area), Tres(perimetro), calcula ? "" : ObtenerMensaje(0, 4, 50)});
  }
  // Guards against a reference with too few lists, which would let the loops below pass while
  // checking little.
  ASSERT_GT(esperados.size(), 5u);
  esperados.push_back({"", "", "", ObtenerMensaje(0, 4, 48)});
  // 128 ones, a comma and 127 twos make 256 characters, refused with a message of its own,
  // different from the one for an empty list.
  esperados.push_back({std::string(128, '1') + "," + std::string(127, '2'), "", "", ObtenerMensaje(0, 4, 49)});

  CDlgAreaPuntos pantalla;
  std::vector<Resultado> vistos;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_AREA_PUNTOS);
    u.Settle();
    // All the lists go through one opening of the screen. That is what lets a refused list show
    // that the results of the list before it remain.
    for (const Resultado& e : esperados) {
      Poner(u, IDC_AREA_PUNTOS, e.lista);
      u.TapControl(IDC_AREA_CALCULAR);
      Resultado r{e.lista, "", "", ""};
      // The message box is modal: it has to be answered before the results can be read and the
      // next list typed. An accepted list is expected to open none, so the script does not wait
      // for one.
      if (!e.caja.empty()) r.caja = u.AnswerBox(IDOK);
      u.Settle();
      r.superficie = u.Text(IDC_AREA_SUPERFICIE);
      r.perimetro = u.Text(IDC_AREA_PERIMETRO);
      vistos.push_back(r);
    }
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(vistos.size(), esperados.size());
  std::string superficie, perimetro;  // what a refused list leaves on the screen
  // An accepted list updates the two carried texts and a refused one leaves them alone, so each
  // refused row is compared with the results of the last accepted row. Before any list is accepted
  // both are empty, as on a screen just opened.
  for (size_t i = 0; i < esperados.size(); ++i) {
    SCOPED_TRACE(esperados[i].lista);
    if (esperados[i].caja.empty()) {
      superficie = esperados[i].superficie;
      perimetro = esperados[i].perimetro;
    }
    EXPECT_EQ(vistos[i].caja, esperados[i].caja);
    EXPECT_EQ(vistos[i].superficie, superficie);
    EXPECT_EQ(vistos[i].perimetro, perimetro);
  }
  EXPECT_STREQ(pantalla.Titulo(), ObtenerMensaje(0, 1, 50));
}

TEST_F(AreaPuntosTest, TheNumbersBoxRecalculatesAndTheCornersStayForTheCaller) {
  CDlgAreaPuntos pantalla;
  int sinNumeros = 0, conNumeros = 0;
  std::string superficie;
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_AREA_PUNTOS);
    u.Settle();
    Poner(u, IDC_AREA_PUNTOS, "1-4");
    u.TapControl(IDC_AREA_CALCULAR);
    u.Settle();
    // The view belongs to the open screen, so its entities are counted on the interface thread and
    // not from the script's own.
    u.OnUi([&] { sinNumeros = pantalla.Vista().NumeroEntidades(); });
    // The list changes but the calculate button is not tapped: the tap on the numbers box alone
    // has to take in 5,6,7. Otherwise the area would still be that of 1-4.
    Poner(u, IDC_AREA_PUNTOS, "5,6,7");
    u.TapControl(IDC_AREA_NUMEROS);
    u.Settle();
    u.OnUi([&] { conNumeros = pantalla.Vista().NumeroEntidades(); });
    superficie = u.Text(IDC_AREA_SUPERFICIE);
    u.SavePng("AreaPuntos_numeros.png");
    Cancelar(u);
  });
  EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(sinNumeros, 1) << "the polygon alone";
  EXPECT_EQ(conNumeros, 4) << "the polygon and three names";
  EXPECT_EQ(superficie, "187.844");
  // Read after the screen has closed: the corners must outlive it. An index is a position in
  // Puntos and not a point's name, so the first one is followed to its point to see that it is
  // "5".
  ASSERT_EQ(pantalla.Indices().ObtenerNumElementos(), 3);
  EXPECT_STREQ(pantalla.Puntos().ConsultarElementoExistente(*pantalla.Indices().ConsultarElementoExistente(0))->nombre,
               "5");
}

TEST_F(AreaPuntosTest, TheContourTakesTheCornersNamedLastWhateverClosedTheScreen) {
  CVectorBloques<RegPunto3D> contorno;
  contorno.Anadir(RegPunto3D{-1, -1, -1});  // appended to, not replaced
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_AREA_PUNTOS);
    u.Settle();
    // The range 2-4 stands for points 2, 3 and 4. With the corner already in the contour that
    // makes the four elements expected below.
    Poner(u, IDC_AREA_PUNTOS, "2-4");
    u.TapControl(IDC_AREA_CALCULAR);
    u.Settle();
    // Leaves by Cancel on purpose: the corners calculated before it are still handed to the
    // caller.
    Cancelar(u);
  });
  ElegirPuntosArea(&contorno);
  ASSERT_TRUE(user.Finish());
  ASSERT_EQ(contorno.ObtenerNumElementos(), 4);
  // Compared with exact equality, which holds because these small whole numbers have an exact
  // double representation.
  const RegPunto3D esperados[] = {{-1, -1, -1}, {10, 0, 6}, {10, 10, 7}, {0, 10, 8}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(contorno.ConsultarElementoExistente(i)->X, esperados[i].X) << i;
    EXPECT_EQ(contorno.ConsultarElementoExistente(i)->Y, esperados[i].Y) << i;
    EXPECT_EQ(contorno.ConsultarElementoExistente(i)->Z, esperados[i].Z) << i;
  }
}

TEST_F(AreaPuntosTest, WithoutAReadablePointsFileTheScreenCloses) {
  struct Caso {
    const char* nombre;
    std::string caja;
  } casos[] = {
      {"no component", ObtenerMensaje(0, 5, 47)},
      {"missing file", ObtenerMensaje(0, 3, 9)},
  };
  // The cases run in order on the same project: the first takes the points component away, the
  // second assigns one again, this time naming a file that was never written. Each has its own
  // message.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    if (std::string(caso.nombre) == "no component") {
      ASSERT_EQ(QuitarComponenteProyecto("", COMPONENTE_PUNTOS), 1);
    } else {
      ASSERT_EQ(AsignarComponenteProyecto("\\obra\\nada.pun", COMPONENTE_PUNTOS), 1);
    }
    CDlgAreaPuntos pantalla;
    std::string caja;
    ScriptedUser user;
    // There is no wait for the template: the box is the first thing the script meets, and once it
    // is answered the screen ends without a tap.
    user.Start([&](ScriptedUser& u) {
      caja = u.AnswerBox(IDOK);
      EsperarFinPantallas(u);
    });
    EXPECT_EQ(pantalla.DoModal(), IDCANCEL);
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(caja, caso.caja);
  }
}

}  // namespace
