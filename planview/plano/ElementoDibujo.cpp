#include "planview/plano/ElementoDibujo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "planview/plano/PixelesPlano.h"
#include "planview/plano/VistaPlano.h"

namespace {

constexpr COLORREF kNegro = RGB(0, 0, 0);
constexpr COLORREF kRojo = RGB(255, 0, 0);
constexpr COLORREF kAzul = RGB(0, 0, 255);
constexpr COLORREF kBlanco = RGB(255, 255, 255);
constexpr int kDecimasPuntoEtiqueta = 72;  // the label font: 7.2 points

// The pen selected for one element's drawing, and the previous one given back.
class PlumaElegida {
 public:
  PlumaElegida(CDC* dc, int estilo, int grosor, int color)
      : dc_(dc), pluma_(estilo, grosor, static_cast<COLORREF>(color)) {
    anterior_ = dc_->SelectObject(&pluma_);
  }
  ~PlumaElegida() {
    if (anterior_) dc_->SelectObject(anterior_);
  }
  PlumaElegida(const PlumaElegida&) = delete;
  PlumaElegida& operator=(const PlumaElegida&) = delete;

 private:
  CDC* dc_;
  CPen pluma_;
  CPen* anterior_ = nullptr;
};

void Linea(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

// Chords of a circle of radius r about (cx, cy), from angle 0 in steps of `paso` degrees;
// each point (cx + r sin a, cy + r cos a), truncated to whole pixels.
void Circunferencia(CDC* dc, int cx, int cy, double r, int paso) {
  auto punto = [&](int grados, int* x, int* y) {
    const double a = grados * M_PI / 180.0;
    *x = TruncarPixel(cx + r * std::sin(a));
    *y = TruncarPixel(cy + r * std::cos(a));
  };
  for (int a = 0; a < 360; a += paso) {
    int x1, y1, x2, y2;
    punto(a, &x1, &y1);
    punto(a + paso, &x2, &y2);
    Linea(dc, x1, y1, x2, y2);
  }
}

}  // namespace

// ---- CElementoDibujo --------------------------------------------------------------------

CElementoDibujo::CElementoDibujo(int tipo)
    : nombre(), marcado(0), tipo(tipo), grosor(0), color(0), enExtension(1), capa() {}

CDC* CElementoDibujo::DCDeDibujo(CVistaPlano* vista, CDC* dcMemoria) {
  if (!vista) return nullptr;
  return vista->tipo == VISTA_FUERA_PANTALLA ? dcMemoria : vista->dc;
}

int PuntoDentroVentana(double x, double y, const RegPunto3D& arribaIzquierda,
                       const RegPunto3D& abajoDerecha) {
  return x >= arribaIzquierda.X && x <= abajoDerecha.X && y <= arribaIzquierda.Y &&
         y >= abajoDerecha.Y;
}

void EscribirParScript(FILE* fichero, double x, double y) {
  std::fprintf(fichero, "\"%0.3lf,%0.3lf\", ", x, y);
}

// ---- CLineaDibujo -----------------------------------------------------------------------

CLineaDibujo::CLineaDibujo(const RegPunto3D& p1, const RegPunto3D& p2, int grosor, int color,
                           int siempre, int enExtension, int visible)
    : CElementoDibujo(ELEMENTO_LINEA),
      p1(p1),
      p2(p2),
      siempre(siempre),
      visible(visible),
      estilo(grosor <= 0 ? PS_DASH : PS_SOLID) {
  this->grosor = grosor;
  this->color = color;
  this->enExtension = enExtension;
}

void CLineaDibujo::Dibujar(CVistaPlano* vista, const RegPunto3D& arribaIzquierda,
                           const RegPunto3D& abajoDerecha, CDC* dcMemoria) {
  CDC* dc = DCDeDibujo(vista, dcMemoria);
  if (!dc || !visible) return;
  if (!vista->modoPixel && !siempre &&
      !PuntoDentroVentana(p1.X, p1.Y, arribaIzquierda, abajoDerecha) &&
      !PuntoDentroVentana(p2.X, p2.Y, arribaIzquierda, abajoDerecha))
    return;
  int x1, y1, x2, y2;
  vista->MundoAPantalla(&x1, &y1, p1.X, p1.Y);
  vista->MundoAPantalla(&x2, &y2, p2.X, p2.Y);
  PlumaElegida pluma(dc, estilo, grosor, color);
  Linea(dc, x1, y1, x2, y2);
}

void CLineaDibujo::EscribirScript(FILE* fichero) {
  if (!visible) return;
  std::fputs("(command \"line\", ", fichero);
  EscribirParScript(fichero, p1.X, p1.Y);
  EscribirParScript(fichero, p2.X, p2.Y);
  std::fputs("\"\")\n", fichero);
}

double CLineaDibujo::ObtenerMaxX() {
  return std::max(p1.X, p2.X);
}
double CLineaDibujo::ObtenerMaxY() {
  return std::max(p1.Y, p2.Y);
}
double CLineaDibujo::ObtenerMinX() {
  return std::min(p1.X, p2.X);
}
double CLineaDibujo::ObtenerMinY() {
  return std::min(p1.Y, p2.Y);
}

// ---- CCirculoDibujo ---------------------------------------------------------------------

CCirculoDibujo::CCirculoDibujo(double radio, int grosor, int color, int estilo)
    : CElementoDibujo(ELEMENTO_CIRCULO), radio(radio), estilo(estilo), centro{}, tieneCentro(0) {
  this->grosor = grosor;
  this->color = color;
}

void CCirculoDibujo::FijarCentro(const RegPunto3D& p) {
  centro = p;
  tieneCentro = 1;
}

void CCirculoDibujo::Dibujar(CVistaPlano* vista, const RegPunto3D& arribaIzquierda,
                             const RegPunto3D& abajoDerecha, CDC* dcMemoria) {
  CDC* dc = DCDeDibujo(vista, dcMemoria);
  if (!dc) return;
  int cx = vista->centroCliente.x;
  int cy = vista->centroCliente.y;
  if (tieneCentro) {
    if (!vista->modoPixel && !PuntoDentroVentana(centro.X, centro.Y, arribaIzquierda, abajoDerecha))
      return;
    vista->MundoAPantalla(&cx, &cy, centro.X, centro.Y);
  }
  const double r = vista->modoPixel ? radio : radio * vista->escala;
  PlumaElegida pluma(dc, estilo, grosor, color);
  Circunferencia(dc, cx, cy, r, 8);
}

void CCirculoDibujo::EscribirScript(FILE* fichero) {
  std::fputs("(command \"circle\", ", fichero);
  EscribirParScript(fichero, centro.X, centro.Y);
  std::fprintf(fichero, "\"%0.3lf\")\n", radio);
}

double CCirculoDibujo::ObtenerMaxX() {
  return centro.X + radio;
}
double CCirculoDibujo::ObtenerMaxY() {
  return centro.Y + radio;
}
double CCirculoDibujo::ObtenerMinX() {
  return centro.X - radio;
}
double CCirculoDibujo::ObtenerMinY() {
  return centro.Y - radio;
}

// ---- CSimboloDibujo ---------------------------------------------------------------------

CSimboloDibujo::CSimboloDibujo(const RegPunto3D& posicion, int forma, int color, int tamano,
                               int grosorPluma, const int* etiqueta, const RegPunto* punto,
                               const RegOpcionesDibujo* opciones)
    : CElementoDibujo(ELEMENTO_SIMBOLO),
      posicion(posicion),
      tamano(tamano),
      forma(forma),
      grosorPluma(grosorPluma),
      etiqueta(0),
      punto(),
      opciones() {
  this->color = color;
  if (punto) this->punto = *punto;
  if (opciones) this->opciones = *opciones;
  if (etiqueta && punto && opciones) this->etiqueta = *etiqueta;
}

void CSimboloDibujo::Dibujar(CVistaPlano* vista, const RegPunto3D& arribaIzquierda,
                             const RegPunto3D& abajoDerecha, CDC* dcMemoria) {
  CDC* dc = DCDeDibujo(vista, dcMemoria);
  if (!dc) return;
  if (tamano == 0) tamano = 1;
  int px, py;
  vista->MundoAPantalla(&px, &py, posicion.X, posicion.Y);
  if (!vista->modoPixel &&
      !PuntoDentroVentana(posicion.X, posicion.Y, arribaIzquierda, abajoDerecha))
    return;
  int s = tamano;
  {
    PlumaElegida pluma(dc, PS_SOLID, grosorPluma, color);
    DibujarMarca(dc, px, py, &s);
  }
  if (etiqueta) DibujarEtiqueta(vista, dc, px, py, s);
}

void CSimboloDibujo::DibujarMarca(CDC* dc, int px, int py, int* tam) {
  int& s = *tam;
  switch (forma) {
    case SIMBOLO_CUADRADO: {
      const int n = s + 1 + (s % 2 == 0 ? 1 : 0);
      for (int d = -n / 2; d <= n / 2; ++d) Linea(dc, px - n / 2, py + d, px + n / 2, py + d);
      break;
    }
    case SIMBOLO_CRUZ:
      s += 2;
      if (s % 2 == 0) ++s;
      Linea(dc, px - s, py, px + s, py);
      Linea(dc, px, py - s, px, py + s);
      break;
    case SIMBOLO_ASPA:
      s += 2;
      if (s % 2 != 0) ++s;
      Linea(dc, px - s, py + s, px + s, py - s);
      Linea(dc, px - s, py - s, px + s, py + s);
      break;
    case SIMBOLO_TRIANGULO:
      Linea(dc, px - s, py, px + s, py);
      Linea(dc, px - s, py, px, py - 2 * s);
      Linea(dc, px, py - 2 * s, px + s, py);
      break;
    case SIMBOLO_ESTRELLA:
      Linea(dc, px - s, py, px + s, py);
      Linea(dc, px, py - s, px, py + s);
      Linea(dc, px - s, py + s, px + s, py - s);
      Linea(dc, px - s, py - s, px + s, py + s);
      break;
    case SIMBOLO_DIANA:
      Linea(dc, px - 2 * s, py, px + 2 * s, py);
      Linea(dc, px, py - 2 * s, px, py + 2 * s);
      Circunferencia(dc, px, py, 1.5 * s, 12);
      Circunferencia(dc, px, py, 2 * s / 3, 6);
      break;
    case SIMBOLO_POSTE: {
      Linea(dc, px, py, px, py - 2 * s);
      Linea(dc, px - s, py - 2 * s, px + s, py - 2 * s);
      const int y6 = TruncarPixel(py - 1.6 * s);
      Linea(dc, px - s / 2, y6, px + s / 2, y6);
      break;
    }
    default:
      break;
  }
}

void CSimboloDibujo::DibujarEtiqueta(CVistaPlano* vista, CDC* dc, int px, int py, int s) {
  const int desplazamiento = s + 1 + (forma != SIMBOLO_CUADRADO ? 2 : 0);
  CFont fuente;
  fuente.CreatePointFont(kDecimasPuntoEtiqueta, "Arial");
  CFont* fuenteAnterior = dc->SelectObject(&fuente);
  const int modoAnterior = dc->SetBkMode(TRANSPARENT);
  const COLORREF colorAnterior = dc->GetTextColor();
  auto linea = [&](const char* texto, COLORREF colorTexto, int arriba) {
    CRect caja(px + desplazamiento, arriba, vista->rectCliente.right, vista->rectCliente.bottom);
    dc->SetTextColor(colorTexto);
    dc->DrawText(texto, -1, &caja, DT_LEFT | DT_TOP);
  };
  if (opciones.numero && punto.nombre[0]) linea(punto.nombre, kNegro, py - 8);
  if (opciones.cota) {
    char cota[64];
    std::snprintf(cota, sizeof cota, "%0.3lf", punto.z);
    linea(cota, kRojo, py);
  }
  if (opciones.codigo && punto.codigo[0]) linea(punto.codigo, kAzul, py + 8);
  dc->SetTextColor(colorAnterior);
  if (modoAnterior) dc->SetBkMode(modoAnterior);
  if (fuenteAnterior) dc->SelectObject(fuenteAnterior);
}

void CSimboloDibujo::EscribirScript(FILE* fichero) {
  std::fputs("(command \"point\", ", fichero);
  EscribirParScript(fichero, posicion.X, posicion.Y);
  std::fputs("\"\")\n", fichero);
}

// ---- CTextoDibujo -----------------------------------------------------------------------

CTextoDibujo::CTextoDibujo(const RegPunto3D& posicion, const char* texto, int color,
                           int transparente, int formato, int altura, int negrita, double angulo,
                           int escalar)
    : CElementoDibujo(ELEMENTO_TEXTO),
      texto(),
      posicion(posicion),
      angulo(angulo),
      colorTexto(color),
      altura(altura),
      negrita(negrita),
      transparente(transparente),
      formato(formato),
      escalar(escalar),
      encima(0) {
  CopiarTextoAcotado(this->texto, TAM_TEXTO_ELEMENTO, texto);
}

namespace {

struct TextoNumero {
  char texto[64];
  TextoNumero(const char* formato, double v) { std::snprintf(texto, sizeof texto, formato, v); }
  TextoNumero(const char* formato, int v) { std::snprintf(texto, sizeof texto, formato, v); }
};

}  // namespace

CTextoDibujo::CTextoDibujo(const RegPunto3D& posicion, double valor, int color, int transparente,
                           int formato, int altura, int negrita, double angulo, int escalar)
    : CTextoDibujo(posicion, TextoNumero("%0.3lf", valor).texto, color, transparente, formato,
                   altura, negrita, angulo, escalar) {}

CTextoDibujo::CTextoDibujo(const RegPunto3D& posicion, int valor, int color, int transparente,
                           int formato, int altura, int negrita, double angulo, int escalar)
    : CTextoDibujo(posicion, TextoNumero("%d", valor).texto, color, transparente, formato, altura,
                   negrita, angulo, escalar) {}

void CTextoDibujo::Dibujar(CVistaPlano* vista, const RegPunto3D& arribaIzquierda,
                           const RegPunto3D& abajoDerecha, CDC* dcMemoria) {
  CDC* dc = DCDeDibujo(vista, dcMemoria);
  if (!dc) return;
  int px, py;
  if (vista->modoPixel) {
    px = TruncarPixel(posicion.X);
    py = TruncarPixel(posicion.Y);
  } else {
    if (!PuntoDentroVentana(posicion.X, posicion.Y, arribaIzquierda, abajoDerecha)) return;
    vista->MundoAPantalla(&px, &py, posicion.X, posicion.Y);
  }
  int h = altura;
  if (escalar) h = std::max(1, TruncarPixel(altura * vista->escala));
  const int giro = TruncarPixel(angulo) * 10;  // tenths of a degree
  CFont fuente;
  fuente.CreateFont(h, 0, giro, giro, negrita ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS,
                    "Arial");
  CFont* fuenteAnterior = dc->SelectObject(&fuente);
  const COLORREF colorAnterior = dc->SetTextColor(static_cast<COLORREF>(colorTexto));
  const int modoAnterior = dc->SetBkMode(transparente ? TRANSPARENT : OPAQUE);
  CRect caja(px, encima == 1 ? py - altura : py, vista->rectCliente.right,
             vista->rectCliente.bottom);
  dc->DrawText(texto, -1, &caja, static_cast<UINT>(formato));
  if (modoAnterior) dc->SetBkMode(modoAnterior);
  dc->SetTextColor(colorAnterior);
  if (fuenteAnterior) dc->SelectObject(fuenteAnterior);
}

double CTextoDibujo::ObtenerMaxX() {
  return posicion.X + static_cast<double>(std::strlen(texto));
}

// ---- CRectanguloDibujo ------------------------------------------------------------------

CRectanguloDibujo::CRectanguloDibujo(const RegPunto3D& esquina1, const RegPunto3D& esquina2,
                                     int grosor, int color, int relleno)
    : CElementoDibujo(ELEMENTO_RECTANGULO),
      esquina1(esquina1),
      esquina2(esquina2),
      relleno(relleno) {
  this->grosor = grosor;
  this->color = color;
}

void CRectanguloDibujo::Dibujar(CVistaPlano* vista, const RegPunto3D&, const RegPunto3D&,
                                CDC* dcMemoria) {
  CDC* dc = DCDeDibujo(vista, dcMemoria);
  if (!dc) return;
  int x1, y1, x2, y2;
  vista->MundoAPantalla(&x1, &y1, esquina1.X, esquina1.Y);
  vista->MundoAPantalla(&x2, &y2, esquina2.X, esquina2.Y);
  if (relleno) {
    PlumaElegida blanca(dc, PS_SOLID, grosor, kBlanco);
    dc->Rectangle(x1, y1, x2, y2);
  }
  PlumaElegida pluma(dc, PS_SOLID, grosor, color);
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y1);
  dc->LineTo(x2, y2);
  dc->LineTo(x1, y2);
  dc->LineTo(x1, y1);
}

