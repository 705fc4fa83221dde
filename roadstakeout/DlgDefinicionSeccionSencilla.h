// "Nueva sección sencilla": the simple-section generator's screen. The surveyor gives the
// axis elevation and increment, the cross falls, widths and slopes of each side and a
// chainage range with its interval; OK asks for the file (confirming a replacement) and
// writes five section points at every chainage (GenerarSeccionSencilla). The last accepted
// values are kept for the program's run.
#pragma once

#include "instrument/DlgBase.h"
#include "roadstakeout/CamposSeccionSencilla.h"
#include "roadstakeout/GeneradorSeccionSencilla.h"

class CDlgDefinicionSeccionSencilla : public CDlgBase {
 public:
  explicit CDlgDefinicionSeccionSencilla(CWnd* padre = nullptr);

  // The written file's path; empty unless a file was written.
  const char* RutaSalida() const { return rutaSalida_; }
  // The values the next opening starts from (the last accepted ones).
  static const RegDefinicionSeccionSencilla& ValoresGuardados();
  static void ReiniciarValoresGuardados();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void CargarValores();
  void PonerEtiquetas();
  int LeerTablasProyecto(CVectorBloques<RegVerticeRasante>* rasante,
                         CVectorBloques<RegPeralte>* peraltes);
  int ElegirFichero(char* ruta);

  CCamposSeccionSencilla campos_;
  CString pkInicial_, pkFinal_, intervalo_;
  char rutaSalida_[256] = "";
};

// The cross-section files screen's entry: runs the screen and gives the written file.
// 1 after a file was written, else 0.
int EjecutarDefinicionSeccionSencilla(char* ruta);
