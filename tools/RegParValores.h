// Two named values kept in a one-line text file: "valor1,valor2,". The units settings
// screen holds one, built with its defaults.
#pragma once

struct RegParValores {
  char ruta[257] = "";           // device path of the file
  char valor1[257] = "Ninguno";  // at most 256 characters
  char valor2[257] = "Ninguno";
};

// Reads both values from the first line of `ruta` (a last line without a line end is a
// line; empty pieces between commas are passed over, as the values never hold a comma;
// anything after the second value is ignored). 1 when both were read; else an error box,
// (2,9,10) when the file cannot be opened or is empty, (2,9,11) without a first value,
// (2,9,12) without a second, and 0 with the record as it was. A value longer than its
// field is cut at a character.
int LeerParValores(RegParValores* registro);
// Replaces the file, atomically, by the line "valor1,valor2,". A value holding a comma or a
// line end could not be read back: error (2,9,256) and 0, nothing written. A file that
// cannot be written: error (2,9,13) and 0, the old file as it was.
int GrabarParValores(const RegParValores* registro);
