/*
 * Keeps a straight of an alignment in two forms at once: its two end points, and the start,
 * azimuth and length held by the base class. The two must agree, because some methods work from
 * the ends (projection, crossings, trimming) and others from start and azimuth (points at a
 * distance, export). Edits therefore compute new ends and then mostly go through
 * ActualizarDesdeExtremos, which derives the other form again. Crossings with arcs and clothoids
 * are handed to those classes, and edits that concern the whole alignment to the owning eje, when
 * there is one.
 */
#include "alignment/Recta.h"

#include <cmath>
#include <new>
#include <numbers>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Eje.h"
#include "alignment/GeometriaPlanaGons.h"
#include "alignment/RectasAngulos.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"

namespace {

constexpr double TOL = 0.0001;                // metres, and gons where azimuths are compared
constexpr double TOL_DIRECCION = 1.0;         // gons: both ends seen in one direction
constexpr double TOL_DIRECCION_CORTE = 10.0;  // gons: an end lies in a given direction

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

// The point at distance d from p along the azimuth az (gons); Z of p.
RegPunto3D Avanzar(const RegPunto3D& p, double az, double d) {
  // Azimuths are gons measured from the Y axis towards X, so the sine goes with X and the cosine
  // with Y: 100 gons moves the point along +X only.
  const double r = az * RADIAN_POR_GON;
  return RegPunto3D{p.X + d * std::sin(r), p.Y + d * std::cos(r), p.Z};
}

int TipoEnLista(CVectorBloques<CElementoEje*>* lista, int k) {
  // A null entry in the list gives type 0 instead of being dereferenced.
  const CElementoEje* e = *lista->ObtenerElementoComprobado(k);
  return e != nullptr ? e->ObtenerTipo() : 0;
}

}  // namespace

CRecta::CRecta() : extremoInicial{0.0, 0.0, 0.0}, extremoFinal{0.0, 0.0, 0.0} {}

CRecta::CRecta(const RegElementoEjeEdicion& registro)
    : CElementoEje(registro), extremoInicial{0.0, 0.0, 0.0}, extremoFinal{0.0, 0.0, 0.0} {
  // The qualified name states which version runs: inside a constructor a virtual call would not
  // reach a derived class anyway.
  CRecta::CargarRegistro(registro);
}

CRecta::CRecta(const CRecta& otra) : CElementoEje() {
  *this = otra;
}

CRecta::CRecta(const RegPunto3D& a, const RegPunto3D& b) : extremoInicial(a), extremoFinal(b) {
  // Start, length and azimuth are set here as well because ActualizarDesdeExtremos leaves azimuth
  // and valido alone when the ends lie within TOL of each other.
  inicio = a;
  longitud = DistanciaPlana(a, b);
  azimut = CalcularAzimut(a, b);
  ActualizarDesdeExtremos();
}

// Builds the parallel on a default element, so apart from the shifted ends and the azimuth nothing
// of the base state of otra is carried over.
CRecta::CRecta(const CRecta& otra, double desplazamiento) : CRecta() {
  CalcularSegmentoParalelo(otra.extremoInicial, otra.extremoFinal, desplazamiento, &extremoInicial,
                           &extremoFinal);
  azimut = otra.azimut;  // kept by a parallel too short to give its own
  ActualizarDesdeExtremos();
}

CRecta::~CRecta() = default;

CRecta& CRecta::operator=(const CRecta& otra) {
  if (&otra == this) return *this;
  CElementoEje::operator=(otra);
  extremoInicial = otra.extremoInicial;
  extremoFinal = otra.extremoFinal;
  return *this;
}

CElementoEje* CRecta::Clonar() const {
  // Null when memory runs out; otherwise the caller owns the copy.
  return new (std::nothrow) CRecta(*this);
}

// Moves the whole straight, keeping azimuth and length. With azimuth 100 and length 50, a start at
// (100, 200) puts the end at (150, 200). The end keeps its own Z, since only X and Y are copied
// from the computed point.
void CRecta::FijarPuntoInicial(const RegPunto3D& p) {
  extremoInicial = p;
  const RegPunto3D fin = Avanzar(p, azimut, longitud);
  extremoFinal.X = fin.X;
  extremoFinal.Y = fin.Y;
  ActualizarDesdeExtremos();
}

// Turns the straight about its start with the length unchanged; the end keeps its Z.
void CRecta::FijarAzimut(double az) {
  azimut = az;
  extremoInicial = inicio;
  const RegPunto3D fin = Avanzar(extremoInicial, az, longitud);
  extremoFinal.X = fin.X;
  extremoFinal.Y = fin.Y;
  ActualizarDesdeExtremos();
}

