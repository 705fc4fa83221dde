// Heights and cross-falls of the road model at a chainage and offset or at a coded point.
#include <cmath>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "roadmodel/SeccionesCarretera.h"
#include "roadmodel/TextosCarretera.h"

namespace {

// Answers point queries on a const road model in two layers. The exact queries locate points of
// one section and compute a height or a cross-fall from them; the interpolating ones run an exact
// query at the chainage itself or, where no section lies there, at both neighbour sections. Offset
// and slope queries return 1, 0 or -1 and hand their failure texts back through corto and largo,
// while the coded-point heights report the error themselves and return 0. An output value counts
// only after a result of 1.
bool Coinciden(double a, double b) {
  return std::fabs(a - b) < TOLERANCIA_PK_CARRETERA;
}

// The interpolation rule of the queries that give one number: at a section the exact
// query (*interpolado 0); else (*interpolado 1) the exact query at the previous and at
// the next section, interpolated linearly in chainage. A failing step ends with its
// result (0, or -1 for an offset outside a section) and its texts.
template <typename Exacta>
int InterpolarEnPk(const CSeccionesCarretera& modelo, double pk, double* valor, int* interpolado,
                   char* corto, char* largo, Exacta exacta) {
  // BuscarPk is asked only whether a section exists at pk; the index goes unused, because exacta
  // locates its points again from the chainage.
  int indice;
  if (modelo.BuscarPk(&indice, pk)) {
    *interpolado = 0;
    return exacta(pk, valor);
  }
  *interpolado = 1;
  double pkAnterior, pkSiguiente;
  // Both neighbours are required, so a value is never extrapolated from a single section.
  if (!modelo.PkAnterior(pk, &pkAnterior, corto, largo)) return 0;
  if (!modelo.PkSiguiente(pk, &pkSiguiente, corto, largo)) return 0;
  double anterior, siguiente;
  int resultado = exacta(pkAnterior, &anterior);
  // The result is passed on as it is, so -1 survives: an offset inside one neighbour section but
  // outside the other gives no value. When both succeed, heights 10.0 at 100 and 11.0 at 120 give
  // 10.25 at 105.
  if (resultado != 1) return resultado;
  resultado = exacta(pkSiguiente, &siguiente);
  if (resultado != 1) return resultado;
  *valor = Interpolar(pkAnterior, pkSiguiente, anterior, siguiente, pk);
  return 1;
}

// Messages (0,5,n) of the coded-point heights; 0 stands for the literal text of a
// missing next chainage.
struct MensajesCotaCodigo {
  // The four cases stand in the order in which CotaCodigo tests them, and callers fill them by
  // position.
  int sinAnterior;
  int sinSiguiente;
  int sinCodigoAnterior;
  int sinCodigoSiguiente;
};

// Returns 0 so that a caller can report and fail in one return statement.
int AvisarCotaCodigo(int mensaje) {
  MostrarMensajeError(mensaje ? ObtenerMensaje(0, 5, mensaje)
                              : "No existe pk siguiente para interpolar código de referencia");
  return 0;
}

// The height of the coded point of the side at pk; where pk holds none, interpolated
// between the coded points of the previous and the next section (*interpolado 1).
int CotaCodigo(const CSeccionesCarretera& modelo, double* cota, const char* codigo, double pk,
               int lado, int* interpolado, const MensajesCotaCodigo& mensajes) {
  auto Cota = [&](int i) { return modelo.puntos.ConsultarElementoExistente(i)->cota; };
  int i;
  if (modelo.BuscarCodigo(&i, pk, codigo, lado)) {
    *interpolado = 0;
    *cota = Cota(i);
    return 1;
  }
  *interpolado = 1;
  double pkAnterior, pkSiguiente;
  if (!modelo.BuscarPkAnterior(pk, &pkAnterior)) return AvisarCotaCodigo(mensajes.sinAnterior);
  if (!modelo.BuscarPkSiguiente(pk, &pkSiguiente)) return AvisarCotaCodigo(mensajes.sinSiguiente);
  int anterior, siguiente;
  // Each neighbour is searched with the same code and side, but its point may lie at another
  // offset; only the heights enter the interpolation.
  if (!modelo.BuscarCodigo(&anterior, pkAnterior, codigo, lado)) {
    return AvisarCotaCodigo(mensajes.sinCodigoAnterior);
  }
  if (!modelo.BuscarCodigo(&siguiente, pkSiguiente, codigo, lado)) {
    return AvisarCotaCodigo(mensajes.sinCodigoSiguiente);
  }
  *cota = Interpolar(pkAnterior, pkSiguiente, Cota(anterior), Cota(siguiente), pk);
  return 1;
}

}  // namespace

