// The numbers of a field-book record as its editors show them and read them back: angles
// in the display angle unit with four decimals, lengths in metres with three, and the
// checks of what the surveyor typed.
#pragma once

#include <string>

#include "platform/ui/afxwin.h"

// A value shown in an editor: its text and the stored value it stands for.
struct ValorMostrado {
  std::string texto;
  double valor = 0;
};

// An angle in gons written in the display unit with "%0.4lf".
ValorMostrado MostrarAnguloLectura(double gons);
// A length (or any value shown as stored) with "%0.3lf".
ValorMostrado MostrarLongitudLectura(double metros);

// Reads back one field of a reading editor while saving (nothing otherwise). The text must
// be a number (the validator's own warning); an angle is converted from the display unit
// to gons and must be below a full turn (error (2,6,44)); the value must be 0 or more
// (error (f,g,i)). A text left as it was shown gives the stored value unrounded, so that
// an untouched field never changes the record. A failure puts the focus on the field and
// stops the exchange.
void LeerValorLectura(CDataExchange* dx, int id, bool angulo, const ValorMostrado& mostrado,
                      int f, int g, int i, double* valor);
// Reads back the code field while saving into codigo (at most 256 characters); a tab or a
// line end, which would split the record's line in the field book, is refused (the
// check's own warning) with the focus on the field.
void LeerCodigoLectura(CDataExchange* dx, int id, char (&codigo)[257]);
