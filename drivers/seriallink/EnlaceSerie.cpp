#include "drivers/seriallink/EnlaceSerie.h"

#include <locale.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "drivers/InterfazDriver.h"
#include "drivers/seriallink/ConfiguracionEnlace.h"
#include "platform/base/errors.h"
#include "platform/base/system.h"
#include "platform/base/unicode.h"

std::atomic<HSERIALPORT> g_Puerto{nullptr};
std::atomic<int> g_SolicitudBluetooth{0};

namespace {

std::atomic<AccionTrasApertura> g_accionTrasApertura{nullptr};

// The port is open and set up: the library's own step, then AbreCom returns 1.
int32_t TerminarApertura(HSERIALPORT abierto) {
  g_Puerto.store(abierto);
  if (AccionTrasApertura accion = g_accionTrasApertura.load()) accion();
  return 1;
}

// The link's texts: catalogue EST.MSG, group 80.
constexpr int kFicheroMensajes = 2;
constexpr int kGrupoMensajesEnlace = 80;
constexpr int kMensajePuertoNoExiste = 1;
constexpr int kMensajePuertoEnUso = 2;
constexpr int kMensajeErrorPuerto = 3;
constexpr int kMensajeSinEspacio = 4;

constexpr int kPausaSondeo = 100;        // ms between two reads that found no byte
constexpr int kLargoMaximoNumero = 128;  // characters ConvertirNumero looks at
constexpr DWORD kUnSegundo = 1000;       // ms

// A box with an OK button and the link's text. Inside a driver library the catalogue
// folder is not set yet: the catalogues lie in the program folder.
void MostrarMensajeEnlace(int indice) {
  if (g_CarpetaMensajes[0] == '\0') {
    if (g_CarpetaPrograma[0] == '\0') FijarCarpetaProgramaDesdeModulo();
    std::strcpy(g_CarpetaMensajes, g_CarpetaPrograma);
  }
  MostrarCuadroSimple(ObtenerMensaje(kFicheroMensajes, kGrupoMensajesEnlace, indice));
}

// Closes what a failed open left and shows why: 0.
int FallarApertura(HSERIALPORT puerto, DWORD error) {
  if (puerto) CloseSerialPort(puerto);
  if (error == ERROR_FILE_NOT_FOUND)
    MostrarMensajeEnlace(kMensajePuertoNoExiste);
  else if (error == ERROR_ACCESS_DENIED)
    MostrarMensajeEnlace(kMensajePuertoEnUso);
  else
    MostrarMensajeEnlace(kMensajeErrorPuerto);
  return 0;
}

// Line settings from AbreCom's arguments; flow control by controlFlujo (other values
// keep what the port had).
void AplicarLinea(DCB* dcb, uint32_t baudios, uint8_t bitsDatos, uint8_t bitsParada,
                  uint8_t paridad, int32_t controlFlujo) {
  dcb->BaudRate = baudios;
  dcb->ByteSize = bitsDatos;
  dcb->StopBits = bitsParada;
  dcb->Parity = paridad;
  dcb->fParity = paridad != 0 ? 1 : 0;
  switch (controlFlujo) {
    case 0:
      dcb->fOutxCtsFlow = 0;
      dcb->fOutxDsrFlow = 0;
      dcb->fDtrControl = DTR_CONTROL_DISABLE;
      dcb->fRtsControl = RTS_CONTROL_DISABLE;
      dcb->fOutX = 0;
      dcb->fInX = 0;
      break;
    case 1:
      dcb->fOutxCtsFlow = 1;
      dcb->fOutxDsrFlow = 1;
      dcb->fDtrControl = DTR_CONTROL_HANDSHAKE;
      dcb->fRtsControl = RTS_CONTROL_HANDSHAKE;
      dcb->fOutX = 0;
      dcb->fInX = 0;
      break;
    case 2:
      dcb->fOutX = 1;
      dcb->fInX = 1;
      dcb->fOutxCtsFlow = 0;
      dcb->fOutxDsrFlow = 0;
      dcb->fDtrControl = DTR_CONTROL_DISABLE;
      dcb->fRtsControl = RTS_CONTROL_DISABLE;
      break;
    default:
      break;
  }
}

// Reads and discards one byte at a time until a read brings none or fails.
void DrenarEntrada(HSERIALPORT puerto) {
  char byte;
  DWORD leidos = 0;
  while (ReadSerialPort(puerto, &byte, 1, &leidos) && leidos == 1) {
  }
}

}  // namespace