int CSeccionesCarretera::CotaEnPkDesplazamiento(double* cota, double pk, double d, char* corto,
                                                char* largo) const {
  int izquierdo, derecho;
  if (!BuscarPuntoExtremo(&izquierdo, pk, 0) || !BuscarPuntoExtremo(&derecho, pk, 1)) {
    CopiarTextosCarretera(corto, largo, kSinSeccionPkLado);
    return 0;
  }
  // The limits are compared without tolerance, so an offset even slightly past an end point gives
  // -1, not the height of that end.
  if (d < Valores(izquierdo).desplazamiento || d > Valores(derecho).desplazamiento) {
    CopiarTextosCarretera(corto, largo, kFueraDeSeccion);
    return -1;
  }
  // The loop below tests only the left end of each segment, so the last point needs its own test.
  if (Coinciden(d, Valores(derecho).desplazamiento)) {
    *cota = Valores(derecho).cota;
    return 1;
  }
  for (int i = izquierdo; i < derecho; ++i) {
    const ValoresPk a = Valores(i);
    const ValoresPk b = Valores(i + 1);
    if (Coinciden(d, a.desplazamiento)) {
      *cota = a.cota;
      return 1;
    }
    // The strict comparisons skip a vertical step, where both offsets are equal and the division
    // would be by zero. With points (0, 10.2) and (5, 10.1), d = 2.5 gives 10.15.
    if (a.desplazamiento < d && d < b.desplazamiento) {
      *cota = Interpolar(a.desplazamiento, b.desplazamiento, a.cota, b.cota, d);
      return 1;
    }
  }
  // Only points out of order get here.
  CopiarTextosCarretera(corto, largo, kErrorCalculoCota);
  return 0;
}

int CSeccionesCarretera::CotaEnPkDesplazamientoInterpolada(double* cota, double pk, double d,
                                                           int* interpolado, char* corto,
                                                           char* largo) const {
  return InterpolarEnPk(*this, pk, cota, interpolado, corto, largo, [&](double p, double* v) {
    return CotaEnPkDesplazamiento(v, p, d, corto, largo);
  });
}

int CSeccionesCarretera::PendienteTransversal(double* pendiente, double pk, double d, char* corto,
                                              char* largo) const {
  // Next to the axis the divisor would be almost zero, so the slope is fixed at 0 before any
  // height is looked up.
  if (std::fabs(d) < TOLERANCIA_PK_CARRETERA) {
    *pendiente = 0.0;
    return 1;
  }
  double eje, cota;
  int resultado = CotaEnPkDesplazamiento(&eje, pk, 0.0, corto, largo);
  if (resultado != 1) return resultado;
  // Dividing by the absolute offset gives both sides the same sign rule: positive means higher
  // than the axis. With 10.2 at the axis and 10.0 at d = -5 the slope is -4 percent.
  resultado = CotaEnPkDesplazamiento(&cota, pk, d, corto, largo);
  if (resultado != 1) return resultado;
  *pendiente = (cota - eje) / std::fabs(d) * 100.0;
  return 1;
}

int CSeccionesCarretera::PendienteTransversalEnPk(double* pendiente, double pk, double d,
                                                  int* interpolado, char* corto,
                                                  char* largo) const {
  // Slopes are interpolated, not heights; as d is the same in both sections, the result equals the
  // slope of the interpolated heights.
  return InterpolarEnPk(*this, pk, pendiente, interpolado, corto, largo, [&](double p, double* v) {
    return PendienteTransversal(v, p, d, corto, largo);
  });
}

int CSeccionesCarretera::PendienteCodigo(double* pendiente, double pk, const char* codigo, int lado,
                                         char* corto, char* largo) const {
  int i;
  if (!BuscarCodigo(&i, pk, codigo, lado)) {
    CopiarTextosCarretera(corto, largo, kSinCodigoEnPk);
    return 0;
  }
  // The point's own height is used directly, so only the axis height needs the offset query.
  const RegPuntoSeccion& p = Punto(i);
  if (std::fabs(p.desplazamiento) < TOLERANCIA_PK_CARRETERA) {
    *pendiente = 0.0;
    return 1;
  }
  double eje;
  const int resultado = CotaEnPkDesplazamiento(&eje, pk, 0.0, corto, largo);
  if (resultado != 1) return resultado;
  *pendiente = (p.cota - eje) / std::fabs(p.desplazamiento) * 100.0;
  return 1;
}

int CSeccionesCarretera::PendienteCodigoEnPk(double* pendiente, double pk, const char* codigo,
                                             int lado, int* interpolado, char* corto,
                                             char* largo) const {
  // The coded point may change its offset between sections, so this differs from interpolating
  // heights first: -2 percent at offset 5 and -4 percent at offset 10 give -3 halfway, not the
  // -3.33 of the averaged drop and offset.
  return InterpolarEnPk(*this, pk, pendiente, interpolado, corto, largo, [&](double p, double* v) {
    return PendienteCodigo(v, p, codigo, lado, corto, largo);
  });
}

int CSeccionesCarretera::CotaPorCodigoEnPk(double* cota, const char* codigo, double pk, int lado,
                                           int* interpolado) const {
  // The 0 in second place selects the literal text in AvisarCotaCodigo.
  return CotaCodigo(*this, cota, codigo, pk, lado, interpolado, {14, 0, 15, 16});
}

int CSeccionesCarretera::CotaPorCodigo(double* cota, const char* codigo, double pk,
                                       int lado) const {
  // Needed only by the shared routine; this variant doesn't tell its caller whether the height was
  // interpolated.
  int interpolado;
  return CotaCodigo(*this, cota, codigo, pk, lado, &interpolado, {14, 14, 19, 20});
}
