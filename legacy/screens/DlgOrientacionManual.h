// The older manual station "Orientación": the station (a base of the project's bases file,
// chosen with "..." or typed, or any other name), the instrument height and the horizontal
// correction (display unit) are typed in and become the current station. A base gives the
// station its coordinates and scale factor and counts as oriented; another name stands at
// 0, 0, 0 with factor 1 and is not oriented. The instrument, "ultBase.txt" and the
// data-collection copy of the station are not touched. Needs an open project with a bases
// file, else it ends at once with -2000.
#pragma once

#include "instrument/DlgBaseSimple.h"
#include "project/RegistrosPuntos.h"

class CDlgOrientacionManual : public CDlgBaseSimple {
 public:
  explicit CDlgOrientacionManual(CWnd* padre = nullptr);

  bool EsBase() const { return esBase != 0; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void ElegirBase();

  CString alturaAparato;
  CString correccion;
  CString estacion;
  char rutaBases[260] = "";
  RegBase base{};
  int esBase = 0;
};
