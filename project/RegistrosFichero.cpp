#include "project/RegistrosFichero.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/VectorBloques.h"
#include "platform/base/files.h"
#include "project/FicheroTransversales.h"
#include "project/ReescrituraTransversales.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPorPk.h"
#include "project/RegistrosPuntos.h"

// Named, not anonymous: CLectorRegistros keeps its two readers below.
namespace registros_fichero {

// The lines of a text file as the record rules see them: pieces of at most 255
// characters, each with its line end when it has one.
class LectorLineas {
 public:
  explicit LectorLineas(const char* ruta)
      : fichero(platform::OpenFile(ruta, "r")), lector(fichero) {}
  ~LectorLineas() {
    if (fichero) std::fclose(fichero);
  }
  LectorLineas(const LectorLineas&) = delete;
  LectorLineas& operator=(const LectorLineas&) = delete;

  bool Abierto() const { return fichero != nullptr; }
  bool Siguiente() { return lector.ReadLine(linea, sizeof linea); }

 private:
  FILE* fichero;
  platform::LineReader lector;

 public:
  char linea[TAM_LINEA_REGISTRO];
};

}  // namespace registros_fichero

using registros_fichero::LectorLineas;

namespace {

bool TieneFormato(int tipo) {
  return (tipo >= TIPO_FICHERO_BASES && tipo <= TIPO_FICHERO_TRANSVERSALES) ||
         tipo == TIPO_FICHERO_LECTURAS || tipo == TIPO_FICHERO_LONGITUDINAL;
}

// Parses a record line (modified in place) with the parser of its kind, points with the
// points parser of their file. A kind without a parser leaves the record untouched and
// gives 1.
int ParsearLinea(int tipo, char* linea, void* registro, ParserPunto parserPuntos) {
  switch (tipo) {
    case TIPO_FICHERO_BASES:
      return LeerLineaBase(linea, static_cast<RegBase*>(registro));
    case TIPO_FICHERO_EJE:
      return LeerLineaElementoEje(static_cast<RegElementoEje*>(registro), linea);
    case TIPO_FICHERO_RASANTE:
      return LeerLineaVerticeRasante(static_cast<RegVerticeRasante*>(registro), linea);
    case TIPO_FICHERO_PERALTES:
      return LeerLineaPeralte(static_cast<RegPeralte*>(registro), linea);
    case TIPO_FICHERO_PUNTOS:
      return parserPuntos(static_cast<RegPunto*>(registro), linea);
    case TIPO_FICHERO_TRANSVERSALES:
      return LeerLineaPuntoTransversal(static_cast<RegPuntoTransversal*>(registro), linea);
    case TIPO_FICHERO_LECTURAS:
      return LeerLineaLectura(static_cast<RegLectura*>(registro), linea);
    case TIPO_FICHERO_LONGITUDINAL:
      return LeerLineaPkValor(static_cast<RegPkValor*>(registro), linea);
  }
  return 1;
}

// The record's text by the formatter of its kind for the file (TAM_LINEA_FORMATEADA
// bytes); an empty text for a kind without one.
void FormatearRegistro(const char* fichero, int tipo, char* linea, const void* registro) {
  linea[0] = '\0';
  switch (tipo) {
    case TIPO_FICHERO_BASES:
      FormatearBase(static_cast<const RegBase*>(registro), linea);
      break;
    case TIPO_FICHERO_EJE:
      FormatearLineaElementoEje(linea, static_cast<const RegElementoEje*>(registro));
      break;
    case TIPO_FICHERO_RASANTE:
      FormatearVerticeRasante(linea, static_cast<const RegVerticeRasante*>(registro));
      break;
    case TIPO_FICHERO_PERALTES:
      FormatearPeralte(linea, static_cast<const RegPeralte*>(registro));
      break;
    case TIPO_FICHERO_PUNTOS:
      FormatearPuntoEnFichero(linea, static_cast<const RegPunto*>(registro), fichero);
      break;
    case TIPO_FICHERO_TRANSVERSALES:
      FormatearPuntoTransversal(linea, static_cast<const RegPuntoTransversal*>(registro));
      break;
    case TIPO_FICHERO_LECTURAS:
      FormatearLectura(linea, static_cast<const RegLectura*>(registro));
      break;
    case TIPO_FICHERO_LONGITUDINAL:
      FormatearPkValor(linea, static_cast<const RegPkValor*>(registro));
      break;
  }
}

}  // namespace

namespace registros_fichero {

// Which lines of a file are the records of a kind, as LeerRegistro counts them: for bases,
// points and the field book the record lines that the kind's parser takes, for the other
// kinds (and TIPO_FICHERO_TEXTO) every record line.
class RecuentoRegistros {
 public:
  RecuentoRegistros(const char* fichero, int tipo)
      : tipo_(tipo), parserPuntos_(ParserPuntosDeFichero(fichero)) {}

  // Whether the line as read is a record of the kind; the line is left as it is.
  bool EsRegistro(const char* linea) const {
    char copia[TAM_LINEA_REGISTRO];
    std::snprintf(copia, sizeof copia, "%s", linea);
    switch (tipo_) {
      case TIPO_FICHERO_BASES: {
        RegBase base{};
        return EsLineaBase(copia, &base) == 1;
      }
      case TIPO_FICHERO_PUNTOS: {
        RegPunto punto{};
        return EsLineaPunto(parserPuntos_, copia, &punto) == 1;
      }
      case TIPO_FICHERO_LECTURAS: {
        RegLectura lectura{};
        return EsLineaRegistro(copia) && LeerLineaLectura(&lectura, copia) == 1;
      }
      default:
        return EsLineaRegistro(copia) == 1;
    }
  }
  // Parses a record line (in place) into the kind's record.
  int Parsear(char* linea, void* registro) const {
    return ParsearLinea(tipo_, linea, registro, parserPuntos_);
  }

 private:
  int tipo_;
  ParserPunto parserPuntos_;
};

}  // namespace registros_fichero

using registros_fichero::RecuentoRegistros;

