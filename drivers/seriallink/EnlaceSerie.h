// The serial link that every driver library compiles in: opening and closing the port
// (the entries AbreCom and CierraCom, declared in drivers/InterfazDriver.h), writing a
// command, reading a reply up to its terminator, discarding pending data and reading
// numbers out of replies. One port per library: a library drives one instrument.
//
// The link has no lock: the program hands the port from one thread to another itself.
#pragma once

#include <atomic>

#include "platform/base/serial.h"

// The open port; null while none is open.
extern std::atomic<HSERIALPORT> g_Puerto;
// Set by ConexionBluetooth: when non-zero, and the library honours it, the next AbreCom
// opens a Bluetooth serial port. Kept for the life of the loaded library.
extern std::atomic<int> g_SolicitudBluetooth;

// What a library does right after AbreCom has opened and set up the port, before AbreCom
// returns 1 (the Zeiss-protocol libraries set the instrument's units there); its result
// is not used. Null, the default, does nothing. A library sets it once, when it is loaded.
using AccionTrasApertura = void (*)();
void FijarAccionTrasApertura(AccionTrasApertura accion);

// The body of the entry ConexionBluetooth, for the libraries that export it: stores the
// request; returns 1.
int ConexionBluetoothEnlace(int activar);

// Writes every byte of texto (its length, without the NUL) in one write; non-zero when
// the write succeeded. 0 with no port open.
int EscribirComando(const char* texto);

// The longest raw command text a caller may hand to a driver (the terminal screen sends
// at most 256 bytes).
constexpr int kLargoMaximoOrden = 256;
// The longest terminator a driver appends to a raw command (CR LF, a check and ETX, ...).
constexpr int kLargoMaximoFinal = 8;

// Copies texto followed by final into destino (capacidad bytes, the NUL included); 1 when
// texto is at most kLargoMaximoOrden bytes, final at most kLargoMaximoFinal and both fit.
// Otherwise destino is left empty and 0 is returned: nothing is cut.
int ComponerOrden(char* destino, int capacidad, const char* texto, const char* final);
// Writes a caller's raw command followed by the driver's terminator in one write; 0
// without writing anything when the text is too long (see ComponerOrden) or no port is
// open.
int EscribirOrden(const char* texto, const char* final);

// Room a reply buffer needs for `capacidad` reply bytes: one more, for the NUL.
constexpr int TamBufferRespuesta(int capacidad) {
  return capacidad + 1;
}

// Reads a reply one byte at a time into buffer, which holds capacidad + 1 bytes
// (TamBufferRespuesta): the reply bytes, the terminator included, and a NUL after them.
// 1 when the terminator arrived (it stays as the last character). 0 when the buffer
// filled up with capacidad bytes and no terminator (the rest stays in the port), when the
// library's time-out passed since the start of the call (it does not restart when bytes
// arrive; elapsed time on a monotonic clock), or when the read failed or no port is open:
// a failed read is never a reply.
int LeerRespuesta(char* buffer, int capacidad, char terminador);
// The same with the time-out given by the call, in whole seconds (ZQ_Sokkia3110).
int LeerRespuesta(char* buffer, int capacidad, char terminador, int segundos);

// Discards pending input and output and ends transfers in progress; non-zero on
// success, 0 with no port open or when the port is unusable.
int VaciarPuerto();

// The number at the start of texto as a decimal floating-point number (leading blanks,
// sign, digits, point, exponent), reading at most the first 128 characters; 0 when the
// text does not begin with a number. The decimal point is always '.'.
double ConvertirNumero(const char* texto);
// The same, telling apart a text that does not begin with a number: 1 with the number in
// *valor, 0 (and *valor untouched) when there is none.
int LeerNumero(const char* texto, double* valor);
