/*
 * Keeps a set of global colours, font names and heights in step with a small text file. Loading
 * walks the file in one fixed order, a section line and then its value lines, and stores each
 * value as it comes; saving builds the same order in memory and writes it out. The two sequences
 * must therefore change together. When the file can't be opened, loading saves the globals as they
 * stand, so they need sensible values beforehand.
 */
#include "instrument/ConfiguracionVentana.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/CuadrosMensaje.h"

// These starting values match RestablecerConfiguracionVentana; change both together.
COLORREF g_ColorFondoPopup = RGB(255, 255, 255);
char g_TipoLetraPopup[MAX_TIPO_LETRA + 1] = "Sans Serif";
int g_TamanoLetraPopup = 16;
COLORREF g_ColorLetraPopup = RGB(0, 0, 255);
COLORREF g_ColorBarraTitulo = RGB(0, 0, 255);
COLORREF g_ColorLetraBarraTitulo = RGB(255, 255, 255);
char g_TipoLetraBarraTitulo[MAX_TIPO_LETRA + 1] = "Sans Serif";
int g_TamanoLetraBarraTitulo = 16;
COLORREF g_ColorFondoVentana = RGB(255, 255, 255);

namespace {

constexpr int kLargoLinea = 256;  // a line is read with at most 255 characters
constexpr int kLargoRuta = 256;
const char kNombreFichero[] = "dlg.ini";

// The section lines as the file has them, in Windows-1252 ("\xF1" is ñ, "\xED" is í).
const char kFondoPopup[] = "[Color Fondo Popup]";
const char kTipoLetraPopup[] = "[Tipo Letra Popup]";
// A hex escape runs on over every hex digit after it; here "o" and "t" end it.
const char kTamanoLetraPopup[] = "[Tama\xF1o Letra Popup]";
const char kLetraPopup[] = "[Color Letra Popup]";
const char kBarraTitulo[] = "[Color Barra T\xEDtulo]";
const char kLetraBarraTitulo[] = "[Color Letra Barra T\xEDtulo]";
const char kTipoLetraBarraTitulo[] = "[Tipo Letra Barra T\xEDtulo]";
const char kTamanoLetraBarraTitulo[] = "[Tama\xF1o Letra Barra Titulo]";
const char kFondoVentana[] = "[Color Fondo Ventana]";

// One line without its line end; false at end of file.
bool LeerLinea(platform::LineReader* lector, char* linea) {
  if (!lector->ReadLine(linea, kLargoLinea)) return false;
  linea[std::strcspn(linea, "\n")] = '\0';
  return true;
}

// Consumes the section line without comparing its text: position alone decides which value
// follows, so a renamed section still loads but a swapped one lands in the wrong global.
bool LeerSeccion(platform::LineReader* lector) {
  char linea[kLargoLinea];
  return LeerLinea(lector, linea);
}

// Three separate statements fix the reading order, which operands of one expression would not. 10,
// 20 and 30 give 10 + 5120 + 1966080 = 1971210. Missing components count as 0, so a file ending
// after "R=10" yields 10.
COLORREF LeerColor(platform::LineReader* lector) {
  const int rojo = LeerComponenteColor(lector);
  const int verde = LeerComponenteColor(lector);
  const int azul = LeerComponenteColor(lector);
  return static_cast<COLORREF>(rojo + 256 * verde + 65536 * azul);
}

// A font name or height line; false when it is missing or has no text.
bool LeerValor(platform::LineReader* lector, char* linea) {
  return LeerLinea(lector, linea) && linea[0] != '\0';
}

// A longer name is cut at 67 bytes.
void CopiarNombre(char* destino, const char* origen) {
  const std::size_t largo = std::min<std::size_t>(std::strlen(origen), MAX_TIPO_LETRA);
  std::memcpy(destino, origen, largo);
  destino[largo] = '\0';
}

void EscribirColor(std::string* texto, COLORREF color) {
  char linea[64];
  // Undoes the packing in LeerColor: 1971210 gives R=10, G=20 and B=30 again.
  std::snprintf(linea, sizeof linea, "R=%d\nG=%d\nB=%d\n", static_cast<int>(color % 256),
                static_cast<int>((color / 256) % 256), static_cast<int>((color / 65536) % 256));
  *texto += linea;
}

void EscribirEntero(std::string* texto, int valor) {
  char linea[32];
  std::snprintf(linea, sizeof linea, "%d\n", valor);
  *texto += linea;
}

std::string RutaFichero(const char* carpeta) {
  // The name is appended directly, so the folder must bring its own trailing separator. With the 7
  // characters of "dlg.ini", a folder of 249 still passes and one of 250 falls back.
  if (carpeta && carpeta[0] && std::strlen(carpeta) + std::strlen(kNombreFichero) <= kLargoRuta) {
    return std::string(carpeta) + kNombreFichero;
  }
  return std::string("windows\\") + kNombreFichero;
}

}  // namespace

