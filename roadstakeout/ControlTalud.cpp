/*
 * Builds a manual design section along an alignment and checks a measured point against the design
 * slope. The check works in stages, each needing the one before: chainage and offset, side, design
 * segment, crossing with the measured elevation, then the plan point. A stage that fails sets the
 * state and its messages in RegControlTalud; the first three also end the check there. The
 * crossing is solved in the section plane, with X as offset and Y as elevation, and only its
 * offset is carried back to plan.
 */
#include "roadstakeout/ControlTalud.h"

#include <strings.h>

#include <cmath>
#include <cstdio>

#include "alignment/CalculosPk.h"
#include "alignment/PkDesplazamiento.h"
#include "core/CatalogoMensajes.h"
#include "core/GeometriaPlana.h"
#include "project/RegistroElementoEje.h"
#include "roadmodel/Rasante.h"
#include "roadstakeout/CabezasPies.h"
#include "roadstakeout/CotaReferencia.h"
#include "roadstakeout/GeneradorSeccionSencilla.h"
#include "stakeout/GuiaReplanteo.h"
#include "stakeout/TramosSeccion.h"

void AgregarSeccionManual(CConjuntoTransversales* secciones, double pk, double cotaEje,
                          double ancho, double talud) {
  // Horizontal length of the slope beyond each platform edge. With width 4, slope 2 and axis
  // elevation 100, h is 2 and the slope ends lie at offsets -6 and 6, elevation 100 + 2 / 2 = 101;
  // slope -2 puts them at 99.
  const double h = ancho < 1.0 ? 1.0 : ancho / 2.0;
  // Keeps h / s from dividing by zero. The replacement is positive, so a slope of 0 or a tiny
  // negative one gives rising ends coded "99".
  const double s =
      std::fabs(talud) < TALUD_MINIMO_SECCION_MANUAL ? TALUD_MINIMO_SECCION_MANUAL : talud;
  const char* extremo = s < 0.0 ? "79" : "99";
  const double cotaExtremo = cotaEje + h / s;
  // The vertices are added from left to right, so their offsets ascend within the section.
  AgregarPuntoTransversal(secciones, pk, -(ancho + h), cotaExtremo, extremo);
  AgregarPuntoTransversal(secciones, pk, -ancho, cotaEje, "40");
  AgregarPuntoTransversal(secciones, pk, 0.0, cotaEje, "0");
  AgregarPuntoTransversal(secciones, pk, ancho, cotaEje, "40");
  AgregarPuntoTransversal(secciones, pk, ancho + h, cotaExtremo, extremo);
}

int PrepararSeccionManual(CConjuntoTransversales* secciones, double pkInicial, double pkFinal,
                          int automatica, double cotaEje, const RegVerticeRasante* rasante,
                          int numRasante, double ancho, double talud) {
  // Emptied before the checks, so a return of 0 leaves no sections of an earlier build behind.
  secciones->vertices.Vaciar();
  if (automatica && (!rasante || numRasante <= 0)) return 0;
  if (pkFinal < pkInicial) return 0;
  // The chainages are counted, not summed, so that the last one is not lost to rounding.
  const double pasos = std::floor((pkFinal - pkInicial) / INTERVALO_SECCION_MANUAL + 1e-9);
  // The limit is tested while the count is still a double, because converting one too large for an
  // int is undefined. From 0 to 12 there are 2 steps and 3 sections, at 0, 5 and 10; the end gets
  // none of its own. The 1e-9 keeps a quotient such as 2.9999999999 from losing its last section.
  if (pasos + 1 > MAX_SECCIONES_MANUALES) return 0;
  const int n = static_cast<int>(pasos) + 1;
  int hechas = 0;
  for (int i = 0; i < n; ++i) {
    const double pk = pkInicial + i * INTERVALO_SECCION_MANUAL;
    double z = cotaEje;
    if (automatica && !CalcularCotaRasanteEnPk(numRasante, rasante, pk, &z)) continue;
    AgregarSeccionManual(secciones, pk, z, ancho, talud);
    ++hechas;
  }
  return hechas;
}

namespace {

constexpr double SIN_VALOR = -99999999;

// The height line: the measured elevation against the reference elevation at the measured
// offset ("(A.)") or at the reference code's vertex ("(code)").
void LineaCotaControlTalud(char* linea, double cotaMedida, const RegControlTalud& r,
                           const RegDatosControlTalud& d) {
  RegDatosCotaReferencia datos;
  datos.transversales = d.secciones;
  datos.fuente = SECCIONES_TRANSVERSALES;
  datos.rasante = d.rasante;
  datos.numRasante = d.numRasante;
  char corto[TAM_TEXTO_TRANSVERSAL] = "", largo[TAM_TEXTO_TRANSVERSAL] = "";
  double referencia = SIN_VALOR;
  const char* codigo = d.codigoReferencia ? d.codigoReferencia : "";
  if (!codigo[0]) {
    // On failure the marker is set again, so that nothing the call may have written is taken for
    // an elevation.
    if (!CalcularCotaReferenciaDesplazamiento(&referencia, corto, largo, 0.0, r.pk,
                                              r.desplazamiento, datos))
      referencia = SIN_VALOR;
    FormatearEtiquetaValorDz(linea, cotaMedida, referencia, "(A.)");
    return;
  }
  // The axis vertex belongs to neither side, so code "0" is looked up with side 2, either one;
  // other codes use the side of the measured point.
  const int lado = strcasecmp(codigo, "0") == 0 ? 2 : r.lado;
  if (!CalcularCotaReferenciaCodigo(&referencia, corto, largo, 0.0, r.pk, r.desplazamiento,
                                    codigo, lado, datos)) {
    FormatearEtiquetaValor(linea, cotaMedida);
    return;
  }
  char prefijo[TAM_TEXTO_TRANSVERSAL + 3];
  std::snprintf(prefijo, sizeof prefijo, "(%s)", codigo);
  FormatearEtiquetaValorDz(linea, cotaMedida, referencia, prefijo);
}

}  // namespace