// Takes the foot of p on the line, not p itself, so the straight stays on its line. A foot behind
// the start makes the recomputed azimuth point the opposite way.
void CRecta::FijarPuntoFinal(const RegPunto3D& p) {
  RegPunto3D pie;
  ProyectarPuntoSobreRecta(&extremoInicial, &extremoFinal, &p, &pie);
  extremoFinal = pie;
  ActualizarDesdeExtremos();
}

// The start stays fixed and the end moves along the azimuth. A length of 0 keeps the old azimuth,
// because ActualizarDesdeExtremos takes no direction from coincident ends; Partir relies on this
// when it cuts at 0.
void CRecta::FijarLongitud(double l) {
  longitud = l;
  const RegPunto3D fin = Avanzar(extremoInicial, azimut, l);
  extremoFinal.X = fin.X;
  extremoFinal.Y = fin.Y;
  ActualizarDesdeExtremos();
}

int CRecta::RestarSolape(CElementoEje* otro, double tolerancia) {
  if (otro->ObtenerTipo() != TIPO_ELEMENTO_RECTA) return 0;
  return RecortarSolape(otro, tolerancia);
}

void CRecta::Invertir() {
  const RegPunto3D t = extremoInicial;
  extremoInicial = extremoFinal;
  extremoFinal = t;
  InvertirSentido();
}

// The distance is not limited to the length: a negative one or one beyond the end gives a point on
// the prolongation. Z is that of the start.
void CRecta::PuntoEnDistancia(double s, RegPunto3D* punto) const {
  *punto = Avanzar(inicio, azimut, s);
}

int CRecta::ContienePunto(const RegPunto3D* p, double tolerancia, double* distancia) const {
  if (!PuntoEnSegmentoTolerancia(extremoInicial, extremoFinal, *p, tolerancia)) return 0;
  if (distancia != nullptr) {
    const double total = DistanciaPlana(extremoInicial, extremoFinal);
    // The distance is the fraction of the way between the ends scaled to longitud; coincident ends
    // give 0 instead of a division by zero.
    double t = total > 0.0 ? DistanciaPlana(extremoInicial, *p) / total : 0.0;
    // A point accepted only by the tolerance may lie before the start: its distance is
    // then negative. Being off the line within the tolerance alone does not make it so.
    const double haciaDelante = (p->X - extremoInicial.X) * (extremoFinal.X - extremoInicial.X) +
                                (p->Y - extremoInicial.Y) * (extremoFinal.Y - extremoInicial.Y);
    // The dot product with the direction of the straight is negative only for a point behind the
    // start.
    if (haciaDelante < 0.0) t = -t;
    *distancia = longitud * t;
  }
  return 1;
}

// The foot is written to pie even when the result is 0, which tells that it falls outside the
// segment by more than TOL.
int CRecta::ProyectarPunto(const RegPunto3D* p, RegPunto3D* pie) const {
  ProyectarPuntoSobreRecta(&extremoInicial, &extremoFinal, p, pie);
  return ContienePunto(pie, TOL, nullptr);
}

double CRecta::AzimutEnDistancia(double /*s*/) const {
  return azimut;
}

int CRecta::ExportarRegistro(RegElementoEjeEdicion* registro, int sentido) const {
  RegPunto3D p = inicio;
  double az = azimut;
  // Against the direction of the element the record starts at the far end and points back: azimuth
  // 350 becomes 550, normalised to 150.
  if (sentido < 1) {
    az = NormalizarAngulo(azimut + 200.0);
    ObtenerPuntoFinal(&p);
  }
  registro->pk = 0.0;
  registro->tipo = TIPO_REGISTRO_RECTA;
  registro->x = p.X;
  registro->y = p.Y;
  registro->z = p.Z;
  registro->azimut = az;
  registro->radio = 0.0;
  registro->parametro = 0.0;
  registro->longitud = longitud;
  return 0;
}

int CRecta::IntersectarConClotoide(const CClotoide* otra,
                                   CVectorBloques<RegPunto3D>* puntos) const {
  return otra->IntersectarConRecta(this, puntos);
}

int CRecta::IntersectarConArco(const CArco* otro, CVectorBloques<RegPunto3D>* puntos) const {
  return otro->IntersectarConRecta(this, puntos);
}