void RestablecerConfiguracionVentana() {
  g_ColorFondoPopup = RGB(255, 255, 255);
  CopiarNombre(g_TipoLetraPopup, "Sans Serif");
  g_TamanoLetraPopup = 16;
  g_ColorLetraPopup = RGB(0, 0, 255);
  g_ColorBarraTitulo = RGB(0, 0, 255);
  g_ColorLetraBarraTitulo = RGB(255, 255, 255);
  CopiarNombre(g_TipoLetraBarraTitulo, "Sans Serif");
  g_TamanoLetraBarraTitulo = 16;
  g_ColorFondoVentana = RGB(255, 255, 255);
}

// Uses up one line, whatever it holds. The letter before "=" is never looked at, so R, G and B are
// told apart by order only.
int LeerComponenteColor(platform::LineReader* lector) {
  char linea[kLargoLinea];
  if (!lector || !LeerLinea(lector, linea)) return 0;
  const char* igual = std::strchr(linea, '=');
  if (!igual || !igual[1]) return 0;
  // Kept modulo 256 as a byte is: 300 gives 44 and -1 gives 255.
  return ((std::atoi(igual + 1) % 256) + 256) % 256;
}

void CargarConfiguracionVentana(const char* carpeta) {
  const std::string ruta = RutaFichero(carpeta);
  FILE* fichero = platform::OpenFile(ruta.c_str(), "rb");
  if (!fichero) {
    // The resolved path is passed on, so the new file appears where the next load will look.
    GuardarConfiguracionVentana(ruta.c_str());
    return;
  }
  platform::LineReader lector(fichero);
  char linea[kLargoLinea];
  // Each step stops the reading at a missing line: what was read stays in force.
  [&] {
    if (!LeerSeccion(&lector)) return;
    g_ColorFondoPopup = LeerColor(&lector);
    // The section line must be consumed before the value, hence the order of the two calls. An
    // empty value ends the loading too, leaving this and all later settings unchanged.
    if (!LeerSeccion(&lector) || !LeerValor(&lector, linea)) return;
    CopiarNombre(g_TipoLetraPopup, linea);
    if (!LeerSeccion(&lector) || !LeerValor(&lector, linea)) return;
    // Text that doesn't start with a number gives 0.
    g_TamanoLetraPopup = std::atoi(linea);
    if (!LeerSeccion(&lector)) return;
    g_ColorLetraPopup = LeerColor(&lector);
    if (!LeerSeccion(&lector)) return;
    g_ColorBarraTitulo = LeerColor(&lector);
    if (!LeerSeccion(&lector)) return;
    g_ColorLetraBarraTitulo = LeerColor(&lector);
    if (!LeerSeccion(&lector) || !LeerValor(&lector, linea)) return;
    CopiarNombre(g_TipoLetraBarraTitulo, linea);
    if (!LeerSeccion(&lector) || !LeerValor(&lector, linea)) return;
    g_TamanoLetraBarraTitulo = std::atoi(linea);
    if (!LeerSeccion(&lector)) return;
    g_ColorFondoVentana = LeerColor(&lector);
  }();
  std::fclose(fichero);
}

int GuardarConfiguracionVentana(const char* ruta) {
  // Five colours of four lines and four single values of two make the 28 lines.
  std::string texto;
  texto += std::string(kFondoPopup) + "\n";
  EscribirColor(&texto, g_ColorFondoPopup);
  texto += std::string(kTipoLetraPopup) + "\n" + g_TipoLetraPopup + "\n";
  texto += std::string(kTamanoLetraPopup) + "\n";
  EscribirEntero(&texto, g_TamanoLetraPopup);
  texto += std::string(kLetraPopup) + "\n";
  EscribirColor(&texto, g_ColorLetraPopup);
  texto += std::string(kBarraTitulo) + "\n";
  EscribirColor(&texto, g_ColorBarraTitulo);
  texto += std::string(kLetraBarraTitulo) + "\n";
  EscribirColor(&texto, g_ColorLetraBarraTitulo);
  texto += std::string(kTipoLetraBarraTitulo) + "\n" + g_TipoLetraBarraTitulo + "\n";
  texto += std::string(kTamanoLetraBarraTitulo) + "\n";
  EscribirEntero(&texto, g_TamanoLetraBarraTitulo);
  texto += std::string(kFondoVentana) + "\n";
  EscribirColor(&texto, g_ColorFondoVentana);
  // A null path ends in the same message box as a failed write.
  if (!ruta || !platform::ReplaceFileContents(ruta, texto)) {
    MostrarCuadroSimple("Error al crear fichero de configuración de ventana");
    return 0;
  }
  return 1;
}
