/*
 * Builds the guidance texts for one reading against a design point. CalcularGuiaCarretera projects
 * the measured point on the alignment, writes the height line, and then chooses between two
 * stages: a turn while the reading is too far to the side, or a distance correction once it is in
 * line. The results go into the caller's RegGuiaCarretera, which also carries the measured
 * chainage from one step to the next.
 */
#include "roadstakeout/GuiaCarretera.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "alignment/PkDesplazamiento.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Unidades.h"
#include "stakeout/GraficoReplanteo.h"
#include "stakeout/GuiaReplanteo.h"
#include "stakeout/TextosReplanteo.h"

namespace {

constexpr std::size_t kTam = TAM_LINEA_GUIA_CARRETERA;

void MedirPkDesplazamiento(const RegDatosGuiaCarretera& d, RegGuiaCarretera* g) {
  // Set before any return, so a missing alignment or a failed projection leaves the sentinel that
  // LineaCota tests.
  g->pkMedido = SIN_VALOR_REPLANTEO;
  g->desplazamientoMedido = 0.0;
  if (d.numRegistros <= 0 || !d.registros) return;
  RegElementoEje pie{};
  double desplazamiento = 0.0;
  if (CalcularPkDesplazamiento(&d.medido, d.numRegistros, d.registros, &pie, &desplazamiento, 0,
                               0.0, 1, 1)) {
    g->pkMedido = pie.pk;
    g->desplazamientoMedido = desplazamiento;
  }
}

void LineaCota(const RegDatosGuiaCarretera& d, const RegGuiaCarretera* g, char* linea) {
  char valor[kTam / 2], guia[kTam];
  if (d.conCota) {
    int dentro;
    FormatearEtiquetaValorDiferencia(valor, guia, d.medido.Z, d.zDiseno, 0.001, &dentro);
  } else {
    FormatearEtiquetaValor(valor, d.medido.Z);
  }
  char peralte[kTam / 2 - 8] = "";
  double izquierdo, derecho;
  // The order matters: the cross falls have no value until the interpolation succeeds, and it is
  // not tried without a measured chainage.
  if (g->pkMedido != SIN_VALOR_REPLANTEO && d.numPeraltes > 0 &&
      InterpolarPeralteEnPk(g->pkMedido, &izquierdo, &derecho, d.peraltes, d.numPeraltes)) {
    FormatearMensaje(peralte, sizeof peralte, 2, 9, 133, "ff", "%0.2lf%% %0.2lf%%", izquierdo,
                     derecho);
  }
  // At most 299 + 2 + 291 characters, so the joined line fits in kTam.
  std::snprintf(linea, kTam, "%s%s%s", valor, peralte[0] ? "  " : "", peralte);
}

}  // namespace

void CalcularGuiaCarretera(const RegDatosGuiaCarretera& d, RegGuiaCarretera* g) {
  // Must run before LineaCota, which reads g->pkMedido.
  MedirPkDesplazamiento(d, g);
  LineaCota(d, g, g->cota);
  const double lateral = DistanciaPerpendicular(d.distanciaDiseno, d.direccionDiseno, d.hz);
  double angulo;
  g->dentro = 0;
  if (lateral > d.toleranciaAngular) {
    const double a = CalcularDiferenciaAngulos(d.hz, d.direccionDiseno);
    char giro[kTam / 2], distancia[kTam / 2 - 8];
    // Gons, so 200 is half a circle: a difference of 350 is shown as a turn of 50 with the other
    // message.
    if (a <= 200.0) {
      FormatearMensaje(giro, sizeof giro, 2, 10, 19, "f", "%0.4lf",
                       ConvertirAnguloDesdeGon(d.unidadAngular, a));
    } else {
      FormatearMensaje(giro, sizeof giro, 2, 10, 20, "f", "%0.4lf",
                       ConvertirAnguloDesdeGon(d.unidadAngular, 400.0 - a));
    }
    FormatearMensaje(distancia, sizeof distancia, 2, 10, 21, "f", "%0.3lf", d.distancia);
    std::snprintf(g->giro, kTam, "%s  %s", giro, distancia);
    angulo = a;
  } else {
    const double diferencia = d.distancia - d.distanciaDiseno;
    g->giro[0] = '\0';
    if (diferencia < 0) {
      FormatearMensaje(g->giro, kTam, 2, 9, 126, "f", "%0.3lf", std::fabs(diferencia));
    } else if (diferencia > 0) {
      FormatearMensaje(g->giro, kTam, 2, 9, 127, "f", "%0.3lf", std::fabs(diferencia));
    }
    // The comparison is strict: a difference equal to the tolerance is not yet reached. The mark
    // is added after the distance text, or stands alone when the difference is exactly zero.
    if (std::fabs(diferencia) < d.toleranciaLongitud) {
      const std::size_t n = std::strlen(g->giro);
      std::snprintf(g->giro + n, kTam - n, " %s", ObtenerMensaje(2, 9, 128));
      g->dentro = 1;
    }
    // In line there is no turn to pass on; the 0.0 keeps the offset part for the chainage-and-code
    // screen.
    angulo = d.porCodigo ? 0.0 : SIN_PK_REPLANTEO;
  }
  FormatearGuiaCotaDesplazamiento(g->desplazamiento, d.distancia, g->desplazamientoMedido,
                                  d.distanciaDiseno, d.desplazamientoDiseno, angulo);
  std::snprintf(g->pk, sizeof g->pk, "PK:%0.3lf Desp:%0.3lf", g->pkMedido,
                g->desplazamientoMedido);
}