double CRectanguloDibujo::ObtenerMaxX() {
  return std::max(esquina1.X, esquina2.X);
}
double CRectanguloDibujo::ObtenerMaxY() {
  return std::max(esquina1.Y, esquina2.Y);
}
double CRectanguloDibujo::ObtenerMinX() {
  return std::min(esquina1.X, esquina2.X);
}
double CRectanguloDibujo::ObtenerMinY() {
  return std::min(esquina1.Y, esquina2.Y);
}

// ---- CPolilineaDibujo -------------------------------------------------------------------

CPolilineaDibujo::CPolilineaDibujo(int grosor, int color, int capacidad)
    : CElementoDibujo(ELEMENTO_POLILINEA_DIBUJO),
      vertices(nullptr),
      numVertices(0),
      capacidad(0),
      extensionMin{-1.0, -1.0, 0.0},
      extensionMax{-1.0, -1.0, 0.0} {
  this->grosor = grosor;
  this->color = color;
  void* bloque = capacidad > 0 ? ReservarMemoria(capacidad, sizeof(RegVertice)) : nullptr;
  if (bloque) {
    vertices = static_cast<RegVertice*>(bloque);  // zero-filled: every field 0
    this->capacidad = capacidad;
  }
}

CPolilineaDibujo::~CPolilineaDibujo() {
  LiberarMemoria(vertices);
}

