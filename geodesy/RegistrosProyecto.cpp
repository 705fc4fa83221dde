#include "geodesy/RegistrosProyecto.h"

#include <cmath>

#include "core/CalculosTopograficos.h"
#include "core/Textos.h"

int BuscarBaseEnLista(const char* nombre, const CVectorBloques<RegBase>* lista, int* indice) {
  const int n = lista->ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    if (TextosIguales(lista->ConsultarElementoExistente(i)->nombre, nombre)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

double CalcularDesnivelLectura(const RegLectura* lectura, double alturaInstrumento,
                               double correccion) {
  if (lectura->tipo != TIPO_LECTURA_REFERENCIA && lectura->tipo != TIPO_LECTURA_PUNTO) return 0.0;
  const double d = lectura->distancia;
  const double v = lectura->v;
  const double k = correccion != 0.0 ? CorreccionCurvaturaRefraccion(d, v) : 0.0;
  const double u = v > 0.0 ? d / std::tan(v * RADIAN_POR_GON) : 0.0;
  const double t = v < 200.0 ? u + k : u - k;
  if (v <= 200.0) return alturaInstrumento + t - lectura->alturaPrisma;
  return -((alturaInstrumento - t) - lectura->alturaPrisma);
}

void ReducirDistanciaEscala(double desnivel, double factorEscala, double* distancia) {
  const double inclinada = std::sqrt(*distancia * *distancia + desnivel * desnivel) * factorEscala;
  *distancia = std::sqrt(inclinada * inclinada - desnivel * desnivel);
}
