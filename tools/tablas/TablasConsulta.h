// The read-only tables: the elements of an axis file (CTablaEjes), the vertices of a
// vertical alignment file (CTablaRasantes) and the stake-out results file
// (CTablaResultados). None of them writes its file. The row action of the first two
// chooses a row and closes the table; their commands then open the editor on it.
#pragma once

#include "core/ResultadosReplanteo.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"
#include "tools/tablas/TablaRejilla.h"

// The axis elements. Columns: kind, chainage, x, y, azimuth (display angle unit),
// parameter, radius, length (to the next element, as shown; 0.000 for the last).
class CTablaEjes : public CTablaRegistros<RegElementoEje> {
 public:
  explicit CTablaEjes(const char* ficheroEje);

  void LeerRegistros();
  void MostrarTabla(bool modo);

  // accion 0: the element is chosen (filaElegida, elegida) and the table closes.
  void EjecutarAccionFila(int fila, int accion) override;
  // The axis is only looked at: a row is never deleted from it.
  void BorrarFila(int) override {}

  int filaElegida = -1;
  unsigned char elegida = 0;

 private:
  void DefinirColumnas();
  void TextosFila(int i, std::string* celdas);
};

// The vertical alignment's vertices. Columns: chainage, height, parameter, tangent length
// (4 decimals), fifth value.
class CTablaRasantes : public CTablaRegistros<RegVerticeRasante> {
 public:
  explicit CTablaRasantes(const char* ficheroRasante);

  // Every vertex of the file (the vertices before a line that is not one, when there is
  // such a line); elegida cleared.
  void LeerRegistros();
  void MostrarTabla(bool modo);

  void FijarCelda(int fila, int columna, const char* texto) override;
  void AnadirFila() override;
  // accion 0: the vertex is chosen (filaElegida, elegida) and the table closes.
  void EjecutarAccionFila(int fila, int accion) override;

  int filaElegida = -1;
  unsigned char elegida = 0;

 private:
  void DefinirColumnas();
};

// The stake-out results. Columns: time and date, comment, x, y, z, name (a list cell of
// the code database's codes), dX, dY, dZ. No insert, delete, undo or search.
class CTablaResultados : public CTablaRegistros<RegResultado> {
 public:
  explicit CTablaResultados(const char* ficheroResultados);

  void LeerRegistros();
  // The option text of the name column from the code database (an empty list when it
  // cannot be read).
  void CargarListaCodigos();
  void MostrarTabla(bool modo);
  // The results file is never written: 1.
  int Guardar() { return 1; }

  void AnadirFila() override;

 private:
  void DefinirColumnas();
};
