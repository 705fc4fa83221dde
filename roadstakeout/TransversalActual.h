// The current cross-section file of the road screens (g_FicheroTransversalActual, shared
// with the cross-section tools and the project drawing): one of the project's files TRA1
// to TRA10, empty at start-up and kept for the program run. A set-up's or the section
// view's choice replaces it; the cross-section screens set it to the project's first
// file when they find it empty. User-interface thread only.
#pragma once

#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "core/VectorBloques.h"

class CComboBox;

// The road screens' name for it.
inline char (&g_RutaTransversalActual)[TAM_RUTA] = g_FicheroTransversalActual;

// Sets the path (cut to 255 characters).
void FijarRutaTransversalActual(const char* ruta);

// Fills the combo from its entry `primero` on with the files' names (no folder, no
// extension), in the project's order; the current file becomes the first file when it is
// empty. Selects and returns the entry of the current file (compared without case), else
// `porDefecto`.
int LlenarComboTransversales(CComboBox* combo, CVectorBloques<RegCadena>& ficheros, int primero,
                             int porDefecto);
