// The line intersection "Intersección de Líneas": two unbounded lines, each of two points
// taken with the point picker. From the stake-out menu OK stakes their crossing out
// (CDlgReplanteoInterseccion); as the tool OK computes the crossing with its height (the
// mean of both lines' heights there, each by the signed distance along it) and shows it in
// the intersection result screen, where it can be stored. Either way the dialog stays open,
// with its points, for the next run; lines that do not cross give an error and keep it open.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"
#include "stakeout/EntradasReplanteo.h"

// What OK opens, set to the real screens by default; tests set their own. Each builds its
// screen without parent, runs it and destroys it.
struct RegPantallasInterseccion {
  // The result screen (CDlgInterseccionEntreRectas) with the crossing.
  int (*resultado)(const RegPunto3D& punto) = nullptr;
  // The stake-out screen; 0 when the lines do not cross.
  int (*replanteo)(const RegPunto3D puntos[4], int pedirCodigo) = nullptr;
};

class CDlgInterseccionLineas : public CDlgBase {
 public:
  explicit CDlgInterseccionLineas(CWnd* padre = nullptr);

  void FijarModoHerramienta(int modo) { modoHerramienta_ = modo; }
  void FijarPantallas(const RegPantallasInterseccion& pantallas) { pantallas_ = pantallas; }

  // The four buttons: line 1's first and second point, line 2's.
  void OnPunto1Linea1() { ElegirPunto(0); }
  void OnPunto2Linea1() { ElegirPunto(1); }
  void OnPunto1Linea2() { ElegirPunto(2); }
  void OnPunto2Linea2() { ElegirPunto(3); }

  int ModoHerramienta() const { return modoHerramienta_; }
  bool PuntoElegido(int i) const { return elegido_[i] != 0; }
  const RegPunto3D& Punto(int i) const { return punto_[i]; }
  int PantallasAbiertas() const { return abiertas_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void ElegirPunto(int i);

  RegPunto3D punto_[4] = {};
  int elegido_[4] = {0, 0, 0, 0};
  CString origen_[4];
  int pedirCodigo_ = 0;
  int modoHerramienta_ = 0;
  int abiertas_ = 0;
  RegPantallasInterseccion pantallas_;
};