int ComprobarTalud(const RegPunto3D& estacion, const RegPunto3D& medido,
                   const RegDatosControlTalud& d, RegControlTalud* r) {
  *r = RegControlTalud{};
  RegElementoEje pie{};
  double desplazamiento = 0.0;
  // The projection takes a pointer it may write through, so it gets a copy and the elevation used
  // further on stays the measured one.
  RegPunto3D punto = medido;
  if (!d.eje || d.numEje < 2 ||
      !CalcularPkDesplazamiento(&punto, d.numEje, d.eje, &pie, &desplazamiento, 0, 0.0, 1, 1)) {
    r->estado = CONTROL_TALUD_SIN_PK;
    std::snprintf(r->error, sizeof r->error, "%s", ObtenerMensaje(2, 7, 33));
    return 0;
  }
  r->pk = pie.pk;
  r->desplazamiento = desplazamiento;
  // Written before the side is tested, so a point on the axis still shows its chainage.
  FormatearEtiquetaValorDefinido(r->lineaPk, r->pk);
  r->lado = LadoDeDesplazamiento(desplazamiento);
  if (r->lado == LADO_EJE) {
    r->estado = CONTROL_TALUD_EN_EJE;
    std::snprintf(r->error, sizeof r->error, "%s", ObtenerMensaje(2, 7, 34));
    return 0;
  }
  RegPunto3D p1{}, p2{};
  char corto[TAM_TEXTO_TRANSVERSAL] = "", largo[TAM_TEXTO_TRANSVERSAL] = "";
  // The sections are dereferenced here without a test, unlike the alignment, so the caller must
  // supply them. On failure the short text goes to the guidance line and the long one to the
  // error, and the height line stays empty.
  if (!BuscarTramoSeccion(&p1, &p2, r->pk, medido.Z, r->lado, *d.secciones, d.rasante,
                          d.numRasante, corto, largo)) {
    r->estado = CONTROL_TALUD_SIN_TRAMO;
    std::snprintf(r->lineaGuia, sizeof r->lineaGuia, "%s", corto);
    std::snprintf(r->error, sizeof r->error, "%s", largo);
    return 0;
  }
  // The segment (bounded) against the level line at the measured elevation (unbounded).
  const RegPunto3D a{-100.0, medido.Z, 0.0}, b{100.0, medido.Z, 0.0};
  RegPunto3D corte{};
  // For a segment from (4, 100) to (6, 101) and a measured elevation of 100.5, the crossing has X
  // = 5, the design offset. The -100 and 100 of the level line only give its direction, as it is
  // taken as unbounded.
  if (IntersectarRectas(p1, p2, a, b, 1, 0, &corte)) {
    int pkOk = 0, desplazamientoOk = 0;
    FormatearGuiaReplanteo(r->lineaGuia, estacion, medido, d.eje, d.numEje, r->pk, SIN_VALOR,
                           r->desplazamiento, corte.X, 0.0, d.toleranciaDesplazamiento, &pkOk,
                           &desplazamientoOk);
    double azimut = 0.0, radio = 0.0;
    RegPunto3D enPlanta{};
    // The state becomes CONTROL_TALUD_COMPROBADO only once the offset also has a point in plan, so
    // the design fields are never filled without it.
    if (CalcularPuntoEnPk(d.numEje, d.eje, r->pk, corte.X, &enPlanta, &azimut, &radio)) {
      r->estado = CONTROL_TALUD_COMPROBADO;
      r->desplazamientoDiseno = corte.X;
      r->diseno = RegPunto3D{enPlanta.X, enPlanta.Y, medido.Z};
    } else {
      r->estado = CONTROL_TALUD_SIN_CORTE;
    }
  } else {
    r->estado = CONTROL_TALUD_SIN_CORTE;
    std::snprintf(r->lineaGuia, sizeof r->lineaGuia, "%s", ObtenerMensaje(2, 9, 156));
  }
  // Runs whether or not a crossing was found, as it needs only the chainage, offset and side
  // stored above.
  LineaCotaControlTalud(r->lineaCota, medido.Z, *r, d);
  return r->estado == CONTROL_TALUD_COMPROBADO;
}
