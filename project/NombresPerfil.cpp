/*
 * Splits point codes into parts and compares the first part with a text taken from the configured
 * survey code. One function overwrites a single code with the profile name found in it. The other
 * scans the points in list order, so its answer depends on how they are sorted.
 */
#include "project/NombresPerfil.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Textos.h"
#include "project/CodigosPunto.h"
#include "project/TextosCodigo.h"

int ObtenerNombrePerfilDeCodigo(char* codigo) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) {
    // Without the survey code the name cannot be told from the rest of the code.
    codigo[0] = '\0';
    return 0;
  }
  CVectorBloques<RegTextoCodigo> partes;
  SepararCodigos(codigo, &partes);
  std::string nombre;
  const int n = partes.ObtenerNumElementos();
  // Only the two-part form checks its first part: with survey code "P", "P,A" gives "A" and "Q,A"
  // gives an empty name, while "Q,x,A" still gives "A".
  if (n == 2 && TextosIguales(partes.ObtenerElemento(0)->texto, configuracion.codigoEspecial1))
    nombre = partes.ObtenerElemento(1)->texto;
  else if (n == 3)
    nombre = partes.ObtenerElemento(2)->texto;
  std::snprintf(codigo, TAM_CODIGO_PUNTO, "%s", nombre.c_str());
  return 1;
}

bool ExistePerfilPosterior(const CVectorBloques<RegPunto>& puntos, const char* nombre) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return false;
  char inicio[TAM_CODIGO_PUNTO];
  FormatearVarianteCodigo(inicio, sizeof inicio, ObtenerMensaje(0, 10, 31),
                          configuracion.codigoEspecial1);
  bool hallado = false;
  CVectorBloques<RegTextoCodigo> partes;
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
    SepararCodigos(puntos.ConsultarElementoExistente(i)->codigo, &partes);
    if (partes.ObtenerNumElementos() < 2 || !TextosIguales(partes.ObtenerElemento(0)->texto, inicio))
      continue;
    const bool mismo = TextosIguales(partes.ObtenerElemento(1)->texto, nombre) == 1;
    // Other names count only once nombre has been met: for starts A, B, C, asking for B returns
    // true at C, and asking for C returns false. Repeated starts of nombre change nothing.
    if (mismo)
      hallado = true;
    else if (hallado)
      return true;
  }
  return false;
}
