// The data collection settings and the quick key: the stored values shown, the checks of
// the interval and of the readings, the flags stored from the radios, the capture key
// learned through the quick key screen, refused and application keys, and the hardware
// keys given back however the quick key screen ends.
#include "instrument/ajustes/DlgTomaDatos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instrument/ajustes/DlgTeclaRapida.h"
#include "instrument/pantallas/DlgCoordenadas.h"
#include "platform/ui/shell.h"
#include "resources/dialogos/Coordenadas.h"
#include "resources/dialogos/TeclaRapida.h"
#include "resources/dialogos/TomaDatos.h"
#include "tests/instrument/AjustesPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

class TomaDatosTest : public AjustesTest {
 protected:
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos) {
    CDlgTomaDatos pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_TOMA_DATOS)); });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
  int EjecutarTecla(const std::function<void(ScriptedUser&, HWND)>& pasos) {
    CDlgTeclaRapida pantalla;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_TECLA_RAPIDA)); });
    const int resultado = static_cast<int>(pantalla.DoModal());
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
};

TEST_F(TomaDatosTest, TheTemplatesHaveTheControlsTheScreensBind) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_TOMA_DATOS,
      {IDC_TDA_GRUPO_TECLA, IDC_TDA_TECLA, IDC_TDA_CAPTURAR, IDC_TDA_AUTOMATICA,
       IDC_TDA_GRUPO_CODIGOS, IDC_TDA_ETIQUETA_SUFIJO, IDC_TDA_SUFIJO, IDC_TDA_GRUPO_ORDEN,
       IDC_TDA_ALFABETICO, IDC_TDA_RECIENTES, IDC_TDA_GRUPO_DISTANCIA, IDC_TDA_REDUCIDA,
       IDC_TDA_GEOMETRICA, IDC_TDA_GRUPO_VERTICAL, IDC_TDA_DESNIVEL, IDC_TDA_ANGULO_VERTICAL,
       IDC_TDA_GRUPO_COORDENADAS, IDC_TDA_ABSOLUTAS, IDC_TDA_RELATIVAS,
       IDC_TDA_COORDENADAS_ESTACIONES, IDC_TDA_GRUPO_LECTURAS, IDC_TDA_ETIQUETA_MULTIPLES,
       IDC_TDA_MULTIPLES, IDC_TDA_UNIDAD_MULTIPLES, IDC_TDA_ETIQUETA_INTERVALO, IDC_TDA_INTERVALO,
       IDC_TDA_UNIDAD_INTERVALO, IDC_TDA_REPETICIONES, IDC_TDA_TECLADO}));
  EXPECT_TRUE(testsupport::TemplateHasControls(IDD_TECLA_RAPIDA, {IDC_TEC_MENSAJE}));
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_COORDENADAS, {IDC_COO_GRUPO, IDC_COO_ETIQUETA_X, IDC_COO_ETIQUETA_Y, IDC_COO_ETIQUETA_Z,
                        IDC_COO_X, IDC_COO_Y, IDC_COO_Z, IDOK}));
}

TEST_F(TomaDatosTest, TheDefaultsAreShownAndTheRadiosAreStoredAsTheirFlags) {
  Configurar([](RegConfiguracion& c) { c.comprobarRepeticiones = 0; });
  std::string tecla, multiples, intervalo;
  UINT reducida = 9, absolutas = 9, desnivel = 9;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    tecla = u.Text(IDC_TDA_TECLA);
    multiples = u.Text(IDC_TDA_MULTIPLES);
    intervalo = u.Text(IDC_TDA_INTERVALO);
    reducida = u.Check(IDC_TDA_REDUCIDA);
    absolutas = u.Check(IDC_TDA_ABSOLUTAS);
    desnivel = u.Check(IDC_TDA_DESNIVEL);
    u.SavePng("toma_datos.png");
    Marcar(u, IDC_TDA_GEOMETRICA);
    Marcar(u, IDC_TDA_DESNIVEL);
    Marcar(u, IDC_TDA_RELATIVAS);
    Marcar(u, IDC_TDA_RECIENTES);
    Escribir(u, IDC_TDA_MULTIPLES, "5");
    AceptarBarra(u);
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_EQ(tecla, Mensaje(9, 76) + " 193");
  EXPECT_EQ(multiples, "2");
  EXPECT_EQ(intervalo, "5");
  EXPECT_EQ(reducida, 1u);
  EXPECT_EQ(absolutas, 1u);
  EXPECT_EQ(desnivel, 0u);
  const RegConfiguracion c = Leida();
  EXPECT_EQ(c.distanciaReducida, 0);
  EXPECT_EQ(c.mostrarDesnivel, 1);
  EXPECT_EQ(c.coordenadasAbsolutas, 0);
  EXPECT_EQ(c.ordenCodigos, 1);
  EXPECT_EQ(c.numLecturasPromedio, 5);
  EXPECT_EQ(c.comprobarRepeticiones, 1);  // after any OK
}

