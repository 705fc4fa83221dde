// Arcs fitted between straights and arcs: of a given radius between two straights, and
// from design values (length, chord, tangent, sagitta, a point, two points, a point and
// an arc, two arcs, three straights).
#include <cmath>
#include <numbers>

#include "alignment/Arco.h"
#include "alignment/GeometriaPlanaGons.h"
#include "alignment/Recta.h"
#include "alignment/RectasAngulos.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "core/Registro.h"

namespace {

constexpr double PI = std::numbers::pi;
constexpr double TOL = 0.0001;  // metres

// Catalogue texts of group (0,9) that the fits leave in the arc.
constexpr int MSG_RECTAS_NO_SE_CORTAN = 50;
constexpr int MSG_TANGENCIA_FUERA_RECTA = 51;
constexpr int MSG_LONGITUD = 52;
constexpr int MSG_CUERDA = 53;
constexpr int MSG_TANGENTE = 54;
constexpr int MSG_FLECHA = 55;
constexpr int MSG_PUNTO_EN_RECTA = 56;
constexpr int MSG_SIN_ARCO_POR_PUNTO = 57;
constexpr int MSG_PUNTOS_A_DISTINTO_LADO = 58;
constexpr int MSG_PUNTO_FUERA_RECTA = 59;
constexpr int MSG_SIN_TANGENCIA = 60;
constexpr int MSG_TRES_RECTAS_NO_SE_CORTAN = 63;
constexpr int MSG_TRES_RECTAS_SIN_ARCO = 64;

// The design values the radius is worked out from.
enum { POR_LONGITUD, POR_CUERDA, POR_TANGENTE, POR_FLECHA };

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

double ToleranciaDistancia() {
  return RegParametroReal(PARAM_TOLERANCIA_DISTANCIA).ObtenerValor();
}

// The angle (radians, 0..pi) at o between the rays to p and to q; 0 when either ray has
// no length. The same angle the crossing of the straights o->p and o->q gives, also when
// the two are one line.
double AnguloEntreRayos(const RegPunto3D& o, const RegPunto3D& p, const RegPunto3D& q) {
  const double ux = p.X - o.X, uy = p.Y - o.Y;
  const double vx = q.X - o.X, vy = q.Y - o.Y;
  return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
}

// The end of the straight farther from p.
const RegPunto3D& ExtremoLejano(const CRecta* r, const RegPunto3D& p) {
  return DistanciaPlana(p, r->ObtenerExtremoInicial()) >=
                 DistanciaPlana(p, r->ObtenerExtremoFinal())
             ? r->ObtenerExtremoInicial()
             : r->ObtenerExtremoFinal();
}

}  // namespace

