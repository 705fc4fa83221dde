#include "cartography/dxf/PolilineasAbombadas.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSinDefinir = -99999999.0;    // a coordinate the drawing did not give
constexpr double kLargoMinimoArco = 0.005;     // m: a shorter bulged segment stays straight
constexpr double kDistanciaRepetido = 0.0001;  // m: closer output points collapse into one

RegPunto3D Punto(const RegVerticeDXF& v) {
  return RegPunto3D{v.X, v.Y, v.Z};
}

double DistanciaPlana(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

bool SinCoordenadas(const RegVerticeDXF& v) {
  return v.X == kSinDefinir || v.Y == kSinDefinir;
}

// The output of the densification: counts the vertices (destino null) or stores them,
// dropping a point that falls within 0.0001 of the last one kept. Past `limite` points
// nothing more is kept and `cortada` says so.
struct Salida {
  RegVerticeDXF* destino = nullptr;
  long long n = 0;
  long long limite = LLONG_MAX;
  bool cortada = false;
  RegVerticeDXF ultimo{};

  void Anadir(const RegVerticeDXF& v, bool comprobarRepetido) {
    if (comprobarRepetido && n > 0 &&
        DistanciaPlana(ultimo.X, ultimo.Y, v.X, v.Y) < kDistanciaRepetido)
      return;
    if (n >= limite) {
      cortada = true;
      return;
    }
    if (destino) destino[n] = v;
    ultimo = v;
    ++n;
  }
};

// The points of one bulged segment from p to q (q itself not included); false when the
// segment is to be taken straight.
bool GenerarArco(const RegVerticeDXF& p, const RegVerticeDXF& q, Salida& salida) {
  RegPunto3D centro{0, 0, 0};
  double radio = 0, a = 0, b = 0;
  CalcularArcoVertice(p, q, centro, radio, a, b);
  if (!(radio > 0) || !std::isfinite(radio)) return false;
  if (p.abombamiento > 0) {
    if (a < b) a += 400.0;
  } else if (b < a) {
    b += 400.0;
  }
  const double incluido = std::fabs(b - a);
  const double longitudArco = radio * incluido * kPi / 200.0;
  const double pieza = DistanciaPlana(p.X, p.Y, q.X, q.Y) / 20.0;
  double paso = longitudArco > pieza ? incluido * pieza / longitudArco : incluido;
  if (paso < 1.0) paso = 1.0;  // never finer than 1 gon of turn
  if (a > b) paso = -paso;
  // The arc starts at the vertex itself, not at its image on the computed circle, which
  // rounding can put off the vertex.
  RegVerticeDXF inicio = p;
  inicio.abombamiento = 0;
  salida.Anadir(inicio, true);
  for (int k = 1; !salida.cortada; ++k) {
    const double alfa = a + k * paso;
    if (paso > 0 ? alfa >= b : alfa <= b) break;
    const double r = alfa * kPi / 200.0;
    salida.Anadir(
        RegVerticeDXF{centro.X + radio * std::sin(r), centro.Y + radio * std::cos(r), p.Z, 0.0},
        true);
  }
  return true;
}

// Past the output's limit nothing more is generated: what follows would be dropped.
void Densificar(const RegPolilineaImportacion& p, Salida& salida) {
  for (int i = 0; i + 1 < p.n && !salida.cortada; ++i) {
    const RegVerticeDXF& v = p.vertices[i];
    const RegVerticeDXF& w = p.vertices[i + 1];
    const bool recto = std::fabs(v.abombamiento) < ABOMBAMIENTO_RECTO || SinCoordenadas(v) ||
                       SinCoordenadas(w) || DistanciaPlana(v.X, v.Y, w.X, w.Y) < kLargoMinimoArco;
    if (recto || !GenerarArco(v, w, salida)) salida.Anadir(v, true);
  }
  RegVerticeDXF final = p.vertices[p.n - 1];
  final.abombamiento = 0;
  salida.Anadir(final, false);
}

void Vaciar(RegPolilineaImportacion& p) {
  LiberarMemoria(p.vertices);
  p.vertices = nullptr;
  p.n = 0;
  p.capacidad = 0;
}

}  // namespace

void CalcularPuntoMedio(const RegVerticeDXF& a, const RegVerticeDXF& b, RegPunto3D& m) {
  m.X = (a.X + b.X) / 2.0;
  m.Y = (a.Y + b.Y) / 2.0;
  m.Z = (a.Z + b.Z) / 2.0;
}

double CalcularFlechaArco(const RegVerticeDXF& v, const RegVerticeDXF& w) {
  return v.abombamiento * DistanciaPlana(v.X, v.Y, w.X, w.Y) / 2.0;
}

