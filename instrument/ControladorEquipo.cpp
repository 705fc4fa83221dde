#include "instrument/ControladorEquipo.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/CanalAuxiliar.h"
#include "platform/base/files.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"

CControladorEquipo g_ControladorEquipo;

namespace {

// The binding's list of names and the driver's table name the same entries in the same order.
#define ORVZQ_CONTAR(nombre) +1
static_assert(0 ORVZQ_NOMBRES_ENTRADAS_EQUIPO(ORVZQ_CONTAR) == NUM_ENTRADAS_BUSCADAS);
#undef ORVZQ_CONTAR

// How long the user-interface thread processes messages between two looks at the line
// while another thread's exchange is inside the driver (ms).
constexpr DWORD ESPERA_INTERCAMBIOS_MS = 2;
// While the user-interface thread waits for the line, a worker about to take it lets it
// go first, at most this many times 1 ms: that thread only looks now and then, and a
// worker that takes the line again at once would keep it waiting as long as it reads.
constexpr int CESIONES_INTERFAZ = 50;

// The port that the configuration never lets the binding close through the driver.
constexpr int PUERTO_SIN_CIERRE = 3;

// The buffer a driver's Recibir, which takes no size, has always been given.
constexpr int TAM_RECEPCION_SIN_TAMANO = 2048;

// 1 when `carpeta` (ending with a backslash) is the program folder, without regard to case.
bool EsCarpetaPrograma(const char* carpeta) {
  if (g_CarpetaPrograma[0] && CompararSinMayusculas(carpeta, g_CarpetaPrograma) == 0) return true;
  return CompararSinMayusculas(carpeta, platform::kProgramFolderDevicePath) == 0;
}

// The file name of a driver library path: a plain name, or one after the program folder,
// of the form "ZQ_" + letters, digits and "_" + ".dll" or ".so" (without regard to case).
// Any other path names no driver library: false. A stored setting can then never load
// anything but a driver library of the program folder.
bool NombreLibreriaDriver(const char* ruta, char* nombre, size_t tamano) {
  if (!ruta || std::strlen(ruta) >= TAM_RUTA) return false;
  char carpeta[TAM_RUTA];
  char fichero[TAM_RUTA];
  SepararRuta(carpeta, fichero, ruta);
  if (carpeta[0] && !EsCarpetaPrograma(carpeta)) return false;
  if (std::strchr(fichero, '/') || strncasecmp(fichero, "ZQ_", 3) != 0) return false;
  const char* punto = std::strrchr(fichero, '.');
  if (!punto || (strcasecmp(punto, ".dll") != 0 && strcasecmp(punto, ".so") != 0)) return false;
  const char* modelo = fichero + 3;
  if (modelo == punto) return false;
  for (const char* c = modelo; c < punto; ++c) {
    const bool valido = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') ||
                        (*c >= '0' && *c <= '9') || *c == '_';
    if (!valido) return false;
  }
  if (std::strlen(fichero) >= tamano) return false;
  std::strcpy(nombre, fichero);
  return true;
}

// The number n of a port name "COMn:"; 0 for any other name.
int NumeroPuerto(const char16_t* puerto) {
  if (!puerto || puerto[0] != u'C' || puerto[1] != u'O' || puerto[2] != u'M') return 0;
  int numero = 0;
  for (const char16_t* c = puerto + 3; *c >= u'0' && *c <= u'9' && numero < 1000; ++c)
    numero = numero * 10 + (*c - u'0');
  return numero;
}

}  // namespace

CControladorEquipo::CControladorEquipo() : modulo(nullptr), entradas{}, puertoAbierto(0) {}

// At the program's end the configuration record may already be gone (the order in which
// globals are destroyed is not fixed), so the port opened is judged by its own number.
CControladorEquipo::~CControladorEquipo() {
  Liberar(numeroPuertoAbierto != PUERTO_SIN_CIERRE);
}

