// The point stake-out screen driven as a surveyor would against the test driver: stepping
// through a range and through the points of a code, typed names (found, not found, acted
// on only when the entry ends), a reading off the line of sight with its turn warning and
// guidance lines, and the results line and field-book record it stores (golden bytes).
#include "stakeout/DlgReplanteoPuntos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "project/Proyecto.h"
#include "resources/dialogos/IntroducirValor.h"
#include "resources/dialogos/ReplanteoPuntos.h"
#include "tests/stakeout/PruebasReplanteo.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

using testsupport::ScriptedUser;

// Ten points P0..P9 east of the station, codes A and B in turn, and a second P4 (the last
// of a name is the one a range starts from; the screen's own lookups take the first).
constexpr const char* kPuntos =
    "P0 1010.000 2000.000 100.000 A \n"
    "P1 1011.000 2000.000 100.000 B \n"
    "P2 1012.000 2000.000 100.000 A \n"
    "P3 1013.000 2000.000 100.000 B \n"
    "P4 1014.000 2000.000 100.000 A \n"
    "P5 1015.000 2000.000 100.000 B \n"
    "P6 1016.000 2000.000 100.000 A \n"
    "P7 1017.000 2000.000 100.000 B \n"
    "P8 1018.000 2000.000 100.000 A \n"
    "P9 1019.000 2000.000 100.000 B \n";

class DlgReplanteoPuntosTest : public pruebas::ReplanteoTest {
 protected:
  void SetUp() override {
    ReplanteoTest::SetUp();
    WriteDeviceFile(kObra, "");
    WriteDeviceFile(kPuntosObra, kPuntos);
    ASSERT_EQ(CrearProyecto(kObra, PROYECTO_ZQ), 1);
    ASSERT_EQ(AsignarComponenteProyecto(kPuntosObra, COMPONENTE_PUNTOS), 1);
    WriteDeviceFile(kLibro, "S E1 1.500 0.0000\n");
    ASSERT_EQ(AsignarComponenteProyecto(kLibro, COMPONENTE_LECTURAS), 1);
  }
  static void Medir(ScriptedUser& u) {
    HWND boton = u.Control(IDC_RP_MEDIR);
    u.WaitFor([&] { return IsWindowEnabled(boton) != FALSE; }, "Medir enabled");
    u.Tap(boton);
  }
  static void Aceptar(ScriptedUser& u) { u.TapAt(240 - 18, 10); }
  // The names the screen shows after each press of the map bar's button.
  static std::vector<std::string> Pasos(ScriptedUser& u, CDlgReplanteoPuntos& p, bool siguiente,
                                        int veces) {
    std::vector<std::string> nombres;
    for (int i = 0; i < veces; ++i) {
      u.OnUi([&] { siguiente ? p.AlPulsarPuntoSiguiente() : p.AlPulsarPuntoAnterior(); });
      nombres.push_back(u.Text(IDC_RP_NOMBRE));
    }
    return nombres;
  }
  static void Escribir(ScriptedUser& u, const char* nombre) {
    HWND campo = u.Control(IDC_RP_NOMBRE);
    u.OnUi([&] { SetWindowText(campo, nombre); });
  }
  static constexpr const char* kLibro = "\\obra\\obra.lea";
};

// Interval 0..9, step 3: next goes 3, 6, 9 and then stays; previous goes back to 0 and stays.
TEST_F(DlgReplanteoPuntosTest, AnIntervalStepsByItsStepWithinItsEnds) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  CDlgReplanteoPuntos pantalla;
  ASSERT_EQ(pantalla.EstablecerPuntoLista(SELECCION_INTERVALO, 0, 9, 3, "", 0), 1);
  ScriptedUser user;
  std::vector<std::string> adelante, atras;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    adelante = Pasos(u, pantalla, true, 4);
    atras = Pasos(u, pantalla, false, 4);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(adelante, (std::vector<std::string>{"P3", "P6", "P9", "P9"}));
  EXPECT_EQ(atras, (std::vector<std::string>{"P6", "P3", "P0", "P0"}));
}

