#include "cartography/PuntosMapa.h"

#include <cstdio>
#include <cstring>

#include "cartography/DibujoMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/TextoMapa.h"
#include "cartography/VistaMapaBase.h"
#include "core/Textos.h"

namespace {

constexpr COLORREF kRojo = RGB(255, 0, 0);
constexpr int kAciRojo = 1;
constexpr int kAciAzul = 5;

// A label: a default text (font "Sans Serif", weight 400, transparent background) at
// pixel (x, y) of the drawing area, so that it keeps its screen offset from its point and
// stays upright whatever the map's rotation; made, drawn and destroyed here. It is placed
// by its pixel itself: taken to the world and back, a rotated map would truncate some
// labels of one point a pixel short of the others.
struct Etiqueta {
  const char* texto;
  COLORREF color;
  int tamano;
  const char* fuente = nullptr;
  bool negrita = false;
  bool enMetros = false;
};

void DibujarEtiquetaEn(CVistaMapaBase& vista, int x, int y, const Etiqueta& e) {
  CTextoMapa texto(RegPunto3D{static_cast<double>(x), static_cast<double>(y), 0.0}, e.texto);
  texto.FijarCoordenadasMundo(0);
  texto.FijarColor(e.color);
  texto.FijarTamano(e.tamano);
  if (e.fuente) texto.FijarFuente(e.fuente);
  texto.FijarNegrita(e.negrita);
  texto.UsarAlturaMundo(e.enMetros);
  texto.Dibujar(vista);
}

// The closed diamond of half-diagonal d about (x, y).
void Rombo(CDC* dc, int x, int y, int d) {
  LineaMapa(dc, x - d, y, x, y - d);
  dc->LineTo(x + d, y);
  dc->LineTo(x, y + d);
  dc->LineTo(x - d, y);
}

// The coordinates line of every point description: catalogue format (0, 8, 58).
void AnadirCoordenadas(char* texto, size_t tam, const RegPunto3D& p) {
  const size_t usado = std::strlen(texto);
  if (usado >= tam) return;
  std::snprintf(texto + usado, tam - usado,
                FormatoMapa(8, 58, "fff", "X: %0.3lf\nY: %0.3lf\nZ: %0.3lf\n"), p.X, p.Y, p.Z);
}

// "%s: %s\n" with a title and a value.
void AnadirLinea(char* texto, size_t tam, const char* titulo, const char* valor, bool fin) {
  const size_t usado = std::strlen(texto);
  if (usado >= tam) return;
  std::snprintf(texto + usado, tam - usado, fin ? "%s: %s\n" : "%s: %s", titulo, valor);
}

// Room for a description before it is cut to the record's 259 bytes.
constexpr size_t kTamDescripcion = 1024;

}  // namespace

// ---- CPuntoMapa -------------------------------------------------------------------------

CPuntoMapa::CPuntoMapa() : CPuntoMapa(RegPunto3D{}) {}

CPuntoMapa::CPuntoMapa(const RegPunto3D& punto) : punto_(punto) {
  FijarTamano(2);
  FijarGrosor(2);
  CalcularExtension();
}

void CPuntoMapa::FijarPunto(const RegPunto3D& punto) {
  punto_ = punto;
  CalcularExtension();
}

void CPuntoMapa::CalcularExtension() {
  FijarExtension(RegExtension(punto_, punto_));
}

CDC* CPuntoMapa::PrepararDibujo(CVistaMapaBase& vista, int pixel[2]) const {
  if (!EsVisibleEnVista(vista)) return nullptr;
  CDC* dc = vista.ObtenerDCDibujo();
  if (dc) PixelDe(vista, punto_, pixel);
  return dc;
}

void CPuntoMapa::Dibujar(CVistaMapaBase& vista) {
  int p[2];
  CDC* dc = PrepararDibujo(vista, p);
  if (!dc) return;
  DibujarSimbolo(vista, dc, p[0], p[1], false);
}

