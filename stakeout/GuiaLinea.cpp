/*
 * Computes how to reach a straight design line from a measured point, and turns the result into
 * text. Base functions give points, signed offsets, heights and crossings on a line; they return 0
 * when a line is too short or no crossing exists. CalcularGuiaLinea combines them into a
 * RegGuiaLinea whose flags tell which parts hold, and FormatearGuiaLinea prints only those.
 * Offsets are negative to the left of the line's direction and positive to the right.
 */
#include "stakeout/GuiaLinea.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "alignment/CalculosPk.h"
#include "alignment/PkDesplazamiento.h"
#include "alignment/RectasAngulos.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "project/RegistroElementoEje.h"
#include "stakeout/GuiaReplanteo.h"
#include "stakeout/TextosReplanteo.h"

namespace {

constexpr double kGonARadian = M_PI / 200.0;
// The offset of the auxiliary point square to the line of sight (metres): any length gives
// the same crossing, this one keeps it well conditioned.
constexpr double kDesplazamientoVisual = 5.0;

double LargoPlano(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

// The point `d` metres from `origen` along the azimuth (gons).
RegPunto3D Avanzar(const RegPunto3D& origen, double azimut, double d) {
  RegPunto3D r = origen;
  r.X += d * std::sin(azimut * kGonARadian);
  r.Y += d * std::cos(azimut * kGonARadian);
  return r;
}

// The height text of one value: inside below the tolerance, else lower or higher.
RegTextoGuia TextoCota(double dz, double tolerancia, bool* dentro) {
  *dentro = std::fabs(dz) < tolerancia;
  // Inside the tolerance the value keeps its sign; outside, the chosen text gives the direction
  // and the value is a size. A difference equal to the tolerance is already outside.
  if (*dentro) return RegTextoGuia{10, 14, dz};
  return dz < 0 ? RegTextoGuia{10, 15, std::fabs(dz)} : RegTextoGuia{10, 16, std::fabs(dz)};
}

void FormatearTexto(char* texto, std::size_t tam, const RegTextoGuia& t) {
  FormatearMensaje(texto, tam, 2, t.grupo, t.indice, "f", "%0.3lf", t.valor);
}

}  // namespace

// Only the plan length counts, so two points one above the other do not form a line. The functions
// below rely on this check before they divide by the length.
int RectaDefinida(const RegPunto3D& p1, const RegPunto3D& p2) {
  return LargoPlano(p1, p2) >= LARGO_MINIMO_RECTA ? 1 : 0;
}

int PuntoEnRectaPorPk(const RegPunto3D& p1, const RegPunto3D& p2, double pk, RegPunto3D* r) {
  if (!RectaDefinida(p1, p2)) return 0;
  // The chainage becomes a fraction of the length: 2.5 on a 10 m line gives 0.25. The fraction is
  // not limited to 0..1 here.
  InterpolarPunto(&p1, &p2, pk / LargoPlano(p1, p2), r);
  return 1;
}

int CalcularPuntoNormalRecta(const RegPunto3D& p1, const RegPunto3D& p2, double along,
                             double across, RegPunto3D* r) {
  RegPunto3D enRecta;
  if (!PuntoEnRectaPorPk(p1, p2, along, &enRecta)) return 0;
  // The sign picks the side by turning the azimuth 100 gons. On a line from (0,0) to (0,10), along
  // 4 and across -2 lead through azimuth 300 to (-2,4), with the height of the line at 4.
  const int lado = Signo(across);
  *r = lado == 0 ? enRecta
                 : Avanzar(enRecta, NormalizarAngulo(CalcularAzimut(p1, p2) + 100.0 * lado),
                           std::fabs(across));
  r->Z = enRecta.Z;
  return 1;
}

int DistanciaNormalConSigno(const RegPunto3D& p, const RegPunto3D& a, const RegPunto3D& b,
                            double* d) {
  if (!RectaDefinida(a, b)) return 0;
  RegPunto3D pie;
  ProyectarPuntoSobreRecta(&a, &b, &p, &pie);
  const double distancia = LargoPlano(p, pie);
  const double azimut = CalcularAzimut(a, b);
  // The foot has lost the side, so both candidates at that distance are built and the one nearer
  // to p decides. For a line from (0,0) to (0,10) and p at (3,5), the right candidate coincides
  // with p and the result is +3.
  const RegPunto3D izquierda = Avanzar(pie, NormalizarAngulo(azimut - 100.0), distancia);
  const RegPunto3D derecha = Avanzar(pie, NormalizarAngulo(azimut + 100.0), distancia);
  *d = LargoPlano(izquierda, p) < LargoPlano(derecha, p) ? -distancia : distancia;
  return 1;
}

void InterpolarCotaEnRecta(const RegPunto3D& p1, const RegPunto3D& p2, RegPunto3D* p) {
  // Interpolating along the axis with the larger spread keeps the divisor away from zero; a
  // north-south line has no spread in X at all.
  if (std::fabs(p1.X - p2.X) > std::fabs(p1.Y - p2.Y))
    p->Z = Interpolar(p1.X, p2.X, p1.Z, p2.Z, p->X);
  else
    p->Z = Interpolar(p1.Y, p2.Y, p1.Z, p2.Z, p->Y);
}

int ExtraerNumeroOrigen(const char* origen) {
  if (origen == nullptr) return 0;
  // Both skipped characters are checked first, so a shorter string is never read past its end.
  for (int i = 0; i < 2; ++i)
    if (origen[i] == '\0') return 0;
  const char* resto = origen + 2;
  // Without this test atoi would also accept a sign or blanks: "AB12" gives 12, but "AB-5" gives
  // 0. Zero therefore also means "no number".
  if (!std::isdigit(static_cast<unsigned char>(resto[0]))) return 0;
  return std::atoi(resto);
}

int CalcularInterseccionLineas(const RegPunto3D& a1, const RegPunto3D& b1, const RegPunto3D& a2,
                               const RegPunto3D& b2, RegPunto3D* r) {
  if (!RectaDefinida(a1, b1) || !RectaDefinida(a2, b2)) return 0;
  RegPunto3D cruce;
  if (!IntersectarRectas(a1, b1, a2, b2, 0, 0, &cruce)) return 0;
  // The signed distance from each first point: the projection on the line's direction.
  auto cota = [&cruce](const RegPunto3D& a, const RegPunto3D& b) {
    const double largo = LargoPlano(a, b);
    // The projection keeps its sign, so a crossing behind the first point gives a negative
    // distance and the height is taken on that side.
    const double d = ((cruce.X - a.X) * (b.X - a.X) + (cruce.Y - a.Y) * (b.Y - a.Y)) / largo;
    return Interpolar(0.0, largo, a.Z, b.Z, d);
  };
  // The lines may pass at different heights; 10.0 and 10.4 give 10.2.
  cruce.Z = (cota(a1, b1) + cota(a2, b2)) / 2.0;
  *r = cruce;
  return 1;
}

RegGuiaPunto CalcularGuiaNormal(const RegDatosGuiaPunto& datos) {
  RegGuiaPunto g = CalcularGuiaPunto(datos);
  // Replaces the height text with design minus measured, judged by the length tolerance: 101.25
  // against 101.00 gives 0.25, the "higher" text.
  g.cota = TextoCota(datos.diseno.Z - datos.medido.Z, datos.toleranciaLongitud, &g.cotaDentro);
  return g;
}

void FormatearGuiaNormal(const RegGuiaPunto& g, char* texto) {
  constexpr int kTam = TAM_TEXTO_GUIA_REPLANTEO;
  // Three thirds of the output size, so the joined texts fit in full.
  char distancia[kTam / 3], desvio[kTam / 3], cota[kTam / 3];
  FormatearTexto(distancia, sizeof distancia, g.distancia);
  desvio[0] = '\0';
  if (g.fueraDeLinea) FormatearTexto(desvio, sizeof desvio, g.desvio);
  FormatearTexto(cota, sizeof cota, g.cota);
  std::snprintf(texto, kTam, "%s%s%s", distancia, desvio, cota);
}

int CalcularDisenoLinea(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& estacion,
                        const RegPunto3D& medido, RegPunto3D* diseno) {
  if (!RectaDefinida(p1, p2) || !RectaDefinida(estacion, medido)) return 0;
  RegPunto3D cruce;
  if (!IntersectarRectas(p1, p2, estacion, medido, 0, 0, &cruce)) return 0;
  // The height comes from the design line, not from the line of sight. If the line rises from 100
  // to 101 and is crossed at its middle, the design height is 100.5.
  InterpolarCotaEnRecta(p1, p2, &cruce);
  *diseno = cruce;
  return 1;
}

namespace {

// The visual normal: I on the design line, seen square to the line of sight from M.
void NormalVisual(const RegDatosGuiaLinea& d, RegElementoEje recta[2], RegGuiaLinea* g) {
  // Sight line, lateral point and crossing are built in turn; an early return leaves the validity
  // flags unset. With the station at (0,0), M at (0,10) and a design line along X = 3, the foot is
  // (3,10) and the normal is +3.
  if (!RectaDefinida(d.estacion, d.medido)) return;
  RegElementoEje visual[2];
  CrearEjeDosPuntos(visual, &d.estacion, &d.medido);
  RegPunto3D lateral;
  double azimut = 0, radio = 0;
  if (!CalcularPuntoEnPkUnaVez(2, visual, visual[1].pk, kDesplazamientoVisual, &lateral, &azimut,
                               &radio))
    return;
  RegPunto3D pie;
  if (!IntersectarRectas(d.p1, d.p2, d.medido, lateral, 0, 0, &pie)) return;
  DistanciaNormalConSigno(pie, d.estacion, d.medido, &g->normalVisual);
  RegElementoEje enRecta{};
  double desplazamiento = 0;
  RegPunto3D enLinea;
  // The foot can have a valid normal and still no chainage on the line; then dzVisual is not set
  // and the foot gets height 0.
  if (CalcularPkDesplazamientoEnRecta(&pie, 2, recta, &enRecta, &desplazamiento) &&
      PuntoEnRectaPorPk(d.p1, d.p2, enRecta.pk, &enLinea)) {
    g->pkVisualValido = true;
    g->dzVisual = enLinea.Z - d.medido.Z;
  }
  pie.Z = g->pkVisualValido ? enLinea.Z : 0.0;
  g->pieVisual = pie;
  g->normalVisualValida = true;
}

// The normal to the line: M's chainage, offset and foot, inside the line's window.
void NormalLinea(const RegDatosGuiaLinea& d, RegElementoEje recta[2], RegGuiaLinea* g) {
  RegElementoEje enRecta{};
  double desplazamiento = 0;
  // A measured point without a chainage on the line ends here, so the whole line normal stays
  // invalid.
  if (!CalcularPkDesplazamientoEnRecta(&d.medido, 2, recta, &enRecta, &desplazamiento)) return;
  RegPunto3D pie;
  if (!PuntoEnRectaPorPk(d.p1, d.p2, enRecta.pk, &pie)) return;
  DistanciaNormalConSigno(d.medido, d.p1, d.p2, &g->normalLinea);
  g->pk = enRecta.pk;
  g->pieLinea = pie;
  g->dzLinea = pie.Z - d.medido.Z;
  g->normalLineaValida = true;
}

}  // namespace

RegGuiaLinea CalcularGuiaLinea(const RegDatosGuiaLinea& d) {
  RegGuiaLinea g;
  // Negative means the pole is too near: 24.70 against 25.00 gives -0.30, shown as 0.300 with the
  // "Alejarse" message.
  const double x = d.distanciaMedida - d.distanciaObjetivo;
  if (std::fabs(x) < d.toleranciaLongitud) {
    g.distancia = RegTextoGuia{10, 4, x};
    g.distanciaDentro = true;
  } else {
    g.distancia = x < 0 ? RegTextoGuia{9, 270, std::fabs(x)} : RegTextoGuia{10, 1, std::fabs(x)};
  }
  // Without a usable line, the distance and height texts are still produced.
  if (RectaDefinida(d.p1, d.p2)) {
    RegElementoEje recta[2];
    CrearEjeDosPuntos(recta, &d.p1, &d.p2);
    NormalVisual(d, recta, &g);
    NormalLinea(d, recta, &g);
  }
  g.cota = TextoCota(d.diseno.Z - d.medido.Z, d.toleranciaLongitud, &g.cotaDentro);
  return g;
}

void FormatearGuiaLinea(const RegGuiaLinea& g, char* resultado, char* textoVisual,
                        char* textoLinea) {
  constexpr int kTam = TAM_TEXTO_GUIA_REPLANTEO;
  char distancia[kTam / 2], cota[kTam / 2];
  FormatearTexto(distancia, sizeof distancia, g.distancia);
  FormatearTexto(cota, sizeof cota, g.cota);
  std::snprintf(resultado, kTam, "%s%s", distancia, cota);
  // Emptied first, so that an invalid part shows nothing instead of the previous reading. Each of
  // the three outputs must hold TAM_TEXTO_GUIA_REPLANTEO characters.
  textoVisual[0] = '\0';
  if (g.normalVisualValida) {
    if (g.pkVisualValido)
      std::snprintf(textoVisual, kTam, "Normal Visual: %0.3lf dZ:%0.3lf", g.normalVisual,
                    g.dzVisual);
    else
      FormatearMensaje(textoVisual, kTam, 2, 10, 11, "f", "%0.3lf", g.normalVisual);
  }
  textoLinea[0] = '\0';
  if (g.normalLineaValida)
    std::snprintf(textoLinea, kTam, "Pk:%0.2lf NL:%0.3lf.dZ:%0.3lf", g.pk, g.normalLinea,
                  g.dzLinea);
}
