#include "platform/base/ncsfile.h"

#include <openjpeg.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/base/files.h"

namespace {

// The JP2 signature box and the start of a bare codestream (SOC, SIZ).
const unsigned char kFirmaJp2[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
const unsigned char kFirmaJ2k[4] = {0xFF, 0x4F, 0xFF, 0x51};
// The GeoJP2 box's UUID.
const unsigned char kUuidGeoJp2[16] = {0xB1, 0x4B, 0xF8, 0xBD, 0x08, 0x3D, 0x4B, 0x43,
                                       0xA5, 0xAE, 0x8C, 0xD7, 0xD5, 0xA6, 0xCE, 0x03};

void Silencio(const char*, void*) {}

// ---- GeoJP2 ------------------------------------------------------------------

// A GeoTIFF read from memory, every access checked against its size.
class Tiff {
 public:
  explicit Tiff(std::vector<unsigned char> datos) : d_(std::move(datos)) {
    if (d_.size() < 8) return;
    little_ = d_[0] == 'I' && d_[1] == 'I';
    if (!little_ && !(d_[0] == 'M' && d_[1] == 'M')) return;
    if (U16(2) != 42) return;
    ifd_ = U32(4);
    valido_ = ifd_ + 2 <= d_.size();
  }
  bool Valido() const { return valido_; }

  // The values of a tag as doubles (SHORT, LONG and DOUBLE tags); empty when absent.
  std::vector<double> Numeros(int tag) const {
    std::vector<double> valores;
    size_t posicion = 0, cuenta = 0;
    int tipo = 0;
    if (!Buscar(tag, &tipo, &cuenta, &posicion)) return valores;
    const size_t tamano = tipo == 3 ? 2 : tipo == 4 ? 4 : tipo == 12 ? 8 : 0;
    if (!tamano || cuenta > (d_.size() - std::min(posicion, d_.size())) / tamano) return valores;
    for (size_t i = 0; i < cuenta; ++i) {
      const size_t p = posicion + i * tamano;
      valores.push_back(tipo == 3 ? U16(p) : tipo == 4 ? U32(p) : F64(p));
    }
    return valores;
  }
  std::string Texto(int tag) const {
    size_t posicion = 0, cuenta = 0;
    int tipo = 0;
    if (!Buscar(tag, &tipo, &cuenta, &posicion) || tipo != 2 || posicion > d_.size() ||
        cuenta > d_.size() - posicion)
      return std::string();
    return std::string(reinterpret_cast<const char*>(d_.data()) + posicion, cuenta);
  }

 private:
  bool Buscar(int tag, int* tipo, size_t* cuenta, size_t* posicion) const {
    if (!valido_) return false;
    const size_t n = U16(ifd_);
    for (size_t i = 0; i < n && ifd_ + 2 + 12 * (i + 1) <= d_.size(); ++i) {
      const size_t e = ifd_ + 2 + 12 * i;
      if (static_cast<int>(U16(e)) != tag) continue;
      *tipo = U16(e + 2);
      *cuenta = U32(e + 4);
      const size_t tamano = *tipo == 3 ? 2 : *tipo == 4 ? 4 : *tipo == 12 ? 8 : 1;
      // Values of four bytes or fewer stand in the entry itself.
      *posicion = *cuenta * tamano <= 4 ? e + 8 : U32(e + 8);
      return true;
    }
    return false;
  }
  std::uint32_t Byte(size_t p) const { return p < d_.size() ? d_[p] : 0; }
  std::uint32_t U16(size_t p) const {
    return little_ ? Byte(p) | Byte(p + 1) << 8 : Byte(p) << 8 | Byte(p + 1);
  }
  std::uint32_t U32(size_t p) const {
    return little_ ? U16(p) | U16(p + 2) << 16 : U16(p) << 16 | U16(p + 2);
  }
  double F64(size_t p) const {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
      const std::uint64_t b = Byte(p + (little_ ? i : 7 - i));
      bits |= b << (8 * i);
    }
    double valor;
    std::memcpy(&valor, &bits, sizeof valor);
    return valor;
  }

  std::vector<unsigned char> d_;
  bool little_ = true;
  bool valido_ = false;
  size_t ifd_ = 0;
};

// GeoTIFF tags and keys.
constexpr int kEscalaPixel = 33550;
constexpr int kPuntoEnlace = 33922;
constexpr int kTransformacion = 34264;
constexpr int kDirectorioClaves = 34735;
constexpr int kParametrosTexto = 34737;
constexpr int kTipoModelo = 1024;  // 1 projected, 2 geographic
constexpr int kTipoRaster = 1025;  // 1 pixel is area, 2 pixel is point
constexpr int kTipoGeografico = 2048;
constexpr int kCitaGeografica = 2049;
constexpr int kTipoProyectado = 3072;
constexpr int kUnidadesLineales = 3076;

bool EsPie(int unidad) {  // international, US survey, Clarke's and British feet
  return unidad == 9002 || unidad == 9003 || unidad == 9005 || unidad == 9070 || unidad == 9080;
}

// The content of the first GeoJP2 box of a JP2 file; empty when there is none.
std::vector<unsigned char> CajaGeoJp2(FILE* f) {
  std::vector<unsigned char> contenido;
  long posicion = 0;
  for (int cajas = 0; cajas < 10000; ++cajas) {
    unsigned char cabecera[16];
    if (std::fseek(f, posicion, SEEK_SET) != 0 || std::fread(cabecera, 1, 8, f) != 8) break;
    std::uint64_t largo =
        (std::uint64_t{cabecera[0]} << 24) | (cabecera[1] << 16) | (cabecera[2] << 8) | cabecera[3];
    long datos = posicion + 8;
    if (largo == 1) {  // a 64-bit length follows the type
      if (std::fread(cabecera + 8, 1, 8, f) != 8) break;
      largo = 0;
      for (int i = 8; i < 16; ++i) largo = largo << 8 | cabecera[i];
      datos += 8;
    }
    if (largo == 0) break;  // the last box runs to the end of the file: the codestream
    if (largo < static_cast<std::uint64_t>(datos - posicion)) break;
    if (std::memcmp(cabecera + 4, "uuid", 4) == 0 && largo >= 24 &&
        largo - (datos - posicion) < (64u << 20)) {
      std::vector<unsigned char> caja(largo - (datos - posicion));
      if (std::fread(caja.data(), 1, caja.size(), f) == caja.size() &&
          std::memcmp(caja.data(), kUuidGeoJp2, 16) == 0) {
        contenido.assign(caja.begin() + 16, caja.end());
        break;
      }
    }
    posicion += static_cast<long>(largo);
  }
  return contenido;
}

// Fills the georeference of the file information from a GeoJP2 box.
void LeerGeorreferencia(const std::vector<unsigned char>& caja, NCSFileViewFileInfoEx* info,
                        std::string* datum, std::string* proyeccion) {
  *datum = *proyeccion = "RAW";
  info->eCellSizeUnits = ECW_CELL_UNITS_INVALID;
  const Tiff tiff(caja);
  if (!tiff.Valido()) return;
  const std::vector<double> escala = tiff.Numeros(kEscalaPixel);
  const std::vector<double> enlace = tiff.Numeros(kPuntoEnlace);
  const std::vector<double> matriz = tiff.Numeros(kTransformacion);
  if (matriz.size() >= 16) {
    info->fCellIncrementX = matriz[0];
    info->fCellIncrementY = matriz[5];
    info->fOriginX = matriz[3];
    info->fOriginY = matriz[7];
  } else if (escala.size() >= 2 && enlace.size() >= 6) {
    info->fCellIncrementX = escala[0];
    info->fCellIncrementY = -escala[1];
    info->fOriginX = enlace[3] - enlace[0] * escala[0];
    info->fOriginY = enlace[4] + enlace[1] * escala[1];
  } else {
    return;
  }
  // The GeoKeys: a header of four shorts, then four shorts a key (id, where, count, value).
  const std::vector<double> claves = tiff.Numeros(kDirectorioClaves);
  const std::string textos = tiff.Texto(kParametrosTexto);
  int modelo = 0, raster = 1, geografico = 0, proyectado = 0, unidades = 0;
  std::string cita;
  for (size_t i = 4; i + 3 < claves.size(); i += 4) {
    const int id = static_cast<int>(claves[i]);
    const int donde = static_cast<int>(claves[i + 1]);
    const int valor = static_cast<int>(claves[i + 3]);
    if (donde == kParametrosTexto && id == kCitaGeografica) {
      const size_t cuenta = static_cast<size_t>(claves[i + 2]);
      if (static_cast<size_t>(valor) < textos.size())
        cita = textos.substr(valor, std::min(cuenta, textos.size() - valor));
      continue;
    }
    if (donde != 0) continue;
    if (id == kTipoModelo) modelo = valor;
    if (id == kTipoRaster) raster = valor;
    if (id == kTipoGeografico) geografico = valor;
    if (id == kTipoProyectado) proyectado = valor;
    if (id == kUnidadesLineales) unidades = valor;
  }
  if (raster == 2) {  // the tie point is a cell's centre: the corner lies half a cell off
    info->fOriginX -= info->fCellIncrementX / 2;
    info->fOriginY -= info->fCellIncrementY / 2;
  }
  while (!cita.empty() && (cita.back() == '|' || cita.back() == '\0')) cita.pop_back();
  *datum = !cita.empty()     ? cita
           : geografico != 0 ? "EPSG:" + std::to_string(geografico)
                             : std::string();
  if (modelo == 2) {
    info->eCellSizeUnits = ECW_CELL_UNITS_DEGREES;
    *proyeccion = "GEODETIC";
  } else {
    *proyeccion = proyectado ? "EPSG:" + std::to_string(proyectado) : std::string();
    info->eCellSizeUnits = unidades == 9001  ? ECW_CELL_UNITS_METERS
                           : EsPie(unidades) ? ECW_CELL_UNITS_FEET
                                             : ECW_CELL_UNITS_UNKNOWN;
  }
}

// ---- OpenJPEG ----------------------------------------------------------------

// A decompressor on the file with its header read; everything released on destruction.
class Decodificador {
 public:
  Decodificador(const std::string& ruta, bool codestream, int reducir) {
    flujo_ = opj_stream_create_default_file_stream(ruta.c_str(), OPJ_TRUE);
    codec_ = opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    if (!flujo_ || !codec_) return;
    opj_set_error_handler(codec_, Silencio, nullptr);
    opj_set_warning_handler(codec_, Silencio, nullptr);
    opj_set_info_handler(codec_, Silencio, nullptr);
    opj_dparameters_t parametros;
    opj_set_default_decoder_parameters(&parametros);
    parametros.cp_reduce = static_cast<OPJ_UINT32>(reducir);
    listo_ = opj_setup_decoder(codec_, &parametros) && opj_read_header(flujo_, codec_, &imagen_);
  }
  ~Decodificador() {
    if (imagen_) opj_image_destroy(imagen_);
    if (codec_) opj_destroy_codec(codec_);
    if (flujo_) opj_stream_destroy(flujo_);
  }
  Decodificador(const Decodificador&) = delete;
  Decodificador& operator=(const Decodificador&) = delete;

