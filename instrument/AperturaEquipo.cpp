#include "instrument/AperturaEquipo.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "instrument/CanalAuxiliar.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/system.h"

int g_PuertoRadioRC = 0;

namespace {

std::atomic<PantallaConexionRC> g_PantallaConexionRC{nullptr};

// A remote-controlled instrument on these ports is opened only while a reading screen
// is open.
bool PuertoSoloEnLectura(int puerto) {
  return puerto == 1 || puerto == 3;
}

// Wait between closing the port and opening it again, for the instrument's link to drop.
constexpr DWORD ESPERA_REAPERTURA_MS = 1500;

// "COMn:" as the wide text the driver takes.
void NombrePuertoAncho(char16_t* nombre, size_t tamano, int puerto) {
  char estrecho[16];
  std::snprintf(estrecho, sizeof estrecho, "COM%d:", puerto);
  size_t i = 0;
  for (; estrecho[i] && i + 1 < tamano; ++i) nombre[i] = static_cast<char16_t>(estrecho[i]);
  nombre[i] = u'\0';
}

// AbreCom on the port with the configured line settings.
int AbrirPuerto(const RegConfiguracion& configuracion, int puerto) {
  char16_t nombre[16];
  NombrePuertoAncho(nombre, 16, puerto);
  return g_ControladorEquipo.AbreCom(nombre, configuracion.baudios, configuracion.bitsDatos,
                                     configuracion.bitsParada, configuracion.paridad,
                                     configuracion.controlFlujo);
}

// The remote-control opening: the link screen, the instrument's port unless it is opened
// only for reading screens, the auxiliary radio channel, and the configuration written
// back so that the port chosen is kept.
int AbrirPuertoRemoto() {
  PantallaConexionRC pantalla = g_PantallaConexionRC.load();
  if (!pantalla || pantalla() != 1) return 0;
  const RegConfiguracion configuracion = g_Configuracion.Copia();
  if (!PuertoSoloEnLectura(configuracion.puerto) &&
      !AbrirPuerto(configuracion, configuracion.puerto))
    return 0;
  if (g_PuertoRadioRC > 0) {
    char radio[16];
    std::snprintf(radio, sizeof radio, "COM%d:", g_PuertoRadioRC);
    if (!AbrirCanalAuxiliar(radio, static_cast<DWORD>(configuracion.baudios),
                            static_cast<BYTE>(configuracion.bitsDatos),
                            static_cast<BYTE>(configuracion.bitsParada),
                            static_cast<BYTE>(configuracion.paridad), configuracion.controlFlujo))
      return 0;
  }
  // The port is open and works; only the choice could not be kept for the next start.
  if (!GuardarConfiguracion(configuracion)) MostrarMensajeError(ObtenerMensaje(2, 6, 30));
  return 1;
}

}  // namespace

void FijarPantallaConexionRC(PantallaConexionRC pantalla) {
  g_PantallaConexionRC.store(pantalla);
}
PantallaConexionRC ObtenerPantallaConexionRC() {
  return g_PantallaConexionRC.load();
}

int AbrirEquipo(const char* rutaLibreria) {
  RegistrarOperacionesEquipo();
  // A failed read keeps the record in memory as it was (the box has been shown).
  CargarConfiguracion(&g_Configuracion);
  if (g_ModoManual) return 1;
  if (!g_ControladorEquipo.EstaCargado() && !g_ControladorEquipo.Cargar(rutaLibreria)) return 0;
  if (!g_ControladorEquipo.PuertoAbierto()) {
    if (EquipoSoportaRC2()) {
      if (!AbrirPuertoRemoto()) return 0;
    } else if (!AbrirPuerto(g_Configuracion.Copia(), g_Configuracion->puerto)) {
      return 0;
    }
  }
  // The driver's settings file: the library's path ending in "txt" instead of "dll".
  char ajustes[TAM_RUTA];
  std::snprintf(ajustes, sizeof ajustes, "%s", rutaLibreria ? rutaLibreria : "");
  if (std::strlen(ajustes) >= 3) SustituirFinalCadena(ajustes, "txt");
  EquipoLeerConfiguracion(ajustes);
  return 1;
}

void CerrarEquipo() {
  if (g_ModoManual || !g_ControladorEquipo.EstaCargado()) return;
  g_ControladorEquipo.Descargar();
}

int AbrirPuertoEquipo() {
  const RegConfiguracion configuracion = g_Configuracion.Copia();
  if (!PuertoSoloEnLectura(configuracion.puerto)) return 1;
  return AbrirPuerto(configuracion, configuracion.puerto) ? 1 : 0;
}

int CerrarPuertoEquipo() {
  if (!PuertoSoloEnLectura(g_Configuracion->puerto)) return 1;
  if (!g_ControladorEquipo.PuertoAbierto()) return 0;
  return g_ControladorEquipo.CierraCom();
}

void ReabrirPuertoEquipo() {
  g_ControladorEquipo.CierraCom();
  Sleep(ESPERA_REAPERTURA_MS);
  const RegConfiguracion configuracion = g_Configuracion.Copia();
  AbrirPuerto(configuracion, configuracion.puerto);
}

int VolverAAbrirPuertoEquipo() {
  if (EquipoSoportaRC2()) return 1;
  g_ControladorEquipo.CierraCom();
  const RegConfiguracion configuracion = g_Configuracion.Copia();
  return AbrirPuerto(configuracion, configuracion.puerto) ? 1 : 0;
}