CControladorEquipo::Intercambio::Intercambio(CControladorEquipo& controlador)
    : controlador_(controlador), unico_(true) {
  const std::thread::id hilo = std::this_thread::get_id();
  if (controlador_.duenoIntercambio.load() == hilo) {
    ++controlador_.profundidadIntercambio;
    unico_ = false;
    return;
  }
  if (platform::ui::IsInitialized() && platform::ui::IsUiThread()) {
    controlador_.esperasInterfaz.fetch_add(1);
    while (!controlador_.cerrojoIntercambios.try_lock())
      platform::ui::PumpMessages(ESPERA_INTERCAMBIOS_MS);
    controlador_.esperasInterfaz.fetch_sub(1);
  } else {
    for (int i = 0; i < CESIONES_INTERFAZ && controlador_.esperasInterfaz.load() > 0; ++i) Sleep(1);
    controlador_.cerrojoIntercambios.lock();
  }
  controlador_.duenoIntercambio.store(hilo);
  controlador_.profundidadIntercambio = 1;
}

CControladorEquipo::Intercambio::~Intercambio() {
  if (--controlador_.profundidadIntercambio > 0) return;
  controlador_.duenoIntercambio.store(std::thread::id());
  controlador_.cerrojoIntercambios.unlock();
}

int CControladorEquipo::Cargar(const char* ruta) {
  // A handler run inside this thread's own exchange (the driver's box) never changes the
  // library under it.
  if (duenoIntercambio.load() == std::this_thread::get_id()) return 0;
  Descargar();
  char nombre[TAM_RUTA];
  HMODULE cargado = nullptr;
  if (NombreLibreriaDriver(ruta, nombre, sizeof nombre)) cargado = LoadLibrary(nombre);
  if (!cargado) {
    MostrarMensajeError("No se carga la DLL");
    return 0;
  }
  Intercambio exclusivo(*this);
  modulo = cargado;
  for (int i = 0; i < NUM_ENTRADAS_BUSCADAS; ++i)
    entradas[i] = GetProcAddress(modulo, g_EntradasDriver[i].nombre);
  recibirTamano = GetProcAddress(modulo, g_EntradasDriver[kEntradaRecibirTamano].nombre);
  return 1;
}

int CControladorEquipo::Descargar() {
  return Liberar(g_Configuracion->puerto != PUERTO_SIN_CIERRE);
}

int CControladorEquipo::Liberar(bool cerrarPuerto) {
  if (!modulo) return 1;
  // A worker still inside the driver (a receive waiting out its time-out) would run on in
  // a freed library: the port is closed and the library freed once it has returned.
  Intercambio exclusivo(*this);
  if (!exclusivo.Unico()) return 0;
  if (puertoAbierto.load()) {
    if (cerrarPuerto) CerrarPuerto();
    if (TieneSoportaRC2() && g_PuertoRadioRC > 0) CerrarCanalAuxiliar();
  }
  if (!FreeLibrary(modulo)) return 0;
  modulo = nullptr;
  for (auto& entrada : entradas) entrada = nullptr;
  recibirTamano = nullptr;
  enlaceFallido.store(0);
  return 1;
}

int CControladorEquipo::EstaCargado() const {
  for (const auto& entrada : entradas)
    if (entrada.load()) return 1;
  return 0;
}

int CControladorEquipo::AbreCom(const char16_t* puerto, int baudios, int bitsDatos, int bitsParada,
                                int paridad, int controlFlujo) {
  Intercambio intercambio(*this);
  if (puertoAbierto.load()) return 1;
  auto funcion = reinterpret_cast<FuncionAbreCom>(entradas[kEntradaAbreCom].load());
  if (!funcion) return 0;
  const int resultado =
      funcion(puerto, static_cast<uint32_t>(baudios), static_cast<uint8_t>(bitsDatos),
              static_cast<uint8_t>(bitsParada), static_cast<uint8_t>(paridad), controlFlujo);
  puertoAbierto.store(resultado);
  if (resultado) {
    numeroPuertoAbierto = NumeroPuerto(puerto);
    enlaceFallido.store(0);
  }
  return resultado;
}

