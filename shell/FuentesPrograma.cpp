/*
 * Adds and removes the fonts as one set. Both operations list the folder through the same helper,
 * and the flag they share keeps additions and removals paired, since Windows counts each addition
 * of a font.
 */
#include "shell/FuentesPrograma.h"

#include <string>
#include <vector>

#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/ui/wingdi.h"
#include "platform/ui/winuser.h"

int g_FuentesCargadas = 0;

namespace {

// The paths of the font files, "%sfonts\%s", whatever the length of their names.
std::vector<std::string> FicherosFuentes() {
  // The program folder must already end in a backslash, because none is put in before "fonts".
  const std::string carpeta = std::string(g_CarpetaPrograma) + "fonts\\";
  std::vector<std::string> rutas;
  for (const platform::FoundFile& fichero : platform::FindFiles((carpeta + "*.ttf").c_str())) {
    if (!fichero.folder) rutas.push_back(carpeta + fichero.name);
  }
  return rutas;
}

}  // namespace

int CargarFuentesPrograma() {
  if (g_FuentesCargadas) return 1;
  for (const std::string& ruta : FicherosFuentes()) AddFontResource(ruta.c_str());
  g_FuentesCargadas = 1;
  return 1;
}

int EliminarFuentesPrograma() {
  if (!g_FuentesCargadas) return 1;
  for (const std::string& ruta : FicherosFuentes()) {
    if (RemoveFontResource(ruta.c_str())) SendMessage(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
  }
  g_FuentesCargadas = 0;
  return 1;
}
