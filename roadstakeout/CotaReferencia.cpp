#include "roadstakeout/CotaReferencia.h"

#include <cmath>
#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "roadmodel/Rasante.h"

namespace {

void CopiarTextos(char* corto, char* largo, int iCorto, int iLargo) {
  if (corto) std::snprintf(corto, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(0, 7, iCorto));
  if (largo) std::snprintf(largo, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(0, 7, iLargo));
}

// The section's reference-vertex values at the chainage, from the sections: the
// elevation at a section, else the axis between sections (with the alignment's
// correction when there is one) plus the height of the vertex above it; *interpolado
// tells which. `altura` and `cotaVertice` are the query's h and z.
int CotaDesdeSecciones(double* cota, char* corto, char* largo, double pk, double altura,
                       double cotaVertice, int interpolado, const RegDatosCotaReferencia& d) {
  if (!interpolado) {
    *cota = cotaVertice;
    return 1;
  }
  const int r =
      d.transversales->CotaSobreEjeEnPk(cota, pk, altura, d.rasante, d.numRasante, corto, largo);
  if (r < 0) CopiarTextos(corto, largo, 67, 68);
  return r > 0 ? 1 : 0;
}

// The vertical alignment's height, with the superelevation's cross fall at the offset.
// Thickness added on success.
int CotaDesdeRasante(double* cota, char* corto, char* largo, double pk, double desplazamiento,
                     double espesor, const RegDatosCotaReferencia& d) {
  if (d.numRasante <= 0) {
    *cota = COTA_RASANTE_NULA;
    return 0;
  }
  const int ok = d.numPeraltes > 0
                     ? CalcularCotaConPeralteEnPk(cota, pk, desplazamiento, d.numRasante, d.rasante,
                                                  d.numPeraltes, d.peraltes)
                     : CalcularCotaRasanteEnPk(d.numRasante, d.rasante, pk, cota);
  if (!ok) {
    CopiarTextos(corto, largo, 67, 69);
    return 0;
  }
  *cota += espesor;
  return 1;
}

bool UsaSecciones(const RegDatosCotaReferencia& d) {
  return d.fuente == SECCIONES_TRANSVERSALES && d.transversales;
}

}  // namespace

int CalcularCotaReferenciaDesplazamiento(double* cota, char* corto, char* largo, double espesor,
                                         double pk, double desplazamiento,
                                         const RegDatosCotaReferencia& datos) {
  *cota = 0.0;
  if (!UsaSecciones(datos))
    return CotaDesdeRasante(cota, corto, largo, pk, desplazamiento, espesor, datos);
  double h, s, z, d;
  int interpolado;
  if (!datos.transversales->TramoEnPkDesplazamiento(&h, &s, &z, &d, pk, desplazamiento,
                                                    &interpolado, corto, largo))
    return 0;
  // The rise from the reference vertex to the offset along the segment.
  const double subida = std::fabs(std::fabs(d) - std::fabs(desplazamiento)) * s / 100.0;
  if (!CotaDesdeSecciones(cota, corto, largo, pk, h, z, interpolado, datos)) return 0;
  *cota += subida + espesor;
  return 1;
}

int CalcularCotaReferenciaCodigo(double* cota, char* corto, char* largo, double espesor,
                                 double pk, double desplazamiento, const char* codigo, int lado,
                                 const RegDatosCotaReferencia& datos) {
  *cota = 0.0;
  if (!UsaSecciones(datos))
    return CotaDesdeRasante(cota, corto, largo, pk, desplazamiento, espesor, datos);
  double h, s, z, d;
  int interpolado;
  if (!datos.transversales->TramoEnPkCodigo(&h, &s, &z, &d, pk, codigo, lado, &interpolado, corto,
                                            largo))
    return 0;
  if (!CotaDesdeSecciones(cota, corto, largo, pk, h, z, interpolado, datos)) return 0;
  *cota += espesor;
  return 1;
}