  bool Listo() const { return listo_; }
  opj_image_t* Imagen() const { return imagen_; }
  int Resoluciones() const {
    opj_codestream_info_v2_t* info = opj_get_cstr_info(codec_);
    int n = info && info->m_default_tile_info.tccp_info
                ? static_cast<int>(info->m_default_tile_info.tccp_info[0].numresolutions)
                : 1;
    opj_destroy_cstr_info(&info);
    return std::max(n, 1);
  }
  bool Decodificar(int x0, int y0, int x1, int y1) {
    return opj_set_decode_area(codec_, imagen_, x0, y0, x1, y1) &&
           opj_decode(codec_, flujo_, imagen_) && opj_end_decompress(codec_, flujo_);
  }

 private:
  opj_stream_t* flujo_ = nullptr;
  opj_codec_t* codec_ = nullptr;
  opj_image_t* imagen_ = nullptr;
  bool listo_ = false;
};

bool ExtensionEcw(const std::string& ruta) {
  return ruta.size() >= 4 && strcasecmp(ruta.c_str() + ruta.size() - 4, ".ecw") == 0;
}

// A decoded sample brought to 8 bits.
unsigned char Muestra(const opj_image_comp_t& c, int x, int y) {
  int v = c.data[static_cast<size_t>(y) * c.w + x];
  if (c.sgnd) v += 1 << (c.prec - 1);
  if (c.prec > 8) v >>= c.prec - 8;
  if (c.prec < 8) v <<= 8 - c.prec;
  return static_cast<unsigned char>(std::clamp(v, 0, 255));
}

}  // namespace

