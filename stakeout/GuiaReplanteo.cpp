/*
 * Turns measured and design values into guidance texts and "inside tolerance" flags. The Formatear
 * functions follow one pattern: copy the catalogue labels, answer an unset value with a fixed text
 * where they test for it, then build the position and offset parts separately and join them.
 * ParteDesplazamiento supplies the offset part for three of the road texts. ClasificarCuadrante is
 * the angular core of the movement guidance, and CalcularGuiaMovimiento feeds it from points.
 */
#include "stakeout/GuiaReplanteo.h"

#include <cmath>
#include <cstdio>

#include "alignment/CalculosPk.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/GeometriaPlana.h"
#include "stakeout/GraficoReplanteo.h"

namespace {

constexpr int kTam = TAM_TEXTO_GUIA_REPLANTEO;
// The offsets either side of the alignment that give the normal at a chainage (m).
constexpr double kBrazoNormal = 5.0;

// A catalogue text copied at once (the catalogue hands out a ring of 15 buffers); the
// texts of one guidance line are at most 179 characters.
struct Texto {
  char t[180];
  // Left non-explicit so that label arrays can be filled from braces such as {2, 9, 222}. A longer
  // catalogue text is cut to fit.
  Texto(int f, int g, int i) { std::snprintf(t, sizeof t, "%s", ObtenerMensaje(f, g, i)); }
};

// Exact comparison is right here: the marker is a whole number that a double holds exactly, and it
// is assigned, not computed.
bool Definido(double v) { return v != SIN_VALOR_REPLANTEO; }

// The offset part shared by the road guidance texts (step 4 of FormatearGuiaReplanteo),
// with the labels of the caller: measured offset, within, smaller, larger.
void ParteDesplazamiento(char* parte, std::size_t tam, double m, double s, double tolerancia,
                         const Texto* etiquetas, const char* formato, int* dentro) {
  // Compares sizes without sign, so it means something only when both offsets lie on the same
  // side. For m = -2.50 and s = -2.30, e is 0.20 and the "larger" label is used.
  const double e = std::fabs(std::fabs(m) - std::fabs(s));
  // The part stays empty when no case applies, for example equal offsets with a tolerance of 0.
  // The flag is only ever set here, so callers must clear it first.
  parte[0] = '\0';
  // Opposite sides are handled first, because the difference of sizes would mislead: m = -2 and s
  // = 3 give e = 1 though the points are 5 m apart. The signed measured offset is shown instead. A
  // design offset of 0 does not enter this case.
  if ((m < 0 && s > 0) || (m > 0 && s < 0)) {
    std::snprintf(parte, tam, formato, etiquetas[0].t, m);
  } else if (e < tolerancia) {
    std::snprintf(parte, tam, "%s", etiquetas[1].t);
    *dentro = 1;
  } else if (std::fabs(m) < std::fabs(s)) {
    std::snprintf(parte, tam, formato, etiquetas[2].t, e);
  } else if (std::fabs(m) > std::fabs(s)) {
    std::snprintf(parte, tam, formato, etiquetas[3].t, e);
  }
}

// The offset labels of the older screens' texts: measured offset, within, smaller, larger.
#define ETIQUETAS_DESPLAZAMIENTO_CORTAS {{1, 4, 65}, {1, 4, 51}, {1, 4, 52}, {1, 4, 53}}

}  // namespace

double CalcularDiferenciaAngulos(double a, double b) { return NormalizarAngulo(a - b); }

// The value text shows the signed difference, reference minus value, while the guidance text shows
// a verdict with its size. For 10.000 against 10.250 the first gives 0.250 and the second the
// "below" label with 0.250. An unset input puts an asterisk in place of its number and the same
// text in both buffers, which must not overlap.
void FormatearEtiquetaValorDiferencia(char* texto, char* guia, double valor, double referencia,
                                      double tolerancia, int* dentro) {
  *dentro = 0;
  const Texto valorT(1, 4, 41), diferencia(1, 4, 42);
  if (!Definido(valor)) {
    std::snprintf(texto, kTam, "%s *  %s *", valorT.t, diferencia.t);
    std::snprintf(guia, kTam, "%s", texto);
    return;
  }
  if (!Definido(referencia)) {
    std::snprintf(texto, kTam, "%s %0.3lf  %s *", valorT.t, valor, diferencia.t);
    std::snprintf(guia, kTam, "%s", texto);
    return;
  }
  std::snprintf(texto, kTam, "%s %0.3lf  %s %0.3lf", valorT.t, valor, diferencia.t,
                referencia - valor);
  const double d = std::fabs(valor - referencia);
  char veredicto[200];
  if (d < tolerancia) {
    std::snprintf(veredicto, sizeof veredicto, "%s", Texto(1, 4, 62).t);
    *dentro = 1;
  } else {
    std::snprintf(veredicto, sizeof veredicto, "%s %0.3lf",
                  valor < referencia ? Texto(1, 4, 60).t : Texto(1, 4, 61).t, d);
  }
  std::snprintf(guia, kTam, "%s %0.3lf  %s", valorT.t, valor, veredicto);
}

