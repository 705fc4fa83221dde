// "Posicionamiento": edits a copy of one station record of the field book (instrument
// height and horizontal correction, both as stored). The caller hands the record over,
// runs the screen and takes the record back after OK; no file is touched.
#pragma once

#include "collection/ValoresLectura.h"
#include "instrument/DlgBase.h"
#include "project/RegistroLectura.h"

class CDlgPosicionamiento : public CDlgBase {
 public:
  explicit CDlgPosicionamiento(CWnd* padre = nullptr);

  void EstablecerLectura(const RegLectura* lectura);
  const RegLectura& Lectura() const { return lectura_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  RegLectura lectura_;
  ValorMostrado altura_;
  ValorMostrado correccion_;
};
