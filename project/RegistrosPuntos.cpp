#include "project/RegistrosPuntos.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/ValidacionValores.h"
#include "platform/base/files.h"
#include "project/RegistrosFichero.h"

namespace {

// Separators of the name and coordinate fields.
constexpr const char* SEPARADORES = " ,\t\r\n";

// A bounded copy of at most `maximo` characters into a field of `tamano` bytes.
void CopiarCampo(char* destino, std::size_t tamano, const char* origen, std::size_t maximo) {
  if (maximo > tamano - 1) maximo = tamano - 1;
  std::size_t largo = origen ? std::strlen(origen) : 0;
  if (largo > maximo) largo = maximo;
  if (largo) std::memmove(destino, origen, largo);
  destino[largo] = '\0';
}

// The record lines of a text file, read as every record file is read: pieces of at most
// 255 characters, comments and short lines left out. The table readers count exactly the
// lines ContarRegistros counts, so a table sized by it is never overrun.
class LectorRegistros {
 public:
  explicit LectorRegistros(const char* ruta)
      : fichero(ruta && *ruta ? platform::OpenFile(ruta, "r") : nullptr), lector(fichero) {}
  ~LectorRegistros() {
    if (fichero) std::fclose(fichero);
  }
  LectorRegistros(const LectorRegistros&) = delete;
  LectorRegistros& operator=(const LectorRegistros&) = delete;

  bool Abierto() const { return fichero != nullptr; }
  // The next record line into linea; false at the end of the file.
  bool Siguiente() {
    while (lector.ReadLine(linea, sizeof linea)) {
      if (EsLineaRegistro(linea)) return true;
    }
    return false;
  }

 private:
  FILE* fichero;
  platform::LineReader lector;

 public:
  char linea[TAM_LINEA_REGISTRO];
};

// Calls tomar with each point of the file in order (its point lines), until tomar returns
// false. 0 when the file cannot be opened.
template <typename Tomar>
int RecorrerPuntos(const char* fichero, Tomar tomar) {
  LectorRegistros lector(fichero);
  if (!lector.Abierto()) return 0;
  const ParserPunto parser = ParserPuntosDeFichero(fichero);
  RegPunto punto{};
  while (lector.Siguiente()) {
    if (EsLineaPunto(parser, lector.linea, &punto) && !tomar(punto)) break;
  }
  return 1;
}

// The same with each base of the file (its base lines).
template <typename Tomar>
int RecorrerBases(const char* fichero, Tomar tomar) {
  LectorRegistros lector(fichero);
  if (!lector.Abierto()) return 0;
  RegBase base{};
  while (lector.Siguiente()) {
    if (EsLineaBase(lector.linea, &base) && !tomar(base)) break;
  }
  return 1;
}

// The whole-number value of a name as the point numbering takes it: its leading number,
// 0 for text that is not a number.
long long ValorNombre(const char* nombre) {
  return std::strtoll(nombre, nullptr, 10);
}

// Replaces the file with the formatted lines of n records, atomically.
template <typename T, typename Obtener, typename Formatear>
int GrabarRegistros(const char* fichero, int n, Obtener obtener, Formatear formatear) {
  if (!fichero || !*fichero) return 0;
  platform::AtomicFile destino;
  FILE* f = destino.Open(fichero, "w");
  if (!f) return 0;
  std::vector<char> linea(TAM_LINEA_FORMATEADA);
  for (int i = 0; i < n; ++i) {
    formatear(linea.data(), obtener(i));
    if (!EscribirTextoRegistro(f, linea.data())) return 0;
  }
  return destino.Commit();
}

int FormatearBaseEnLinea(char* linea, const RegBase* base) {
  return FormatearBase(base, linea);
}

// A name folded to lower case (ASCII, as the name comparisons fold it), for the index of
// the points rewrite.
std::string ClaveNombre(const char* nombre) {
  std::string clave = nombre;
  for (char& c : clave) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return clave;
}

// The points line with the height written as the text given.
int LineaPuntoConCota(char* linea, const RegPunto* punto, const char* cota) {
  if (!punto->descripcion[0]) {
    // No description: the line the program has always written.
    std::snprintf(linea, TAM_LINEA_FORMATEADA, "%s %0.3lf %0.3lf %s %s \n", punto->nombre, punto->x,
                  punto->y, cota, punto->codigo);
    return 1;
  }
  // The reader takes the code up to a tab, so the description follows one. An empty code
  // is written as a blank: the reader would skip a tab right after the height and take the
  // description for the code.
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%s %0.3lf %0.3lf %s %s\t%s\n", punto->nombre,
                punto->x, punto->y, cota, punto->codigo[0] ? punto->codigo : " ",
                punto->descripcion);
  return 1;
}

