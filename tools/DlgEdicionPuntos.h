// The points editor: a points file one point at a time (name, X, Y, Z, code), with the
// navigation of CDlgEdicionRegistros. A changed point takes its own line in place, so the
// file keeps the order in which points were taken, and keeps its stored description; a new
// point is appended at the end, whatever names the file holds already.
#pragma once

#include "project/RegistrosPuntos.h"
#include "tools/DlgEdicionRegistros.h"

class CDlgEdicionPuntos : public CDlgEdicionRegistrosDe<RegPunto> {
 public:
  explicit CDlgEdicionPuntos(CWnd* padre = nullptr);

  // Before the run: 1 makes the title the file's name.
  void FijarTituloConFichero(int conFichero) { tituloConFichero_ = conFichero ? 1 : 0; }

 protected:
  void PrepararTitulo() override;
  void PrepararEtiquetas() override;
  int LlenarCeldas(RegTextosRegistro* celdas, int n) override;
  void CeldasATextos() override;
  void TextosPorDefecto() override;
  void ComprobarCampos(CDataExchange* dx, int propia) override;
  void ConstruirRegistro() override;
  bool SinCambios() const override;
  int AlmacenarCambio() override;
  // Point names need not be unique: every new point is added.
  bool ExisteClave() const override { return false; }
  bool SaltarAlUltimoAlAbrir(int) const override { return false; }
  void MostrarExtras() override;

  void DoDataExchange(CDataExchange* dx) override;

 private:
  int tituloConFichero_ = 0;
  CString codigo_;
  CString nombre_;
  CString x_;
  CString y_;
  CString z_;
};
