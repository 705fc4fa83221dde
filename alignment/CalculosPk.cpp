#include "alignment/CalculosPk.h"

#include <algorithm>
#include <cmath>

#include "alignment/FicheroEje.h"
#include "alignment/GeometriaClotoide.h"
#include "alignment/MemoriaEjes.h"
#include "core/CalculosTopograficos.h"
#include "core/CuadrosMensaje.h"
#include "project/RegistrosFichero.h"

namespace {

constexpr double TOL_COORDENADAS = 0.0001;  // metres: two records share their point

// The mean of two azimuths (gons), half a turn more when they lie more than half a
// turn apart, so that the mean of 390 and 10 is 400 (which the caller brings to 0).
double MediaAzimutes(double a, double b) {
  double m = (a + b) / 2.0;
  if (std::fabs(a - b) > 200.0) m += 200.0;
  return m;
}

}  // namespace

void CompletarLongitudesEje(RegElementoEje* registros, int n) {
  for (int i = 0; i + 1 < n; ++i) {
    if (registros[i].longitud == 0.0) registros[i].longitud = registros[i + 1].pk - registros[i].pk;
  }
}

int BuscarElementoEnPk(int n, const RegElementoEje* registros, double pk) {
  for (int i = 0; i + 1 < n; ++i) {
    if (registros[i].pk <= pk && pk <= registros[i + 1].pk) return i;
  }
  return -1;
}

int BuscarElementoEnPkVector(CVectorBloques<RegElementoEje>* lista, double pk) {
  const int n = lista->ObtenerNumElementos();
  for (int i = 0; i + 1 < n; ++i) {
    if (lista->ObtenerElemento(i)->pk <= pk && pk <= lista->ObtenerElemento(i + 1)->pk) return i;
  }
  return -1;
}

void CalcularPuntoEnRecta(const RegElementoEje* registro, double pk, RegPunto3D* punto,
                          double* azimut, double* radio) {
  const double d = pk - registro->pk;
  const double a = registro->azimut * RADIAN_POR_GON;
  punto->X = registro->x + d * std::sin(a);
  punto->Y = registro->y + d * std::cos(a);
  *azimut = registro->azimut;
  *radio = 0.0;
}

void CalcularPuntoEnArco(const RegElementoEje* registro, double pk, RegPunto3D* punto,
                         double* azimut, double* radio) {
  const double r = registro->radio == 0.0 ? RADIO_INFINITO : registro->radio;
  const double d = pk - registro->pk;
  // Deflection in gons, signed with the radius; the chord subtends it at the centre and
  // leaves the start at the start azimuth plus half of it.
  const double deflexion = d / r * GON_POR_RADIAN;
  const double cuerda = 2.0 * r * std::sin(deflexion / 2.0 * RADIAN_POR_GON);
  const double direccion = (registro->azimut + deflexion / 2.0) * RADIAN_POR_GON;
  punto->X = registro->x + cuerda * std::sin(direccion);
  punto->Y = registro->y + cuerda * std::cos(direccion);
  *azimut = NormalizarAngulo(registro->azimut + deflexion);
  *radio = registro->radio;
}

namespace {

// Below this many records the array is scanned on every call: remembering it would not
// pay.
constexpr int MAX_REGISTROS_SIN_MEMORIA = 32;

// Where a chainage falls on the records: the first record within
// TOLERANCIA_PK_REGISTRO of it (exacto), else the element that holds it (elemento);
// -1 for none.
struct PosicionPk {
  int exacto = -1;
  int elemento = -1;
};

// The rule itself, record by record: the first record near the chainage, else the
// first element that holds it.
PosicionPk BuscarPosicionRecorriendo(int n, const RegElementoEje* registros, double pk) {
  PosicionPk p;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(registros[i].pk - pk) < TOLERANCIA_PK_REGISTRO) {
      p.exacto = i;
      return p;
    }
  }
  p.elemento = BuscarElementoEnPk(n, registros, pk);
  return p;
}

