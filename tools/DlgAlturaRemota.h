// "Altura Remota": the height of a point that carries no prism. The base of the object is
// measured with distance and angles ("Medir"), the top sighted with angles only (">"); the
// top is the base's distance and direction with the top's zenith angle, and the remote
// height the difference of the two heights. A new base measurement clears the top, and the
// top is computed from the full zenith reading. "Grabar..." stores the top as a point.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"

// The height of a point not yet computed (metres).
constexpr double COTA_SIN_CALCULAR = 100000000.0;

class CDlgAlturaRemota : public CDlgBase {
 public:
  explicit CDlgAlturaRemota(CWnd* padre = nullptr);

  const RegPunto3D& PuntoBase() const { return puntoBase_; }
  const RegPunto3D& PuntoAlto() const { return puntoAlto_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Medir();
  void LeerAlto();
  void Calcular();
  void Grabar();
  void MostrarAngulo(int id, double gons);

  RegPunto3D puntoBase_{0, 0, COTA_SIN_CALCULAR};
  RegPunto3D puntoAlto_{0, 0, COTA_SIN_CALCULAR};
  double distanciaBase_ = 0;
  double anguloHBase_ = 0;
  double anguloVBase_ = 0;
  CBitmapButton botonMedir_;
};
