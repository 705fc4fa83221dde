/*
 * Finds the edge of a cross section side, or the segment of it that reaches an elevation, by
 * choosing which query to put to the CConjuntoTransversales. At a section its own values are
 * enough; between sections the elevations of the vertical alignment come in as well. The callers'
 * text buffers travel through each query, and this code writes its own messages only when the
 * alignment falls short.
 */
#include "stakeout/TramosSeccion.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/Rasante.h"

namespace {

void CopiarTextos(char* corto, char* largo, int fCorto, int gCorto, int iCorto, int fLargo,
                  int gLargo, int iLargo) {
  if (corto)
    std::snprintf(corto, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(fCorto, gCorto, iCorto));
  if (largo)
    std::snprintf(largo, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(fLargo, gLargo, iLargo));
}

}  // namespace

int CalcularCotaLadoSeccion(double* cota, double* desplazamiento, double pk, int lado,
                            const RegVerticeRasante* rasante, int numRasante,
                            CConjuntoTransversales& transversales, char* corto, char* largo) {
  *cota = 0.0;
  *desplazamiento = 0.0;
  double altura = 0.0, cotaBorde = 0.0, desplazamientoBorde = 0.0;
  int interpolado = 0;
  if (!transversales.BordeEnPk(&altura, &cotaBorde, &desplazamientoBorde, pk, lado, &interpolado,
                               corto, largo))
    return 0;
  *desplazamiento = desplazamientoBorde;
  // Without interpolation the edge elevation is already absolute; otherwise only `altura`,
  // relative to the axis, is used and the axis elevation must be added.
  if (!interpolado) {
    *cota = cotaBorde;
    return 1;
  }
  // The edge's height above the axis, on the axis elevation every road screen takes
  // between sections (the vertical alignment's, where there is one).
  const int r = transversales.CotaSobreEjeEnPk(cota, pk, altura, rasante, numRasante, corto, largo);
  // Only a negative result gets its texts here; zero also fails but leaves the buffers as the call
  // left them. The offset is already set by then, so callers must go by the return value.
  if (r < 0) CopiarTextos(corto, largo, 0, 8, 65, 0, 7, 68);
  return r > 0 ? 1 : 0;
}

int BuscarTramoSeccion(RegPunto3D* p1, RegPunto3D* p2, double pk, double cota, int lado,
                       CConjuntoTransversales& transversales, const RegVerticeRasante* rasante,
                       int numRasante, char* corto, char* largo) {
  if (transversales.PkEnSeccion(pk))
    return transversales.TramoConCota(p1, p2, pk, cota, lado, corto, largo);
  double anterior = 0.0, siguiente = 0.0;
  if (!transversales.PkAnteriorConMensaje(pk, &anterior, corto, largo) ||
      !transversales.PkSiguienteConMensaje(pk, &siguiente, corto, largo))
    return 0;
  // Without a vertical alignment all three keep this null value and are passed on as they are.
  double alturas[3] = {COTA_RASANTE_NULA, COTA_RASANTE_NULA, COTA_RASANTE_NULA};
  if (numRasante > 0) {
    const double pks[3] = {pk, anterior, siguiente};
    for (int k = 0; k < 3; ++k) {
      if (!CalcularCotaRasanteEnPk(numRasante, rasante, pks[k], &alturas[k])) {
        // `k` follows the order of `pks`, so it also picks the long text: a failure at the
        // previous section (k = 1) gives message 68. Reordering `pks` would mismatch both the
        // texts and the arguments below.
        CopiarTextos(corto, largo, 0, 8, 66, 0, 8, 67 + k);
        return 0;
      }
    }
  }
  return transversales.TramoConCotaEnPk(p1, p2, pk, anterior, siguiente, alturas[0], alturas[1],
                                        alturas[2], cota, lado, corto, largo);
}
