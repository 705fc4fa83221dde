// The point pair dialog: completes one pair of points for fitting a coordinate
// transformation. The GPS point comes from the caller and is shown read-only; the matching
// local point is picked with the point picker. Nothing is computed: after IDOK the caller
// reads both names and the local point back; the GPS point and the pair's two integers are
// as it gave them.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"

class CDlgParesPuntos : public CDlgBase {
 public:
  explicit CDlgParesPuntos(CWnd* padre = nullptr);

  // The pair to complete (names cut at 255 bytes); the title then becomes that of a given
  // pair. 1.
  int FijarPar(const char* nombreGps, const RegPunto3D& gps, const char* nombreLocal,
               const RegPunto3D& local, int enteroA, int enteroB);

  const char* NombreGps() const { return nombreGps_; }
  const char* NombreLocal() const { return nombreLocal_; }
  const RegPunto3D& PuntoGps() const { return gps_; }
  const RegPunto3D& PuntoLocal() const { return local_; }
  int EnteroA() const { return enteroA_; }
  int EnteroB() const { return enteroB_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The field texts into their members, without the checks of OK.
  void LeerTextos();
  // "...": the local point from the picker; its name only when it has one.
  void ElegirPuntoLocal();

  int parDado_ = 0;
  char nombreGps_[256] = "";
  char nombreLocal_[256] = "";
  RegPunto3D gps_{};
  RegPunto3D local_{};
  int enteroA_ = 0;
  int enteroB_ = 0;
  CString textoNombreGps_, textoNombreLocal_;
  CString textoXGps_, textoXLocal_, textoYGps_, textoYLocal_, textoZGps_, textoZLocal_;
};