namespace {

// Appends one record of the kind for every record line its parser accepts, in file
// order. With todosValidos a line the parser rejects fails the whole read (the
// readers that go record by record). 0 when the file cannot be opened.
template <typename T>
int LeerTabla(const char* fichero, int tipo, CVectorBloques<T>* tabla, bool todosValidos) {
  LectorLineas lector(fichero);
  if (!lector.Abierto()) return 0;
  const RecuentoRegistros recuento(fichero, tipo);
  while (lector.Siguiente()) {
    if (!EsLineaRegistro(lector.linea)) continue;
    T registro{};
    if (!recuento.Parsear(lector.linea, &registro)) {
      if (todosValidos) return 0;
      continue;
    }
    if (tabla->Anadir(registro) < 0) return 0;
  }
  return 1;
}

// The records of the kind that its parser takes, in file order (RegistroDeLineaDeTipo's
// numbering); false when the file cannot be read.
template <typename T>
bool LeerRegistrosNumerados(const char* fichero, int tipo, std::vector<T>* registros) {
  return LeerRegistrosDeTipo(fichero, tipo, sizeof(T), [&](const void* registro) {
           registros->push_back(*static_cast<const T*>(registro));
           return true;
         }) >= 0;
}

// The records back into their file, sorted with `comparar` (equal ones keep their order): the
// first `leidos` are the file's records as read, the others new. Every line that is no record
// stays as it stands (GrabarFilasEnFichero).
template <typename T>
int GrabarOrdenados(const char* fichero, int tipo, const std::vector<T>& registros, int leidos,
                    int (*comparar)(const void*, const void*)) {
  const int n = static_cast<int>(registros.size());
  std::vector<int> orden(registros.size());
  for (int i = 0; i < n; ++i) orden[static_cast<std::size_t>(i)] = i;
  if (comparar)
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
      return comparar(&registros[static_cast<std::size_t>(a)],
                      &registros[static_cast<std::size_t>(b)]) < 0;
    });
  COrigenFilas origen;
  origen.Leidas(leidos);
  return GrabarTablaEnFichero(
      fichero, n, &origen, RegistroDeLineaDeTipo(fichero, tipo), orden, [&](int i) {
        char linea[TAM_LINEA_FORMATEADA];
        FormatearRegistro(fichero, tipo, linea, &registros[static_cast<std::size_t>(i)]);
        return std::string(linea);
      });
}

template <typename T>
int InsertarEnTabla(const char* fichero, int tipo, int tamano, const void* registro,
                    int (*comparar)(const void*, const void*), bool ordenar) {
  if (tamano != static_cast<int>(sizeof(T)) || (ordenar && !comparar)) return 0;
  std::vector<T> registros;
  if (!LeerRegistrosNumerados(fichero, tipo, &registros)) return 0;
  const int leidos = static_cast<int>(registros.size());
  // Of the kinds whose record lines count whether the parser takes them or not, a file with
  // a record line that the parser rejects is one their readers refuse: it is left as it is.
  if (ContarRegistrosDeTipo(fichero, tipo) != leidos) return 0;
  registros.push_back(*static_cast<const T*>(registro));
  return GrabarOrdenados(fichero, tipo, registros, leidos, ordenar ? comparar : nullptr);
}

// Record n of the table replaced, the table sorted again and written.
template <typename T>
int ReemplazarEnTabla(const char* fichero, int tipo, int tamano, int n, const void* registro,
                      int (*comparar)(const void*, const void*)) {
  if (tamano != static_cast<int>(sizeof(T)) || !comparar || n < 0) return 0;
  std::vector<T> registros;
  if (!LeerRegistrosNumerados(fichero, tipo, &registros) || n >= static_cast<int>(registros.size()))
    return 0;
  // Record n is the n-th record as LeerRegistro counts them: where a record line that the
  // parser refuses counts too, such a line would put n on another record.
  if (ContarRegistrosDeTipo(fichero, tipo) != static_cast<int>(registros.size())) return 0;
  registros[static_cast<std::size_t>(n)] = *static_cast<const T*>(registro);
  return GrabarOrdenados(fichero, tipo, registros, static_cast<int>(registros.size()), comparar);
}

// Point n's line of a points file takes the point's text in place.
int ReemplazarPuntoEnSuLinea(const char* fichero, int tamano, int n, const void* registro) {
  if (tamano != static_cast<int>(sizeof(RegPunto)) || n < 0) return 0;
  char texto[TAM_LINEA_FORMATEADA];
  FormatearPuntoEnFichero(texto, static_cast<const RegPunto*>(registro), fichero);
  if (!ComprobarLargoRegistro(texto)) return 0;
  if (n >= ContarRegistrosDeTipo(fichero, TIPO_FICHERO_PUNTOS)) return 0;
  const RecuentoRegistros recuento(fichero, TIPO_FICHERO_PUNTOS);
  const std::string nueva = texto;
  int contadas = 0;
  return CopiarLineasCambiando(
      fichero, fichero,
      [&](char* linea, const TrozoLinea&) -> const std::string* {
        if (!recuento.EsRegistro(linea) || contadas++ != n) return nullptr;
        return &nueva;
      },
      nullptr);
}

// What an appended line needs to know of the file without reading it whole: the line end
// it uses (as FinDeLineaDeTexto, from its first line) and whether its last line has one.
// False when the file cannot be read.
bool FinesDeFichero(const char* fichero, const char** finLinea, bool* terminado) {
  FILE* f = platform::OpenFile(fichero, "rb");
  if (!f) return false;
  // The first line end: read until one is found (and the byte after a CR, which tells a
  // CR LF from a lone CR) or the file ends.
  std::string principio;
  char trozo[4096];
  bool correcto = true;
  for (;;) {
    const std::size_t leidos = std::fread(trozo, 1, sizeof trozo, f);
    principio.append(trozo, leidos);
    const std::size_t fin = principio.find_first_of("\r\n");
    if (fin != std::string::npos && (principio[fin] == '\n' || fin + 1 < principio.size())) break;
    if (leidos < sizeof trozo) {
      correcto = !std::ferror(f);
      break;
    }
  }
  *finLinea = FinDeLineaDeTexto(principio);
  // The last byte: a line end of either kind ends the last line.
  *terminado = true;
  if (correcto && std::fseek(f, 0, SEEK_END) == 0) {
    const long largo = std::ftell(f);
    char ultimo = '\n';
    correcto = largo >= 0 && (largo == 0 || (std::fseek(f, largo - 1, SEEK_SET) == 0 &&
                                             std::fread(&ultimo, 1, 1, f) == 1));
    *terminado = ultimo == '\n' || ultimo == '\r';
  } else {
    correcto = false;
  }
  std::fclose(f);
  return correcto;
}