void CPuntoMapa::DibujarSimbolo(CVistaMapaBase& vista, CDC* dc, int x, int y,
                                bool cruzPequena) const {
  const COLORREF color = ColorDibujo(vista);
  const int s = ObtenerTamano();
  PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), color);
  switch (ObtenerTipoSimbolo()) {
    case 0:
      if (cruzPequena) {
        LineaMapa(dc, x - 1, y, x + 1, y);
        LineaMapa(dc, x, y - 1, x, y + 1);
      } else {
        // The line leaves out its end pixel: this sets (x, y) alone, in the pen's width.
        LineaMapa(dc, x, y, x - 1, y);
      }
      break;
    case 1:
      dc->FillSolidRect(x - s, y - s, 2 * s, 2 * s, color);
      break;
    case 3:
      LineaMapa(dc, x - s, y - s, x + s, y + s);
      LineaMapa(dc, x - s, y + s, x + s, y - s);
      break;
    case 4:
      dc->Ellipse(x - s, y - s, x + s, y + s);
      break;
    default:
      LineaMapa(dc, x - s, y, x + s, y);
      LineaMapa(dc, x, y - s, x, y + s);
      break;
  }
}

int CPuntoMapa::PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D&, CVistaMapaBase&) {
  cercano = punto_;
  return 1;
}

void CPuntoMapa::NombrarPunto(RegInfoEntidad& info, const char* texto) const {
  info.puntos.Vaciar();
  info.AnadirPunto(ObtenerNombre(), punto_.X, punto_.Y, punto_.Z, texto);
  info.indice = 0;
  info.x = punto_.X;
  info.y = punto_.Y;
}

int CPuntoMapa::Describir(RegInfoEntidad& info, const RegPunto3D&, CVistaMapaBase&) {
  NombrarPunto(info, "");
  char texto[kTamDescripcion] = "";
  AnadirCoordenadas(texto, sizeof texto, punto_);
  info.FijarTexto(texto);
  return 0;
}

// ---- CPuntoTopograficoMapa --------------------------------------------------------------

CPuntoTopograficoMapa::CPuntoTopograficoMapa() : CPuntoTopograficoMapa(RegPunto3D{}) {}

CPuntoTopograficoMapa::CPuntoTopograficoMapa(const RegPunto3D& punto) : CPuntoMapa(punto) {
  FijarTipoSimbolo(2);
}

CPuntoTopograficoMapa::CPuntoTopograficoMapa(const RegPunto3D& punto, const char* nombre)
    : CPuntoTopograficoMapa(punto) {
  FijarNombre(nombre);
}

CPuntoTopograficoMapa::CPuntoTopograficoMapa(const RegPunto3D& punto, const char* nombre,
                                             const char* codigo)
    : CPuntoTopograficoMapa(punto, nombre) {
  FijarCodigo(codigo);
}

CPuntoTopograficoMapa::CPuntoTopograficoMapa(const RegPunto3D& punto, const char* nombre,
                                             const char* codigo, const char* textoSimbolo,
                                             const char* fuenteSimbolo, const char* capaSimbolo)
    : CPuntoTopograficoMapa(punto, nombre, codigo) {
  FijarTextoSimbolo(textoSimbolo);
  FijarFuenteSimbolo(fuenteSimbolo);
  CopiarTextoAcotado(capaSimbolo_, TAM_CAPA_SIMBOLO, capaSimbolo);
}

CPuntoTopograficoMapa::~CPuntoTopograficoMapa() {
  CPuntoTopograficoMapa::LiberarTextos();
}

void CPuntoTopograficoMapa::FijarCodigo(const char* codigo) {
  char* copia = CopiarTexto(codigo);
  LiberarTexto(codigo_);
  codigo_ = copia;
}

void CPuntoTopograficoMapa::FijarTextoSimbolo(const char* texto) {
  char* copia = CopiarTexto(texto);
  LiberarTexto(textoSimbolo_);
  textoSimbolo_ = copia;
}

void CPuntoTopograficoMapa::FijarFuenteSimbolo(const char* fuente) {
  char* copia = CopiarTexto(fuente);
  LiberarTexto(fuenteSimbolo_);
  fuenteSimbolo_ = copia;
}

void CPuntoTopograficoMapa::LiberarTextos() {
  LiberarTexto(codigo_);
  LiberarTexto(textoSimbolo_);
  LiberarTexto(fuenteSimbolo_);
}