// Code B from P1 to the end of the file: next skips the A points and stops at P9; previous
// stops at the first B. A typed name takes that point; an unknown name is refused and the
// field shows the design point again; a name typed but not ended does nothing.
TEST_F(DlgReplanteoPuntosTest, CodeStepsAndTypedNames) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  CDlgReplanteoPuntos pantalla;
  ASSERT_EQ(pantalla.EstablecerPuntoLista(SELECCION_CODIGO, 1, 9, 0, "b", 0), 1);
  ScriptedUser user;
  std::vector<std::string> adelante, atras;
  std::string error, trasError, sinTerminar, tecleado;
  double xTecleado = 0;
  bool copiaVisible = true;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    // The sister screens' two-line result shares the name's row: here it lies hidden,
    // not over the name field.
    HWND copia = u.Control(IDC_RP_COPIA_GUIA);
    u.OnUi([&] { copiaVisible = IsWindowVisible(copia) != FALSE; });
    adelante = Pasos(u, pantalla, true, 5);
    atras = Pasos(u, pantalla, false, 5);
    Escribir(u, "p6");
    sinTerminar = pantalla.NombrePunto();  // set by the program: nothing happens yet
    u.OnUi([&] { g_TecladoAlFoco = 0; });  // typed straight into the field, no keyboard
    u.Tap(u.Control(IDC_RP_NOMBRE));
    u.PressKey(VK_RETURN);
    tecleado = pantalla.NombrePunto();
    xTecleado = pantalla.PuntoDiseno().X;
    Escribir(u, "Q1");
    u.PressKey(VK_RETURN);
    error = u.AnswerBox(IDOK);
    trasError = u.Text(IDC_RP_NOMBRE);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(adelante, (std::vector<std::string>{"P3", "P5", "P7", "P9", "P9"}));
  EXPECT_EQ(atras, (std::vector<std::string>{"P7", "P5", "P3", "P1", "P1"}));
  EXPECT_EQ(sinTerminar, "P1");
  EXPECT_EQ(tecleado, "P6");
  EXPECT_DOUBLE_EQ(xTecleado, 1016.0);
  EXPECT_EQ(error, ObtenerMensaje(2, 8, 8));
  EXPECT_EQ(trasError, "P6");
  EXPECT_FALSE(copiaVisible);
}

// A reading off the line of sight to a design point given by coordinates: the turn warning
// (anticlockwise, the design point lies left of the sight), the guidance lines, "Grabar"
// with a code and a field-book record; the files hold exactly what was stored.
TEST_F(DlgReplanteoPuntosTest, AReadingOffTheLineIsGuidedAndStored) {
  ASSERT_NE(Driver(100.0, 10.0), nullptr);
  CDlgReplanteoPuntos pantalla;
  pantalla.EstablecerPuntoCoordenadas(SELECCION_MANUAL, 1010.0, 2000.5, 100.2, 1);
  ScriptedUser user;
  std::string aviso, linea1, linea2, pregunta;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    Medir(u);
    aviso = u.AnswerBox(IDOK);
    u.WaitFor([&] { return !u.Text(IDC_RP_GUIA2).empty(); }, "guidance");
    linea1 = u.Text(IDC_RP_GUIA1);
    linea2 = u.Text(IDC_RP_GUIA2);
    u.SavePng("replanteo_puntos_guia.png");
    u.TapControl(IDC_RP_GRABAR);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    HWND valor = u.Control(IDC_VALOR);
    u.OnUi([&] { SetWindowText(valor, "C\t1"); });  // a tab would split the results line
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    u.AnswerBox(IDOK);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    valor = u.Control(IDC_VALOR);
    u.OnUi([&] { SetWindowText(valor, "ESQ"); });
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    pregunta = u.AnswerBox(IDYES);
    u.WaitForTemplate(IDD_INTRODUCIR_VALOR);
    valor = u.Control(IDC_VALOR);
    u.OnUi([&] { SetWindowText(valor, "R7"); });
    u.OnUi([&] { PostMessage(u.ActiveWindow(), WM_COMMAND, IDOK, 0); });
    u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
    Aceptar(u);
  });
  pantalla.DoModal();
  ASSERT_TRUE(user.Finish());
  // Design direction 100 - atan(0.5 / 10) = 96.8195 gon; the reading 100: 3.1805 gon left.
  EXPECT_EQ(aviso, "Girar a la izquierda 3.1805");
  // 10 m read, 10.0125 m to the design point, which lies 0.5 m off the sight; 0.2 to fill.
  EXPECT_EQ(linea1, "Alejarse 0.012  Izq. 0.500");
  EXPECT_EQ(linea2, "Subir D:100.200 M:100.000 dZ:0.200");
  EXPECT_EQ(pregunta, ObtenerMensaje(2, 9, 138));
  const std::string resultados = ReadDeviceFile(kResultados);
  const size_t tab = resultados.find('\t');
  ASSERT_NE(tab, std::string::npos) << resultados;
  EXPECT_EQ(resultados.substr(tab),
            "\t1010.000\t2000.000\t100.000\tESQ\tPunto Manual\t1010.000\t2000.500\t100.200\t0.000"
            "\t0.500\t0.200\t\n");
  EXPECT_EQ(ReadDeviceFile(kLibro),
            "S E1 1.500 0.0000\nP REPR7 100.0000 100.0000 10.000 1.500 REP\n");
}

