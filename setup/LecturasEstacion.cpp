#include "setup/LecturasEstacion.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/Ficheros.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/RegistrosFichero.h"

namespace {

// Walks the field book's lines as its readers do, calling visitar(record number, record,
// line) for every line that is a record. False when the file cannot be read; a missing
// file is a field book without records.
template <class Visita>
bool RecorrerLecturas(const char* fichero, Visita visitar, std::string* texto) {
  texto->clear();
  if (!platform::FileExists(fichero)) return true;
  if (!platform::ReadFileContents(fichero, texto)) return false;
  int numero = 0;
  RecorrerLineasTexto(*texto, [&](const TrozoLinea& trozo) {
    char linea[TAM_LINEA_REGISTRO];
    CopiarLineaLeida(linea, *texto, trozo);
    if (!EsLineaRegistro(linea)) return;
    RegLectura lectura;
    if (LeerLineaLectura(&lectura, linea) != 1) return;
    visitar(numero++, lectura);
  });
  return true;
}

int Posicion(const int* registros, int n, int numero) {
  for (int i = 0; i < n; ++i)
    if (registros[i] == numero) return i;
  return -1;
}

}  // namespace

void FormatearLineaReferencia(char* linea, std::size_t size, const char* base, double hz, double v,
                              double distancia, double alturaPrisma, const char* codigo) {
  std::snprintf(linea, size, "E %s %0.4lf %0.4lf %0.3lf %0.3lf %s\n", base, hz, v, distancia,
                alturaPrisma, codigo ? codigo : "");
}

void FormatearLineaReferenciaAngular(char* linea, std::size_t size, const char* base, double hz,
                                     double v, double alturaPrisma) {
  std::snprintf(linea, size, "E %s %0.4lf %0.4lf - %0.3lf\n", base, hz, v, alturaPrisma);
}

int AnadirLineaLecturas(const char* fichero, const char* linea) {
  if (!fichero || !*fichero) return LINEA_SIN_ABRIR;
  FILE* prueba = AbrirFichero(fichero, "a");
  if (!prueba) return LINEA_SIN_ABRIR;
  CerrarFichero(prueba);
  if (!ComprobarLargoRegistro(linea)) return LINEA_SIN_ESCRIBIR;
  return platform::AppendToFile(fichero, linea, true) ? LINEA_ANADIDA : LINEA_SIN_ESCRIBIR;
}

int QuitarLecturasDeFichero(const char* fichero, const int* registros, int n,
                            const RegLectura* esperadas) {
  if (!fichero || !*fichero || n <= 0 || !platform::FileExists(fichero)) return 0;
  // First the check, on the file as it is: every record to remove is there and is the
  // reading the caller means.
  std::vector<bool> hallada(static_cast<std::size_t>(n), false);
  bool coinciden = true;
  std::string texto;
  bool leido = RecorrerLecturas(
      fichero,
      [&](int numero, const RegLectura& lectura) {
        const int i = Posicion(registros, n, numero);
        if (i < 0) return;
        hallada[static_cast<std::size_t>(i)] = true;
        if (lectura.tipo != TIPO_LECTURA_REFERENCIA ||
            !TextosIguales(lectura.nombre, esperadas[i].nombre))
          coinciden = false;
      },
      &texto);
  if (!leido || !coinciden) return 0;
  for (bool h : hallada)
    if (!h) return 0;
  // Then one rewrite without them.
  static const std::string nada;
  int numero = 0;
  return CopiarLineasCambiando(
      fichero, fichero,
      [&](char* linea, const TrozoLinea&) -> const std::string* {
        if (!EsLineaRegistro(linea)) return nullptr;
        char copia[TAM_LINEA_REGISTRO];
        std::memcpy(copia, linea, sizeof copia);
        RegLectura lectura;
        if (LeerLineaLectura(&lectura, copia) != 1) return nullptr;
        return Posicion(registros, n, numero++) >= 0 ? &nada : nullptr;
      },
      nullptr);
}

int ContarLecturasFichero(const char* fichero) {
  int cuenta = 0;
  std::string texto;
  if (!RecorrerLecturas(
          fichero, [&](int, const RegLectura&) { ++cuenta; }, &texto))
    return -1;
  return cuenta;
}
