// The About screen: the program's version line, its build date and the instrument driver
// named in the configuration. Read-only; opened from the utilities menu.
#pragma once

#include <cstddef>

#include "instrument/DlgBase.h"

// The program's version string and its build date as the compiler writes it ("Mmm dd yyyy").
const char* VersionPrograma();
const char* FechaCompilacionPrograma();

// Bytes of the longest build date text ConvertirFechaCompilacion writes, NUL included.
constexpr std::size_t TAM_FECHA_COMPILACION = 16;
// The build date "Mmm dd yyyy" (a blank before a day below 10) as "dd/m/yyyy" with the day
// as written and the month number (0 when the abbreviation is not an English one); a text
// shorter than that form gives "-". At most tamano bytes are written.
void ConvertirFechaCompilacion(char* destino, std::size_t tamano, const char* fecha);

class CDlgAcercaDe : public CDlgBase {
 public:
  explicit CDlgAcercaDe(CWnd* padre);
  ~CDlgAcercaDe() override;

  const CString& Version() const { return version_; }
  const CString& FechaCompilacion() const { return fecha_; }
  const CString& LibreriaEquipo() const { return libreria_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CString fecha_;
  CString libreria_;
  CString version_;
};