int CPolilineaDibujo::AnadirVertice(const RegVertice& vertice) {
  if (!vertices || numVertices >= capacidad) return 0;
  vertices[numVertices++] = vertice;
  return 1;
}

void CPolilineaDibujo::Dibujar(CVistaPlano* vista, const RegPunto3D&, const RegPunto3D&,
                               CDC* dcMemoria) {
  CDC* dc = DCDeDibujo(vista, dcMemoria);
  if (!dc || numVertices < 2) return;
  PlumaElegida pluma(dc, PS_SOLID, grosor, color);
  for (int i = 0; i + 1 < numVertices; ++i) {
    int x1, y1, x2, y2;
    vista->MundoAPantalla(&x1, &y1, vertices[i].X, vertices[i].Y);
    vista->MundoAPantalla(&x2, &y2, vertices[i + 1].X, vertices[i + 1].Y);
    Linea(dc, x1, y1, x2, y2);
  }
}

void CPolilineaDibujo::EscribirScript(FILE* fichero) {
  std::fputs("(command \"pline\", ", fichero);
  for (int i = 0; i < numVertices; ++i) EscribirParScript(fichero, vertices[i].X, vertices[i].Y);
  std::fputs("\"\")\n", fichero);
}

double CPolilineaDibujo::ObtenerMaxX() {
  return ExtremoVertices(
      numVertices, [this](int i) -> const RegVertice& { return vertices[i]; }, true, true);
}
double CPolilineaDibujo::ObtenerMaxY() {
  return ExtremoVertices(
      numVertices, [this](int i) -> const RegVertice& { return vertices[i]; }, false, true);
}
double CPolilineaDibujo::ObtenerMinX() {
  return ExtremoVertices(
      numVertices, [this](int i) -> const RegVertice& { return vertices[i]; }, true, false);
}
double CPolilineaDibujo::ObtenerMinY() {
  return ExtremoVertices(
      numVertices, [this](int i) -> const RegVertice& { return vertices[i]; }, false, false);
}

// ---- CListaElementosDibujo --------------------------------------------------------------

CListaElementosDibujo::~CListaElementosDibujo() {
  for (int i = 0; i < ObtenerNumElementos(); ++i) delete *ObtenerElemento(i);
  Vaciar();
}
