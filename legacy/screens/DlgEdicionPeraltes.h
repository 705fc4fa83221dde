// The superelevation editor: the records of a superelevation file (chainage and the
// cross-falls of both sides, per cent, or "B" for the crown) one at a time, with the
// navigation of CDlgEdicionRegistros. Every change is written into the file at once; a
// changed record replaces the old one in one atomic rewrite, in chainage order.
//
// Every record stored passes the same checks, whether its chainage changed or not: a
// cross-fall beginning with "B" makes both sides the crown, else each side is a number
// from -100 to 100.
//
// The opener sets the file, the record -1 and the mode (1 the file has no record, 2 it
// has), runs the editor modally and reads the file afterwards.
#pragma once

#include "project/RegistrosPorPk.h"
#include "tools/DlgEdicionRegistros.h"

class CDlgEdicionPeraltes : public CDlgEdicionRegistrosDe<RegPeralte> {
 public:
  explicit CDlgEdicionPeraltes(CWnd* padre = nullptr);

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
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "Bombeo": the chainage as "%0.3lf", both sides the crown; nothing stored yet.
  void PonerBombeo();

  CString derecho_;
  CString izquierdo_;
  CString pk_;
};