// A point is added last and every line before it stays as it was: its line, with the
// file's own line end (an unended last line ended first), is appended whole or not at all.
// Nothing else of the file is read or written, so that storing a point costs the same in a
// file of ten points as in one of 100,000.
int InsertarPuntoAlFinal(const char* fichero, int tamano, const void* registro) {
  if (tamano != static_cast<int>(sizeof(RegPunto))) return 0;
  char linea[TAM_LINEA_FORMATEADA];
  FormatearPuntoEnFichero(linea, static_cast<const RegPunto*>(registro), fichero);
  if (!ComprobarLargoRegistro(linea)) return 0;
  const char* finLinea = "\n";
  bool terminado = true;
  if (!FinesDeFichero(fichero, &finLinea, &terminado)) return 0;
  std::string texto = terminado ? "" : finLinea;
  texto += ConFinDeLinea(linea, finLinea);
  return platform::AppendToFile(fichero, texto, false);
}

int InsertarTransversal(const char* fichero, int tamano, const void* registro,
                        int (*comparar)(const void*, const void*)) {
  if (tamano != static_cast<int>(sizeof(RegPuntoTransversal)) || !comparar) return 0;
  CVectorBloques<RegPuntoTransversal> vertices(128);
  std::vector<std::string> comentarios;
  // A file without a vertex, or one that cannot be read, is left as it is.
  if (LeerFicheroTransversales(fichero, &vertices, nullptr, nullptr, &comentarios) <= 0 ||
      vertices.ObtenerNumElementos() == 0)
    return 0;
  if (vertices.Anadir(*static_cast<const RegPuntoTransversal*>(registro)) < 0) return 0;
  RegPuntoTransversal* datos = vertices.ObtenerDatosContiguos();
  if (!datos) return 0;
  std::qsort(datos, vertices.ObtenerNumElementos(), sizeof(RegPuntoTransversal), comparar);
  // Only the new vertex's line is added: every other line stays as it was.
  return ReescribirFicheroTransversales(fichero, vertices, comentarios);
}

template <typename T, typename MismaClave>
int BuscarClave(const char* fichero, int tipo, const void* registro, bool todosValidos,
                MismaClave mismaClave) {
  CVectorBloques<T> tabla(128);
  if (!LeerTabla(fichero, tipo, &tabla, todosValidos)) return 0;
  const T& buscado = *static_cast<const T*>(registro);
  for (int i = 0; i < tabla.ObtenerNumElementos(); ++i)
    if (mismaClave(*tabla.ObtenerElemento(i), buscado)) return 1;
  return 0;
}

template <typename T>
bool MismoNombre(const T& a, const T& b) {
  return TextosIguales(a.nombre, b.nombre) == 1;
}

template <typename T>
bool MismoPk(const T& a, const T& b) {
  return a.pk == b.pk;
}

// Copies origen to destino (replaced whole) leaving out the counted line n: in modo
// TIPO_FICHERO_TEXTO the record lines, in a record kind its records as LeerRegistro counts
// them. Every other line is copied as it stands.
int CopiarOmitiendo(const char* origen, const char* destino, int n, int modo, bool* omitida) {
  *omitida = false;
  if (!origen || !*origen || (modo != TIPO_FICHERO_TEXTO && !TieneFormato(modo))) return 0;
  const RecuentoRegistros recuento(origen, modo);
  int contadas = 0;
  const std::string nada;
  return CopiarLineasCambiando(
      origen, destino,
      [&](char* linea, const TrozoLinea&) -> const std::string* {
        if (!recuento.EsRegistro(linea) || contadas++ != n) return nullptr;
        *omitida = true;
        return &nada;
      },
      nullptr);
}

// The scratch file of a deletion: "$$$" in the folder of the file it replaces.
std::string RutaTemporalJunto(const char* fichero) {
  std::string ruta = fichero;
  size_t barra = ruta.find_last_of("\\/");
  return (barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1)) + "$$$";
}

}  // namespace

void RecorrerLineasTexto(const std::string& texto,
                         const std::function<void(const TrozoLinea&)>& visitar,
                         std::size_t maximo) {
  std::size_t i = texto.compare(0, 3, platform::kByteOrderMark) == 0 ? 3 : 0;
  const std::size_t n = texto.size();
  while (i < n) {
    // The line's text runs to the first CR or LF, in pieces of at most `maximo` characters.
    const char* p = texto.data() + i;
    std::size_t largo = std::min<std::size_t>(n - i, maximo);
    if (const void* lf = std::memchr(p, '\n', largo))
      largo = static_cast<std::size_t>(static_cast<const char*>(lf) - p);
    if (const void* cr = std::memchr(p, '\r', largo))
      largo = static_cast<std::size_t>(static_cast<const char*>(cr) - p);
    const std::size_t finTexto = i + largo;
    std::size_t fin = finTexto;
    if (fin < n && texto[fin] == '\r') ++fin;
    if (fin < n && texto[fin] == '\n' && (fin == finTexto || texto[fin - 1] == '\r')) ++fin;
    visitar(TrozoLinea{i, finTexto, fin});
    i = fin;
  }
}

void CopiarLineaLeida(char* linea, const std::string& texto, const TrozoLinea& trozo) {
  const std::size_t largo = trozo.finTexto - trozo.inicio;
  std::memcpy(linea, texto.data() + trozo.inicio, largo);
  std::size_t total = largo;
  // A line of the full 255 characters fills the buffer: a reader gets it without its "\n".
  if (trozo.fin > trozo.finTexto && largo < MAX_CARACTERES_LINEA_REGISTRO) linea[total++] = '\n';
  linea[total] = '\0';
}