int CRecta::IntersectarConRecta(const CRecta* otra, CVectorBloques<RegPunto3D>* puntos) const {
  puntos->Vaciar();
  // Coincident straights share no single crossing point, so they count as having none; puntos is
  // already empty by then.
  if (EsIgual(otra)) return 0;
  RegPunto3D p;
  if (!IntersectarRectas(extremoInicial, extremoFinal, otra->extremoInicial, otra->extremoFinal, 1,
                         1, &p))
    return 0;
  return puntos->Anadir(p) < 0 ? 0 : 1;
}

int CRecta::Intersectar(const CElementoEje* otro, CVectorBloques<RegPunto3D>* puntos) const {
  // The type of otro picks the method that runs, and this is passed as a CRecta, so each pair of
  // types reaches its own calculation without any cast.
  return otro->IntersectarConRecta(this, puntos);
}

// A straight accepts whatever element comes before or after it: this and the seven checks that
// follow give 1 without looking at the neighbour.
int CRecta::ContinuidadConClotoideAnterior(const CClotoide* /*anterior*/) const {
  return 1;
}
int CRecta::ContinuidadConArcoAnterior(const CArco* /*anterior*/) const {
  return 1;
}
int CRecta::ContinuidadConRectaAnterior(const CRecta* /*anterior*/) const {
  return 1;
}
int CRecta::ContinuidadConAnterior(const CElementoEje* /*anterior*/) const {
  return 1;
}
int CRecta::ContinuidadConClotoideSiguiente(const CClotoide* /*siguiente*/) const {
  return 1;
}
int CRecta::ContinuidadConArcoSiguiente(const CArco* /*siguiente*/) const {
  return 1;
}
int CRecta::ContinuidadConRectaSiguiente(const CRecta* /*siguiente*/) const {
  return 1;
}
int CRecta::ContinuidadConSiguiente(const CElementoEje* /*siguiente*/) const {
  return 1;
}

CElementoEje* CRecta::CrearParalela(double desplazamiento) const {
  return new (std::nothrow) CRecta(*this, desplazamiento);
}

// Cuts the straight at s: this element keeps the first part and the returned one, owned by the
// caller, is the rest. A length of 100 cut at 30 leaves 30 here and 70 in the new element. Null,
// with this element unchanged, when s is outside the length or memory runs out.
CElementoEje* CRecta::Partir(double s) {
  if (!(s >= 0.0 && s <= longitud)) return nullptr;
  CRecta* resto = new (std::nothrow) CRecta(*this);
  if (resto == nullptr) return nullptr;
  HeredarPosicion(resto);
  RegPunto3D p;
  // The cut point and the total length must be taken before FijarLongitud, which overwrites the
  // length both depend on.
  PuntoEnDistancia(s, &p);
  const double total = longitud;
  FijarLongitud(s);
  resto->FijarPuntoInicial(p);
  resto->FijarLongitud(total - s);
  return resto;
}

int CRecta::CargarRegistro(const RegElementoEjeEdicion& registro) {
  // The base loads the start, azimuth and length first; the ends are then derived from them. The
  // fields are loaded whatever the record type, and the result only tells whether it was a
  // straight.
  CElementoEje::CargarRegistro(registro);
  extremoInicial = inicio;
  ObtenerPuntoFinal(&extremoFinal);
  return registro.tipo == TIPO_REGISTRO_RECTA ? 1 : 0;
}

int CRecta::EscribirLinea(FILE* fichero) const {
  if (std::ferror(fichero)) return 0;
  std::fprintf(fichero, "%s %8.3lf %12.3lf\n", "RECTA", azimut, longitud);
  return 1;
}

int CRecta::EstaEntreRectas() const {
  return EstaEntreRectasEnLista(ListaPropietario());
}

int CRecta::EsEditable() const {
  return EsEditableEnLista(ListaPropietario());
}

int CRecta::EstaEntreRectasEnLista(CVectorBloques<CElementoEje*>* lista) const {
  const int i = lista != nullptr ? lista->BuscarIndice(this) : -1;
  // The first element counts as lying between straights without a look at its neighbours, which
  // also keeps i - 1 from going below 0. The last element gives 0.
  if (i == 0) return 1;
  if (i == -1) return 0;
  const int n = lista->ObtenerNumElementos();
  return TipoEnLista(lista, i - 1) == TIPO_ELEMENTO_RECTA && i < n - 1 &&
         TipoEnLista(lista, i + 1) == TIPO_ELEMENTO_RECTA;
}

