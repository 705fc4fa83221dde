#include "roadmodel/Rasante.h"

#include <cmath>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/GeometriaPlana.h"

namespace {

// Chainages closer than this are one chainage, metres.
constexpr double TOLERANCIA_PK = 0.0001;
// The grade of a vertical step between two vertices at one chainage.
constexpr double PENDIENTE_VERTICAL = 100000000.0;
// Grades smaller than this in size are reported as level.
constexpr double PENDIENTE_MINIMA = 0.001;
// A change of grade (or angle between grade lines, radians) below this cannot give a
// curve from a typed tangent or fifth value: the curve would be infinitely long.
constexpr double CAMBIO_PENDIENTE_MINIMO = 1e-9;

// The configuration's vertical-curve type, read afresh from the file; 0 (after the
// reader's error box) when it cannot be read.
int LeerTipoAcuerdo(int* tipo) {
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  *tipo = g_Configuracion->acuerdoParabolico;
  return 1;
}

void PendientesVertice(const RegVerticeRasante* tabla, int i, double* entrada, double* salida) {
  *entrada = PendienteEntreVertices(&tabla[i - 1], &tabla[i]);
  *salida = PendienteEntreVertices(&tabla[i], &tabla[i + 1]);
}

// The angle between the grade lines at vertex i, radians: atan(g_in) - atan(g_out).
double AnguloEntreRasantes(const RegVerticeRasante* tabla, int i) {
  double entrada, salida;
  PendientesVertice(tabla, i, &entrada, &salida);
  return std::atan(entrada) - std::atan(salida);
}

// A vertex whose curve the height computations follow: a parameter, a tangent and a
// change of grade to round (a tangent left over where the grades no longer change
// would bend a straight grade line).
bool TieneAcuerdo(const RegVerticeRasante* tabla, int i) {
  return tabla[i].parametro != 0.0 && tabla[i].tangente > 0.0 &&
         std::fabs(CambioPendienteEnVertice(tabla, i)) >= CAMBIO_PENDIENTE_MINIMO;
}

// The chainages where the curve of vertex i with tangent length T begins and ends.
void ExtensionAcuerdo(const RegVerticeRasante* tabla, int i, double tangente, int parabolico,
                      double* inicio, double* fin) {
  if (parabolico) {
    *inicio = tabla[i].pk - tangente;
    *fin = tabla[i].pk + tangente;
    return;
  }
  // T is measured along each grade line: its horizontal projection.
  double entrada, salida;
  PendientesVertice(tabla, i, &entrada, &salida);
  *inicio = tabla[i].pk - tangente * std::cos(std::atan(entrada));
  *fin = tabla[i].pk + tangente * std::cos(std::atan(salida));
}

// 1 when a curve of tangent T at interior vertex i lies whole between the neighbouring
// vertices and clear of the curves of the neighbouring interior vertices.
bool AcuerdoCabe(const RegVerticeRasante* tabla, int n, int i, double tangente, int parabolico) {
  double inicio, fin;
  ExtensionAcuerdo(tabla, i, std::fabs(tangente), parabolico, &inicio, &fin);
  if (inicio < tabla[i - 1].pk - TOLERANCIA_PK || fin > tabla[i + 1].pk + TOLERANCIA_PK)
    return false;
  double a, b;
  if (i - 1 >= 1 && TieneAcuerdo(tabla, i - 1)) {
    ExtensionAcuerdo(tabla, i - 1, tabla[i - 1].tangente, parabolico, &a, &b);
    if (b > inicio + TOLERANCIA_PK) return false;
  }
  if (i + 1 <= n - 2 && TieneAcuerdo(tabla, i + 1)) {
    ExtensionAcuerdo(tabla, i + 1, tabla[i + 1].tangente, parabolico, &a, &b);
    if (a < fin - TOLERANCIA_PK) return false;
  }
  return true;
}

// The first interior vertex whose curve holds pk more than 0.0001 inside it, with the
// curve's ends.
bool AcuerdoQueContiene(const RegVerticeRasante* tabla, int n, double pk, int parabolico,
                        int* indice, double* inicio, double* fin) {
  for (int i = 1; i <= n - 2; ++i) {
    if (!TieneAcuerdo(tabla, i)) continue;
    ExtensionAcuerdo(tabla, i, tabla[i].tangente, parabolico, inicio, fin);
    if (*inicio + TOLERANCIA_PK <= pk && pk <= *fin - TOLERANCIA_PK) {
      *indice = i;
      return true;
    }
  }
  return false;
}

// Height of the grade line through vertex i that holds pk: the incoming line up to
// the vertex, the outgoing one after it.
double CotaRectaVertice(const RegVerticeRasante* tabla, int i, double pk) {
  if (pk <= tabla[i].pk)
    return Interpolar(tabla[i - 1].pk, tabla[i].pk, tabla[i - 1].cota, tabla[i].cota, pk);
  return Interpolar(tabla[i].pk, tabla[i + 1].pk, tabla[i].cota, tabla[i + 1].cota, pk);
}

// The circle of the curve of vertex i in the profile plane (X chainage, Y height): the
// circle through both tangent points and the middle of the arc.
bool CirculoAcuerdo(const RegVerticeRasante* tabla, int i, double pkInicio, double cotaInicio,
                    double pkFin, double cotaFin, RegPunto3D* centro, double* radio) {
  const RegPunto3D a{pkInicio, cotaInicio, 0.0};
  const RegPunto3D b{pkFin, cotaFin, 0.0};
  const RegPunto3D v{tabla[i].pk, tabla[i].cota, 0.0};
  const double r = std::fabs(tabla[i].parametro);
  const double t = tabla[i].tangente;
  // From the vertex to the middle of the arc: the vertex lies sqrt(R^2 + T^2) from
  // the centre, the arc R.
  const double externa = std::sqrt(r * r + t * t) - r;
  RegPunto3D medio;
  PuntoMedioAcuerdoCircular(a, v, b, externa, &medio, SignoAcuerdoVertical(tabla, i));
  double az1, az2;
  return CentroCircunferenciaTresPuntos(a, b, medio, centro, radio, &az1, &az2) == 1;
}

// The height at pk on a circle: the upper half for a crest, the lower one for a sag.
bool CotaEnCirculo(const RegPunto3D& centro, double radio, int signo, double pk, double* cota) {
  const double c =
      pk * pk - 2.0 * pk * centro.X + centro.X * centro.X + centro.Y * centro.Y - radio * radio;
  double alta, baja;
  if (!ResolverEcuacionSegundoGrado(1.0, -2.0 * centro.Y, c, &alta, &baja)) return false;
  *cota = signo == -1 ? std::fmax(alta, baja) : std::fmin(alta, baja);
  return true;
}

// The circular curve of vertex i between its ends: its tangent points on the grade lines.
void ExtremosCirculares(const RegVerticeRasante* tabla, int i, double inicio, double fin,
                        double* cotaInicio, double* cotaFin) {
  *cotaInicio = Interpolar(tabla[i - 1].pk, tabla[i].pk, tabla[i - 1].cota, tabla[i].cota, inicio);
  *cotaFin = Interpolar(tabla[i].pk, tabla[i + 1].pk, tabla[i].cota, tabla[i + 1].cota, fin);
}

}  // namespace

