#include "instrument/InicioEquipo.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"

namespace {

std::atomic<PantallaEleccionEquipo> g_PantallaEleccionEquipo{nullptr};
std::atomic<PantallaConfiguracionEquipo> g_PantallaConfiguracionEquipo{nullptr};

// The instruments whose screens read continuously from the start.
constexpr const char* DRIVERS_LECTURA_CONTINUA[] = {
    "ZQ_TopconSerie9000A.dll", "ZQ_TopconSerie9000M.dll", "ZQ_TopconSerie700.dll",
    "ZQ_TopconGPT7500.dll",    "ZQ_TopconGTS7000i.dll",   "ZQ_TopconSerie7000.dll",
    "ZQ_PentaxW825.dll",       "ZQ_SokkiaSRXOnBoard.dll"};

bool NombreIgual(const char* a, const char* b) {
  return CompararSinMayusculas(a, b) == 0;
}

bool LecturaContinuaDesdeInicio(const char* nombre) {
  for (const char* driver : DRIVERS_LECTURA_CONTINUA)
    if (NombreIgual(nombre, driver)) return true;
  return false;
}

}  // namespace

void FijarPantallaEleccionEquipo(PantallaEleccionEquipo pantalla) {
  g_PantallaEleccionEquipo.store(pantalla);
}
PantallaEleccionEquipo ObtenerPantallaEleccionEquipo() {
  return g_PantallaEleccionEquipo.load();
}

void FijarPantallaConfiguracionEquipo(PantallaConfiguracionEquipo pantalla) {
  g_PantallaConfiguracionEquipo.store(pantalla);
}
PantallaConfiguracionEquipo ObtenerPantallaConfiguracionEquipo() {
  return g_PantallaConfiguracionEquipo.load();
}

int MostrarPantallaEleccionEquipo(int aviso) {
  PantallaEleccionEquipo pantalla = g_PantallaEleccionEquipo.load();
  return pantalla ? pantalla(aviso) : 2;
}

void MostrarPantallaConfiguracionEquipo() {
  if (PantallaConfiguracionEquipo pantalla = g_PantallaConfiguracionEquipo.load()) pantalla();
}

int IniciarEquipo() {
  g_ModoManual = 0;
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return 0;
  if (!configuracion.libreriaEquipo[0]) return 0;  // no instrument chosen yet
  char nombre[sizeof configuracion.libreriaEquipo];
  std::memcpy(nombre, configuracion.libreriaEquipo, sizeof nombre);
  char ruta[TAM_RUTA + sizeof nombre];
  std::snprintf(ruta, sizeof ruta, "%s%s", g_CarpetaPrograma, nombre);

  if (!CargarConfiguracion(&configuracion)) return 0;
  configuracion.lecturaContinua = 0;
  configuracion.servoasistida = 0;
  GuardarConfiguracion(configuracion);  // failed saves are not reported
  if (NombreIgual(nombre, "zq_manual.dll")) {
    g_ModoManual = 1;
    RegistrarOperacionesEquipo();
    return 1;
  }
  if (LecturaContinuaDesdeInicio(nombre)) {
    if (!CargarConfiguracion(&configuracion)) return 0;
    configuracion.lecturaContinua = 1;
    if (NombreIgual(nombre, "ZQ_TopconSerie9000A.dll"))
      configuracion.calcularCoordenadasEstaciones = 1;
  }
  GuardarConfiguracion(configuracion);
  if (!AbrirEquipo(ruta)) return 0;

  // The system turns the instrument itself exactly when its driver can turn it.
  if (!CargarConfiguracion(&configuracion)) return 0;
  configuracion.servoasistida = g_ControladorEquipo.TienePosicionar();
  GuardarConfiguracion(configuracion);

  if (NombreIgual(nombre, "ZQ_TopconSerie9000A.dll"))
    EquipoBusquedaAutomatica(configuracion.busquedaAutomatica, configuracion.tiempoMaximoBusqueda);
  if (NombreIgual(nombre, "ZQ_LeicaTCR800.dll")) {
    EquipoDirectReflect(configuracion.conPrisma);
    EquipoPunteroLaser(configuracion.punteroLaser);
  }
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  if (EquipoSoportaRC2()) {
    // Driven from the pole: readings come continuously, the instrument turns itself and
    // measures to the prism. In memory only; a reload of config.ini replaces them.
    RegConfiguracion remoto = g_Configuracion.Copia();
    remoto.lecturaContinua = 1;
    remoto.servoasistida = 0;
    remoto.conPrisma = 1;
    g_Configuracion.Fijar(remoto);
  }
  if (NombreIgual(nombre, "ZQ_PentaxW825.dll")) MostrarPantallaConfiguracionEquipo();
  return 1;
}

int ArrancarEquipo() {
  while (!IniciarEquipo()) {
    CerrarEquipo();
    if (MostrarPantallaEleccionEquipo(0) != 1) return 0;
  }
  if (EquipoSoportaRC2()) IniciarBusquedaPrismaRC();
  return 1;
}
