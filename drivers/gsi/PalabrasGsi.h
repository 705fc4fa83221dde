// GSI data words, the form in which Leica instruments send their readings and take
// values. A reply is a block of words, each followed by a blank:
//   positions 1-2   word number (21 horizontal angle, 22 zenith angle, 31 slope distance,
//                   32 horizontal distance, 84 to 86 station, 88 instrument height)
//   positions 3-6   information about the value; position 6 is its units digit
//   position 7      sign, '+' or '-'
//   positions 8-... the value: 8 characters in a GSI-8 block, 16 in a GSI-16 block, which
//                   starts with '*'; right-aligned and padded with '0'
// Words are read by position, never by searching for a sign: a word out of place or in
// another unit is no reading.
#pragma once

#include <cstdint>

constexpr int kPalabraHz = 21;
constexpr int kPalabraV = 22;
constexpr int kPalabraDistanciaInclinada = 31;
constexpr int kPalabraDistanciaHorizontal = 32;

// Units digits (position 6).
constexpr char kUnidadMetroMm = '0';           // metres, last digit 1 mm
constexpr char kUnidadGon = '2';               // 400 gon, last digit 0.00001 gon
constexpr char kUnidadMetroDecimaMm = '6';     // metres, last digit 0.1 mm
constexpr char kUnidadMetroCentesimaMm = '8';  // metres, last digit 0.01 mm
// The units the drivers refuse.
constexpr char kUnidadPieMilesima = '1';       // feet, last digit 1/1000 ft
constexpr char kUnidadGradoDecimal = '3';      // 360 degrees, decimal
constexpr char kUnidadGradoSexagesimal = '4';  // 360 degrees, minutes and seconds
constexpr char kUnidadMil = '5';               // 6400 mil
constexpr char kUnidadPieDiezmilesima = '7';   // feet, last digit 1/10000 ft

constexpr int kMaxPalabrasGsi = 16;

struct PalabraGsi {
  int numero;     // word number, 0 to 99
  char unidades;  // the units digit
  bool numerica;  // the value is all digits
  int64_t valor;  // the value with its sign, when numerica
};

struct BloqueGsi {
  PalabraGsi palabras[kMaxPalabrasGsi];
  int cuantas;
};

// Splits a reply into its words. Blanks and line ends before the block are skipped (the
// line feed of the previous reply's CR LF); the block ends at CR, LF or the end of the
// text, and the blank after its last word may be missing. 1 when the whole block is made
// of well-formed words: two digits, four information characters (digits or '.'), a sign
// and a value of 8 characters (16 after '*') without blanks. 0 otherwise, and for an
// empty block or one of more than kMaxPalabrasGsi words.
int DividirBloqueGsi(const char* texto, BloqueGsi* bloque);

// The angle of a word: word number `numero`, units 400 gon and a numeric value that is
// not negative; 1 with the angle in gons, 0 (and *gons untouched) otherwise.
int AnguloPalabraGsi(const PalabraGsi& palabra, int numero, double* gons);
// The length of a word in metres: a numeric value that is not negative with a metric
// units digit (1 mm, 0.1 mm or 0.01 mm); 1 with the length, 0 otherwise. The caller
// checks the word number.
int LongitudPalabraGsi(const PalabraGsi& palabra, double* metros);

// The unit of the first angle or distance word of a reply (words 21, 22, 31, 32) whose
// units the drivers do not read, named for the user ("grados sexagesimales", "pies");
// null when every such word is in gons or metres, or the reply is no block.
const char* UnidadAjenaGsi(const char* respuesta);
// Shows the box that tells the user which unit the instrument sent and that it must be
// set to gons and metres, when UnidadAjenaGsi finds one in the reply; 1 when shown.
int AvisarUnidadAjenaGsi(const char* respuesta);

// The two angles at the start of a block, words 21 and 22 (the reply to an angle
// request of both GSI families); 1 with both, 0 with both untouched.
int LeerAngulosGsi(const char* respuesta, double* hz, double* v);

// A full reading of the one-letter requests: `previas` words that are not used (the
// point number of the TC 1100), then the words 21, 22 and 31 or 32. 1 with the angles in
// gons and the horizontal distance in metres (a slope distance times sin v); 0 with the
// three untouched.
int LeerLecturaLetraGsi(const char* respuesta, int previas, double* hz, double* v,
                        double* distancia);

// The value field the drivers write: `magnitud` in decimal padded with '0' on the left
// to eight characters, into campo (at least 9 bytes). 0, campo empty, when the
// magnitude is negative or needs more than eight digits.
int FormatearEnteroGsi(int64_t magnitud, char* campo);
// The sign and field of the whole part of valor x 10^decimales: '+' for zero and
// positive values, '-' with the absolute value for negative ones. 0 when the value is not
// finite or its whole part does not fit the eight characters.
int CampoConSignoGsi(double valor, int decimales, char* signo, char* campo);
