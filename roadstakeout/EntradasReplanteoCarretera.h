// What the road stake-out screens ask of screens built elsewhere, as settable entries
// (the program installs them at start-up; tests answer them).
#pragma once

#include <functional>

// The vertex picked last in the cross-section view: its code, offset ("%0.3lf") and its
// section's chainage; all empty when none was picked.
struct RegSeleccionSeccion {
  char codigo[257] = "";
  char desplazamiento[64] = "";
  char pk[64] = "";
};

// Runs the cross-section view modally at the chainage (1e8: the first section), with or
// without switching cross-section files; 1 when it ended with OK (*seleccion filled).
// Unset: the screens offer no ">>".
extern std::function<int(double pk, bool cambiarFichero, RegSeleccionSeccion* seleccion)>
    g_AbrirVistaSeccionReplanteo;