void FormatearEtiquetaValor(char* texto, double valor) {
  std::snprintf(texto, kTam, "%s %0.3lf", Texto(1, 4, 41).t, valor);
}

// Only the reference is tested for being unset; without it the dZ part is dropped. A null prefix
// counts as empty. A value of 100.25 against 100.00 gives a dZ of -0.25.
void FormatearEtiquetaValorDz(char* texto, double valor, double referencia, const char* prefijo) {
  const Texto etiqueta(1, 4, 41);
  if (!Definido(referencia)) {
    std::snprintf(texto, kTam, "%s %0.2lf", etiqueta.t, valor);
  } else {
    std::snprintf(texto, kTam, "%s %0.2lf  dZ%s %0.2lf", etiqueta.t, valor, prefijo ? prefijo : "",
                  referencia - valor);
  }
}

void FormatearEtiquetaValorDefinido(char* texto, double valor) {
  if (Definido(valor)) {
    std::snprintf(texto, kTam, "%s %0.3lf", Texto(1, 4, 50).t, valor);
  } else {
    std::snprintf(texto, kTam, "%s", ObtenerMensaje(0, 8, 75));
  }
}

// Only the first value decides whether the pair is shown; the second is printed as it comes.
void FormatearEtiquetaValorPar(char* texto, double valor, double segundo) {
  if (Definido(valor)) {
    std::snprintf(texto, kTam, "%s %0.3lf  %s %0.3lf", Texto(1, 4, 50).t, valor,
                  Texto(1, 4, 65).t, segundo);
  } else {
    std::snprintf(texto, kTam, "%s", ObtenerMensaje(0, 8, 75));
  }
}

void FormatearEtiquetaValorCorto(char* texto, double valor) {
  std::snprintf(texto, kTam, "%s %0.2lf", Texto(1, 4, 63).t, valor);
}

void FormatearGuiaReplanteo(char* texto, const RegPunto3D& estacion, const RegPunto3D& medido,
                            RegElementoEje* eje, int numRegistros, double pkMedido,
                            double pkDiseno, double desplazamientoMedido,
                            double desplazamientoDiseno, double toleranciaPk,
                            double toleranciaDesplazamiento, int* pkOk, int* desplazamientoOk) {
  // All eight labels are copied before any further catalogue call, so they stay valid however many
  // texts are fetched later.
  const Texto t[8] = {{2, 9, 222}, {2, 9, 223}, {2, 9, 224}, {2, 9, 225},
                      {2, 9, 226}, {2, 9, 227}, {2, 9, 228}, {2, 9, 229}};
  *pkOk = 0;
  *desplazamientoOk = 0;
  if (!Definido(pkMedido)) {
    std::snprintf(texto, kTam, "%s", ObtenerMensaje(2, 9, 125));
    return;
  }
  char posicion[200] = "";
  char desplazamiento[200] = "";
  const double m = desplazamientoMedido;
  if (Definido(pkDiseno)) {
    RegPunto3D derecha{}, izquierda{}, cruce{};
    double azimut = 0, radio = 0;
    // The two points, 5 m either side of the axis at the design chainage, define the normal there.
    // If either cannot be computed, or the sight line gives no crossing with it, the text says so
    // and both flags stay 0. The azimuth and radius are required outputs that are not used
    // afterwards.
    if (!CalcularPuntoEnPk(numRegistros, eje, pkDiseno, kBrazoNormal, &derecha, &azimut, &radio) ||
        !CalcularPuntoEnPk(numRegistros, eje, pkDiseno, -kBrazoNormal, &izquierda, &azimut,
                           &radio) ||
        !IntersectarRectas(estacion, medido, derecha, izquierda, 0, 0, &cruce)) {
      std::snprintf(texto, kTam, "%s", ObtenerMensaje(2, 9, 106));
      return;
    }
    // Measured along the sight line, not along the alignment, so the chainage tolerance is applied
    // to the distance the surveyor has to move on that line.
    const double d = std::hypot(cruce.X - medido.X, cruce.Y - medido.Y);
    if (d < toleranciaPk) {
      std::snprintf(posicion, sizeof posicion, "%s", t[2].t);
      *pkOk = 1;
    } else {
      // The distances from the station tell the direction of the move. With the measured point at
      // 50.000 and the crossing at 48.500 on the same side, d is 1.500 and the crossing is nearer,
      // so the first label is used.
      const double aCruce = std::hypot(cruce.X - estacion.X, cruce.Y - estacion.Y);
      const double aMedido = std::hypot(medido.X - estacion.X, medido.Y - estacion.Y);
      std::snprintf(posicion, sizeof posicion, "%s %0.3lf", aCruce < aMedido ? t[0].t : t[1].t, d);
    }
  } else {
    std::snprintf(posicion, sizeof posicion, "%s %0.3lf", t[3].t, m);
  }
  // The offset part guides to the design offset with or without a design chainage (the
  // slope screens give only the offset of the point they stake).
  const Texto etiquetas[4] = {t[3], t[7], t[4], t[5]};
  ParteDesplazamiento(desplazamiento, sizeof desplazamiento, m, desplazamientoDiseno,
                      toleranciaDesplazamiento, etiquetas, "%s %0.3lf", desplazamientoOk);
  std::snprintf(texto, kTam, "%s  %s  %s", t[6].t, posicion, desplazamiento);
}