const char* NCSGetErrorText(NCSError error) {
  switch (error) {
    case NCS_SUCCESS:
      return "No error";
    case NCS_FILE_NOT_FOUND:
      return "File not found";
    case NCS_FILE_OPEN_FAILED:
      return "File could not be opened";
    case NCS_FILE_INVALID:
      return "Not a valid JPEG 2000 file";
    case NCS_FILE_FORMAT_NOT_SUPPORTED:
      return "File format not supported";
    case NCS_FILE_NOT_OPEN:
      return "File not open";
    case NCS_INVALID_PARAMETER:
      return "Invalid parameter";
    case NCS_COULDNT_ALLOC_MEMORY:
      return "Could not allocate memory";
    case NCS_FILE_IO_ERROR:
      return "Error reading the file";
  }
  return "Unknown error";
}

CNCSFile::~CNCSFile() {
  Close(true);
}

NCSError CNCSFile::Open(const char* devicePath, bool progressive, bool write) {
  Close(true);
  if (!devicePath || !*devicePath || progressive || write) return NCS_INVALID_PARAMETER;
  if (!platform::FileExists(devicePath)) return NCS_FILE_NOT_FOUND;
  FILE* f = platform::OpenFile(devicePath, "rb");
  if (!f) return NCS_FILE_OPEN_FAILED;
  const std::string ruta = platform::NativePath(devicePath);
  unsigned char firma[12] = {};
  const size_t leidos = std::fread(firma, 1, sizeof firma, f);
  const bool jp2 = leidos == 12 && std::memcmp(firma, kFirmaJp2, 12) == 0;
  const bool j2k = leidos >= 4 && std::memcmp(firma, kFirmaJ2k, 4) == 0;
  if (!jp2 && !j2k) {
    std::fclose(f);
    return ExtensionEcw(ruta) ? NCS_FILE_FORMAT_NOT_SUPPORTED : NCS_FILE_INVALID;
  }
  const std::vector<unsigned char> geo = jp2 ? CajaGeoJp2(f) : std::vector<unsigned char>();
  std::fclose(f);

  Decodificador decodificador(ruta, j2k, 0);
  if (!decodificador.Listo()) return NCS_FILE_INVALID;
  const opj_image_t* imagen = decodificador.Imagen();
  if (imagen->numcomps == 0 || imagen->x1 <= imagen->x0 || imagen->y1 <= imagen->y0)
    return NCS_FILE_INVALID;
  info_ = NCSFileViewFileInfoEx();
  info_.nSizeX = imagen->x1 - imagen->x0;
  info_.nSizeY = imagen->y1 - imagen->y0;
  info_.nBands = static_cast<std::uint16_t>(imagen->numcomps);
  LeerGeorreferencia(geo, &info_, &datum_, &projection_);
  info_.szDatum = datum_.c_str();
  info_.szProjection = projection_.c_str();
  resolutions_ = decodificador.Resoluciones();
  path_ = ruta;
  codestream_ = j2k;
  m_nNumberOfBands = imagen->numcomps;
  open_ = true;
  view_ = View();
  return NCS_SUCCESS;
}

