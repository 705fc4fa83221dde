#include "planview/plano/ToquesPlano.h"

#include <new>

#include "planview/plano/ElementoDibujo.h"
#include "planview/plano/VistaPlano.h"

namespace {

constexpr COLORREF NEGRO = RGB(0, 0, 0);
constexpr COLORREF BLANCO = RGB(255, 255, 255);

// The band between two corners: a rectangle for a window, a line for a pan.
CElementoDibujo* Banda(CToquesPlano::Goma goma, const RegPunto3D& a, const RegPunto3D& b,
                       COLORREF color) {
  if (goma == CToquesPlano::Goma::Ventana)
    return new (std::nothrow) CRectanguloDibujo(a, b, 1, color, 0);
  return new (std::nothrow) CLineaDibujo(a, b, 1, color, 0, 1, 1);
}

}  // namespace

bool CToquesPlano::Tocar(const RegPunto3D& p) {
  if (!pendiente_) {
    esquina1_ = p;
    pendiente_ = true;
    return false;
  }
  esquina2_ = p;
  pendiente_ = false;
  return true;
}

void CToquesPlano::Presionar(const RegPunto3D& p) {
  if (pendiente_) return;
  esquina1_ = p;
  pendiente_ = true;
}

void CToquesPlano::Arrastrar(CVistaPlano* plano, Goma goma, const RegPunto3D& q) {
  if (!pendiente_) return;
  const int i = static_cast<int>(goma);
  plano->BorrarEntidades(1);
  if (dibujada_[i]) plano->elementos.Anadir(Banda(goma, anterior_[0], anterior_[1], BLANCO));
  plano->elementos.Anadir(Banda(goma, esquina1_, q, NEGRO));
  plano->Redibujar(0);
  anterior_[0] = esquina1_;
  anterior_[1] = q;
  dibujada_[i] = true;
}

bool CToquesPlano::Soltar(Goma goma, const RegPunto3D& q) {
  const int i = static_cast<int>(goma);
  const bool completa = dibujada_[i];
  dibujada_[i] = false;
  if (!completa) return false;
  esquina2_ = q;
  pendiente_ = false;
  return true;
}
