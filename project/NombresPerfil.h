// Profile names in point codes. The profile survey codes its points with parts separated
// by commas: the survey code of the configuration (codigoEspecial1) or its start variant
// ((0,10,31) with the code), then the name of the profile. Both operations read the
// configuration from its file each time.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

// Replaces the code (a buffer of 256 bytes) by the profile name it carries: of two parts
// whose first is the survey code (without regard to case), the second; of three parts,
// the third; otherwise an empty text. 1; 0 with an empty text when the configuration
// cannot be read (its error box shown).
int ObtenerNombrePerfilDeCodigo(char* codigo);
// True when, after the points that start the profile `nombre`, a later point starts
// another profile (first part the start variant, second part another name). False when
// the configuration cannot be read.
bool ExistePerfilPosterior(const CVectorBloques<RegPunto>& puntos, const char* nombre);
