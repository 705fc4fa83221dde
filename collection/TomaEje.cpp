#include "collection/TomaEje.h"

#include <cmath>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "project/RegistrosFichero.h"

namespace {

// A chainage this close below the file's end (metres) is the end itself: the end record
// is stored with three decimals.
constexpr double kToleranciaPk = 0.0005;

}  // namespace

void ConstruirRectaEje(double pk, const RegPunto3D& inicio, const RegPunto3D& fin,
                       RegElementoEje registros[2]) {
  const double longitud = std::hypot(fin.X - inicio.X, fin.Y - inicio.Y);
  const double azimut = CalcularAzimut(inicio, fin);
  registros[0] = RegElementoEje{TIPO_REGISTRO_RECTA, pk, inicio.X, inicio.Y, inicio.Z,
                                azimut, 0, 0, longitud};
  registros[1] = RegElementoEje{TIPO_REGISTRO_RECTA, pk + longitud, fin.X, fin.Y, fin.Z,
                                azimut, 0, 0, 0};
}

int AnadirRectaEje(const char* fichero, const RegElementoEje registros[2]) {
  if (!fichero || !*fichero) return RECTA_NO_GRABADA;
  const bool existe = ExisteFichero(fichero) != 0;
  if (existe) {
    const int n = ContarRegistros(fichero);
    if (n < 0) return RECTA_NO_GRABADA;
    RegElementoEje ultimo{};
    if (n > 0 && LeerRegistro(fichero, TIPO_FICHERO_EJE, &ultimo, n - 1) &&
        registros[0].pk < ultimo.pk - kToleranciaPk)
      return RECTA_PK_ANTERIOR;
  }
  std::string lineas;
  for (int i = 0; i < 2; ++i) {
    char linea[TAM_LINEA_FORMATEADA];
    FormatearLineaElementoEje(linea, &registros[i]);
    if (!ComprobarLargoRegistro(linea)) return RECTA_NO_GRABADA;
    lineas += linea;
  }
  const int copiado = CopiarLineasCambiando(
      existe ? fichero : nullptr, fichero,
      [](char*, const TrozoLinea&) -> const std::string* { return nullptr; },
      [&lineas] { return lineas; });
  return copiado ? RECTA_ANADIDA : RECTA_NO_GRABADA;
}
