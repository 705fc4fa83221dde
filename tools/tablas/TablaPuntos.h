// The points table: a points file (RegPunto) in the grid library, the code chosen from
// the project's code database or typed. Saved in row order after OK. The title menu's own
// option deletes the points chosen in the point selection screen; the library's own
// entries mark or delete points with repeated names or coordinates.
//
// Beside the points file a photo index may list the photographs of its points: one line
// per photographed point, the point's name, a blank, then the photo's text. For the points
// file \obra\obra1.pun the index is \obra\obra1_img\obra1.pht.
//
// Columns: name, x, y, z, code (a list of the database's codes, or typed).
#pragma once

#include <string>

#include "project/RegistrosPuntos.h"
#include "tools/tablas/TablaRejilla.h"

constexpr int TAM_TEXTO_FOTO = 256;  // bytes of a photo's text

class CTablaPuntos : public CTablaRegistros<RegPunto> {
 public:
  // An empty table without file.
  CTablaPuntos() = default;
  // The points of the file (its text form chosen by its extension) and the code list of
  // the project's code database.
  explicit CTablaPuntos(const char* ficheroPuntos);

  // The option text of the code column from the project's code database; without a
  // readable database the column has no options (codes are typed).
  void CargarListaCodigos();
  // modo true: for viewing only; false: for editing.
  void MostrarTabla(bool modo);
  // After OK the points are written back into the file in row order (GrabarTablaEnFichero:
  // every line that is no point stays as it stands, an unchanged point's line too). 1 when
  // written or when there was nothing to write; 0 after an error box when the file could not
  // be written (it is then as it was).
  int Guardar();

  void FijarCelda(int fila, int columna, const char* texto) override;
  void AnadirFila() override;
  // Deletes the points chosen in the point selection screen, after a question.
  void EjecutarOpcionMenuTitulo() override;

  // ---- The photo index
  // 1 when a line of the index starts with the point's name (without regard to case); 0
  // when none does or the index cannot be read. Keeps the index path in ficheroFotos.
  int TieneFoto(const char* punto);
  // The photo text of the last line of the point (the rest after the first blank) into
  // destino (TAM_TEXTO_FOTO bytes); empty when the point has none.
  void ObtenerFoto(char* destino, const char* punto);
  // The point's lines renamed to nuevo (their photo text kept), or removed when nuevo is
  // empty; every other line stays as it is. The index is replaced whole, atomically; 1 when
  // it was rewritten, 0 when it cannot be read or written (it is then as it was).
  int RenombrarFoto(const char* punto, const char* nuevo);
  // Whether the photo folder of the points file (\obra\obra1_img) exists; kept in
  // hayCarpetaFotos.
  int ComprobarCarpetaFotos();

  char ficheroFotos[TAM_FICHERO_TABLA] = "";  // the index path, set by TieneFoto
  int hayCarpetaFotos = 0;

 private:
  void DefinirColumnas();
  // The grid rows (from 1, ascending, "%d,") of the current records that are the chosen
  // points of the selection.
  std::string FilasElegidas(CVectorBloques<RegPunto>& puntos, CVectorBloques<int>& elegidos);
  // The photo folder of the points file ("\\obra\\obra1_img") and the name of its files
  // without extension ("obra1").
  void PartesFotos(std::string* carpeta, std::string* nombre) const;
};