std::string ConFinDeLinea(const char* lineaFormateada, const char* fin) {
  std::string linea = lineaFormateada;
  if (fin[0] == '\r' && !linea.empty() && linea.back() == '\n') {
    linea.pop_back();
    linea += "\r\n";
  }
  return linea;
}

const char* FinDeLineaDeTexto(const std::string& texto) {
  const std::size_t fin = texto.find_first_of("\r\n");
  return fin != std::string::npos && texto[fin] == '\r' && fin + 1 < texto.size() &&
                 texto[fin + 1] == '\n'
             ? "\r\n"
             : "\n";
}

int CopiarLineasCambiando(
    const char* origen, const char* destino,
    const std::function<const std::string*(char*, const TrozoLinea&)>& cambiar,
    const std::function<std::string()>& cola) {
  std::string texto;
  if (origen && !platform::ReadFileContents(origen, &texto)) return 0;
  return CopiarTextoCambiando(texto, destino, cambiar, cola);
}

namespace {

// The line as a reader of lines of at most `maximo` characters gets it, into the buffer: its
// text and "\n" when it has a line end (and, for record lines, room for it); zero-ended.
char* LineaComoLeida(std::vector<char>* buffer, const std::string& texto, const TrozoLinea& trozo,
                     std::size_t maximo) {
  if (maximo == MAX_CARACTERES_LINEA_REGISTRO) {
    buffer->resize(TAM_LINEA_REGISTRO);
    CopiarLineaLeida(buffer->data(), texto, trozo);
    return buffer->data();
  }
  buffer->assign(texto.begin() + static_cast<std::ptrdiff_t>(trozo.inicio),
                 texto.begin() + static_cast<std::ptrdiff_t>(trozo.finTexto));
  if (trozo.fin > trozo.finTexto) buffer->push_back('\n');
  buffer->push_back('\0');
  return buffer->data();
}

}  // namespace

int CopiarTextoCambiando(const std::string& texto, const char* destino,
                         const std::function<const std::string*(char*, const TrozoLinea&)>& cambiar,
                         const std::function<std::string()>& cola, std::size_t maximo) {
  platform::AtomicFile salida;
  FILE* f = salida.Open(destino, "w");
  if (!f) return 0;
  const char* finLinea = FinDeLineaDeTexto(texto);
  bool correcto = true;
  auto escribir = [&](const char* datos, std::size_t n) {
    if (correcto && n > 0 && std::fwrite(datos, 1, n, f) != n) correcto = false;
  };
  std::size_t copiado = 0;
  std::vector<char> linea;
  RecorrerLineasTexto(
      texto,
      [&](const TrozoLinea& trozo) {
        const std::string* nueva = cambiar(LineaComoLeida(&linea, texto, trozo, maximo), trozo);
        if (!nueva) return;
        escribir(texto.data() + copiado, trozo.inicio - copiado);
        copiado = trozo.fin;
        if (nueva->empty()) return;
        // The new text's inner lines (each "\n" before its last character) end as the file's
        // lines do, its last one as the line it replaces did.
        const char* fin = trozo.fin > trozo.finTexto ? texto.c_str() + trozo.finTexto : finLinea;
        std::string puesta;
        std::size_t inicio = 0;
        for (std::size_t i = 0; i + 1 < nueva->size(); ++i) {
          if ((*nueva)[i] != '\n') continue;
          puesta.append(*nueva, inicio, i - inicio);
          puesta += finLinea;
          inicio = i + 1;
        }
        puesta += ConFinDeLinea(nueva->c_str() + inicio, fin);
        escribir(puesta.data(), puesta.size());
      },
      maximo);
  escribir(texto.data() + copiado, texto.size() - copiado);
  std::string resto = cola ? cola() : std::string();
  if (!resto.empty()) {
    // Behind the others, an unended last line ended first, in the file's own line ends.
    if (!texto.empty() && texto.back() != '\n' && texto.back() != '\r')
      resto = std::string("\n") + resto;
    if (finLinea[0] == '\r') {
      std::string cr;
      for (char c : resto) cr += c == '\n' ? std::string("\r\n") : std::string(1, c);
      resto.swap(cr);
    }
    escribir(resto.data(), resto.size());
  }
  if (!correcto) return 0;
  return salida.Commit();
}

int EsLineaRegistro(const char* linea) {
  size_t largo = std::strlen(linea);
  if (largo > 0 && linea[largo - 1] == '\n') --largo;
  return largo >= 5 && linea[0] != '*' ? 1 : 0;
}

int ContarRegistros(const char* fichero) {
  LectorLineas lector(fichero);
  if (!lector.Abierto()) return -1;
  int cuenta = 0;
  while (lector.Siguiente())
    if (EsLineaRegistro(lector.linea)) ++cuenta;
  return cuenta;
}

int LeerLineaRegistro(char* linea, const char* fichero, int n) {
  if (n < 0) return 0;
  LectorLineas lector(fichero);
  if (!lector.Abierto()) return 0;
  int indice = 0;
  while (lector.Siguiente()) {
    if (!EsLineaRegistro(lector.linea)) continue;
    if (indice++ == n) {
      std::memcpy(linea, lector.linea, std::strlen(lector.linea) + 1);
      return 1;
    }
  }
  return 0;
}

int ContarRegistrosDeTipo(const char* fichero, int tipo) {
  LectorLineas lector(fichero);
  if (!lector.Abierto()) return -1;
  const RecuentoRegistros recuento(fichero, tipo);
  int cuenta = 0;
  while (lector.Siguiente())
    if (recuento.EsRegistro(lector.linea)) ++cuenta;
  return cuenta;
}

int LeerRegistro(const char* fichero, int tipo, void* registro, int n) {
  if (n < 0 || !registro) return 0;
  CLectorRegistros lector(fichero, tipo);
  if (!lector.Abierto()) return 0;
  for (int contados = 0;; ++contados) {
    // Records before n are passed over unparsed: a rejected one moves no later record.
    const int leido = contados == n ? lector.Siguiente(registro) : lector.Saltar();
    if (leido < 0) return 0;
    if (contados == n) return leido;
  }
}

struct CLectorRegistros::Estado {
  Estado(const char* fichero, int tipo) : lector(fichero), recuento(fichero, tipo) {}
  registros_fichero::LectorLineas lector;
  registros_fichero::RecuentoRegistros recuento;
};

