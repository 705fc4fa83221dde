#include "project/NombresEnResultados.h"

#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Textos.h"

namespace {

// Word `n` (from 0) of a text whose words are separated by blanks; empty when it has fewer.
std::string Palabra(const char* texto, int n) {
  const char* c = texto;
  for (int i = 0;; ++i) {
    while (*c == ' ') ++c;
    if (!*c) return std::string();
    const char* fin = std::strchr(c, ' ');
    if (!fin) fin = c + std::strlen(c);
    if (i == n) return std::string(c, fin);
    c = fin;
  }
}

int LeerNombresConClave(int grupo, int indice, CVectorBloques<RegCadena>* lista,
                        const char* fichero, char* mensajeCorto, char* mensajeLargo) {
  lista->FijarNumElementos(0);
  CVectorBloques<RegResultado> resultados(128);
  if (!LeerFicheroResultados(&resultados, fichero, mensajeCorto, mensajeLargo)) return 0;
  // A copy: the catalogue's buffers are reused by later lookups.
  const std::string clave = ObtenerMensaje(0, grupo, indice);
  for (int i = 0; i < resultados.ObtenerNumElementos(); ++i) {
    const char* comentario = resultados.ConsultarElementoExistente(i)->comentario;
    if (!TextosIguales(Palabra(comentario, 0).c_str(), clave.c_str())) continue;
    const std::string nombre = Palabra(comentario, 1);
    if (!nombre.empty()) lista->Anadir(RegCadena(nombre.c_str()));
  }
  return 1;
}

int NombreRegistrado(int grupo, int indice, int* registrado, const char* nombre,
                     const char* fichero, char* mensajeCorto, char* mensajeLargo) {
  *registrado = 0;
  CVectorBloques<RegCadena> nombres(128);
  if (!LeerNombresConClave(grupo, indice, &nombres, fichero, mensajeCorto, mensajeLargo)) return 0;
  for (int i = 0; i < nombres.ObtenerNumElementos(); ++i) {
    if (TextosIguales(nombres.ConsultarElementoExistente(i)->texto, nombre)) {
      *registrado = 1;
      break;
    }
  }
  return 1;
}

// The keywords of the results comments.
constexpr int GRUPO_CLAVE_PUNTO = 3, INDICE_CLAVE_PUNTO = 107;  // (0,3,107)
constexpr int GRUPO_CLAVE_BASE = 1, INDICE_CLAVE_BASE = 82;     // (0,1,82)

}  // namespace

int LeerNombresPuntosEnResultados(CVectorBloques<RegCadena>* lista, const char* fichero,
                                  char* mensajeCorto, char* mensajeLargo) {
  return LeerNombresConClave(GRUPO_CLAVE_PUNTO, INDICE_CLAVE_PUNTO, lista, fichero, mensajeCorto,
                             mensajeLargo);
}

int LeerNombresBasesEnResultados(CVectorBloques<RegCadena>* lista, const char* fichero,
                                 char* mensajeCorto, char* mensajeLargo) {
  return LeerNombresConClave(GRUPO_CLAVE_BASE, INDICE_CLAVE_BASE, lista, fichero, mensajeCorto,
                             mensajeLargo);
}

int ExisteNombreEnResultados(const char* nombre, const CVectorBloques<RegResultado>* resultados) {
  for (int i = 0; i < resultados->ObtenerNumElementos(); ++i) {
    const char* comentario = resultados->ConsultarElementoExistente(i)->comentario;
    if (TextosIguales(Palabra(comentario, 0).c_str(), nombre)) return 1;
  }
  return 0;
}

int PuntoRegistradoEnResultados(int* registrado, const char* nombre, const char* fichero,
                                char* mensajeCorto, char* mensajeLargo) {
  return NombreRegistrado(GRUPO_CLAVE_PUNTO, INDICE_CLAVE_PUNTO, registrado, nombre, fichero,
                          mensajeCorto, mensajeLargo);
}

int BaseRegistradaEnResultados(int* registrado, const char* nombre, const char* fichero,
                               char* mensajeCorto, char* mensajeLargo) {
  return NombreRegistrado(GRUPO_CLAVE_BASE, INDICE_CLAVE_BASE, registrado, nombre, fichero,
                          mensajeCorto, mensajeLargo);
}
