#include "cartography/LineasMapa.h"

#include <cstdio>

#include "alignment/RectasAngulos.h"
#include "cartography/DibujoMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/VistaMapaBase.h"
#include "core/GeometriaPlana.h"

namespace {

constexpr double kSinCoordenada = -99999999.0;
constexpr double kLejos = 1000000000.0;  // metres: farther than any candidate

// The foot of the perpendicular from q on a-b when it lies on the segment.
bool PieEnSegmento(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& q, RegPunto3D& pie) {
  ProyectarPuntoSobreRecta(&a, &b, &q, &pie);
  return PuntoEnSegmento(a, b, pie) != 0;
}

}  // namespace

// ---- CSegmentoMapa ----------------------------------------------------------------------

CSegmentoMapa::CSegmentoMapa() : CSegmentoMapa(RegPunto3D{}, RegPunto3D{}) {}

CSegmentoMapa::CSegmentoMapa(const RegPunto3D& inicio, const RegPunto3D& fin)
    : inicio_(inicio), fin_(fin), estiloPluma_(0) {
  CalcularExtension();
}

void CSegmentoMapa::FijarInicio(const RegPunto3D& inicio) {
  inicio_ = inicio;
  CalcularExtension();
}

void CSegmentoMapa::FijarFin(const RegPunto3D& fin) {
  fin_ = fin;
  CalcularExtension();
}

void CSegmentoMapa::ObtenerExtremos(RegPunto3D& inicio, RegPunto3D& fin) const {
  inicio = inicio_;
  fin = fin_;
}

void CSegmentoMapa::CalcularExtension() {
  FijarExtension(RegExtension(inicio_, fin_));
}

void CSegmentoMapa::Dibujar(CVistaMapaBase& vista) {
  if (!EsVisibleEnVista(vista)) return;
  CDC* dc = vista.ObtenerDCDibujo();
  if (!dc) return;
  int a[2], b[2];
  PixelDe(vista, inicio_, a);
  PixelDe(vista, fin_, b);
  PlumaMapa pluma(dc, estiloPluma_ == 1 ? PS_DASH : PS_SOLID, ObtenerGrosor(), ColorDibujo(vista));
  LineaMapa(dc, a[0], a[1], b[0], b[1]);
}

int CSegmentoMapa::PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D& consulta,
                                   CVistaMapaBase&) {
  const double d1 = consulta.Distancia2D(inicio_);
  const double d2 = consulta.Distancia2D(fin_);
  cercano = d1 < d2 ? inicio_ : fin_;
  const double mejor = d1 < d2 ? d1 : d2;
  RegPunto3D pie{};
  if (PieEnSegmento(inicio_, fin_, consulta, pie) && consulta.Distancia2D(pie) < mejor)
    cercano = pie;
  return 1;
}

int CSegmentoMapa::Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase&) {
  info.puntos.Vaciar();
  info.AnadirPunto(TextoMapa(4, 105), inicio_.X, inicio_.Y, inicio_.Z, "");
  info.AnadirPunto(TextoMapa(4, 106), fin_.X, fin_.Y, fin_.Z, "");
  const bool esInicio = consulta.Distancia2D(inicio_) < consulta.Distancia2D(fin_);
  const RegPunto3D& elegido = esInicio ? inicio_ : fin_;
  info.indice = esInicio ? 0 : 1;
  info.x = elegido.X;
  info.y = elegido.Y;
  char texto[512];
  std::snprintf(texto, sizeof texto,
                FormatoMapa(8, 60, "sfff", "%s\nX: %0.3lf\nY: %0.3lf\nZ: %0.3lf"),
                TextoMapa(4, 107), elegido.X, elegido.Y, elegido.Z);
  info.FijarTexto(texto);
  return 0;
}

// ---- CPolilineaMapa ---------------------------------------------------------------------

CPolilineaMapa::CPolilineaMapa()
    : id_(-1),
      minimo_{kSinCoordenada, kSinCoordenada, kSinCoordenada},
      maximo_{kSinCoordenada, kSinCoordenada, kSinCoordenada},
      primero_(-1),
      ultimo_(-1) {}

int CPolilineaMapa::AnadirVertice(const RegPunto3D& p, CVistaMapaBase& vista) {
  if (id_ < 0) {
    const int indice = vista.AnadirVertice(p);
    if (indice < 0) return 0;
    id_ = vista.NuevoIdPolilinea();
    primero_ = ultimo_ = indice;
    minimo_ = maximo_ = p;
  } else {
    // Only the last polyline to receive vertices may go on: its range must stay whole.
    if (vista.NumeroVertices() != ultimo_ + 1) return 0;
    if (vista.AnadirVertice(p) < 0) return 0;
    ++ultimo_;
  }
  if (p.X < minimo_.X) minimo_.X = p.X;
  if (p.Y < minimo_.Y) minimo_.Y = p.Y;
  if (p.X > maximo_.X) maximo_.X = p.X;
  if (p.Y > maximo_.Y) maximo_.Y = p.Y;
  CalcularExtension();
  return 1;
}

