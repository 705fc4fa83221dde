#include "legacy/computations/ParClotoides.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Recta.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "legacy/computations/Utilidades.h"

namespace {

constexpr double PI = std::numbers::pi;
// Below this cosine of the clothoids' turn (an angle of 0.001 rad between the straights)
// the tangents run past two thousand radii and grow without bound as the angle closes:
// a hairpin that no pair can round.
constexpr double COS_MINIMO_GIRO = 5e-4;

enum {
  MSG_RADIO_CERO = 40,
  MSG_RECTAS_NO_SE_CORTAN = 42,
  MSG_TANGENTE_FUERA_RECTA1 = 45,
  MSG_TANGENTE_FUERA_RECTA2 = 46
};

int Fallar(CClotoide* c1, CClotoide* c2, int mensaje) {
  c1->FijarMensajeError(mensaje);
  c2->FijarMensajeError(mensaje);
  return 0;
}

const RegPunto3D& ExtremoLejano(const CRecta* r, const RegPunto3D& v) {
  return legado::DistanciaPlana(v, r->ObtenerExtremoInicial()) >
                 legado::DistanciaPlana(v, r->ObtenerExtremoFinal())
             ? r->ObtenerExtremoInicial()
             : r->ObtenerExtremoFinal();
}

// Of the straight's azimuth and its reverse, the one nearer (across north) the direction
// from the vertex to the straight's far end (gons).
double DireccionDesdeVertice(const CRecta* r, const RegPunto3D& v) {
  const double hacia = CalcularAzimut(v, ExtremoLejano(r, v));
  const double a = r->ObtenerAzimut();
  const double b = NormalizarAngulo(a + 200.0);
  auto diferencia = [hacia](double x) {
    const double d = NormalizarAngulo(x - hacia);
    return std::fmin(d, 400.0 - d);
  };
  return diferencia(a) <= diferencia(b) ? a : b;
}

// Cuts the straight at its tangent point t (the part towards the vertex dropped) when t
// lies on it; 0 when it does not.
int CortarEnTangente(CRecta* r, const RegPunto3D& t, double d) {
  if (!PuntoEnSegmento(r->ObtenerExtremoInicial(), r->ObtenerExtremoFinal(), t)) return 0;
  r->RecortarHastaPunto(t, NormalizarAngulo(d + 200.0));
  return 1;
}

double DistanciaFinales(const CClotoide* c1, const CClotoide* c2) {
  RegPunto3D f1, f2;
  c1->CalcularPuntoFinal(&f1);
  c2->CalcularPuntoFinal(&f2);
  return legado::DistanciaPlana(f1, f2);
}

void NegarRadioFinal(CClotoide* c) {
  RegPunto3D p;
  c->ObtenerPuntoInicial(&p);
  c->Definir(p, c->ObtenerAzimut(), c->ObtenerRadioInicial(), -c->ObtenerRadioFinal(),
             c->ObtenerParametro());
}

}  // namespace

