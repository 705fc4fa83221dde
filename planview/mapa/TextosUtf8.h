// Characters of UTF-8 texts, for the limits that the map screens give in characters (the
// info panel's 63 a line, the layer list's 11 a column title).
#pragma once

#include <string>

// The characters of the text (bytes that start a character).
int ContarCaracteresUtf8(const std::string& texto);
// The text's first `maximo` characters, never cutting a character.
std::string CortarCaracteresUtf8(const std::string& texto, int maximo);
