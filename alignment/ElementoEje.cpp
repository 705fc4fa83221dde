#include "alignment/ElementoEje.h"

#include <cmath>
#include <new>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Eje.h"
#include "alignment/Recta.h"
#include "core/CalculosTopograficos.h"

namespace {

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

}  // namespace

CElementoEje::CElementoEje()
    : inicio{0.0, 0.0, 0.0},
      mensaje(nullptr),
      azimut(0.0),
      longitud(0.0),
      valido(0),
      pk(0.0),
      marcas(0),
      eje(nullptr) {}

CElementoEje::CElementoEje(const RegElementoEjeEdicion& registro) : CElementoEje() {
  CElementoEje::CargarRegistro(registro);
}

CElementoEje::~CElementoEje() = default;

CElementoEje& CElementoEje::operator=(const CElementoEje& otro) {
  if (&otro == this) return *this;
  inicio = otro.inicio;
  azimut = otro.azimut;
  longitud = otro.longitud;
  valido = otro.valido;
  mensaje = otro.mensaje;
  pk = 0.0;
  marcas = 0;
  eje = nullptr;
  return *this;
}

void CElementoEje::FijarPuntoInicial(const RegPunto3D& p) {
  inicio = p;
}

int CElementoEje::EsValidoComoPrimero(char* /*mensaje*/, int /*tamMensaje*/) const {
  return 1;
}

int CElementoEje::CargarRegistro(const RegElementoEjeEdicion& registro) {
  inicio = RegPunto3D{registro.x, registro.y, registro.z};
  azimut = registro.azimut;
  longitud = registro.longitud;
  pk = registro.pk;
  marcas = 0;
  return 1;
}

int CElementoEje::EstaEntreRectas() const {
  return 0;
}

int CElementoEje::EsEditable() const {
  return 0;
}

void CElementoEje::Reiniciar() {
  inicio = RegPunto3D{0.0, 0.0, 0.0};
  azimut = 0.0;
  longitud = 0.0;
  pk = 0.0;
  marcas = 0;
  eje = nullptr;
}

void CElementoEje::PuntoDesplazado(double s, double d, RegPunto3D* p) const {
  RegPunto3D base;
  PuntoEnDistancia(s, &base);
  const double az = (AzimutEnDistancia(s) + 100.0 * Signo(d)) * RADIAN_POR_GON;
  const double r = std::fabs(d);
  *p = RegPunto3D{base.X + r * std::sin(az), base.Y + r * std::cos(az), base.Z};
}

void CElementoEje::InvertirSentido() {
  RegPunto3D fin;
  PuntoEnDistancia(longitud, &fin);
  const double az = NormalizarAngulo(AzimutEnDistancia(longitud) + 200.0);
  inicio = fin;
  azimut = az;
}

void CElementoEje::OrientarDesdePunto(const RegPunto3D& p) {
  RegPunto3D fin;
  ObtenerPuntoFinal(&fin);
  if (DistanciaPlana(p, fin) < DistanciaPlana(p, inicio)) Invertir();
}

int CElementoEje::RecortarSolape(CElementoEje* otro, double tolerancia) {
  const double resto = longitud - otro->longitud;
  if (!(resto > 0.0)) return 0;
  RegPunto3D ts, te, os, oe;
  PuntoEnDistancia(0.0, &ts);
  PuntoEnDistancia(longitud, &te);
  otro->PuntoEnDistancia(0.0, &os);
  otro->PuntoEnDistancia(otro->longitud, &oe);
  if (DistanciaPlana(ts, os) < tolerancia && ContienePunto(&oe, tolerancia, nullptr)) {
    FijarPuntoInicial(oe);
    FijarLongitud(resto);
  } else if (DistanciaPlana(te, oe) < tolerancia && ContienePunto(&os, tolerancia, nullptr)) {
    FijarLongitud(resto);
  } else if (DistanciaPlana(ts, oe) < tolerancia && ContienePunto(&os, tolerancia, nullptr)) {
    FijarPuntoInicial(os);
    FijarLongitud(resto);
  } else if (DistanciaPlana(te, os) < tolerancia && ContienePunto(&oe, tolerancia, nullptr)) {
    FijarLongitud(resto);
  }
  return 1;
}

void CElementoEje::HeredarPosicion(CElementoEje* resto) const {
  resto->pk = pk;
  resto->marcas = marcas;
  resto->eje = eje;
}

CVectorBloques<CElementoEje*>* CElementoEje::ListaPropietario() const {
  // The alignment of element objects is itself the list of its elements.
  return eje;
}

CElementoEje* CrearElementoEje(const RegElementoEjeEdicion& registro, double radioInicial) {
  switch (registro.tipo) {
    case TIPO_REGISTRO_RECTA:
      return new (std::nothrow) CRecta(registro);
    case TIPO_REGISTRO_CLOTOIDE: {
      CClotoide* clotoide = new (std::nothrow) CClotoide(registro);
      if (clotoide != nullptr && radioInicial != 0.0) clotoide->FijarRadioInicial(radioInicial);
      return clotoide;
    }
    case TIPO_REGISTRO_ARCO:
      return new (std::nothrow) CArco(registro);
    default:
      return nullptr;
  }
}
