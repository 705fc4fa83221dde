// The stations scratch file.
#include "legacy/screens/EstacionesTemporales.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "platform/base/files.h"

const char g_CarpetaLecturas[] = "lecturas";

namespace {

constexpr const char* kSeparadores = " \t";

}  // namespace

int RutaEstacionesTemporales(char* ruta, int tamano) {
  // snprintf returns the length without the terminator, so the length must be strictly below
  // tamano: with room for 20 bytes, 19 characters fit and 20 do not. A negative result is a
  // formatting error.
  const int largo = std::snprintf(ruta, static_cast<size_t>(tamano), "%s%s.$$$",
                                  g_CarpetaPrograma, g_CarpetaLecturas);
  return largo > 0 && largo < tamano ? 1 : 0;
}

// Reads line by line until the first match. *punto is written only on success, so the caller's
// value survives a 0.
int BuscarEstacionTemporal(const char* nombre, RegPunto3D* punto) {
  char ruta[TAM_RUTA];
  if (!nombre || !RutaEstacionesTemporales(ruta, sizeof ruta)) return 0;
  FILE* fichero = platform::OpenFile(ruta, "r");
  if (!fichero) return 0;
  platform::LineReader lector(fichero);
  std::string linea;
  bool terminada = false;
  int encontrada = 0;
  // A line that comes back with terminada false ends the search without being examined.
  while (!encontrada && lector.ReadLine(&linea, &terminada) && terminada) {
    // strtok_r writes terminators into the text it splits, so it works on a mutable copy.
    std::vector<char> texto(linea.begin(), linea.end());
    texto.push_back('\0');
    char* resto = nullptr;
    const char* primera = strtok_r(texto.data(), kSeparadores, &resto);
    if (!primera || CompararSinMayusculas(primera, nombre) != 0) continue;
    double valores[3];
    int leidos = 0;
    for (; leidos < 3; ++leidos) {
      const char* palabra = strtok_r(nullptr, kSeparadores, &resto);
      if (!palabra || !LeerNumeroDecimal(palabra, &valores[leidos])) break;
    }
    // A matching name with too few numbers, such as "E1 100 200", stops at leidos = 2 and the
    // search goes on, so a later complete line for E1 can still be found.
    if (leidos == 3) {
      *punto = RegPunto3D{valores[0], valores[1], valores[2]};
      encontrada = 1;
    }
  }
  std::fclose(fichero);
  return encontrada;
}

int VaciarEstacionesTemporales() {
  char ruta[TAM_RUTA];
  if (!RutaEstacionesTemporales(ruta, sizeof ruta)) return 0;
  FILE* fichero = platform::OpenFile(ruta, "w");
  if (!fichero) return 0;
  // The result of fclose counts too, since a write error may show only on closing.
  return std::fclose(fichero) == 0 ? 1 : 0;
}
