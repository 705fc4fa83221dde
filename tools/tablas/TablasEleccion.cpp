/*
 * Shows the bases or the points table and, once its window has closed, copies the record count,
 * the current row and that row's name for the caller.
 */
#include "tools/tablas/TablasEleccion.h"

#include <cstdio>

#include "tools/tablas/TablaBases.h"
#include "tools/tablas/TablaPuntos.h"

namespace {

// The table shown for viewing only (nothing is saved), then what the user left in it.
template <typename Tabla>
void ElegirEnTabla(Tabla& tabla, RegEleccionTabla* eleccion) {
  tabla.MostrarTabla(true);
  eleccion->numRegistros = tabla.registros.ObtenerNumElementos();
  eleccion->filaActual = tabla.filaActual;
  // With no record at that row, nombre keeps what the caller had in it.
  if (const auto* registro = RegistroDeFila(tabla.registros, tabla.filaActual))
    std::snprintf(eleccion->nombre, sizeof eleccion->nombre, "%s", registro->nombre);
}

}  // namespace

void MostrarTablaDatosEleccion(TablaEleccion tabla, const char* fichero,
                               RegEleccionTabla* eleccion) {
  if (tabla == TABLA_BASES) {
    CTablaBases bases(fichero);
    ElegirEnTabla(bases, eleccion);
  } else {
    // Every value other than TABLA_BASES ends up here.
    CTablaPuntos puntos(fichero);
    ElegirEnTabla(puntos, eleccion);
  }
}