int32_t AbreCom(const char16_t* puerto, uint32_t baudios, uint8_t bitsDatos, uint8_t bitsParada,
                uint8_t paridad, int32_t controlFlujo) {
  // The program opens only a closed port; an open one is left as it is.
  if (g_Puerto.load()) return 1;
  std::string nombre = puerto ? platform::Utf16ToUtf8(puerto, platform::Utf16Length(puerto)) : "";
  HSERIALPORT abierto = OpenSerialPort(nombre.c_str());
  if (!abierto) return FallarApertura(nullptr, GetLastError());

  const ConfiguracionEnlace& configuracion = ObtenerConfiguracionEnlace();
  ModoBluetooth modo = ModoBluetooth::kSinEfecto;
  if (g_SolicitudBluetooth.load() && configuracion.bluetooth != ModoBluetooth::kSinEntrada)
    modo = configuracion.bluetooth;
  if (modo == ModoBluetooth::kSoloAbrir) return TerminarApertura(abierto);

  COMMTIMEOUTS tiempos;  // writes without time-out
  bool vaciar = true;
  switch (modo) {
    case ModoBluetooth::kEsperaUnSegundo:
    case ModoBluetooth::kEsperaUnSegundoSinVaciado:
      tiempos.ReadIntervalTimeout = MAXDWORD;
      tiempos.ReadTotalTimeoutMultiplier = MAXDWORD;
      tiempos.ReadTotalTimeoutConstant = kUnSegundo;
      vaciar = modo == ModoBluetooth::kEsperaUnSegundo;
      break;
    case ModoBluetooth::kIntervalosUnSegundo:
      tiempos.ReadIntervalTimeout = kUnSegundo;
      tiempos.ReadTotalTimeoutMultiplier = kUnSegundo;
      tiempos.ReadTotalTimeoutConstant = kUnSegundo;
      break;
    default: {
      // A cable or a radio: the line settings of the arguments; reads return at once
      // with whatever bytes are waiting.
      DCB dcb;
      if (!GetCommState(abierto, &dcb)) return FallarApertura(abierto, GetLastError());
      AplicarLinea(&dcb, baudios, bitsDatos, bitsParada, paridad, controlFlujo);
      if (!SetCommState(abierto, &dcb)) return FallarApertura(abierto, GetLastError());
      tiempos.ReadIntervalTimeout = MAXDWORD;
      tiempos.ReadTotalTimeoutMultiplier = 0;
      tiempos.ReadTotalTimeoutConstant = 0;
      break;
    }
  }
  if (!SetCommTimeouts(abierto, &tiempos)) return FallarApertura(abierto, GetLastError());
  if (vaciar) DrenarEntrada(abierto);
  return TerminarApertura(abierto);
}

void FijarAccionTrasApertura(AccionTrasApertura accion) {
  g_accionTrasApertura.store(accion);
}

int32_t CierraCom(void) {
  HSERIALPORT puerto = g_Puerto.exchange(nullptr);
  if (!puerto) return 0;
  return CloseSerialPort(puerto) ? 1 : 0;
}

int ConexionBluetoothEnlace(int activar) {
  g_SolicitudBluetooth.store(activar);
  return 1;
}

int EscribirComando(const char* texto) {
  HSERIALPORT puerto = g_Puerto.load();
  if (!puerto || !texto) return 0;
  DWORD escritos = 0;
  return WriteSerialPort(puerto, texto, static_cast<DWORD>(std::strlen(texto)), &escritos) ? 1 : 0;
}

int ComponerOrden(char* destino, int capacidad, const char* texto, const char* final) {
  if (!destino || capacidad <= 0) return 0;
  destino[0] = '\0';
  if (!texto || !final) return 0;
  size_t largoTexto = strnlen(texto, kLargoMaximoOrden + 1);
  size_t largoFinal = strnlen(final, kLargoMaximoFinal + 1);
  if (largoTexto > static_cast<size_t>(kLargoMaximoOrden) ||
      largoFinal > static_cast<size_t>(kLargoMaximoFinal) ||
      largoTexto + largoFinal + 1 > static_cast<size_t>(capacidad))
    return 0;
  std::memcpy(destino, texto, largoTexto);
  std::memcpy(destino + largoTexto, final, largoFinal);
  destino[largoTexto + largoFinal] = '\0';
  return 1;
}

int EscribirOrden(const char* texto, const char* final) {
  char orden[kLargoMaximoOrden + kLargoMaximoFinal + 1];
  if (!ComponerOrden(orden, sizeof orden, texto, final)) return 0;
  return EscribirComando(orden);
}

int LeerRespuesta(char* buffer, int capacidad, char terminador) {
  return LeerRespuesta(buffer, capacidad, terminador, ObtenerConfiguracionEnlace().tiempoRespuesta);
}

int LeerRespuesta(char* buffer, int capacidad, char terminador, int segundos) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (capacidad <= 0) return 0;
  const DWORD inicio = GetTickCount();  // monotonic; the difference survives a wrap
  const DWORD limite = segundos > 0 ? static_cast<DWORD>(segundos) * 1000 : 0;
  int leidos = 0;
  for (;;) {
    HSERIALPORT puerto = g_Puerto.load();
    char byte;
    DWORD recibidos = 0;
    if (!puerto || !ReadSerialPort(puerto, &byte, 1, &recibidos)) return 0;
    if (recibidos == 1) {
      buffer[leidos++] = byte;
      buffer[leidos] = '\0';
      if (byte == terminador) return 1;
      if (leidos >= capacidad) {
        if (ObtenerConfiguracionEnlace().avisoSinEspacio) MostrarMensajeEnlace(kMensajeSinEspacio);
        return 0;
      }
      // The limit holds for the whole reply, even while bytes keep coming.
      if (GetTickCount() - inicio >= limite) return 0;
      continue;
    }
    if (GetTickCount() - inicio >= limite) return 0;
    Sleep(kPausaSondeo);
  }
}

int VaciarPuerto() {
  HSERIALPORT puerto = g_Puerto.load();
  if (!puerto) return 0;
  return PurgeComm(puerto, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR) ? 1 : 0;
}

double ConvertirNumero(const char* texto) {
  double valor = 0.0;
  LeerNumero(texto, &valor);
  return valor;
}

int LeerNumero(const char* texto, double* valor) {
  if (!texto || !valor) return 0;
  char copia[kLargoMaximoNumero + 1];
  size_t largo = strnlen(texto, kLargoMaximoNumero);
  std::memcpy(copia, texto, largo);
  copia[largo] = '\0';
  // The replies write the decimal point as '.', whatever the program's locale says.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  char* fin = nullptr;
  double leido = c ? strtod_l(copia, &fin, c) : strtod(copia, &fin);
  if (fin == copia) return 0;
  *valor = leido;
  return 1;
}
