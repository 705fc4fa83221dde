#include "cartography/HistorialVistas.h"

#include <new>

CHistorialVistas::CHistorialVistas() : entradas_(nullptr), capacidad_(0), numero_(0) {}

CHistorialVistas::~CHistorialVistas() {
  Vaciar();
  delete[] entradas_;
}

void CHistorialVistas::FijarCapacidad(int n) {
  Vaciar();
  delete[] entradas_;
  entradas_ = nullptr;
  capacidad_ = 0;
  if (n <= 0) return;
  entradas_ = new (std::nothrow) RegVistaGuardada*[n]();
  if (entradas_) capacidad_ = n;
}

void CHistorialVistas::Apilar(const RegExtension& ventana, double escala) {
  if (capacidad_ == 0) return;
  if (numero_ == capacidad_) DescartarMasAntigua();
  auto* entrada = new (std::nothrow) RegVistaGuardada(ventana, escala);
  if (!entrada) return;
  entradas_[numero_++] = entrada;
}

int CHistorialVistas::Desapilar(RegVistaGuardada& vista) {
  if (numero_ == 0) return 0;
  RegVistaGuardada* entrada = entradas_[--numero_];
  entradas_[numero_] = nullptr;
  vista = *entrada;
  delete entrada;
  return 1;
}

void CHistorialVistas::DescartarMasAntigua() {
  if (numero_ == 0) return;
  delete entradas_[0];
  for (int i = 1; i < numero_; ++i) entradas_[i - 1] = entradas_[i];
  entradas_[--numero_] = nullptr;
}

void CHistorialVistas::Vaciar() {
  for (int i = 0; i < numero_; ++i) {
    delete entradas_[i];
    entradas_[i] = nullptr;
  }
  numero_ = 0;
}