NCSError CNCSFile::Close(bool) {
  if (!open_) return NCS_FILE_NOT_OPEN;
  open_ = false;
  path_.clear();
  view_ = View();
  m_nNumberOfBands = 0;
  return NCS_SUCCESS;
}

NCSFileViewFileInfoEx* CNCSFile::GetFileInfo() {
  return open_ ? &info_ : nullptr;
}

NCSError CNCSFile::SetView(int numberOfBands, const int* bandList, int width, int height,
                           double topLeftX, double topLeftY, double bottomRightX,
                           double bottomRightY) {
  // A view that cannot be prepared leaves none: the last one is not read again.
  view_ = View();
  if (!open_) return NCS_FILE_NOT_OPEN;
  if (numberOfBands < 1 || numberOfBands > 3 || numberOfBands == 2 || !bandList || width <= 0 ||
      height <= 0 || info_.fCellIncrementX == 0 || info_.fCellIncrementY == 0)
    return NCS_INVALID_PARAMETER;
  for (int i = 0; i < numberOfBands; ++i) {
    if (bandList[i] < 0 || bandList[i] >= m_nNumberOfBands) return NCS_INVALID_PARAMETER;
  }
  View v;
  v.numberOfBands = numberOfBands;
  std::copy(bandList, bandList + numberOfBands, v.bands);
  v.width = width;
  v.height = height;
  // World to cells of the full resolution.
  v.x0 = (topLeftX - info_.fOriginX) / info_.fCellIncrementX;
  v.x1 = (bottomRightX - info_.fOriginX) / info_.fCellIncrementX;
  v.y0 = (topLeftY - info_.fOriginY) / info_.fCellIncrementY;
  v.y1 = (bottomRightY - info_.fOriginY) / info_.fCellIncrementY;
  if (!std::isfinite(v.x0) || !std::isfinite(v.x1) || !std::isfinite(v.y0) ||
      !std::isfinite(v.y1) || v.x0 == v.x1 || v.y0 == v.y1)
    return NCS_INVALID_PARAMETER;
  // Cells a view pixel covers: each level of reduction halves the cells; the coarsest
  // level that keeps at least one cell a pixel.
  const double cellsPerPixel =
      std::min(std::fabs(v.x1 - v.x0) / width, std::fabs(v.y1 - v.y0) / height);
  int reduce = 0;
  while (reduce + 1 < resolutions_ && cellsPerPixel >= std::ldexp(1.0, reduce + 1)) ++reduce;
  v.reduce = reduce;
  // The decoder makes every band of the image, four bytes a sample, over the whole area
  // at the view's level. An image with too few levels for the view (none at all, in the
  // worst case) would have the whole area decoded at full resolution: 32,000 x 32,000
  // cells shown in a 240 x 268 view are 4 GB at every drawing. An image with enough
  // levels is read at a level less than twice as fine as the view in each direction;
  // beyond four times as fine, a view is decoded only while its samples are few enough.
  const double cells = DecodedCells(v);
  if (cells > kMaxDecodedCellsPerPixel * width * static_cast<double>(height) &&
      cells * m_nNumberOfBands > kMaxDecodedSamples)
    return NCS_COULDNT_ALLOC_MEMORY;
  v.set = true;
  view_ = v;
  return NCS_SUCCESS;
}

