// The options screen "Opciones": the corrections of measured distances, some instrument
// features (live reading, fine mode, compensators) and stake-out: its tolerances, its
// display (map or bubble), the distance at which it changes to near mode, and three of
// its behaviours. Every value is checked before anything is stored.
#pragma once

#include "core/Configuracion.h"
#include "instrument/DlgBase.h"

class CDlgOpciones : public CDlgBase {
 public:
  explicit CDlgOpciones(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  RegConfiguracion copia{};  // config.ini as read at the opening
  int nivelMar = 0;
  int esfericidad = 0;
  int barraEstado = 0;
  int modoFino = 0;
  int compensadores = 0;
  int avisarAzimut = 0;
  int prolongarEje = 0;
  int almacenar = 0;
  int representacion = -1;  // 0 map, 1 bubble
  CString toleranciaLongitudinal;
  CString toleranciaAngular;
  CString cercano;
};
