#include "instrument/CanalAuxiliar.h"

#include <cstring>

#include "platform/base/system.h"

HSERIALPORT g_CanalAuxiliar = nullptr;

namespace {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
// The radio takes a command only some time after the last traffic on the link.
constexpr DWORD ESPERA_ORDEN_RADIO_MS = 2000;
// STX, the command and ETX in a buffer of 256 bytes with its terminating zero.
constexpr size_t TAM_ORDEN_RADIO = 256;
// A read of the channel waits for its bytes this long in all, looking every 100 ms.
constexpr DWORD ESPERA_LECTURA_CANAL_MS = 10000;
constexpr DWORD INTERVALO_LECTURA_CANAL_MS = 100;

}  // namespace

int AbrirCanalAuxiliar(const char* puerto, DWORD baudios, BYTE bitsDatos, BYTE bitsParada,
                       BYTE paridad, int control) {
  g_CanalAuxiliar = OpenSerialPort(puerto);
  if (!g_CanalAuxiliar) return 0;
  DCB dcb;
  if (!GetCommState(g_CanalAuxiliar, &dcb)) return 0;
  dcb.BaudRate = baudios;
  dcb.ByteSize = bitsDatos;
  dcb.Parity = paridad;
  dcb.fParity = paridad != NOPARITY;
  dcb.StopBits = bitsParada;
  switch (control) {
    case 0:
      dcb.fOutxCtsFlow = 0;
      dcb.fOutxDsrFlow = 0;
      dcb.fDtrControl = DTR_CONTROL_DISABLE;
      dcb.fRtsControl = RTS_CONTROL_DISABLE;
      dcb.fOutX = dcb.fInX = 0;
      break;
    case 1:
      dcb.fOutxCtsFlow = 1;
      dcb.fOutxDsrFlow = 1;
      dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
      dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
      dcb.fOutX = dcb.fInX = 0;
      break;
    case 2:
      dcb.fOutxCtsFlow = 0;
      dcb.fOutxDsrFlow = 0;
      dcb.fDtrControl = DTR_CONTROL_DISABLE;
      dcb.fRtsControl = RTS_CONTROL_DISABLE;
      dcb.fOutX = dcb.fInX = 1;
      break;
    default:
      break;
  }
  if (!SetCommState(g_CanalAuxiliar, &dcb)) return 0;
  COMMTIMEOUTS tiempos;
  tiempos.ReadIntervalTimeout = MAXDWORD;  // with the totals 0: return at once
  if (!SetCommTimeouts(g_CanalAuxiliar, &tiempos)) return 0;
  char byte;
  DWORD leidos = 0;
  while (ReadSerialPort(g_CanalAuxiliar, &byte, 1, &leidos) && leidos == 1) {
  }
  return 1;
}

int CerrarCanalAuxiliar() {
  if (!g_CanalAuxiliar) return 0;
  const BOOL cerrado = CloseSerialPort(g_CanalAuxiliar);
  g_CanalAuxiliar = nullptr;
  return cerrado ? 1 : 0;
}

int EscribirCanalAuxiliar(const char* texto) {
  if (!g_CanalAuxiliar || !texto) return 0;
  const DWORD largo = static_cast<DWORD>(std::strlen(texto));
  DWORD escritos = 0;
  return WriteSerialPort(g_CanalAuxiliar, texto, largo, &escritos) && escritos == largo ? 1 : 0;
}

int LeerCanalAuxiliar(char* destino, int maximo, char fin) {
  if (!destino || maximo < 0) return 0;
  destino[0] = '\0';
  if (!g_CanalAuxiliar) return 0;
  const DWORD inicio = GetTickCount();
  int leidos = 0;
  while (leidos < maximo) {
    char byte;
    DWORD llegados = 0;
    if (!ReadSerialPort(g_CanalAuxiliar, &byte, 1, &llegados)) return 0;
    if (llegados == 0) {
      // Nothing waiting: the channel returns at once, so the wait is ours.
      if (GetTickCount() - inicio >= ESPERA_LECTURA_CANAL_MS) return 0;
      Sleep(INTERVALO_LECTURA_CANAL_MS);
      continue;
    }
    destino[leidos++] = byte;
    destino[leidos] = '\0';
    if (byte == fin) return 1;
  }
  return 0;
}

int EnviarComandoRadio(const char* comando) {
  if (!g_CanalAuxiliar || !comando) return 0;
  const size_t largo = std::strlen(comando);
  if (largo + 3 > TAM_ORDEN_RADIO) return 0;
  Sleep(ESPERA_ORDEN_RADIO_MS);
  char orden[TAM_ORDEN_RADIO];
  orden[0] = STX;
  std::memcpy(orden + 1, comando, largo);
  orden[largo + 1] = ETX;
  orden[largo + 2] = '\0';
  return EscribirCanalAuxiliar(orden);
}