int CRecta::EsEditableEnLista(CVectorBloques<CElementoEje*>* lista) const {
  const int n = lista != nullptr ? lista->ObtenerNumElementos() : 0;
  // An element missing from the list (-1) is judged by the list's first elements.
  const int i = lista != nullptr ? lista->BuscarIndice(this) : -1;
  // The first and last elements are editable, and so is a straight without a list (n is 0 and i is
  // -1). In between, the next element must be a straight, and the one after it too if it exists:
  // in a list of 5, index 1 needs straights at 2 and 3, index 3 only at 4.
  if (i == 0 || i >= n - 1) return 1;
  if (TipoEnLista(lista, i + 1) != TIPO_ELEMENTO_RECTA) return 0;
  if (i + 2 < n && TipoEnLista(lista, i + 2) != TIPO_ELEMENTO_RECTA) return 0;
  return 1;
}

int CRecta::ModificarLongitud(double l) {
  // Edits are made by the alignment that holds the element; a free one has none.
  return eje != nullptr ? eje->ModificarLongitudRecta(l, this) : 0;
}

int CRecta::TrasladarEje(const RegPunto3D& p) {
  return eje != nullptr ? eje->TrasladarDesdeElemento(p, this) : 0;
}

int CRecta::ModificarAzimut(double az) {
  return eje != nullptr ? eje->ModificarAzimutRecta(az, this) : 0;
}

// Derives start, length and azimuth from the ends. Ends within TOL of each other give no reliable
// direction, so the previous azimuth and valido are kept and the result is 0.
int CRecta::ActualizarDesdeExtremos() {
  inicio = extremoInicial;
  longitud = DistanciaPlana(extremoInicial, extremoFinal);
  if (longitud > TOL) {
    azimut = CalcularAzimut(extremoInicial, extremoFinal);
    valido = 1;
    return 1;
  }
  return 0;
}

void CRecta::FijarExtremos(const RegPunto3D& a, const RegPunto3D& b) {
  extremoInicial = a;
  extremoFinal = b;
  ActualizarDesdeExtremos();
}

// Unlike FijarPuntoFinal, p is taken as it is, so the straight may turn. The azimuth is recomputed
// however short the result, and valido is not touched.
void CRecta::FijarExtremoFinal(const RegPunto3D& p) {
  extremoFinal = p;
  azimut = CalcularAzimut(extremoInicial, extremoFinal);
  longitud = DistanciaPlana(extremoInicial, extremoFinal);
}

void CRecta::SustituirExtremoCercano(const RegPunto3D& ref, const RegPunto3D& nuevo) {
  // With both ends equally far from ref, the final one is replaced.
  if (DistanciaPlana(ref, extremoInicial) < DistanciaPlana(ref, extremoFinal))
    extremoInicial = nuevo;
  else
    extremoFinal = nuevo;
  ActualizarDesdeExtremos();
}

void CRecta::SustituirExtremoSegunDireccion(const RegPunto3D& ref, const RegPunto3D& nuevo) {
  const double a1 = CalcularAzimut(ref, extremoInicial);
  const double a2 = CalcularAzimut(ref, extremoFinal);
  // Seen from ref in nearly one direction, the ends cannot be told apart by azimuth, so distance
  // decides.
  if (std::fabs(a1 - a2) < TOL_DIRECCION) {
    SustituirExtremoCercano(ref, nuevo);
    return;
  }
  const double a3 = CalcularAzimut(ref, nuevo);
  // Replaces the end whose azimuth from ref differs more from that of nuevo. With the ends at 50
  // and 250 and nuevo at 60, the differences are 10 and 190, so the final end is replaced.
  if (std::fabs(a1 - a3) > std::fabs(a2 - a3))
    extremoInicial = nuevo;
  else
    extremoFinal = nuevo;
  ActualizarDesdeExtremos();
}

// Cuts the straight at p and drops the part that lies from p in direction az. For a straight from
// (0, 0) to (0, 100), p at (0, 40) and az 0, the end is seen at 0 and the start at 200, so the end
// moves to p and 40 m remain. A result of 0 means nothing was changed.
int CRecta::RecortarHastaPunto(const RegPunto3D& p, double az) {
  const double a1 = CalcularAzimut(p, extremoInicial);
  const double a2 = CalcularAzimut(p, extremoFinal);
  if (AngulosIguales(a1, a2, TOL_DIRECCION_CORTE)) return 0;  // p is not between the ends
  const int s1 = AngulosIguales(a1, az, TOL_DIRECCION_CORTE);
  const int s2 = AngulosIguales(a2, az, TOL_DIRECCION_CORTE);
  // Ends more than 10 gons apart can still both lie within 10 of az, as 0 and 15 do for az 7; the
  // part to drop is then undecided.
  if (s1 && s2) return 0;
  if (s1) {
    extremoInicial = p;
  } else if (s2) {
    // When az points to neither end, the nearer end moves to p, so the longer part is kept.
    extremoFinal = p;
  } else if (DistanciaPlana(p, extremoInicial) < DistanciaPlana(p, extremoFinal)) {
    extremoInicial = p;
  } else {
    extremoFinal = p;
  }
  ActualizarDesdeExtremos();
  return 1;
}

