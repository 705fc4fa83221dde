// Numbers, chainages and fields of the foreign formats, as every import library reads
// them. Nothing here reports: a text that is not a number reads as 0, a field past the
// end of a line is empty, and each reader decides what an absent field means.
#pragma once

#include <string>
#include <string_view>

namespace plugins {

// The number at the start of the text (leading white space passed over; reading stops at
// the first character that is not part of a decimal number: sign, digits, one point,
// exponent). True with *valor set when there is one and it is finite; "nan", "inf",
// "0x10" and "1e999" are no numbers here, so no reader ever takes a non-finite value.
bool LeerPrefijoNumerico(std::string_view texto, double* valor);
// True with *valor set when the whole text (blanks around it allowed) is one finite
// decimal number: a header word, "nan", "12abc" or "1,5" is not.
bool LeerNumeroCompleto(std::string_view texto, double* valor);
// True when the whole text (blanks around it allowed) is written as a number that has no
// finite value: "nan", "inf" or "infinity" in any case and with or without a sign, or a
// decimal number that a double cannot hold ("1e999", "1,5e999", "1e-999"). The readers that pass
// over lines which are no data refuse such a line instead: it is data that cannot be
// taken, and leaving it out would change what the file says.
bool EsNumeroNoFinito(std::string_view texto);
// As LeerPrefijoNumerico with the first ',' of the text read as the decimal point.
bool LeerNumeroConComa(std::string_view texto, double* valor);
// The value of LeerNumeroConComa, 0 when there is none. The char* form also replaces
// the first ',' of the text by '.' in place, as the readers' fields expect.
double LeerNumeroConComa(std::string_view texto);
double LeerNumeroConComa(char* texto);

// A station as the InRoads reports write it, in metres: "1+234.56" is 1234.56 (the
// kilometres before the first '+', the metres after it, "3+" is 3000); a leading '-'
// makes the whole station negative ("-0+020" is -20, "-1+200" is -1200); a text without
// '+' is a plain number of metres ("-150.00" is -150, "250,5" is 250.5).
double LeerEstacion(std::string_view texto);
// A station of the InRoads cross-section report: k+m texts as LeerEstacion, signed; a
// text without '+' counts as kilometres ("0.5" is 500).
double LeerEstacionSeccion(std::string_view texto);
// The same two, true with *valor set only when the text holds a station: a number, or a
// k+m form with a number on at least one side of the '+' ("Station", "abc+" are none).
bool LeerEstacion(std::string_view texto, double* valor);
bool LeerEstacionSeccion(std::string_view texto, double* valor);

// Reads the n numbers at the start of the line that `separador` parts, with any white
// space around each separator (as the C library's format "%lf , %lf , ..." reads them);
// what follows the last one is not looked at. True with valores[0..n-1] set when all n
// are there and finite; the line "1, 2,3 ,x" holds three numbers and not four.
bool LeerNumerosSeparados(std::string_view linea, char separador, double* valores, int n);

// The text from column `columna` (1 is the first character) on, cut to `ancho`
// characters; empty when the column lies past the end of the line.
std::string ExtraerColumnas(std::string_view linea, int columna, int ancho);

// 1 when the text is not empty and either its value is not 0 or its last character is
// '0': "0.000" and "12.5" are numbers; "", " ", "-" and "0.000\n" are not.
int EsCampoNumerico(std::string_view texto);

// The number of fields of the line split at blanks only (a tab does not separate).
int ContarCampos(std::string_view linea);

// True when the two texts are equal but for the case of ASCII letters.
bool IgualSinCaso(std::string_view a, std::string_view b);

// The whole-number value of a field that is an integer and nothing else (an optional
// sign, digits, blanks around): true with *valor set; "12A", "1.5" and "" are not.
bool LeerEnteroCompleto(std::string_view texto, long long* valor);

// The field cut to at most `maximo` bytes, never in the middle of a UTF-8 character.
std::string CortarTexto(std::string_view texto, size_t maximo);

// Removes every white-space character (blank, tab, CR, LF, VT, FF), in place.
void QuitarBlancos(std::string* texto);
// Removes white space (blank, tab, CR, LF, VT, FF) at both ends or at the end only.
std::string_view RecortarBlancos(std::string_view texto);
std::string_view RecortarBlancosDerecha(std::string_view texto);

}  // namespace plugins
