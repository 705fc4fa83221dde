// The code of a point reading: its first code, the codes the program keeps for itself, and
// the code the next point of a line carries.
#pragma once

// The first code of a code text (codes are joined with ","), without leading or trailing
// blanks, into primero (tamano bytes).
void PrimerCodigo(const char* texto, char* primero, int tamano);
// 1 and the catalogue triple of the message when the first code is one the program keeps
// for the alignment, cross-section or profile surveys ((0,10,30), (0,10,33), (0,10,51),
// compared without regard to case): (0,10,36), (0,10,37) or (0,10,54).
int CodigoReservado(const char* primero, int* fichero, int* grupo, int* indice);
// The code the next point takes after a point of this code: a line's start or end keyword
// (" I", " F", " C" after the code) is dropped, so that the next point continues the line.
void CodigoSiguientePunto(const char* codigo, char* siguiente, int tamano);
