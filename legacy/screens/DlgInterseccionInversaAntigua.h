// The older screens around the resection: "Base Estación" asks for the station to
// determine and the instrument height, then for the projection, and runs the resection
// screen with them (opened by "Intersección Inversa" of the older orientation menu);
// "Resultado Int. Inversa" shows a computed station, keeps the chosen scale factor,
// replaces the station's base in the project's bases file in one rewrite and orients the
// instrument (its opener fills it with EstablecerResultado; no screen opens it).
#pragma once

#include "core/CalculosTopograficos.h"
#include "instrument/DlgBase.h"
#include "instrument/DlgBaseSimple.h"

class CDlgBaseEstacion : public CDlgBase {
 public:
  explicit CDlgBaseEstacion(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void ElegirBase();

  CString alturaAparato;
  CString nombre;
};

class CDlgResultadoInterseccionInversa : public CDlgBaseSimple {
 public:
  static constexpr int kCalculo = 0;
  static constexpr int kAnamorfosis = 1;
  static constexpr int kPlanas = 2;

  explicit CDlgResultadoInterseccionInversa(CWnd* padre = nullptr);

  void EstablecerResultado(const RegPunto3D& estacion, double factorCalculado,
                           double factorAnamorfosis, double anguloOrientacion,
                           double alturaInstrumento);
  int ModoEscala() const { return modoEscala; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void ElegirEscala(int modo);
  // The station's base into the bases file; 1 when stored.
  int GuardarBaseEstacion(double factor);
  // The instrument part of the acceptance: height, circle, residual correction.
  void AplicarOrientacion();

  RegPunto3D estacion{0.0, 0.0, 0.0};
  double factorCalculado = 1.0;
  double factorAnamorfosis = 1.0;
  double anguloOrientacion = 0.0;
  double alturaInstrumento = 0.0;
  CString x, y, z, escala;
  int modoEscala = -1;
};
