// "Lectura de Punto": edits a copy of one point reading of the field book (horizontal and
// vertical angle in the display unit, distance, target height, code). The caller hands
// the record over and takes it back after OK; no file is touched.
#pragma once

#include "collection/ValoresLectura.h"
#include "instrument/DlgBase.h"
#include "project/RegistroLectura.h"

class CDlgLecturaPunto : public CDlgBase {
 public:
  explicit CDlgLecturaPunto(CWnd* padre = nullptr);

  void EstablecerLectura(const RegLectura* lectura);
  const RegLectura& Lectura() const { return lectura_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  RegLectura lectura_;
  ValorMostrado hz_, v_, distancia_, alturaPrisma_;
};