void CPuntoTopograficoMapa::Dibujar(CVistaMapaBase& vista) {
  int p[2];
  CDC* dc = PrepararDibujo(vista, p);
  if (!dc) return;
  DibujarSimbolo(vista, dc, p[0], p[1], true);
  DibujarEtiquetas(vista, p[0], p[1], false);
}

void CPuntoTopograficoMapa::DibujarEtiquetas(CVistaMapaBase& vista, int x, int y,
                                             bool alturaEntera) {
  if (!vista.MostrarEtiquetas()) return;
  const int h = tamanoEtiquetas_;
  const int dx = alturaEntera ? h : h / 2;
  const CListaCapasMapa& capas = vista.ObtenerCapas();
  if (*ObtenerNombre() && capas.EsVisible(NombreCapaMapa(INDICE_CAPA_NOMBRES)))
    DibujarEtiquetaEn(vista, x + dx, y - h, {ObtenerNombre(), vista.ObtenerColorPrimerPlano(), h});
  if (capas.EsVisible(NombreCapaMapa(INDICE_CAPA_COTAS))) {
    char cota[64];
    std::snprintf(cota, sizeof cota, "%0.3lf", punto_.Z);
    DibujarEtiquetaEn(vista, x + dx, y, {cota, ColorPaletaACI(kAciRojo), h});
  }
  if (*ObtenerCodigo() && capas.EsVisible(NombreCapaMapa(INDICE_CAPA_CODIGOS)))
    DibujarEtiquetaEn(vista, x + dx, y + h, {ObtenerCodigo(), ColorPaletaACI(kAciAzul), h});
  // The symbol is switched by its own layer, the code's when none was named; once taken,
  // the code stays the symbol's layer.
  if (!capaSimbolo_[0]) CopiarTextoAcotado(capaSimbolo_, TAM_CAPA_SIMBOLO, ObtenerCodigo());
  if (*ObtenerFuenteSimbolo() && *ObtenerTextoSimbolo() && capas.EsVisible(capaSimbolo_)) {
    DibujarEtiquetaEn(vista, x - h / 2, y - h / 2,
                      {ObtenerTextoSimbolo(), ColorPaletaACI(kAciAzul),
                       vista.ObtenerTamanoEtiquetas(), ObtenerFuenteSimbolo()});
  }
}

int CPuntoTopograficoMapa::DescribirConTitulo(RegInfoEntidad& info, int grupoNombre,
                                              int indiceNombre) {
  NombrarPunto(info, ObtenerCodigo());
  char texto[kTamDescripcion] = "";
  AnadirLinea(texto, sizeof texto, TextoMapa(grupoNombre, indiceNombre), ObtenerNombre(), true);
  AnadirCoordenadas(texto, sizeof texto, punto_);
  AnadirLinea(texto, sizeof texto, TextoMapa(1, 71), ObtenerCodigo(), false);
  info.FijarTexto(texto);
  return 0;
}

int CPuntoTopograficoMapa::Describir(RegInfoEntidad& info, const RegPunto3D&, CVistaMapaBase&) {
  return DescribirConTitulo(info, 1, 85);
}

// ---- CPuntoTopograficoColorMapa ---------------------------------------------------------

CPuntoTopograficoColorMapa::CPuntoTopograficoColorMapa() {
  Colorear();
}

CPuntoTopograficoColorMapa::CPuntoTopograficoColorMapa(const RegPunto3D& punto)
    : CPuntoTopograficoMapa(punto) {
  Colorear();
}

CPuntoTopograficoColorMapa::CPuntoTopograficoColorMapa(const RegPunto3D& punto, const char* nombre)
    : CPuntoTopograficoMapa(punto, nombre) {
  Colorear();
}

CPuntoTopograficoColorMapa::CPuntoTopograficoColorMapa(const RegPunto3D& punto, const char* nombre,
                                                       const char* codigo)
    : CPuntoTopograficoMapa(punto, nombre, codigo) {
  Colorear();
}

CPuntoTopograficoColorMapa::CPuntoTopograficoColorMapa(const RegPunto3D& punto, const char* nombre,
                                                       const char* codigo, const char* textoSimbolo,
                                                       const char* fuenteSimbolo,
                                                       const char* capaSimbolo)
    : CPuntoTopograficoMapa(punto, nombre, codigo, textoSimbolo, fuenteSimbolo, capaSimbolo) {
  Colorear();
}

