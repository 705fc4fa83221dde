// The current cross-section file of the road screens (g_FicheroTransversalActual, shared
// with the cross-section tools and the project drawing): one of the project's files TRA1
// to TRA10, empty at start-up and kept for the program run. A set-up's or the section
// view's choice replaces it; the cross-section screens set it to the project's first
// file when they find it empty. User-interface thread only.
#pragma once

#include "core/Rutas.h"

// The road screens' name for it.
inline char (&g_RutaTransversalActual)[TAM_RUTA] = g_FicheroTransversalActual;

// Sets the path (cut to 255 characters).
void FijarRutaTransversalActual(const char* ruta);
