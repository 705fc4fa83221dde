#include "cartography/ImagenRasterMapa.h"

#include <cstdio>
#include <cstring>

#include "cartography/MensajesMapa.h"
#include "cartography/VistaMapaBase.h"
#include "cartography/images/FicheroMundo.h"
#include "cartography/images/ImagenesJPEG.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"

CImagenRasterMapa::CImagenRasterMapa()
    : anchoPixel_(0.0), altoPixel_(0.0), ancho_(0), alto_(0), ruta_(""), valida_(1) {
  CalcularExtension();
}

CImagenRasterMapa::~CImagenRasterMapa() {
  imagen_.Liberar();
}

bool CImagenRasterMapa::Cargar(const char* ruta) {
  CopiarTextoAcotado(ruta_, TAM_RUTA, ruta);
  char mundo[TAM_RUTA + 8];
  BuscarFicheroMundoJpeg(mundo, sizeof mundo, ruta_);
  double a, d, b, e, c, f;
  int eNegativo;
  char error[TAM_ERROR_IMAGEN];
  if (!LeerFicheroMundo(a, d, b, e, c, f, eNegativo, error, mundo)) {
    valida_ = 0;
    return false;
  }
  if (d != 0.0 || b != 0.0) {
    MostrarAviso(TextoMapa(10, 74));
    valida_ = 0;
    return false;
  }
  if (!LeerTamanoJPEG(ancho_, alto_, error, ruta_)) {
    valida_ = 0;
    return false;
  }
  anchoPixel_ = a;
  altoPixel_ = e;
  // E positive: rows run north, so (C, F) is the lower-left corner.
  primera_ = RegPunto3D{c, eNegativo ? f : f + alto_ * e, 0.0};
  segunda_ = RegPunto3D{primera_.X + ancho_ * a, primera_.Y - alto_ * e, 0.0};
  CalcularExtension();
  return true;
}

bool CImagenRasterMapa::CargarImagen(CVistaMapaBase& vista) {
  if (!valida_) return false;
  if (ancho_ == 0 || alto_ == 0) {
    valida_ = 0;
    return false;
  }
  if (imagen_.CargarJPEG(vista.ObtenerDCDibujo(), ancho_, alto_, ruta_)) return true;
  valida_ = 0;
  return false;
}

void CImagenRasterMapa::Dibujar(CVistaMapaBase& vista) {
  if (!valida_ || !vista.ObtenerDCDibujo()) return;
  if (primera_.X == 0.0 && primera_.Y == 0.0 && segunda_.X == 0.0 && segunda_.Y == 0.0) return;
  if (!imagen_.DC() && !CargarImagen(vista)) return;
  if (!EsVisibleEnVista(vista)) return;
  CopiarEnVista(vista, imagen_.DC(), anchoPixel_, altoPixel_);
}

void CImagenRasterMapa::LiberarTextos() {
  imagen_.Liberar();
}

int CImagenRasterMapa::Describir(RegInfoEntidad& info, const RegPunto3D& consulta,
                                 CVistaMapaBase&) {
  return DescribirImagen(info, consulta, ruta_);
}