// 0 and one warning box when the text holds one of the characters.
int ValidarSinCaracteres(const char* texto, const char* prohibidos, int indiceMensaje) {
  if (texto && std::strpbrk(texto, prohibidos)) {
    MostrarAviso(ObtenerMensaje(0, 5, indiceMensaje));
    return 0;
  }
  return 1;
}

}  // namespace

ParserPunto ParserPuntosDeFichero(const char* fichero) {
  const std::size_t largo = fichero ? std::strlen(fichero) : 0;
  std::vector<char> extension(largo + 1);
  if (largo) ObtenerExtension(extension.data(), fichero);
  if (TextosIguales(extension.data(), "prn") || TextosIguales(extension.data(), "csv"))
    return LeerLineaPuntoPrnCsv;
  return LeerLineaPunto;
}

int EsLineaPunto(ParserPunto parser, char* linea, RegPunto* punto) {
  return EsLineaRegistro(linea) && parser(punto, linea) ? 1 : 0;
}

int EsLineaBase(char* linea, RegBase* base) {
  return EsLineaRegistro(linea) && LeerLineaBase(linea, base) ? 1 : 0;
}

int EsNumeroConPunto(const char* texto) {
  double valor = 0.0;
  return LeerNumeroDecimal(texto, &valor) && valor != 0.0 && ContienePunto(texto) ? 1 : 0;
}

int ContienePunto(const char* texto) {
  return std::strchr(texto, '.') ? 1 : 0;
}

int LeerLineaBase(char* linea, RegBase* base) {
  char* resto = nullptr;
  char* campo = strtok_r(linea, SEPARADORES, &resto);
  if (!campo) return 0;
  CopiarCampo(base->nombre, sizeof base->nombre, campo, 32);
  double* numeros[4] = {&base->x, &base->y, &base->z, &base->factorEscala};
  for (double* destino : numeros) {
    campo = strtok_r(nullptr, SEPARADORES, &resto);
    // A field that is not a number (a header row, "nan") makes the line no base.
    if (!campo || !LeerNumeroDecimal(campo, destino)) return 0;
  }
  if (base->factorEscala <= 0.0) base->factorEscala = 1.0;
  // The description is the rest of the line up to a tab or the line end.
  campo = strtok_r(nullptr, "\t\r\n", &resto);
  CopiarCampo(base->descripcion, sizeof base->descripcion, campo, 256);
  base->atributo1[0] = '\0';
  base->atributo2[0] = '\0';
  return 1;
}

int FormatearBase(const RegBase* base, char* linea) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%s %0.3lf %0.3lf %0.3lf %0.8lf %s\n", base->nombre,
                base->x, base->y, base->z, base->factorEscala, base->descripcion);
  return 1;
}

int LeerLineaPunto(RegPunto* punto, char* linea) {
  char* resto = nullptr;
  char* campo = strtok_r(linea, SEPARADORES, &resto);
  if (!campo) return 0;
  CopiarCampo(punto->nombre, sizeof punto->nombre, campo, 63);
  double* numeros[3] = {&punto->x, &punto->y, &punto->z};
  for (double* destino : numeros) {
    campo = strtok_r(nullptr, SEPARADORES, &resto);
    // A field that is not a number (a header row, "nan") makes the line no point.
    if (!campo || !LeerNumeroDecimal(campo, destino)) return 0;
  }
  campo = strtok_r(nullptr, "\t\r\n", &resto);
  CopiarCampo(punto->codigo, sizeof punto->codigo, campo, 256);
  RecortarBlancosFinales(punto->codigo);
  RecortarBlancosIniciales(punto->codigo);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  CopiarCampo(punto->descripcion, sizeof punto->descripcion, campo, 32);
  punto->atributo1[0] = '\0';
  punto->atributo2[0] = '\0';
  return 1;
}

