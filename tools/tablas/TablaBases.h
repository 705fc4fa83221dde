// The bases table: the project's control points (bases file, RegBase) in the grid
// library, edited row by row; the row action "k" computes a base's UTM point scale factor
// from its coordinates. Saved sorted by name (without regard to case) after OK.
//
// Columns: name, x, y, z, description, scale factor k (7 decimals).
#pragma once

#include "project/RegistrosPuntos.h"
#include "tools/tablas/TablaRejilla.h"

class CTablaBases : public CTablaRegistros<RegBase> {
 public:
  // An empty table without file and without columns.
  CTablaBases() = default;
  // Every readable base of the file (a missing file gives an empty table).
  explicit CTablaBases(const char* ficheroBases);

  // modo true: for viewing only (no "k" button); false: for editing.
  void MostrarTabla(bool modo);
  // After OK, the bases sorted by name without regard to case are written back into the
  // file (GrabarTablaEnFichero: every line that is no base stays as it stands). 1 when
  // written or when there was nothing to write; 0 after an error box when the file
  // could not be written (it is then as it was).
  int Guardar();

  void FijarCelda(int fila, int columna, const char* texto) override;
  void AnadirFila() override;
  // accion 0: the UTM point scale factor of the base (zone asked once per table).
  void EjecutarAccionFila(int fila, int accion) override;

  int husoUtm = 0;  // UTM zone of the scale-factor action; 0 until asked

 private:
  void DefinirColumnas();
  void CalcularFactorUtm(int fila);
};
