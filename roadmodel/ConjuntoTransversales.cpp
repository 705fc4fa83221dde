#include "roadmodel/ConjuntoTransversales.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/AccesoFicheros.h"
#include "platform/base/files.h"

int LeerLineaPuntoTransversal(RegPuntoTransversal* punto, char* linea) {
  char* resto = nullptr;
  double* numeros[3] = {&punto->pk, &punto->desplazamiento, &punto->cota};
  char* campo = strtok_r(linea, " \t\r\n", &resto);
  for (double* destino : numeros) {
    if (!campo) return 0;
    *destino = std::strtod(campo, nullptr);
    campo = strtok_r(nullptr, " \t\r\n", &resto);
  }
  std::snprintf(punto->codigo, sizeof punto->codigo, "%s", campo ? campo : "");
  return 1;
}

int FormatearPuntoTransversal(char* linea, const RegPuntoTransversal* punto) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%8.3lf %8.3lf %8.3lf %s\n", punto->pk,
                punto->desplazamiento, punto->cota, punto->codigo);
  return 1;
}

int CConjuntoTransversales::Leer(const char* fichero) {
  vertices.Vaciar();
  FILE* f = platform::OpenFile(fichero, "r");
  if (!f) return 0;
  platform::LineReader lector(f);
  char linea[MAX_CARACTERES_LINEA_REGISTRO + 1];
  while (lector.ReadLine(linea, sizeof linea)) {
    RegPuntoTransversal punto{};
    if (!LeerLineaPuntoTransversal(&punto, linea)) continue;
    if (vertices.Anadir(punto) < 0) break;
  }
  std::fclose(f);
  return vertices.ObtenerNumElementos();
}

int CConjuntoTransversales::Grabar(const char* fichero) {
  platform::AtomicFile destino;
  FILE* f = destino.Open(fichero, "w");
  if (!f) return 0;
  char linea[TAM_LINEA_FORMATEADA];
  for (int i = 0; i < vertices.ObtenerNumElementos(); ++i) {
    FormatearPuntoTransversal(linea, vertices.ObtenerElemento(i));
    if (!EscribirTextoRegistro(f, linea)) return 0;
  }
  return destino.Commit();
}
