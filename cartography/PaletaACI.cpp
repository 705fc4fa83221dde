// The standard ACI palette of the DXF format, built from its structure: the hue wheel
// of indexes 10 to 249 holds 24 hues, each in five shades, each shade in a full tone
// (even index) and a light tone (odd index). A hue is the level 0 to 4 of each of red,
// green and blue; a shade turns a level into a channel value through its own ramps.
#include "cartography/EntidadMapa.h"

namespace {

// Channel value of a level 0..4 in the full tone and in the light tone of each shade.
constexpr int kTonoPleno[5][5] = {
    {0, 63, 127, 191, 255}, {0, 46, 94, 141, 189}, {0, 31, 64, 96, 129},
    {0, 25, 52, 78, 104},   {0, 19, 39, 59, 79},
};
constexpr int kTonoClaro[5][5] = {
    {170, 191, 212, 234, 255}, {126, 141, 157, 173, 189}, {86, 96, 107, 118, 129},
    {69, 78, 86, 95, 104},     {53, 59, 66, 73, 79},
};

// The 24 hues from red round to red: one channel climbs or falls a level at a time.
constexpr int kTonos[24][3] = {
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
};

constexpr COLORREF kPrimeros[10] = {
    RGB(0, 0, 0),   RGB(255, 0, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),  RGB(0, 255, 255),
    RGB(0, 0, 255), RGB(255, 0, 255), RGB(255, 255, 255), RGB(65, 65, 65), RGB(128, 128, 128),
};
constexpr int kGrises[6] = {51, 80, 105, 130, 190, 255};  // indexes 250 to 255

}  // namespace

COLORREF ColorPaletaACI(int indice) {
  if (indice < 0 || indice > 255) return RGB(0, 0, 0);
  if (indice < 10) return kPrimeros[indice];
  if (indice >= 250) {
    const int g = kGrises[indice - 250];
    return RGB(g, g, g);
  }
  const int tono = (indice - 10) / 10;
  const int sombra = (indice % 10) / 2;
  const int(*rampa)[5] = (indice % 2) ? kTonoClaro : kTonoPleno;
  const int* niveles = kTonos[tono];
  return RGB(rampa[sombra][niveles[0]], rampa[sombra][niveles[1]], rampa[sombra][niveles[2]]);
}
