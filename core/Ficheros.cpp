#include "core/Ficheros.h"

#include "core/CuadrosMensaje.h"
#include "platform/base/files.h"
#include "platform/base/system.h"

namespace {

int SePuedeAbrir(const char* ruta, const char* modo) {
  if (!ruta || !*ruta) return 0;
  FILE* fichero = platform::OpenFile(ruta, modo);
  if (!fichero) return 0;
  std::fclose(fichero);
  return 1;
}

}  // namespace

int ExisteFicheroTexto(const char* ruta) { return SePuedeAbrir(ruta, "rt"); }

int ComprobarExisteFichero(const char* ruta) { return SePuedeAbrir(ruta, "rb"); }

FILE* AbrirFicheroLecturaObligatorio(const char* ruta) {
  FILE* fichero = platform::OpenFile(ruta, "rt");
  if (fichero) return fichero;
  char texto[300];
  std::snprintf(texto, sizeof texto, "ERROR FATAL: Archivo %s no encontrado", ruta ? ruta : "");
  MostrarCuadroSimple(texto);
  platform::ExitProgram(1);
}

FILE* AbrirFicheroEscritura(const char* ruta) { return platform::OpenFile(ruta, "wt"); }

FILE* AbrirFichero(const char* ruta, const char* modo) { return platform::OpenFile(ruta, modo); }

void CerrarFichero(FILE* fichero) {
  if (fichero) std::fclose(fichero);
}

void EliminarFichero(const char* ruta) { DeleteFile(ruta); }