void CPolilineaMapa::CalcularExtension() {
  if (id_ < 0) return;
  FijarExtension(RegExtension(minimo_, maximo_));
}

int CPolilineaMapa::LeerPar(CVistaMapaBase& vista, int i, RegPunto3D& a, RegPunto3D& b) {
  return vista.ObtenerVertice(a, i) && vista.ObtenerVertice(b, i + 1);
}

void CPolilineaMapa::Dibujar(CVistaMapaBase& vista) {
  if (!EsVisibleEnVista(vista) || primero_ == ultimo_) return;
  // A view whose pool does not hold this polyline's vertices draws none of it.
  if (primero_ < 0 || ultimo_ >= vista.NumeroVertices()) return;
  CDC* dc = vista.ObtenerDCDibujo();
  if (!dc) return;
  PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), ColorDibujo(vista));
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  for (int i = primero_; i < ultimo_; ++i) {
    RegPunto3D a{}, b{};
    if (!LeerPar(vista, i, a, b)) return;
    if (!ventana.Intersecta(RegExtension(a, b))) continue;
    int pa[2], pb[2];
    PixelDe(vista, a, pa);
    PixelDe(vista, b, pb);
    LineaMapa(dc, pa[0], pa[1], pb[0], pb[1]);
  }
}

int CPolilineaMapa::PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D& consulta,
                                    CVistaMapaBase& vista) {
  if (id_ < 0 || ultimo_ >= vista.NumeroVertices()) return 0;
  double mejor = kLejos;
  for (int i = primero_; i <= ultimo_; ++i) {
    RegPunto3D v{};
    vista.ObtenerVertice(v, i);
    const double d = consulta.Distancia2D(v);
    if (d < mejor) {
      mejor = d;
      cercano = v;
    }
    if (i == ultimo_) break;
    RegPunto3D siguiente{}, pie{};
    vista.ObtenerVertice(siguiente, i + 1);
    if (PieEnSegmento(v, siguiente, consulta, pie) && consulta.Distancia2D(pie) < mejor) {
      mejor = consulta.Distancia2D(pie);
      cercano = pie;
    }
  }
  return 1;
}

int CPolilineaMapa::Describir(RegInfoEntidad& info, const RegPunto3D& consulta,
                              CVistaMapaBase& vista) {
  RegPunto3D primero{}, ultimo{};
  if (id_ < 0 || !vista.ObtenerVertice(primero, primero_) || !vista.ObtenerVertice(ultimo, ultimo_))
    return CEntidadMapa::Describir(info, consulta, vista);
  info.Vaciar();
  double longitud = 0.0;
  double mejor = kLejos;
  RegPunto3D elegido{};
  // Numbered from the end nearer to the query.
  const bool haciaDelante = consulta.Distancia2D(primero) < consulta.Distancia2D(ultimo);
  const int n = ultimo_ - primero_ + 1;
  const char* formatoNombre = FormatoMapa(8, 61, "d", "%d");
  for (int k = 0; k < n; ++k) {
    RegPunto3D v{};
    vista.ObtenerVertice(v, haciaDelante ? primero_ + k : ultimo_ - k);
    char nombre[TAM_TEXTO_PUNTO_INFO];
    std::snprintf(nombre, sizeof nombre, formatoNombre, k);
    info.AnadirPunto(nombre, v.X, v.Y, v.Z, "");
    const double d = consulta.Distancia2D(v);
    if (d < mejor) {
      mejor = d;
      info.indice = k;
      info.x = v.X;
      info.y = v.Y;
      elegido = v;
    }
    if (k + 1 < n) {
      RegPunto3D siguiente{};
      vista.ObtenerVertice(siguiente, haciaDelante ? primero_ + k + 1 : ultimo_ - k - 1);
      longitud += v.Distancia2D(siguiente);
    }
  }
  char texto[512];
  std::snprintf(texto, sizeof texto, "%s: %0.3lf\n%s: %0.3lf\n%s: %0.3lf\n%s: %0.3lf",
                TextoMapa(4, 108), longitud, TextoMapa(7, 46), elegido.X, TextoMapa(7, 47),
                elegido.Y, TextoMapa(7, 48), elegido.Z);
  info.FijarTexto(texto);
  return 0;
}
