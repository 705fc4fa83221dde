#include "core/FicherosCartografia.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "platform/base/files.h"

int EsFicheroDibujo(const char* ruta) {
  char nombre[TAM_RUTA];
  char extension[TAM_RUTA];
  std::snprintf(nombre, sizeof nombre, "%s", ruta ? ruta : "");
  ObtenerExtension(extension, nombre);
  return strcasecmp(extension, "dxf") == 0 || strcasecmp(extension, "flx") == 0 ||
         strcasecmp(extension, "dwg") == 0;
}

namespace {

// What separates the entries of the list.
constexpr const char* kSeparadoresCartografia = ",\r\n";

}  // namespace

int ComprobarRutaCartografia(const char* ruta) {
  if (ruta && std::strpbrk(ruta, kSeparadoresCartografia)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 64));
    return 0;
  }
  return 1;
}

void SepararFicherosCartografia(const char* lista, char* dibujo, int* hayDibujo,
                                CVectorBloques<RegCadena>* ficheros) {
  if (!lista) return;
  const char* separadores = kSeparadoresCartografia;
  bool primera = true;
  const char* p = lista;
  while (*p) {
    p += std::strspn(p, separadores);
    size_t largo = std::strcspn(p, separadores);
    if (largo == 0) break;
    char entrada[TAM_RUTA];
    std::snprintf(entrada, sizeof entrada, "%.*s", static_cast<int>(largo), p);
    p += largo;
    if (primera && EsFicheroDibujo(entrada)) {
      std::snprintf(dibujo, TAM_RUTA, "%s", entrada);
      *hayDibujo = 1;
    } else {
      ficheros->Anadir(RegCadena(entrada));
    }
    primera = false;
  }
}

int CacheDibujoCaducada(const char* ficheroDxf) {
  std::int64_t dibujo = 0;
  if (!ficheroDxf || !platform::FileModificationTime(ficheroDxf, &dibujo)) return 0;
  char cache[TAM_RUTA];
  std::snprintf(cache, sizeof cache, "%s", ficheroDxf);
  SustituirFinalCadena(cache, "bin");
  std::int64_t generada = 0;
  if (!platform::FileModificationTime(cache, &generada)) return 1;
  return generada < dibujo ? 1 : 0;
}
