#include "core/FicheroConfEq.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/files.h"

const char* RutaFicheroConfEq() {
  static const std::string ruta = std::string(platform::kProgramFolderDevicePath) + "confeq.dat";
  return ruta.c_str();
}

int GuardarFicheroConfEq(const int* modo, const int* laser) {
  if (!modo || !laser) return 0;
  char contenido[32];
  std::snprintf(contenido, sizeof contenido, "%d\n%d\n", *modo, *laser);
  return platform::ReplaceFileContents(RutaFicheroConfEq(), contenido);
}

int LeerFicheroConfEq(int* modo, int* laser) {
  FILE* fichero = platform::OpenFile(RutaFicheroConfEq(), "r");
  if (!fichero) return 0;
  platform::LineReader lector(fichero);
  char linea1[256];  // lines of up to 255 characters, as the drivers write them
  char linea2[256];
  // A line cut at the end of the file (no line end) counts as not read.
  const bool leido =
      lector.ReadLine(linea1, sizeof linea1) && lector.ReadLine(linea2, sizeof linea2);
  std::fclose(fichero);
  if (!leido || linea2[0] == '\0' || linea2[std::strlen(linea2) - 1] != '\n') return 0;
  *modo = std::atoi(linea1);
  *laser = std::atoi(linea2);
  return 1;
}
