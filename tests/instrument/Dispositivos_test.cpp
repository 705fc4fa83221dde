// The instrument choice: the brand and model tables and their matching of what is stored,
// the screen driven as a surveyor would (brand, model, OK), the driver library looked for
// in the program folder by the module rule, and each refusal leaving the screen open.
#include "instrument/ajustes/DlgDispositivos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "instrument/ajustes/TablasEquipo.h"
#include "resources/dialogos/Comunicaciones.h"
#include "resources/dialogos/Dispositivos.h"
#include "tests/instrument/AjustesPrueba.h"

namespace {

using pruebas::AjustesTest;
using testsupport::ScriptedUser;

TEST(TablasEquipo, BrandsAndModelsMatchWhatIsStoredAsTheChoiceScreenSelectsThem) {
  ASSERT_EQ(std::string(TablaMarcasEquipo[2]), "Leica");
  struct Caso {
    const char* marca;
    const char* modelo;
    int numeroMarca;
    int posicion;  // -1: no model selected
    const char* driver;
  } casos[] = {
      {"LEICA", "", 2, 0, "LeicaT1000"},             // brand without case; empty model: the first
      {"Topcon", "GPT-7000", 0, 10, "TopconSerie7000"},  // the first row containing it
      {"Topcon", "7000i", 0, 12, "TopconGTS7000i"},
      {"Topcon", "gpt-7000", 0, -1, nullptr},        // the model's case counts
      {"Spectra", "FOCUS 10", 8, 0, "Trimble5600"},
      {"Trimble", "Serie 5600", 4, 1, "Trimble5600"},
      {"Geomax", "ZTS", 10, 0, "Geomax"},            // a brand whose row stands among others'
      {"Nikon", "DTM", 6, 0, "Nikon"},
      {"Pentax", "W825", 7, 4, "PentaxW825"},
      {"Manual", "Manual", 11, 0, "Manual"},
      {"Zeis", "Zeiss", -1, -1, nullptr},            // no such brand
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.marca) + " / " + caso.modelo);
    const int marca = BuscarMarcaEquipo(caso.marca);
    EXPECT_EQ(marca, caso.numeroMarca);
    EXPECT_EQ(PosicionModeloEquipo(marca, caso.modelo), caso.posicion);
    const RegModeloEquipo* fila = ModeloEquipoEnPosicion(marca, caso.posicion);
    if (!caso.driver) {
      EXPECT_EQ(fila, nullptr);
      continue;
    }
    ASSERT_NE(fila, nullptr);
    EXPECT_STREQ(fila->driver, caso.driver);
    char libreria[64];
    ASSERT_EQ(NombreLibreriaModelo(*fila, libreria, sizeof libreria), 1);
    EXPECT_EQ(std::string(libreria), std::string("ZQ_") + caso.driver + ".dll");
  }
  // Every brand has models, their positions counted within the brand in table order.
  int filas = 0;
  for (int marca = 0; marca < NUM_MARCAS_EQUIPO; ++marca) {
    int posicion = 0;
    while (ModeloEquipoEnPosicion(marca, posicion)) ++posicion;
    EXPECT_GT(posicion, 0) << TablaMarcasEquipo[marca];
    filas += posicion;
  }
  EXPECT_EQ(filas, NUM_MODELOS_EQUIPO);
  EXPECT_EQ(ModeloEquipoEnPosicion(0, 23), nullptr);  // Topcon has 23 models
  EXPECT_STREQ(ModeloEquipoEnPosicion(0, 22)->modelo, "MS1A OnBoard");
}

class DispositivosTest : public AjustesTest {
 protected:
  void Almacenar(const char* marca, const char* modelo) {
    Configurar([&](RegConfiguracion& c) {
      std::strcpy(c.marcaEquipo, marca);
      std::strcpy(c.modeloEquipo, modelo);
      c.libreriaEquipo[0] = '\0';
    });
  }
  // Opens the screen, runs the steps, returns the result.
  int Ejecutar(const std::function<void(ScriptedUser&, HWND)>& pasos, BYTE aviso = 0) {
    CDlgDispositivos pantalla;
    pantalla.FijarAvisoAlAceptar(aviso);
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) { pasos(u, u.WaitForTemplate(IDD_DISPOSITIVOS)); });
    const int resultado = pantalla.DoModal();
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
};

TEST_F(DispositivosTest, TheTemplateHasTheControlsTheScreenBinds) {
  EXPECT_TRUE(testsupport::TemplateHasControls(
      IDD_DISPOSITIVOS,
      {IDC_DISP_GRUPO_EQUIPO, IDC_DISP_ETIQUETA_MARCA, IDC_DISP_MARCA, IDC_DISP_ETIQUETA_MODELO,
       IDC_DISP_MODELO, IDC_DISP_GRUPO_CONEXION, IDC_DISP_CABLE, IDC_DISP_BLUETOOTH,
       IDC_DISP_PARAMETROS, IDC_DISP_DISPOSITIVO, IDC_DISP_CANCELAR}));
}

