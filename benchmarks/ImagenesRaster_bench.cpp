// Raster backgrounds of survey size made here: JPEG orthophotos of 1000 x 750, 2000 x 1500
// and 4000 x 3000 pixels (the first drawing decodes the whole image into its bitmap, a
// later drawing stretches a quarter of that bitmap onto a 240 x 320 view), and JPEG 2000
// images of 2000, 4000 and 8000 pixels square in tiles of 1024 with six resolution
// levels (the whole extent drawn into 240 x 240 pixels, and a 240 x 320 window at 1:1).
// And JPEG 2000 images without resolution levels of n x n cells (4,000 to 32,000, 82
// bytes each), their whole extent drawn into a 240 x 268 view.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cartography/images/ImagenesJPEG.h"
#include "platform/base/files.h"
#include "platform/base/ncsfile.h"
#include "platform/base/settings.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/display.h"
#include "tests/support/codestream_vacio.h"

// clang-format off
#include <jpeglib.h>
#include <openjpeg.h>
// clang-format on

namespace {

void Preparar() {
  static bool hecho = false;
  if (hecho) return;
  const std::string raiz =
      (std::filesystem::temp_directory_path() / "orvzq-bench-imagenes").string();
  std::filesystem::create_directories(raiz);
  platform::SetSetting("DeviceRoot", raiz);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::ui::Initialize();
  hecho = true;
}

unsigned char Muestra(int x, int y, int c) {
  return static_cast<unsigned char>((x * (3 + c) + y * (5 - c) + ((x / 64 + y / 64) % 2) * 90) &
                                    0xFF);
}

// A JPEG of w x h pixels, written once per size; its device path.
std::string Jpeg(int w, int h) {
  static std::map<int, std::string> hechos;
  if (hechos.count(w)) return hechos[w];
  Preparar();
  const std::string ruta = "\\orto" + std::to_string(w) + ".jpg";
  FILE* f = std::fopen(platform::NativePath(ruta.c_str()).c_str(), "wb");
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> fila(static_cast<size_t>(w) * 3);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) fila[x * 3 + c] = Muestra(x, y, c);
    JSAMPROW filas[1] = {fila.data()};
    jpeg_write_scanlines(&info, filas, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(f);
  hechos[w] = ruta;
  return ruta;
}

// A JPEG 2000 image of n x n pixels (lossy, 20:1), tiled 1024 x 1024 with six levels;
// encoded once per size, tile by tile.
std::string Jp2(int n) {
  static std::map<int, std::string> hechos;
  if (hechos.count(n)) return hechos[n];
  Preparar();
  const std::string ruta = "\\orto" + std::to_string(n) + ".j2k";
  const std::string nativa = platform::NativePath(ruta.c_str());
  if (!std::filesystem::exists(nativa)) {
    constexpr int kTesela = 1024;
    opj_cparameters_t p;
    opj_set_default_encoder_parameters(&p);
    p.tcp_numlayers = 1;
    p.tcp_rates[0] = 20;
    p.cp_disto_alloc = 1;
    p.irreversible = 1;
    p.numresolution = 6;
    p.tile_size_on = OPJ_TRUE;
    p.cp_tdx = p.cp_tdy = kTesela;
    opj_image_cmptparm_t comps[3];
    for (auto& c : comps) {
      c = opj_image_cmptparm_t{};
      c.dx = c.dy = 1;
      c.w = c.h = static_cast<OPJ_UINT32>(n);
      c.prec = 8;
    }
    opj_image_t* imagen = opj_image_tile_create(3, comps, OPJ_CLRSPC_SRGB);
    imagen->x1 = imagen->y1 = static_cast<OPJ_UINT32>(n);
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_J2K);
    opj_setup_encoder(codec, &p, imagen);
    opj_stream_t* flujo = opj_stream_create_default_file_stream(nativa.c_str(), OPJ_FALSE);
    opj_start_compress(codec, imagen, flujo);
    const int teselas = (n + kTesela - 1) / kTesela;
    std::vector<unsigned char> datos;
    for (int t = 0; t < teselas * teselas; ++t) {
      const int x0 = (t % teselas) * kTesela, y0 = (t / teselas) * kTesela;
      const int tw = std::min(kTesela, n - x0), th = std::min(kTesela, n - y0);
      datos.resize(static_cast<size_t>(tw) * th * 3);
      for (int c = 0; c < 3; ++c)
        for (int y = 0; y < th; ++y)
          for (int x = 0; x < tw; ++x)
            datos[(static_cast<size_t>(c) * th + y) * tw + x] = Muestra(x0 + x, y0 + y, c);
      opj_write_tile(codec, static_cast<OPJ_UINT32>(t), datos.data(),
                     static_cast<OPJ_UINT32>(datos.size()), flujo);
    }
    opj_end_compress(codec, flujo);
    opj_stream_destroy(flujo);
    opj_destroy_codec(codec);
    opj_image_destroy(imagen);
  }
  hechos[n] = ruta;
  return ruta;
}

