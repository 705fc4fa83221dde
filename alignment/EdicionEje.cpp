// The geometric edits of an alignment of element objects that need no refitting of
// transitions: moving and turning the whole alignment, the azimuth and the length of a
// straight. Every element is changed through its own operations: moved with
// FijarPuntoInicial (azimuth and length kept) and turned with FijarAzimut (start kept).
#include <cmath>
#include <new>

#include "alignment/Eje.h"
#include "alignment/Recta.h"
#include "core/CalculosTopograficos.h"
#include "core/Registro.h"

namespace {

constexpr double GIRO_MINIMO = 0.0001;  // gons: a smaller turn is none

RegPunto3D PuntoFinal(const CElementoEje* e) {
  RegPunto3D p;
  e->ObtenerPuntoFinal(&p);
  return p;
}

RegPunto3D PuntoInicial(const CElementoEje* e) {
  RegPunto3D p;
  e->ObtenerPuntoInicial(&p);
  return p;
}

bool EsCurva(const CElementoEje* e) {
  return e->ObtenerTipo() == TIPO_ELEMENTO_ARCO || e->ObtenerTipo() == TIPO_ELEMENTO_CLOTOIDE;
}

}  // namespace

int CEjeElementos::ActualizarSiguientes(int i, double giro, double desplazamientoPk) {
  const int n = ObtenerNumElementos();
  if (i < 0 || i >= n) return n;
  RegPunto3D p = PuntoFinal(*ObtenerElemento(i));
  for (int j = i + 1; j < n; ++j) {
    CElementoEje* e = *ObtenerElemento(j);
    if (std::fabs(giro) > GIRO_MINIMO) e->FijarAzimut(NormalizarAngulo(e->ObtenerAzimut() + giro));
    e->FijarPk(e->ObtenerPk() + desplazamientoPk);
    e->FijarPuntoInicial(p);
    p = PuntoFinal(e);
  }
  return n;
}

void CEjeElementos::ActualizarAnteriores(int i, double giro, double desplazamientoPk) {
  if (i < 0 || i >= ObtenerNumElementos()) return;
  RegPunto3D p = PuntoInicial(*ObtenerElemento(i));
  for (int j = i - 1; j >= 0; --j) {
    CElementoEje* e = *ObtenerElemento(j);
    // Reversed, the element starts at its old end: that end is the one moved onto p.
    e->Invertir();
    if (std::fabs(giro) > GIRO_MINIMO) e->FijarAzimut(NormalizarAngulo(e->ObtenerAzimut() + giro));
    e->FijarPuntoInicial(p);
    e->Invertir();
    e->FijarPk(e->ObtenerPk() + desplazamientoPk);
    p = PuntoInicial(e);
  }
}

int CEjeElementos::TrasladarDesdeElemento(const RegPunto3D& p, CElementoEje* elemento) {
  if (BuscarIndice(elemento) < 0) return 0;
  const RegPunto3D inicio = PuntoInicial(elemento);
  const RegPunto3D d{p.X - inicio.X, p.Y - inicio.Y, p.Z - inicio.Z};
  for (int j = 0; j < ObtenerNumElementos(); ++j) {
    CElementoEje* e = *ObtenerElemento(j);
    const RegPunto3D s = PuntoInicial(e);
    e->FijarPuntoInicial(RegPunto3D{s.X + d.X, s.Y + d.Y, s.Z + d.Z});
  }
  modificado = 1;
  return 1;
}

int CEjeElementos::ModificarAzimutElemento(double az, CElementoEje* elemento) {
  const int i = BuscarIndice(elemento);
  if (i < 0) return 0;
  const double giro = az - elemento->ObtenerAzimut();
  elemento->FijarAzimut(az);
  ActualizarSiguientes(i, giro, 0.0);
  ActualizarAnteriores(i, giro, 0.0);
  modificado = 1;
  return 1;
}

int CEjeElementos::ModificarAzimutRecta(double az, CRecta* recta) {
  const int i = BuscarIndice(recta);
  if (i < 0) return 0;
  const int n = ObtenerNumElementos();
  const bool curvaAntes = i > 0 && EsCurva(*ObtenerElemento(i - 1));
  const bool curvaDespues = i < n - 1 && EsCurva(*ObtenerElemento(i + 1));
  const double giro = az - recta->ObtenerAzimut();
  recta->FijarAzimut(az);
  if (curvaAntes) ActualizarAnteriores(i, giro, 0.0);
  if (curvaDespues) {
    ActualizarSiguientes(i, giro, 0.0);
  } else if (i < n - 1) {
    // A straight follows: the rest follows the new end unturned, or that straight is
    // re-aimed from the new end to its own end.
    if (i + 2 < n && EsCurva(*ObtenerElemento(i + 2))) {
      ActualizarSiguientes(i, 0.0, 0.0);
    } else {
      RegParametroEntero finalFijo(PARAM_FINAL_RECTA_FIJO);
      if (finalFijo.ObtenerValor() == 1) {
        CElementoEje* siguiente = *ObtenerElemento(i + 1);
        const RegPunto3D p1 = PuntoFinal(recta);
        const RegPunto3D p2 = PuntoFinal(siguiente);
        siguiente->FijarPuntoInicial(p1);
        siguiente->FijarAzimut(CalcularAzimut(p1, p2));
        siguiente->FijarLongitud(std::hypot(p2.X - p1.X, p2.Y - p1.Y));
      } else {
        ActualizarSiguientes(i, 0.0, 0.0);
      }
    }
  }
  // The last element has nothing after it to follow.
  modificado = 1;
  return 1;
}

int CEjeElementos::ModificarLongitudRecta(double longitud, CRecta* recta) {
  const int i = BuscarIndice(recta);
  if (i < 0) return 0;
  const int n = ObtenerNumElementos();
  if (i == 0) {
    // The first straight keeps its end (and the chainage there).
    const double s = recta->ObtenerLongitud() - longitud;
    recta->Invertir();
    recta->FijarLongitud(longitud);
    recta->Invertir();
    recta->FijarPk(recta->ObtenerPk() + s);
  } else if (i == n - 1) {
    recta->FijarLongitud(longitud);
  } else {
    CElementoEje* siguiente = *ObtenerElemento(i + 1);
    if (siguiente->ObtenerTipo() != TIPO_ELEMENTO_RECTA) return 0;
    RegPunto3D nuevoFin;
    recta->PuntoEnDistancia(longitud, &nuevoFin);
    CRecta* nueva = new (std::nothrow) CRecta(nuevoFin, PuntoFinal(siguiente));
    if (nueva == nullptr) return 0;
    recta->FijarLongitud(longitud);
    nueva->FijarPk(siguiente->ObtenerPk());
    nueva->eje = this;
    *ObtenerElemento(i + 1) = nueva;
    delete siguiente;
    RecalcularPks(i);
  }
  modificado = 1;
  return 1;
}
