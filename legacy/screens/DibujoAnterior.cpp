#include "legacy/screens/DibujoAnterior.h"

#include "planview/plano/ElementoDibujo.h"

void AnadirLineaPlano(CVistaPlano& vista, const RegPunto3D& a, const RegPunto3D& b, int grosor,
                      int color) {
  vista.elementos.Anadir(new CLineaDibujo(a, b, grosor, color, 1, 1, 1));
}

void AnadirSimboloPlano(CVistaPlano& vista, const RegPunto3D& p, int forma, int color, int tamano,
                        int grosor) {
  vista.elementos.Anadir(new CSimboloDibujo(p, forma, color, tamano, grosor, nullptr, nullptr,
                                            nullptr));
}

void AnadirPerfilPlano(CVistaPlano& vista, const double* desplazamientos, const double* cotas,
                       int n, int color, int rojo) {
  for (int i = 0; i + 1 < n; ++i) {
    AnadirLineaPlano(vista, RegPunto3D{desplazamientos[i], cotas[i], 0},
                     RegPunto3D{desplazamientos[i + 1], cotas[i + 1], 0}, 2,
                     i == rojo ? COLOR_ROJO_ANTERIOR : color);
  }
  for (int i = 0; i < n; ++i)
    AnadirSimboloPlano(vista, RegPunto3D{desplazamientos[i], cotas[i], 0}, SIMBOLO_CUADRADO,
                       COLOR_ROJO_ANTERIOR, 1, 2);
}

void AnadirEjeSeccion(CVistaPlano& vista, double cotaMedia, double longitud) {
  AnadirLineaPlano(vista, RegPunto3D{0, cotaMedia - longitud / 2, 0},
                   RegPunto3D{0, cotaMedia + longitud / 2, 0}, 2, COLOR_NEGRO_ANTERIOR);
}
