// The simple-section generator: five section points (left slope end, left edge, axis,
// right edge, right slope end) at every chainage from a start to an end at a fixed
// interval, to be written as a cross-section file.
#pragma once

#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"

constexpr double INTERVALO_MINIMO_GENERADOR = 0.001;  // metres
// Most chainages one run writes (100 km at 1 m).
constexpr int MAX_PK_GENERADOR = 100001;

struct RegDefinicionSeccionSencilla {
  int cotaAutomatica = 0;         // axis elevation from the vertical alignment
  int peralteAutomatico = 0;      // cross falls from the superelevation records
  double cotaEje = 0.0;           // metres; 0 with the automatic elevation
  double incremento = 0.0;        // metres added to the axis elevation
  double peralteIzquierdo = 0.0;  // per cent; 0 with the automatic superelevation
  double peralteDerecho = 0.0;
  double anchoIzquierdo = 4.0;  // metres
  double anchoDerecho = 4.0;
  double taludIzquierdo = 1.0;  // ratios x/y, signed: negative falls outward
  double taludDerecho = 1.0;
  double pkInicial = 0.0;
  double pkFinal = 0.0;
  double intervalo = 0.0;
};

// Appends one vertex (the code cut to 255 characters) at the end of the set's list.
void AgregarPuntoTransversal(CConjuntoTransversales* destino, double pk, double desplazamiento,
                             double cota, const char* codigo);

// The number of chainages of a definition (pkInicial + i x intervalo, i = 0 .. n - 1, the
// end included when reached within a nanometre per step); 0 when the start lies beyond
// the end, the interval is below INTERVALO_MINIMO_GENERADOR or the count would pass
// MAX_PK_GENERADOR.
int ContarPkSeccionSencilla(const RegDefinicionSeccionSencilla& d);

// Appends the five points at pk: with L, R the widths, Z the axis elevation, dL, dR the
// edge drops and sL, sR the slope ratios, (-1.5 L, Z + dL + (L / 2) / sL), (-L, Z + dL),
// (0, Z), (R, Z + dR), (1.5 R, Z + dR + (R / 2) / sR), coded "79" / "99" (slope end
// falling / rising), "40", "0", "40", "79" / "99". The divisions go through DividirSeguro.
void AgregarPuntosSeccionSencilla(CConjuntoTransversales* destino,
                                  const RegDefinicionSeccionSencilla& d, double pk, double cotaEje,
                                  double caidaIzquierda, double caidaDerecha);

// Empties destino and appends the points of every chainage of the definition. The axis
// elevation is the stored one (with the automatic elevation and a vertical alignment, its
// height at the chainage; a chainage where that fails is skipped) plus the increment; the
// drops are width x cross fall / 100, from the superelevation records with the automatic
// superelevation (no drops where they give nothing). The number of chainages written;
// -1, with nothing appended, when ContarPkSeccionSencilla refuses the definition.
int GenerarSeccionSencilla(CConjuntoTransversales* destino, const RegDefinicionSeccionSencilla& d,
                           const RegVerticeRasante* rasante, int numRasante,
                           const RegPeralte* peraltes, int numPeraltes);
