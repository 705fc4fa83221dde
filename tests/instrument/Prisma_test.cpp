// The prism and pole heights screen: heights inserted in order without repeats, a height
// removed, jalon.dat written whole and read back (a line without a number is no height),
// the question for a zero prism constant, and the sorting of a list of reals.
#include "instrument/ajustes/DlgPrisma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "instrument/ajustes/ListasReales.h"
#include "resources/dialogos/Prisma.h"
#include "tests/instrument/AjustesPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

TEST(ListasReales, SortsAscendingAndRemovesARun) {
  struct Caso {
    std::vector<double> valores;
    std::vector<double> ordenados;
  } casos[] = {
      {{}, {}},
      {{2.0}, {2.0}},
      {{2.0, 1.5, 10.0}, {1.5, 2.0, 10.0}},
      {{3, -1, 3, 0, -1}, {-1, -1, 0, 3, 3}},
      {{5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5}},
  };
  for (const Caso& caso : casos) {
    CVectorBloques<double> lista(128);
    for (double v : caso.valores) lista.Anadir(v);
    OrdenarRealesAscendente(lista);
    std::vector<double> vistos;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i) vistos.push_back(*lista.ObtenerElemento(i));
    EXPECT_EQ(vistos, caso.ordenados);
  }
  CVectorBloques<double> lista(128);
  for (double v : {1.0, 2.0, 3.0, 4.0}) lista.Anadir(v);
  EliminarElementosReales(lista, 1, 2);
  ASSERT_EQ(lista.ObtenerNumElementos(), 2);
  EXPECT_EQ(*lista.ObtenerElemento(1), 4.0);
}

class PrismaTest : public AjustesTest {
 protected:
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos) {
    CDlgPrisma pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_PRISMA)); });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  static std::vector<std::string> Lista(ScriptedUser& u) {
    HWND lista = u.Control(IDC_PRI_ALTURAS);
    std::vector<std::string> filas;
    u.OnUi([&] {
      const int n = static_cast<int>(SendMessage(lista, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char texto[64] = "";
        SendMessage(lista, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(texto));
        filas.push_back(texto);
      }
    });
    return filas;
  }
  static void Insertar(ScriptedUser& u, const std::string& altura) {
    Escribir(u, IDC_PRI_NUEVA, altura);
    u.TapControl(IDC_PRI_INSERTAR);
  }
  static void Seleccionar(ScriptedUser& u, int fila) {
    HWND lista = u.Control(IDC_PRI_ALTURAS);
    u.OnUi([&] { SendMessage(lista, LB_SETCURSEL, static_cast<WPARAM>(fila), 0); });
  }
  std::string Jalon() { return ReadDeviceFile("\\Program Files\\OrvZQ\\jalon.dat"); }
};

TEST_F(PrismaTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_PRISMA, {IDC_PRI_GRUPO_JALON, IDC_PRI_ALTURAS, IDC_PRI_NUEVA, IDC_PRI_INSERTAR,
                   IDC_PRI_BORRAR, IDC_PRI_ETIQUETA_CONSTANTE, IDC_PRI_CONSTANTE, IDC_PRI_METROS,
                   IDC_PRI_NOTA_TOPCON}));
}