// The size probe alone, as placing a background does.
void BM_JpegTamano(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
  const std::string ruta = Jpeg(w, h);
  char error[TAM_ERROR_IMAGEN];
  for (auto _ : state) {
    int ancho = 0, alto = 0;
    if (!LeerTamanoJPEG(ancho, alto, error, ruta.c_str()) || ancho != w || alto != h)
      state.SkipWithError("wrong size");
  }
}
BENCHMARK(BM_JpegTamano)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The first drawing: the size probe, then the decode into a bitmap of the image's size.
void BM_JpegPrimerDibujo(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
  const std::string ruta = Jpeg(w, h);
  char error[TAM_ERROR_IMAGEN];
  for (auto _ : state) {
    int ancho = 0, alto = 0;
    if (!LeerTamanoJPEG(ancho, alto, error, ruta.c_str())) state.SkipWithError(error);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, ancho, alto);
    CBitmap* anterior = dc.SelectObject(&bitmap);
    if (!CargarJPEGEnDC(&dc, error, ruta.c_str())) state.SkipWithError(error);
    dc.SelectObject(anterior);
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_JpegPrimerDibujo)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A later drawing: the decoded bitmap's lower-right quarter stretched onto the view.
void BM_JpegDibujoPosterior(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = w * 3 / 4;
  const std::string ruta = Jpeg(w, h);
  char error[TAM_ERROR_IMAGEN];
  CDC imagen, vista;
  imagen.CreateCompatibleDC(nullptr);
  vista.CreateCompatibleDC(nullptr);
  CBitmap bitmapImagen, bitmapVista;
  bitmapImagen.CreateCompatibleBitmap(&imagen, w, h);
  bitmapVista.CreateCompatibleBitmap(&vista, 240, 320);
  CBitmap* anteriorImagen = imagen.SelectObject(&bitmapImagen);
  CBitmap* anteriorVista = vista.SelectObject(&bitmapVista);
  if (!CargarJPEGEnDC(&imagen, error, ruta.c_str())) state.SkipWithError(error);
  for (auto _ : state)
    vista.StretchBlt(0, 0, 240, 320, &imagen, w / 2, h / 2, w / 2, h / 2, SRCCOPY);
  imagen.SelectObject(anteriorImagen);
  vista.SelectObject(anteriorVista);
}
BENCHMARK(BM_JpegDibujoPosterior)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The whole extent in 240 x 240 pixels, the image opened anew as a drawing does.
void BM_Jp2ExtensionCompleta(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string ruta = Jp2(n);
  const int bandas[3] = {0, 1, 2};
  std::vector<unsigned char> rgb;
  for (auto _ : state) {
    CNCSFile imagen;
    if (imagen.Open(ruta.c_str(), false, false) != NCS_SUCCESS) state.SkipWithError("open");
    imagen.SetView(3, bandas, 240, 240, 0, 0, n, n);
    if (imagen.ReadViewRGB(&rgb) != NCS_SUCCESS) state.SkipWithError("read");
    state.counters["nivel"] = imagen.ViewResolutionLevel();
  }
}
BENCHMARK(BM_Jp2ExtensionCompleta)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// A 240 x 320 window at 1:1 in the middle of the image.
void BM_Jp2Escala1a1(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string ruta = Jp2(n);
  const int bandas[3] = {0, 1, 2};
  std::vector<unsigned char> rgb;
  CNCSFile imagen;
  if (imagen.Open(ruta.c_str(), false, false) != NCS_SUCCESS) state.SkipWithError("open");
  const double x = n / 2.0, y = n / 2.0;
  for (auto _ : state) {
    imagen.SetView(3, bandas, 240, 320, x, y, x + 240, y + 320);
    if (imagen.ReadViewRGB(&rgb) != NCS_SUCCESS) state.SkipWithError("read");
  }
}
BENCHMARK(BM_Jp2Escala1a1)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The whole extent of an image without levels in a 240 x 268 view: "leida" 1 when the
// view was decoded, 0 when it was refused.
void BM_Jp2SinNiveles(benchmark::State& state) {
  Preparar();
  const auto n = static_cast<std::uint32_t>(state.range(0));
  const std::string ruta = "\\sin_niveles" + std::to_string(n) + ".j2k";
  platform::ReplaceFileContents(ruta.c_str(), testsupport::CodestreamVacio(n, n));
  const int bandas[3] = {0, 1, 2};
  std::vector<unsigned char> rgb;
  CNCSFile imagen;
  if (imagen.Open(ruta.c_str(), false, false) != NCS_SUCCESS) state.SkipWithError("open");
  for (auto _ : state) {
    const bool preparada = imagen.SetView(1, bandas, 240, 268, 0, 0, n, n) == NCS_SUCCESS;
    state.counters["leida"] = preparada && imagen.ReadViewRGB(&rgb) == NCS_SUCCESS;
  }
}
BENCHMARK(BM_Jp2SinNiveles)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