TEST_F(DispositivosTest, TheStoredChoiceIsShownAndAnotherBrandAndModelAreStoredWithTheirDriver) {
  Almacenar("LEICA", "TS30");
  const std::string antes = Fichero();
  std::vector<std::string> marcas, modelosLeica, modelosSpectra;
  std::string marca, modelo, modeloTrasCambio, titulo, aviso;
  bool bluetooth = true, parametros = false, dispositivo = true;
  const int resultado = Ejecutar(
      [&](ScriptedUser& u, HWND) {
        marcas = Elementos(u, IDC_DISP_MARCA);
        marca = Seleccion(u, IDC_DISP_MARCA);
        modelo = Seleccion(u, IDC_DISP_MODELO);
        modelosLeica = Elementos(u, IDC_DISP_MODELO);
        titulo = u.Text(IDC_DISP_GRUPO_CONEXION);
        bluetooth = Habilitado(u, IDC_DISP_BLUETOOTH);
        parametros = Habilitado(u, IDC_DISP_PARAMETROS);
        dispositivo = Habilitado(u, IDC_DISP_DISPOSITIVO);
        Elegir(u, IDC_DISP_MARCA, 8);  // Spectra
        modeloTrasCambio = Seleccion(u, IDC_DISP_MODELO);
        modelosSpectra = Elementos(u, IDC_DISP_MODELO);
        Elegir(u, IDC_DISP_MODELO, 0);
        u.SavePng("dispositivos.png");
        AceptarBarra(u);
        aviso = u.AnswerBox(IDOK);
      },
      1);
  EXPECT_EQ(resultado, IDOK);
  ASSERT_EQ(marcas.size(), 12u);
  EXPECT_EQ(marcas.front(), "Topcon");
  EXPECT_EQ(marcas.back(), "Manual");
  EXPECT_EQ(marca, "Leica");
  EXPECT_EQ(modelo, "TS30");
  EXPECT_EQ(modelosLeica.size(), 11u);
  EXPECT_EQ(titulo, Mensaje(9, 199));
  EXPECT_FALSE(bluetooth);
  EXPECT_TRUE(parametros);
  EXPECT_FALSE(dispositivo);
  EXPECT_EQ(modeloTrasCambio, "");  // a new brand: no model chosen yet
  EXPECT_EQ(modelosSpectra, std::vector<std::string>{"FOCUS 10"});
  EXPECT_EQ(aviso, Mensaje(8, 57));
  // The brand, the model and the library of the model's driver; nothing else.
  const RegConfiguracion leida = Leida();
  EXPECT_STREQ(leida.marcaEquipo, "Spectra");
  EXPECT_STREQ(leida.modeloEquipo, "FOCUS 10");
  EXPECT_STREQ(leida.libreriaEquipo, "ZQ_Trimble5600.dll");
  EXPECT_EQ(pruebas::CambiosFuera(antes, Fichero(),
                                  {CAMPO_CONFIGURACION(marcaEquipo), CAMPO_CONFIGURACION(modeloEquipo),
                                   CAMPO_CONFIGURACION(libreriaEquipo)}),
            std::vector<std::size_t>{});
  EXPECT_EQ(Memoria(), Fichero());
}

TEST_F(DispositivosTest, TheConfiguredInstrumentIsShownAlsoWhenOnlyItsLibraryIsStored) {
  struct Caso {
    const char* marca;
    const char* modelo;
    const char* libreria;
    const char* marcaVista;
    const char* modeloVista;
  } casos[] = {
      {"", "", "ZQ_Manual.dll", "Manual", "Manual"},  // the demo's first start
      {"", "", "zq_leicatps1200.DLL", "Leica", "TPS-1200"},
      {"", "", "ZQ_Nikon.dll", "Trimble", "M3"},  // the first row of that driver
      {"Nikon", "", "ZQ_Nikon.dll", "Nikon", "Serie DTM"},
      {"Leica", "TPS", "ZQ_LeicaTPS1200.dll", "Leica", "TPS-400"},  // the stored model counts
      {"Leica", "TPS-9", "ZQ_LeicaTPS1200.dll", "Leica", "TPS-1200"},
      {"", "", "", "", ""},  // a first start without an instrument
      {"", "", "ZQ_Otro.dll", "", ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.marca) + " / " + caso.modelo + " / " + caso.libreria);
    Configurar([&](RegConfiguracion& c) {
      std::strcpy(c.marcaEquipo, caso.marca);
      std::strcpy(c.modeloEquipo, caso.modelo);
      std::strcpy(c.libreriaEquipo, caso.libreria);
    });
    const std::string antes = Fichero();
    std::string marca, modelo;
    Ejecutar([&](ScriptedUser& u, HWND) {
      marca = Seleccion(u, IDC_DISP_MARCA);
      modelo = Seleccion(u, IDC_DISP_MODELO);
      if (caso.libreria == std::string("ZQ_Manual.dll")) u.SavePng("dispositivos_demo.png");
      CancelarBarra(u);
    });
    EXPECT_EQ(marca, caso.marcaVista);
    EXPECT_EQ(modelo, caso.modeloVista);
    EXPECT_EQ(Fichero(), antes) << "shown, not stored";
  }
}

