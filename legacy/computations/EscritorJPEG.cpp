#include "legacy/computations/EscritorJPEG.h"

#include <jerror.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "core/CatalogoMensajes.h"
#include "legacy/computations/MapaBits24.h"
#include "platform/base/files.h"

char g_TextoErrorJPEG[JMSG_LENGTH_MAX] = "";

namespace {

constexpr int TAM_MENSAJE_JPEG = 512;

// The library's error manager and the way back into the writer.
struct ErrorJPEG {
  jpeg_error_mgr pub;
  std::jmp_buf salto;
};

void GuardarMensaje(j_common_ptr info) {
  char texto[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, texto);
  std::memcpy(g_TextoErrorJPEG, texto, sizeof g_TextoErrorJPEG);
}

[[noreturn]] void SalirPorError(j_common_ptr info) {
  (*info->err->output_message)(info);
  std::longjmp(reinterpret_cast<ErrorJPEG*>(info->err)->salto, 1);
}

void ReiniciarErrores(j_common_ptr info) {
  info->err->num_warnings = 0;
  info->err->msg_code = 0;
  g_TextoErrorJPEG[0] = '\0';
}

// The compression itself, between setjmp and any longjmp of the library: plain data
// only, no object with a destructor. 1 when the library neither failed nor spoke.
int Comprimir(FILE* f, int ancho, int alto, int calidad, const unsigned char* rgb) {
  jpeg_compress_struct info;
  ErrorJPEG error;
  info.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = SalirPorError;
  error.pub.output_message = GuardarMensaje;
  error.pub.reset_error_mgr = ReiniciarErrores;
  if (setjmp(error.salto)) {
    jpeg_destroy_compress(&info);
    return 0;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(ancho);
  info.image_height = static_cast<JDIMENSION>(alto);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, calidad, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t fila = static_cast<std::size_t>(ancho) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW linea = const_cast<JSAMPROW>(rgb + info.next_scanline * fila);
    jpeg_write_scanlines(&info, &linea, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return g_TextoErrorJPEG[0] == '\0' ? 1 : 0;
}

int Fallo(char* mensaje, const char* fichero) {
  if (mensaje != nullptr)
    std::snprintf(mensaje, TAM_MENSAJE_JPEG, "%s\n%s", ObtenerMensaje(0, 3, 90),
                  fichero != nullptr ? fichero : "");
  return 0;
}

}  // namespace

int GuardarJPEG(char* mensaje, const char* fichero, int ancho, int alto, int calidad,
                const unsigned char* rgb) {
  g_TextoErrorJPEG[0] = '\0';
  if (fichero == nullptr || rgb == nullptr || ancho <= 0 || alto <= 0)
    return Fallo(mensaje, fichero);
  platform::AtomicFile destino;
  FILE* f = destino.Open(fichero, "wb");
  if (f == nullptr) return Fallo(mensaje, fichero);
  if (!Comprimir(f, ancho, alto, calidad, rgb) || !destino.Commit()) {
    destino.Abort();
    return Fallo(mensaje, fichero);
  }
  return 1;
}

int GuardarBitmapJPEG(char* mensaje, const char* fichero, int calidad, HBITMAP bitmap) {
  CMapaBits24 mapa;
  if (!mapa.CopiarDeBitmap(bitmap)) return Fallo(mensaje, fichero);
  const int ancho = mapa.Ancho(), alto = mapa.Alto();
  auto* rgb = new (std::nothrow) unsigned char[static_cast<std::size_t>(ancho) * alto * 3];
  if (rgb == nullptr) return Fallo(mensaje, fichero);
  unsigned char* p = rgb;
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x, p += 3) {
      unsigned char bgr[3];
      mapa.ObtenerPixel(bgr, x, y);
      p[0] = bgr[2];
      p[1] = bgr[1];
      p[2] = bgr[0];
    }
  }
  const int resultado = GuardarJPEG(mensaje, fichero, ancho, alto, calidad, rgb);
  delete[] rgb;
  return resultado;
}

namespace {

struct OrigenMemoria {
  jpeg_source_mgr pub;
  const JOCTET* datos;
  std::size_t tamano;
};

// The end-of-image marker given to a decoder that asks past the end of the data.
const JOCTET FIN_IMAGEN[2] = {0xFF, JPEG_EOI};

void IniciarOrigen(j_decompress_ptr) {}

boolean LlenarBuffer(j_decompress_ptr info) {
  auto* origen = reinterpret_cast<OrigenMemoria*>(info->src);
  if (origen->datos != nullptr) {
    // The whole image, once.
    origen->pub.next_input_byte = origen->datos;
    origen->pub.bytes_in_buffer = origen->tamano;
    origen->datos = nullptr;
    if (origen->tamano > 0) return TRUE;
  }
  WARNMS(info, JWRN_JPEG_EOF);
  origen->pub.next_input_byte = FIN_IMAGEN;
  origen->pub.bytes_in_buffer = sizeof FIN_IMAGEN;
  return TRUE;
}

void SaltarDatos(j_decompress_ptr info, long n) {
  if (n <= 0) return;
  // At most to the end of what is left: the next read then asks for more.
  jpeg_source_mgr* src = info->src;
  const std::size_t salto = static_cast<std::size_t>(n) < src->bytes_in_buffer
                                ? static_cast<std::size_t>(n)
                                : src->bytes_in_buffer;
  src->next_input_byte += salto;
  src->bytes_in_buffer -= salto;
}

void TerminarOrigen(j_decompress_ptr) {}

}  // namespace

int PrepararOrigenMemoriaJPEG(j_decompress_ptr info, const unsigned char* datos, unsigned tamano) {
  if (info->src == nullptr || info->src->init_source != IniciarOrigen)
    info->src = static_cast<jpeg_source_mgr*>((*info->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(OrigenMemoria)));
  auto* origen = reinterpret_cast<OrigenMemoria*>(info->src);
  origen->pub.init_source = IniciarOrigen;
  origen->pub.fill_input_buffer = LlenarBuffer;
  origen->pub.skip_input_data = SaltarDatos;
  origen->pub.resync_to_restart = jpeg_resync_to_restart;
  origen->pub.term_source = TerminarOrigen;
  origen->pub.next_input_byte = nullptr;
  origen->pub.bytes_in_buffer = 0;
  origen->datos = datos;
  origen->tamano = tamano;
  return 1;
}
