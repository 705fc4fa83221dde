// The cross-section vertex dialog: one vertex's offset, elevation (metres) and code, typed
// in a small dialog whose frame names the section's chainage. A vertex given with offset
// and elevation both -1.0 is one still to be typed: its fields open empty. OK checks the
// three fields (numbers, and a code without the characters a file name cannot hold).
#pragma once

#include "instrument/DlgBase.h"
#include "roadmodel/ConjuntoTransversales.h"

// Offset and elevation of a vertex still to be typed.
constexpr double VERTICE_SIN_VALORES = -1.0;

class CDlgVerticeTransversal : public CDlgBase {
 public:
  explicit CDlgVerticeTransversal(CWnd* padre = nullptr);

  void FijarVertice(RegPuntoTransversal vertice);

  // After IDOK: the values typed.
  double Pk() const { return pk_; }
  double Desplazamiento() const { return desplazamiento_; }
  double Cota() const { return cota_; }
  const char* Codigo() const { return codigo_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  double pk_ = 0.0;
  double desplazamiento_ = VERTICE_SIN_VALORES;
  double cota_ = VERTICE_SIN_VALORES;
  char codigo_[256] = "";
  CString textoCodigo_;
  CString textoCota_;
  CString textoDesplazamiento_;
};
