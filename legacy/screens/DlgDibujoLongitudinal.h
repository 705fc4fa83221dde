// "Dibujo del Longitudinal": the project's longitudinal profile (chainage, value) as a long
// section (green) with two axis lines and a chosen vertical exaggeration, optionally with
// the project's vertical alignment over it (drawn by an unshown vertical-alignment view).
// A tap reads out the chainage and the true value there and, with the vertical alignment
// shown, the design height and the difference between profile and design. Every
// repaint, tap, list change and check box click rebuilds the drawing and refits it.
//
// The opener builds it, calls CargarLongitudinal and shows it only when NumRegistros is
// above 0; shown without records it closes at once. Catalogue texts used as formats are
// checked against the numbers they are given; a text that does not fit stands aside for a
// fixed format.
#pragma once

#include "instrument/DlgBase.h"
#include "planview/plano/VistaPlano.h"
#include "project/RegistrosPorPk.h"

constexpr int NUM_FACTORES_LONGITUDINAL = 6;
extern const int FACTORES_LONGITUDINAL[NUM_FACTORES_LONGITUDINAL];

class CDlgDibujoLongitudinal : public CDlgBase {
 public:
  explicit CDlgDibujoLongitudinal(CWnd* padre = nullptr);
  ~CDlgDibujoLongitudinal() override;
  CDlgDibujoLongitudinal(const CDlgDibujoLongitudinal&) = delete;
  CDlgDibujoLongitudinal& operator=(const CDlgDibujoLongitudinal&) = delete;

  // Reads the profile file (null: the current project's longitudinal component): every
  // record line that is a record, the table sized by what was read. A missing file or
  // one without records leaves no record.
  void CargarLongitudinal(const char* ruta);
  // Rebuilds the drawing and redraws it fitted.
  void Dibujar();
  // The project's vertical alignment over the profile, when the check box is on.
  void DibujarRasante();

  // ---- What the opener and the tests read ----
  int NumRegistros() const { return n; }
  const RegPkValor* Registros() const { return registros; }
  int Factor() const { return factor; }
  double ValorMinimo() const { return minimo; }
  double ValorMaximo() const { return maximo; }
  const CVistaPlano& Plano() const { return plano; }
  // The dialog pixel at a world point of the drawing (a chainage and an exaggerated value).
  CPoint PixelDePunto(double pk, double y) const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnDestroy() override;

 private:
  void Liberar();
  bool RasanteMarcada() const;
  void MostrarTextos();
  void Texto(int id, const char* texto);

  RegPkValor* registros = nullptr;  // n records, owned
  int n = 0;
  double minimo = 1e8;
  double maximo = -1e8;
  int factor = 1;
  CVistaPlano plano;
};
