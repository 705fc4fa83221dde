// The codes table: the project's code database (RegCodigo) in the grid library with the
// symbol that the code symbology file gives each point code. The row action "S" chooses
// the symbol of a point code. After OK the database and then the symbology file are
// written. A symbology entry belongs to every code equal to its code without regard to
// case, and follows its code when the code is renamed.
//
// Columns: code (unique, not empty), type (point or line), layer, colour (the library's
// colour list), symbol (read-only, drawn in the symbol's font).
#pragma once

#include "project/BaseCodigos.h"
#include "tools/tablas/EntradasTablas.h"
#include "tools/tablas/TablaRejilla.h"

class CTablaCodigos : public CTablaRejilla {
 public:
  // The project's code database (or the program's default one) and its symbology file.
  CTablaCodigos();
  // An empty table named after the file, without reading it.
  explicit CTablaCodigos(const char* fichero);

  void LeerRegistros();
  // modo true: for viewing only; false: for editing.
  void MostrarTabla(bool modo);
  // After OK: the code database (sorted by code), then the symbology file. 1 when both
  // were written or there was nothing to write; 0 after an error box otherwise.
  int Guardar();

  void BorrarFila(int fila) override;
  void FijarCelda(int fila, int columna, const char* texto) override;
  void AnadirFila() override;
  // accion 0 on a point code: the symbol chooser.
  void EjecutarAccionFila(int fila, int accion) override;
  unsigned char TieneFilas() override;

  CVectorBloques<RegCodigo> codigos{128};
  CVectorBloques<RegColumnaRejilla> columnas{128};
  CVectorBloques<RegSimbologiaCodigo> simbologia{128};
  char ficheroSimbologia[TAM_FICHERO_TABLA] = "";
  char textoTipos[TAM_FICHERO_TABLA] = "";
  CRejillaDll rejilla;
  char ficheroCodigos[TAM_FICHERO_TABLA] = "";

 private:
  void DefinirColumnas();
  // The index in `simbologia` of the entry of a code; -1 when it has none.
  int BuscarSimbologia(const char* codigo) const;
  // Whether a code other than that of record `fila` still owns the entry of `codigo`.
  bool OtroCodigoUsaSimbologia(int fila, const char* codigo);
  // The entry of record fila's code moves to its new code `nuevo`.
  void RenombrarSimbologia(int fila, const char* nuevo);
  void ElegirSimbolo(int fila);
};
