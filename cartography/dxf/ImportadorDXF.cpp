#include "cartography/dxf/ImportadorDXF.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FicherosCartografia.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "platform/ui/afxwin.h"
#include "project/Proyecto.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSinDefinir = COORDENADA_SIN_DEFINIR_DXF;

// POLYLINE and LWPOLYLINE flags (group 70).
constexpr int kCerrada = 1;
constexpr int kMallas = 16 | 32 | 64;  // polygon mesh, closed mesh, polyface mesh

// Groups of a DXF read line by line through the shared reader.
class LectorDXF {
 public:
  explicit LectorDXF(FILE* f) : fichero_(f), lineas_(f) {}

  bool Linea(std::string* linea) { return lineas_.ReadLine(linea); }
  long Posicion() const { return std::ftell(fichero_); }
  void Ir(long posicion) {
    std::fseek(fichero_, posicion, SEEK_SET);
    lineas_ = platform::LineReader(fichero_);
  }
  // The next group; false at the end of the file (a code line without its value too).
  bool Grupo(int* codigo, std::string* valor) {
    std::string linea;
    if (!lineas_.ReadLine(&linea)) return false;
    *codigo = CodigoGrupo(linea);
    return lineas_.ReadLine(valor);
  }
  // Reads a line that equals one of the names (without case); the index of the name,
  // -1 at the end of the file.
  int BuscarLinea(const char* nombre1, const char* nombre2) {
    std::string linea;
    while (lineas_.ReadLine(&linea)) {
      if (TextosIguales(linea.c_str(), nombre1)) return 0;
      if (nombre2 && TextosIguales(linea.c_str(), nombre2)) return 1;
    }
    return -1;
  }

  // A code line as the C runtime's atoi takes it: leading blanks, an optional sign,
  // the digits that follow (held within the range of an int).
  static int CodigoGrupo(const std::string& linea) {
    errno = 0;
    long valor = std::strtol(linea.c_str(), nullptr, 10);
    if (valor > INT_MAX) return INT_MAX;
    if (valor < INT_MIN) return INT_MIN;
    return static_cast<int>(valor);
  }

 private:
  FILE* fichero_;
  platform::LineReader lineas_;
};

int Entero(const std::string& valor) {
  return LectorDXF::CodigoGrupo(valor);
}

// A coordinate, size or angle: the value when the text is a finite number. Anything
// else ("nan", "inf", "1e400", "12abc") leaves the destination as it was and marks the
// record unreadable: it is refused whole rather than drawn from values it never held.
void Real(const std::string& valor, double* destino, bool* ilegible) {
  double numero = 0;
  if (LeerNumeroDecimal(valor.c_str(), &numero)) {
    *destino = numero;
  } else {
    *ilegible = true;
  }
}