int CArco::EncajarEntreRectas(CRecta* r1, CRecta* r2, double r, int comprobar, int prolongar) {
  valido = 0;
  RegPunto3D v;
  if (!IntersectarRectas(r1->ObtenerExtremoInicial(), r1->ObtenerExtremoFinal(),
                         r2->ObtenerExtremoInicial(), r2->ObtenerExtremoFinal(), 0, 0, &v)) {
    FijarMensajeError(MSG_RECTAS_NO_SE_CORTAN);
    return 0;
  }
  // A radius that is no positive number has no tangent points.
  if (!(r > 0.0) || !std::isfinite(r)) {
    FijarMensajeError(MSG_TANGENCIA_FUERA_RECTA);
    return 0;
  }
  if (prolongar) {
    r1->SustituirExtremoCercano(v, v);
    r2->SustituirExtremoCercano(v, v);
  }
  // The centre lies inside the angle between the straights: on the side of each where
  // the far end of the other lies.
  const RegPunto3D i1 = r1->ObtenerExtremoInicial(), f1 = r1->ObtenerExtremoFinal();
  const RegPunto3D i2 = r2->ObtenerExtremoInicial(), f2 = r2->ObtenerExtremoFinal();
  const RegPunto3D lejano1 = ExtremoLejano(r1, v), lejano2 = ExtremoLejano(r2, v);
  const int lado1 = LadoPuntoRespectoRecta(&i1, &f1, &lejano2);
  const int lado2 = LadoPuntoRespectoRecta(&i2, &f2, &lejano1);
  RegPunto3D a1, b1, a2, b2, c;
  CalcularSegmentoParalelo(i1, f1, lado1 * r, &a1, &b1);
  CalcularSegmentoParalelo(i2, f2, lado2 * r, &a2, &b2);
  if (lado1 == 0 || lado2 == 0 || !IntersectarRectas(a1, b1, a2, b2, 0, 0, &c)) {
    FijarMensajeError(MSG_RECTAS_NO_SE_CORTAN);
    return 0;
  }
  RegPunto3D t1, t2;
  ProyectarPuntoSobreRecta(&i1, &f1, &c, &t1);
  ProyectarPuntoSobreRecta(&i2, &f2, &c, &t2);
  const int en1 = r1->ContienePunto(&t1, ToleranciaDistancia(), nullptr);
  const int en2 = r2->ContienePunto(&t2, ToleranciaDistancia(), nullptr);
  if (comprobar && (!en1 || !en2)) {
    FijarMensajeError(MSG_TANGENCIA_FUERA_RECTA);
    return 0;
  }
  const double w1 = AnguloDireccionRadianes(c, t1);
  const double w2 = AnguloDireccionRadianes(c, t2);
  if (NormalizarRadianes(w2 - w1) < PI)
    Definir(c, r, w1, w2);
  else
    Definir(c, r, w2, w1);
  if (en1) {
    r1->SustituirExtremoSegunDireccion(v, t1);
    r1->OrientarDesdePunto(t1);
    r1->Invertir();
  }
  if (en2) {
    r2->SustituirExtremoSegunDireccion(v, t2);
    r2->OrientarDesdePunto(t2);
  }
  return 1;
}

int CArco::EncajarPorValor(CRecta* r1, CRecta* r2, double valor, int tipoValor, int comprobar,
                           int prolongar) {
  valido = 0;
  RegPunto3D v;
  double theta;
  if (!r1->AnguloConRecta(r2, &v, &theta)) {
    if (tipoValor == POR_CUERDA) {
      textoMensaje[0] = '\0';
      mensaje = textoMensaje;
    } else {
      FijarMensajeError(MSG_RECTAS_NO_SE_CORTAN);
    }
    return 0;
  }
  const double alfa = NormalizarRadianes(PI - theta);  // the deflection
  double r = 0.0;
  int mensajePropio = MSG_LONGITUD;
  switch (tipoValor) {
    case POR_LONGITUD:
      r = std::fabs(valor / alfa);
      break;
    case POR_CUERDA:
      r = std::fabs(valor / std::sin(alfa / 2.0) / 2.0);
      mensajePropio = MSG_CUERDA;
      break;
    case POR_TANGENTE:
      r = std::fabs(valor / std::tan(alfa / 2.0));
      mensajePropio = MSG_TANGENTE;
      break;
    default:
      // A sagitta is a distance from the chord to the arc: only a finite one above 0
      // fits an arc.
      if (!(std::isfinite(valor) && valor > 0.0)) {
        FijarMensajeError(MSG_FLECHA);
        return 0;
      }
      r = std::fabs(valor / (1.0 - std::cos(alfa / 2.0)));
      mensajePropio = MSG_FLECHA;
      break;
  }
  if (!EncajarEntreRectas(r1, r2, r, comprobar, prolongar)) {
    FijarMensajeError(mensajePropio);
    return 0;
  }
  return 1;
}

int CArco::EncajarPorLongitud(CRecta* r1, CRecta* r2, double l, int comprobar, int prolongar) {
  return EncajarPorValor(r1, r2, l, POR_LONGITUD, comprobar, prolongar);
}

int CArco::EncajarPorCuerda(CRecta* r1, CRecta* r2, double c, int comprobar, int prolongar) {
  return EncajarPorValor(r1, r2, c, POR_CUERDA, comprobar, prolongar);
}

int CArco::EncajarPorTangente(CRecta* r1, CRecta* r2, double t, int comprobar, int prolongar) {
  return EncajarPorValor(r1, r2, t, POR_TANGENTE, comprobar, prolongar);
}

int CArco::EncajarPorFlecha(CRecta* r1, CRecta* r2, double m, int comprobar, int prolongar) {
  return EncajarPorValor(r1, r2, m, POR_FLECHA, comprobar, prolongar);
}

