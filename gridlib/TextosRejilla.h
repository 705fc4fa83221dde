// Text helpers of the grid library on UTF-8 texts.
#pragma once

#include <string>
#include <vector>

// Characters (not bytes) of the text.
std::size_t CaracteresUtf8(const std::string& texto);
// The first n characters.
std::string PrimerosCaracteresUtf8(const std::string& texto, int n);
// Upper case of the letters of ASCII and Latin-1 (a-z, à-þ but ÷); other bytes as they are.
std::string MayusculasUtf8(const std::string& texto);
bool TextosIgualesSinMayusculas(const std::string& a, const std::string& b);
// A catalogue format with one "%s" filled in.
std::string Formatear(const char* formato, const char* texto);
// The grid rows of a list "2,5": whole numbers from 1 to filas - 1, sorted ascending,
// each once; anything else in the list is dropped.
std::vector<int> FilasDeTexto(const char* texto, int filas);
