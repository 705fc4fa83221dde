/*
 * Gives the name of a base picked by the user. ElegirBaseDeTabla goes through the function set
 * with FijarPantallaEleccionBase, if there is one, and otherwise opens the bases table and takes
 * its current row.
 */
#include "setup/pantallas/EleccionBase.h"

#include <atomic>
#include <cstdio>

#include "tools/tablas/TablaBases.h"

namespace {

std::atomic<PantallaEleccionBase> g_EleccionBase{nullptr};

// The bases table in its choosing form.
int ElegirEnTablaBases(const char* ficheroBases, char* nombre) {
  CTablaBases tabla(ficheroBases);
  tabla.MostrarTabla(true);
  const RegBase* base = tabla.registros.ObtenerNumElementos() > tabla.filaActual &&
                                tabla.filaActual >= 0
                            ? tabla.registros.ObtenerElemento(tabla.filaActual)
                            : nullptr;
  if (!base || base->nombre[0] == '\0') return 0;
  std::snprintf(nombre, sizeof base->nombre, "%s", base->nombre);
  return 1;
}

}  // namespace

void FijarPantallaEleccionBase(PantallaEleccionBase pantalla) {
  g_EleccionBase = pantalla;
}

int ElegirBaseDeTabla(const char* ficheroBases, char* nombre) {
  nombre[0] = '\0';
  // A single read of the atomic, so the pointer tested is also the pointer called.
  PantallaEleccionBase pantalla = g_EleccionBase;
  return pantalla ? pantalla(ficheroBases, nombre) : ElegirEnTablaBases(ficheroBases, nombre);
}