int CArco::EncajarPorPunto(CRecta* r1, CRecta* r2, const RegPunto3D& p, int comprobar,
                           int prolongar) {
  valido = 0;
  if (r1->PuntoEnLinea(p) || r2->PuntoEnLinea(p)) {
    FijarMensajeError(MSG_PUNTO_EN_RECTA);
    return 0;
  }
  RegPunto3D v;
  double theta;
  if (!r1->AnguloConRecta(r2, &v, &theta)) {
    FijarMensajeError(MSG_RECTAS_NO_SE_CORTAN);
    return 0;
  }
  const double d = DistanciaPlana(v, p);
  // phi: the angle of V->p with r1; psi: that of V->p with the bisector.
  const CRecta vp(v, p);
  RegPunto3D cruce;
  double phi = 0.0;
  r1->AnguloConRecta(&vp, &cruce, &phi);
  const double psi = std::fabs(theta / 2.0 - phi);
  // A circle tangent to both lines has its centre on the bisector at R / cos(beta / 2)
  // from V; through p: R^2 (1 / cos^2 - 1) - 2 d cos(psi) R / cos + d^2 = 0, written with
  // +B (roots of the other sign, the same magnitudes).
  const double beta = NormalizarRadianes(PI - theta);
  const double cb = std::cos(beta / 2.0);
  const double a = 1.0 / (cb * cb) - 1.0;
  const double b = 2.0 * d * std::cos(psi) / cb;
  const double c = d * d;
  const double discriminante = b * b - 4.0 * a * c;
  if (a == 0.0 || discriminante < 0.0) {
    FijarMensajeError(MSG_SIN_ARCO_POR_PUNTO);
    return 0;
  }
  const double raiz = std::sqrt(discriminante);
  // The larger of the two circles: on it p lies between the tangent points.
  const double r =
      std::fmax(std::fabs((-b + raiz) / (2.0 * a)), std::fabs((-b - raiz) / (2.0 * a)));
  if (!EncajarEntreRectas(r1, r2, r, comprobar, prolongar)) {
    FijarMensajeError(MSG_SIN_ARCO_POR_PUNTO);
    return 0;
  }
  return ContienePunto(&p, TOL, nullptr);
}

int CArco::EncajarRectaDosPuntos(CRecta* recta, const RegPunto3D& p1, const RegPunto3D& p2,
                                 int comprobar, int modo) {
  valido = 0;
  if (recta->PuntoEnLinea(p1) || recta->PuntoEnLinea(p2)) {
    FijarMensajeError(MSG_PUNTO_EN_RECTA);
    return 0;
  }
  if (recta->LadoDePunto(p1) != recta->LadoDePunto(p2)) {
    FijarMensajeError(MSG_PUNTOS_A_DISTINTO_LADO);
    return 0;
  }
  const CRecta cuerda(p1, p2);
  RegPunto3D v;
  double theta;
  if (!recta->AnguloConRecta(&cuerda, &v, &theta)) {
    // Parallel: no tangent point, and no message for it.
    textoMensaje[0] = '\0';
    mensaje = textoMensaje;
    return 0;
  }
  // The power of V: the tangent from V is as long as the geometric mean of V-p1 and V-p2.
  const double t = std::sqrt(DistanciaPlana(v, p1) * DistanciaPlana(v, p2));
  const double az = recta->ObtenerAzimut() * RADIAN_POR_GON;
  const RegPunto3D mas{v.X + t * std::sin(az), v.Y + t * std::cos(az), 0.0};
  const RegPunto3D menos{v.X - t * std::sin(az), v.Y - t * std::cos(az), 0.0};
  // The tangent point on the side of V where the two points lie.
  const RegPunto3D medio{(p1.X + p2.X) / 2.0, (p1.Y + p2.Y) / 2.0, 0.0};
  const RegPunto3D tangente =
      DistanciaPlana(mas, medio) <= DistanciaPlana(menos, medio) ? mas : menos;
  // The tangent point must lie on the straight (not only on its line) for the straight
  // to be cut there.
  int cortar = 1;
  if (modo != 0 && !recta->ContienePunto(&tangente, ToleranciaDistancia(), nullptr)) {
    if (comprobar) {
      FijarMensajeError(MSG_PUNTO_FUERA_RECTA);
      return 0;
    }
    cortar = 0;
  }
  if (modo == 0)
    DefinirPorTresPuntos(p1, tangente, p2);
  else if (modo == 1)
    DefinirPorTresPuntos(tangente, p1, p2);
  if (valido && modo != 0 && cortar) {
    OrientarDesdePunto(tangente);
    recta->RecortarHastaPunto(tangente, AzimutEnDistancia(0.0));
  }
  return valido;
}

