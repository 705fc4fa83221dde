/*
 * Turns one definition of widths, slopes and cross falls into five-point sections along a run of
 * chainages. GenerarSeccionSencilla counts the chainages first, settles the axis elevation and
 * edge drops at each one, and hands them to AgregarPuntosSeccionSencilla, which appends the points
 * from left to right to the caller's set.
 */
#include "roadstakeout/GeneradorSeccionSencilla.h"

#include <cmath>
#include <cstdio>

#include "core/GeometriaPlana.h"
#include "roadmodel/Rasante.h"

namespace {

const char* CodigoExtremo(double talud) {
  return talud < 0.0 ? "79" : "99";
}

}  // namespace

void AgregarPuntoTransversal(CConjuntoTransversales* destino, double pk, double desplazamiento,
                             double cota, const char* codigo) {
  RegPuntoTransversal p{};
  p.pk = pk;
  p.desplazamiento = desplazamiento;
  p.cota = cota;
  std::snprintf(p.codigo, sizeof p.codigo, "%s", codigo);
  destino->vertices.Anadir(p);
}

int ContarPkSeccionSencilla(const RegDefinicionSeccionSencilla& d) {
  // Both tests are negated comparisons, so a NaN is refused as well.
  if (!(d.intervalo >= INTERVALO_MINIMO_GENERADOR) || !(d.pkInicial <= d.pkFinal)) return 0;
  // The 1e-9 keeps an end that the division leaves just short: 0 to 0.3 at 0.1 gives
  // 2.9999999999999996, counted as 3 steps and so 4 chainages.
  const double pasos = std::floor((d.pkFinal - d.pkInicial) / d.intervalo + 1e-9);
  if (pasos + 1 > MAX_PK_GENERADOR) return 0;
  return static_cast<int>(pasos) + 1;
}

void AgregarPuntosSeccionSencilla(CConjuntoTransversales* destino,
                                  const RegDefinicionSeccionSencilla& d, double pk, double cotaEje,
                                  double caidaIzquierda, double caidaDerecha) {
  const double l = d.anchoIzquierdo, r = d.anchoDerecho;
  const double bordeIzquierdo = cotaEje + caidaIzquierda, bordeDerecho = cotaEje + caidaDerecha;
  // With a width of 4, an edge at 99.92 and a ratio of 1, the slope end is at -6 with elevation
  // 99.92 + 2 / 1 = 101.92.
  AgregarPuntoTransversal(destino, pk, -1.5 * l,
                          bordeIzquierdo + DividirSeguro(l / 2.0, d.taludIzquierdo),
                          CodigoExtremo(d.taludIzquierdo));
  AgregarPuntoTransversal(destino, pk, -l, bordeIzquierdo, "40");
  AgregarPuntoTransversal(destino, pk, 0.0, cotaEje, "0");
  AgregarPuntoTransversal(destino, pk, r, bordeDerecho, "40");
  AgregarPuntoTransversal(destino, pk, 1.5 * r,
                          bordeDerecho + DividirSeguro(r / 2.0, d.taludDerecho),
                          CodigoExtremo(d.taludDerecho));
}

int GenerarSeccionSencilla(CConjuntoTransversales* destino, const RegDefinicionSeccionSencilla& d,
                           const RegVerticeRasante* rasante, int numRasante,
                           const RegPeralte* peraltes, int numPeraltes) {
  destino->vertices.Vaciar();
  const int n = ContarPkSeccionSencilla(d);
  if (n == 0) return -1;
  int escritos = 0;
  for (int i = 0; i < n; ++i) {
    // Multiplied out from the start, not summed, so rounding does not build up along the run.
    const double pk = d.pkInicial + i * d.intervalo;
    double z = d.cotaEje;
    // With no vertical alignment the stored elevation stands; with one, a failed height skips the
    // chainage, so the result can be 0.
    if (d.cotaAutomatica && numRasante > 0 && !CalcularCotaRasanteEnPk(numRasante, rasante, pk, &z))
      continue;
    z += d.incremento;
    double izquierdo = d.peralteIzquierdo, derecho = d.peralteDerecho;
    if (d.peralteAutomatico && (numPeraltes <= 0 || !InterpolarPeralteEnPk(pk, &izquierdo, &derecho,
                                                                           peraltes, numPeraltes)))
      izquierdo = derecho = 0.0;
    AgregarPuntosSeccionSencilla(destino, d, pk, z, d.anchoIzquierdo * izquierdo / 100.0,
                                 d.anchoDerecho * derecho / 100.0);
    ++escritos;
  }
  return escritos;
}
