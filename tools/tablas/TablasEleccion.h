// The bases and points tables shown for a choice, as the instrument's screens ask for them
// (instrument/pantallas/EleccionTabla.h): the program installs this at start-up.
#pragma once

#include "instrument/pantallas/EleccionTabla.h"

// The bases table (CTablaBases) or the points table (CTablaPuntos) of the file, shown for
// viewing only (nothing is saved); the records it held, the row tapped last and that row's
// record's name into *eleccion.
void MostrarTablaDatosEleccion(TablaEleccion tabla, const char* fichero,
                               RegEleccionTabla* eleccion);