// What a thread knows of an array whose lengths it has completed: whether its chainages
// ascend (the data model's order, which the search needs; an array out of order is
// scanned record by record as before). Where a chainage falls depends only on the
// chainages, and the completion only on chainages and lengths, so nothing more of the
// records is kept: a record is as it was while it is in order with the next and its
// length does not wait to be completed.
class CLongitudesEje : public CEntradaMemoriaEje {
 public:
  // Completes the array's lengths and checks its order.
  bool Construir(int n, RegElementoEje* registros) {
    Olvidar();
    CompletarLongitudesEje(registros, n);
    ascendente = true;
    for (int i = 0; i + 1 < n; ++i) {
      // Written so that a chainage that is not a number breaks the order.
      if (!(registros[i].pk <= registros[i + 1].pk)) ascendente = false;
    }
    Asociar(n, registros);
    return true;
  }

  bool ComprobarMuestra(const RegElementoEje* registros) {
    return ComprobarMuestraCon([&](int k) { return EnOrden(registros, k); });
  }

  // Records desde to hasta (clamped to the array) in order and complete.
  bool SinCambios(const RegElementoEje* registros, int desde, int hasta) const {
    for (int k = std::max(desde, 0); k <= std::min(hasta, n - 1); ++k) {
      if (!EnOrden(registros, k)) return false;
    }
    return true;
  }

  // The first index whose chainage is not below x (n when there is none), on the
  // records in ascending chainage. On a road the records spread along the chainage, so
  // the index in proportion to x lies a record or two from the answer: the search
  // gallops out from it to a pair of chainages around x and halves that run. It costs
  // the same on any length of alignment, and reads the records the answer is computed
  // from (a search over all of them would read one far apart at each step).
  int PrimeroNoMenor(const RegElementoEje* r, double x) const {
    const int total = n;
    if (!(r[0].pk < x)) return 0;
    if (r[total - 1].pk < x) return total;
    // Here pk(0) < x <= pk(total - 1): the answer lies in (bajo, alto] with pk(bajo) < x
    // and pk(alto) >= x.
    double proporcion = (x - r[0].pk) / (r[total - 1].pk - r[0].pk);
    if (!(proporcion >= 0.0 && proporcion <= 1.0)) proporcion = 0.0;  // a span too wide to take
    const int estimado =
        std::clamp(static_cast<int>(proporcion * (total - 1)), 1, std::max(total - 1, 1));
    int bajo = 0;
    int alto = total - 1;
    if (r[estimado].pk < x) {
      bajo = estimado;
      for (int salto = 1; estimado + salto < total - 1; salto *= 2) {
        if (!(r[estimado + salto].pk < x)) {
          alto = estimado + salto;
          break;
        }
        bajo = estimado + salto;
      }
    } else {
      alto = estimado;
      for (int salto = 1; estimado - salto > 0; salto *= 2) {
        if (r[estimado - salto].pk < x) {
          bajo = estimado - salto;
          break;
        }
        alto = estimado - salto;
      }
    }
    return static_cast<int>(
        std::partition_point(r + bajo + 1, r + alto,
                             [&](const RegElementoEje& e) { return e.pk < x; }) -
        r);
  }

  bool ascendente = false;

 private:
  // In order with the next record, and a length that CompletarLongitudesEje would leave.
  bool EnOrden(const RegElementoEje* registros, int k) const {
    if (k == n - 1) return true;
    const double siguiente = registros[k + 1].pk;
    if (!(registros[k].pk <= siguiente)) return false;
    return registros[k].longitud != 0.0 || siguiente - registros[k].pk == 0.0;
  }
};

thread_local CMemoriaEjesHilo<CLongitudesEje> t_longitudes;

