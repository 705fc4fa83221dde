#include "cartography/images/ImagenesJPEG.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cartography/images/BufferBytes.h"
#include "platform/base/files.h"
#include "platform/ui/afxwin.h"

// Last: jpeglib.h needs FILE and size_t declared, and defines TRUE and FALSE as macros.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

// The library's error manager: a fatal error jumps back into DecodificarFilas, which
// is the only function that calls the library; nothing is printed.
struct ErrorJPEG {
  jpeg_error_mgr estandar;
  std::jmp_buf salto;
};

[[noreturn]] void SalirConError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJPEG*>(info->err)->salto, 1);
}

void SinSalida(j_common_ptr) {}

// Warnings pass silently, except the two of data that runs out before the last row: a
// file that ends early, and a scan whose coded data stops at a marker (a forged header
// announcing rows the file never had). The library would fill the rest with grey: that
// image is not whole, so it fails.
void Aviso(j_common_ptr info, int nivel) {
  const int codigo = info->err->msg_code;
  if (nivel < 0 && (codigo == JWRN_JPEG_EOF || codigo == JWRN_HIT_MARKER)) SalirConError(info);
}

// The library's error manager for one decompression: an error jumps back to the caller's
// setjmp, warnings go through Aviso, nothing is printed.
jpeg_error_mgr* ManejadorErrores(ErrorJPEG& error) {
  jpeg_std_error(&error.estandar);
  error.estandar.error_exit = SalirConError;
  error.estandar.output_message = SinSalida;
  error.estandar.emit_message = Aviso;
  return &error.estandar;
}

// CMYK as the image library of the reference tools takes it: Adobe files store the
// inks inverted; each channel is (255 - k) less its share of (255 - k).
void CmykARgb(const JSAMPLE* cmyk, unsigned char* rgb, int ancho, bool invertido) {
  for (int x = 0; x < ancho; ++x, cmyk += 4, rgb += 3) {
    int tinta[4];
    for (int k = 0; k < 4; ++k) tinta[k] = invertido ? 255 - cmyk[k] : cmyk[k];
    const int nk = 255 - tinta[3];
    for (int k = 0; k < 3; ++k) {
      const int t = tinta[k] * nk + 128;
      const int v = nk - (((t >> 8) + t) >> 8);
      rgb[k] = static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
  }
}

struct Decodificacion {
  int ancho = 0;
  int alto = 0;
  RegBufferBytes filas{};  // the rows, 3 bytes a pixel, top row first
};

// Reads the file's header into info, refusing (by the error manager's jump, to the caller's
// setjmp) an image of more than MAX_PIXELES_JPEG pixels.
void AbrirCabecera(jpeg_decompress_struct& info, FILE* fichero) {
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, fichero);
  jpeg_read_header(&info, TRUE);
  const std::int64_t pixeles = static_cast<std::int64_t>(info.image_width) * info.image_height;
  if (pixeles <= 0 || pixeles > MAX_PIXELES_JPEG)
    SalirConError(reinterpret_cast<j_common_ptr>(&info));
}

// Decodes the whole file into d.filas. 0 on any failure (the buffer is released then).
// Every jump of the error manager lands in this function's setjmp: it holds nothing with a
// destructor, and what it changes after setjmp is reached through the volatile pointer.
int DecodificarFilas(FILE* fichero, Decodificacion& resultado) {
  jpeg_decompress_struct info;
  ErrorJPEG error;
  unsigned char* volatile filaRgb = nullptr;
  Decodificacion* volatile d = &resultado;
  IniciarBufferBytes(d->filas, 1);
  info.err = ManejadorErrores(error);
  if (setjmp(error.salto)) {
    jpeg_destroy_decompress(&info);
    std::free(filaRgb);
    LiberarBufferBytes(d->filas);
    return 0;
  }
  AbrirCabecera(info, fichero);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  const int ancho = static_cast<int>(info.output_width);
  const std::int64_t largoFila = static_cast<std::int64_t>(ancho) * info.output_components;
  JSAMPARRAY fila = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              static_cast<JDIMENSION>(largoFila), 1);
  if (cmyk) filaRgb = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(ancho) * 3));
  if (cmyk && !filaRgb) SalirConError(reinterpret_cast<j_common_ptr>(&info));
  IniciarBufferBytes(d->filas, static_cast<std::int64_t>(ancho) * info.output_height);
  while (info.output_scanline < info.output_height) {
    if (jpeg_read_scanlines(&info, fila, 1) != 1)
      SalirConError(reinterpret_cast<j_common_ptr>(&info));
    const unsigned char* rgb = fila[0];
    if (cmyk) {
      CmykARgb(fila[0], filaRgb, ancho, info.saw_Adobe_marker);
      rgb = filaRgb;
    }
    if (!AnadirBufferBytes(d->filas, rgb, static_cast<std::int64_t>(ancho) * 3))
      SalirConError(reinterpret_cast<j_common_ptr>(&info));
  }
  d->ancho = ancho;
  d->alto = static_cast<int>(info.output_height);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::free(filaRgb);
  return 1;
}

