#include "legacy/computations/InsercionCurvas.h"

#include <cmath>
#include <numbers>

#include "alignment/Eje.h"
#include "alignment/GeometriaClotoide.h"
#include "alignment/GeometriaPlanaGons.h"
#include "alignment/RectasAngulos.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "legacy/computations/CalculosPuntos.h"
#include "legacy/computations/GeometriaRegistros.h"
#include "legacy/computations/PasosPk.h"
#include "legacy/computations/RespaldoEje.h"
#include "legacy/computations/Utilidades.h"

namespace {

constexpr double TOL_LONGITUD = 0.0001;  // metres: a shorter record has no length
constexpr double TOL_GIRO = 0.0001;      // gons at the joint of an end arc

RegPunto3D Inicio(CEje& eje, int k) {
  return legado::PuntoDe(*eje.ObtenerElemento(k));
}

// A record of that type starting at p; every field not named 0.
RegElementoEjeEdicion Registro(int tipo, const RegPunto3D& p, double azimut, double radio,
                               double parametro, double longitud) {
  RegElementoEjeEdicion r;
  r.Limpiar();
  r.tipo = tipo;
  legado::FijarPuntoDe(&r, p);
  r.azimut = azimut;
  r.radio = radio;
  r.parametro = parametro;
  r.longitud = longitud;
  return r;
}

bool Insertar(CEje& eje, int i, const RegElementoEjeEdicion& r) {
  const int antes = eje.ObtenerNumElementos();
  eje.InsertarElemento(i, r);
  return eje.ObtenerNumElementos() == antes + 1;
}

// How far the end of arc record k misses the start of record k + 1: in plan and in azimuth.
void DesajusteFinalArco(CEje& eje, int k, double* distancia, double* giro) {
  const RegElementoEjeEdicion& r = *eje.ObtenerElemento(k);
  RegPunto3D fin = legado::PuntoDe(r);
  double azimut = r.azimut;
  CalcularFinalArco(r.longitud, r.radio, legado::PuntoDe(r), r.azimut, &fin, &azimut);
  const RegElementoEjeEdicion& s = *eje.ObtenerElemento(k + 1);
  *distancia = legado::DistanciaPlana(fin, legado::PuntoDe(s));
  *giro = std::fabs(DiferenciaAngularReducida(azimut - s.azimut));
}

// The radius of the arc at an end of an open alignment, its turning side kept; refused
// when its end would then miss the next record more than before.
int RadioArcoExtremo(CEje& eje, int a, double radio, int* indice) {
  if (!eje.EsArco(a)) return 0;
  RegElementoEjeEdicion* arco = eje.ObtenerElemento(a);
  const double nuevo = arco->radio < 0.0 ? -radio : radio;
  if (a + 1 < eje.ObtenerNumElementos()) {
    double distancia, giro, distanciaNueva, giroNuevo;
    DesajusteFinalArco(eje, a, &distancia, &giro);
    arco->radio = nuevo;
    DesajusteFinalArco(eje, a, &distanciaNueva, &giroNuevo);
    if (distanciaNueva > distancia + TOL_LONGITUD || giroNuevo > giro + TOL_GIRO) return 0;
  }
  arco->radio = nuevo;
  *indice = a;
  eje.CalcularPksDesdeLongitudes(eje.ObtenerPkInicial());
  return 1;
}

int ArcoEnVertice(CEje& eje, int a, double radio, int* indice) {
  const int n = eje.ObtenerNumElementos();
  if (a < 0 || a >= n || !(radio > 0.0)) return 0;
  const double pk0 = eje.ObtenerElemento(0)->pk;
  const int cerrado = eje.EsCerrado();
  if ((a == 0 || a == n - 1) && !cerrado) return RadioArcoExtremo(eje, a, radio, indice);
  // On a closed alignment the closing vertex is the last record's.
  if (a == 0 || !eje.EsRecta(a)) return 0;
  const bool cierre = a == n - 1;
  if (cierre) {
    // The closing vertex gets a straight after it: the end record becomes the first side
    // again, up to a copy of record 1's start.
    const RegElementoEjeEdicion& primero = *eje.ObtenerElemento(0);
    RegElementoEjeEdicion* fin = eje.ObtenerElemento(a);
    fin->azimut = primero.azimut;
    fin->longitud = legado::DistanciaPlana(Inicio(eje, a), Inicio(eje, 1));
    if (eje.Anadir(Registro(TIPO_REGISTRO_RECTA, Inicio(eje, 1), primero.azimut, 0.0, 0.0, 0.0)) <
        0)
      return 0;
    eje.CalcularPksDesdeLongitudes(pk0);
  }
  int v = a;
  if (!eje.EsRecta(a - 1)) {
    // A curve ends at vertex a: the corner is at the end of straight a.
    v = a + 1;
    if (v >= eje.ObtenerNumElementos() - 1 || !eje.EsRecta(v)) return 0;
  }
  RegPunto3D centro{}, t1{}, t2{};
  const RegPunto3D siguiente = Inicio(eje, v + 1);
  if (!CalcularArcoTangente(Inicio(eje, v), Inicio(eje, v - 1), siguiente, radio, &centro, &t1,
                            &t2))
    return 0;
  const double barrido =
      DiferenciaAzimutMinima(CalcularAzimut(centro, t1), CalcularAzimut(centro, t2));
  const int sentido = SentidoGiroArco(centro, *eje.ObtenerElemento(v - 1), *eje.ObtenerElemento(v));
  RegElementoEjeEdicion* antes = eje.ObtenerElemento(v - 1);
  antes->longitud = legado::DistanciaPlana(Inicio(eje, v - 1), t1);
  const RegElementoEjeEdicion arco =
      Registro(TIPO_REGISTRO_ARCO, t1, antes->azimut, sentido * radio, 0.0,
               barrido * RADIAN_POR_GON * radio);
  const double resto = legado::DistanciaPlana(t2, siguiente);
  const bool rectaDespues = resto > TOL_LONGITUD;
  if (rectaDespues &&
      !Insertar(eje, v + 1,
                Registro(TIPO_REGISTRO_RECTA, t2, eje.ObtenerElemento(v)->azimut, 0.0, 0.0, resto)))
    return 0;
  *eje.ObtenerElemento(v) = arco;
  int k = v;
  if (antes->longitud < TOL_LONGITUD) {
    eje.EliminarElementos(v - 1, 1);
    --k;
  }
  if (cierre) {
    const int ultimo = eje.ObtenerNumElementos() - 1;
    if (rectaDespues) {
      // The straight after the arc is the first side again: the end record at its start.
      eje.EliminarElementos(ultimo, 1);
      RegElementoEjeEdicion* inicio = eje.ObtenerElemento(0);
      legado::FijarPuntoDe(inicio, t2);
      inicio->longitud = legado::DistanciaPlana(t2, Inicio(eje, 1));
      eje.ObtenerElemento(ultimo - 1)->longitud = 0.0;
    } else {
      // The arc took the whole first side: the alignment starts at record 1's start, where
      // the appended record now ends it.
      eje.EliminarElementos(0, 1);
      --k;
    }
  }
  eje.CalcularPksDesdeLongitudes(pk0);
  *indice = k;
  return 1;
}

int CurvaConTransiciones(CEje& eje, int a, double parametro1, double radio, double parametro2,
                         int conArco) {
  const int n = eje.ObtenerNumElementos();
  if (!(radio > 0.0) || a <= 0 || a >= n - 1 || !eje.EsRecta(a - 1) || !eje.EsRecta(a)) return 0;
  const double pk0 = eje.ObtenerElemento(0)->pk;
  const RegPunto3D s0 = Inicio(eje, a - 1);
  const RegPunto3D v = Inicio(eje, a);
  const RegPunto3D s2 = Inicio(eje, a + 1);
  const double azEntrada = eje.ObtenerElemento(a - 1)->azimut;
  const double azSalida = eje.ObtenerElemento(a)->azimut;
  const double pierna1 = legado::DistanciaPlana(v, s0);
  const double pierna2 = legado::DistanciaPlana(v, s2);
  if (pierna1 < TOL_LONGITUD || pierna2 < TOL_LONGITUD) return 0;
  // Each clothoid: length, end angle and end point in its own frame, abscissa of the
  // shifted centre and shift.
  struct Transicion {
    double longitud, tau, x, y, abscisa, retranqueo;
  } t[2];
  const double parametros[2] = {parametro1, parametro2};
  for (int k = 0; k < 2; ++k) {
    Transicion& c = t[k];
    c.longitud = parametros[k] * parametros[k] / radio;
    CalcularCoordenadasClotoide(radio, parametros[k], &c.tau, &c.x, &c.y);
    c.abscisa = std::fabs(c.x - radio * std::sin(c.tau));
    c.retranqueo = std::fabs(c.y - radio * (1.0 - std::cos(c.tau)));
  }
  if (t[0].longitud > pierna1 || t[1].longitud > pierna2) return 0;
  // The centre: on the right of the travel first, then on the left.
  RegPunto3D centro{};
  auto probar = [&](double lado) {
    RegPunto3D a1, b1, a2, b2;
    CalcularSegmentoParalelo(v, s0, -lado * (radio + t[0].retranqueo), &a1, &b1);
    CalcularSegmentoParalelo(v, s2, lado * (radio + t[1].retranqueo), &a2, &b2);
    if (!IntersectarRectas(a1, b1, a2, b2, 0, 0, &centro)) return -1;
    return ProyeccionEnSegmento(v, s0, centro, TOL_LONGITUD) &&
                   ProyeccionEnSegmento(v, s2, centro, TOL_LONGITUD)
               ? 1
               : 0;
  };
  int derecha = probar(1.0);
  if (derecha < 0) return 0;
  if (derecha == 0) {
    if (probar(-1.0) != 1) return 0;
    radio = -radio;
  }
  const int s = Signo(radio);
  // The tangent points and the clothoids' inner ends.
  RegPunto3D f1{}, f2{}, te{}, ts{};
  ProyectarPuntoDesdeInicio(v, s0, centro, &f1);
  InterpolarPunto(&s0, &v, (pierna1 - t[0].abscisa - legado::DistanciaPlana(v, f1)) / pierna1, &te);
  if (!PuntoEnSegmento(s0, v, te)) return 0;
  ProyectarPuntoDesdeInicio(v, s2, centro, &f2);
  InterpolarPunto(&s2, &v, (pierna2 - t[1].abscisa - legado::DistanciaPlana(v, f2)) / pierna2, &ts);
  if (!PuntoEnSegmento(s2, v, ts)) return 0;
  auto extremo = [](const RegPunto3D& desde, double direccion, double largo, double z) {
    return RegPunto3D{desde.X + largo * std::sin(direccion), desde.Y + largo * std::cos(direccion),
                      z};
  };
  const RegPunto3D ec = extremo(te, azEntrada * RADIAN_POR_GON + s * std::atan2(t[0].y, t[0].x),
                                std::hypot(t[0].x, t[0].y), f1.Z);
  const RegPunto3D ce =
      extremo(ts, azSalida * RADIAN_POR_GON + std::numbers::pi - s * std::atan2(t[1].y, t[1].x),
              std::hypot(t[1].x, t[1].y), f2.Z);
  // Clothoids that meet end to end (no arc between them) touch; they do not cross.
  RegPunto3D cruce;
  if (IntersectarRectas(te, ec, ts, ce, 1, 1, &cruce) &&
      !(legado::DistanciaPlana(cruce, ec) < TOL_LONGITUD &&
        legado::DistanciaPlana(cruce, ce) < TOL_LONGITUD))
    return 0;
  // The deflection of the corner and the angle left to the arc.
  double deflexion;
  if (radio > 0.0) {
    deflexion = azSalida - azEntrada + (azEntrada > azSalida ? 400.0 : 0.0);
  } else {
    deflexion = azEntrada - azSalida + (azEntrada < azSalida ? 400.0 : 0.0);
  }
  if (deflexion > 200.0) deflexion -= 200.0;
  deflexion = NormalizarAngulo(deflexion);
  const double alfa = deflexion - (t[0].tau + t[1].tau) * GON_POR_RADIAN;
  const double largoArco = std::fabs(radio) * alfa * RADIAN_POR_GON;
  // Clothoids that turn more than the corner leave no room for an arc; without an arc
  // they must meet.
  if (largoArco <= -TOL_LONGITUD) return 0;
  if (!conArco && largoArco >= TOL_LONGITUD) return 0;
  const double la = conArco && largoArco > 0.0 ? largoArco : 0.0;
  const RegElementoEjeEdicion entrada =
      Registro(TIPO_REGISTRO_CLOTOIDE, te, azEntrada, radio, parametro1, t[0].longitud);
  const RegElementoEjeEdicion arco =
      Registro(TIPO_REGISTRO_ARCO, ec, NormalizarAngulo(azEntrada + s * t[0].tau * GON_POR_RADIAN),
               radio, 0.0, la);
  const RegElementoEjeEdicion salida = Registro(
      TIPO_REGISTRO_CLOTOIDE, ce, NormalizarAngulo(azSalida - s * t[1].tau * GON_POR_RADIAN), 0.0,
      parametro2, t[1].longitud);
  const double resto = legado::DistanciaPlana(s2, ts);
  eje.ObtenerElemento(a - 1)->longitud = legado::DistanciaPlana(s0, te);
  *eje.ObtenerElemento(a) = entrada;
  if (!Insertar(eje, a + 1, arco) || !Insertar(eje, a + 2, salida)) return 0;
  if (resto > TOL_LONGITUD &&
      !Insertar(eje, a + 3, Registro(TIPO_REGISTRO_RECTA, ts, azSalida, 0.0, 0.0, resto)))
    return 0;
  if (t[1].longitud < TOL_LONGITUD) eje.EliminarElementos(a + 2, 1);
  if (la < TOL_LONGITUD) eje.EliminarElementos(a + 1, 1);
  if (t[0].longitud < TOL_LONGITUD) eje.EliminarElementos(a, 1);
  if (eje.ObtenerElemento(a - 1)->longitud < TOL_LONGITUD) eje.EliminarElementos(a - 1, 1);
  eje.CalcularPksDesdeLongitudes(pk0);
  return 1;
}

}  // namespace