int EncajarParClotoides(CRecta* s1, CRecta* s2, double r, int exigirEnRecta,
                        int prolongarHastaVertice, CClotoide* c1, CClotoide* c2) {
  if (r == 0.0) return Fallar(c1, c2, MSG_RADIO_CERO);
  r = std::fabs(r);
  RegPunto3D v;
  double theta = 0.0;
  if (!s1->AnguloConRecta(s2, &v, &theta)) return Fallar(c1, c2, MSG_RECTAS_NO_SE_CORTAN);
  // Each clothoid turns through half the deflection pi - theta.
  const double tau = PI / 2.0 - theta / 2.0;
  if (std::cos(tau) < COS_MINIMO_GIRO) return Fallar(c1, c2, MSG_RECTAS_NO_SE_CORTAN);
  if (prolongarHastaVertice) {
    s1->SustituirExtremoCercano(v, v);
    s2->SustituirExtremoCercano(v, v);
  }
  const double d1 = DireccionDesdeVertice(s1, v);
  const double d2 = DireccionDesdeVertice(s2, v);
  const double a = r * std::sqrt(2.0 * tau);
  RegPunto3D medio2;
  s2->PuntoMedio(&medio2);
  const int lado = s1->LadoDePunto(medio2) >= 0 ? 1 : -1;
  const RegPunto3D origen{0.0, 0.0, 0.0};
  c1->Definir(origen, 0.0, 0.0, lado * r, a);
  const double t = (r + c1->Retranqueo()) * std::tan(tau) + c1->AbscisaCentro();
  const RegPunto3D ts1{v.X + t * std::sin(d1 * RADIAN_POR_GON),
                       v.Y + t * std::cos(d1 * RADIAN_POR_GON), 0.0};
  const RegPunto3D ts2{v.X + t * std::sin(d2 * RADIAN_POR_GON),
                       v.Y + t * std::cos(d2 * RADIAN_POR_GON), 0.0};
  c1->Definir(ts1, NormalizarAngulo(d1 + 200.0), 0.0, lado * r, a);
  c2->Definir(ts2, NormalizarAngulo(d2 + 200.0), 0.0, -lado * r, a);
  c1->MarcarValido();
  c2->MarcarValido();
  // The two must meet: of the two hands, the one that brings their ends together.
  const double juntas = DistanciaFinales(c1, c2);
  NegarRadioFinal(c1);
  NegarRadioFinal(c2);
  if (!(DistanciaFinales(c1, c2) < juntas)) {
    NegarRadioFinal(c1);
    NegarRadioFinal(c2);
  }
  c1->MarcarValido();
  c2->MarcarValido();
  if (!CortarEnTangente(s1, ts1, d1) && exigirEnRecta)
    return Fallar(c1, c2, MSG_TANGENTE_FUERA_RECTA1);
  if (!CortarEnTangente(s2, ts2, d2) && exigirEnRecta)
    return Fallar(c1, c2, MSG_TANGENTE_FUERA_RECTA2);
  return 1;
}

namespace {

// The next token as a number; 0 when there is none. A token that is no number reads 0.
int SiguienteValor(char** resto, double* valor) {
  const char* token = strtok_r(nullptr, "\t ,\n", resto);
  if (token == nullptr) return 0;
  *valor = std::atof(token);
  return 1;
}

}  // namespace

CElementoEje* CrearElementoDesdeLinea(char* linea) {
  if (linea == nullptr) return nullptr;
  char* resto = nullptr;
  const char* token = strtok_r(linea, "\t ,\n", &resto);
  if (token == nullptr) return nullptr;
  const int tipo = std::atoi(token);
  double v1 = 0.0, v2 = 0.0, v3 = 0.0;
  if (tipo == 0) {
    if (!SiguienteValor(&resto, &v1) || !(v1 > 0.0)) return nullptr;
    auto* recta = new CRecta();
    recta->FijarLongitud(v1);
    return recta;
  }
  if (tipo == 1) {
    if (!SiguienteValor(&resto, &v1) || !SiguienteValor(&resto, &v2)) return nullptr;
    if (v1 == 0.0 || !(v2 > 0.0)) return nullptr;
    // The line gives the radius as the records do (positive turning right); the arc
    // object keeps the opposite sign.
    auto* arco = new CArco(-v1);
    arco->FijarLongitud(v2);
    arco->FijarPuntoInicial(RegPunto3D{0.0, 0.0, 0.0});
    arco->FijarAzimut(0.0);
    return arco;
  }
  if (tipo == 2) {
    if (!SiguienteValor(&resto, &v1) || !SiguienteValor(&resto, &v2) ||
        !SiguienteValor(&resto, &v3))
      return nullptr;
    if (!(v3 > 0.0)) return nullptr;
    auto* clotoide = new CClotoide();
    if (!clotoide->Definir(RegPunto3D{0.0, 0.0, 0.0}, 0.0, v1, v2, v3)) {
      delete clotoide;
      return nullptr;
    }
    return clotoide;
  }
  return nullptr;
}

int SonElementosIguales(const CElementoEje* a, const CElementoEje* b) {
  if (a == nullptr || b == nullptr || a->ObtenerTipo() != b->ObtenerTipo()) return 0;
  switch (a->ObtenerTipo()) {
    case TIPO_ELEMENTO_RECTA:
      return static_cast<const CRecta*>(a)->EsIgual(static_cast<const CRecta*>(b));
    case TIPO_ELEMENTO_ARCO:
      return static_cast<const CArco*>(a)->EsIgual(static_cast<const CArco*>(b));
    case TIPO_ELEMENTO_CLOTOIDE:
      return static_cast<const CClotoide*>(a)->EsIgual(static_cast<const CClotoide*>(b));
    default:
      return 0;
  }
}
