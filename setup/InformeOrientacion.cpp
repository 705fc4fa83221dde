#include "setup/InformeOrientacion.h"

#include <cmath>

void CalcularInformeOrientacion(const RegPunto3D& s, const RegPunto3D& r, const RegPunto3D& m,
                                RegInformeOrientacion* informe) {
  informe->distanciaCalculada = std::hypot(s.X - r.X, s.Y - r.Y);
  informe->distanciaMedida = std::hypot(s.X - m.X, s.Y - m.Y);
  informe->diferenciaDistancia = std::fabs(informe->distanciaMedida - informe->distanciaCalculada);
  informe->desnivelCalculado = r.Z - s.Z;
  informe->desnivelMedido = m.Z - s.Z;
  informe->diferenciaDesnivel = std::fabs(informe->desnivelMedido - informe->desnivelCalculado);
}