int CControladorEquipo::CierraCom() {
  Intercambio intercambio(*this);
  return CerrarPuerto();
}

int CControladorEquipo::CerrarPuerto() {
  if (!puertoAbierto.load()) return 1;
  auto funcion = reinterpret_cast<FuncionSinArgumentos>(entradas[kEntradaCierraCom].load());
  if (!funcion) return 0;
  if (!funcion()) return 0;
  puertoAbierto.store(0);
  return 1;
}

int CControladorEquipo::BusquedaPrisma(double rangoHz, double rangoV) {
  Intercambio intercambio(*this);
  auto funcion =
      reinterpret_cast<FuncionDosPunterosReales>(entradas[kEntradaBusquedaPrisma].load());
  return funcion ? funcion(&rangoHz, &rangoV) : 0;
}

int CControladorEquipo::ConsultaModoPrisma() {
  Intercambio intercambio(*this);
  auto funcion =
      reinterpret_cast<FuncionSinArgumentos>(entradas[kEntradaConsultaModoPrisma].load());
  if (funcion) return funcion();
  return g_Configuracion->conPrisma == 1 ? 1 : 0;
}

int CControladorEquipo::EstadoCompensador(int activar) {
  Intercambio intercambio(*this);
  auto funcion = reinterpret_cast<FuncionEntero>(entradas[kEntradaEstadoCompensador].load());
  return funcion ? funcion(activar) : 0;
}

int CControladorEquipo::LeerEstadoCompensador() {
  Intercambio intercambio(*this);
  auto funcion = reinterpret_cast<FuncionEntero>(entradas[kEntradaEstadoCompensador].load());
  return funcion ? funcion(g_Configuracion->controlCompensador ? 1 : 0) : 0;
}

int CControladorEquipo::RecibirLinea(char* buffer, int tamano) {
  if (!buffer || tamano < 1) return 0;
  Intercambio intercambio(*this);
  if (auto conTamano = reinterpret_cast<FuncionBufferTamano>(recibirTamano.load())) {
    if (!conTamano(buffer, tamano)) return 0;
    buffer[tamano - 1] = '\0';  // a driver that forgot its NUL still ends inside
    return 1;
  }
  auto sinTamano = reinterpret_cast<FuncionBufferTexto>(entradas[kEntradaRecibir].load());
  if (!sinTamano) return 0;
  // Recibir knows no size: it gets the 2048 bytes the terminal has always passed.
  char propio[TAM_RECEPCION_SIN_TAMANO + 1] = {};
  if (!sinTamano(propio)) return 0;
  propio[TAM_RECEPCION_SIN_TAMANO] = '\0';
  const size_t largo = std::min(std::strlen(propio), static_cast<size_t>(tamano) - 1);
  std::memcpy(buffer, propio, largo);
  buffer[largo] = '\0';
  return 1;
}

// ---- The Equipo family ----

int EquipoSoportaRC2() {
  return g_ControladorEquipo.TieneSoportaRC2();
}
int EquipoTieneActivaTracking() {
  return g_ControladorEquipo.TieneActivaTracking();
}
int EquipoTieneLocalizarPrismaTracking() {
  return g_ControladorEquipo.TieneLocalizarPrismaTracking();
}
int EquipoTienePrecisionGiro() {
  return g_ControladorEquipo.TienePrecisionGiro();
}
int EquipoTieneDirectReflect() {
  return g_ControladorEquipo.TieneDirectReflect();
}
int EquipoTienePunteroLaser() {
  return g_ControladorEquipo.TienePunteroLaser();
}
int EquipoTieneAltaPrecision() {
  return g_ControladorEquipo.TieneAltaPrecision();
}
int EquipoTieneBateria() {
  return g_ControladorEquipo.TieneBateria();
}
int EquipoTieneConfEquipo() {
  return g_ControladorEquipo.TieneConfEquipo();
}
int EquipoTieneActivaRadioFC200() {
  return g_ControladorEquipo.TieneActivaRadioFC200();
}
int EquipoSoportaBusquedaAutomatica() {
  return g_ControladorEquipo.TieneSoportaBusquedaAutomatica();
}
int EquipoSoportaPrismaLejano() {
  return g_ControladorEquipo.TieneSoportaPrismaLejano();
}
int EquipoSoportaAzimutReplanteo() {
  return g_ControladorEquipo.TieneSoportaAzimutReplanteo();
}
int EquipoSoportaTilt() {
  return g_ControladorEquipo.TieneSoportaTilt();
}
int EquipoSoportaConsultas() {
  return g_ControladorEquipo.TieneSoportaConsultas();
}
int EquipoSoportaBusquedaPrisma() {
  return g_ControladorEquipo.TieneSoportaBusquedaPrisma();
}

