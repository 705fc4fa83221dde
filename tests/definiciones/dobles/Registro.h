// One class of one header, included by both files of the program: one definition.
#pragma once

struct RegUnico {
  int valor = 0;
  int Doble() const { return 2 * valor; }
};