TEST_F(PrismaTest, HeightsAreKeptInOrderOnceEachAndWrittenWholeForTheStationScreens) {
  std::vector<std::string> trasInsertar, trasRepetir, trasBorrar, trasBorrarSinFila;
  std::string nuevaTrasInsertar, nota;
  bool notaVisible = true;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    for (const char* altura : {"2.0", "1.5", "10"}) Insertar(u, altura);
    trasInsertar = Lista(u);
    nuevaTrasInsertar = u.Text(IDC_PRI_NUEVA);
    Insertar(u, "1.5");
    Insertar(u, "");  // no number: 0
    Insertar(u, "");
    trasRepetir = Lista(u);
    u.TapControl(IDC_PRI_BORRAR);  // no row chosen: nothing
    trasBorrarSinFila = Lista(u);
    Seleccionar(u, 2);
    u.TapControl(IDC_PRI_BORRAR);
    trasBorrar = Lista(u);
    notaVisible = Visible(u, IDC_PRI_NOTA_TOPCON);
    Escribir(u, IDC_PRI_CONSTANTE, "-0.030");
    u.SavePng("prisma.png");
    AceptarBarra(u);  // no question for a constant that is not 0
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(trasInsertar, (std::vector<std::string>{"1.500", "2.000", "10.000"}));
  EXPECT_EQ(nuevaTrasInsertar, "");
  EXPECT_EQ(trasRepetir, (std::vector<std::string>{"0.000", "1.500", "2.000", "10.000"}));
  EXPECT_EQ(trasBorrarSinFila, trasRepetir);
  EXPECT_EQ(trasBorrar, (std::vector<std::string>{"0.000", "1.500", "10.000"}));
  EXPECT_FALSE(notaVisible);
  EXPECT_EQ(Jalon(), "0.000\n1.500\n10.000\n");
  EXPECT_EQ(Leida().constantePrisma, -0.030);
  EXPECT_EQ(g_Configuracion->constantePrisma, -0.030);
  // The station screens read the same heights back.
  CVectorBloques<double> leidas(128);
  ASSERT_EQ(LeerAlturasJalon(leidas), 1);
  ASSERT_EQ(leidas.ObtenerNumElementos(), 3);
  EXPECT_EQ(*leidas.ObtenerElemento(2), 10.0);
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PrismaTest, AStoredFileIsReadInItsOrderWithoutTheLinesThatHoldNoHeight) {
  WriteDeviceFile("\\Program Files\\OrvZQ\\jalon.dat", "1.8\r\nalto\r\n\r\n  2.25 m\n1.8\n-.5");
  std::vector<std::string> filas;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    filas = Lista(u);
    u.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(resultado, IDCANCEL);
  // In file order, a repeat as stored; nothing written on Cancel.
  EXPECT_EQ(filas, (std::vector<std::string>{"1.800", "2.250", "1.800", "-0.500"}));
  EXPECT_EQ(Jalon(), "1.8\r\nalto\r\n\r\n  2.25 m\n1.8\n-.5");
}

TEST_F(PrismaTest, AZeroConstantIsStoredOnlyWhenConfirmed) {
  Configurar([](RegConfiguracion& c) { c.constantePrisma = 0.017; });
  std::string pregunta;
  bool abierta = false;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
    Insertar(u, "1.7");
    Escribir(u, IDC_PRI_CONSTANTE, "0");
    AceptarBarra(u);
    pregunta = u.AnswerBox(IDNO);
    abierta = Abierta(u, ventana);
    EXPECT_FALSE(std::filesystem::exists(programa_ + "/jalon.dat"));
    AceptarBarra(u);
    u.AnswerBox(IDYES);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(pregunta, Mensaje(9, 219));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(Leida().constantePrisma, 0.0);
  EXPECT_EQ(Jalon(), "1.700\n");
}

TEST_F(PrismaTest, AFailedWriteOfTheHeightsLeavesTheStoredFileWhole) {
  WriteDeviceFile("\\Program Files\\OrvZQ\\jalon.dat", "1.500\n2.000\n");
  CDlgPrisma pantalla;
  ScriptedUser user;
  int escrito = -1;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_PRISMA);
    Insertar(u, "1.6");
    u.OnUi([&] {
      testsupport::FaultyFiles fallos;
      fallos.FailWritesAfter(3);
      escrito = pantalla.GuardarAlturasJalon();
    });
    u.PressKey(VK_ESCAPE);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(escrito, 0);
  EXPECT_EQ(Jalon(), "1.500\n2.000\n");
}

TEST_F(PrismaTest, HeightsThatCannotBeStoredAreReportedAndStayOnScreen) {
  WriteDeviceFile("\\Program Files\\OrvZQ\\jalon.dat", "1.500\n2.000\n");
  std::string caja;
  bool abierta = false;
  std::vector<std::string> filas;
  std::string jalonTrasFallo;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
    Insertar(u, "1.6");
    Escribir(u, IDC_PRI_CONSTANTE, "-0.030");
    {
      // config.ini is replaced, jalon.dat is not.
      testsupport::FaultyFiles fallos;
      fallos.FailRenamesAfter(1);
      AceptarBarra(u);
      caja = u.AnswerBox(IDOK);
    }
    abierta = Abierta(u, ventana);
    filas = Lista(u);
    jalonTrasFallo = Jalon();
    AceptarBarra(u);  // once the card answers again
  });
  EXPECT_EQ(caja, Mensaje(6, 29));
  EXPECT_TRUE(abierta);
  EXPECT_EQ(filas, (std::vector<std::string>{"1.500", "1.600", "2.000"}));
  EXPECT_EQ(jalonTrasFallo, "1.500\n2.000\n");
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(Jalon(), "1.500\n1.600\n2.000\n");
  EXPECT_EQ(Leida().constantePrisma, -0.030);
}

}  // namespace
