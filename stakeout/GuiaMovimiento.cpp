/*
 * Splits the move from the walker's position to the target into an along part and a lateral part
 * against a reference azimuth, and writes both as one line of text. The kind bits choose the
 * azimuth, ClasificarCuadrante does the split, and each part is then judged by its own tolerance.
 * The walking kind alone depends on earlier calls: it derives its direction from successive
 * positions, kept in the caller's record and in g_UltimoObjetivoGuia. The other four kinds clear
 * that state, so a later walk starts afresh.
 */
#include "stakeout/GuiaMovimiento.h"

#include <cmath>
#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "stakeout/AzimutSolar.h"
#include "stakeout/GraficoReplanteo.h"
#include "stakeout/GuiaReplanteo.h"

RegPunto3D g_UltimoObjetivoGuia{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};

namespace {

void ReiniciarMarcha(RegReferenciaGuia* r) {
  r->azimutReferencia = SIN_VALOR_REPLANTEO;
  // Clearing X is enough: it then differs from a real target by far more than the 0.001 tested in
  // the walking branch, which begins a new walk and sets the start point again.
  g_UltimoObjetivoGuia.X = SIN_VALOR_REPLANTEO;
}

void EmpezarMarcha(RegReferenciaGuia* r, const RegPunto3D& actual, const RegPunto3D& objetivo) {
  r->azimutReferencia = SIN_VALOR_REPLANTEO;
  g_UltimoObjetivoGuia = objetivo;
  r->inicio = actual;
}

double Plana(const RegPunto3D& a, const RegPunto3D& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

}  // namespace

int FormatearGuiaMovimiento(char* texto, const RegPunto3D& actual, const RegPunto3D& objetivo,
                            double toleranciaAvance, double toleranciaLateral,
                            RegReferenciaGuia* r, int* avanceOk, int* lateralOk,
                            double* azimutReferencia) {
  *avanceOk = 0;
  *lateralOk = 0;
  texto[0] = '\0';
  double azObjetivo = CalcularAzimut(actual, objetivo);
  double distancia = Plana(actual, objetivo);
  double azReferencia = 0.0;
  char etiqueta[180] = "";
  bool ultimo = false;
  if (r->tipo & REFERENCIA_GUIA_NORTE) {
    std::snprintf(etiqueta, sizeof etiqueta, "%s", ObtenerMensaje(1, 4, 54));
    ReiniciarMarcha(r);
  } else if (r->tipo & REFERENCIA_GUIA_SOL) {
    std::snprintf(etiqueta, sizeof etiqueta, "%s", ObtenerMensaje(1, 4, 56));
    ReiniciarMarcha(r);
    if (CalcularAzimutSolar(&azReferencia, r->latitud, r->longitud, r->hora) < 0.0) {
      // No time of day, no sun to walk by.
      std::snprintf(texto, TAM_TEXTO_GUIA_REPLANTEO, "%s", ObtenerMensaje(2, 9, 20));
      return 0;
    }
  } else if (r->tipo & REFERENCIA_GUIA_PUNTO) {
    std::snprintf(etiqueta, sizeof etiqueta, "%s", ObtenerMensaje(1, 4, 58));
    azReferencia = CalcularAzimut(actual, r->referencia);
    ReiniciarMarcha(r);
  } else if (r->tipo & REFERENCIA_GUIA_ULTIMO) {
    std::snprintf(etiqueta, sizeof etiqueta, "(Ult)");
    ultimo = true;
    azReferencia = CalcularAzimut(actual, r->ultimo);
    ReiniciarMarcha(r);
  } else if (r->tipo & REFERENCIA_GUIA_MARCHA) {
    std::snprintf(etiqueta, sizeof etiqueta, "%s", ObtenerMensaje(1, 4, 59));
    if (!PuntoReplanteoDefinido(g_UltimoObjetivoGuia)) EmpezarMarcha(r, actual, objetivo);
    // Height counts too, so a target moved only in Z also restarts the walk. After a restart the
    // start point equals the current position, and this call ends with the "no direction yet"
    // text.
    if (std::fabs(objetivo.X - g_UltimoObjetivoGuia.X) > 0.001 ||
        std::fabs(objetivo.Y - g_UltimoObjetivoGuia.Y) > 0.001 ||
        std::fabs(objetivo.Z - g_UltimoObjetivoGuia.Z) > 0.001) {
      EmpezarMarcha(r, actual, objetivo);  // a new target starts a new walk
    }
    // Each leg of at least 0.5 m renews the direction and moves the start point. With steps of 0.3
    // m, the first gives no new direction and the second, 0.6 m from the start, does.
    if (Plana(r->inicio, actual) >= PASO_MINIMO_MARCHA) {
      azReferencia = CalcularAzimut(r->inicio, actual);
      r->azimutReferencia = azReferencia;
      r->azimutObjetivo = azObjetivo;
      r->distancia = distancia;
      r->inicio = actual;
    } else if (r->azimutReferencia != SIN_VALOR_REPLANTEO) {
      // Between legs the target azimuth and distance of the last leg are reused with its
      // direction, so the text stays unchanged until the walker has moved far enough.
      azReferencia = r->azimutReferencia;
      azObjetivo = r->azimutObjetivo;
      distancia = r->distancia;
    } else {
      std::snprintf(texto, TAM_TEXTO_GUIA_REPLANTEO, "%s", ObtenerMensaje(0, 8, 76));
      return 0;
    }
  }
  int sentido = 0, lado = 0;
  double avance = 0, lateral = 0;
  ClasificarCuadrante(&sentido, &avance, &lado, &lateral, azReferencia, azObjetivo, distancia);
  *azimutReferencia = azReferencia;
  // Swapping both answers equals turning the reference by 200 gons. With the last point at azimuth
  // 200 and the target at 50, w is 50 (away, side 0); swapped it becomes approach, side 1, as for
  // a reference of 0.
  if (ultimo) {
    // The last point lies behind the walker.
    sentido = sentido == SENTIDO_ALEJARSE ? SENTIDO_ACERCARSE : SENTIDO_ALEJARSE;
    lado = 1 - lado;
  }
  char parteLateral[200], parteAvance[200];
  if (lateral < toleranciaLateral) {
    std::snprintf(parteLateral, sizeof parteLateral, "%s", ObtenerMensaje(1, 4, 43));
    *lateralOk = 1;
  } else {
    std::snprintf(parteLateral, sizeof parteLateral, "%s %0.2lf",
                  ObtenerMensaje(1, 4, lado == 0 ? 46 : 47), lateral);
  }
  if (avance < toleranciaAvance) {
    std::snprintf(parteAvance, sizeof parteAvance, "%s", ObtenerMensaje(1, 4, 44));
    *avanceOk = 1;
  } else {
    std::snprintf(parteAvance, sizeof parteAvance, "%s %0.2lf",
                  ObtenerMensaje(1, 4, sentido == SENTIDO_ALEJARSE ? 49 : 48), avance);
  }
  std::snprintf(texto, TAM_TEXTO_GUIA_REPLANTEO, "%s  %s  %s", etiqueta, parteLateral, parteAvance);
  return *avanceOk;
}
