#include "cartography/ImagenECWMapa.h"

#include <cmath>
#include <new>

#include "cartography/VistaMapaBase.h"
#include "cartography/images/ImagenesECW.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/ncsrenderer.h"

CImagenECWMapa::CImagenECWMapa()
    : imagen_(nullptr),
      anchoCelda_(0.0),
      altoCelda_(0.0),
      anchoCeldas_(0),
      altoCeldas_(0),
      ruta_(""),
      activa_(1),
      bandas_{0, 0, 0},
      numBandas_(0),
      ventanaVista_{0.0, 0.0, 0.0, 0.0},
      rectangulo_{0, 0, 0, 0},
      dibujando_(false) {
  CalcularExtension();
}

CImagenECWMapa::~CImagenECWMapa() {
  CImagenECWMapa::LiberarTextos();
}

int CImagenECWMapa::Abrir(const char* ruta) {
  CopiarTextoAcotado(ruta_, TAM_RUTA, ruta);
  LiberarTextos();
  imagen_ = new (std::nothrow) CNCSRenderer();
  const NCSError error = imagen_ ? imagen_->Open(ruta_, false, false) : NCS_COULDNT_ALLOC_MEMORY;
  if (error != NCS_SUCCESS) {
    LiberarTextos();
    MostrarMensajeError(TextoErrorImagenECW(error));
    activa_ = 0;
    return 0;
  }
  numBandas_ = imagen_->m_nNumberOfBands >= 3 ? 3 : 1;
  for (int i = 0; i < numBandas_; ++i) bandas_[i] = i;
  const NCSFileViewFileInfoEx* info = imagen_->GetFileInfo();
  if (!info || info->eCellSizeUnits != ECW_CELL_UNITS_METERS) {
    activa_ = 0;
    return 0;
  }
  anchoCelda_ = info->fCellIncrementX;
  altoCelda_ = std::fabs(info->fCellIncrementY);
  anchoCeldas_ = static_cast<int>(info->nSizeX);
  altoCeldas_ = static_cast<int>(info->nSizeY);
  const double ancho = anchoCeldas_ * anchoCelda_, alto = altoCeldas_ * altoCelda_;
  // A positive Y increment puts the origin at the lower-left corner.
  primera_ = RegPunto3D{info->fOriginX,
                        info->fCellIncrementY < 0 ? info->fOriginY : info->fOriginY + alto, 0.0};
  segunda_ = RegPunto3D{primera_.X + ancho, primera_.Y - alto, 0.0};
  CalcularExtension();
  return 1;
}

bool CImagenECWMapa::FijarVista(CVistaMapaBase& vista) {
  if (!activa_ || !imagen_) return false;
  if (anchoCeldas_ == 0 || altoCeldas_ == 0) {
    activa_ = 0;
    return false;
  }
  if (primera_.X == 0.0 && primera_.Y == 0.0 && segunda_.X == 0.0 && segunda_.Y == 0.0)
    return false;
  if (!EsVisibleEnVista(vista)) return false;
  RegPunto3D pa, pb;
  if (!RectanguloDibujo(vista, rectangulo_, pa, pb)) return false;
  ventanaVista_[0] = pa.X;
  ventanaVista_[1] = pa.Y;
  ventanaVista_[2] = pb.X;
  ventanaVista_[3] = pb.Y;
  imagen_->SetView(numBandas_, bandas_, rectangulo_.right - rectangulo_.left,
                   rectangulo_.bottom - rectangulo_.top, pa.X, pa.Y, pb.X, pb.Y);
  return true;
}

void CImagenECWMapa::Dibujar(CVistaMapaBase& vista) {
  if (dibujando_.exchange(true)) return;
  CDC* dc = vista.ObtenerDCDibujo();
  if (dc && FijarVista(vista)) {
    imagen_->ReadImage(rectangulo_.right - rectangulo_.left, rectangulo_.bottom - rectangulo_.top);
    imagen_->DrawImage(dc->GetSafeHdc(), &rectangulo_, ventanaVista_[0], ventanaVista_[1],
                       ventanaVista_[2], ventanaVista_[3]);
  }
  dibujando_ = false;
}

void CImagenECWMapa::LiberarTextos() {
  if (!imagen_) return;
  imagen_->Close(true);
  delete imagen_;
  imagen_ = nullptr;
}

int CImagenECWMapa::Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase&) {
  return DescribirImagen(info, consulta, ruta_);
}
