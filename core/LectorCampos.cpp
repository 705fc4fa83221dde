#include "core/LectorCampos.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/Textos.h"
#include "platform/base/files.h"

CLectorCampos::CLectorCampos(const char* ruta, const char* separadores)
    : separadores(separadores ? separadores : "") {
  linea[0] = '\0';
  fichero = platform::OpenFile(ruta, "r");
  errores = fichero ? 0 : 1;
}

CLectorCampos::~CLectorCampos() {
  Cerrar();
}

void CLectorCampos::Cerrar() {
  if (fichero) std::fclose(fichero);
  fichero = nullptr;
}

int CLectorCampos::SiguienteLinea() {
  errores = 1;
  if (!fichero) return 0;
  platform::LineReader lector(fichero);
  if (!lector.ReadLine(linea, sizeof linea)) return 0;
  size_t largo = std::strlen(linea);
  if (largo && linea[largo - 1] == '\n') linea[largo - 1] = '\0';
  errores = 0;
  lineaNueva = 1;
  posicion = 0;
  return 1;
}

char* CLectorCampos::SiguienteCampo() {
  if (lineaNueva) {
    lineaNueva = 0;
    posicion = 0;
  }
  const int largo = static_cast<int>(std::strlen(linea + posicion)) + posicion;
  int inicio = posicion;
  while (inicio < largo && std::strchr(separadores, linea[inicio])) ++inicio;
  if (inicio >= largo) {
    posicion = largo;
    ++errores;
    return nullptr;
  }
  int fin = inicio;
  while (fin < largo && !std::strchr(separadores, linea[fin])) ++fin;
  // The separator that ends the field is cut, as a tokenizer does; the next search
  // starts behind it.
  if (fin < largo) {
    linea[fin] = '\0';
    posicion = fin + 1;
  } else {
    posicion = fin;
  }
  return linea + inicio;
}

int CLectorCampos::LeerEntero(int* valor) {
  char* campo = SiguienteCampo();
  if (!campo) return 0;
  *valor = static_cast<int>(std::strtol(campo, nullptr, 10));
  return 1;
}

int CLectorCampos::LeerReal(double* valor) {
  char* campo = SiguienteCampo();
  if (!campo) return 0;
  // A field that is no finite number leaves the value as it was.
  LeerNumeroDecimal(campo, valor);
  return 1;
}

int CLectorCampos::LeerRealFinito(double* valor) {
  char* campo = SiguienteCampo();
  return campo && LeerNumeroDecimal(campo, valor) ? 1 : 0;
}

int CLectorCampos::LeerEnteroEstricto(int* valor) {
  char* campo = SiguienteCampo();
  if (!campo) return 0;
  const char* digitos = campo + (*campo == '+' || *campo == '-');
  if (*digitos < '0' || *digitos > '9') return 0;
  char* fin = nullptr;
  errno = 0;
  const long leido = std::strtol(campo, &fin, 10);
  if (*fin != '\0' || errno == ERANGE || leido < INT_MIN || leido > INT_MAX) return 0;
  *valor = static_cast<int>(leido);
  return 1;
}

int CLectorCampos::LeerTexto(char* texto) {
  char* campo = SiguienteCampo();
  if (!campo) return 0;
  std::memmove(texto, campo, std::strlen(campo) + 1);
  return 1;
}

int CLectorCampos::LeerCampoSinSeparador(char* texto) {
  if (lineaNueva) {
    lineaNueva = 0;
    posicion = 0;
  }
  const int largo = static_cast<int>(std::strlen(linea + posicion)) + posicion;
  if (posicion >= largo) {
    ++errores;
    return 0;
  }
  std::memmove(texto, linea + posicion, static_cast<size_t>(largo - posicion) + 1);
  posicion = largo;
  return 1;
}

int CLectorCampos::ContarCampos() {
  char copia[sizeof linea];
  std::memcpy(copia, linea, sizeof linea);
  const int nuevaGuardada = lineaNueva;
  const int erroresGuardados = errores;
  const int posicionGuardada = posicion;
  int campos = 0;
  while (SiguienteCampo()) ++campos;
  std::memcpy(linea, copia, sizeof linea);
  lineaNueva = nuevaGuardada;
  errores = erroresGuardados;
  posicion = posicionGuardada;
  return campos;
}

int CLectorCampos::ContarLineas() {
  int lineas = 0;
  if (fichero) {
    platform::LineReader lector(fichero);
    char trozo[sizeof linea];
    while (lector.ReadLine(trozo, sizeof trozo)) ++lineas;
  }
  Cerrar();
  return lineas;
}
