// The stylus commands of a plan view: the corners of a zoom window or a pan, given by two
// taps or dragged with a rubber band.
//
// Two taps: the first keeps corner 1, the second corner 2 and completes the command. A
// drag: the press keeps corner 1 unless one is pending, the band follows the pen while
// corner 1 is pending and the release completes the command only once a band was drawn
// (a release without any drag does nothing, and the next drag still starts at the first
// press). The band is drawn over the picture on screen with only its own elements: the
// band drawn last is painted over in white and the new one drawn in black, a rectangle for
// a window and a line for a pan.
#pragma once

#include <cmath>

#include "core/RegPunto3D.h"

class CVistaPlano;

// The element (a record with x and y, metres) nearest in plan to a tapped point p and
// closer than `maximo` metres, the first of equals; -1 when there is none.
template <typename Registro>
int IndiceMasCercanoEnPlanta(const Registro* elementos, int n, const RegPunto3D& p, double maximo) {
  double mejor = maximo;
  int indice = -1;
  for (int i = 0; i < n; ++i) {
    const double d = std::hypot(elementos[i].x - p.X, elementos[i].y - p.Y);
    if (d < mejor) {
      mejor = d;
      indice = i;
    }
  }
  return indice;
}

class CToquesPlano {
 public:
  enum class Goma { Ventana = 0, Desplazamiento = 1 };

  // A tap of a two-tap command: true when it is the second one (corner 2 kept).
  bool Tocar(const RegPunto3D& p);
  // The press of a drag: corner 1 kept unless one is pending.
  void Presionar(const RegPunto3D& p);
  // The pen at q while corner 1 is pending: the band of that kind from corner 1 to q.
  void Arrastrar(CVistaPlano* plano, Goma goma, const RegPunto3D& q);
  // The pen lifted at q: true when a band of that kind was drawn (corner 2 kept); the band
  // is forgotten either way.
  bool Soltar(Goma goma, const RegPunto3D& q);
  // A pending corner 1 forgotten.
  void Olvidar() { pendiente_ = false; }

  bool Pendiente() const { return pendiente_; }
  const RegPunto3D& Esquina1() const { return esquina1_; }
  const RegPunto3D& Esquina2() const { return esquina2_; }

 private:
  bool pendiente_ = false;
  RegPunto3D esquina1_{};
  RegPunto3D esquina2_{};
  bool dibujada_[2] = {false, false};  // a band of each kind on screen
  RegPunto3D anterior_[2]{};           // the corners of the band drawn last
};
