// "Selección de Base": one control point chosen from the project's bases file or from
// another bases file, with its coordinates shown; the point stake-out reads the chosen base's
// X, Y and Z after OK.
#pragma once

#include <vector>

#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

class CDlgSeleccionBase : public CDlgBase {
 public:
  explicit CDlgSeleccionBase(CWnd* padre = nullptr);

  // Reads the project's bases file; 0 (after the error) when it cannot be read, and the
  // screen is then not to be shown. A project without a bases file gives 1 and no bases.
  int CargarBasesProyecto();
  // 0: the "..." button is disabled.
  void FijarPermitirCambiarFichero(int permitir) { permitirCambiarFichero_ = permitir; }
  // The chosen base; an empty name when none is.
  const RegBase& BaseElegida() const { return baseElegida_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  int CargarFicheroBases();
  void LlenarLista();
  void Elegir(int indice);
  void OtroFichero();

  char ruta_[260] = "";
  std::string etiquetaFichero_;
  RegBase baseElegida_{};
  std::vector<RegBase> bases_;
  int permitirCambiarFichero_ = 1;
};
