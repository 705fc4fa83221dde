#include "drivers/InterfazDriver.h"

#include <strings.h>

namespace {

constexpr uint32_t kTodas = TODAS_LAS_LIBRERIAS_DRIVER;
constexpr uint32_t kNinguna = 0;

// The libraries that set neither the circle nor the station.
constexpr uint32_t kSinOrientacion = kLibreriaGTS302R | kLibreriaLeicaTC1100 | kLibreriaLeicaT1000;
constexpr uint32_t kSinEstacion =
    kLibreriaGTS302R | kLibreriaLeicaTPS1200 | kLibreriaLeicaTC1100 | kLibreriaLeicaT1000;
constexpr uint32_t kMotorizadas = kLibreriaTrimble5600 | kLibreriaTopconGTS9000 |
                                  kLibreriaSokkiaSRX | kLibreriaLeicaTC303 | kLibreriaLeicaTPS1200;
constexpr uint32_t kBusquedaPrisma =
    kLibreriaTopconGTS9000 | kLibreriaLeicaTC303 | kLibreriaLeicaTPS1200;

}  // namespace

extern "C" {

const struct EntradaDriver g_EntradasDriver[NUM_ENTRADAS_DRIVER] = {
    {"AbreCom", kTodas},
    {"CierraCom", kTodas},
    {"LecturaAngular", kTodas},
    {"LecturaCompleta", kTodas},
    {"OrientaAparato", kTodas & ~kSinOrientacion},
    {"EnviaCoordsBase", kTodas & ~kSinEstacion},
    {"EnviaAlturaAparato", kTodas & ~kSinEstacion},
    {"AltaPrecision", kLibreriaTopconGTS9000 | kLibreriaSokkiaSRX | kLibreriaLeicaTC800Cr |
                          kLibreriaGeodimeter600 | kLibreriaLeicaTC303 | kLibreriaNikon |
                          kLibreriaLeicaTPS1200 | kLibreriaSokkia3110 | kLibreriaGeodimeter412},
    {"ConexionBluetooth", kLibreriaTrimble5600 | kLibreriaTopconGTS9000 | kLibreriaSokkiaSRX |
                              kLibreriaGeodimeter600 | kLibreriaNikon | kLibreriaSokkia3100 |
                              kLibreriaSokkia3110 | kLibreriaGeodimeter412},
    {"CambiarModoMedicion", kLibreriaTrimble5600},
    {"Posicionar", kMotorizadas},
    {"PunteroLaser",
     kLibreriaLeicaTC800 | kLibreriaSokkiaSRX | kLibreriaLeicaTC800Cr | kLibreriaLeicaTPS1200},
    {"DirectReflect", kLibreriaTopconGTS9000 | kLibreriaLeicaTC800 | kLibreriaSokkiaSRX |
                          kLibreriaLeicaTC800Cr | kLibreriaGTS302R | kLibreriaLeicaTPS1200},
    {"Compensar", kNinguna},
    {"EstadoCompensador", kNinguna},
    {"DeshabilitarCompensador", kNinguna},
    {"Bateria", kNinguna},
    {"Enviar", kLibreriaTopconGTS9000 | kLibreriaZeiss | kLibreriaTrimble3300 |
                   kLibreriaLeicaTC1100 | kLibreriaLeicaT1000},
    {"Recibir", kLibreriaTopconGTS9000},
    {"EsRobotizada", kMotorizadas},
    {"EsConfigurable", kNinguna},
    {"MuestraAngulos", kNinguna},
    {"BusquedaPrisma", kBusquedaPrisma},
    {"SoportaBusquedaPrisma", kBusquedaPrisma},
    {"ObtenerError", kLibreriaTrimble5600},
    {"LeerConfiguracion", kLibreriaTrimble5600 | kLibreriaSokkiaSRX},
    {"SoportaRC2", kNinguna},
    {"DetieneLectura", kNinguna},
    {"EjecutaLectura", kNinguna},
    {"LocalizarPrisma", kNinguna},
    {"EstadoEstacion", kNinguna},
    {"CirculoInverso", kNinguna},
    {"SleepConexion", kNinguna},
    {"SoportaPrismaLejano", kNinguna},
    {"SoportaAzimutReplanteo", kNinguna},
    {"AzimutReplanteo", kNinguna},
    {"kLecturaAngularTracking", kNinguna},
    {"ConfEquipo", kLibreriaLeicaTC800 | kLibreriaLeicaTC800Cr},
    {"SoportaConsultas", kNinguna},
    {"ConsultaModoPrisma", kNinguna},
    {"DesactivaLaserPorSeguridad", kNinguna},
    {"BusquedaAutomatica", kLibreriaLeicaTPS1200},
    {"SoportaBusquedaAutomatica", kLibreriaLeicaTPS1200},
    {"PrecisionGiro", kNinguna},
    {"SoportaPrecisionGiro", kNinguna},
    {"TiempoMaximoLectura", kNinguna},
    {"ActivaRadioFC200", kNinguna},
    {"ActivaCompensadores", kNinguna},
    {"DesactivaCompensadores", kNinguna},
    {"SoportaNivelElectronico", kNinguna},
    {"NivelElectronico", kNinguna},
    {"CambioCanalRadioFC200", kNinguna},
    {"ConfiguraPPM", kNinguna},
    {"ActivaTracking", kLibreriaSokkiaSRX},
    {"ProcLecturaCompletaSD", kNinguna},
    {"DetieneTracking", kLibreriaSokkiaSRX},
    {"SoportaTilt", kNinguna},
    {"ConsultaTilt", kNinguna},
    {"SoportaTracking", kLibreriaSokkiaSRX},
    {"LecturaTracking", kLibreriaSokkiaSRX},
    {"SoportaTrackingRC", kNinguna},
    {"ActivaTrackingRC", kNinguna},
    {"DetieneTrackingRC", kNinguna},
    {"LocalizarPrismaTracking", kLibreriaSokkiaSRX},
    {"fechaCompilacionDll", kLibreriaSokkiaSRX | kLibreriaSokkia3110},
    {"RecibirTamano", kLibreriaTopconGTS9000},
};

const char* const g_NombresLibreriasDriver[NUM_LIBRERIAS_DRIVER] = {
    "ZQ_Trimble5600", "ZQ_TopconGTS9000", "ZQ_LeicaTC800",  "ZQ_SokkiaSRX",  "ZQ_LeicaTC800Cr",
    "ZQ_Zeiss",       "ZQ_Geodimeter600", "ZQ_Trimble3300", "ZQ_GTS302R",    "ZQ_LeicaTC303",
    "ZQ_Nikon",       "ZQ_LeicaTPS1200",  "ZQ_Sokkia3100",  "ZQ_Sokkia3110", "ZQ_LeicaTC1100",
    "ZQ_LeicaT1000",  "ZQ_Geodimeter412",
};

uint32_t BuscarLibreriaDriver(const char* nombre) {
  if (!nombre) return 0;
  for (int i = 0; i < NUM_LIBRERIAS_DRIVER; ++i)
    if (strcasecmp(nombre, g_NombresLibreriasDriver[i]) == 0) return 1u << i;
  return 0;
}

}  // extern "C"