int LeerLineaPuntoPrnCsv(RegPunto* punto, char* linea) {
  char* resto = nullptr;
  char* campo = strtok_r(linea, SEPARADORES, &resto);
  if (!campo) return 0;
  CopiarCampo(punto->nombre, sizeof punto->nombre, campo, 63);
  double* numeros[2] = {&punto->x, &punto->y};
  for (double* destino : numeros) {
    campo = strtok_r(nullptr, SEPARADORES, &resto);
    if (!campo || !LeerNumeroDecimal(campo, destino)) return 0;
  }
  punto->z = 0.0;
  punto->codigo[0] = '\0';
  punto->descripcion[0] = '\0';
  punto->atributo1[0] = '\0';
  punto->atributo2[0] = '\0';
  campo = strtok_r(nullptr, SEPARADORES, &resto);
  if (!campo) return 1;
  if (!EsNumeroConPunto(campo)) {
    // An integer, a zero or a text: the field is the code and the rest is ignored.
    CopiarCampo(punto->codigo, sizeof punto->codigo, campo, 256);
    return 1;
  }
  LeerNumeroDecimal(campo, &punto->z);  // EsNumeroConPunto has read it already
  campo = strtok_r(nullptr, "\t\r\n", &resto);
  CopiarCampo(punto->codigo, sizeof punto->codigo, campo, 256);
  RecortarBlancosFinales(punto->codigo);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  CopiarCampo(punto->descripcion, sizeof punto->descripcion, campo, 32);
  return 1;
}

int FormatearPunto(char* linea, const RegPunto* punto) {
  char cota[64];
  std::snprintf(cota, sizeof cota, "%0.3lf", punto->z);
  return LineaPuntoConCota(linea, punto, cota);
}

int FormatearPuntoEnFichero(char* linea, const RegPunto* punto, const char* fichero) {
  char cota[64];
  std::snprintf(cota, sizeof cota, "%0.3lf", punto->z);
  // The prn and csv reader takes a third field for the height only when it is a number with
  // a point other than 0: a height written as 0.000 would be read as the code, and the
  // point's own code and description lost.
  if (ParserPuntosDeFichero(fichero) != LeerLineaPuntoPrnCsv || EsNumeroConPunto(cota))
    return LineaPuntoConCota(linea, punto, cota);
  if (!punto->descripcion[0] && !std::strpbrk(punto->codigo, SEPARADORES) &&
      !EsNumeroConPunto(punto->codigo)) {
    // The form of a prn or csv file without heights: name, x, y and the code (none or one
    // field that is no height), which the reader takes with height 0.
    std::snprintf(linea, TAM_LINEA_FORMATEADA, "%s %0.3lf %0.3lf%s%s\n", punto->nombre, punto->x,
                  punto->y, punto->codigo[0] ? " " : "", punto->codigo);
    return 1;
  }
  // A code of several fields or a description needs the height field: a micrometre, zero at
  // the millimetre the file keeps, is a number the reader takes for a height.
  return LineaPuntoConCota(linea, punto, "0.000001");
}

int CompararNombresBase(const void* a, const void* b) {
  return CompararSinMayusculas(static_cast<const RegBase*>(a)->nombre,
                               static_cast<const RegBase*>(b)->nombre);
}