// The thread's entry of the array, checked against a sample of its records, built (so
// completing the lengths) when the thread has none for it or the array has changed;
// null when memory runs out.
CLongitudesEje* ObtenerLongitudes(int n, RegElementoEje* registros) {
  CLongitudesEje* e = t_longitudes.Buscar(n, registros);
  if (e != nullptr && e->ComprobarMuestra(registros)) return e;
  if (e == nullptr) e = t_longitudes.Reservar();
  if (e == nullptr) return nullptr;
  if (!e->Construir(n, registros)) {
    t_longitudes.Olvidar(e);
    return nullptr;
  }
  return e;
}

// The same answer as BuscarPosicionRecorriendo on records in ascending chainage, by
// search. Records more than twice the tolerance below pk cannot be within it, so the
// first candidate is the first record from pk - 2 t on.
PosicionPk BuscarPosicionOrdenada(const CLongitudesEje& e, const RegElementoEje* r, double pk) {
  PosicionPk p;
  const int n = e.Numero();
  const double margen = 2.0 * TOLERANCIA_PK_REGISTRO;
  for (int k = e.PrimeroNoMenor(r, pk - margen); k < n && r[k].pk <= pk + margen; ++k) {
    if (std::fabs(r[k].pk - pk) < TOLERANCIA_PK_REGISTRO) {
      p.exacto = k;
      return p;
    }
  }
  // The first element i with pk(i + 1) >= pk; it holds pk when pk(i) <= pk.
  const int s = std::max(e.PrimeroNoMenor(r, pk), 1);
  if (s < n && r[s - 1].pk <= pk) p.elemento = s - 1;
  return p;
}

// The position of pk on the records, with their lengths completed. With recordar the
// thread remembers the array, so that its lengths are completed once and the position
// is found by searching its chainages; the records the answer rests on are compared with the
// copy, and a change found there has the array taken again.
PosicionPk LocalizarPk(int n, RegElementoEje* registros, double pk, bool recordar) {
  if (recordar && n > MAX_REGISTROS_SIN_MEMORIA && !std::isnan(pk)) {
    for (int intento = 0; intento < 2; ++intento) {
      CLongitudesEje* e = ObtenerLongitudes(n, registros);
      if (e == nullptr || !e->ascendente) break;
      const PosicionPk p = BuscarPosicionOrdenada(*e, registros, pk);
      // The records the answer rests on still in order and complete: the exact record and
      // its neighbours (the azimuth at a joint), or the element, its end and the record
      // before it (the clothoid's start radius).
      const int i = p.exacto >= 0 ? p.exacto : p.elemento;
      if (i < 0 || e->SinCambios(registros, i - 1, i + 1)) return p;
      t_longitudes.Olvidar(e);
    }
  }
  CompletarLongitudesEje(registros, n);
  return BuscarPosicionRecorriendo(n, registros, pk);
}

