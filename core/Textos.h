// Small text helpers on 8-bit (UTF-8) texts.
#pragma once

#include <cstddef>

// Removes trailing white space (blank, tab, LF, CR, VT, FF) in place.
void RecortarBlancosFinales(char* texto);
// Removes leading white space in place; a text of white space only is left as it is.
void RecortarBlancosIniciales(char* texto);
// Removes every white-space character in place.
void QuitarBlancos(char* texto);
// 1 and the value in *valor when the whole text is a finite decimal number: an optional
// sign, digits with at most one decimal point (one digit at least), an optional exponent;
// blanks around it are allowed.
// Every file reader takes its numbers through it, so that a header word, "nan", "inf",
// "1e999", "12abc" or "1,5" is never stored as a coordinate. 0 otherwise (*valor untouched).
int LeerNumeroDecimal(const char* texto, double* valor);
// Copies at most tam - 1 bytes of origen (null reads as "") into destino and ends the copy,
// cutting before a UTF-8 character that does not fit whole.
void CopiarTextoAcotado(char* destino, int tam, const char* origen);
// 1 when the two texts are equal without regard to case, else 0.
int TextosIguales(const char* a, const char* b);
// The text from character `posicion` (from 1) on, cut to `longitud` characters, in a
// buffer of this thread that the next call overwrites.
char* ExtraerSubcadena(const char* texto, int posicion, int longitud);
// Does nothing with the text; 0.
int DescartarAviso(const char* texto);
// The text unchanged.
const char* DescartarMensaje(const char* texto);
// Copies the text into a field of `tamano` bytes (at least 1), cut where needed at the last
// whole UTF-8 character that fits; the field always ends in a zero. A null text is empty.
// 1 when the text fitted whole, 0 when it was cut.
int CopiarTextoEnCampo(char* campo, std::size_t tamano, const char* texto);
// Cuts the text in place to at most `maximo` bytes, never inside a UTF-8 character; 1 when it
// was cut.
int CortarTextoUtf8(char* texto, std::size_t maximo);
// Drops the sign of every number in the text whose digits are all zero ("-0.000" becomes
// "0.000"): a value that rounds to zero is shown without a sign. In place.
void QuitarSignoCeroNegativo(char* texto);
