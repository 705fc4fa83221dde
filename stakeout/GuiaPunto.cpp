/*
 * Separates deciding from formatting: CalcularGuiaPunto fills a record of text numbers and values,
 * and FormatearGuiaPunto turns that record into the screen's strings. The line of sight is judged
 * first, because the distance can count as reached only when the point is on the line. The height
 * is judged on its own. Values stay in metres and gons until they are formatted.
 */
#include "stakeout/GuiaPunto.h"

#include <cmath>
#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/Unidades.h"
#include "stakeout/GuiaReplanteo.h"
#include "stakeout/TextosReplanteo.h"

RegGuiaPunto CalcularGuiaPunto(const RegDatosGuiaPunto& d) {
  RegGuiaPunto g;
  g.lateral = DistanciaPerpendicular(d.distanciaObjetivo, d.direccionObjetivo, d.hzMedido);
  // A reading of 10 against a design direction of 390 gives 20, an anticlockwise turn of 20; a
  // reading of 390 against 10 gives 380, a clockwise turn of 400 - 380 = 20.
  g.giro = CalcularDiferenciaAngulos(d.hzMedido, d.direccionObjetivo);
  const double dd = d.distanciaMedida - d.distanciaObjetivo;
  // The comparisons are exact: a lateral offset equal to T_A is on the line; a distance or
  // height difference equal to T_L is still to be reached.
  g.fueraDeLinea = g.lateral > d.toleranciaAngular;
  if (g.fueraDeLinea) {
    const bool antihorario = g.giro <= 200.0;
    g.aviso = antihorario ? RegTextoGuia{9, 268, g.giro} : RegTextoGuia{9, 269, 400.0 - g.giro};
    g.desvio = antihorario ? RegTextoGuia{10, 2, g.lateral} : RegTextoGuia{10, 3, g.lateral};
    // Off the line distanciaDentro stays false, even for a difference of 0.002.
    g.distancia = dd < 0 ? RegTextoGuia{9, 270, std::fabs(dd)} : RegTextoGuia{10, 1, dd};
  } else if (std::fabs(dd) < d.toleranciaLongitud) {
    g.distancia = RegTextoGuia{10, 4, dd};
    g.distanciaDentro = true;
  } else {
    g.distancia = dd < 0 ? RegTextoGuia{9, 270, std::fabs(dd)} : RegTextoGuia{10, 1, std::fabs(dd)};
  }
  // Design minus measured: a negative value means that the measured point is too high.
  const double dz = d.diseno.Z - d.medido.Z;
  if (std::fabs(dz) < d.toleranciaLongitud) {
    g.cota = RegTextoGuia{10, 5, dz};
    g.cotaDentro = true;
  } else {
    g.cota = dz < 0 ? RegTextoGuia{10, 6, std::fabs(dz)} : RegTextoGuia{10, 7, std::fabs(dz)};
  }
  return g;
}

void FormatearGuiaPunto(const RegGuiaPunto& g, const RegDatosGuiaPunto& d, char* linea1,
                        char* linea2, char* aviso) {
  constexpr int kTam = TAM_TEXTO_GUIA_REPLANTEO;
  aviso[0] = '\0';
  char parte[kTam / 2];
  FormatearMensaje(parte, sizeof parte, 2, g.distancia.grupo, g.distancia.indice, "f", "%0.3lf",
                   g.distancia.valor);
  if (g.fueraDeLinea) {
    FormatearMensaje(aviso, kTam, 2, g.aviso.grupo, g.aviso.indice, "f", "%0.4lf",
                     ConvertirAnguloDesdeGon(g_UnidadAngular, g.aviso.valor));
    char desvio[kTam / 2 - 8];
    FormatearMensaje(desvio, sizeof desvio, 2, g.desvio.grupo, g.desvio.indice, "f", "%0.3lf",
                     g.desvio.valor);
    std::snprintf(linea1, kTam, "%s  %s", parte, desvio);
  } else {
    std::snprintf(linea1, kTam, "%s", parte);
  }
  FormatearMensaje(linea2, kTam, 2, g.cota.grupo, g.cota.indice, "fff",
                   "%0.3lf %0.3lf %0.3lf", d.diseno.Z, d.medido.Z, g.cota.valor);
}