int EquipoEsRobotizada() {
  return g_ControladorEquipo.EsRobotizada();
}
int EquipoAltaPrecision(int modo) {
  return g_ControladorEquipo.AltaPrecision(modo);
}
int EquipoDetieneTracking() {
  return g_ControladorEquipo.DetieneTracking();
}
int EquipoCambioCanalRadioFC200() {
  return g_ControladorEquipo.CambioCanalRadioFC200();
}
int EquipoDetieneLectura() {
  return g_ControladorEquipo.DetieneLectura();
}
int EquipoEjecutaLectura() {
  return g_ControladorEquipo.EjecutaLectura();
}
int EquipoBusquedaPrisma(double rangoHz, double rangoV) {
  return g_ControladorEquipo.BusquedaPrisma(rangoHz, rangoV);
}
int EquipoLecturaTracking(double* distancia, double* hz, double* v) {
  return g_ControladorEquipo.LecturaTracking(distancia, hz, v);
}
int EquipoLocalizarPrismaTracking() {
  return g_ControladorEquipo.LocalizarPrismaTracking();
}
int EquipoEstadoEstacion(int estado) {
  return g_ControladorEquipo.EstadoEstacion(estado);
}
int EquipoPrecisionGiro(int precision) {
  return g_ControladorEquipo.PrecisionGiro(precision);
}
int EquipoTiempoMaximoLectura(int segundos) {
  return g_ControladorEquipo.TiempoMaximoLectura(segundos);
}
int EquipoBusquedaAutomatica(int activar, int segundos) {
  return g_ControladorEquipo.BusquedaAutomatica(activar, segundos);
}
int ConsultarModoPrisma() {
  return g_ControladorEquipo.ConsultaModoPrisma();
}

int EquipoActivaTracking() {
  return g_ControladorEquipo.ActivaTracking() ? 1 : 0;
}
int EquipoBateria(int* nivel) {
  return g_ControladorEquipo.Bateria(nivel) ? 1 : 0;
}
int EquipoEnviar(const char* texto) {
  return g_ControladorEquipo.Enviar(texto) ? 1 : 0;
}
int EquipoRecibir(char* buffer, int tamano) {
  return g_ControladorEquipo.RecibirLinea(buffer, tamano) ? 1 : 0;
}
int EquipoAzimutReplanteo(double hz) {
  return g_ControladorEquipo.AzimutReplanteo(hz) ? 1 : 0;
}
int EquipoNivelElectronico(double* inclinacion1, double* inclinacion2, double* valor3,
                           double* valor4, int modo) {
  return g_ControladorEquipo.NivelElectronico(inclinacion1, inclinacion2, valor3, valor4, modo) ? 1
                                                                                                : 0;
}

int EquipoObtenerError(int* codigo) {
  if (!g_ControladorEquipo.TieneObtenerError()) return 0;
  return g_ControladorEquipo.ObtenerError(codigo);
}

void EquipoLeerConfiguracion(const char* fichero) {
  if (g_ControladorEquipo.TieneLeerConfiguracion()) g_ControladorEquipo.LeerConfiguracion(fichero);
}

void EquipoConfEquipo() {
  if (g_ControladorEquipo.TieneConfEquipo()) g_ControladorEquipo.ConfEquipo();
}