// The first value serves only as a test for an unset position and is not printed. The result
// reports the along part alone; the offset has its own flag.
int FormatearGuiaAvance(char* texto, double valor, double avance, double desplazamientoMedido,
                        double desplazamientoDiseno, double toleranciaAvance,
                        double toleranciaDesplazamiento, int* avanceOk, int* desplazamientoOk) {
  *avanceOk = 0;
  *desplazamientoOk = 0;
  if (!Definido(valor)) {
    std::snprintf(texto, kTam, "%s", ObtenerMensaje(0, 8, 75));
    return 0;
  }
  char parteAvance[200];
  if (std::fabs(avance) < toleranciaAvance) {
    std::snprintf(parteAvance, sizeof parteAvance, "%s", Texto(1, 4, 45).t);
    *avanceOk = 1;
  } else {
    std::snprintf(parteAvance, sizeof parteAvance, "%s %0.2lf",
                  avance > 0 ? Texto(1, 4, 48).t : Texto(1, 4, 49).t, std::fabs(avance));
  }
  char parteDesp[200];
  const Texto etiquetas[4] = ETIQUETAS_DESPLAZAMIENTO_CORTAS;
  ParteDesplazamiento(parteDesp, sizeof parteDesp, desplazamientoMedido, desplazamientoDiseno,
                      toleranciaDesplazamiento, etiquetas, "%s %0.2lf",
                      desplazamientoOk);
  std::snprintf(texto, kTam, "%s  %s  %s", Texto(1, 4, 55).t, parteAvance, parteDesp);
  return *avanceOk;
}

int FormatearGuiaDiferenciaPk(char* texto, double pkMedido, double pkDiseno,
                              double desplazamientoMedido, double desplazamientoDiseno,
                              double toleranciaPk, double toleranciaDesplazamiento, int* pkOk,
                              int* desplazamientoOk) {
  *pkOk = 0;
  *desplazamientoOk = 0;
  if (!Definido(pkMedido)) {
    std::snprintf(texto, kTam, "%s", ObtenerMensaje(0, 8, 75));
    return 0;
  }
  const Texto etiquetas[4] = ETIQUETAS_DESPLAZAMIENTO_CORTAS;
  char partePk[200];
  char parteDesp[200] = "";
  if (Definido(pkDiseno)) {
    // A measured chainage of 120.40 against a design of 125.00 gives -4.60, shown as 4.60 with the
    // label for a point short of the design.
    const double d = pkMedido - pkDiseno;
    if (std::fabs(d) < toleranciaPk) {
      std::snprintf(partePk, sizeof partePk, "%s", Texto(1, 4, 45).t);
      *pkOk = 1;
    } else {
      std::snprintf(partePk, sizeof partePk, "%s %0.2lf",
                    pkMedido < pkDiseno ? Texto(1, 4, 48).t : Texto(1, 4, 49).t, std::fabs(d));
    }
    // With a design offset of exactly 0 the signed measured offset is shown without a verdict, and
    // desplazamientoOk keeps its 0.
    if (desplazamientoDiseno == 0.0) {
      std::snprintf(parteDesp, sizeof parteDesp, "%s %0.2lf", etiquetas[0].t,
                    desplazamientoMedido);
    } else {
      ParteDesplazamiento(parteDesp, sizeof parteDesp, desplazamientoMedido, desplazamientoDiseno,
                          toleranciaDesplazamiento, etiquetas, "%s %0.2lf", desplazamientoOk);
    }
  } else {
    // Without a design chainage the measured offset takes the place of the chainage part, the
    // offset part stays empty and both flags remain 0.
    std::snprintf(partePk, sizeof partePk, "%s %0.2lf", etiquetas[0].t, desplazamientoMedido);
  }
  std::snprintf(texto, kTam, "%s  %s  %s", Texto(1, 4, 55).t, partePk, parteDesp);
  return *pkOk;
}