// The same design point read in face 2 (Hz 300, V 300 is face 1's Hz 100, V 100): the same
// turn, guidance and stored point as in face 1; straight up or down gives no point to guide
// to: said, and nothing to store.
TEST_F(DlgReplanteoPuntosTest, FaceTwoIsGuidedAsFaceOneAndAVerticalSightIsRefused) {
  struct Caso {
    const char* nombre;
    double hz, v;
    std::string caja;  // the first box: the turn, or the refusal
  } casos[] = {
      {"face 2", 300, 300, "Girar a la izquierda 3.1805"},
      {"V 0", 100, 0, ObtenerMensaje(0, 6, 95)},
      {"V 200", 100, 200, ObtenerMensaje(0, 6, 95)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    WriteDeviceFile(kLibro, "S E1 1.500 0.0000\n");
    WriteDeviceFile(kResultados, "");
    EstadoPruebaDriver* driver = Driver(100.0, 10.0);
    ASSERT_NE(driver, nullptr);
    driver->fija = LecturaPrueba{1, caso.hz, caso.v, 10.0};
    CDlgReplanteoPuntos pantalla;
    pantalla.EstablecerPuntoCoordenadas(SELECCION_MANUAL, 1010.0, 2000.5, 100.2, 1);
    ScriptedUser user;
    std::string caja, linea1, linea2;
    bool grabar = true;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
      Medir(u);
      caja = u.AnswerBox(IDOK);
      u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
      u.Settle();
      linea1 = u.Text(IDC_RP_GUIA1);
      linea2 = u.Text(IDC_RP_GUIA2);
      grabar = pruebas::ControlHabilitado(u, IDC_RP_GRABAR);
      if (grabar) {
        u.TapControl(IDC_RP_GRABAR);
        pruebas::TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "ESQ");
        u.AnswerBox(IDYES);
        pruebas::TeclearValor(u, IDD_INTRODUCIR_VALOR, IDC_VALOR, "R7");
        u.WaitForTemplate(IDD_REPLANTEO_PUNTOS);
      }
      Aceptar(u);
    });
    pantalla.DoModal();
    ASSERT_TRUE(user.Finish());
    g_ControladorEquipo.Descargar();
    EXPECT_EQ(caja, caso.caja);
    const std::string resultados = ReadDeviceFile(kResultados);
    if (caso.v == 300) {
      EXPECT_EQ(linea1, "Alejarse 0.012  Izq. 0.500");
      EXPECT_EQ(linea2, "Subir D:100.200 M:100.000 dZ:0.200");
      const size_t tab = resultados.find('\t');
      ASSERT_NE(tab, std::string::npos) << resultados;
      EXPECT_EQ(resultados.substr(tab),
                "\t1010.000\t2000.000\t100.000\tESQ\tPunto Manual\t1010.000\t2000.500\t100.200"
                "\t0.000\t0.500\t0.200\t\n");
      // Noted as the face-1 sight it was taken as.
      EXPECT_EQ(ReadDeviceFile(kLibro),
                "S E1 1.500 0.0000\nP REPR7 100.0000 100.0000 10.000 1.500 REP\n");
    } else {
      EXPECT_FALSE(grabar);
      EXPECT_EQ(resultados, "");
      EXPECT_EQ(linea2, "");
      EXPECT_EQ(ReadDeviceFile(kLibro), "S E1 1.500 0.0000\n");
    }
  }
}

}  // namespace
