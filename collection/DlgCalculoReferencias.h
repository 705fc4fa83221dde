// The reference calculation screen "Cálculo de Referencias": the horizontal circle reading
// of a fixed target recorded at a station ("Ref.Origen", kept in the project's "ref.dat"),
// checked later at the same station ("Ref.Comprob.": the drift, the short way round), and
// put back into the instrument ("Orientar"). A file that cannot be written and a circle
// that cannot be set are reported.
#pragma once

#include "instrument/DlgBase.h"

class CDlgCalculoReferencias : public CDlgBase {
 public:
  explicit CDlgCalculoReferencias(CWnd* padre = nullptr);

  void GrabarReferenciaOrigen();
  void ComprobarReferencia();
  void Orientar();

  double AnguloReferencia() const { return anguloReferencia_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void CargarReferencia();
  void MostrarAngulo(int id, double gons);
  void Ruta(char* ruta) const;

  double anguloReferencia_ = 0.0;
};
