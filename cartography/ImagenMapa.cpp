#include "cartography/ImagenMapa.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "cartography/MensajesMapa.h"
#include "cartography/VistaMapaBase.h"
#include "cartography/images/ImagenesJPEG.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "platform/ui/afxwin.h"

CImagenMapa::CImagenMapa() : primera_{}, segunda_{} {}

void CImagenMapa::CalcularExtension() {
  FijarExtension(RegExtension(primera_, segunda_));
}

int CImagenMapa::PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D& consulta, CVistaMapaBase&) {
  cercano = primera_.Distancia2D(consulta) > segunda_.Distancia2D(consulta) ? segunda_ : primera_;
  return 1;
}

int CImagenMapa::DescribirImagen(RegInfoEntidad& info, const RegPunto3D& consulta,
                                 const char* ruta) const {
  const RegPunto3D& cercana =
      primera_.Distancia2D(consulta) < segunda_.Distancia2D(consulta) ? primera_ : segunda_;
  char nombre[TAM_RUTA];
  ObtenerNombreFichero(nombre, ruta ? ruta : "");
  info.Vaciar();
  info.AnadirPunto(nombre, cercana.X, cercana.Y, 0.0, "");
  char texto[1024];
  std::snprintf(texto, sizeof texto,
                FormatoMapa(9, 32, "sffffff", "%s\n%0.3lf, %0.3lf\n%0.3lf, %0.3lf\n%0.3lf, %0.3lf"),
                nombre, primera_.X, primera_.Y, segunda_.X, segunda_.Y, consulta.X, consulta.Y);
  info.FijarTexto(texto);
  info.indice = 0;
  info.x = cercana.X;
  info.y = cercana.Y;
  return 1;
}

bool CImagenMapa::RectanguloDibujo(const CVistaMapaBase& vista, RECT& destino, RegPunto3D& pa,
                                   RegPunto3D& pb) const {
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  int a[2], b[2], p[2], q[2];
  PixelDe(vista, ventana.ObtenerMinimo(), a);
  PixelDe(vista, ventana.ObtenerMaximo(), b);
  PixelDe(vista, primera_, p);
  PixelDe(vista, segunda_, q);
  destino.left = std::max(std::min(a[0], b[0]), p[0]);
  destino.top = std::max(std::min(a[1], b[1]), p[1]);
  destino.right = std::min(std::max(a[0], b[0]), q[0]);
  destino.bottom = std::min(std::max(a[1], b[1]), q[1]);
  if (destino.left >= destino.right || destino.top >= destino.bottom) return false;
  vista.PantallaAMundo(
      pa, RegPunto3D{static_cast<double>(destino.left), static_cast<double>(destino.top), 0.0});
  vista.PantallaAMundo(
      pb, RegPunto3D{static_cast<double>(destino.right), static_cast<double>(destino.bottom), 0.0});
  return true;
}

void CImagenMapa::CopiarEnVista(CVistaMapaBase& vista, CDC* imagen, double anchoPixel,
                                double altoPixel) const {
  CDC* dc = vista.ObtenerDCDibujo();
  RECT r;
  RegPunto3D pa, pb;
  if (!dc || !imagen || !(anchoPixel > 0.0) || !(altoPixel > 0.0) ||
      !RectanguloDibujo(vista, r, pa, pb))
    return;
  // The source rectangle in whole pixels of the image, truncated as the pixels of the
  // drawing area are.
  const int columna = RegPunto3D::PixelEntero((pa.X - primera_.X) / anchoPixel);
  const int fila = RegPunto3D::PixelEntero((primera_.Y - pa.Y) / altoPixel);
  const int ancho = RegPunto3D::PixelEntero((pb.X - primera_.X) / anchoPixel) - columna;
  const int alto = RegPunto3D::PixelEntero((primera_.Y - pb.Y) / altoPixel) - fila;
  dc->StretchBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, imagen, columna, fila, ancho,
                 alto, SRCCOPY);
}

bool CImagenMemoriaMapa::Crear(CDC* compatible, int ancho, int alto) {
  Liberar();
  if (ancho <= 0 || alto <= 0) return false;
  dc_ = new (std::nothrow) CDC();
  bitmap_ = new (std::nothrow) CBitmap();
  if (!dc_ || !bitmap_ || !dc_->CreateCompatibleDC(compatible) ||
      !bitmap_->CreateCompatibleBitmap(compatible ? compatible : dc_, ancho, alto)) {
    Liberar();
    return false;
  }
  anterior_ = dc_->SelectObject(bitmap_);
  return true;
}

bool CImagenMemoriaMapa::CargarJPEG(CDC* compatible, int ancho, int alto, const char* ruta) {
  char error[TAM_ERROR_IMAGEN];
  // The bitmap is made before the image is decoded: one the device cannot hold is
  // reported as short memory without a decode.
  if (!Crear(compatible, ancho, alto)) {
    TextoErrorImagenSeparado(error, 0, 4, 95, ruta);
  } else if (CargarJPEGEnDC(dc_, error, ruta)) {
    return true;
  }
  Liberar();
  MostrarMensajeError(error);
  return false;
}

void CImagenMemoriaMapa::Liberar() {
  if (dc_ && anterior_) dc_->SelectObject(anterior_);
  anterior_ = nullptr;
  if (dc_) dc_->DeleteDC();
  if (bitmap_) bitmap_->DeleteObject();
  delete dc_;
  delete bitmap_;
  dc_ = nullptr;
  bitmap_ = nullptr;
}