// Reads the file's header alone (no row is decoded): width and height. 0 when the library
// cannot read it or the header announces more than MAX_PIXELES_JPEG pixels. Every jump of
// the error manager lands in this function's setjmp; it holds nothing with a destructor.
int LeerCabecera(FILE* fichero, int& ancho, int& alto) {
  jpeg_decompress_struct info;
  ErrorJPEG error;
  int* volatile w = &ancho;
  int* volatile h = &alto;
  info.err = ManejadorErrores(error);
  if (setjmp(error.salto)) {
    jpeg_destroy_decompress(&info);
    *w = *h = 0;
    return 0;
  }
  AbrirCabecera(info, fichero);
  // Unscaled, the decode's output is the image's own size.
  *w = static_cast<int>(info.image_width);
  *h = static_cast<int>(info.image_height);
  jpeg_destroy_decompress(&info);
  return 1;
}

// Opens and decodes the file; the texts of the failures.
int Decodificar(Decodificacion& d, char* error, const char* ruta) {
  FILE* fichero = ruta ? platform::OpenFile(ruta, "rb") : nullptr;
  if (!fichero) return TextoErrorImagen(error, 0, 9, 27, ruta);
  const int correcto = DecodificarFilas(fichero, d);
  std::fclose(fichero);
  if (!correcto) return TextoErrorImagen(error, 0, 9, 29, ruta);
  return 1;
}

}  // namespace

int LeerTamanoJPEG(int& ancho, int& alto, char* error, const char* ruta) {
  if (error) error[0] = '\0';
  ancho = alto = 0;
  FILE* fichero = ruta ? platform::OpenFile(ruta, "rb") : nullptr;
  if (!fichero) return TextoErrorImagen(error, 0, 9, 27, ruta);
  const int correcto = LeerCabecera(fichero, ancho, alto);
  std::fclose(fichero);
  if (!correcto) return TextoErrorImagen(error, 0, 9, 29, ruta);
  return 1;
}

int CargarJPEGEnDC(CDC* destino, char* error, const char* ruta) {
  if (error) error[0] = '\0';
  if (!destino || !destino->GetSafeHdc()) return TextoErrorImagen(error, 0, 9, 28, ruta);
  Decodificacion d;
  if (!Decodificar(d, error, ruta)) return 0;
  const int w = d.ancho, h = d.alto;
  const int wp = (w + 3) / 4 * 4;  // whole pixels to a multiple of 4: rows of whole words
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = wp;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(static_cast<std::int64_t>(wp) * h * 3);
  info.bmiHeader.biXPelsPerMeter = info.bmiHeader.biYPelsPerMeter = 3780;  // 96 dpi
  void* bits = nullptr;
  HDC dc = destino ? destino->GetSafeHdc() : nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bits) {
    if (dib) DeleteObject(dib);
    LiberarBufferBytes(d.filas);
    return TextoErrorImagenSeparado(error, 0, 4, 95, ruta);
  }
  const std::int64_t largo = static_cast<std::int64_t>(wp) * 3;
  const unsigned char* filas = DatosBufferBytes(d.filas);
  for (int k = 0; k < h; ++k) {
    const unsigned char* origen = filas + static_cast<std::int64_t>(k) * w * 3;
    unsigned char* fila = static_cast<unsigned char*>(bits) + (h - 1 - k) * largo;
    for (int j = 0; j < w; ++j, origen += 3, fila += 3) {
      fila[0] = origen[2];  // blue, green, red
      fila[1] = origen[1];
      fila[2] = origen[0];
    }
  }
  LiberarBufferBytes(d.filas);
  HDC memoria = CreateCompatibleDC(dc);
  if (!memoria) {
    DeleteObject(dib);
    return TextoErrorImagen(error, 0, 9, 28, ruta);
  }
  HGDIOBJ anterior = SelectObject(memoria, dib);
  BitBlt(dc, 0, 0, w, h, memoria, 0, 0, SRCCOPY);
  SelectObject(memoria, anterior);
  DeleteDC(memoria);
  DeleteObject(dib);
  return 1;
}