// Gives the azimuth of the straight or its opposite, whichever turns less from az; at equal turns
// the opposite one.
double CRecta::AzimutMasCercano(double az) const {
  const double inverso = AzimutInverso();
  // The turn the short way round: 390 lies 15 gons from 5, not 385.
  return std::fabs(DiferenciaAngularReducida(azimut - az)) <
                 std::fabs(DiferenciaAngularReducida(inverso - az))
             ? azimut
             : inverso;
}

int CRecta::PuntoEnLinea(const RegPunto3D& p) const {
  return PuntoEnRecta(extremoInicial, extremoFinal, p);
}

void CRecta::PuntoMedio(RegPunto3D* m) const {
  *m = RegPunto3D{(extremoInicial.X + extremoFinal.X) / 2.0,
                  (extremoInicial.Y + extremoFinal.Y) / 2.0,
                  (extremoInicial.Z + extremoFinal.Z) / 2.0};
}

int CRecta::LadoDePunto(const RegPunto3D& p) const {
  return LadoPuntoRespectoRecta(&extremoInicial, &extremoFinal, &p);
}

double CRecta::DistanciaAPunto(const RegPunto3D& p) const {
  return DistanciaPuntoRecta(&extremoInicial, &extremoFinal, &p);
}

int CRecta::IntersectarLineas(const CRecta* otra, RegPunto3D* p) const {
  return IntersectarRectas(extremoInicial, extremoFinal, otra->extremoInicial, otra->extremoFinal,
                           0, 0, p);
}

// Gives in p the crossing of the two lines and in angulo, in radians, the angle between the
// straights there. Two candidates come from their directions, an angle and its supplement, and the
// rays towards the far ends decide between them. A straight heading north into the crossing and
// another leaving it north-east give candidates of 45 and 135 degrees; the rays point south and
// north-east, 135 degrees apart, so the result is 2.356.
int CRecta::AnguloConRecta(const CRecta* otra, RegPunto3D* p, double* angulo) const {
  RegPunto3D v;
  if (!IntersectarLineas(otra, &v)) return 0;
  *p = v;
  // The rays from the crossing along the part of each straight that lies beyond it:
  // towards its end farther from the crossing.
  const RegPunto3D& f1 = DistanciaPlana(v, extremoInicial) > DistanciaPlana(v, extremoFinal)
                             ? extremoInicial
                             : extremoFinal;
  const RegPunto3D& f2 =
      DistanciaPlana(v, otra->extremoInicial) > DistanciaPlana(v, otra->extremoFinal)
          ? otra->extremoInicial
          : otra->extremoFinal;
  constexpr double PI = std::numbers::pi;
  double d = NormalizarRadianes(AnguloDireccionRadianes(v, f1) - AnguloDireccionRadianes(v, f2));
  // Above half a turn, the difference is taken the other way round, so that d is the smaller angle
  // between the rays whatever their order.
  if (d > PI)
    d = NormalizarRadianes(AnguloDireccionRadianes(v, f2) - AnguloDireccionRadianes(v, f1));
  const double dir1 = AnguloDireccionRadianes(extremoInicial, extremoFinal);
  const double dir2 = AnguloDireccionRadianes(otra->extremoInicial, otra->extremoFinal);
  double a = NormalizarRadianes(dir1 - dir2);
  double b = NormalizarRadianes(PI - a);
  if (a > PI) {
    a = NormalizarRadianes(dir2 - dir1);
    b = NormalizarRadianes(PI - a);
  }
  *angulo = std::fabs(a - d) < std::fabs(b - d) ? a : b;
  return 1;
}

// Direction counts: the same segment run from its other end is not equal, as its start and azimuth
// differ.
int CRecta::EsIgual(const CRecta* otra) const {
  return DistanciaPlana(inicio, otra->inicio) <= TOL && std::fabs(azimut - otra->azimut) <= TOL &&
         std::fabs(longitud - otra->longitud) <= TOL;
}

double CRecta::AzimutInverso() const {
  return NormalizarAngulo(azimut + 200.0);
}
