// The circle (DXF circles, the circles of intersection and stake-out screens) and the
// rubber-band rectangle that the map view draws while the user drags a zoom window or a
// selection line.
#pragma once

#include "cartography/EntidadMapa.h"

class CCirculoMapa : public CEntidadMapa {
 public:
  // Centre (0, 0, 0), radius 0, chords of 2 degrees.
  CCirculoMapa();
  // The radius as passed.
  CCirculoMapa(const RegPunto3D& centro, double radio);

  RegPunto3D ObtenerCentro() const { return centro_; }
  void FijarCentro(const RegPunto3D& centro);
  double ObtenerRadio() const { return radio_; }
  // Stores |radio|.
  void FijarRadio(double radio);

  // (cx - r, cy - r) to (cx + r, cy + r).
  void CalcularExtension() override;
  int ObtenerTipo() const override { return ENTIDAD_CIRCULO; }
  // Chords from north clockwise, one every `paso` degrees (180 for the default 2).
  void Dibujar(CVistaMapaBase& vista) override;

 private:
  RegPunto3D centro_;
  double radio_;
  int paso_;
};

class CRectanguloSeleccionMapa : public CEntidadMapa {
 public:
  // Corners in pixels of the drawing area, drawn as they are whatever the window.
  CRectanguloSeleccionMapa();
  CRectanguloSeleccionMapa(const RegPunto3D& primera, const RegPunto3D& segunda);

  void CalcularExtension() override;
  int ObtenerTipo() const override { return ENTIDAD_RECTANGULO_SELECCION; }
  // The outline of the rectangle spanned by the corners, with a dashed one-pixel pen in
  // the foreground colour; nothing when both corners fall on one pixel.
  void Dibujar(CVistaMapaBase& vista) override;
  // A line from the first corner to the second with the same pen (the selection mode).
  void DibujarLinea(CVistaMapaBase& vista);

 private:
  // The corners as whole pixels and the surface; null when they fall on one pixel.
  CDC* Esquinas(CVistaMapaBase& vista, int a[2], int b[2]) const;

  RegPunto3D primera_;
  RegPunto3D segunda_;
};