void CPuntoTopograficoColorMapa::Colorear() {
  FijarColorIndice(kAciAzul);
  FijarGrosor(1);
}

void CPuntoTopograficoColorMapa::Dibujar(CVistaMapaBase& vista) {
  int p[2];
  CDC* dc = PrepararDibujo(vista, p);
  if (!dc) return;
  const int x = p[0], y = p[1];
  const int s = ObtenerTamano();
  {
    PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), ColorDibujo(vista));
    Rombo(dc, x, y, 2 * s);
  }
  {
    PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), vista.ObtenerColorPrimerPlano());
    LineaMapa(dc, x - 4 * s, y, x + 4 * s, y);
    LineaMapa(dc, x, y - 4 * s, x, y + 4 * s);
  }
  DibujarEtiquetas(vista, x, y, true);
}

int CPuntoTopograficoColorMapa::Describir(RegInfoEntidad& info, const RegPunto3D&,
                                          CVistaMapaBase&) {
  return DescribirConTitulo(info, 6, 22);
}

// ---- CPuntoEtiquetadoMapa ---------------------------------------------------------------

CPuntoEtiquetadoMapa::CPuntoEtiquetadoMapa() = default;

CPuntoEtiquetadoMapa::CPuntoEtiquetadoMapa(const RegPunto3D& punto, const char* nombre)
    : CPuntoMapa(punto) {
  FijarNombre(nombre);
}

void CPuntoEtiquetadoMapa::FijarPosicionEtiqueta(int posicion) {
  if (posicion >= 1 && posicion <= 3) posicionEtiqueta_ = posicion;
}

void CPuntoEtiquetadoMapa::FijarAltoEtiqueta(int alto) {
  if (alto > 0) altoEtiqueta_ = alto;
}

void CPuntoEtiquetadoMapa::Dibujar(CVistaMapaBase& vista) {
  int p[2];
  CDC* dc = PrepararDibujo(vista, p);
  if (!dc) return;
  DibujarSimbolo(vista, dc, p[0], p[1], false);
  DibujarEtiqueta(vista, p[0], p[1], etiquetaNegrita_);
}

void CPuntoEtiquetadoMapa::DibujarEtiqueta(CVistaMapaBase& vista, int x, int y, bool negrita) {
  const int h = altoEtiqueta_;
  if (!*ObtenerNombre() || h == 0) return;
  const int dy = posicionEtiqueta_ == 1 ? -h : posicionEtiqueta_ == 3 ? h : 0;
  DibujarEtiquetaEn(vista, x + h / 2, y + dy,
                    {ObtenerNombre(), colorEtiqueta_, h, nullptr, negrita, etiquetaEnMetros_});
}

int CPuntoEtiquetadoMapa::Describir(RegInfoEntidad& info, const RegPunto3D&, CVistaMapaBase&) {
  NombrarPunto(info, "");
  char texto[kTamDescripcion] = "";
  AnadirLinea(texto, sizeof texto, TextoMapa(1, 85), ObtenerNombre(), true);
  AnadirCoordenadas(texto, sizeof texto, punto_);
  info.FijarTexto(texto);
  return 0;
}

// ---- CPuntoDianaMapa --------------------------------------------------------------------

CPuntoDianaMapa::CPuntoDianaMapa() : CPuntoDianaMapa(RegPunto3D{}, nullptr) {}

CPuntoDianaMapa::CPuntoDianaMapa(const RegPunto3D& punto, const char* nombre)
    : CPuntoEtiquetadoMapa(punto, nombre) {
  FijarGrosor(1);
  FijarTamano(4);
}

void CPuntoDianaMapa::Dibujar(CVistaMapaBase& vista) {
  int p[2];
  CDC* dc = PrepararDibujo(vista, p);
  if (!dc) return;
  const int x = p[0], y = p[1];
  const int s = ObtenerTamano();
  {
    PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), kRojo);
    Rombo(dc, x, y, s);
    Rombo(dc, x, y, 2 * s);
  }
  {
    PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), kRojo);
    LineaMapa(dc, x - 2 * s, y, x + 2 * s, y);
    LineaMapa(dc, x, y - 2 * s, x, y + 2 * s);
  }
  DibujarEtiqueta(vista, x, y, false);
}