void CalcularCirculoTresPuntos(RegPunto3D& centro, double& radio, double& azimut1, double& azimut2,
                               const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& p3) {
  // Solved with p1 as the origin: the same system, without squaring map coordinates of
  // millions of metres (which would cost millimetres of the centre).
  const double x2 = p2.X - p1.X, y2 = p2.Y - p1.Y;
  const double x3 = p3.X - p1.X, y3 = p3.Y - p1.Y;
  const double a1 = -2.0 * x3, b1 = -2.0 * y3, c1 = -(x3 * x3 + y3 * y3);
  const double a2 = -2.0 * x2, b2 = -2.0 * y2, c2 = -(x2 * x2 + y2 * y2);
  const double determinante = a1 * b2 - a2 * b1;
  if (determinante == 0.0) {
    radio = 0.0;
    return;
  }
  centro.X = p1.X + (c1 * b2 - c2 * b1) / determinante;
  centro.Y = p1.Y + (a1 * c2 - a2 * c1) / determinante;
  centro.Z = 0.0;
  radio = DistanciaPlana(centro.X, centro.Y, p1.X, p1.Y);
  azimut1 = CalcularAzimut(centro, p1);
  azimut2 = CalcularAzimut(centro, p2);
}

void CalcularArcoVertice(const RegVerticeDXF& v, const RegVerticeDXF& w, RegPunto3D& centro,
                         double& radio, double& azimutInicio, double& azimutFin) {
  const double flecha = CalcularFlechaArco(v, w);
  if (std::fabs(flecha) == 0.0) {
    radio = 0.0;
    azimutInicio = azimutFin = 0.0;
    return;
  }
  const double a = CalcularAzimut(Punto(w), Punto(v));
  RegPunto3D medio{0, 0, 0};
  CalcularPuntoMedio(v, w, medio);
  // The arc's middle lies right of the direction of travel for a positive bulge.
  const double d = v.abombamiento > 0 ? NormalizarAngulo(a - 100.0) : NormalizarAngulo(a + 100.0);
  const RegPunto3D medioArco{medio.X + std::fabs(flecha) * std::sin(d * kPi / 200.0),
                             medio.Y + std::fabs(flecha) * std::cos(d * kPi / 200.0), 0.0};
  CalcularCirculoTresPuntos(centro, radio, azimutInicio, azimutFin, Punto(v), Punto(w), medioArco);
}

int SentidoArco(const RegPunto3D& centro, const RegPunto3D& inicio, const RegPunto3D& fin) {
  double v = CalcularAzimut(centro, inicio);
  double u = CalcularAzimut(centro, fin);
  if (v - u > 200.0) {
    u += 400.0;
  } else if (u - v > 200.0) {
    v += 400.0;
  }
  return v < u ? 1 : -1;
}

double CalcularAbombamientoArco(double cuerda, double a0, double a1, double radio) {
  if (a1 < a0 && radio > 0) {
    a1 += 2.0 * kPi;
  } else if (a0 < a1 && radio < 0) {
    a0 += 2.0 * kPi;
  }
  const double delta = std::fabs(a1 - a0);
  const double flecha = std::fabs(radio) * (1.0 - std::cos(delta / 2.0));
  return 2.0 * (-Signo(radio)) * flecha / cuerda;
}

int CopiarPolilineaImportacion(const RegPolilineaImportacion& origen,
                               RegPolilineaImportacion& copia) {
  copia = origen;
  copia.vertices = nullptr;
  if (origen.capacidad > 0) {
    copia.vertices = static_cast<RegVerticeDXF*>(
        ReservarMemoriaCero(origen.capacidad, static_cast<int>(sizeof(RegVerticeDXF))));
    if (!copia.vertices) {
      copia.n = copia.capacidad = 0;
      return 0;
    }
    if (origen.n > 0 && origen.vertices)
      std::memcpy(copia.vertices, origen.vertices, sizeof(RegVerticeDXF) * origen.n);
  }
  return 1;
}

int DensificarArcosPolilinea(RegPolilineaImportacion& p, int maximo, int* cortada) {
  if (cortada) *cortada = 0;
  if (p.n <= 0 || !p.vertices) {
    Vaciar(p);
    return 0;
  }
  RegPolilineaImportacion copia{};
  const int copiada = CopiarPolilineaImportacion(p, copia);
  Vaciar(p);
  if (!copiada) return 0;
  Salida cuenta;
  if (maximo > 0) cuenta.limite = maximo;
  Densificar(copia, cuenta);
  RegVerticeDXF* salida = nullptr;
  if (cuenta.n <= INT_MAX / static_cast<long long>(sizeof(RegVerticeDXF)))
    salida = static_cast<RegVerticeDXF*>(
        ReservarMemoriaCero(static_cast<int>(cuenta.n), static_cast<int>(sizeof(RegVerticeDXF))));
  if (!salida) {
    Vaciar(copia);
    return 0;
  }
  Salida escritura;
  escritura.destino = salida;
  escritura.limite = cuenta.n;
  Densificar(copia, escritura);
  Vaciar(copia);
  if (cortada) *cortada = cuenta.cortada ? 1 : 0;
  p.vertices = salida;
  p.n = p.capacidad = static_cast<int>(escritura.n);
  return 1;
}
