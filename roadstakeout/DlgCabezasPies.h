// The top and toe of slope set-up "Cabezas y Pies": the surveyor chooses the cross-section
// file, the chainage of the first section, the optional cut and fill slopes (used where a
// section gives no usable slope), the reference elevation (the section edge, or a section
// code) and whether a stored point asks for a name. OK runs the stake-out screen with these
// entries and shows the set-up again, as it was, when that closes; "Cancelar" ends it.
// The name question, the reference mode and the code are remembered for the program run.
#pragma once

#include "platform/ui/afxstr.h"
#include "roadstakeout/DlgPkReplanteo.h"
#include "roadstakeout/DlgReplanteoCabezasPies.h"

// Runs the stake-out screen with the entries; by default CDlgReplanteoCabezasPies (tests
// set their own; null puts the default back).
using PantallaReplanteoCabezasPies = int (*)(const RegEntradasCabezasPies& entradas);
void FijarReplanteoCabezasPies(PantallaReplanteoCabezasPies pantalla);

// The values remembered between openings.
struct RegValoresCabezasPies {
  int pedirNombre = 0;
  int modoReferencia = REFERENCIA_AUTOMATICA;
  char codigo[LARGO_CODIGO_CABEZAS_PIES + 1] = "";
};

// The alignment's range, the cross-section files, the combo and the field checks are
// those of the chainage set-ups.
class CDlgCabezasPies : public CDlgPkReplanteo {
 public:
  explicit CDlgCabezasPies(CWnd* padre = nullptr);

  static const RegValoresCabezasPies& ValoresGuardados();
  static void ReiniciarValoresGuardados();

  // 1 with the lists and texts filled; 0 when the set-up cannot run (its box shown).
  int CargarDatos() override;
  // 1 when every field holds and the section file has a section at the start chainage.
  int ValidarDatos();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void PonerEtiquetas();
  void OnCambioTransversal();

  CComboBox combo_;
  CString inicial_, retranqueo_, desmonte_, terraplen_, codigo_;
  int pedirNombre_ = 0;
  int modoReferencia_ = REFERENCIA_AUTOMATICA;
  double pkInicial_ = 0.0;
};