// ---------------------------------------------------------------------------
// Grades

double PendienteEntreVertices(const RegVerticeRasante* a, const RegVerticeRasante* b) {
  const double dx = b->pk - a->pk;
  const double dz = b->cota - a->cota;
  if (dx == 0.0) return PENDIENTE_VERTICAL * Signo(dz);
  return dz / dx;
}

double CambioPendienteEnVertice(const RegVerticeRasante* tabla, int i) {
  double entrada, salida;
  PendientesVertice(tabla, i, &entrada, &salida);
  return salida - entrada;
}

int SignoAcuerdoVertical(const RegVerticeRasante* tabla, int i) {
  return CambioPendienteEnVertice(tabla, i) > 0.0 ? 1 : -1;
}

// ---------------------------------------------------------------------------
// The three linked values

int CalcularValoresAcuerdo(const RegVerticeRasante* tabla, int n, int i, int parabolico,
                           double* tangente, double* quintoValor) {
  if (!tabla || i <= 0 || i >= n - 1) return 0;
  const double parametro = tabla[i].parametro;
  if (parabolico) {
    const double dg = CambioPendienteEnVertice(tabla, i);
    *tangente = std::fabs(parametro * dg / 2.0);
    *quintoValor = std::fabs(*tangente * dg / 4.0);
  } else {
    const double delta = AnguloEntreRasantes(tabla, i);
    *tangente = std::fabs(parametro * TangenteSegura(delta / 2.0));
    *quintoValor = std::fabs(parametro * delta);
  }
  return 1;
}

