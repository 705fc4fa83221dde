#include "cartography/EntidadMapa.h"

#include <cstdlib>
#include <cstring>

#include "cartography/VistaMapaBase.h"

CEntidadMapa::CEntidadMapa()
    : nombre_(nullptr),
      color_(0),
      grosor_(1),
      tamano_(0),
      extension_(),
      coordenadasMundo_(1),
      tipoSimbolo_(0) {}

CEntidadMapa::~CEntidadMapa() {
  LiberarTexto(nombre_);
}

void CEntidadMapa::LiberarTextos() {
  LiberarTexto(nombre_);
}

int CEntidadMapa::PuntoMasCercano(RegPunto3D&, const RegPunto3D&, CVistaMapaBase&) {
  return 0;
}

int CEntidadMapa::Describir(RegInfoEntidad& info, const RegPunto3D&, CVistaMapaBase&) {
  info.Vaciar();
  return -1;
}

const char* CEntidadMapa::ObtenerNombre() const {
  return nombre_ ? nombre_ : "";
}

void CEntidadMapa::FijarNombre(const char* nombre) {
  char* copia = CopiarTexto(nombre);
  LiberarTexto(nombre_);
  nombre_ = copia;
}

void CEntidadMapa::FijarColorIndice(int indice) {
  // 7 is white on a dark screen and black on a light one: stored black, it is drawn in
  // the foreground colour whenever the background is black (ColorDibujo).
  if (indice == 7 || indice == 255) {
    color_ = RGB(0, 0, 0);
    return;
  }
  color_ = ColorPaletaACI(indice);
}

COLORREF CEntidadMapa::ColorDibujo(const CVistaMapaBase& vista) const {
  return color_ == vista.ObtenerColorFondo() ? vista.ObtenerColorPrimerPlano() : color_;
}

bool CEntidadMapa::EsVisibleEnVista(const CVistaMapaBase& vista) const {
  if (!coordenadasMundo_) return true;
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  return ventana.Intersecta(extension_);
}

void CEntidadMapa::PixelDe(const CVistaMapaBase& vista, const RegPunto3D& p, int pixel[2]) const {
  if (coordenadasMundo_) {
    RegPunto3D enPantalla;
    vista.MundoAPantalla(enPantalla, p);
    enPantalla.AEnteros(pixel);
  } else {
    p.AEnteros(pixel);
  }
}

char* CEntidadMapa::CopiarTexto(const char* texto) {
  if (!texto) return nullptr;
  const size_t n = std::strlen(texto) + 1;
  char* copia = static_cast<char*>(std::malloc(n));
  if (copia) std::memcpy(copia, texto, n);
  return copia;
}

void CEntidadMapa::LiberarTexto(char*& texto) {
  std::free(texto);
  texto = nullptr;
}