int CArco::EncajarRectaEnPuntoYArco(CRecta* recta, CArco* otro, const RegPunto3D& p) {
  valido = 0;
  if (!recta->PuntoEnLinea(p)) {
    FijarMensajeError(MSG_PUNTO_FUERA_RECTA);
    return 0;
  }
  const RegPunto3D c2 = otro->centro;
  const double r2 = std::fabs(otro->radio);
  RegPunto3D f;
  ProyectarPuntoSobreRecta(&recta->ObtenerExtremoInicial(), &recta->ObtenerExtremoFinal(), &c2, &f);
  if (DistanciaPlana(f, c2) < TOL) {
    // The other centre on the line: no side to put the new centre on.
    FijarMensajeError(MSG_SIN_TANGENCIA);
    return 0;
  }
  const double psi = AnguloEntreRayos(c2, p, f);
  const double d = DistanciaPlana(c2, p);
  // Circles tangent to the line at p with their centre X on the normal towards C2, and
  // tangent to the other circle inside (rho0) or outside (rho1) it.
  const double dc = d * std::cos(psi);
  const double rhos[2] = {(r2 * r2 - d * d) / (2.0 * (r2 - dc)),
                          (d * d - r2 * r2) / (2.0 * (r2 + dc))};
  const double w = AnguloDireccionRadianes(f, c2);
  int encontrados = 0;
  RegPunto3D centros[2], tangentes[2];
  double radios[2];
  for (double rho : rhos) {
    if (!std::isfinite(rho)) continue;  // a zero denominator: no such circle
    const RegPunto3D x{p.X + rho * std::cos(w), p.Y + rho * std::sin(w), p.Z};
    rho = std::fabs(rho);
    if (rho < TOL || DistanciaPlana(x, c2) < TOL) continue;
    RegPunto3D q[2];
    const int n = otro->IntersectarConSegmento(x, c2, q);
    for (int k = 0; k < n; ++k) {
      if (std::fabs(DistanciaPlana(q[k], x) - rho) < TOL) {
        centros[encontrados] = x;
        tangentes[encontrados] = q[k];
        radios[encontrados] = rho;
        ++encontrados;
        break;
      }
    }
  }
  if (encontrados == 0) {
    FijarMensajeError(MSG_SIN_TANGENCIA);
    return 0;
  }
  // Of two, the one whose tangent point on the other arc lies nearer p.
  int k = 0;
  if (encontrados == 2 && DistanciaPlana(tangentes[1], p) < DistanciaPlana(tangentes[0], p)) k = 1;
  double a = AnguloDireccionRadianes(centros[k], p);
  double b = AnguloDireccionRadianes(centros[k], tangentes[k]);
  OrdenarAngulosArco(&a, &b);
  Definir(centros[k], radios[k], a, b);
  OrientarDesdePunto(p);
  const RegPunto3D t = tangentes[k];
  recta->RecortarHastaPunto(p, AzimutEnDistancia(0.0));
  if (!otro->EsCircunferenciaCompleta()) otro->RecortarConElemento(t, this);
  return 1;
}

