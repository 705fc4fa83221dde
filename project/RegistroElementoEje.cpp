/*
 * Converts an alignment element between its text line and its record: reading fills six numbers
 * and derives the type from them, writing puts out those six only.
 */
#include "project/RegistroElementoEje.h"

#include <cstdio>
#include <cstring>

#include "core/AccesoFicheros.h"
#include "core/Textos.h"

void DeducirTipoElementoEje(RegElementoEje* registro) {
  // The parameter is tested first, so parametro 300 with radio 500 gives a clothoid, not an arc.
  if (registro->parametro != 0.0)
    registro->tipo = TIPO_REGISTRO_CLOTOIDE;
  else if (registro->radio != 0.0)
    registro->tipo = TIPO_REGISTRO_ARCO;
  else
    registro->tipo = TIPO_REGISTRO_RECTA;
}

int LeerLineaElementoEje(RegElementoEje* registro, char* linea) {
  // This order must match the arguments of FormatearLineaElementoEje, or written lines read back
  // with values swapped.
  double* campos[6] = {&registro->pk,     &registro->x,         &registro->y,
                       &registro->azimut, &registro->parametro, &registro->radio};
  char* resto = nullptr;
  char* campo = strtok_r(linea, " \t\r\n", &resto);
  for (double* destino : campos) {
    // A field that is not a whole finite number ends the record there: a header row,
    // "nan" or "1e999" is no element.
    if (!campo || !LeerNumeroDecimal(campo, destino)) return 0;
    // After the sixth number this result goes unchecked, so extra columns do not reject the line.
    campo = strtok_r(nullptr, " \t\r\n", &resto);
  }
  DeducirTipoElementoEje(registro);
  registro->z = 0.0;
  registro->longitud = 0.0;
  return 1;
}

int FormatearLineaElementoEje(char* linea, const RegElementoEje* registro) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA,
                "%14.3lf\t%13.3lf\t%13.3lf\t%10.4lf\t%10.3lf\t%9.3lf\n", registro->pk, registro->x,
                registro->y, registro->azimut, registro->parametro, registro->radio);
  return 1;
}
