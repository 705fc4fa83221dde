// The code database editor "Base de Datos de Códigos": the project's code database one code
// at a time (code, type, layer, colour and, for a point code, its symbol: the name of a
// flx file of the folder "Bloques" of the program folder). The whole database is held in
// memory and written back, sorted by code, on OK; the configuration's code suffix and its
// add-new-codes flag, which two hidden controls carry, are written back with it. Cancel
// writes nothing.
#pragma once

#include "core/VectorBloques.h"
#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"
#include "project/BaseCodigos.h"

class CDlgBaseDatosCodigos : public CDlgBase {
 public:
  explicit CDlgBaseDatosCodigos(CWnd* padre = nullptr);

  int NumCodigos() const { return numCodigos_; }
  int CodigoActual() const { return actual_; }
  int CodigoNuevo() const { return nuevo_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The code at the current position into the fields (nothing with an empty database).
  void MostrarCodigo();
  // The two type names into the type list, that type selected.
  void LlenarTipos(int tipo);
  // The symbol names of the folder into the symbol list, the named one selected.
  void LlenarSimbolos(const char* simbolo);
  // The fields into the code at the position, or appended as a new code; false refused.
  bool GuardarCodigo();
  void Mover(int paso);
  void CambiarTipo();
  void Nuevo();
  void Borrar();
  void VaciarCampos();

  CVectorBloques<RegCodigo> codigos_{128};
  int nuevo_ = 0;
  int numCodigos_ = 0;
  int actual_ = 0;
  char carpetaSimbolos_[256] = "";
  CBotonImagen botonNuevo_;
  CBotonImagen botonBorrar_;
  CComboBox tipos_;
  CComboBox simbolos_;
  CString color_;
  CString capa_;
  CString codigo_;
  CString etiquetaSimbolo_;
  CString sufijo_;
  int anadirCodigos_ = 0;
};
