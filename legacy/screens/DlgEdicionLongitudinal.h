// The longitudinal profile editor: the records of a longitudinal profile file (chainage,
// value, text) one at a time, with the navigation of CDlgEdicionRegistros. Every change is
// written into the file at once; a changed record replaces the old one in one atomic
// rewrite, in chainage order (the smaller value first at one chainage), so a record whose
// chainage changes may move to another position.
//
// The opener sets the file, the record -1 and the mode (1 the file has no record, 2 it
// has), runs the editor modally and reads the file afterwards.
#pragma once

#include "project/RegistrosPorPk.h"
#include "tools/DlgEdicionRegistros.h"

class CDlgEdicionLongitudinal : public CDlgEdicionRegistrosDe<RegPkValor> {
 public:
  explicit CDlgEdicionLongitudinal(CWnd* padre = nullptr);

 protected:
  void PrepararTitulo() override;
  void PrepararEtiquetas() override;
  int LlenarCeldas(RegTextosRegistro* celdas, int n) override;
  void CeldasATextos() override;
  void TextosPorDefecto() override;
  void ComprobarCampos(CDataExchange* dx, int propia) override;
  void ConstruirRegistro() override;
  bool SinCambios() const override;
  bool SaltarAlUltimoAlAbrir(int cuenta) const override;
  void MostrarExtras() override;

  void DoDataExchange(CDataExchange* dx) override;

 private:
  CString texto_;
  CString valor_;
  CString pk_;
};

// The order of the longitudinal profile file: the smaller chainage first and, at one
// chainage, the smaller value first (-1, 0 or 1).
int CompararPkValorLongitudinal(const void* a, const void* b);
