// "Intersección de círculos": the calculation tool that intersects two circles in plan. Each
// circle is a centre picked with the point picker and a radius typed by the user; OK computes
// the two intersections and hands them, with both circles, to the intersection result
// screen, after which this screen closes. Every check that fails leaves it open as it was.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"

class CDlgInterseccionCirculos : public CDlgBase {
 public:
  explicit CDlgInterseccionCirculos(CWnd* padre = nullptr);

  const RegPunto3D& Centro1() const { return centro1_; }
  const RegPunto3D& Centro2() const { return centro2_; }
  int CentroFijado1() const { return centroFijado1_; }
  int CentroFijado2() const { return centroFijado2_; }
  const CString& NombreCentro1() const { return nombreCentro1_; }
  const CString& NombreCentro2() const { return nombreCentro2_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Picks a centre; a pick cancelled empties the name shown and keeps the centre.
  void ElegirCentro(RegPunto3D* centro, int* fijado, CString* nombre);
  // The radius typed, checked: 0 after its error box.
  int LeerRadio(const CString& texto, double* radio);

  RegPunto3D centro1_{0, 0, 0};
  RegPunto3D centro2_{0, 0, 0};
  int centroFijado1_ = 0;
  int centroFijado2_ = 0;
  CString nombreCentro1_;
  CString nombreCentro2_;
  CString textoRadio1_;
  CString textoRadio2_;
};
