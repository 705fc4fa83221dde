#include "planview/Polilinea.h"

#include <cmath>

namespace {

// Two vertices closer than this in plan are one position, metres.
constexpr double TOLERANCIA_POSICION = 0.0001;

bool MismaPosicion(const RegVertice& a, const RegVertice& b) {
  return std::hypot(a.X - b.X, a.Y - b.Y) < TOLERANCIA_POSICION;
}

}  // namespace

void RegVertice::Limpiar() {
  *this = RegVertice{};
}

void RegVertice::DesdePunto(const RegPunto3D& punto) {
  Limpiar();
  X = punto.X;
  Y = punto.Y;
  Z = punto.Z;
}

CPolilinea::CPolilinea(int grosor, int color, int bloque)
    : CVectorBloques<RegVertice>(bloque), grosor(grosor), colorLinea(color), cerrada(0) {}

bool CPolilinea::EstaCerrada() const {
  const int n = ObtenerNumElementos();
  if (n < 2) return true;
  return MismaPosicion(*ConsultarElementoExistente(0), *ConsultarElementoExistente(n - 1));
}

int CPolilinea::Cerrar() {
  if (EstaCerrada()) return 0;
  RegVertice primero = *ObtenerElemento(0);
  if (Anadir(primero) < 0) return 0;
  cerrada = 1;
  return 1;
}

int CPolilinea::AnadirVertice(const RegVertice& vertice) {
  const int n = ObtenerNumElementos();
  if (n >= 1 && MismaPosicion(vertice, *ObtenerElemento(n - 1))) return -1;
  if (n >= 2 && MismaPosicion(vertice, *ObtenerElemento(n - 2))) return -1;
  return Anadir(vertice);
}

void CPolilinea::DejarExtremos() {
  const int n = ObtenerNumElementos();
  if (n > 2) EliminarElementos(1, n - 2);
}