TEST_F(DispositivosTest, EachChoiceThatCannotBeStoredIsRefusedAndTheScreenStaysOpen) {
  // This program folder lacks the manual instrument's library that the program ships.
  std::filesystem::remove(programa_ + "/ZQ_Manual.so");
  struct Caso {
    const char* nombre;
    const char* marcaGuardada;
    int marca;   // -1: leave the brand as the screen shows it
    int modelo;  // -1: no model chosen
  } casos[] = {
      {"first start: nothing chosen", "", -1, -1},
      {"a brand without a model", "Leica", 3, -1},
      {"a driver that is not installed", "Leica", 7, 4},  // Pentax W825
      {"the manual row without its library", "Leica", 11, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Almacenar(caso.marcaGuardada, "");
    const std::string antes = Fichero();
    std::string caja, marca;
    bool abierta = false;
    std::vector<std::string> modelos;
    const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
      marca = Seleccion(u, IDC_DISP_MARCA);
      modelos = Elementos(u, IDC_DISP_MODELO);
      if (caso.marca >= 0) Elegir(u, IDC_DISP_MARCA, caso.marca);
      if (caso.modelo >= 0) Elegir(u, IDC_DISP_MODELO, caso.modelo);
      AceptarBarra(u);
      caja = u.AnswerBox(IDOK);
      abierta = Abierta(u, ventana);
      CancelarBarra(u);
    });
    EXPECT_EQ(resultado, IDCANCEL);
    EXPECT_EQ(caja, Mensaje(9, 267));
    EXPECT_TRUE(abierta);
    EXPECT_EQ(Fichero(), antes);
    if (!caso.marcaGuardada[0]) {
      EXPECT_EQ(marca, "");
      EXPECT_TRUE(modelos.empty());
    }
  }
}

TEST_F(DispositivosTest, TheManualRowIsStoredOnceItsLibraryIsInTheProgramFolder) {
  // The stored name says ".dll"; the program folder holds the module "ZQ_Manual.so" (a
  // file of the test's own, not written through the link to the program's module).
  std::filesystem::remove(programa_ + "/ZQ_Manual.so");
  { std::ofstream(programa_ + "/ZQ_Manual.so") << "modulo"; }
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND) {
    Elegir(u, IDC_DISP_MARCA, 11);
    Elegir(u, IDC_DISP_MODELO, 0);
    AceptarBarra(u);  // no notice from the start-up
  });
  EXPECT_EQ(resultado, IDOK);
  EXPECT_STREQ(Leida().libreriaEquipo, "ZQ_Manual.dll");
  EXPECT_STREQ(g_Configuracion->marcaEquipo, "Manual");
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(DispositivosTest, ParametrosOpensTheSerialLineSettingsOverTheChoice) {
  Almacenar("Trimble", "Serie 5600");
  std::string tituloLinea;
  const int resultado = Ejecutar([&](ScriptedUser& u, HWND ventana) {
    u.TapControl(IDC_DISP_PARAMETROS);
    HWND linea = u.WaitForTemplate(IDD_COMUNICACIONES);
    // Shown before its modal loop has started: the line screen is the active one only then.
    u.WaitFor([&] { return u.ActiveWindow() == linea; }, "the line settings on top");
    Elegir(u, IDC_COMS_BAUDIOS, 4);  // 19200
    AceptarBarra(u);
    u.WaitFor([&] { return platform::ui::InnermostModalWindow() == ventana; }, "the choice again");
    AceptarBarra(u);
  });
  EXPECT_EQ(resultado, IDOK);
  // Both screens' settings stored: the line by the one, the instrument by the other.
  EXPECT_EQ(Leida().baudios, 19200);
  EXPECT_STREQ(Leida().libreriaEquipo, "ZQ_Trimble5600.dll");
}

TEST_F(DispositivosTest, TheStartUpEntryConfirmsOnlyAStoredChoice) {
  FijarPantallaEleccionEquipo(&EjecutarPantallaEleccionEquipo);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    HWND primera = u.WaitForTemplate(IDD_DISPOSITIVOS);
    CancelarBarra(u);
    u.WaitFor(
        [&] {
          HWND actual = platform::ui::InnermostModalWindow();
          return actual && actual != primera &&
                 platform::ui::WindowTemplateId(actual) == IDD_DISPOSITIVOS;
        },
        "the screen again");
    Elegir(u, IDC_DISP_MARCA, 6);  // Nikon
    Elegir(u, IDC_DISP_MODELO, 0);
    AceptarBarra(u);
  });
  EXPECT_EQ(EjecutarPantallaEleccionEquipo(0), 0);
  EXPECT_EQ(EjecutarPantallaEleccionEquipo(0), 1);
  ASSERT_TRUE(user.Finish());
  EXPECT_STREQ(Leida().libreriaEquipo, "ZQ_Nikon.dll");
}

}  // namespace