// Adds the sizes of both amounts, so -1.50 and 2.00 give 3.50. The first value only tells whether
// there is a measurement, and tipo only picks the label. No tolerance is applied, so the flag is
// always 0.
void FormatearGuiaSuma(char* texto, double valor, double a, double b, double /*ignorado*/,
                       int* dentro, int tipo) {
  *dentro = 0;
  if (!Definido(valor)) {
    std::snprintf(texto, kTam, "%s", ObtenerMensaje(0, 8, 75));
    return;
  }
  const Texto etiqueta = tipo != 0 ? Texto(0, 8, 122) : Texto(0, 8, 123);
  std::snprintf(texto, kTam, "%s  %s %0.2lf", Texto(1, 4, 55).t, etiqueta.t,
                std::fabs(a) + std::fabs(b));
}

// The return value is always 1; read the verdict from the flag. Outside the tolerance the offset
// keeps its sign, which tells the side.
int FormatearGuiaDesplazamiento(char* texto, double desplazamiento, double tolerancia,
                                int* dentro) {
  *dentro = 0;
  char parte[200];
  if (std::fabs(desplazamiento) < tolerancia) {
    std::snprintf(parte, sizeof parte, "%s", Texto(1, 4, 51).t);
    *dentro = 1;
  } else {
    std::snprintf(parte, sizeof parte, "%s %0.2lf", Texto(1, 4, 65).t, desplazamiento);
  }
  std::snprintf(texto, kTam, "%s  %s", Texto(1, 4, 55).t, parte);
  return 1;
}

void ClasificarCuadrante(int* sentido, double* avance, int* lado, double* lateral,
                         double azimutReferencia, double azimutObjetivo, double distancia) {
  // w is the clockwise angle from the direction opposite to the reference to the target, in [0,
  // 400). A target straight along the reference gives 200, which is approach. For a reference of 0
  // and a target at 150, w is 350: move away, side 1.
  const double w = NormalizarAngulo(azimutObjetivo + 200.0 - azimutReferencia);
  if (w <= 100.0) {
    *sentido = SENTIDO_ALEJARSE;
    *lado = 0;
  } else if (w <= 200.0) {
    *sentido = SENTIDO_ACERCARSE;
    *lado = 0;
  } else if (w <= 300.0) {
    *sentido = SENTIDO_ACERCARSE;
    *lado = 1;
  } else {
    *sentido = SENTIDO_ALEJARSE;
    *lado = 1;
  }
  // Gons to radians. The quadrant already holds the directions, so the amounts are taken without
  // sign: 10 m at w = 350 gives 7.07 along and 7.07 to the side.
  const double r = w * M_PI / 200.0;
  *avance = std::fabs(distancia * std::cos(r));
  *lateral = std::fabs(distancia * std::sin(r));
}

void CalcularGuiaMovimiento(const RegPunto3D& actual, const RegPunto3D& objetivo,
                            const RegPunto3D& referencia, int* sentido, double* avance, int* lado,
                            double* lateral) {
  // The distance is that to the target; the reference point contributes only its direction. If
  // both lie in the same direction, w is 200 and the whole distance is along, with practically
  // nothing to the side.
  const double distancia = std::hypot(objetivo.X - actual.X, objetivo.Y - actual.Y);
  const double azObjetivo = CalcularAzimut(actual, objetivo);
  const double azReferencia = CalcularAzimut(actual, referencia);
  *sentido = 0;
  *avance = 0;
  *lado = 0;
  *lateral = 0;
  ClasificarCuadrante(sentido, avance, lado, lateral, azReferencia, azObjetivo, distancia);
}
