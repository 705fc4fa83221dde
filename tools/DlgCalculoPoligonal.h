// The computation of a traverse point observed from a set-up on a known base, stored as a
// base: "Comprobación Cálculo" averages the forward and the backward observation and
// shows their discrepancies (CDlgComprobacionCalculo); "Cálculo Coordenadas" takes the
// forward observation alone (CDlgCalculoCoordenadas). "Editar" corrects the observations
// and rewrites the field book at once; "Grabar" asks before it replaces the coordinates of a
// base of the point's name, and rewrites the bases file sorted by name. The records and
// lists belong to the caller; the screens change those the user edits.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"

class CDlgCalculoTramo : public CDlgBase {
 public:
  const RegPunto3D& Punto() const { return punto_; }

 protected:
  CDlgCalculoTramo(int plantilla, CWnd* padre);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Texts and values of the screen, run at opening and again after an edit.
  virtual void Calcular() = 0;
  virtual const char* TituloTramo() const = 0;
  // The reading editor on the screen's observations: 1 after OK.
  virtual int EditarObservaciones() = 0;
  // Writes an edited record back into the field book list.
  void DevolverALibro(const RegLectura& lectura);
  // The base of a set-up record; null when its index is out of the list.
  RegBase* BaseDe(const RegLectura& estacion);
  void MostrarNumero(int id, double valor);
  // The computed point, or none (the observation gives no point): "Grabar" follows.
  void FijarPunto(const RegPunto3D* punto);
  // Why the observation gives no point (RadiarLectura's reason), said once the screen is up:
  // Calcular runs while it opens.
  void AvisarSinPunto(int radiacion);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CVectorBloques<RegLectura>* lecturas_ = nullptr;
  CVectorBloques<RegBase>* bases_ = nullptr;
  RegLectura* ida_ = nullptr;
  RegPunto3D punto_{};

 private:
  void Editar();
  void Grabar();
};

class CDlgComprobacionCalculo : public CDlgCalculoTramo {
 public:
  explicit CDlgComprobacionCalculo(CWnd* padre = nullptr);
  void EstablecerDatos(CVectorBloques<RegLectura>* lecturas, CVectorBloques<RegBase>* bases,
                       RegLectura* ida, RegLectura* vuelta, RegLectura* estacionIda,
                       RegLectura* estacionVuelta);

 protected:
  void Calcular() override;
  int EditarObservaciones() override;
  const char* TituloTramo() const override;

 private:
  RegLectura* vuelta_ = nullptr;
  RegLectura* estacionIda_ = nullptr;
  RegLectura* estacionVuelta_ = nullptr;
};

class CDlgCalculoCoordenadas : public CDlgCalculoTramo {
 public:
  explicit CDlgCalculoCoordenadas(CWnd* padre = nullptr);
  void EstablecerDatos(CVectorBloques<RegLectura>* lecturas, CVectorBloques<RegBase>* bases,
                       RegLectura* ida, RegLectura* estacion);

 protected:
  void Calcular() override;
  int EditarObservaciones() override;
  const char* TituloTramo() const override { return "Cálculo Coordenadas"; }

 private:
  RegLectura* estacion_ = nullptr;
};
