// The auxiliary serial channel: a second serial port, opened beside the instrument's
// own when a remote-controlled instrument is reached over a radio link, on which the
// program sends the radio's prism search commands itself.
#pragma once

#include "platform/base/serial.h"

// The open auxiliary port; null when none is open.
extern HSERIALPORT g_CanalAuxiliar;

// Opens the port ("COMn:") for reading and writing into g_CanalAuxiliar and sets its
// line: baudios bits per second, bitsDatos data bits, bitsParada 0 one, 1 one and a half,
// 2 two stop bits, paridad 0 none, 1 odd, 2 even (parity checked when not 0), control 0
// none, 1 hardware, 2 XON/XOFF (other values keep the port's own handshake). Reads then
// return at once with what is waiting, and what was waiting is drained. 1 on success;
// 0 when any step fails (a port opened stays in g_CanalAuxiliar until
// CerrarCanalAuxiliar). Shows nothing.
int AbrirCanalAuxiliar(const char* puerto, DWORD baudios, BYTE bitsDatos, BYTE bitsParada,
                       BYTE paridad, int control);
// Closes the channel: the result of the close; 0 when none is open.
int CerrarCanalAuxiliar();
// Writes the text's bytes (without its terminating zero): 1 when all went, else 0.
int EscribirCanalAuxiliar(const char* texto);
// Reads the channel byte by byte into destino, which holds maximo + 1 bytes: the bytes
// read, the terminator fin included, and a NUL after them (kept terminated all along).
// While nothing is waiting it sleeps 100 ms and looks again, for up to 10 s from the
// call. 1 when fin arrived (it stays as the last character); 0 when maximo bytes came
// without it (the rest stays in the port), after the 10 s, when a read fails or no
// channel is open.
int LeerCanalAuxiliar(char* destino, int maximo, char fin);
// With the channel open: waits 2000 ms, then writes STX (0x02), the command and ETX
// (0x03) in one write: 1 when it went whole down the line. 0 at once, nothing sent, for a
// command longer than 253 bytes or without the channel; 0 when the write fails.
int EnviarComandoRadio(const char* comando);
