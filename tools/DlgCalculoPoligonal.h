// The computation of a traverse point observed from a set-up on a known base, stored as a
// base: "Comprobación Cálculo" averages the forward and the backward observation and
// shows their discrepancies (CDlgComprobacionCalculo); "Cálculo Coordenadas" takes the
// forward observation alone (CDlgCalculoCoordenadas). "Editar" corrects the observations
// and writes them into the field book at once; "Grabar" asks before it replaces the
// coordinates of a base of the point's name, and writes the base into the bases file sorted
// by name. Both change only the records they mean in the files. The records and
// lists belong to the caller; the screens change those the user edits.
#pragma once

#include <vector>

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
  // The screen's observations, the records EditarObservaciones changes.
  virtual std::vector<RegLectura*> Observaciones() = 0;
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
  // "Editar": the observations edited and the field book written; when it cannot be
  // written, error box (2,8,98) and the observations as the book holds them.
  void Editar();
  // The list's records written back into the field book: only those that differ from the
  // book's change (GrabarCambiosLecturas). 1 when written.
  int GrabarLibroEditado(const char* libro);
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
  std::vector<RegLectura*> Observaciones() override { return {ida_, vuelta_}; }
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
  std::vector<RegLectura*> Observaciones() override { return {ida_}; }
  const char* TituloTramo() const override { return "Cálculo Coordenadas"; }

 private:
  RegLectura* estacion_ = nullptr;
};
