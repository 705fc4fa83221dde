// The bases editor: a bases file (the project's control points) one base at a time, with
// the navigation of CDlgEdicionRegistros. Its own parts: the base's fields and checks, "UTM"
// (the scale factor from the coordinates), and after a base is stored the offer to
// recompute the points measured from it and the update of the current station when the
// base is the station. The file is kept sorted by name, without regard to case: a renamed
// base may move to another position while the editor stays at the same record number.
#pragma once

#include "project/RegistrosPuntos.h"
#include "tools/DlgEdicionRegistros.h"

class CDlgEdicionBases : public CDlgEdicionRegistrosDe<RegBase> {
 public:
  explicit CDlgEdicionBases(CWnd* padre = nullptr);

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
  int InsertarNuevo() override;
  int RegistroInicial() const override { return 0; }
  bool SaltarAlUltimoAlAbrir(int cuenta) const override { return cuenta > 1; }
  void TrasAlmacenar(Almacenado como) override;
  void MostrarExtras() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "UTM": the scale factor of the typed X, Y stored in the base shown.
  void CalcularEscala();
  // The offer to recompute the points read from the station of the base's name.
  void RecalcularPuntosDeBase(const RegBase& base);
  // The current station takes the base's coordinates when it bears its name.
  void ActualizarEstacion(const RegBase& base);

  CString nombre_;
  CString codigo_;
  CString escala_;
  CString x_;
  CString y_;
  CString z_;
  RegBase almacenado_{};  // the last base stored, for the after-store actions
};
