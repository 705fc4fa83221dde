// The system information screen: the battery group (nothing is measured here, so its bars
// and percentages stay empty) and the free space of the storage that holds the current
// project. When the free space cannot be told, error (2,6,45) and the screen closes.
#pragma once

#include <cstdint>

#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"

// "%llu KB": the bytes available to the program, in whole kilobytes.
CString TextoEspacioLibre(std::uint64_t bytes);

class CDlgInformacionSistema : public CDlgBase {
 public:
  explicit CDlgInformacionSistema(CWnd* padre);
  ~CDlgInformacionSistema() override;

  const CString& EspacioLibre() const { return espacioLibre_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void MostrarBaterias();
  // False (after the error) when the free space of the project's storage is unknown.
  bool MostrarEspacioLibre();

  CProgressCtrl bateriaPrincipal_;
  CProgressCtrl bateriaReserva_;
  CString espacioLibre_;
  CString porcentajeReserva_;
  CString porcentajePrincipal_;
};
