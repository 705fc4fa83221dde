// What the two screens that create control points share: the new base's fields (name,
// code, scale factor), the position it takes (shown in three labels) and "Grabar", a
// picture button that is enabled by each position found or computed and disabled by each
// base stored, so that one position gives one base. The screens add how the position is
// found: from a point of the points file (CDlgCrearBaseAPartirDePuntos) or from a
// chainage and offset on the axis (CDlgCrearBasesPorPkYDesp).
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"

class CDlgCrearBase : public CDlgBase {
 public:
  // The bases file the bases go into (a device path, set by the caller or at opening).
  void FijarFicheroBases(const char* fichero);
  const char* FicheroBases() const { return ficheroBases_; }
  // The last position found or computed.
  const RegPunto3D& Posicion() const { return posicion_; }

 protected:
  // indiceFallo: the message (0,3,n) of an insertion that failed.
  CDlgCrearBase(UINT plantilla, CWnd* padre, int indiceFallo);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // After the base start: the fields' labels, the scale "1.0000000", "Grabar" disabled.
  void PrepararCamposBase();
  // The position shown ("%0.3lf") and kept for the next base; "Grabar" enabled.
  void FijarPosicion(const RegPunto3D& posicion);
  // The scale factor's text back to "1.0000000".
  void RestablecerEscala();

 private:
  // "Grabar": the fields checked, the name free, the base inserted in name order.
  void GrabarBase();
  // The checks of "Grabar", each leaving the focus on its field.
  bool CamposValidos();

  char ficheroBases_[257] = "";
  RegPunto3D posicion_{};
  int indiceFallo_;
  CBotonImagen botonGrabar_;
};
