// "Informe Orientación": the confirmation the orientation shows after measuring the
// reference for a coordinate check. It sets the plan distance and the height difference
// between station and reference from their coordinates beside those of the measured point,
// with the absolute differences, and asks "¿Continuar?". Result 1 for "SI", 2 for "NO" or
// any other way of closing.
#pragma once

#include "core/RegPunto3D.h"
#include "platform/ui/afxwin.h"

class CDlgInformeOrientacion : public CDialog {
 public:
  explicit CDlgInformeOrientacion(CWnd* padre = nullptr);

  void EstablecerPuntos(const RegPunto3D& estacion, const RegPunto3D& referencia,
                        const RegPunto3D& medido);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  RegPunto3D estacion_{0, 0, 0};
  RegPunto3D referencia_{0, 0, 0};
  RegPunto3D medido_{0, 0, 0};
};
