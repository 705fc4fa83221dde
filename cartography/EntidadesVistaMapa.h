// The three entities a map view holds as members of its own, outside the layers: the
// position marker (the current point of the set-up, data-collection, profile and
// stake-out screens, optionally joined to a target by a dashed red line), the north
// arrow near the top-right corner, and the grid of small crosses at whole-metre
// spacings under all layers. The marker and the arrow draw on the view's overlay, so
// moving the marker never redraws the layers; the grid draws on the drawing surface.
#pragma once

#include "cartography/EntidadMapa.h"

// Symbol of the position marker (d the size, 5 pixels by default).
enum ESTILO_MARCA_POSICION {
  MARCA_CUADRADO_AZUL = 0,  // blue square of half-size d, cross of arm 2d in the foreground
  MARCA_JALON_AZUL = 1,     // blue pole of height 3d topped by two blue bars
  MARCA_JALON_NEGRO = 2,    // black pole of height 3d topped by a small red box
  MARCA_CUADRADO_ROJO = 3,  // red filled square of half-size d, black outline and cross
};

class CMarcaPosicionMapa : public CEntidadMapa {
 public:
  // Hidden, no position, no target, not following, style 0, size 5.
  CMarcaPosicionMapa();

  void Mostrar() { visible_ = 1; }
  // Hides the marker and forgets its position.
  void Ocultar();
  void FijarPosicion(const RegPunto3D& posicion) { posicion_ = posicion; }
  RegPunto3D ObtenerPosicion() const { return posicion_; }
  void FijarDestino(const RegPunto3D& destino) { destino_ = destino; }
  void QuitarDestino();
  // 1: the view centres its window on a new position that leaves the window.
  void FijarSeguir(unsigned char seguir) { seguir_ = seguir ? 1 : 0; }
  unsigned char ObtenerSeguir() const { return seguir_; }
  void FijarEstilo(int estilo) { estilo_ = estilo; }
  unsigned char EsVisible() const { return visible_; }

  // The position as a point extent.
  void CalcularExtension() override;
  int ObtenerTipo() const override { return ENTIDAD_MARCA_POSICION; }
  // Into the overlay: nothing while hidden, without a position or outside the window.
  void Dibujar(CVistaMapaBase& vista) override;

 private:
  RegPunto3D posicion_;
  unsigned char visible_;
  unsigned char seguir_;
  RegPunto3D destino_;
  int estilo_;
};

class CFlechaNorteMapa : public CEntidadMapa {
 public:
  // Hidden.
  CFlechaNorteMapa();

  void Mostrar() { visible_ = 1; }
  void Ocultar() { visible_ = 0; }
  unsigned char EsVisible() const { return visible_; }

  // The point (0, 0, 0); the arrow does not use it.
  void CalcularExtension() override;
  int ObtenerTipo() const override { return ENTIDAD_FLECHA_NORTE; }
  // Into the overlay: a blue arrow 25 pixels long from (client width - 40, 40) towards
  // the world's north as the view shows it, with the letter beyond its tip.
  void Dibujar(CVistaMapaBase& vista) override;

 private:
  unsigned char visible_;
};

class CCuadriculaMapa : public CEntidadMapa {
 public:
  // Disabled, spacings unset (-1.0).
  CCuadriculaMapa();

  void Activar() { activa_ = 1; }
  void Desactivar() { activa_ = 0; }
  unsigned char EstaActiva() const { return activa_; }
  // Each spacing |value| in whole metres (truncated), 1 m when below 1.
  void FijarPaso(double x, double y);
  void ObtenerPaso(double& x, double& y) const;

  // The grid has no extent of its own: the extent stays all 0.
  void CalcularExtension() override {}
  int ObtenerTipo() const override { return ENTIDAD_CUADRICULA; }
  // Crosses of one pixel's arm at the window's minimum, truncated to whole metres, plus
  // whole multiples of the spacings; nothing while disabled or unset, or when
  // neighbouring crosses would lie less than 3 pixels apart.
  void Dibujar(CVistaMapaBase& vista) override;

 private:
  double pasoX_;
  double pasoY_;
  unsigned char activa_;
};
