// "Malla de Puntos": a regular grid of points along a base line (picked start and end),
// rows moved north, optionally inside a contour of project points and staggered, written
// as the whole content of a new points file chosen before the screen opens (GenerarMalla).
// The file is written atomically; a failed write is reported and the screen stays.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

class CDlgMallaPuntos : public CDlgBase {
 public:
  explicit CDlgMallaPuntos(CWnd* padre = nullptr);

  // The points file to create, set before DoModal.
  void FijarFicheroMalla(const char* ruta);
  const CVectorBloques<RegPunto>& PuntosMalla() const { return puntosMalla_; }
  int PuntosContorno() const { return contorno_.ObtenerNumElementos(); }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void ElegirExtremo(bool inicio);
  void CambiarUsoContorno();
  void AnadirContorno();
  void MostrarContorno();

  RegPunto3D inicio_{}, fin_{};
  int hayInicio_ = 0, hayFin_ = 0;
  CVectorBloques<RegPunto> puntosMalla_{128};
  CVectorBloques<RegPunto3D> contorno_{128};
  char ficheroMalla_[260] = "";
};

// The points menu's command: the browser asks for the points file to create, then the grid
// screen runs on it. Its DoModal result, 0 when no file was chosen.
int ComandoMallaPuntos(CWnd* padre);
