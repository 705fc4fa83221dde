#include "legacy/computations/MapaBits24.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Pixels a metre of the section's header (96 dots an inch).
constexpr LONG PIXELES_POR_METRO = 3780;

}  // namespace

CMapaBits24::~CMapaBits24() {
  Destruir();
}

void CMapaBits24::Destruir() {
  if (bitmap == nullptr) return;
  LiberarDC();
  ::DeleteObject(bitmap);
  bitmap = nullptr;
  bits = nullptr;
  ancho = alto = anchoFila = 0;
}

int CMapaBits24::Crear(int nuevoAncho, int nuevoAlto) {
  Destruir();
  if (nuevoAncho <= 0 || nuevoAlto <= 0) return 0;
  const std::int64_t fila = (static_cast<std::int64_t>(nuevoAncho) + 3) / 4 * 4;
  if (fila * nuevoAlto * 3 > INT_MAX) return 0;
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  BITMAPINFOHEADER& h = info.bmiHeader;
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = static_cast<LONG>(fila);
  h.biHeight = nuevoAlto;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(fila * nuevoAlto * 3);
  h.biXPelsPerMeter = PIXELES_POR_METRO;
  h.biYPelsPerMeter = PIXELES_POR_METRO;
  HDC pantalla = ::GetDC(nullptr);
  void* memoriaPixeles = nullptr;
  HBITMAP nuevo = ::CreateDIBSection(pantalla, &info, DIB_RGB_COLORS, &memoriaPixeles, nullptr, 0);
  ::ReleaseDC(nullptr, pantalla);
  if (nuevo == nullptr || memoriaPixeles == nullptr) {
    if (nuevo != nullptr) ::DeleteObject(nuevo);
    return 0;
  }
  bitmap = nuevo;
  bits = static_cast<unsigned char*>(memoriaPixeles);
  ancho = nuevoAncho;
  alto = nuevoAlto;
  anchoFila = static_cast<int>(fila);
  return 1;
}

int CMapaBits24::CrearConColor(int nuevoAncho, int nuevoAlto, int color) {
  if (!Crear(nuevoAncho, nuevoAlto)) return 0;
  const unsigned char bgr[3] = {static_cast<unsigned char>(color & 0xFF),
                                static_cast<unsigned char>((color >> 8) & 0xFF),
                                static_cast<unsigned char>((color >> 16) & 0xFF)};
  for (int y = 0; y < alto; ++y) {
    unsigned char* p = bits + static_cast<std::size_t>(anchoFila) * y * 3;
    for (int x = 0; x < ancho; ++x, p += 3) std::memcpy(p, bgr, 3);
  }
  return 1;
}

int CMapaBits24::CopiarDeBitmap(HBITMAP origen) {
  BITMAP datos;
  std::memset(&datos, 0, sizeof datos);
  if (origen == nullptr || !::GetObject(origen, sizeof datos, &datos)) return 0;
  if (!Crear(datos.bmWidth, datos.bmHeight)) return 0;
  HDC dcOrigen = ::CreateCompatibleDC(nullptr);
  HDC dcDestino = ::CreateCompatibleDC(nullptr);
  HGDIOBJ antesOrigen = ::SelectObject(dcOrigen, origen);
  HGDIOBJ antesDestino = ::SelectObject(dcDestino, bitmap);
  const BOOL hecho = ::BitBlt(dcDestino, 0, 0, ancho, alto, dcOrigen, 0, 0, SRCCOPY);
  ::SelectObject(dcOrigen, antesOrigen);
  ::SelectObject(dcDestino, antesDestino);
  ::DeleteDC(dcOrigen);
  ::DeleteDC(dcDestino);
  return hecho ? 1 : 0;
}

int CMapaBits24::CopiarDeDC(CDC* origen, CRect zona) {
  if (origen == nullptr || !Crear(zona.right - zona.left, zona.bottom - zona.top)) return 0;
  CDC* dc = ObtenerDC();
  if (dc == nullptr) return 0;
  return dc->BitBlt(0, 0, ancho, alto, origen, zona.left, zona.top, SRCCOPY);
}

int CMapaBits24::CopiarDeRGB(const unsigned char* rgb, int nuevoAncho, int nuevoAlto) {
  if (rgb == nullptr || !Crear(nuevoAncho, nuevoAlto)) return 0;
  for (int y = 0; y < alto; ++y) {
    const unsigned char* s = rgb + static_cast<std::size_t>(ancho) * y * 3;
    unsigned char* d = bits + static_cast<std::size_t>(anchoFila) * (alto - y - 1) * 3;
    for (int x = 0; x < ancho; ++x, s += 3, d += 3) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
    }
  }
  return 1;
}

int CMapaBits24::Dibujar(CDC* destino, int x, int y) {
  LiberarDC();
  if (bitmap == nullptr || destino == nullptr) return 0;
  HDC dc = ::CreateCompatibleDC(destino->GetSafeHdc());
  if (dc == nullptr) return 0;
  HGDIOBJ antes = ::SelectObject(dc, bitmap);
  const BOOL hecho = ::BitBlt(destino->GetSafeHdc(), x, y, ancho, alto, dc, 0, 0, SRCCOPY);
  ::SelectObject(dc, antes);
  ::DeleteDC(dc);
  return hecho;
}

CDC* CMapaBits24::ObtenerDC() {
  if (memoria != nullptr) return memoria;
  if (bitmap == nullptr) return nullptr;
  auto* dc = new CDC;
  if (!dc->CreateCompatibleDC(nullptr)) {
    delete dc;
    return nullptr;
  }
  bitmapAnterior = ::SelectObject(dc->GetSafeHdc(), bitmap);
  memoria = dc;
  return memoria;
}

void CMapaBits24::LiberarDC() {
  if (memoria == nullptr) return;
  ::SelectObject(memoria->GetSafeHdc(), bitmapAnterior);
  memoria->DeleteDC();
  delete memoria;
  memoria = nullptr;
  bitmapAnterior = nullptr;
}

int CMapaBits24::ObtenerPixel(unsigned char bgr[3], int x, int y) const {
  if (bits == nullptr || x < 0 || y < 0 || x >= ancho || y >= alto) return 0;
  const unsigned char* p = bits + (static_cast<std::size_t>(anchoFila) * (alto - y - 1) + x) * 3;
  std::memcpy(bgr, p, 3);
  return 1;
}

HBITMAP CMapaBits24::SoltarBitmap() {
  LiberarDC();
  HBITMAP h = bitmap;
  bitmap = nullptr;
  bits = nullptr;
  ancho = alto = anchoFila = 0;
  return h;
}

HBITMAP CrearBitmapDesdeRGB(const unsigned char* rgb, int ancho, int alto) {
  CMapaBits24 temporal;
  if (!temporal.CopiarDeRGB(rgb, ancho, alto)) return nullptr;
  return temporal.SoltarBitmap();
}

void ConvertirColor15ARGB(RGBQUAD* destino, unsigned short color) {
  auto ampliar = [](int v) -> BYTE {
    return static_cast<BYTE>(v == 0 ? 0 : v == 31 ? 255 : 8 * v + 8);
  };
  destino->rgbBlue = ampliar(color & 0x1F);
  destino->rgbGreen = ampliar((color >> 5) & 0x1F);
  destino->rgbRed = ampliar((color >> 10) & 0x1F);
  destino->rgbReserved = 0;
}
