#include "planview/dibujo/MarcoPerfil.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "cartography/LineasMapa.h"
#include "cartography/TextoMapa.h"
#include "core/CatalogoMensajes.h"
#include "core/Textos.h"
#include "planview/dibujo/CapasDibujo.h"
#include "planview/mapa/VistaMapa.h"

namespace {

// The whole part of a value, towards zero, kept in a double: a chainage of 1e12 stays a
// number instead of overflowing an int.
double ParteEntera(double v) {
  return std::trunc(v);
}

// The multiple of 5 towards zero of the whole part.
double MultiploCincoHaciaCero(double v) {
  return std::trunc(ParteEntera(v) / 5.0) * 5.0;
}

// "%d" of a whole value held in a double; a negative zero (ceil of a value between -1
// and 0) reads "0", as an int would.
std::string TextoEntero(double v) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.0f", v == 0.0 ? 0.0 : v);
  return texto;
}

// A step grown by tens until the span holds at most the ticks allowed.
double AcotarPaso(double paso, double span) {
  while (std::fabs(span) / paso > MAXIMO_MARCAS_EJE_PERFIL) paso *= 10.0;
  return paso;
}

// The ticks from `desde` while below `hasta`, every `paso`: at most the bound and one.
int NumeroMarcas(double desde, double hasta, double paso) {
  if (!(hasta > desde) || !(paso > 0.0)) return 0;
  const double n = std::ceil((hasta - desde) / paso);
  return n > MAXIMO_MARCAS_EJE_PERFIL + 1 ? MAXIMO_MARCAS_EJE_PERFIL + 1 : static_cast<int>(n);
}

// A row of a step table: the span is divided by the divisor and compared with the limit.
struct RegEscalonPaso {
  double divisor;
  double paso;
};

template <std::size_t N>
double PasoDeTabla(double span, const RegEscalonPaso (&tabla)[N], double limite) {
  for (const RegEscalonPaso& e : tabla)
    if (span / e.divisor > limite) return e.paso;
  return 5.0;
}

class MarcoPerfil {
 public:
  MarcoPerfil(CVistaMapa& vista, const char* capa) : vista_(vista), capa_(capa) {}

  void Texto(double x, double y, const std::string& texto, double altura) {
    auto* t = new CTextoMapa(RegPunto3D{x, y, 0.0}, texto.c_str());
    t->UsarAlturaMundo(true);
    t->FijarAlturaMundo(altura);
    t->FijarColor(vista_.ObtenerColorPrimerPlano());
    vista_.AnadirEntidad(capa_.c_str(), t);
  }
  void Linea(double xa, double ya, double xb, double yb, COLORREF color) {
    auto* s = new CSegmentoMapa(RegPunto3D{xa, ya, 0.0}, RegPunto3D{xb, yb, 0.0});
    s->FijarColor(color);
    vista_.AnadirEntidad(capa_.c_str(), s);
  }

 private:
  CVistaMapa& vista_;
  std::string capa_;
};

constexpr COLORREF kNegro = RGB(0, 0, 0);
constexpr COLORREF kVerde = RGB(0, 255, 0);

}  // namespace

double CalcularAlturaTextoPerfil(double inicio, double fin, double abajo, double arriba,
                                 double altura) {
  const double w = fin - inicio;
  if (arriba - abajo <= 30.0) altura -= 2.0;
  if (w / 5000.0 > 3.0) return altura * w / 5000.0;
  if (w / 1000.0 > 1.0) return altura * w / 1000.0;
  if (w / 500.0 > 1.0) return altura * w / 500.0;
  return altura;
}

double PasoMarcasXPerfil(double ancho) {
  // The first row whose span / divisor exceeds 10 gives the step; none: 5.
  static constexpr RegEscalonPaso kTabla[] = {{1000, 1000}, {500, 500}, {100, 200}, {50, 100},
                                              {20, 50},     {10, 20},   {5, 10}};
  return AcotarPaso(PasoDeTabla(ancho, kTabla, 10.0), ancho);
}

double PasoMarcasYPerfil(double alto) {
  // The same with a limit of 5.
  static constexpr RegEscalonPaso kTabla[] = {{100, 200}, {50, 100}, {20, 50}, {10, 20}, {5, 10}};
  return AcotarPaso(PasoDeTabla(alto, kTabla, 5.0), alto);
}

