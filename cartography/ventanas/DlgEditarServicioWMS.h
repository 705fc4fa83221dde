// The WMS service editor: a service's name and address. The caller fills both before
// running it (an empty name: a new service) and reads them after OK. OK refuses an empty
// name or address, and a name the service list cannot hold whole (a blank or "#").
#pragma once

#include "instrument/DlgBase.h"

class CDlgEditarServicioWMS : public CDlgBase {
 public:
  explicit CDlgEditarServicioWMS(CWnd* padre = nullptr);

  void FijarServicio(const char* nombre, const char* direccion);
  const CString& Nombre() const { return nombre_; }
  const CString& Direccion() const { return direccion_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CString nombre_;
  CString direccion_;
};
