#include "alignment/CalculosPk.h"

#include <cmath>

#include "alignment/FicheroEje.h"
#include "alignment/GeometriaClotoide.h"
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

int CalcularPuntoEnPk(int n, RegElementoEje* registros, double pk, double desplazamiento,
                      RegPunto3D* punto, double* azimut, double* radio) {
  if (n < 1 || registros == nullptr) return 0;
  CompletarLongitudesEje(registros, n);

  RegPunto3D p{};
  double az = 0.0;
  double r = 0.0;
  int exacto = -1;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(registros[i].pk - pk) < TOLERANCIA_PK_REGISTRO) {
      exacto = i;
      break;
    }
  }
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
    const int i = BuscarElementoEnPk(n, registros, pk);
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
        CalcularPuntoEnClotoide(registros, i, pk, &p, desplazamiento, &az, &r);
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
    resultado = CalcularPuntoEnPk(leidos, registros, pk, desplazamiento, &p, &azimut, &radio);
    if (resultado) *punto = p;
  }
  LiberarMemoria(registros);
  return resultado;
}
