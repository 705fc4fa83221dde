// "Configurar Cálculo": the two use flags of one observation of the resection, whether it
// enters the plan solution ("Planimetría") and the height solution ("Altimetría"). The
// caller takes both flags after OK; any other end leaves the observation as it was.
#pragma once

#include "instrument/DlgBase.h"

class CDlgConfiguracionCalculo : public CDlgBase {
 public:
  CDlgConfiguracionCalculo(const char* base, int planimetria, int altimetria,
                           CWnd* padre = nullptr);

  int Planimetria() const { return planimetria_; }
  int Altimetria() const { return altimetria_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CString base_;
  int planimetria_;
  int altimetria_;
};
