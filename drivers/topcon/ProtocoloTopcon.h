// The Topcon command protocol (ZQ_TopconGTS9000, ZQ_GTS302R). Every command travels as
// a frame: the command text, its block check as three decimal digits, ETX (0x03); the
// GTS-300 library adds CR LF after the ETX. The instrument acknowledges a command with
// the line 0x06 "006" ETX and refuses it with 0x15 "021" ETX, and sends its data as
// lines that end, as its commands do, with the block check of their text and ETX; every
// reply is read up to LF (80 bytes). After a data line the controller answers with the
// same ACK frame, or with the NAK frame when the line came empty.
#pragma once

#include <string_view>

#include "drivers/seriallink/EnlaceSerie.h"

// Capacity of a reply line.
constexpr int kCapacidadLineaTopcon = 80;
using LineaTopcon = char[TamBufferRespuesta(kCapacidadLineaTopcon)];

// The block check of a command: the exclusive-or of all its characters (0 to 255),
// written as "%03d" in the frame. "C" gives 67, "Z10" 91, "TMS" 74.
int CalcularBccTopcon(const char* texto);

// Writes the frame of `texto` (its check and ETX) followed by `tras` ("" or "\r\n") in one
// write; 0 when the frame would not fit (a command is never cut), no port is open or the
// write failed.
int EnviarTramaTopcon(const char* texto, const char* tras = "");
// The controller's answers to a data line: 0x06 "006" ETX and 0x15 "021" ETX.
int EnviarAckTopcon();
int EnviarNakTopcon();

// One reply line up to LF into `linea`; the link's result (1 when the LF came).
int LeerLineaTopcon(LineaTopcon linea);
// Reads a line: 1 only when it is the instrument's acknowledgement.
int LeerAckTopcon();
// 1 when the line is the acknowledgement 0x06 "006" ETX.
int EsAckTopcon(const char* linea);
// 1 when the line is the refusal 0x15 "021" ETX.
int EsNakTopcon(const char* linea);
// 1 when the line holds nothing but its line end (CR, LF, ETX) or nothing at all.
int LineaVaciaTopcon(const char* linea);

// The text of a data line, without its check and its line end. A line framed with ETX
// carries its check in the three characters before the ETX, and they must be the block
// check of all the text before them: a digit changed by line noise on the way makes the
// line no reading (0) rather than a wrong value. A line without ETX carries no check and
// is taken up to its line end (CR or LF).
int TextoLineaDatosTopcon(const char* linea, std::string_view* texto);

// The four readers of data lines below take the text TextoLineaDatosTopcon gives: a line
// whose check does not match is no reading, as a line without its fields is.

// An angle field of the GTS-9000: digits with the decimal point implied after the third
// (value = number / 10^(digits - 3)), in gons: "0901234" is 90.1234, "12345678" is
// 123.45678. 0 when the field has fewer than three digits or anything but digits.
int CampoAnguloTopcon(std::string_view campo, double* gons);
// The angle line of the GTS-9000: from its second character the first field split at
// '<', '+', '-' and 'g' is the zenith angle, the next one split at '+', '-' and 'g' the
// horizontal angle; signs are no part of the fields. 1 with both (outputs untouched
// otherwise).
int LeerAngulosGts9000(const char* linea, double* v, double* hz);
// The distance line of the GTS-9000: the eight characters from the fourth one, all
// digits, in the instrument's units (mm, or 0.1 mm in precise mode). 1 with the number.
int LeerDistanciaGts9000(const char* linea, double* unidades);

// An angle DDDMMSS (degrees, minutes, seconds) in gons: degrees = DDD + (MM x 60 + SS) /
// 3600, gons = degrees x 10 / 9. 0 when minutes or seconds are 60 or more, or the value
// is negative.
int AnguloDDDMMSS(long long valor, double* gons);
// The two angles of a GTS-300 line: the zenith angle's digits up to '+', the horizontal
// angle's digits, then the unit letter of both: 'd' (or nothing) degrees as DDDMMSS, 'g'
// gons as the GTS-9000's angle field. Any other unit (mils) is no reading. 1 with both in
// gons.
// The angle line of the GTS-300: a type character, then the two angles.
int LeerAngulosGts302R(const char* linea, double* v, double* hz);
// The measurement line of the GTS-300: a type character, the distance's sign ('+'; a
// negative distance is no reading), the number up to 'm', the slope distance in mm, then
// the two angles. 1 with all three (mm, gons).
int LeerMedidaGts302R(const char* linea, double* inclinada, double* v, double* hz);
