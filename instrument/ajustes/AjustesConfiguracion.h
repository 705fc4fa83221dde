// What the settings screens share: how they store what the surveyor changed, and how
// they read the numbers typed into their fields.
//
// A settings screen edits a record of its own, never the program's shared record while it
// runs. On OK it reads config.ini afresh, sets only its own fields on that record, writes
// it back whole (atomically: a failed write leaves the file as it was) and only then
// reloads the shared record from the file, so that the rest of the program sees what is
// stored and nothing else. A screen opened from another one (the serial line from the
// instrument choice) thus never loses or undoes what the other stored.
#pragma once

#include <functional>
#include <initializer_list>

#include "core/Configuracion.h"

class CWnd;

// The screen's fields set on the record read afresh from config.ini.
using CambioConfiguracion = std::function<void(RegConfiguracion& registro)>;

// Reads config.ini, applies the change, writes the record back and reloads the shared
// record. 1 when all was done. 0 when config.ini could not be read (the reader's error
// (2,8,97) shown), when it could not be written (error box with catalogue text
// (2, grupoError, indiceError); the file and the shared record as they were) or when it
// could not be read back (2,8,97).
int GuardarCambiosConfiguracion(const CambioConfiguracion& cambio, int grupoError,
                                int indiceError);

// The whole number that a text starts with (blanks, an optional sign and decimal digits);
// 0 when it starts with none. Values beyond an int are held at its limits.
int EnteroDeTexto(const char* texto);

// A control's text from the catalogue: (2, grupo, indice) of EST.MSG unless another
// catalogue file is given.
struct TextoControl {
  int id;
  int grupo;
  int indice;
  int fichero = 2;
};
// Sets each control's text from the catalogue.
void EstablecerTextos(CWnd* pantalla, std::initializer_list<TextoControl> textos);
