// The prism and pole heights screen "Configuración Prisma": the list of pole heights that
// the station and reading screens offer for the target height (jalon.dat in the program
// folder, one height a line, ascending) and the prism constant that full readings add to
// measured distances.
#pragma once

#include "core/ListaRealesUnicos.h"
#include "instrument/DlgBase.h"

class CDlgPrisma : public CDlgBase {
 public:
  explicit CDlgPrisma(CWnd* padre = nullptr);

  // Appends the heights of jalon.dat, in file order (a line without a leading number is
  // no height); nothing when the file is missing.
  void CargarAlturasJalon();
  // Replaces jalon.dat with the heights, "%0.3lf" a line in list order; the file is
  // replaced whole or not at all. 1 when written.
  int GuardarAlturasJalon();
  // The height list shows the heights, "%0.3lf" each, in list order.
  void MostrarAlturas();

  const CListaRealesUnicos& Alturas() const { return alturas; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnInsertar();
  void OnBorrar();

  CListaRealesUnicos alturas{128};
  CString nueva;
  CString constante;
};