int CompararNombresNumericos(const void* a, const void* b) {
  const long long x = ValorNombre(static_cast<const RegPunto*>(a)->nombre);
  const long long y = ValorNombre(static_cast<const RegPunto*>(b)->nombre);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// ---------------------------------------------------------------------------------------
// Names and codes as entered

int ValidarNombreIntroducido(const char* nombre) {
  // The separators that end a name field when any of the files is read.
  return ValidarSinCaracteres(nombre, " ,\t\r\n", 106);
}

int ValidarCodigoIntroducido(const char* codigo) {
  // A point code may hold blanks and commas; it ends at a tab or the line end.
  return ValidarSinCaracteres(codigo, "\t\r\n", 107);
}

// ---------------------------------------------------------------------------------------
// Bases

void InicializarRegBase(RegBase* base) {
  base->nombre[0] = '\0';
  base->x = COORDENADA_SIN_VALOR;
  base->y = COORDENADA_SIN_VALOR;
  base->z = COORDENADA_SIN_VALOR;
  base->factorEscala = 1.0;
  base->descripcion[0] = '\0';
  base->atributo1[0] = '\0';
  base->atributo2[0] = '\0';
}

int BuscarIndiceBase(const char* nombre, const char* fichero, int* indice) {
  *indice = INDICE_NO_ENCONTRADO;
  int n = 0;
  RecorrerBases(fichero, [&](const RegBase& base) {
    if (TextosIguales(base.nombre, nombre)) {
      *indice = n;
      return false;
    }
    ++n;
    return true;
  });
  return *indice != INDICE_NO_ENCONTRADO ? 1 : 0;
}

int LeerBasePorNombre(RegBase* base, const char* fichero, const char* nombre, int silencioso) {
  int indice;
  if (BuscarIndiceBase(nombre, fichero, &indice) && LeerBasePorIndice(fichero, indice, base)) {
    return 1;
  }
  if (!silencioso) {
    char texto[TAM_BUFFER_MENSAJE + sizeof base->nombre + 8];
    std::snprintf(texto, sizeof texto, "%s : %s", ObtenerMensaje(0, 4, 86), nombre);
    MostrarMensajeError(texto);
  }
  return 0;
}

int LeerBasePorIndice(const char* fichero, int n, RegBase* base) {
  return LeerRegistro(fichero, TIPO_FICHERO_BASES, base, n);
}

int LeerNombreBase(const char* fichero, int n, char* nombre) {
  RegBase base;
  if (!LeerBasePorIndice(fichero, n, &base)) return 0;
  std::memcpy(nombre, base.nombre, std::strlen(base.nombre) + 1);
  return 1;
}

int InsertarBase(const char* fichero, const RegBase* base) {
  return InsertarRegistro(fichero, TIPO_FICHERO_BASES, sizeof(RegBase), base, CompararNombresBase);
}

int LeerBasesEnTabla(RegBase* tabla, const char* fichero) {
  int n = 0;
  return RecorrerBases(fichero, [&](const RegBase& base) {
    tabla[n++] = base;
    return true;
  });
}

int LeerTodasLasBases(RegBase* tabla, const char* fichero) {
  LectorRegistros lector(fichero);
  if (!lector.Abierto()) return 0;
  for (int n = 0; lector.Siguiente(); ++n) {
    if (!LeerLineaBase(lector.linea, &tabla[n])) return 0;
  }
  return 1;
}

int LeerTodasLasBasesAcotado(RegBase* tabla, int capacidad, const char* fichero) {
  LectorRegistros lector(fichero);
  if (!lector.Abierto()) return -1;
  int n = 0;
  while (lector.Siguiente()) {
    if (n >= capacidad || !LeerLineaBase(lector.linea, &tabla[n])) return -1;
    ++n;
  }
  return n;
}

int LeerListaBases(CVectorBloques<RegBase>* lista, const char* fichero) {
  bool lleno = false;
  const int abierto = RecorrerBases(fichero, [&](const RegBase& base) {
    lleno = lista->Anadir(base) < 0;
    return !lleno;
  });
  return abierto && !lleno ? 1 : 0;
}

int GrabarTablaBases(const char* fichero, const RegBase* tabla, int n) {
  return GrabarRegistros<RegBase>(
      fichero, n, [tabla](int i) { return &tabla[i]; }, FormatearBaseEnLinea);
}

int GrabarListaBases(const char* fichero, const CVectorBloques<RegBase>* lista) {
  return GrabarRegistros<RegBase>(
      fichero, lista->ObtenerNumElementos(),
      [lista](int i) { return lista->ConsultarElementoExistente(i); }, FormatearBaseEnLinea);
}

int GrabarListaBasesEnFichero(const char* fichero, const CVectorBloques<RegBase>* lista,
                              COrigenFilas* origen, const std::vector<int>& orden) {
  return GrabarTablaEnFichero(fichero, lista->ObtenerNumElementos(), origen,
                              RegistroDeLineaDeTipo(fichero, TIPO_FICHERO_BASES), orden,
                              [lista](int i) {
                                char linea[TAM_LINEA_FORMATEADA];
                                FormatearBase(lista->ConsultarElementoExistente(i), linea);
                                return std::string(linea);
                              });
}

int BuscarIndiceBaseEnFichero(const char* nombre, const char* fichero, int* indice) {
  CVectorBloques<RegBase> lista(128);
  if (!LeerListaBases(&lista, fichero)) return 0;
  for (int i = lista.ObtenerNumElementos() - 1; i >= 0; --i) {
    if (TextosIguales(lista.ConsultarElementoExistente(i)->nombre, nombre)) {
      *indice = i;
      return 1;
    }
  }
  *indice = INDICE_NO_ENCONTRADO;
  return 0;
}

int BuscarBaseEnLista(const char* nombre, const CVectorBloques<RegBase>* lista, int* indice) {
  const int n = lista->ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    if (TextosIguales(lista->ConsultarElementoExistente(i)->nombre, nombre)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

void BorrarBaseDeLista(const char* nombre, CVectorBloques<RegBase>* lista) {
  int indice;
  if (BuscarBaseEnLista(nombre, lista, &indice)) lista->EliminarElementos(indice, 1);
}

int LlenarCeldasBase(std::string* celdas, const char* fichero, int n) {
  RegBase base;
  if (!LeerBasePorIndice(fichero, n, &base)) return 0;
  char numero[400];  // the widest "%0.3lf" of a double
  celdas[0] = base.nombre;
  const double valores[3] = {base.x, base.y, base.z};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(numero, sizeof numero, "%0.3lf", valores[i]);
    celdas[1 + i] = numero;
  }
  std::snprintf(numero, sizeof numero, "%0.7lf", base.factorEscala);
  celdas[4] = numero;
  celdas[5] = base.descripcion;
  return 1;
}

// ---------------------------------------------------------------------------------------
// Points

int SiguienteNombrePunto(RegPunto* nuevo, const char* fichero) {
  std::snprintf(nuevo->nombre, sizeof nuevo->nombre, "1");
  CVectorBloques<RegPunto> lista(128);
  if (LeerListaPuntos(&lista, fichero)) {
    long long maximo = -10000;
    for (int i = lista.ObtenerNumElementos() - 1; i >= 0; --i) {
      const long long valor = ValorNombre(lista.ConsultarElementoExistente(i)->nombre);
      if (valor > maximo) {
        maximo = valor;
        // The largest representable name has no successor; it is given again.
        const long long siguiente = valor < LLONG_MAX ? valor + 1 : valor;
        std::snprintf(nuevo->nombre, sizeof nuevo->nombre, "%lld", siguiente);
      }
    }
  }
  nuevo->x = COORDENADA_SIN_VALOR;
  nuevo->y = COORDENADA_SIN_VALOR;
  nuevo->z = COORDENADA_SIN_VALOR;
  nuevo->codigo[0] = '\0';
  nuevo->descripcion[0] = '\0';
  return 1;
}

int AnadirPunto(const char* fichero, const RegPunto* punto) {
  if (InsertarRegistro(fichero, TIPO_FICHERO_PUNTOS, sizeof(RegPunto), punto,
                       CompararNombresNumericos)) {
    return 1;
  }
  MostrarMensajeError(ObtenerMensaje(0, 5, 58));
  return 0;
}

int LeerPuntoPorIndice(const char* fichero, int n, RegPunto* punto) {
  return LeerRegistro(fichero, TIPO_FICHERO_PUNTOS, punto, n);
}

int LeerNombrePunto(const char* fichero, int n, char* nombre) {
  RegPunto punto;
  if (!LeerPuntoPorIndice(fichero, n, &punto)) return 0;
  std::memcpy(nombre, punto.nombre, std::strlen(punto.nombre) + 1);
  return 1;
}

int LeerCoordenadasPunto(const char* fichero, int n, RegPunto3D* xyz) {
  RegPunto punto;
  if (!LeerPuntoPorIndice(fichero, n, &punto)) return 0;
  xyz->X = punto.x;
  xyz->Y = punto.y;
  xyz->Z = punto.z;
  return 1;
}

int LeerTablaPuntos(RegPunto* tabla, const char* fichero) {
  int n = 0;
  return RecorrerPuntos(fichero, [&](const RegPunto& punto) {
    tabla[n++] = punto;
    return true;
  });
}

int LeerListaPuntos(CVectorBloques<RegPunto>* lista, const char* fichero) {
  bool lleno = false;
  const int abierto = RecorrerPuntos(fichero, [&](const RegPunto& punto) {
    lleno = lista->Anadir(punto) < 0;
    return !lleno;
  });
  return abierto && !lleno ? 1 : 0;
}

int GrabarTablaPuntos(const char* fichero, const RegPunto* tabla, int n) {
  return GrabarRegistros<RegPunto>(
      fichero, n, [tabla](int i) { return &tabla[i]; },
      [fichero](char* linea, const RegPunto* p) {
        return FormatearPuntoEnFichero(linea, p, fichero);
      });
}

int GrabarListaPuntos(const char* fichero, const CVectorBloques<RegPunto>* lista) {
  return GrabarRegistros<RegPunto>(
      fichero, lista->ObtenerNumElementos(),
      [lista](int i) { return lista->ConsultarElementoExistente(i); },
      [fichero](char* linea, const RegPunto* p) {
        return FormatearPuntoEnFichero(linea, p, fichero);
      });
}

int GrabarListaPuntosEnFichero(const char* fichero, const CVectorBloques<RegPunto>* lista,
                               COrigenFilas* origen) {
  return GrabarTablaEnFichero(fichero, lista->ObtenerNumElementos(), origen,
                              RegistroDeLineaDeTipo(fichero, TIPO_FICHERO_PUNTOS), {},
                              [lista, fichero](int i) {
                                char linea[TAM_LINEA_FORMATEADA];
                                FormatearPuntoEnFichero(linea, lista->ConsultarElementoExistente(i),
                                                        fichero);
                                return std::string(linea);
                              });
}

namespace {

// Where the text's last point line lies (as the readers of the file's kind take points).
bool BuscarUltimaLineaPunto(const char* fichero, const std::string& texto, TrozoLinea* ultimo) {
  const ParserPunto parser = ParserPuntosDeFichero(fichero);
  bool hallado = false;
  RecorrerLineasTexto(texto, [&](const TrozoLinea& trozo) {
    char linea[TAM_LINEA_REGISTRO];
    CopiarLineaLeida(linea, texto, trozo);
    RegPunto punto{};
    if (EsLineaPunto(parser, linea, &punto)) {
      *ultimo = trozo;
      hallado = true;
    }
  });
  return hallado;
}

}  // namespace

int QuitarUltimoPuntoFichero(const char* fichero) {
  std::string texto;
  if (!platform::ReadFileContents(fichero, &texto)) return 0;
  TrozoLinea ultimo{};
  if (!BuscarUltimaLineaPunto(fichero, texto, &ultimo)) return 0;
  texto.erase(ultimo.inicio, ultimo.fin - ultimo.inicio);
  return platform::ReplaceFileContents(fichero, texto);
}

int ReemplazarUltimoPuntoFichero(const char* fichero, const RegPunto* punto) {
  char linea[TAM_LINEA_FORMATEADA];
  FormatearPuntoEnFichero(linea, punto, fichero);
  if (!ComprobarLargoRegistro(linea)) return 0;
  std::string texto;
  if (!platform::ReadFileContents(fichero, &texto)) return 0;
  TrozoLinea ultimo{};
  if (!BuscarUltimaLineaPunto(fichero, texto, &ultimo)) return 0;
  // The new line ends as the one it replaces did; a last line without an end gets the
  // file's own.
  const std::string fin = ultimo.fin > ultimo.finTexto
                              ? texto.substr(ultimo.finTexto, ultimo.fin - ultimo.finTexto)
                              : std::string(FinDeLineaDeTexto(texto));
  texto.replace(ultimo.inicio, ultimo.fin - ultimo.inicio, ConFinDeLinea(linea, fin.c_str()));
  return platform::ReplaceFileContents(fichero, texto);
}

int BuscarPuntoPorNombreEnFichero(const char* nombre, const char* fichero, int* indice) {
  if (!ExisteFichero(fichero)) {
    *indice = INDICE_NO_ENCONTRADO;
    return 0;
  }
  CVectorBloques<RegPunto> lista(128);
  if (!LeerListaPuntos(&lista, fichero)) return 0;
  return BuscarPuntoPorNombreEnLista(nombre, &lista, indice);
}

int HayPuntoConNombre(const char* fichero, const char* nombre) {
  std::string texto;
  if (!nombre || !platform::ReadFileContents(fichero, &texto)) return -1;
  const ParserPunto parser = ParserPuntosDeFichero(fichero);
  const std::size_t largoNombre = std::strlen(nombre);
  bool hallado = false;
  // Only the first field of each line is looked at, where it lies in the text; a line
  // whose first field (cut at 63 characters, as a point's name is) is the name is parsed
  // whole, to know that it is a point as the list readers take it.
  RecorrerLineasTexto(texto, [&](const TrozoLinea& trozo) {
    if (hallado) return;
    const char* inicio = texto.data() + trozo.inicio;
    const char* fin = texto.data() + trozo.finTexto;
    const char* campo = inicio;
    auto separador = [](char c) {
      return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n';  // SEPARADORES
    };
    while (campo < fin && *campo && separador(*campo)) ++campo;
    const char* finCampo = campo;
    while (finCampo < fin && *finCampo && !separador(*finCampo)) ++finCampo;
    const std::size_t largo = std::min<std::size_t>(finCampo - campo, 63);
    if (largo != largoNombre || strncasecmp(campo, nombre, largo) != 0) return;
    char linea[TAM_LINEA_REGISTRO];
    CopiarLineaLeida(linea, texto, trozo);
    RegPunto punto{};
    hallado = EsLineaPunto(parser, linea, &punto) && TextosIguales(punto.nombre, nombre);
  });
  return hallado ? 1 : 0;
}

int BuscarPuntoPorNombreEnLista(const char* nombre, const CVectorBloques<RegPunto>* lista,
                                int* indice) {
  // The first letters are compared before the whole names (as TextosIguales compares them):
  // the point readings look through a list of the whole file at every stored point.
  const int primera = std::tolower(static_cast<unsigned char>(nombre[0]));
  for (int i = lista->ObtenerNumElementos() - 1; i >= 0; --i) {
    const char* otro = lista->ConsultarElementoExistente(i)->nombre;
    if (std::tolower(static_cast<unsigned char>(otro[0])) != primera) continue;
    if (TextosIguales(otro, nombre)) {
      *indice = i;
      return 1;
    }
  }
  *indice = INDICE_NO_ENCONTRADO;
  return 0;
}

int BuscarPuntoPorNombreYCodigo(const char* nombre, const char* codigo, const char* fichero,
                                int* indice) {
  CVectorBloques<RegPunto> lista(128);
  if (!LeerListaPuntos(&lista, fichero)) return 0;
  const bool conCodigo = codigo && codigo[0];
  const bool conNombre = nombre && nombre[0];
  for (int i = lista.ObtenerNumElementos() - 1; i >= 0; --i) {
    const RegPunto* punto = lista.ConsultarElementoExistente(i);
    bool coincide;
    if (!conCodigo) {
      coincide = TextosIguales(punto->nombre, nombre ? nombre : "");
    } else if (conNombre) {
      coincide = TextosIguales(punto->nombre, nombre) && TextosIguales(punto->codigo, codigo);
    } else {
      coincide = TextosIguales(punto->codigo, codigo);
    }
    if (coincide) {
      *indice = i;
      return 1;
    }
  }
  *indice = INDICE_NO_ENCONTRADO;
  return 0;
}

int BuscarPuntoPorCoordenadas(const char* fichero, const RegPunto3D* xyz, int* indice) {
  *indice = INDICE_NO_ENCONTRADO;
  CVectorBloques<RegPunto> lista(128);
  if (!LeerListaPuntos(&lista, fichero)) return 0;
  for (int i = lista.ObtenerNumElementos() - 1; i >= 0; --i) {
    const RegPunto* punto = lista.ConsultarElementoExistente(i);
    const RegPunto3D p{punto->x, punto->y, punto->z};
    if (MismasCoordenadas(&p, xyz)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int BuscarIndiceEnTablaPuntos(const char* nombre, const RegPunto* tabla, int n, int* indice) {
  *indice = -1;
  for (int i = 0; i < n; ++i) {
    if (TextosIguales(tabla[i].nombre, nombre)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int BuscarIndiceEnListaPuntos(const char* nombre, const CVectorBloques<RegPunto>* lista,
                              int* indice) {
  *indice = -1;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    if (TextosIguales(lista->ConsultarElementoExistente(i)->nombre, nombre)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int BuscarCoordenadasEnTablaPuntos(const char* nombre, const RegPunto* tabla, int n,
                                   RegPunto3D* xyz) {
  int indice;
  if (!BuscarIndiceEnTablaPuntos(nombre, tabla, n, &indice)) return 0;
  xyz->X = tabla[indice].x;
  xyz->Y = tabla[indice].y;
  xyz->Z = tabla[indice].z;
  return 1;
}

int ReemplazarPuntoPorNombre(CVectorBloques<RegPunto>* lista, const RegPunto* punto) {
  int indice;
  if (!BuscarIndiceEnListaPuntos(punto->nombre, lista, &indice)) return 0;
  *lista->ObtenerElemento(indice) = *punto;
  return 1;
}

int ActualizarPuntosEnFichero(const char* fichero, const CVectorBloques<RegPunto>* nuevos) {
  // The new points by name: each name's last new point is what the file ends up with
  // (a later point of one name replaces the earlier one), in the order the names first
  // come.
  std::unordered_map<std::string, int> porNombre;
  std::vector<std::string> orden;
  for (int j = 0; j < nuevos->ObtenerNumElementos(); ++j) {
    std::string clave = ClaveNombre(nuevos->ConsultarElementoExistente(j)->nombre);
    auto [posicion, nuevo] = porNombre.emplace(clave, j);
    if (nuevo) {
      orden.push_back(clave);
    } else {
      posicion->second = j;
    }
  }
  // Every new line is formatted and its length checked before the file is touched: a line
  // that does not fit leaves the file as it was.
  std::unordered_map<std::string, std::string> lineas;
  for (const std::string& clave : orden) {
    char linea[TAM_LINEA_FORMATEADA];
    FormatearPuntoEnFichero(linea, nuevos->ConsultarElementoExistente(porNombre[clave]), fichero);
    if (!ComprobarLargoRegistro(linea)) return 0;
    lineas.emplace(clave, linea);
  }
  auto lineaDe = [&](const std::string& clave) { return lineas[clave]; };
  const ParserPunto parser = ParserPuntosDeFichero(fichero);
  // The first point of each new name takes the new point in its place; only lines of
  // those names are parsed, to know they are points. Every other line is copied through.
  std::unordered_map<std::string, std::string> colocados;
  // A missing file holds no points: the new ones make the file.
  const int copiado = CopiarLineasCambiando(
      platform::FileExists(fichero) ? fichero : nullptr, fichero,
      [&](char* linea, const TrozoLinea&) -> const std::string* {
        const char* nombre = linea + std::strspn(linea, SEPARADORES);
        const std::size_t largo = std::min<std::size_t>(std::strcspn(nombre, SEPARADORES), 63);
        const std::string clave = ClaveNombre(std::string(nombre, largo).c_str());
        if (!porNombre.count(clave) || colocados.count(clave)) return nullptr;
        RegPunto punto{};
        // Not a point: the line stays as it is.
        if (!EsLineaPunto(parser, linea, &punto)) return nullptr;
        return &(colocados[clave] = lineaDe(clave));
      },
      [&] {
        // The new names the file did not hold go behind its last line.
        std::string cola;
        for (const std::string& clave : orden)
          if (!colocados.count(clave)) cola += lineaDe(clave);
        return cola;
      });
  if (copiado) return 1;
  MostrarMensajeError(ObtenerMensaje(0, 5, 59));
  return 0;
}

int LlenarCeldasPunto(std::string* celdas, const char* fichero, int n) {
  RegPunto punto;
  if (!LeerPuntoPorIndice(fichero, n, &punto)) return 0;
  char numero[400];  // the widest "%0.3lf" of a double
  celdas[0] = punto.nombre;
  const double valores[3] = {punto.x, punto.y, punto.z};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(numero, sizeof numero, "%0.3lf", valores[i]);
    celdas[1 + i] = numero;
  }
  celdas[4] = punto.codigo;
  celdas[5] = punto.descripcion;
  return 1;
}

int MismasCoordenadas(const RegPunto3D* a, const RegPunto3D* b) {
  constexpr double TOLERANCIA = 0.0001;  // metres
  return std::fabs(a->X - b->X) < TOLERANCIA && std::fabs(a->Y - b->Y) < TOLERANCIA &&
                 std::fabs(a->Z - b->Z) < TOLERANCIA
             ? 1
             : 0;
}
