// The vertical-alignment editor: the vertices of a vertical-alignment file one at a time
// (chainage, height and, for an interior vertex, its vertical curve: parameter, tangent
// and fifth value), with the navigation of CDlgEdicionRegistros. Typing one of the three
// curve values recomputes the other two at once and stores the vertex; a curve that does
// not fit between its neighbours is refused and the typed value restored. The file is kept
// in ascending chainage: a vertex whose chainage changes may move to another position.
#pragma once

#include "project/RegistrosPorPk.h"
#include "tools/DlgEdicionRegistros.h"

class CDlgEdicionRasante : public CDlgEdicionRegistrosDe<RegVerticeRasante> {
 public:
  explicit CDlgEdicionRasante(CWnd* padre = nullptr);

  // The configured curve type when the editor opened: 1 parabolas, 0 circles.
  int AcuerdoParabolico() const { return parabolico_; }

 protected:
  bool PuedeAbrir() override;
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
  // The curve of the vertex shown from the value typed into that control (parameter,
  // tangent or fifth value), stored at once.
  void RecalcularAcuerdo(int idControl);
  // 1 when the vertex shown is neither the first nor the last of the file.
  bool VerticeInterior() const;

  int parabolico_ = 1;
  CString cota_;
  CString quintoValor_;
  CString parametro_;
  CString pk_;
  CString tangente_;
  CString etiquetaParametro_;
};
