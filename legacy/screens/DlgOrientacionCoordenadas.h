// The older orientation by coordinates "Orientación por Coordenadas": the instrument stands
// on a base (station base) and aims at another (orientation base), both records of the
// project's bases file. "Medir" measures to the orientation base and shows the theoretical
// and measured horizontal distance and height and their differences; choosing both bases
// from the listings gives the azimuth without a measurement. Acceptance turns the
// instrument's circle to the azimuth, sets the current station and its data-collection
// copy and rewrites "ultBase.txt" (a failed write is told; the set-up still holds).
// Results: -1000 accepted, -2000 cancelled or no bases file. Opened by "Por Coordenadas"
// of the older orientation menu.
#pragma once

#include "instrument/BotonImagen.h"
#include "instrument/DlgBaseSimple.h"
#include "project/RegistrosPuntos.h"

namespace antiguas {

class CDlgOrientacionCoordenadas : public CDlgBaseSimple {
 public:
  explicit CDlgOrientacionCoordenadas(CWnd* padre = nullptr);

  bool Listo() const { return listo != 0; }
  double Azimut() const { return azimut; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnMedir();
  void ElegirBaseEstacion();
  void ElegirBaseOrientacion();
  void ElegirBase(bool deEstacion);
  void ConfigurarEquipo();
  // The entries checked and both bases read; 1 when both are known.
  int ValidarDatos();
  // The azimuth station -> orientation base (gons) and their horizontal distance (m).
  double CalcularDatosTeoricos();
  void MostrarTeoricos(double distanciaTeorica);

  CBotonImagen medir;
  CBotonImagen equipo;
  CString alturaAparato;
  CString nombreEstacion;
  CString nombreOrientacion;
  CString dt, dm, ht, hm, zt, zm, difD, difH, difZ;
  CString estado;
  RegBase estacion{};
  RegBase orientacion{};
  double alturaInstrumento = 0.0;
  double azimut = 0.0;
  double hzMedido = 0.0;
  char rutaBases[260] = "";
  int listo = 0;
  bool alturaMedida = false;  // the height was taken by the last "Medir"
};

}  // namespace antiguas