int CalcularPuntoEnPkDe(int n, RegElementoEje* registros, double pk, double desplazamiento,
                        RegPunto3D* punto, double* azimut, double* radio, bool recordar,
                        LecturaClotoide lectura) {
  if (n < 1 || registros == nullptr) return 0;
  const PosicionPk posicion = LocalizarPk(n, registros, pk, recordar);

  RegPunto3D p{};
  double az = 0.0;
  double r = 0.0;
  const int exacto = posicion.exacto;
  if (exacto >= 0) {
    const RegElementoEje& e = registros[exacto];
    p = RegPunto3D{e.x, e.y, e.z};
    az = e.azimut;
    r = e.radio;
    const RegElementoEje& primero = registros[0];
    const RegElementoEje& ultimo = registros[n - 1];
    if (exacto > 0 && exacto < n - 1) {
      // The vertex between two straights: the bisecting direction.
      if (e.tipo == TIPO_REGISTRO_RECTA && registros[exacto - 1].tipo == TIPO_REGISTRO_RECTA)
        az = MediaAzimutes(registros[exacto - 1].azimut, e.azimut);
    } else if (n > 1 && primero.tipo == TIPO_REGISTRO_RECTA && ultimo.tipo == TIPO_REGISTRO_RECTA &&
               std::fabs(primero.x - ultimo.x) < TOL_COORDENADAS &&
               std::fabs(primero.y - ultimo.y) < TOL_COORDENADAS) {
      // The closing vertex of a polygon of straights.
      az = NormalizarAngulo(MediaAzimutes(primero.azimut, ultimo.azimut));
    }
  } else {
    const int i = posicion.elemento;
    if (i < 0) return 0;
    const RegElementoEje& e = registros[i];
    switch (e.tipo) {
      case TIPO_REGISTRO_RECTA:
        CalcularPuntoEnRecta(&e, pk, &p, &az, &r);
        break;
      case TIPO_REGISTRO_ARCO:
        CalcularPuntoEnArco(&e, pk, &p, &az, &r);
        break;
      case TIPO_REGISTRO_CLOTOIDE:
        CalcularPuntoEnClotoide(registros, i, pk, &p, desplazamiento, &az, &r, lectura);
        break;
      default:
        // A record of a type no alignment file holds: there is no point to give.
        return 0;
    }
    const RegElementoEje& s = registros[i + 1];
    // Records of one chainage are caught above, so the element has a length here.
    p.Z = e.z + (pk - e.pk) / (s.pk - e.pk) * (s.z - e.z);
  }

  // The offset: the point moves square to the tangent and the azimuth returned points
  // from it back to the alignment.
  const int lado = Signo(desplazamiento);
  az = NormalizarAngulo(az - 100.0 * lado);
  const double a = az * RADIAN_POR_GON;
  p.X -= std::fabs(desplazamiento) * std::sin(a);
  p.Y -= std::fabs(desplazamiento) * std::cos(a);
  *punto = p;
  *azimut = az;
  *radio = r;
  return 1;
}

}  // namespace

int CalcularPuntoEnPk(int n, RegElementoEje* registros, double pk, double desplazamiento,
                      RegPunto3D* punto, double* azimut, double* radio) {
  return CalcularPuntoEnPkDe(n, registros, pk, desplazamiento, punto, azimut, radio, true,
                             CLOTOIDE_SEGUN_LONGITUD);
}

int CalcularPuntoEnPkMapa(int n, RegElementoEje* registros, double pk, double desplazamiento,
                          RegPunto3D* punto, double* azimut, double* radio) {
  return CalcularPuntoEnPkDe(n, registros, pk, desplazamiento, punto, azimut, radio, true,
                             CLOTOIDE_ENTRE_RADIOS);
}

int CalcularPuntoEnPkUnaVez(int n, RegElementoEje* registros, double pk, double desplazamiento,
                            RegPunto3D* punto, double* azimut, double* radio) {
  return CalcularPuntoEnPkDe(n, registros, pk, desplazamiento, punto, azimut, radio, false,
                             CLOTOIDE_SEGUN_LONGITUD);
}

int CalcularPuntoEnPkVector(CVectorBloques<RegElementoEje>* lista, double pk, double desplazamiento,
                            RegPunto3D* punto, double* azimut, double* radio) {
  RegElementoEje* registros = lista->ObtenerDatosContiguos();
  if (registros == nullptr) return 0;
  return CalcularPuntoEnPk(lista->ObtenerNumElementos(), registros, pk, desplazamiento, punto,
                           azimut, radio);
}

int CalcularPuntoEnPkFicheroEje(RegPunto3D* punto, const char* fichero, double pk,
                                double desplazamiento) {
  const int n = ContarRegistros(fichero);
  if (n < 1) return 0;
  auto* registros = static_cast<RegElementoEje*>(ReservarMemoria(n + 1, sizeof(RegElementoEje)));
  if (registros == nullptr) return 0;
  int resultado = 0;
  const int leidos = LeerRegistrosEjeAcotado(registros, n + 1, fichero);
  if (leidos > 0) {
    RegPunto3D p;
    double azimut, radio;
    resultado = CalcularPuntoEnPkUnaVez(leidos, registros, pk, desplazamiento, &p, &azimut, &radio);
    if (resultado) *punto = p;
  }
  LiberarMemoria(registros);
  return resultado;
}
