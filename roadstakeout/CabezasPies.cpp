#include "roadstakeout/CabezasPies.h"

#include <cmath>

#include "core/GeometriaPlana.h"

int LadoDeDesplazamiento(double desplazamiento) {
  if (desplazamiento < -TOLERANCIA_EJE_MEDIDO) return LADO_IZQUIERDO;
  if (desplazamiento > TOLERANCIA_EJE_MEDIDO) return LADO_DERECHO;
  return LADO_EJE;
}

int CortarTramoConCota(const RegPunto3D& a, const RegPunto3D& b, double cota, RegPunto3D* corte) {
  // The horizontal line is given by two points 100 m either side of the axis; only the
  // segment is bounded.
  const RegPunto3D c{-LONGITUD_TALUD_CORTE, cota, 0.0};
  const RegPunto3D d{LONGITUD_TALUD_CORTE, cota, 0.0};
  RegPunto3D r{};
  if (!IntersectarRectas(a, b, c, d, 1, 0, &r)) return 0;
  r.Z = 0.0;
  *corte = r;
  return 1;
}

int CortarTaludConCota(int lado, double desplazamientoBorde, double cotaBorde, double talud,
                       double cotaMedida, RegPunto3D* corte) {
  const double sentido = lado == LADO_IZQUIERDO ? -1.0 : 1.0;
  const RegPunto3D borde{desplazamientoBorde, cotaBorde, 0.0};
  const RegPunto3D extremo{desplazamientoBorde + sentido * LONGITUD_TALUD_CORTE,
                           cotaBorde + LONGITUD_TALUD_CORTE * talud, 0.0};
  return CortarTramoConCota(borde, extremo, cotaMedida, corte);
}

int ElegirTaludCabezaPie(double cotaMedida, double cotaBorde, int haySeccion, double taludSeccion,
                         double taludDesmonte, double taludTerraplen, double* talud) {
  if (cotaMedida > cotaBorde) {
    if (haySeccion && taludSeccion >= 0.0) {
      *talud = taludSeccion;
      return 0;
    }
    *talud = taludDesmonte;
    return 1;
  }
  if (haySeccion && taludSeccion < 0.0) {
    *talud = taludSeccion;
    return 0;
  }
  *talud = taludTerraplen;
  return 1;
}

void ExtenderTramoTaludOpcional(double* desplazamientos, double* cotas, int n, int lado,
                                double talud) {
  if (n < 2) return;
  if (lado == LADO_IZQUIERDO) {
    const double o = desplazamientos[1], z = cotas[1];
    desplazamientos[0] = o - std::fabs(o);
    cotas[0] = z + std::fabs(o) * talud;
  } else {
    const double o = desplazamientos[n - 2], z = cotas[n - 2];
    desplazamientos[n - 1] = o + std::fabs(o);
    cotas[n - 1] = z + std::fabs(o) * talud;
  }
}
