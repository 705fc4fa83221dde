// What the instrument link's tests share: the fixture's program folder (the build's
// catalogues and driver libraries with the test driver modules, so that what a driver
// writes beside itself stays in the test's device), a config.ini in the device, the
// scripted screens of the instrument link, and the state of the test driver modules.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/CanalAuxiliar.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/InicioEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/files.h"
#include "platform/base/modules.h"
#include "platform/base/settings.h"
#include "tests/modules/PruebaEntradasDriver.h"
#include "tests/support/device_fixture.h"

namespace pruebas {

// What the scripted manual reading screen answers, and what it was asked.
struct GuionLecturaManual {
  int resultado = 1;
  std::vector<RegLecturaManual> respuestas;  // one per run, in order; the last repeats
  int ejecuciones = 0;
};
inline GuionLecturaManual g_GuionManual;

inline int PantallaManualGuionizada(RegLecturaManual* textos) {
  GuionLecturaManual& guion = g_GuionManual;
  // The screen opens with its three texts empty.
  EXPECT_EQ(textos->distancia[0], '\0');
  EXPECT_EQ(textos->horizontal[0], '\0');
  EXPECT_EQ(textos->vertical[0], '\0');
  const size_t i = static_cast<size_t>(guion.ejecuciones++);
  if (!guion.respuestas.empty())
    *textos = guion.respuestas[std::min(i, guion.respuestas.size() - 1)];
  return guion.resultado;
}

inline RegLecturaManual Tecleado(const char* distancia, const char* horizontal,
                                 const char* vertical) {
  RegLecturaManual textos{};
  std::snprintf(textos.distancia, sizeof textos.distancia, "%s", distancia);
  std::snprintf(textos.horizontal, sizeof textos.horizontal, "%s", horizontal);
  std::snprintf(textos.vertical, sizeof textos.vertical, "%s", vertical);
  return textos;
}

// What the scripted remote-control link screen answers: its result, the configured port
// it leaves and the radio port it chooses.
struct GuionConexionRC {
  int resultado = 1;
  int puerto = -1;  // -1: the configured port stays
  int radio = 0;
  int ejecuciones = 0;
};
inline GuionConexionRC g_GuionRC;

inline int PantallaConexionGuionizada() {
  ++g_GuionRC.ejecuciones;
  if (g_GuionRC.resultado != 1) return g_GuionRC.resultado;
  if (g_GuionRC.puerto >= 0) {
    RegConfiguracion configuracion = g_Configuracion.Copia();
    configuracion.puerto = g_GuionRC.puerto;
    g_Configuracion.Fijar(configuracion);
  }
  g_PuertoRadioRC = g_GuionRC.radio;
  return 1;
}

// On a device of its own (DeviceTest), or with the display too (ScreenTest).
template <class Base>
class EquipoTestSobre : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    programa_ = this->ProgramFolder();
    std::strcpy(g_CarpetaPrograma, platform::kProgramFolderDevicePath);
    std::strcpy(g_CarpetaMensajes, platform::kProgramFolderDevicePath);
    std::strcpy(g_RutaConfiguracion, "\\config.ini");
    ASSERT_EQ(CrearConfiguracionDefecto(), 1);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
    g_ModoManual = 0;
    g_PuertoRadioRC = 0;
    g_UnidadAngular = UNIDAD_GONS;
    g_GuionManual = GuionLecturaManual{};
    g_GuionRC = GuionConexionRC{};
    FijarPantallaLecturaManual(&PantallaManualGuionizada);
    FijarPantallaConexionRC(&PantallaConexionGuionizada);
    FijarPantallaEleccionEquipo(nullptr);
    FijarPantallaConfiguracionEquipo(nullptr);
  }

  void TearDown() override {
    g_ModoManual = 0;
    g_ControladorEquipo.Descargar();
    CerrarCanalAuxiliar();
    if (modulo_) FreeLibrary(modulo_);
    modulo_ = nullptr;
    FijarPantallaLecturaManual(nullptr);
    FijarPantallaConexionRC(nullptr);
    Base::TearDown();
  }

  // Changes config.ini and the program's copy of it.
  template <class Cambio>
  void Configurar(Cambio cambio) {
    RegConfiguracion configuracion;
    ASSERT_EQ(CargarConfiguracion(&configuracion), 1);
    cambio(configuracion);
    ASSERT_EQ(GuardarConfiguracion(configuracion), 1);
    ASSERT_EQ(CargarConfiguracion(&g_Configuracion), 1);
  }
  // The driver library on COM7, where the instrument simulator listens, at 9600 8N1
  // without flow control.
  static void EnElSimulador(RegConfiguracion& c, const char* libreria) {
    std::strcpy(c.libreriaEquipo, libreria);
    c.puerto = 7;
    c.baudios = 9600;
    c.bitsDatos = 8;
    c.bitsParada = 0;
    c.paridad = 0;
    c.controlFlujo = 0;
  }
  RegConfiguracion Leida() {
    RegConfiguracion configuracion{};
    EXPECT_EQ(CargarConfiguracion(&configuracion), 1);
    return configuracion;
  }

  // The state of a test driver module ("ZQ_PruebaNormal"), reset; the module stays loaded
  // by the test until its end, so the state outlives the binding's unloading.
  EstadoPruebaDriver* EstadoModulo(const char* nombre) {
    modulo_ = LoadLibrary((std::string(nombre) + ".dll").c_str());
    EXPECT_NE(modulo_, nullptr) << nombre;
    if (!modulo_) return nullptr;
    auto estado =
        reinterpret_cast<FuncionEstadoPrueba>(GetProcAddress(modulo_, "PruebaEstadoDriver"));
    EXPECT_NE(estado, nullptr);
    if (!estado) return nullptr;
    ReiniciarEstadoPrueba(estado());
    return estado();
  }
  // The module bound and its port opened, as the start-up leaves it.
  EstadoPruebaDriver* AbrirPrueba(const char* nombre) {
    EstadoPruebaDriver* estado = EstadoModulo(nombre);
    if (!estado) return nullptr;
    Configurar([&](RegConfiguracion& c) {
      std::snprintf(c.libreriaEquipo, sizeof c.libreriaEquipo, "%s.dll", nombre);
    });
    EXPECT_EQ(AbrirEquipo(Ruta(nombre).c_str()), 1);
    VaciarRegistroPrueba(estado);
    return estado;
  }
  // The library's path as the start-up builds it: the program folder and "<name>.dll".
  static std::string Ruta(const char* nombre) {
    return std::string(g_CarpetaPrograma) + nombre + ".dll";
  }

  // The texts of the boxes shown since the last call.
  std::vector<std::string> Textos() {
    std::vector<std::string> textos;
    for (const auto& cuadro : this->TakeBoxes()) textos.push_back(cuadro.text);
    return textos;
  }
  static std::string Mensaje(int grupo, int indice) { return ObtenerMensaje(2, grupo, indice); }

  std::string programa_;
  HMODULE modulo_ = nullptr;
};

using EquipoTest = EquipoTestSobre<testsupport::DeviceTest>;

}  // namespace pruebas
