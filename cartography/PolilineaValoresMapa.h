// CPolilineaValoresMapa: a horizontal alignment on the map. A polyline whose vertices
// are the start points of the alignment's elements, keeping for each vertex the element
// record that starts there. Straights are drawn as polyline segments; arcs and clothoids
// as curves, through points computed along the element with the alignment's own
// computation (the map's reading of clothoids), at most about one every three pixels of
// the drawing width and never closer than 1 m of chainage. Only the elements that reach
// into the window cost any computation.
#pragma once

#include "cartography/LineasMapa.h"
#include "core/VectorBloques.h"
#include "project/RegistroElementoEje.h"

// The record of an element as the alignment file holds it (type, chainage, X, Y, Z,
// azimuth, parameter, radius, length): 72 bytes.
using RegValoresVerticeMapa = RegElementoEje;

class CPolilineaValoresMapa : public CPolilineaMapa {
 public:
  CPolilineaValoresMapa();

  // The vertex (CPolilineaMapa::AnadirVertice), then its record: 1. 0 when the vertex is
  // refused (the record is then not kept either).
  int AnadirVertice(const RegPunto3D& p, CVistaMapaBase& vista,
                    const RegValoresVerticeMapa& registro);
  int NumeroRegistros() const { return registros_.ObtenerNumElementos(); }

  int ObtenerTipo() const override { return ENTIDAD_POLILINEA_VALORES; }
  void Dibujar(CVistaMapaBase& vista) override;

 private:
  // One element, from vertex pixel pa to vertex pixel pb: a curve for an arc or a
  // clothoid long enough for the step, else a straight line.
  void DibujarElemento(CVistaMapaBase& vista, CDC* dc, const RegExtension& ventana, int k,
                       const int pa[2], const int pb[2], const RegPunto3D& a, int ancho);

  // Record k belongs to the vertex at pool index first index + k.
  CVectorBloques<RegValoresVerticeMapa> registros_;
};