CLectorRegistros::CLectorRegistros(const char* fichero, int tipo)
    : estado_(std::make_unique<Estado>(fichero, tipo)) {}

CLectorRegistros::~CLectorRegistros() = default;

bool CLectorRegistros::Abierto() const {
  return estado_->lector.Abierto();
}

int CLectorRegistros::Saltar() {
  while (estado_->lector.Siguiente())
    if (estado_->recuento.EsRegistro(estado_->lector.linea)) return 1;
  return -1;
}

int CLectorRegistros::Siguiente(void* registro) {
  if (Saltar() < 0) return -1;
  return estado_->recuento.Parsear(estado_->lector.linea, registro);
}

int AnadirRegistro(const char* fichero, int tipo, const void* registro) {
  if (!TieneFormato(tipo) || !registro) return 0;
  char texto[TAM_LINEA_FORMATEADA];
  FormatearRegistro(fichero, tipo, texto, registro);
  if (!texto[0] || !ComprobarLargoRegistro(texto)) return 0;
  // The whole line or nothing: a cut append would leave half a record that the next one
  // completes into a wrong one. A last line without a line end is ended first.
  return platform::AppendToFile(fichero, texto, true);
}

int InsertarRegistro(const char* fichero, int tipo, int tamano, const void* registro,
                     int (*comparar)(const void*, const void*)) {
  if (!registro) return 0;
  if (!ExisteFichero(fichero)) return AnadirRegistro(fichero, tipo, registro);
  switch (tipo) {
    case TIPO_FICHERO_BASES:
      return InsertarEnTabla<RegBase>(fichero, tipo, tamano, registro, comparar, true);
    case TIPO_FICHERO_EJE:
      return InsertarEnTabla<RegElementoEje>(fichero, tipo, tamano, registro, comparar, true);
    case TIPO_FICHERO_RASANTE:
      return InsertarEnTabla<RegVerticeRasante>(fichero, tipo, tamano, registro, comparar, true);
    case TIPO_FICHERO_PERALTES:
      return InsertarEnTabla<RegPeralte>(fichero, tipo, tamano, registro, comparar, true);
    case TIPO_FICHERO_PUNTOS:
      // Points keep the file's order: the new point goes last.
      return InsertarPuntoAlFinal(fichero, tamano, registro);
    case TIPO_FICHERO_TRANSVERSALES:
      return InsertarTransversal(fichero, tamano, registro, comparar);
    case TIPO_FICHERO_LONGITUDINAL:
      return InsertarEnTabla<RegPkValor>(fichero, tipo, tamano, registro, comparar, true);
  }
  return 0;
}

int ReemplazarRegistro(const char* fichero, int tipo, int tamano, int n, const void* registro,
                       int (*comparar)(const void*, const void*)) {
  if (!registro) return 0;
  switch (tipo) {
    case TIPO_FICHERO_BASES:
      return ReemplazarEnTabla<RegBase>(fichero, tipo, tamano, n, registro, comparar);
    case TIPO_FICHERO_EJE:
      return ReemplazarEnTabla<RegElementoEje>(fichero, tipo, tamano, n, registro, comparar);
    case TIPO_FICHERO_RASANTE:
      return ReemplazarEnTabla<RegVerticeRasante>(fichero, tipo, tamano, n, registro, comparar);
    case TIPO_FICHERO_PERALTES:
      return ReemplazarEnTabla<RegPeralte>(fichero, tipo, tamano, n, registro, comparar);
    case TIPO_FICHERO_PUNTOS:
      return ReemplazarPuntoEnSuLinea(fichero, tamano, n, registro);
    case TIPO_FICHERO_LONGITUDINAL:
      return ReemplazarEnTabla<RegPkValor>(fichero, tipo, tamano, n, registro, comparar);
  }
  return 0;
}

int CopiarSinRegistro(const char* origen, const char* destino, int n, int modo) {
  bool omitida;
  return CopiarOmitiendo(origen, destino, n, modo, &omitida);
}

int BorrarRegistro(const char* fichero, int n, int modo) {
  if (n < 0 || !fichero || !*fichero) return 0;
  std::string temporal = RutaTemporalJunto(fichero);
  bool omitida = false;
  if (!CopiarOmitiendo(fichero, temporal.c_str(), n, modo, &omitida)) return 0;
  if (!omitida) {
    BorrarFichero(temporal.c_str());
    return 0;
  }
  // The copy takes the file's place in one step: the file is never missing.
  if (std::rename(platform::NativePath(temporal.c_str()).c_str(),
                  platform::NativePath(fichero).c_str()) != 0) {
    BorrarFichero(temporal.c_str());
    return 0;
  }
  return 1;
}

