#include "project/NombresPerfil.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Textos.h"
#include "project/CodigosPunto.h"
#include "project/ServiciosProvisionales.h"

void ObtenerNombrePerfilDeCodigo(char* codigo) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return;
  std::vector<std::string> partes;
  provisional::SepararCodigos(codigo, &partes);
  std::string nombre;
  if (partes.size() == 2 && TextosIguales(partes[0].c_str(), configuracion.codigoEspecial1))
    nombre = partes[1];
  else if (partes.size() == 3)
    nombre = partes[2];
  std::snprintf(codigo, TAM_CODIGO_PUNTO, "%s", nombre.c_str());
}

bool ExistePerfilPosterior(const CVectorBloques<RegPunto>& puntos, const char* nombre) {
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) return false;
  char inicio[TAM_CODIGO_PUNTO];
  FormatearVarianteCodigo(inicio, sizeof inicio, ObtenerMensaje(0, 10, 31),
                          configuracion.codigoEspecial1);
  bool hallado = false;
  std::vector<std::string> partes;
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
    provisional::SepararCodigos(puntos.ConsultarElementoExistente(i)->codigo, &partes);
    if (partes.size() < 2 || !TextosIguales(partes[0].c_str(), inicio)) continue;
    const bool mismo = TextosIguales(partes[1].c_str(), nombre) == 1;
    if (mismo)
      hallado = true;
    else if (hallado)
      return true;
  }
  return false;
}
