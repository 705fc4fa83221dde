// The map view's history of previous views (window and scale) behind its previous-zoom
// button: a bounded stack that drops its oldest view when full.
#pragma once

#include "cartography/Extension.h"

class RegVistaGuardada {
 public:
  RegVistaGuardada() : ventana_(), escala_(0.0) {}
  RegVistaGuardada(const RegExtension& ventana, double escala)
      : ventana_(ventana), escala_(escala) {}

  void Fijar(const RegExtension& ventana, double escala) {
    ventana_ = ventana;
    escala_ = escala;
  }
  RegExtension ObtenerVentana() const { return ventana_; }
  void FijarVentana(const RegExtension& ventana) { ventana_ = ventana; }
  // Pixels per metre.
  double ObtenerEscala() const { return escala_; }
  void FijarEscala(double escala) { escala_ = escala; }

 private:
  RegExtension ventana_;  // the world extent shown, metres
  double escala_;
};

class CHistorialVistas {
 public:
  // No entries, capacity 0.
  CHistorialVistas();
  ~CHistorialVistas();
  CHistorialVistas(const CHistorialVistas&) = delete;
  CHistorialVistas& operator=(const CHistorialVistas&) = delete;

  // Discards every entry and makes room for n (the map view keeps 10); when that room
  // cannot be had the history keeps nothing.
  void FijarCapacidad(int n);
  // Stores the view as the newest, first dropping the oldest when full; a history of
  // capacity 0 keeps nothing.
  void Apilar(const RegExtension& ventana, double escala);
  // The newest view, removed: 1; 0 when empty.
  int Desapilar(RegVistaGuardada& vista);
  void DescartarMasAntigua();
  void Vaciar();
  int ObtenerCapacidad() const { return capacidad_; }
  int NumeroVistas() const { return numero_; }

 private:
  RegVistaGuardada** entradas_;  // oldest at 0, each owned
  int capacidad_;
  int numero_;
};