bool EsUtf8(const std::string& texto) {
  size_t i = 0;
  while (i < texto.size()) {
    const auto c = static_cast<unsigned char>(texto[i]);
    const size_t extra = c < 0x80           ? 0
                         : (c >> 5) == 0x6  ? 1
                         : (c >> 4) == 0xE  ? 2
                         : (c >> 3) == 0x1E ? 3
                                            : 9;
    if (extra == 9 || i + extra >= texto.size() + (extra ? 0 : 1)) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(texto[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// Copies at most `maximo` bytes of the text into a field of `campo` bytes; a UTF-8 text
// (a drawing of release 2007 or later) is not cut inside a character.
void CopiarCortado(char* destino, size_t campo, const std::string& texto, int maximo) {
  size_t largo = std::min<size_t>(texto.size(), static_cast<size_t>(maximo));
  if (largo < texto.size() && EsUtf8(texto)) {
    while (largo > 0 && (static_cast<unsigned char>(texto[largo]) & 0xC0) == 0x80) --largo;
  }
  largo = std::min(largo, campo - 1);
  std::memset(destino, 0, campo);
  std::memcpy(destino, texto.data(), largo);
}

// The layer of an entity without group 8: the catalogue's word, a hyphen and the
// entity's offset in the file.
void CapaPorDefecto(char* capa, long inicio) {
  char nombre[TAM_MENSAJE_IMPORTACION_DXF];
  std::snprintf(nombre, sizeof nombre, "%s-%ld", ObtenerMensaje(0, 4, 109), inicio);
  CopiarCortado(capa, TAM_CAMPO_CAPA_DXF, nombre, MAX_CARACTERES_CAPA_DXF);
}

// The name of a LAYER record without group 2: the catalogue's pattern with the record's
// offset in place of its "%d" (the pattern is a text, never a format).
void NombreCapaPorDefecto(char* capa, long inicio) {
  std::string patron = ObtenerMensaje(0, 8, 63);
  const size_t marca = patron.find("%d");
  const std::string numero = std::to_string(inicio);
  if (marca == std::string::npos) {
    patron += numero;
  } else {
    patron.replace(marca, 2, numero);
  }
  CopiarCortado(capa, TAM_CAMPO_CAPA_DXF, patron, MAX_CARACTERES_CAPA_DXF);
}

// Reads the groups of one indexed record and hands each (code, value) to `grupo`.
template <typename F>
void RecorrerRegistro(FILE* dxf, const RegEntidadDXF& entidad, F&& grupo) {
  LectorDXF lector(dxf);
  lector.Ir(entidad.inicio);
  int codigo = 0;
  std::string valor;
  // The code 0 group at the end offset belongs to the next record.
  while (lector.Posicion() < entidad.fin && lector.Grupo(&codigo, &valor)) grupo(codigo, valor);
}

void Mensaje(char* mensaje, const char* texto) {
  if (mensaje) std::snprintf(mensaje, TAM_MENSAJE_IMPORTACION_DXF, "%s", texto);
}

void Anadir(CVectorBloques<RegEntidadDXF>& indice, long inicio, long fin, int tipo) {
  RegEntidadDXF entidad{inicio, fin, tipo};
  indice.Anadir(entidad);
}

int TipoEntidad(const std::string& nombre) {
  static const struct {
    const char* nombre;
    int tipo;
  } kTipos[] = {{"TEXT", DXF_TEXTO},     {"POLYLINE", DXF_POLILINEA},
                {"VERTEX", DXF_VERTICE}, {"LWPOLYLINE", DXF_POLILINEA_LIGERA},
                {"LINE", DXF_LINEA},     {"ARC", DXF_ARCO},
                {"CIRCLE", DXF_CIRCULO}, {"POINT", DXF_PUNTO}};
  for (const auto& t : kTipos) {
    if (TextosIguales(nombre.c_str(), t.nombre)) return t.tipo;
  }
  return DXF_MARCA_VACIA;
}

bool Escribir(FILE* cache, const void* datos, size_t bytes) {
  return std::fwrite(datos, 1, bytes, cache) == bytes;
}

// Writes a curve: its header, n and the vertices (n = 0 for a skipped or failed one).
int EscribirCurva(FILE* cache, const RegPolilineaImportacion& p, bool valida) {
  RegCabeceraPolilineaCacheDXF cabecera{};
  std::memcpy(cabecera.capa, p.capa, sizeof cabecera.capa);
  cabecera.color = p.color;
  const int n = valida && p.vertices ? p.n : 0;
  return Escribir(cache, &cabecera, sizeof cabecera) && Escribir(cache, &n, sizeof n) &&
         (n == 0 || Escribir(cache, p.vertices, sizeof(RegVerticeDXF) * n));
}

// Appends a vertex, growing the array as vertices come (a count announced by the file
// reserves nothing). 0 when memory is short.
int AnadirVertice(RegPolilineaImportacion& p, const RegVerticeDXF& v) {
  if (p.n == p.capacidad) {
    if (p.capacidad > INT_MAX / 2 / static_cast<int>(sizeof(RegVerticeDXF))) return 0;
    const int capacidad = p.capacidad ? p.capacidad * 2 : 16;
    auto* nuevos = static_cast<RegVerticeDXF*>(
        ReservarMemoriaCero(capacidad, static_cast<int>(sizeof(RegVerticeDXF))));
    if (!nuevos) return 0;
    if (p.n) std::memcpy(nuevos, p.vertices, sizeof(RegVerticeDXF) * p.n);
    LiberarMemoria(p.vertices);
    p.vertices = nuevos;
    p.capacidad = capacidad;
  }
  p.vertices[p.n++] = v;
  return 1;
}

// The common groups of the polyline kinds.
struct CabeceraCurva {
  RegPolilineaImportacion p{};
  bool tieneCapa = false;
  bool ilegible = false;  // a value of the record is no finite number
  int banderas = 0;
  double extrusion[3] = {0, 0, 1};

  CabeceraCurva() { p.color = -1; }
  bool Grupo(int codigo, const std::string& valor) {
    switch (codigo) {
      case 8:
        CopiarCortado(p.capa, sizeof p.capa, valor, MAX_CARACTERES_CAPA_DXF);
        tieneCapa = true;
        return true;
      case 62: {
        const int color = Entero(valor);
        if (color >= 1) p.color = color;
        return true;
      }
      case 70:
        banderas = Entero(valor);
        return true;
      case 210:
      case 220:
      case 230:
        Real(valor, &extrusion[codigo / 10 - 21], &ilegible);
        return true;
      default:
        return false;
    }
  }
  void Completar(long inicio) {
    if (!tieneCapa) CapaPorDefecto(p.capa, inicio);
  }
  // Meshes and curves drawn in another plane than the plan are not stored.
  bool Omitida() const {
    return (banderas & kMallas) != 0 || extrusion[0] != 0.0 || extrusion[1] != 0.0 ||
           extrusion[2] != 1.0;
  }
  bool Cerrada() const { return (banderas & kCerrada) != 0; }
};

}  // namespace

// ---------------------------------------------------------------------------
// Import

int CImportadorDXF::Importar(const char* ficheroDxf, char* mensaje) {
  Mensaje(mensaje, "");
  for (int& n : rechazadas_) n = 0;
  puntosArcosRestantes_ = MAX_PUNTOS_ARCOS_DIBUJO_DXF;
  FILE* dxf = ficheroDxf ? platform::OpenFile(ficheroDxf, "r") : nullptr;
  if (!dxf) {
    Mensaje(mensaje, ObtenerMensaje(0, 4, 112));
    return 0;
  }
  CVectorBloques<RegEntidadDXF> indice(128);
  int resultado =
      IndexarSecciones(indice, dxf, mensaje) && EscribirCache(indice, ficheroDxf, dxf, mensaje);
  std::fclose(dxf);
  indice.EliminarTodos();
  if (resultado) InformeRechazadas(mensaje);
  return resultado;
}

int CImportadorDXF::GuardarCurva(FILE* cache, RegPolilineaImportacion& p, bool valida,
                                 int seccion) {
  if (valida && p.n > 0) {
    const int propios = p.n;
    const long long sitio = propios + static_cast<long long>(std::min(MAX_PUNTOS_ARCOS_CURVA_DXF,
                                                                      puntosArcosRestantes_));
    int cortada = 0;
    valida = DensificarArcosPolilinea(p, static_cast<int>(std::min<long long>(sitio, INT_MAX)),
                                      &cortada) &&
             !cortada;
    // Past a bound the curve is refused whole, never stored cut short; a curve that found
    // no memory is stored without vertices as any entity that cannot be converted is.
    if (cortada) ++rechazadas_[seccion];
    if (valida) puntosArcosRestantes_ -= std::max(0, p.n - propios);
  } else {
    valida = false;
  }
  const int escrito = EscribirCurva(cache, p, valida);
  LiberarMemoria(p.vertices);
  p.vertices = nullptr;
  p.n = p.capacidad = 0;
  return escrito;
}

int CImportadorDXF::EntidadesRechazadas() const {
  int total = 0;
  for (int n : rechazadas_) total += n;
  return total;
}

void CImportadorDXF::InformeRechazadas(char* mensaje) const {
  if (EntidadesRechazadas() == 0) return;
  // By what the map draws of them: texts, lines, polylines (every curve) and points.
  const int cuentas[4] = {rechazadas_[CACHE_DXF_TEXTOS], rechazadas_[CACHE_DXF_LINEAS],
                          rechazadas_[CACHE_DXF_ARCOS] + rechazadas_[CACHE_DXF_POLILINEAS] +
                              rechazadas_[CACHE_DXF_POLILINEAS_LIGERAS] +
                              rechazadas_[CACHE_DXF_CIRCULOS],
                          rechazadas_[CACHE_DXF_PUNTOS]};
  std::string informe = std::string(ObtenerMensaje(0, 4, 110)) + " (";
  bool primera = true;
  for (int k = 0; k < 4; ++k) {
    if (cuentas[k] == 0) continue;
    if (!primera) informe += ", ";
    informe += std::to_string(cuentas[k]) + " " + ObtenerMensaje(0, 1, 103 + k);
    primera = false;
  }
  Mensaje(mensaje, (informe + ")").c_str());
}

int CImportadorDXF::IndexarSecciones(CVectorBloques<RegEntidadDXF>& indice, FILE* dxf,
                                     char* mensaje) {
  char texto[TAM_MENSAJE_IMPORTACION_DXF];
  std::rewind(dxf);
  LectorDXF lector(dxf);
  const int seccion = lector.BuscarLinea("TABLES", "ENTITIES");
  if (seccion < 0) {
    std::snprintf(texto, sizeof texto, "%s (1)", ObtenerMensaje(0, 4, 110));
    Mensaje(mensaje, texto);
    return 0;
  }
  if (seccion == 0) {
    IndexarCapas(indice, dxf);
    LectorDXF resto(dxf);
    if (resto.BuscarLinea("ENTITIES", nullptr) == 0) IndexarEntidades(indice, dxf);
  } else {
    IndexarEntidades(indice, dxf);
  }
  if (indice.ObtenerNumElementos() == 0) {
    std::snprintf(texto, sizeof texto, "%s (2)", ObtenerMensaje(0, 4, 110));
    Mensaje(mensaje, texto);
    return 0;
  }
  return 1;
}

void CImportadorDXF::IndexarCapas(CVectorBloques<RegEntidadDXF>& indice, FILE* dxf) {
  LectorDXF lector(dxf);
  int codigo = 0;
  std::string valor;
  // The LAYER table's header, unless the section ends first.
  for (;;) {
    if (!lector.Grupo(&codigo, &valor)) return;
    if (codigo == 0 && TextosIguales(valor.c_str(), "ENDSEC")) return;
    if (codigo == 2 && TextosIguales(valor.c_str(), "LAYER")) break;
  }
  bool abierto = false;
  long inicio = 0;
  for (;;) {
    const long posicion = lector.Posicion();
    if (!lector.Grupo(&codigo, &valor)) return;  // a record still open is not indexed
    if (codigo != 0) continue;
    if (TextosIguales(valor.c_str(), "ENDTAB")) {
      if (abierto) {
        Anadir(indice, inicio, posicion, DXF_CAPA);
      } else {
        Anadir(indice, posicion, posicion, DXF_MARCA_VACIA);
      }
      return;
    }
    if (TextosIguales(valor.c_str(), "LAYER")) {
      if (abierto) Anadir(indice, inicio, posicion, DXF_CAPA);
      abierto = true;
      inicio = lector.Posicion();
    }
  }
}

void CImportadorDXF::IndexarEntidades(CVectorBloques<RegEntidadDXF>& indice, FILE* dxf) {
  LectorDXF lector(dxf);
  int codigo = 0;
  std::string valor;
  int tipo = DXF_MARCA_VACIA;  // of the open record; none open while it is the marker
  long inicio = 0;
  for (;;) {
    const long posicion = lector.Posicion();
    if (!lector.Grupo(&codigo, &valor)) return;
    if (codigo != 0) continue;
    if (TextosIguales(valor.c_str(), "ENDSEC")) {
      if (tipo != DXF_MARCA_VACIA) {
        Anadir(indice, inicio, posicion, tipo);
      } else {
        Anadir(indice, posicion, posicion, DXF_MARCA_VACIA);
      }
      return;
    }
    if (tipo != DXF_MARCA_VACIA) Anadir(indice, inicio, posicion, tipo);
    // An unknown entity (SEQEND, INSERT, MTEXT, ...) opens nothing: its groups are passed over.
    tipo = TipoEntidad(valor);
    inicio = lector.Posicion();
  }
}

int CImportadorDXF::EscribirCache(CVectorBloques<RegEntidadDXF>& indice, const char* ficheroDxf,
                                  FILE* dxf, char* mensaje) {
  static const int kOrden[NUM_SECCIONES_CACHE_DXF] = {
      DXF_CAPA,    DXF_TEXTO, DXF_LINEA, DXF_ARCO, DXF_POLILINEA, DXF_POLILINEA_LIGERA,
      DXF_CIRCULO, DXF_PUNTO};
  char ruta[TAM_RUTA];
  RutaCacheDXF(ruta, ficheroDxf);
  const int n = indice.ObtenerNumElementos();
  // A drawing whose own name ends in "bin" would be its own cache.
  platform::AtomicFile fichero;
  FILE* cache = strcasecmp(ruta, ficheroDxf) == 0 ? nullptr : fichero.Open(ruta, "wb");
  bool correcto = cache != nullptr;
  for (int s = 0; correcto && s < NUM_SECCIONES_CACHE_DXF; ++s) {
    int cuenta = 0;
    for (int i = 0; i < n; ++i) cuenta += indice.ObtenerElemento(i)->tipo == kOrden[s];
    correcto = Escribir(cache, &cuenta, sizeof cuenta);
    for (int i = 0; correcto && i < n; ++i) {
      const RegEntidadDXF entidad = *indice.ObtenerElemento(i);
      if (entidad.tipo != kOrden[s]) continue;
      switch (entidad.tipo) {
        case DXF_CAPA:
          correcto = ConvertirCapa(entidad, dxf, cache);
          break;
        case DXF_TEXTO:
          correcto = ConvertirTexto(entidad, dxf, cache);
          break;
        case DXF_LINEA:
          correcto = ConvertirLinea(entidad, dxf, cache);
          break;
        case DXF_ARCO:
          correcto = ConvertirArco(entidad, dxf, cache);
          break;
        case DXF_POLILINEA:
          correcto = ConvertirPolilinea(indice, i, dxf, cache);
          break;
        case DXF_POLILINEA_LIGERA:
          correcto = ConvertirPolilineaLigera(entidad, dxf, cache);
          break;
        case DXF_CIRCULO:
          correcto = ConvertirCirculo(entidad, dxf, cache);
          break;
        default:
          correcto = ConvertirPunto(entidad, dxf, cache);
          break;
      }
    }
  }
  if (!correcto || !fichero.Commit()) {
    fichero.Abort();
    Mensaje(mensaje, ObtenerMensaje(0, 4, 111));
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Records

int CImportadorDXF::ConvertirCapa(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache) {
  RegCapaCacheDXF capa{};
  bool tieneNombre = false;
  RecorrerRegistro(dxf, entidad, [&](int codigo, const std::string& valor) {
    if (codigo == 2) {
      CopiarCortado(capa.nombre, sizeof capa.nombre, valor, MAX_CARACTERES_CAPA_DXF);
      tieneNombre = true;
    } else if (codigo == 62) {
      const int color = Entero(valor);
      capa.color = color >= 1 ? color : 0;  // a layer that is off has a negative colour
    }
  });
  if (!tieneNombre) NombreCapaPorDefecto(capa.nombre, entidad.inicio);
  capa.visible = 1;
  return Escribir(cache, &capa, sizeof capa);
}

int CImportadorDXF::ConvertirTexto(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache) {
  RegTextoCacheDXF texto{};
  texto.x = texto.y = kSinDefinir;
  texto.color = -1;
  bool tieneCapa = false, ilegible = false;
  RecorrerRegistro(dxf, entidad, [&](int codigo, const std::string& valor) {
    switch (codigo) {
      case 1:
        CopiarCortado(texto.texto, sizeof texto.texto, valor, MAX_CARACTERES_TEXTO_DXF);
        break;
      case 8:
        CopiarCortado(texto.capa, sizeof texto.capa, valor, MAX_CARACTERES_CAPA_DXF);
        tieneCapa = true;
        break;
      case 10:
        Real(valor, &texto.x, &ilegible);
        break;
      case 20:
        Real(valor, &texto.y, &ilegible);
        break;
      case 30:
        Real(valor, &texto.z, &ilegible);
        break;
      case 40:
        Real(valor, &texto.altura, &ilegible);
        break;
      case 50:
        Real(valor, &texto.rotacion, &ilegible);
        break;
      case 62:
        if (Entero(valor) >= 1) texto.color = Entero(valor);
        break;
      default:
        break;
    }
  });
  if (!tieneCapa) CapaPorDefecto(texto.capa, entidad.inicio);
  if (ilegible) {
    // Kept in its place in the section, with no position: the map leaves it out.
    texto.x = texto.y = kSinDefinir;
    ++rechazadas_[CACHE_DXF_TEXTOS];
  }
  return Escribir(cache, &texto, sizeof texto);
}

int CImportadorDXF::ConvertirLinea(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache) {
  RegLineaCacheDXF linea{};
  linea.x1 = linea.y1 = linea.x2 = linea.y2 = kSinDefinir;
  linea.color = -1;
  bool tieneCapa = false, ilegible = false;
  RecorrerRegistro(dxf, entidad, [&](int codigo, const std::string& valor) {
    double* destino = nullptr;
    switch (codigo) {
      case 8:
        CopiarCortado(linea.capa, sizeof linea.capa, valor, MAX_CARACTERES_CAPA_DXF);
        tieneCapa = true;
        break;
      case 10:
        destino = &linea.x1;
        break;
      case 20:
        destino = &linea.y1;
        break;
      case 30:
        destino = &linea.z1;
        break;
      case 11:
        destino = &linea.x2;
        break;
      case 21:
        destino = &linea.y2;
        break;
      case 31:
        destino = &linea.z2;
        break;
      case 62:
        if (Entero(valor) >= 1) linea.color = Entero(valor);
        break;
      default:
        break;
    }
    if (destino) Real(valor, destino, &ilegible);
  });
  if (!tieneCapa) CapaPorDefecto(linea.capa, entidad.inicio);
  if (ilegible) {
    linea.x1 = linea.y1 = linea.x2 = linea.y2 = kSinDefinir;
    ++rechazadas_[CACHE_DXF_LINEAS];
  }
  return Escribir(cache, &linea, sizeof linea);
}

int CImportadorDXF::ConvertirPunto(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache) {
  RegPuntoCacheDXF punto{};
  punto.x = punto.y = kSinDefinir;
  bool tieneCapa = false, ilegible = false;
  RecorrerRegistro(dxf, entidad, [&](int codigo, const std::string& valor) {
    if (codigo == 8) {
      CopiarCortado(punto.capa, sizeof punto.capa, valor, MAX_CARACTERES_CAPA_DXF);
      tieneCapa = true;
    } else if (codigo == 10) {
      Real(valor, &punto.x, &ilegible);
    } else if (codigo == 20) {
      Real(valor, &punto.y, &ilegible);
    } else if (codigo == 30) {
      Real(valor, &punto.z, &ilegible);
    }
  });
  if (!tieneCapa) CapaPorDefecto(punto.capa, entidad.inicio);
  if (ilegible) {
    punto.x = punto.y = kSinDefinir;
    ++rechazadas_[CACHE_DXF_PUNTOS];
  }
  return Escribir(cache, &punto, sizeof punto);
}

namespace {

// Centre, radius, angles and layer of an ARC or CIRCLE.
struct Curva {
  CabeceraCurva cabecera;
  double cx = kSinDefinir, cy = kSinDefinir, cz = 0, radio = 0;
  double inicio = kSinDefinir, fin = kSinDefinir;  // degrees counter-clockwise from east

  void Leer(FILE* dxf, const RegEntidadDXF& entidad) {
    RecorrerRegistro(dxf, entidad, [&](int codigo, const std::string& valor) {
      if (codigo == 8 || codigo == 62) {
        cabecera.Grupo(codigo, valor);
        return;
      }
      double* destino = codigo == 10   ? &cx
                        : codigo == 20 ? &cy
                        : codigo == 30 ? &cz
                        : codigo == 40 ? &radio
                        : codigo == 50 ? &inicio
                        : codigo == 51 ? &fin
                                       : nullptr;
      if (destino) Real(valor, destino, &cabecera.ilegible);
    });
    cabecera.Completar(entidad.inicio);
  }
  // Without its centre or a radius the curve has no place: stored without vertices.
  bool Valida() const { return cx != kSinDefinir && cy != kSinDefinir && radio > 0; }
  RegVerticeDXF PuntoEn(double azimutRadianes) const {
    return RegVerticeDXF{cx + radio * std::sin(azimutRadianes),
                         cy + radio * std::cos(azimutRadianes), cz, 0.0};
  }
};

double DistanciaPlana(const RegVerticeDXF& a, const RegVerticeDXF& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

// The whole circle of a curve: north, east, south, west and north again, four clockwise
// quarter circles; false when a vertex finds no room.
bool AnadirCirculoCompleto(const Curva& curva, RegPolilineaImportacion& p) {
  const RegVerticeDXF norte = curva.PuntoEn(0.0), este = curva.PuntoEn(kPi / 2);
  const double abombamiento =
      CalcularAbombamientoArco(DistanciaPlana(norte, este), 0.0, kPi / 2, curva.radio);
  for (int k = 0; k < 5; ++k) {
    RegVerticeDXF v = curva.PuntoEn((k % 4) * kPi / 2);
    v.abombamiento = k < 4 ? abombamiento : 0.0;
    if (!AnadirVertice(p, v)) return false;
  }
  return true;
}

// An ARC whose end angle comes back to its start angle (equal, or 360 degrees on, as
// CAD programs write a whole circle) turns a full round; its two ends coincide and give
// no chord to bend. A relative 1e-12 of the angles allows for their decimal writing.
bool EsCirculoCompleto(double inicio, double fin) {
  const double giro = std::fmod(fin - inicio, 360.0);
  const double tolerancia = 1e-12 * std::max({1.0, std::fabs(inicio), std::fabs(fin)}) * 360.0;
  return std::fabs(giro) <= tolerancia || 360.0 - std::fabs(giro) <= tolerancia;
}

}  // namespace

int CImportadorDXF::ConvertirArco(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache) {
  Curva arco;
  arco.Leer(dxf, entidad);
  RegPolilineaImportacion& p = arco.cabecera.p;
  if (arco.cabecera.ilegible) ++rechazadas_[CACHE_DXF_ARCOS];
  if (arco.cabecera.ilegible || !arco.Valida())
    return GuardarCurva(cache, p, false, CACHE_DXF_ARCOS);
  if (EsCirculoCompleto(arco.inicio, arco.fin)) {
    return GuardarCurva(cache, p, AnadirCirculoCompleto(arco, p), CACHE_DXF_ARCOS);
  }
  // Radians clockwise from north, the frame of the bulge computation.
  double a0 = (90.0 - arco.inicio) * kPi / 180.0;
  double a1 = (90.0 - arco.fin) * kPi / 180.0;
  RegVerticeDXF p0 = arco.PuntoEn(a0), p1 = arco.PuntoEn(a1);
  const RegPunto3D centro{arco.cx, arco.cy, arco.cz};
  const int sentido =
      SentidoArco(centro, RegPunto3D{p0.X, p0.Y, p0.Z}, RegPunto3D{p1.X, p1.Y, p1.Z});
  if (sentido == 1) {
    // The DXF arc, always counter-clockwise, takes the longer way: the polyline runs
    // clockwise from the DXF end point to the DXF start point.
    std::swap(a0, a1);
    std::swap(p0, p1);
  }
  p0.abombamiento = CalcularAbombamientoArco(DistanciaPlana(p0, p1), a0, a1, arco.radio * sentido);
  if (!AnadirVertice(p, p0) || !AnadirVertice(p, p1))
    return GuardarCurva(cache, p, false, CACHE_DXF_ARCOS);
  return GuardarCurva(cache, p, true, CACHE_DXF_ARCOS);
}

int CImportadorDXF::ConvertirCirculo(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache) {
  Curva circulo;
  circulo.Leer(dxf, entidad);
  RegPolilineaImportacion& p = circulo.cabecera.p;
  if (circulo.cabecera.ilegible) ++rechazadas_[CACHE_DXF_CIRCULOS];
  if (circulo.cabecera.ilegible || !circulo.Valida())
    return GuardarCurva(cache, p, false, CACHE_DXF_CIRCULOS);
  return GuardarCurva(cache, p, AnadirCirculoCompleto(circulo, p), CACHE_DXF_CIRCULOS);
}

int CImportadorDXF::LeerVertice(RegVerticeDXF* vertices, int k, const RegEntidadDXF& entidad,
                                FILE* dxf) {
  RegVerticeDXF v{kSinDefinir, kSinDefinir, 0.0, 0.0};
  bool ilegible = false;
  RecorrerRegistro(dxf, entidad, [&](int codigo, const std::string& valor) {
    double* destino = codigo == 10   ? &v.X
                      : codigo == 20 ? &v.Y
                      : codigo == 30 ? &v.Z
                      : codigo == 42 ? &v.abombamiento
                                     : nullptr;
    if (destino) Real(valor, destino, &ilegible);
  });
  vertices[k] = v;
  return ilegible ? 0 : 1;
}

int CImportadorDXF::ConvertirPolilinea(CVectorBloques<RegEntidadDXF>& indice, int i, FILE* dxf,
                                       FILE* cache) {
  const RegEntidadDXF entidad = *indice.ObtenerElemento(i);
  CabeceraCurva cabecera;
  RecorrerRegistro(dxf, entidad,
                   [&](int codigo, const std::string& valor) { cabecera.Grupo(codigo, valor); });
  cabecera.Completar(entidad.inicio);
  RegPolilineaImportacion& p = cabecera.p;
  if (cabecera.ilegible) ++rechazadas_[CACHE_DXF_POLILINEAS];
  if (cabecera.ilegible || cabecera.Omitida())
    return GuardarCurva(cache, p, false, CACHE_DXF_POLILINEAS);
  int vertices = 0;
  const int total = indice.ObtenerNumElementos();
  while (i + 1 + vertices < total && indice.ObtenerElemento(i + 1 + vertices)->tipo == DXF_VERTICE)
    ++vertices;
  if (vertices == 0 || vertices == INT_MAX)
    return GuardarCurva(cache, p, false, CACHE_DXF_POLILINEAS);
  p.vertices = static_cast<RegVerticeDXF*>(
      ReservarMemoriaCero(vertices + 1, static_cast<int>(sizeof(RegVerticeDXF))));
  if (!p.vertices) return GuardarCurva(cache, p, false, CACHE_DXF_POLILINEAS);
  p.capacidad = vertices + 1;
  bool legibles = true;
  for (int k = 0; k < vertices; ++k) {
    if (!LeerVertice(p.vertices, k, *indice.ObtenerElemento(i + 1 + k), dxf)) legibles = false;
  }
  p.n = vertices;
  if (!legibles) {
    ++rechazadas_[CACHE_DXF_POLILINEAS];
    return GuardarCurva(cache, p, false, CACHE_DXF_POLILINEAS);
  }
  if (cabecera.Cerrada()) {
    p.vertices[p.n++] = p.vertices[0];
    p.cerrada = 1;
  }
  return GuardarCurva(cache, p, true, CACHE_DXF_POLILINEAS);
}

int CImportadorDXF::ConvertirPolilineaLigera(const RegEntidadDXF& entidad, FILE* dxf, FILE* cache) {
  CabeceraCurva cabecera;
  double elevacion = 0.0;
  int anunciados = 0;
  RecorrerRegistro(dxf, entidad, [&](int codigo, const std::string& valor) {
    if (cabecera.Grupo(codigo, valor)) return;
    if (codigo == 38) Real(valor, &elevacion, &cabecera.ilegible);
    if (codigo == 90) anunciados = Entero(valor);
  });
  cabecera.Completar(entidad.inicio);
  RegPolilineaImportacion& p = cabecera.p;
  if (cabecera.Omitida() || anunciados <= 0) {
    if (cabecera.ilegible) ++rechazadas_[CACHE_DXF_POLILINEAS_LIGERAS];
    return GuardarCurva(cache, p, false, CACHE_DXF_POLILINEAS_LIGERAS);
  }
  // The vertices the entity lists, up to the announced count: a count larger than the
  // list adds nothing of its own.
  bool correcto = true;
  bool hayX = false, hayY = false, guardado = false;
  RegVerticeDXF v{kSinDefinir, kSinDefinir, elevacion, 0.0};
  RecorrerRegistro(dxf, entidad, [&](int codigo, const std::string& valor) {
    if (!correcto) return;
    if (codigo == 10 || codigo == 20) {
      double* destino = codigo == 10 ? &v.X : &v.Y;
      *destino = kSinDefinir;
      Real(valor, destino, &cabecera.ilegible);
      (codigo == 10 ? hayX : hayY) = true;
      if (!hayX || !hayY) return;
      guardado = p.n < anunciados;
      if (guardado) correcto = AnadirVertice(p, v);
      v = RegVerticeDXF{kSinDefinir, kSinDefinir, elevacion, 0.0};
      hayX = hayY = false;
    } else if (codigo == 42 && guardado) {
      Real(valor, &p.vertices[p.n - 1].abombamiento, &cabecera.ilegible);
    }
  });
  if (cabecera.ilegible) {
    ++rechazadas_[CACHE_DXF_POLILINEAS_LIGERAS];
    return GuardarCurva(cache, p, false, CACHE_DXF_POLILINEAS_LIGERAS);
  }
  if (correcto && p.n > 0 && cabecera.Cerrada()) {
    correcto = AnadirVertice(p, p.vertices[0]);
    p.cerrada = 1;
  }
  return GuardarCurva(cache, p, correcto, CACHE_DXF_POLILINEAS_LIGERAS);
}

// ---------------------------------------------------------------------------
// Version

int CImportadorDXF::ObtenerVersionDXF(const char* ruta) {
  static const char* const kVersiones[] = {"AC1006", "AC1009", "AC1012",
                                           "AC1014", "AC1015", "AC1018"};
  FILE* dxf = ruta ? platform::OpenFile(ruta, "r") : nullptr;
  if (!dxf) return 0;
  LectorDXF lector(dxf);
  int version = 0;
  std::string linea;
  while (version == 0 && lector.BuscarLinea("$ACADVER", nullptr) == 0) {
    // The group code of the value: "1", or "  1" as most writers align it.
    if (!lector.Linea(&linea) || LectorDXF::CodigoGrupo(linea) != 1) continue;
    if (!lector.Linea(&linea)) break;
    for (int k = 0; k < 6; ++k) {
      if (TextosIguales(linea.c_str(), kVersiones[k])) version = k + 1;
    }
  }
  std::fclose(dxf);
  return version;
}

// ---------------------------------------------------------------------------

int PrepararCacheDibujoDXF(const char* ficheroDxf, char* cache) {
  char ruta[TAM_RUTA];
  RutaCacheDXF(ruta, ficheroDxf);
  if (cache) std::snprintf(cache, TAM_RUTA, "%s", ruta);
  if (CacheDibujoCaducada(ficheroDxf) && !ImportarDibujoDXFConAviso(ficheroDxf)) return 0;
  return ExisteFichero(ruta) ? 1 : 0;
}

int ImportarDibujoDXFConAviso(const char* ficheroDxf) {
  char mensaje[TAM_MENSAJE_IMPORTACION_DXF] = "";
  int importado = 0;
  {
    CWaitCursor espera;
    CImportadorDXF importador;
    importado = importador.Importar(ficheroDxf, mensaje);
  }
  if (!importado) MostrarMensajeError(mensaje);
  return importado;
}

int ImportarDibujoDXF(const char* ficheroDxf, char* mensaje) {
  CImportadorDXF importador;
  return importador.Importar(ficheroDxf, mensaje);
}

void RegistrarImportadorDibujo() {
  FijarImportadorDibujo(&ImportarDibujoDXF);
}