int CalcularAcuerdoVertical(RegVerticeRasante* tabla, int n, int i) {
  if (!tabla || i <= 0 || i >= n - 1) return 0;
  int tipo;
  if (!LeerTipoAcuerdo(&tipo)) return 0;
  double tangente, quintoValor;
  CalcularValoresAcuerdo(tabla, n, i, tipo, &tangente, &quintoValor);
  if (!AcuerdoCabe(tabla, n, i, tangente, tipo)) return tipo ? ACUERDO_NO_CABE : 0;
  tabla[i].tangente = tangente;
  tabla[i].quintoValor = quintoValor;
  return 1;
}

int CalcularAcuerdoDesdeTangente(RegVerticeRasante* tabla, int n, int i) {
  if (!tabla || i <= 0 || i >= n - 1) return 0;
  int tipo;
  if (!LeerTipoAcuerdo(&tipo)) return 0;
  const double tangente = tabla[i].tangente;
  if (!AcuerdoCabe(tabla, n, i, tangente, tipo)) return ACUERDO_NO_CABE;
  double parametro, quintoValor;
  if (tipo) {
    const double dg = CambioPendienteEnVertice(tabla, i);
    if (std::fabs(dg) < CAMBIO_PENDIENTE_MINIMO) return 0;
    parametro = std::fabs(2.0 * tangente / dg);
    quintoValor = std::fabs(tangente * dg / 4.0);
  } else {
    const double delta = AnguloEntreRasantes(tabla, i);
    if (std::fabs(delta) < CAMBIO_PENDIENTE_MINIMO) return 0;
    parametro = std::fabs(tangente / TangenteSegura(delta / 2.0));
    quintoValor = std::fabs(parametro * delta);
  }
  tabla[i].parametro = parametro;
  tabla[i].quintoValor = quintoValor;
  return 1;
}

int CalcularAcuerdoDesdeQuintoValor(RegVerticeRasante* tabla, int n, int i) {
  if (!tabla || i <= 0 || i >= n - 1) return 0;
  int tipo;
  if (!LeerTipoAcuerdo(&tipo)) return 0;
  const double quintoValor = tabla[i].quintoValor;
  double parametro, tangente;
  if (tipo) {
    const double dg = CambioPendienteEnVertice(tabla, i);
    if (std::fabs(dg) < CAMBIO_PENDIENTE_MINIMO) return 0;
    tangente = std::fabs(4.0 * quintoValor / dg);
    parametro = std::fabs(2.0 * tangente / dg);
  } else {
    const double delta = AnguloEntreRasantes(tabla, i);
    if (std::fabs(delta) < CAMBIO_PENDIENTE_MINIMO) return 0;
    parametro = std::fabs(quintoValor / delta);
    tangente = std::fabs(parametro * TangenteSegura(delta / 2.0));
  }
  if (!AcuerdoCabe(tabla, n, i, tangente, tipo)) return tipo ? ACUERDO_NO_CABE : 0;
  tabla[i].parametro = parametro;
  tabla[i].tangente = tangente;
  return 1;
}