int ExisteRegistroConClave(const char* fichero, int tipo, int, const void* registro) {
  if (!registro || !ExisteFichero(fichero)) return 0;
  switch (tipo) {
    case TIPO_FICHERO_BASES:
      return BuscarClave<RegBase>(fichero, tipo, registro, false, MismoNombre<RegBase>);
    case TIPO_FICHERO_EJE:
      return BuscarClave<RegElementoEje>(fichero, tipo, registro, false, MismoPk<RegElementoEje>);
    case TIPO_FICHERO_RASANTE:
      return BuscarClave<RegVerticeRasante>(fichero, tipo, registro, false,
                                            MismoPk<RegVerticeRasante>);
    case TIPO_FICHERO_PERALTES:
      // Read record by record: one unreadable record fails the search.
      return BuscarClave<RegPeralte>(fichero, tipo, registro, true, MismoPk<RegPeralte>);
    case TIPO_FICHERO_PUNTOS:
      return BuscarClave<RegPunto>(fichero, tipo, registro, false, MismoNombre<RegPunto>);
    case TIPO_FICHERO_LECTURAS:
      return BuscarClave<RegLectura>(fichero, tipo, registro, false, MismoNombre<RegLectura>);
    case TIPO_FICHERO_LONGITUDINAL:
      return BuscarClave<RegPkValor>(fichero, tipo, registro, true, MismoPk<RegPkValor>);
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// A table written back into its file

namespace {

// A record text without the empty lines a formatter may put before it (the field book's
// station line), ending in "\n".
std::string LineaSola(const std::string& texto) {
  std::string linea = texto.substr(std::min(texto.find_first_not_of('\n'), texto.size()));
  if (linea.empty() || linea.back() != '\n') linea += '\n';
  return linea;
}

// The words of a line: its runs of characters that are no blank, tab or line end.
struct Palabra {
  std::size_t inicio;
  std::size_t fin;
};

std::vector<Palabra> Palabras(const std::string& texto) {
  std::vector<Palabra> palabras;
  std::size_t i = 0;
  while (i < texto.size()) {
    i = texto.find_first_not_of(" \t\r\n", i);
    if (i == std::string::npos) break;
    std::size_t fin = texto.find_first_of(" \t\r\n", i);
    if (fin == std::string::npos) fin = texto.size();
    palabras.push_back({i, fin});
    i = fin;
  }
  return palabras;
}

// Whether the number written `original` (as the file holds it) is the one the formatter
// wrote `formateado`: the original value written with the formatted text's decimals gives
// the formatted text.
bool MismoNumero(const std::string& original, const std::string& formateado) {
  double valor = 0.0, otro = 0.0;
  if (!LeerNumeroDecimal(original.c_str(), &valor) || !LeerNumeroDecimal(formateado.c_str(), &otro))
    return false;
  if (formateado.find_first_of("eE") != std::string::npos) return false;
  const std::size_t punto = formateado.find('.');
  const int decimales =
      punto == std::string::npos ? 0 : static_cast<int>(formateado.size() - punto - 1);
  char texto[400];  // the widest "%.*f" of a double
  std::snprintf(texto, sizeof texto, "%.*f", decimales, valor);
  return formateado == texto;
}

// A changed record's line: the record's line as the file holds it (`original`) with only the
// words the change changed, where the formatter's text of the record as read (`leido`) and
// of the changed record (`nuevo`, formatted) differ, taken from `nuevo`; every other word,
// and the blanks between them, as the line held them, so that a number the user did not
// edit keeps the digits it was written with. The words of the line and of `leido` must line
// up one to one (otherwise `nuevo` is written as formatted); those of `nuevo` pair with them
// by position, all of them when it has as many, else those before its first word that
// differs from `leido`'s (a code added, removed or split), and from there on the line is
// `nuevo`'s. A word kept must be `leido`'s as the line wrote it: the same text, or a number
// that the formatter writes as `leido` does; else it is taken from `nuevo` too.
std::string LineaCambiada(const std::string& original, const std::string& leido,
                          const std::string& nuevo) {
  const std::vector<Palabra> o = Palabras(original), l = Palabras(leido), n = Palabras(nuevo);
  if (o.size() != l.size()) return nuevo;
  auto palabra = [](const std::string& texto, const Palabra& p) {
    return texto.substr(p.inicio, p.fin - p.inicio);
  };
  std::size_t pares = n.size();
  if (n.size() != l.size()) {
    pares = 0;
    while (pares < n.size() && pares < l.size() &&
           palabra(nuevo, n[pares]) == palabra(leido, l[pares]))
      ++pares;
  }
  if (pares == 0) return nuevo;
  // The line up to its last paired word, then the rest: the line's own when every word
  // paired, else `nuevo`'s.
  std::string linea = pares == n.size() && pares == o.size()
                          ? original + "\n"
                          : original.substr(0, o[pares - 1].fin) + nuevo.substr(n[pares - 1].fin);
  // From the last word back, so that the positions of the earlier ones stay.
  for (std::size_t k = pares; k-- > 0;) {
    const std::string enFichero = palabra(original, o[k]);
    const std::string comoLeido = palabra(leido, l[k]);
    const bool comoEstaba = nuevo.compare(n[k].inicio, n[k].fin - n[k].inicio, comoLeido) == 0;
    if (comoEstaba && (enFichero == comoLeido || MismoNumero(enFichero, comoLeido))) continue;
    linea.replace(o[k].inicio, o[k].fin - o[k].inicio, palabra(nuevo, n[k]));
  }
  return linea;
}

}  // namespace

int GrabarFilasEnFichero(const char* fichero, int registros, const RegistroDeLinea& registroDe,
                         const std::vector<FilaTabla>& filas, std::size_t maximo, bool limitado) {
  if (!fichero || !*fichero) return 0;
  std::string texto;
  if (platform::FileExists(fichero) && !platform::ReadFileContents(fichero, &texto)) return 0;
  return GrabarFilasEnTexto(texto, fichero, registros, registroDe, filas, maximo, limitado);
}

int GrabarFilasEnTexto(const std::string& texto, const char* fichero, int registros,
                       const RegistroDeLinea& registroDe, const std::vector<FilaTabla>& filas,
                       std::size_t maximo, bool limitado) {
  if (!fichero || !*fichero || registros < 0 || !registroDe) return 0;
  // Which rows came from which records, and the records whose row has a text of its own (only
  // those are formatted as read, to tell a changed row from an unchanged one).
  std::vector<int> filaDe(static_cast<std::size_t>(registros), -1);
  std::vector<int> lugares;  // the records of the rows read, in file order: their places
  for (std::size_t f = 0; f < filas.size(); ++f) {
    const int k = filas[f].registro;
    if (k == FILA_NUEVA) continue;
    if (k < 0 || k >= registros || filaDe[static_cast<std::size_t>(k)] >= 0) return 0;
    filaDe[static_cast<std::size_t>(k)] = static_cast<int>(f);
    lugares.push_back(k);
  }
  std::sort(lugares.begin(), lugares.end());
  // The file's records: the line of each, where its text lies and the reader's text of it.
  struct Leido {
    std::size_t linea;
    std::size_t inicio;
    std::size_t finTexto;
    std::string texto;       // only for a record whose row has a text
    std::size_t otrasAntes;  // the lines that are no record before it
  };
  std::vector<Leido> leidos;
  leidos.reserve(static_cast<std::size_t>(registros));
  std::vector<std::size_t> otras;  // the lines that are no record: their line numbers
  std::size_t lineas = 0;
  std::vector<char> buffer;
  bool sobran = false;
  RecorrerLineasTexto(
      texto,
      [&](const TrozoLinea& trozo) {
        char* linea = LineaComoLeida(&buffer, texto, trozo, maximo);
        const std::size_t k = leidos.size();
        const int f = k < filaDe.size() ? filaDe[k] : -1;
        std::string registro;
        const bool conTexto = f >= 0 && !filas[static_cast<std::size_t>(f)].texto.empty();
        if (registroDe(linea, conTexto ? &registro : nullptr)) {
          if (k >= filaDe.size()) sobran = true;
          leidos.push_back({lineas, trozo.inicio, trozo.finTexto,
                            conTexto ? LineaSola(registro) : std::string(), otras.size()});
        } else {
          otras.push_back(lineas);
        }
        ++lineas;
      },
      maximo);
  // A file that changed since the table read it: its rows would land on other records.
  if (sobran || static_cast<int>(leidos.size()) != registros) return 0;
  auto original = [&](const Leido& leido) {
    return texto.substr(leido.inicio, leido.finTexto - leido.inicio);
  };
  // What each record's line becomes (by record): nothing (it stays as it stands), or the text
  // that takes its place (empty: the line goes).
  std::vector<std::string> puesto(leidos.size());
  std::vector<char> queda(leidos.size(), 0);  // its own row is back in it as it was read
  // New rows behind a line that is no record, by its place in `otras`.
  std::map<std::size_t, std::string> trasOtra;
  bool correcto = true;
  auto formateada = [&](std::string linea) {
    // A record line longer than its readers take would read back as another record.
    if (limitado) correcto = correcto && ComprobarLargoRegistro(linea.c_str());
    return linea;
  };
  std::string cola;         // new rows of a file without records
  int lugar = -1;           // the place (in `lugares`) of the last row read so far
  std::size_t pasadas = 0;  // the lines between it and the next that new rows went behind
  auto colocarNueva = [&](const FilaTabla& fila) {
    const std::string linea = formateada(LineaSola(fila.texto));
    if (leidos.empty()) {
      cola += linea;
      return;
    }
    // The lines that are no record between the place of the row before and of the row after.
    const bool conAnterior = lugar >= 0;
    const bool conSiguiente = static_cast<std::size_t>(lugar + 1) < lugares.size();
    const std::size_t base =
        conAnterior ? static_cast<std::size_t>(lugares[static_cast<std::size_t>(lugar)]) : 0;
    const std::size_t siguiente =
        conSiguiente ? static_cast<std::size_t>(lugares[static_cast<std::size_t>(lugar + 1)]) : 0;
    const std::size_t desde = leidos[base].otrasAntes;
    const std::size_t entre = (conSiguiente ? leidos[siguiente].otrasAntes : otras.size()) - desde;
    std::size_t hueco = 0;
    if (fila.hueco != HUECO_POR_DEFECTO)
      hueco = std::min(static_cast<std::size_t>(std::max(fila.hueco, 0)), entre);
    hueco = std::max(hueco, pasadas);
    pasadas = hueco;
    if (hueco == 0 && conAnterior) {
      // Right after the row before.
      if (queda[base]) puesto[base] = original(leidos[base]) + "\n";
      queda[base] = 0;
      puesto[base] += linea;
    } else if (hueco == entre && conSiguiente) {
      // Right before the row after, whose line is not placed yet.
      puesto[siguiente] += linea;
    } else if (hueco == 0) {
      // No row read before or after: at the first record's place (its row deleted).
      puesto[0] += linea;
    } else {
      trasOtra[desde + hueco - 1] += linea;
    }
  };
  for (const FilaTabla& fila : filas) {
    if (fila.registro == FILA_NUEVA) {
      colocarNueva(fila);
      continue;
    }
    ++lugar;
    pasadas = 0;
    const std::size_t propio = static_cast<std::size_t>(fila.registro);
    const std::size_t destino = static_cast<std::size_t>(lugares[static_cast<std::size_t>(lugar)]);
    const std::string linea = fila.texto.empty() ? std::string() : LineaSola(fila.texto);
    if (fila.texto.empty() || linea == leidos[propio].texto) {
      // Back in its own place with nothing before it, the line stays whole, its line end too.
      if (destino == propio && puesto[destino].empty()) {
        queda[destino] = 1;
      } else {
        puesto[destino] += original(leidos[propio]) + "\n";
      }
    } else {
      puesto[destino] +=
          formateada(LineaCambiada(original(leidos[propio]), leidos[propio].texto, linea));
    }
  }
  if (!correcto) return 0;
  std::size_t numero = 0, siguiente = 0, otra = 0;
  std::string conNuevas;
  return CopiarTextoCambiando(
      texto, fichero,
      [&](char*, const TrozoLinea& trozo) -> const std::string* {
        const std::size_t i = numero++;
        if (siguiente < leidos.size() && leidos[siguiente].linea == i) {
          const std::size_t k = siguiente++;
          return queda[k] ? nullptr : &puesto[k];
        }
        const auto nuevas = trasOtra.find(otra++);
        if (nuevas == trasOtra.end()) return nullptr;
        conNuevas =
            texto.substr(trozo.inicio, trozo.finTexto - trozo.inicio) + "\n" + nuevas->second;
        return &conNuevas;
      },
      [&] { return cola; }, maximo);
}

namespace {

// Calls accion with a null pointer to the record type of the kind (kinds 0 to 5, 7 and 8);
// `otro` for any other kind.
template <typename R, typename Accion>
R SegunTipo(int tipo, R otro, Accion accion) {
  switch (tipo) {
    case TIPO_FICHERO_BASES:
      return accion(static_cast<RegBase*>(nullptr));
    case TIPO_FICHERO_EJE:
      return accion(static_cast<RegElementoEje*>(nullptr));
    case TIPO_FICHERO_RASANTE:
      return accion(static_cast<RegVerticeRasante*>(nullptr));
    case TIPO_FICHERO_PERALTES:
      return accion(static_cast<RegPeralte*>(nullptr));
    case TIPO_FICHERO_PUNTOS:
      return accion(static_cast<RegPunto*>(nullptr));
    case TIPO_FICHERO_TRANSVERSALES:
      return accion(static_cast<RegPuntoTransversal*>(nullptr));
    case TIPO_FICHERO_LECTURAS:
      return accion(static_cast<RegLectura*>(nullptr));
    case TIPO_FICHERO_LONGITUDINAL:
      return accion(static_cast<RegPkValor*>(nullptr));
  }
  return otro;
}

}  // namespace

RegistroDeLinea RegistroDeLineaDeTipo(const char* fichero, int tipo) {
  const ParserPunto parser = ParserPuntosDeFichero(fichero);
  const std::string nombre = fichero ? fichero : "";
  return [tipo, parser, nombre](char* linea, std::string* texto) -> bool {
    if (!EsLineaRegistro(linea)) return false;
    return SegunTipo(tipo, false, [&](auto* clase) {
      using T = std::remove_pointer_t<decltype(clase)>;
      T registro{};
      if (!ParsearLinea(tipo, linea, &registro, parser)) return false;
      if (texto) {
        char formateada[TAM_LINEA_FORMATEADA];
        FormatearRegistro(nombre.c_str(), tipo, formateada, &registro);
        *texto = formateada;
      }
      return true;
    });
  };
}

int LeerRegistrosDeTipo(const char* fichero, int tipo, int tamano,
                        const std::function<bool(const void* registro)>& anadir) {
  return SegunTipo(tipo, -1, [&](auto* clase) {
    using T = std::remove_pointer_t<decltype(clase)>;
    if (tamano != static_cast<int>(sizeof(T))) return -1;
    LectorLineas lector(fichero);
    if (!lector.Abierto()) return -1;
    const ParserPunto parser = ParserPuntosDeFichero(fichero);
    int anadidos = 0;
    while (lector.Siguiente()) {
      T registro{};
      if (!EsLineaRegistro(lector.linea) || !ParsearLinea(tipo, lector.linea, &registro, parser))
        continue;
      if (!anadir(&registro)) break;
      ++anadidos;
    }
    return anadidos;
  });
}

void COrigenFilas::Leidas(int n, const std::function<std::uint64_t(int fila)>& huella) {
  leidos_ = n < 0 ? 0 : n;
  registros_.resize(static_cast<std::size_t>(leidos_));
  huellas_.clear();
  if (huella) huellas_.resize(static_cast<std::size_t>(leidos_));
  for (int i = 0; i < leidos_; ++i) {
    registros_[static_cast<std::size_t>(i)] = i;
    if (huella) huellas_[static_cast<std::size_t>(i)] = huella(i);
  }
}

bool COrigenFilas::SinCambio(int fila, std::uint64_t huella) const {
  const int k = Registro(fila);
  return k >= 0 && static_cast<std::size_t>(k) < huellas_.size() &&
         huellas_[static_cast<std::size_t>(k)] == huella;
}

void COrigenFilas::Borrar(int fila, int cuantas) {
  if (fila < 0 || cuantas < 1) return;
  // A row past those known is a new row: it has no record to forget.
  const std::size_t desde = static_cast<std::size_t>(fila);
  if (desde >= registros_.size()) return;
  const std::size_t hasta = std::min(registros_.size(), desde + static_cast<std::size_t>(cuantas));
  registros_.erase(registros_.begin() + static_cast<std::ptrdiff_t>(desde),
                   registros_.begin() + static_cast<std::ptrdiff_t>(hasta));
}

int COrigenFilas::Registro(int fila) const {
  if (fila < 0 || static_cast<std::size_t>(fila) >= registros_.size()) return FILA_NUEVA;
  return registros_[static_cast<std::size_t>(fila)];
}

void COrigenFilas::Grabadas(const std::vector<int>& orden, int filas,
                            const std::function<std::uint64_t(int fila)>& huella) {
  registros_.assign(static_cast<std::size_t>(filas < 0 ? 0 : filas), FILA_NUEVA);
  huellas_.clear();
  if (huella) huellas_.resize(registros_.size());
  leidos_ = 0;
  for (int j = 0; j < filas; ++j) {
    const int fila = orden.empty() ? j : orden[static_cast<std::size_t>(j)];
    if (fila < 0 || fila >= filas) continue;
    if (huella) huellas_[static_cast<std::size_t>(leidos_)] = huella(fila);
    registros_[static_cast<std::size_t>(fila)] = leidos_++;
  }
}

std::uint64_t HuellaBytes(const void* datos, std::size_t n) {
  // FNV-1a's step (xor, then a multiply by its 64-bit prime) over 8-byte words, the last one
  // filled with zeros: from its offset basis. Each step is one-to-one in the value so far, so
  // two records that differ within one word never share a fingerprint.
  std::uint64_t huella = 14695981039346656037ull;
  const unsigned char* p = static_cast<const unsigned char*>(datos);
  for (std::size_t i = 0; i < n; i += sizeof(std::uint64_t)) {
    std::uint64_t palabra = 0;
    std::memcpy(&palabra, p + i, std::min(sizeof palabra, n - i));
    huella ^= palabra;
    huella *= 1099511628211ull;
  }
  return huella ^ n;
}

std::vector<FilaTabla> FilasDeTabla(int n, const COrigenFilas& origen,
                                    const std::vector<int>& orden,
                                    const std::function<std::string(int fila)>& texto) {
  std::vector<FilaTabla> filas;
  filas.reserve(static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) {
    const int fila = orden.empty() ? j : orden[static_cast<std::size_t>(j)];
    filas.push_back({origen.Registro(fila), texto(fila)});
  }
  return filas;
}

int GrabarTablaEnFichero(const char* fichero, int n, COrigenFilas* origen,
                         const RegistroDeLinea& registroDe, const std::vector<int>& orden,
                         const std::function<std::string(int fila)>& texto,
                         const std::function<std::uint64_t(int fila)>& huella) {
  if (!origen || n < 0 || (!orden.empty() && static_cast<int>(orden.size()) != n)) return 0;
  if (!GrabarFilasEnFichero(fichero, origen->Leidos(), registroDe,
                            FilasDeTabla(n, *origen, orden, texto)))
    return 0;
  origen->Grabadas(orden, n, huella);
  return 1;
}
