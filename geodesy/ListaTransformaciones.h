// A list of transformation definitions (the "*.trf" files of a folder) with the
// table model an editing screen reads: folder listing, saving, lookup by name
// and the filling of a combo box.
#pragma once

#include "core/VectorBloques.h"
#include "geodesy/DefinicionesTransformacion.h"

class CComboBox;  // the platform's combo box (platform/ui)

// The table model of an editable list, as an editing screen reads it.
class CModeloListaEditable {
 public:
  virtual ~CModeloListaEditable() = default;
  virtual int NumColumnas() = 0;
  virtual const char* TituloColumna(int columna) = 0;
  virtual const char16_t* TituloColumnaW(int columna) = 0;
  virtual double AnchoColumna(int columna) = 0;  // share of the width
  virtual int NumFilas() = 0;
  virtual const char* TextoCelda(int fila, int columna) = 0;
  virtual const char16_t* TextoCeldaW(int fila, int columna) = 0;
  virtual int Anadir() = 0;
  virtual int Editar(int fila) = 0;
  virtual int Eliminar(int fila) = 0;
  virtual int Duplicar(int fila) = 0;
};

class CListaTransformaciones;

// Lets the user edit a definition (nueva 1 for a new one); non-zero accepts,
// 0 cancels.
using FuncionEdicionTransformacion = int (*)(RegTransformacion* definicion, int nueva,
                                             CListaTransformaciones* lista);

class CListaTransformaciones : public CVectorBloques<RegTransformacion>,
                               public CModeloListaEditable {
 public:
  // The callback may be null: then nothing can be added, edited or duplicated.
  explicit CListaTransformaciones(FuncionEdicionTransformacion editar = nullptr)
      : CVectorBloques<RegTransformacion>(128), funcionEdicion(editar) {}

  // Appends every "*.trf" file of the device folder that reads as a
  // definition, in name order without regard to case; files that do not read
  // are skipped silently.
  void LeerCarpeta(const char* carpeta);
  // Writes every definition to its ruta, or when it has none to the folder
  // joined to its name and ".trf" (ruta is not changed); such a file is
  // replaced only when it holds a definition of the same name (an earlier save),
  // never the file of another definition nor one that is no definition. 1 when
  // every one was written; 0 when some could not be (the others are still
  // written).
  int GuardarTodas(const char* carpeta);
  // The first definition whose name equals the given one without case; null when none.
  RegTransformacion* Buscar(const char* nombre);
  // 1 when the name can name a definition (NombreTransformacionValido) and no
  // definition of the list has it.
  int NombreValido(const char* nombre);
  // Fills the combo box (emptied first): "--Ninguno--" first when conNinguno
  // is set, then every name; selects the last definition whose name equals
  // seleccion without case, else "--Ninguno--" when present, else nothing.
  void RellenarCombo(CComboBox& combo, const char* seleccion, int conNinguno);

  // The table model: columns "Nombre" and "Tipo".
  int NumColumnas() override;
  const char* TituloColumna(int columna) override;
  const char16_t* TituloColumnaW(int columna) override;
  double AnchoColumna(int columna) override;
  int NumFilas() override;
  const char* TextoCelda(int fila, int columna) override;
  // Into this list's buffer of 256 wide characters, which the next call overwrites.
  const char16_t* TextoCeldaW(int fila, int columna) override;
  // A new definition handed to the callback until its name is valid and new; 1
  // when appended, 0 on cancel or without a callback.
  int Anadir() override;
  // Appending a definition as it is (the list's own Anadir) stays available.
  using CVectorBloques<RegTransformacion>::Anadir;
  // The definition of that row handed to the callback (as a copy) until its
  // name is valid and no other definition has it; on acceptance it replaces
  // the row. When a definition with a file is renamed, its file is renamed to
  // the new name (a name whose file already exists is refused). 1 when
  // accepted; 0 on cancel, without a callback, for a row that does not exist
  // or when the file cannot be renamed (the definition is then unchanged).
  int Editar(int fila) override;
  // Deletes the definition's file, when it has one, and removes it from the
  // list. 0 for a row that does not exist or a file that cannot be deleted.
  int Eliminar(int fila) override;
  // A copy of the row without name and file, handed to the callback until its
  // name is valid and new, then appended. 1 when appended; 0 on cancel, without
  // a callback or for a row that does not exist.
  int Duplicar(int fila) override;

  FuncionEdicionTransformacion funcionEdicion;

 private:
  // Valid and not the name of another definition than the one at fila (-1: any).
  int NombreLibre(const char* nombre, int fila);
  // Hands the definition to the callback until its name is free; false on cancel.
  bool EditarHastaNombreLibre(RegTransformacion* definicion, int nueva, int fila);
  // The file at ruta may receive the definition at fila, which has no file of
  // its own: no other definition of the list has it, and it does not exist or
  // holds a definition of that same name.
  bool FicheroLibrePara(int fila, const char* ruta);
  bool FilaExiste(int fila) const { return fila >= 0 && fila < ObtenerNumElementos(); }

  char16_t textoAncho[256] = {};
};
