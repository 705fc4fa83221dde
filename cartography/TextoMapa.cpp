#include "cartography/TextoMapa.h"

#include <climits>
#include <cmath>

#include "cartography/VistaMapaBase.h"
#include "platform/ui/afxwin.h"

namespace {

constexpr int kAlturaMinima = 5;  // pixels: a smaller text would only be a blot
constexpr int kFuenteSuiza = 32;  // pitch-and-family: the Swiss (sans serif) family

// Characters of a UTF-8 text (bytes that start a character).
int ContarCaracteres(const char* texto) {
  int n = 0;
  for (const char* c = texto; *c; ++c) {
    if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// a + b, held within the range of an int.
int SumarAcotado(long long a, long long b) {
  const long long s = a + b;
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}

}  // namespace

CTextoMapa::CTextoMapa()
    : punto_{},
      texto_(nullptr),
      fuente_(nullptr),
      peso_(400),
      alineacion_(0),
      cursiva_(0),
      subrayado_(0),
      fondoTransparente_(1),
      angulo_(0.0),
      dcDestino_(nullptr),
      alturaMundo_(false),
      metrosAltura_(1.0) {
  FijarTamano(12);
  CalcularExtension();
}

CTextoMapa::CTextoMapa(const RegPunto3D& punto, const char* texto) : CTextoMapa() {
  punto_ = punto;
  texto_ = CopiarTexto(texto);
  CalcularExtension();
}

CTextoMapa::~CTextoMapa() {
  CTextoMapa::LiberarTextos();
}

void CTextoMapa::FijarPunto(const RegPunto3D& punto) {
  punto_ = punto;
  CalcularExtension();
}

void CTextoMapa::FijarTexto(const char* texto) {
  char* copia = CopiarTexto(texto);
  LiberarTexto(texto_);
  texto_ = copia;
  CalcularExtension();
}

void CTextoMapa::FijarFuente(const char* fuente) {
  char* copia = CopiarTexto(fuente);
  LiberarTexto(fuente_);
  fuente_ = copia;
}

int CTextoMapa::ObtenerAlineacion() const {
  if (alineacion_ == DT_RIGHT) return 1;
  if (alineacion_ == DT_CENTER) return 2;
  return 0;
}

void CTextoMapa::FijarAlineacion(int codigo) {
  if (codigo == 0)
    alineacion_ = DT_LEFT;
  else if (codigo == 1)
    alineacion_ = DT_RIGHT;
  else
    alineacion_ = DT_CENTER;
}

void CTextoMapa::CalcularExtension() {
  const RegPunto3D p{punto_.X, punto_.Y, 0.0};
  FijarExtension(RegExtension(p, p));
}

void CTextoMapa::LiberarTextos() {
  LiberarTexto(texto_);
  LiberarTexto(fuente_);
  CEntidadMapa::LiberarTextos();
}

int CTextoMapa::AlturaPixeles(const CVistaMapaBase& vista) const {
  if (!alturaMundo_) return ObtenerTamano();
  int ancho = 0, alto = 0;
  vista.ObtenerTamanoVentana(ancho, alto);
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  // A window without height has no scale to give the text a height.
  if (!(ventana.Alto() > 0.0)) return 0;
  return RegPunto3D::PixelEntero(2.0 * metrosAltura_ * alto / ventana.Alto());
}

void CTextoMapa::Dibujar(CVistaMapaBase& vista) {
  // The borrowed context serves this one drawing, whether or not it draws.
  CDC* destino = dcDestino_;
  dcDestino_ = nullptr;
  if (!EsVisibleEnVista(vista) || !texto_ || !*texto_) return;
  CDC* dc = destino ? destino : vista.ObtenerDCDibujo();
  if (!dc) return;
  const int h = AlturaPixeles(vista);
  if (h < kAlturaMinima) return;

  const COLORREF colorAnterior = dc->SetTextColor(ColorDibujo(vista));
  const int modoAnterior = fondoTransparente_ ? dc->SetBkMode(TRANSPARENT) : 0;
  const int giro = RegPunto3D::PixelEntero(angulo_ * 10.0);  // tenths of a degree
  CFont fuente;
  fuente.CreateFont(h, 0, giro, giro, peso_, static_cast<BYTE>(cursiva_),
                    static_cast<BYTE>(subrayado_), 0, 0, 0, 0, 0, kFuenteSuiza,
                    fuente_ ? fuente_ : "Sans Serif");
  CFont* fuenteAnterior = dc->SelectObject(&fuente);

  int p[2];
  PixelDe(vista, punto_, p);
  // The box guesses h pixels a character.
  const long long ancho = static_cast<long long>(h) * ContarCaracteres(texto_);
  RECT caja{p[0], p[1], SumarAcotado(p[0], ancho), SumarAcotado(p[1], h)};
  dc->DrawText(texto_, -1, &caja, static_cast<UINT>(alineacion_) | DT_NOCLIP);

  if (fuenteAnterior) dc->SelectObject(fuenteAnterior);
  if (modoAnterior) dc->SetBkMode(modoAnterior);
  dc->SetTextColor(colorAnterior);
}
