// "Lectura de Estación": edits a copy of one observation to a base and, when the caller
// hands one over, of the reverse-face observation that belongs to it. The caller takes
// both records back after OK; no file is touched.
#pragma once

#include "collection/ValoresLectura.h"
#include "instrument/DlgBase.h"
#include "project/RegistroLectura.h"

class CDlgLecturaEstacion : public CDlgBase {
 public:
  explicit CDlgLecturaEstacion(CWnd* padre = nullptr);

  // The direct record and, when haySegunda is not 0, the reverse record.
  void EstablecerLecturas(const RegLectura* lectura, const RegLectura* segunda, int haySegunda);
  const RegLectura& Lectura() const { return directa_; }
  const RegLectura& Segunda() const { return inversa_; }
  int HaySegunda() const { return haySegunda_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  // The four values of one face: shown texts and their controls.
  struct Cara {
    ValorMostrado hz, v, distancia, alturaPrisma;
  };
  void MostrarCara(const RegLectura& lectura, Cara* cara, int idHz, int idV, int idDistancia,
                   int idAltura);

  int circuloInverso_ = 0;
  int haySegunda_ = 0;
  RegLectura directa_;
  RegLectura inversa_;
  Cara caraDirecta_, caraInversa_;
};