int CalcularArcoTangente(const RegPunto3D& v, const RegPunto3D& p, const RegPunto3D& n,
                         double radio, RegPunto3D* centro, RegPunto3D* t1, RegPunto3D* t2) {
  for (double lado : {1.0, -1.0}) {
    RegPunto3D a1, b1, a2, b2, c;
    CalcularSegmentoParalelo(v, p, lado * radio, &a1, &b1);
    CalcularSegmentoParalelo(v, n, -lado * radio, &a2, &b2);
    if (!IntersectarRectas(a1, b1, a2, b2, 0, 0, &c)) continue;
    RegPunto3D pie1, pie2;
    ProyectarPuntoSobreRecta(&v, &p, &c, &pie1);
    ProyectarPuntoSobreRecta(&v, &n, &c, &pie2);
    if (PuntoEnSegmento(v, p, pie1) && PuntoEnSegmento(v, n, pie2)) {
      *centro = c;
      *t1 = pie1;
      *t2 = pie2;
      return 1;
    }
  }
  return 0;
}

int CEje::InsertarArcoEnVertice(int a, double radio, int* indice) {
  *indice = -1;
  CRespaldoEje respaldo(this);
  int k = -1;
  if (!respaldo.Valido() || !ArcoEnVertice(*this, a, radio, &k)) return respaldo.Rechazar();
  respaldo.Confirmar();
  *indice = k;
  return 1;
}

int CEje::InsertarArcosEnVertices(double radio) {
  CRespaldoEje respaldo(this);
  if (!respaldo.Valido()) return 0;
  // Vertex by vertex: the next one lies two records after each new arc (the arc and the
  // straight after it).
  for (int a = 1;;) {
    const int limite = EsCerrado() ? ObtenerNumElementos() : ObtenerNumElementos() - 1;
    if (a >= limite) break;
    int k = -1;
    if (!ArcoEnVertice(*this, a, radio, &k)) return respaldo.Rechazar();
    a = k + 2;
  }
  respaldo.Confirmar();
  return 1;
}

int CEje::InsertarCurvaConTransiciones(int a, double parametro1, double radio, double parametro2,
                                       int conArco) {
  CRespaldoEje respaldo(this);
  if (!respaldo.Valido() || !CurvaConTransiciones(*this, a, parametro1, radio, parametro2, conArco))
    return respaldo.Rechazar();
  respaldo.Confirmar();
  return 1;
}