int AcuerdoVerticalSolapado(int n, const RegVerticeRasante* tabla, int i) {
  if (!tabla || i <= 0 || i >= n - 1) return 0;
  int tipo;
  if (!LeerTipoAcuerdo(&tipo)) return 0;
  if (tabla[i].pk < tabla[i - 1].pk || tabla[i].pk > tabla[i + 1].pk) return 0;
  double inicio, fin, a, b;
  ExtensionAcuerdo(tabla, i, tabla[i].tangente, tipo, &inicio, &fin);
  double solape = 0.0;
  // Only interior neighbours carry curves; the end vertices' last fields mean nothing.
  if (i - 1 >= 1 && TieneAcuerdo(tabla, i - 1)) {
    ExtensionAcuerdo(tabla, i - 1, tabla[i - 1].tangente, tipo, &a, &b);
    solape = std::fmax(solape, b - inicio);
  }
  if (i + 1 <= n - 2 && TieneAcuerdo(tabla, i + 1)) {
    ExtensionAcuerdo(tabla, i + 1, tabla[i + 1].tangente, tipo, &a, &b);
    solape = std::fmax(solape, fin - a);
  }
  return solape > 0.0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Curves and heights

int BuscarAcuerdoVerticalEnPk(double pk, const RegVerticeRasante* tabla, int n, int parabola,
                              int* indice) {
  if (!tabla) return 0;
  for (int i = 1; i <= n - 2; ++i) {
    double inicio, fin;
    ExtensionAcuerdo(tabla, i, tabla[i].tangente, parabola == 1, &inicio, &fin);
    if (inicio <= pk && pk <= fin) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

double OrdenadaParabolaEnPk(int n, const RegVerticeRasante* tabla, double pk) {
  int i;
  double inicio, fin;
  if (!tabla || !AcuerdoQueContiene(tabla, n, pk, 1, &i, &inicio, &fin)) return 0.0;
  const double u = pk - inicio;
  return SignoAcuerdoVertical(tabla, i) * u * u / (2.0 * std::fabs(tabla[i].parametro));
}

int CotaLinealRasanteEnPk(int n, const RegVerticeRasante* tabla, double pk, double* cota) {
  *cota = SIN_COTA_RASANTE;
  if (!tabla) return 0;
  for (int i = 0; i <= n - 2; ++i) {
    if (tabla[i].pk <= pk && pk <= tabla[i + 1].pk) {
      *cota = Interpolar(tabla[i].pk, tabla[i + 1].pk, tabla[i].cota, tabla[i + 1].cota, pk);
      break;
    }
  }
  return *cota != SIN_COTA_RASANTE ? 1 : 0;
}

double CotaEnAcuerdoCircular(const RegVerticeRasante* tabla, int i, double pkInicio,
                             double cotaInicio, double pkFin, double cotaFin, double pk) {
  RegPunto3D centro;
  double radio, cota;
  if (CirculoAcuerdo(tabla, i, pkInicio, cotaInicio, pkFin, cotaFin, &centro, &radio) &&
      CotaEnCirculo(centro, radio, SignoAcuerdoVertical(tabla, i), pk, &cota))
    return cota;
  return CotaRectaVertice(tabla, i, pk);
}

int CalcularCotaRasanteEnPk(int n, const RegVerticeRasante* tabla, double pk, double* cota) {
  int tipo;
  if (!LeerTipoAcuerdo(&tipo)) return 0;
  *cota = SIN_COTA_RASANTE;
  if (!tabla || n < 1) return 0;
  int i;
  double inicio, fin;
  if (AcuerdoQueContiene(tabla, n, pk, tipo, &i, &inicio, &fin)) {
    if (tipo) {
      *cota = Interpolar(tabla[i - 1].pk, tabla[i].pk, tabla[i - 1].cota, tabla[i].cota, pk) +
              OrdenadaParabolaEnPk(n, tabla, pk);
    } else {
      double cotaInicio, cotaFin;
      ExtremosCirculares(tabla, i, inicio, fin, &cotaInicio, &cotaFin);
      *cota = CotaEnAcuerdoCircular(tabla, i, inicio, cotaInicio, fin, cotaFin, pk);
    }
    return 1;
  }
  return CotaLinealRasanteEnPk(n, tabla, pk, cota);
}

int CalcularCotaConPeralteEnPk(double* cota, double pk, double desplazamiento, int n,
                               const RegVerticeRasante* tabla, int nPeraltes,
                               const RegPeralte* peraltes) {
  if (!CalcularCotaRasanteEnPk(n, tabla, pk, cota)) return 0;
  if (nPeraltes == 0 || desplazamiento == 0.0) return 1;
  double izquierdo, derecho;
  if (!InterpolarPeralteEnPk(pk, &izquierdo, &derecho, peraltes, nPeraltes)) return 0;
  // Cross-falls are per cent; a positive one raises the edge.
  *cota += std::fabs(desplazamiento) * (desplazamiento < 0.0 ? izquierdo : derecho) / 100.0;
  return 1;
}

int CalcularPendienteRasanteEnPk(double* pendiente, const RegVerticeRasante* tabla, int n,
                                 double pk) {
  *pendiente = 0.0;
  if (!tabla || n < 1 || pk < tabla[0].pk || pk > tabla[n - 1].pk) return 0;
  int tipo;
  if (!LeerTipoAcuerdo(&tipo)) return 0;
  double grado = 0.0;
  int i;
  double inicio, fin;
  if (AcuerdoQueContiene(tabla, n, pk, tipo, &i, &inicio, &fin)) {
    double entrada, salida;
    PendientesVertice(tabla, i, &entrada, &salida);
    const int signo = SignoAcuerdoVertical(tabla, i);
    if (tipo) {
      // The parabola's grade grows steadily from g_in to g_out: 1 / Kv per metre.
      grado = entrada + signo * (pk - inicio) / std::fabs(tabla[i].parametro);
    } else {
      double cotaInicio, cotaFin, radio, cota;
      RegPunto3D centro;
      ExtremosCirculares(tabla, i, inicio, fin, &cotaInicio, &cotaFin);
      if (CirculoAcuerdo(tabla, i, inicio, cotaInicio, fin, cotaFin, &centro, &radio) &&
          CotaEnCirculo(centro, radio, signo, pk, &cota) && cota != centro.Y) {
        // The tangent of the circle is square to its radius.
        grado = -(pk - centro.X) / (cota - centro.Y);
      } else {
        grado = pk <= tabla[i].pk ? entrada : salida;
      }
    }
  } else {
    // The straight grade between the vertices around pk; on a vertex there is none.
    const RegVerticeRasante* anterior = nullptr;
    const RegVerticeRasante* siguiente = nullptr;
    for (int k = 0; k < n; ++k) {
      if (tabla[k].pk <= pk) anterior = &tabla[k];
      if (tabla[k].pk >= pk) {
        siguiente = &tabla[k];
        break;
      }
    }
    const double dx = anterior->pk - siguiente->pk;
    if (std::fabs(dx) >= TOLERANCIA_PK) grado = (anterior->cota - siguiente->cota) / dx;
  }
  *pendiente = std::fabs(grado) < PENDIENTE_MINIMA ? 0.0 : grado;
  return 1;
}

void PuntoMedioAcuerdoCircular(const RegPunto3D& a, const RegPunto3D& vertice, const RegPunto3D& b,
                               double distancia, RegPunto3D* medio, int signo) {
  const double a1 = CalcularAzimut(vertice, a);
  double a2 = CalcularAzimut(vertice, b);
  if (a2 <= a1) a2 += 400.0;
  // The bisector of the two directions seen from the vertex; for a crest it points
  // the other way, down into the angle under the vertex.
  double w = (a1 + a2) / 2.0;
  if (signo == -1) w -= 200.0;
  medio->X = vertice.X + distancia * std::sin(w * RADIAN_POR_GON);
  medio->Y = vertice.Y + distancia * std::cos(w * RADIAN_POR_GON);
  medio->Z = 0.0;
}

int CentroCircunferenciaTresPuntos(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& p3,
                                   RegPunto3D* centro, double* radio, double* azimut1,
                                   double* azimut2) {
  // The centre is equidistant from p1 and p3 and from p1 and p2: two linear equations.
  const double k3 = p3.X * p3.X - p1.X * p1.X + p3.Y * p3.Y - p1.Y * p1.Y;
  const double a3 = 2.0 * (p1.X - p3.X);
  const double b3 = 2.0 * (p1.Y - p3.Y);
  const double k2 = p2.X * p2.X - p1.X * p1.X + p2.Y * p2.Y - p1.Y * p1.Y;
  const double a2 = 2.0 * (p1.X - p2.X);
  const double b2 = 2.0 * (p1.Y - p2.Y);
  const double det = a3 * b2 - a2 * b3;
  if (std::fabs(det) < TOLERANCIA_PK) return 0;
  centro->X = (k2 * b3 - k3 * b2) / det;
  centro->Y = (k3 * a2 - k2 * a3) / det;
  centro->Z = 0.0;
  *radio = std::hypot(p1.X - centro->X, p1.Y - centro->Y);
  *azimut1 = CalcularAzimut(*centro, p1);
  *azimut2 = CalcularAzimut(*centro, p2);
  return 1;
}

int ResolverEcuacionSegundoGrado(double a, double b, double c, double* raiz1, double* raiz2) {
  const double discriminante = b * b - 4.0 * a * c;
  if (discriminante < 0.0) return 0;
  const double raiz = std::sqrt(discriminante);
  *raiz1 = (-b + raiz) / (2.0 * a);
  *raiz2 = (-b - raiz) / (2.0 * a);
  return 1;
}