TEST_F(TomaDatosTest, TheIntervalIsCheckedFirstThenTheReadings) {
  struct Caso {
    const char* lecturas;
    const char* intervalo;
    int grupo, indice;  // 0: accepted
  } casos[] = {
      {"2", "4", 11, 21}, {"2", "5", 0, 0},  {"0", "5", 10, 66}, {"6", "5", 10, 66},
      {"1", "5", 0, 0},   {"5", "9", 0, 0},  {"9", "x", 11, 21},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.lecturas) + " / " + caso.intervalo);
    const std::string antes = Fichero();
    std::string caja;
    const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
      Escribir(u, IDC_TDA_MULTIPLES, caso.lecturas);
      Escribir(u, IDC_TDA_INTERVALO, caso.intervalo);
      AceptarBarra(u);
      if (caso.grupo == 0) return;
      caja = u.AnswerBox(IDOK);
      u.PressKey(VK_ESCAPE);
    });
    if (caso.grupo == 0) {
      EXPECT_EQ(resultado, IDOK);
      EXPECT_EQ(Leida().numLecturasPromedio, std::stoi(caso.lecturas));
      EXPECT_EQ(Leida().intervaloLecturas, std::stoi(caso.intervalo));
    } else {
      EXPECT_EQ(resultado, IDCANCEL);
      EXPECT_EQ(caja, Mensaje(caso.grupo, caso.indice));
      EXPECT_EQ(Fichero(), antes);
    }
  }
}

TEST_F(TomaDatosTest, CapturarStoresTheKeyAtOnceAndShowsItEvenWithoutOk) {
  std::string trasCapturar;
  bool teclasDuranteCaptura = false;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    u.TapControl(IDC_TDA_CAPTURAR);
    u.WaitForTemplate(IDD_TECLA_RAPIDA);
    teclasDuranteCaptura = GXInputIsOpen() != FALSE;
    u.PressKey(VK_APP2);
    u.WaitFor([&] { return platform::ui::WindowTemplateId(platform::ui::InnermostModalWindow()) ==
                           IDD_TOMA_DATOS; },
              "the data collection settings again");
    trasCapturar = u.Text(IDC_TDA_TECLA);
    u.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(resultado, IDCANCEL);
  EXPECT_TRUE(teclasDuranteCaptura);
  EXPECT_FALSE(GXInputIsOpen());
  EXPECT_EQ(trasCapturar, Mensaje(9, 76) + " 194");
  EXPECT_EQ(Leida().teclaCaptura, 194);
  EXPECT_EQ(g_Configuracion->teclaCaptura, 194);  // a later save of the shared record keeps it
}

TEST_F(TomaDatosTest, TheQuickKeyStoresTheFirstKeyAndRefusesTheEditingKeys) {
  struct Caso {
    UINT tecla;
    int guardada;  // the capture key afterwards
    bool rechazada;
  } casos[] = {
      {VK_APP1, 193, false},
      {'A', 'A', false},
      {VK_ESCAPE, 193, true},
      {VK_BACK, 193, true},
      {VK_DELETE, 193, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tecla);
    Configurar([](RegConfiguracion& c) { c.teclaCaptura = 193; });
    std::string caja, titulo, mensaje;
    const int resultado = EjecutarTecla([&](ScriptedUser& u, HWND ventana) {
      titulo = u.Text(ventana);
      mensaje = u.Text(IDC_TEC_MENSAJE);
      u.PressKey(caso.tecla);
      if (caso.rechazada) caja = u.AnswerBox(IDOK);
      EsperarCierre(u);
    });
    EXPECT_EQ(resultado, IDOK);
    EXPECT_EQ(titulo, Mensaje(9, 78));
    EXPECT_EQ(mensaje, Mensaje(9, 79));
    EXPECT_EQ(caja, caso.rechazada ? Mensaje(8, 20) : "");
    EXPECT_EQ(Leida().teclaCaptura, caso.guardada);
    EXPECT_EQ(g_Configuracion->teclaCaptura, caso.guardada);
    EXPECT_FALSE(GXInputIsOpen());
  }
}

TEST_F(TomaDatosTest, AKeyThatCannotBeStoredKeepsTheQuickKeyOpen) {
  struct Caso {
    const char* nombre;
    bool ilegible;
    std::string caja;
  } casos[] = {{"not writable", false, Mensaje(8, 21)}, {"unreadable", true, Mensaje(8, 97)}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    if (caso.ilegible) HacerIlegible();
    const std::string antes = Fichero();
    std::string caja;
    bool abierta = false;
    const int resultado = EjecutarTecla([&](ScriptedUser& u, HWND ventana) {
      {
        testsupport::FaultyFiles fallos;
        fallos.FailRenames();
        u.PressKey(VK_APP3);
        caja = u.AnswerBox(IDOK);
      }
      abierta = Abierta(u, ventana);
      u.OnUi([ventana] { EndDialog(ventana, IDCANCEL); });
    });
    EXPECT_EQ(resultado, IDCANCEL);
    EXPECT_EQ(caja, caso.caja);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(Fichero(), antes);
    EXPECT_FALSE(GXInputIsOpen());  // given back however the screen ended
  }
}

TEST_F(TomaDatosTest, TheCoordinatesScreenShowsThePointToTheMillimetre) {
  CDlgCoordenadas pantalla;
  pantalla.punto = RegPunto3D{4085265.3654, 123.4, -5};
  ScriptedUser user;
  std::vector<std::string> textos;
  user.Start([&](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_COORDENADAS);
    textos = {u.Text(ventana), u.Text(IDC_COO_GRUPO), u.Text(IDC_COO_X), u.Text(IDC_COO_Y),
              u.Text(IDC_COO_Z)};
    u.TapControl(IDOK);
  });
  EXPECT_EQ(pantalla.DoModal(), IDOK);
  ASSERT_TRUE(user.Finish());
  EXPECT_EQ(textos, (std::vector<std::string>{Mensaje(8, 28), Mensaje(9, 220), "4085265.365",
                                              "123.400", "-5.000"}));
}

}  // namespace
