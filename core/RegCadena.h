// A text element of the program's lists of names, paths and codes: 256 characters and
// the terminating zero (one more byte than a path needs, as the lists have always had).
#pragma once

#include <cstdio>

class RegCadena {
 public:
  RegCadena() { texto[0] = '\0'; }
  // Not explicit, so that a list of texts takes a plain text: lista.Anadir("abc").
  RegCadena(const char* origen) { std::snprintf(texto, sizeof texto, "%s", origen ? origen : ""); }
  ~RegCadena() {}

  char texto[257];
};