int CArco::EncajarArcosEnPunto(CArco* a1, CArco* a2, const RegPunto3D& p) {
  valido = 0;
  if (!a1->PuntoSobreArco(p)) {
    if (a2->PuntoSobreArco(p)) return EncajarArcosEnPunto(a2, a1, p);
    // On neither arc: no circle can touch either there.
    FijarMensajeError(MSG_SIN_TANGENCIA);
    return 0;
  }
  const RegPunto3D c1 = a1->centro, c2 = a2->centro;
  const double r1 = std::fabs(a1->radio), r2 = std::fabs(a2->radio);
  if (r1 < TOL) {
    FijarMensajeError(MSG_SIN_TANGENCIA);
    return 0;
  }
  const double dd = DistanciaPlana(c1, c2);
  RegPunto3D q;  // the point of a1's circle opposite p
  a1->PuntoEnAzimut(NormalizarAngulo(CalcularAzimut(c1, p) + 200.0), &q);
  const double psi = AnguloEntreRayos(c1, c2, q);
  // Circles tangent to a1's circle at p (centre on the line C1-p) and to a2's circle
  // inside (rho0) or outside (rho1) it.
  const double dc = dd * std::cos(psi);
  const double n = dd * dd + r1 * r1 - r2 * r2 + 2.0 * r1 * dc;
  const double rhos[2] = {n / (2.0 * (r1 - r2 + dc)), n / (2.0 * (r1 + r2 + dc))};
  // Unit vector from C1 towards Q.
  const double ux = (q.X - c1.X) / r1, uy = (q.Y - c1.Y) / r1;
  int hallado[2] = {0, 0};
  RegPunto3D centros[2], tangentes[2];
  for (int j = 0; j < 2; ++j) {
    const double rho = rhos[j];
    if (!std::isfinite(rho) || std::fabs(rho) < TOL) continue;
    const RegPunto3D x{c1.X + (rho - r1) * ux, c1.Y + (rho - r1) * uy, 0.0};
    if (DistanciaPlana(x, c2) < TOL) continue;
    RegPunto3D t[2];
    const int m = a2->IntersectarConSegmento(x, c2, t);
    for (int k = 0; k < m && !hallado[j]; ++k) {
      if (std::fabs(DistanciaPlana(t[k], x) - std::fabs(rho)) < TOL) {
        hallado[j] = 1;
        centros[j] = x;
        tangentes[j] = t[k];
      }
    }
  }
  // The larger circle when its tangent point was found, else the other.
  const int mayor = std::fabs(rhos[0]) > std::fabs(rhos[1]) ? 0 : 1;
  const int j = hallado[mayor] ? mayor : 1 - mayor;
  if (!hallado[j]) {
    FijarMensajeError(MSG_SIN_TANGENCIA);
    return 0;
  }
  double a = AnguloDireccionRadianes(centros[j], tangentes[j]);
  double b = AnguloDireccionRadianes(centros[j], p);
  OrdenarAngulosArco(&a, &b);
  Definir(centros[j], std::fabs(rhos[j]), a, b);
  const RegPunto3D t = tangentes[j];
  if (!a1->EsCircunferenciaCompleta()) a1->RecortarConElemento(p, this);
  if (!a2->EsCircunferenciaCompleta()) a2->RecortarConElemento(t, this);
  return 1;
}

int CArco::EncajarTresRectas(CRecta* r1, CRecta* r2, CRecta* r3, int comprobar, int prolongar) {
  valido = 0;
  RegPunto3D v1, v2;
  double theta1, theta2;
  if (!r1->AnguloConRecta(r2, &v1, &theta1) || !r2->AnguloConRecta(r3, &v2, &theta2)) {
    FijarMensajeError(MSG_TRES_RECTAS_NO_SE_CORTAN);
    return 0;
  }
  // The two tangent lengths along r2, R / tan(theta / 2) from each vertex, add up to the
  // distance between the vertices.
  const double d = DistanciaPlana(v1, v2);
  const double r = d / (1.0 / std::tan(theta1 / 2.0) + 1.0 / std::tan(theta2 / 2.0));
  if (!EncajarEntreRectas(r1, r2, r, comprobar, prolongar)) {
    FijarMensajeError(MSG_TRES_RECTAS_SIN_ARCO);
    return 0;
  }
  RegPunto3D f2, f3;
  ProyectarPuntoSobreRecta(&r2->ObtenerExtremoInicial(), &r2->ObtenerExtremoFinal(), &centro, &f2);
  ProyectarPuntoSobreRecta(&r3->ObtenerExtremoInicial(), &r3->ObtenerExtremoFinal(), &centro, &f3);
  AjustarExtremoMasCercano(f2, f3);
  r3->SustituirExtremoSegunDireccion(v2, f3);
  return 1;
}
