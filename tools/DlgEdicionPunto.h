// The one-point editor: one survey point, or one base, typed or corrected by the user:
// name, code, X, Y, Z and, for a base, its scale factor, which "UTM" computes from the
// coordinates. It writes no file: the caller gives it a record, runs it and, after OK,
// takes the corrected record back and stores it where it belongs. A base travels as a
// RegPunto whose description holds the scale factor as text.
//
//   CDlgEdicionPunto editor(this);
//   editor.FijarModoPunto(0);  // a base
//   editor.FijarPunto(punto);
//   if (editor.DoModal() == IDOK) editor.ObtenerPunto(&punto);
#pragma once

#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

class CDlgEdicionPunto : public CDlgBase {
 public:
  explicit CDlgEdicionPunto(CWnd* padre = nullptr);

  // Before the run: 1 a point (the default), 0 a base; 1 keeps the name as given.
  void FijarModoPunto(int modoPunto) { modoPunto_ = modoPunto ? 1 : 0; }
  void FijarNombreFijo(int nombreFijo) { nombreFijo_ = nombreFijo ? 1 : 0; }
  // The record shown: its name, code, description and X, Y, Z. Always 1.
  int FijarPunto(const RegPunto& punto);
  // Name, code, description and X, Y, Z into the record; its other fields stay. Valid after
  // OK: the name with underscores for blanks, the coordinates as typed (millimetres), the
  // description empty for a point and the scale factor's text for a base.
  void ObtenerPunto(RegPunto* punto) const;

  int ModoPunto() const { return modoPunto_; }
  int NombreFijo() const { return nombreFijo_; }
  int PuntoFijado() const { return puntoFijado_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "UTM": the scale factor of the typed X, Y in the zone the user gives.
  void CalcularEscala();

  int puntoFijado_ = 0;
  RegPunto punto_{};
  int nombreFijo_ = 0;
  int modoPunto_ = 1;
  CString codigo_;
  CString nombre_;
  CString x_;
  CString y_;
  CString z_;
  CString escala_;
};