bool CNCSFile::ClippedArea(const View& v, int* x0, int* y0, int* x1, int* y1) const {
  const auto Clip = [](double value, std::uint32_t size) {
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(size)));
  };
  *x0 = Clip(std::floor(std::min(v.x0, v.x1)), info_.nSizeX);
  *x1 = Clip(std::ceil(std::max(v.x0, v.x1)), info_.nSizeX);
  *y0 = Clip(std::floor(std::min(v.y0, v.y1)), info_.nSizeY);
  *y1 = Clip(std::ceil(std::max(v.y0, v.y1)), info_.nSizeY);
  return *x0 < *x1 && *y0 < *y1;
}

double CNCSFile::DecodedCells(const View& v) const {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (!ClippedArea(v, &x0, &y0, &x1, &y1)) return 0;
  const double scale = std::ldexp(1.0, -v.reduce);
  return std::ceil((x1 - x0) * scale) * std::ceil((y1 - y0) * scale);
}

NCSError CNCSFile::ReadViewRGB(std::vector<unsigned char>* rgb) {
  if (!open_) return NCS_FILE_NOT_OPEN;
  if (!view_.set || !rgb) return NCS_INVALID_PARAMETER;
  const View& v = view_;
  rgb->assign(static_cast<size_t>(v.width) * v.height * 3, 0);
  int ax0 = 0, ay0 = 0, ax1 = 0, ay1 = 0;
  if (!ClippedArea(v, &ax0, &ay0, &ax1, &ay1)) return NCS_SUCCESS;  // the window misses the image

  Decodificador decodificador(path_, codestream_, v.reduce);
  if (!decodificador.Listo()) return NCS_FILE_IO_ERROR;
  opj_image_t* imagen = decodificador.Imagen();
  // The image's origin on the reference grid (decoding an area moves the image's own).
  const int origenX = static_cast<int>(imagen->x0), origenY = static_cast<int>(imagen->y0);
  if (!decodificador.Decodificar(origenX + ax0, origenY + ay0, origenX + ax1, origenY + ay1))
    return NCS_FILE_IO_ERROR;
  const opj_image_comp_t* bandas[3];
  for (int i = 0; i < 3; ++i) {
    const int b = v.bands[v.numberOfBands == 3 ? i : 0];
    if (b >= static_cast<int>(imagen->numcomps) || !imagen->comps[b].data) return NCS_FILE_IO_ERROR;
    bandas[i] = &imagen->comps[b];
  }
  const double escala = std::ldexp(1.0, -v.reduce);  // full-resolution cells to decoded cells
  for (int j = 0; j < v.height; ++j) {
    const double y = v.y0 + (j + 0.5) * (v.y1 - v.y0) / v.height;
    if (y < 0 || y >= info_.nSizeY) continue;
    for (int i = 0; i < v.width; ++i) {
      const double x = v.x0 + (i + 0.5) * (v.x1 - v.x0) / v.width;
      if (x < 0 || x >= info_.nSizeX) continue;
      unsigned char* p = rgb->data() + (static_cast<size_t>(j) * v.width + i) * 3;
      for (int k = 0; k < 3; ++k) {
        const opj_image_comp_t& c = *bandas[k];
        // The decoded area starts at the component's own origin on the reduced grid.
        const int cx = std::clamp(
            static_cast<int>(std::floor((x + origenX) * escala)) - static_cast<int>(c.x0), 0,
            static_cast<int>(c.w) - 1);
        const int cy = std::clamp(
            static_cast<int>(std::floor((y + origenY) * escala)) - static_cast<int>(c.y0), 0,
            static_cast<int>(c.h) - 1);
        p[k] = Muestra(c, cx, cy);
      }
    }
  }
  return NCS_SUCCESS;
}