void DibujarMarcoPerfil(CVistaMapa& vista, double x1, double y1, double x2, double y2,
                        double margenVertical, double margenHorizontal, const char* capa,
                        bool lineaCero) {
  const bool esPeraltes = TextosIguales(capa, NombreCapaDibujo(CAPA_DIBUJO_PERALTES).c_str()) == 1;
  const double g = esPeraltes ? 1.0 : static_cast<double>(vista.ObtenerFactorDibujo());
  const bool conMaximos =
      TextosIguales(capa, NombreCapaDibujo(CAPA_DIBUJO_PERFIL).c_str()) == 1 ||
      TextosIguales(capa, NombreCapaDibujo(CAPA_DIBUJO_PERFIL_SUPERFICIE).c_str()) == 1 ||
      TextosIguales(capa, NombreCapaDibujo(CAPA_DIBUJO_RASANTE).c_str()) == 1;
  const bool esSuperficie =
      TextosIguales(capa, NombreCapaDibujo(CAPA_DIBUJO_PERFIL_SUPERFICIE).c_str()) == 1;
  MarcoPerfil marco(vista, capa);

  const double m = margenVertical < 5.0 ? 2.5 : margenVertical;
  const double abajo = y1 - m;
  const double derecha = x2 + margenHorizontal;
  const double arriba = y2 + m;
  const double ancho = derecha - x1;
  const double alto = arriba - abajo;
  const double primeraX = MultiploCincoHaciaCero(x1);
  const double primerValor = MultiploCincoHaciaCero(abajo / g);

  marco.Linea(x1, abajo, derecha, abajo, kNegro);

  const double pasoX = PasoMarcasXPerfil(ancho);
  double t = CalcularAlturaTextoPerfil(primeraX, derecha, 0.0, alto, 4.0);
  const bool grande = ancho > 30.0 && alto / g > 20.0;
  if (grande)
    t += static_cast<int>(g / 2.0);
  else
    t = 0.5;
  const double largoMarca = grande ? 1.0 : 0.2;

  const double finX = ParteEntera(derecha);
  // Counted, not summed: at a chainage where a step is below the doubles' resolution a
  // running sum would never arrive.
  const int marcasX = NumeroMarcas(primeraX, finX, pasoX);
  for (int j = 0; j < marcasX; ++j) {
    const double i = primeraX + j * pasoX;
    marco.Texto(i, abajo, TextoEntero(i), t);
    marco.Linea(i, abajo, i, abajo + largoMarca, kNegro);
  }

  if (conMaximos && grande) {
    char texto[96];
    std::snprintf(texto, sizeof texto, esSuperficie ? "LongitudMax: %0.3lf" : "PkMax: %0.3lf",
                  derecha);
    marco.Texto(derecha, abajo - (t + 1.0) * 2.5, texto, t - 0.5);
  }

  const double pasoY = PasoMarcasYPerfil(alto);
  const double w = static_cast<double>(TextoEntero(ParteEntera(alto)).size()) * t;
  double s = 0.0;
  const double finY = ParteEntera(alto);
  const int marcasY = NumeroMarcas(0.0, finY, pasoY);
  for (int j = 0; j < marcasY; ++j) {
    const double k = j * pasoY;
    const double r = (abajo + k) / g;
    const double v = std::ceil(r / 5.0) * 5.0;
    s = (v - r) * g;
    const double y = abajo + k + s;
    const std::string etiqueta = TextoEntero(v);
    const double n = static_cast<double>(etiqueta.size());
    if (primerValor + k < 0.0)
      marco.Texto(x1 - n * t + 1.0, y + 2.0, etiqueta, t);
    else if (grande)
      marco.Texto(x1 - n * t, y + 2.0, etiqueta, t);
    else
      marco.Texto(x1 - n, y + 1.0, etiqueta, t);
    marco.Linea(x1, y, x1 + largoMarca, y, kNegro);
  }

  marco.Linea(x1, abajo, x1, arriba + s, kNegro);

  if (conMaximos && grande) {
    char texto[96];
    std::snprintf(texto, sizeof texto, "ZMax: %0.3lf", y2 / g);
    const double n = static_cast<double>(std::strlen(texto));
    marco.Texto(x1 - n * t - w / 2.0, y2 + 2.0, texto, t - 0.5);
    marco.Linea(x1 - 1.0, y2, x1 + 1.0, y2, kNegro);
  }

  if (lineaCero) marco.Linea(x1, 0.0, derecha, 0.0, kVerde);
}
