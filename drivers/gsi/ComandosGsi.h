// The GSI online commands of ZQ_LeicaTC800, ZQ_LeicaTC800Cr and ZQ_LeicaTC303: requests
// "GET/M/WI..", which the instrument answers with a block of GSI words; writes
// "PUT/<word>", settings "SET/<parameter>/<value>" and the motor commands of the TC 303,
// which it acknowledges with "?". A refused command is answered "@W<code>" or
// "@E<code>" (GSI Online for Leica TPS, Warnings and Errors). Replies end with CR LF
// and are read up to the CR.
#pragma once

#include <atomic>

#include "drivers/seriallink/EnlaceSerie.h"

// What the three libraries do differently.
struct VarianteGsi {
  const char* fin;        // the commands' terminator: CR LF (TC 800) or CR
  unsigned pausa;         // ms after an angle reply and before the angles of a full reading
  bool modoLeeRespuesta;  // FijarModoMedicionGsi waits 500 ms and reads the reply (TC 800)
};

// The library's variant; it calls this once, when it is loaded (the default is the CR
// variant without a reply to the measuring mode).
void FijarVarianteGsi(const VarianteGsi* variante);

// The measuring (EDM) mode of the TC 800 libraries, the index 0 to 3 of the table of
// FijarModoMedicionGsi; 1 when the library is loaded.
extern std::atomic<int> g_ModoMedicionGsi;

constexpr int kCapacidadRespuestaGsi = 80;
using RespuestaGsi = char[TamBufferRespuesta(kCapacidadRespuestaGsi)];

// Writes the command followed by the library's terminator; 0 when nothing was written.
int EnviarComandoGsi(const char* orden);
// Reads one reply up to its CR; 0 when none arrived within the library's time-out.
int LeerRespuestaGsi(RespuestaGsi respuesta);
// 1 when the reply is the acknowledgement "?" (blanks and line ends around it allowed).
int EsAcuseGsi(const char* respuesta);
// Reads a reply and returns 1 only when it is the acknowledgement: no reply, an error
// reply ("@W...", "@E...") or anything else is 0.
int AcuseGsi();

// The settings command of a measuring mode index: 0 "SET/161/1" infrared standard,
// 1 "SET/161/0" infrared precise, 2 "SET/161/6" laser standard, 3 "SET/161/7" laser
// precise; null for any other index.
const char* OrdenModoMedicionGsi(int indice);
// Sends the command of the index and makes it g_ModoMedicionGsi; the TC 800 then waits
// 500 ms and the reply must be the acknowledgement. 0 when the index is outside 0 to 3
// (nothing sent, the mode kept), when nothing was written or the TC 800's instrument
// did not acknowledge.
int FijarModoMedicionGsi(int indice);
// After a measuring-mode command of ZQ_LeicaTC800Cr and ZQ_LeicaTC303: the question
// beep, then the acknowledgement must come; then the library's pause. 1 when it came.
int ConfirmarModoMedicionGsi();

// Both angles ("GET/M/WI21/WI22"), in gons; the port must be open and purged. 1 with
// both, 0 with both untouched.
int LecturaAngularGsi(double* hz, double* v);
// The full reading after the library's measuring-mode step `prepararModo` (1 to go on):
// "GET/M/WI32" (the horizontal distance, word 32), the library's pause, then the angles.
// Beeps and returns 1 with all three; shows "lectura angular" when the angles could not
// be read after the distance, and a box naming the unit when a distance or an angle came
// in a unit other than metres or gons; 0 with the three untouched on any failure.
int LecturaCompletaGsi(double* hz, double* v, double* distancia, int (*prepararModo)());
// Sets the horizontal circle: "PUT/21...2+<field> " with the angle brought into
// [0, 400) in 0.00001 gon. 1 when the instrument acknowledged.
int OrientarGsi(double hz);
// The station: "PUT/84...0", "PUT/85...0", "PUT/86...0" with easting, northing and
// height in whole millimetres, each acknowledged before the next. Nothing is sent when
// any of them does not fit the eight-character field.
int EnviarCoordenadasGsi(double x, double y, double z);
// The instrument height: "PUT/88...0" in whole millimetres; the port must be open (no
// purge first). A failed exchange purges the port.
int EnviarAlturaGsi(double altura);
// "SET/36/1" or "SET/36/0"; the reply is not read. 0 when nothing was written.
int PunteroLaserGsi(int activar);
// The access word "GLIMVATE" that must precede every motor command of the TC 303;
// 1 when the instrument acknowledged it.
int PalabraAccesoGsi();
