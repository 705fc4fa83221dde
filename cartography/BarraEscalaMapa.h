// CBarraEscalaMapa: the map view's scale bar. It keeps the map scale as a denominator
// (1 : N, metres of ground per metre of screen), draws in the view's bottom strip a bar
// of one of a fixed set of lengths (the largest not above half the window's width) with
// its label and the scale, and is the reference of the view's zoom limits and of the
// label limit of the point entities. The bar picture is kept in a memory surface of its
// own and painted anew only when scale or length change; each drawing copies it onto
// the view's window.
#pragma once

#include "cartography/EntidadMapa.h"
#include "core/VectorBloques.h"

class CBitmap;

class CBarraEscalaMapa : public CEntidadMapa {
 public:
  CBarraEscalaMapa();
  // Deletes the bar picture.
  ~CBarraEscalaMapa() override;

  // At the view's set-up: the 19 bar lengths, pen width 2, and a bar picture of the
  // view's client width by 20 pixels filled with the background (any previous picture is
  // deleted, and the next drawing paints the bar anew).
  void Inicializar(CVistaMapaBase& vista);
  // N = height of the window (metres) / physical height of the drawing area (metres,
  // taken as its absolute value; 1.0 when it is 0).
  void ActualizarEscala(CVistaMapaBase& vista);
  double ObtenerEscala() const { return denominador_; }
  // The largest length not above `longitud`; the last at or above it; 0 below the first.
  double BuscarPaso(double longitud);

  // The bar has no world extent: the extent stays as it is.
  void CalcularExtension() override {}
  int ObtenerTipo() const override { return ENTIDAD_BARRA_ESCALA; }
  // Only while the bottom strip layer exists and is visible.
  void Dibujar(CVistaMapaBase& vista) override;

 private:
  void BorrarImagen();
  // Paints the bar of `paso` metres with its label into the bar picture.
  void PintarBarra(CVistaMapaBase& vista, double paso, const char* etiqueta);

  double denominador_;
  double ultimoDenominador_;
  double ultimoPaso_;
  CVectorBloques<double> pasos_;
  CDC* dcBarra_;
  CBitmap* mapaBits_;
  CBitmap* mapaBitsAnterior_;
  int ancho_;  // the bar rectangle is (0, 0, ancho_, 20)
};
