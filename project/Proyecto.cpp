#include "project/Proyecto.h"

#include <strings.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FicherosCartografia.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"

namespace {

std::atomic<ImportadorDibujo> g_ImportadorDibujo{nullptr};

// The single components in the order of lines 6 to 17.
const char* const kClavesSimples[] = {"BSE", "PUN", "EJE", "RAS", "RES", "PER",
                                      "LON", "LEA", "DXF", "SUP", "TNL", "BDC"};
// The lists in the order of lines 18 to 47.
const char* const kClavesListas[] = {"TRA", "IMG", "SHP"};

constexpr int kIndicePrimeraComponente = PRIMERA_LINEA_COMPONENTE - 1;  // index of line 6

void Error(int grupo, int indice) {
  MostrarMensajeError(ObtenerMensaje(0, grupo, indice));
}
void ErrorApertura() {
  Error(5, 27);
}

bool EsClaveLista(const char* clave) {
  for (const char* c : kClavesListas)
    if (std::strcmp(c, clave) == 0) return true;
  return false;
}

// The text of a line without its line end.
std::string SinFinLinea(const char* linea) {
  size_t largo = std::strcspn(linea, "\r\n");
  return std::string(linea, largo);
}

// 1 when the line's first three characters are the key.
bool LineaDeClave(const char* linea, const char* clave) {
  return std::strlen(linea) >= 3 && std::strncmp(linea, clave, 3) == 0;
}

// The text after the first "=" up to the line end; empty when there is none.
std::string ValorLinea(const char* linea) {
  const char* igual = std::strchr(linea, '=');
  return igual ? SinFinLinea(igual + 1) : std::string();
}

// The text before the first "=" (the whole line without its end when it has none).
std::string ClaveLinea(const char* linea) {
  const char* igual = std::strchr(linea, '=');
  return igual ? std::string(linea, static_cast<size_t>(igual - linea)) : SinFinLinea(linea);
}

// The folder of a project file, with its final backslash.
std::string CarpetaDe(const char* fichProyecto) {
  char carpeta[TAM_RUTA];
  char copia[TAM_RUTA];
  std::snprintf(copia, sizeof copia, "%s", fichProyecto ? fichProyecto : "");
  ObtenerCarpeta(carpeta, copia);
  return carpeta;
}

// The value made absolute against the folder: "" for a value that would not fit a path or
// whose ".." would lead above the device root (a project file edited by hand), which names
// no file of the device.
std::string Absoluta(const std::string& valor, const std::string& carpeta) {
  std::string ruta = valor.find('\\') == std::string::npos ? carpeta + valor : valor;
  if (!platform::IsInsideDeviceRoot(ruta.c_str())) return std::string();
  return ruta.size() < static_cast<size_t>(TAM_RUTA) ? ruta : std::string();
}

bool EsMarcador(const std::string& texto) {
  return strcasecmp(texto.c_str(), ObtenerMensaje(0, 6, 146)) == 0;
}

// 1 when the text of line 4 (without its line end) names a project type.
int TipoDeTexto(const std::string& texto, int* tipo) {
  if (texto.find("ZQ") != std::string::npos) {
    *tipo = PROYECTO_ZQ;
  } else if (strcasecmp(texto.c_str(), "GPS") == 0) {
    *tipo = PROYECTO_GPS;
  } else if (strcasecmp(texto.c_str(), "TUNEL") == 0) {
    *tipo = PROYECTO_TUNEL;
  } else {
    return 0;
  }
  return 1;
}

// Copies a text into a fixed field; 0 when it does not fit (the field is then empty).
template <size_t N>
int Copiar(char (&campo)[N], const std::string& texto) {
  if (texto.size() >= N) {
    campo[0] = '\0';
    return 0;
  }
  std::memcpy(campo, texto.c_str(), texto.size() + 1);
  return 1;
}

// The settings texts "-", "NINGUNO" and "NONE" (any case) stand for an empty text.
// A number of the settings line, carried unchanged; what is no finite number counts 0,
// as text always did.
double NumeroAjuste(const char* campo) {
  double valor = 0.0;
  LeerNumeroDecimal(campo, &valor);
  return valor;
}

std::string TextoAjuste(const char* campo) {
  if (strcasecmp(campo, "-") == 0 || strcasecmp(campo, "NINGUNO") == 0 ||
      strcasecmp(campo, "NONE") == 0)
    return std::string();
  return campo;
}

const char* TextoEscrito(const char* texto) {
  return texto[0] ? texto : "-";
}

// The next field of the settings line: the text up to one of the separators, runs of
// separators counting as one (so empty fields are skipped), as a tokenizer takes it.
char* Campo(char** resto, const char* separadores) {
  char* inicio = *resto + std::strspn(*resto, separadores);
  if (!*inicio) {
    *resto = inicio;
    return nullptr;
  }
  char* fin = inicio + std::strcspn(inicio, separadores);
  if (*fin) *fin++ = '\0';
  *resto = fin;
  return inicio;
}

// Parses block line 1 (without its line end) into the image.
int InterpretarLineaAjustes(RegProyecto* reg, const std::string& texto) {
  if (texto.size() > static_cast<size_t>(MAX_CARACTERES_LINEA_AJUSTES)) return 0;
  char linea[TAM_TEXTO_AJUSTE + 2];
  std::snprintf(linea, sizeof linea, "%s\n", texto.c_str());
  char* resto = linea;
  // Fields 1 to 3 end at ",", 4, 5, 7 and 8 at "," or the line end, 6 at ",", 9 at the
  // line end.
  static const char* const kSeparadores[9] = {",", ",", ",", ",\n", ",\n", ",", ",\n", ",\n", "\n"};
  char* campos[9];
  for (int i = 0; i < 9; ++i) {
    campos[i] = Campo(&resto, kSeparadores[i]);
    if (!campos[i]) return 0;
  }
  Copiar(reg->ajuste1, TextoAjuste(campos[0]));
  Copiar(reg->ajuste2, TextoAjuste(campos[1]));
  reg->ajuste3 = NumeroAjuste(campos[2]);
  Copiar(reg->ajuste4, TextoAjuste(campos[3]));
  reg->ajuste5 = NumeroAjuste(campos[4]);
  reg->ajuste6 = NumeroAjuste(campos[5]);
  reg->ajuste7 = NumeroAjuste(campos[6]);
  Copiar(reg->ajuste8, TextoAjuste(campos[7]));
  Copiar(reg->ajuste9, TextoAjuste(campos[8]));
  reg->lineaExtra[0] = '\0';
  return 1;
}

// Revision of a file older than version 5: its components stand in lines 6 to 20, one
// line for each old position, as some text, "=" and the path.
void RevisarVersionAnterior5(RegProyecto* reg) {
  constexpr int kPosiciones = 15;
  // The key of each old position; positions 6 and 11 name no component any more.
  static const char* const kClaveAntigua[kPosiciones] = {"BSE", "EJE",   "RAS", "PER", "PUN",
                                                         "TRA", nullptr, "LEA", "LON", "RES",
                                                         "DXF", nullptr, "TRA", "SUP", "TNL"};
  std::string antiguas[kPosiciones];
  for (int i = 0; i < kPosiciones; ++i)
    antiguas[i] = ValorLinea(reg->lineas[kIndicePrimeraComponente + i]);
  int n = kIndicePrimeraComponente;
  for (const char* clave : kClavesSimples)
    std::snprintf(reg->lineas[n++], TAM_LINEA_PROYECTO, "%s=\n", clave);
  for (int lista = 0; lista < 2; ++lista)
    for (int ranura = 1; ranura <= NUM_RANURAS_LISTA; ++ranura)
      std::snprintf(reg->lineas[n++], TAM_LINEA_PROYECTO, "%s%d=\n", kClavesListas[lista], ranura);
  for (int i = 0; i < kPosiciones; ++i)
    if (kClaveAntigua[i] && !antiguas[i].empty())
      EscribirLineaComponente(reg, kClaveAntigua[i], antiguas[i].c_str());
}

// Revision of a file older than version 8: lines 38 to 47 become the unset SHP slots.
void RevisarVersionAnterior8(RegProyecto* reg) {
  int n = kIndicePrimeraComponente + 12 + 2 * NUM_RANURAS_LISTA;
  for (int ranura = 1; ranura <= NUM_RANURAS_LISTA; ++ranura)
    std::snprintf(reg->lineas[n++], TAM_LINEA_PROYECTO, "SHP%d=\n", ranura);
}

// 1 when the path can stand in a component line: no line end in it, the line no longer than
// a line of the file may be, and no ".." that leads above the device root. Otherwise error
// (0,5,50) and 0.
int ComprobarRutaComponente(const char* clave, const std::string& ruta) {
  size_t largo = std::strlen(clave) + 2 + 1 + ruta.size();  // key, slot "10", "=", path
  if (ruta.find_first_of("\r\n") != std::string::npos ||
      largo > static_cast<size_t>(MAX_CARACTERES_LINEA_PROYECTO) ||
      !platform::IsInsideDeviceRoot(ruta.c_str())) {
    Error(5, 50);
    return 0;
  }
  return 1;
}

int LeerListaRegProyecto(RegProyecto* reg, CVectorBloques<RegCadena>* lista,
                         const char* fichProyecto, const char* clave) {
  if (!LeerFicheroProyecto(reg, fichProyecto)) return 0;
  std::string carpeta = CarpetaDe(fichProyecto);
  std::vector<std::string> rutas;
  for (int i = kIndicePrimeraComponente; i < NUM_LINEAS_PROYECTO; ++i) {
    if (!LineaDeClave(reg->lineas[i], clave)) continue;
    std::string valor = ValorLinea(reg->lineas[i]);
    if (valor.empty()) continue;
    std::string ruta = Absoluta(valor, carpeta);
    if (ruta.empty()) {
      Error(5, 50);
      return 0;
    }
    rutas.push_back(ruta);
  }
  lista->Vaciar();
  for (const std::string& ruta : rutas) lista->Anadir(RegCadena(ruta.c_str()));
  return 1;
}

int ObtenerLista(CVectorBloques<RegCadena>* lista, const char* clave) {
  RegProyecto reg;
  return LeerListaRegProyecto(&reg, lista, g_RutaProyecto, clave);
}

// A getter of the current project: 1 when set; 0 otherwise, after the error box
// (0,5,indice) when the component is not set and indice is not 0.
int ObtenerFichero(char* ruta, int componente, int indice) {
  int resultado = ObtenerComponenteProyecto(ruta, componente, g_RutaProyecto);
  if (resultado == 1) return 1;
  if (resultado == 0 && indice) Error(5, indice);
  return 0;
}

// Joins a name to a display text with ","; a name that would not fit is left out.
void AnadirNombre(char* texto, const char* nombre) {
  size_t largo = std::strlen(texto);
  size_t extra = std::strlen(nombre) + (largo ? 1 : 0);
  if (largo + extra >= static_cast<size_t>(TAM_NOMBRE_COMPONENTE)) return;
  if (largo) std::strcat(texto, ",");
  std::strcat(texto, nombre);
}

}  // namespace

const char* ClaveComponenteProyecto(int componente) {
  switch (componente) {
    case COMPONENTE_SHAPES:
      return "SHP";
    case COMPONENTE_BASES:
      return "BSE";
    case COMPONENTE_EJE:
      return "EJE";
    case COMPONENTE_RASANTE:
      return "RAS";
    case COMPONENTE_PERALTES:
      return "PER";
    case COMPONENTE_PUNTOS:
      return "PUN";
    case COMPONENTE_TRANSVERSALES:
      return "TRA";
    case COMPONENTE_BASE_CODIGOS:
      return "BDC";
    case COMPONENTE_LECTURAS:
      return "LEA";
    case COMPONENTE_LONGITUDINAL:
      return "LON";
    case COMPONENTE_RESULTADOS:
      return "RES";
    case COMPONENTE_CARTOGRAFIA:
      return "DXF";
    case COMPONENTE_IMAGENES:
      return "IMG";
    case COMPONENTE_SUPERFICIE:
      return "SUP";
    case COMPONENTE_TUNEL:
      return "TNL";
    default:
      return nullptr;
  }
}

void FijarImportadorDibujo(ImportadorDibujo importador) {
  g_ImportadorDibujo.store(importador);
}
ImportadorDibujo ObtenerImportadorDibujo() {
  return g_ImportadorDibujo.load();
}

// ---------------------------------------------------------------------------
// Paths

int HacerRutaRelativaEnProyecto(char* ruta, const char* fichProyecto) {
  char carpeta[TAM_RUTA];
  ObtenerCarpeta(carpeta, ruta);
  if (carpeta[0] && strcasecmp(carpeta, CarpetaDe(fichProyecto).c_str()) == 0) {
    char nombre[TAM_RUTA];
    ObtenerNombreFichero(nombre, ruta);
    std::memmove(ruta, nombre, std::strlen(nombre) + 1);
  }
  return 1;
}

int HacerRutaAbsolutaEnProyecto(char* ruta, const char* fichProyecto) {
  if (std::strchr(ruta, '\\')) return 1;
  std::string absoluta = Absoluta(ruta, CarpetaDe(fichProyecto));
  if (absoluta.empty()) return 0;
  std::memcpy(ruta, absoluta.c_str(), absoluta.size() + 1);
  return 1;
}

void HacerRutaRelativaProyecto(char* ruta) {
  char carpeta[TAM_RUTA];
  ObtenerCarpeta(carpeta, ruta);
  if (carpeta[0] && strcasecmp(carpeta, g_CarpetaProyecto) == 0) {
    char nombre[TAM_RUTA];
    ObtenerNombreFichero(nombre, ruta);
    std::memmove(ruta, nombre, std::strlen(nombre) + 1);
  }
}

void HacerRutaAbsolutaProyecto(char* ruta) {
  HacerRutaAbsolutaEnProyecto(ruta, g_RutaProyecto);
}

// ---------------------------------------------------------------------------
// Image-level operations

void InicializarRegProyecto(RegProyecto* reg) {
  std::memset(reg, 0, sizeof *reg);
}

int LeerVersionFicheroProyecto(const char* fichProyecto) {
  FILE* fichero = platform::OpenFile(fichProyecto, "r");
  if (!fichero) {
    ErrorApertura();
    return -1;
  }
  platform::LineReader lector(fichero);
  std::string linea;
  bool terminada = false;
  int version = -1;
  if (lector.ReadLine(&linea) && lector.ReadLine(&linea, &terminada))
    version = static_cast<int>(std::strtol(linea.c_str(), nullptr, 10));
  std::fclose(fichero);
  return version;
}

int LeerTipoFicheroProyecto(int* tipo, const char* fichProyecto) {
  FILE* fichero = platform::OpenFile(fichProyecto, "r");
  if (!fichero) {
    ErrorApertura();
    return 0;
  }
  platform::LineReader lector(fichero);
  std::string linea;
  int leidas = 0;
  while (leidas < 4 && lector.ReadLine(&linea)) ++leidas;
  std::fclose(fichero);
  if (leidas < 4 || !TipoDeTexto(linea, tipo)) {
    Error(5, 38);
    return 0;
  }
  return 1;
}

int ComprobarLineaAjustesProyecto(const char* fichProyecto) {
  FILE* fichero = platform::OpenFile(fichProyecto, "r");
  if (!fichero) {
    ErrorApertura();
    return -1;
  }
  platform::LineReader lector(fichero);
  std::string linea;
  int resultado = 1;
  while (lector.ReadLine(&linea)) {
    if (!EsMarcador(linea)) continue;
    bool terminada = false;
    resultado = lector.ReadLine(&linea, &terminada) && terminada ? 1 : 0;
    break;
  }
  std::fclose(fichero);
  return resultado;
}

int LeerAjustesProyecto(RegProyecto* reg, FILE* fichero) {
  platform::LineReader lector(fichero);
  std::string linea;
  if (!lector.ReadLine(&linea) || !InterpretarLineaAjustes(reg, linea)) {
    Error(5, 28);
    return 0;
  }
  return 1;
}

int EscribirAjustesProyecto(RegProyecto* reg, FILE* fichero) {
  std::fprintf(fichero, "%s,%s,%0.3lf,%s,%0.3lf,%0.3lf,%0.3lf,%s,%s\n", TextoEscrito(reg->ajuste1),
               TextoEscrito(reg->ajuste2), reg->ajuste3, TextoEscrito(reg->ajuste4), reg->ajuste5,
               reg->ajuste6, reg->ajuste7, TextoEscrito(reg->ajuste8), TextoEscrito(reg->ajuste9));
  std::fprintf(fichero, "%s\n", reg->ajuste10);
  std::fprintf(fichero, "%0.3lf,%0.3lf,%0.3lf\n", reg->ajuste11[0], reg->ajuste11[1],
               reg->ajuste11[2]);
  return 1;
}

int LeerEnterosAjustesProyecto(RegProyecto* reg, FILE* fichero) {
  platform::LineReader lector(fichero);
  std::string linea;
  int a = 0;
  int b = 0;
  if (!lector.ReadLine(&linea) || std::sscanf(linea.c_str(), "%d,%d", &a, &b) != 2) return 0;
  reg->enterosAjuste[0] = a;
  reg->enterosAjuste[1] = b;
  return 1;
}

int EscribirEnterosAjustesProyecto(RegProyecto* reg, FILE* fichero) {
  std::fprintf(fichero, "%d,%d\n", static_cast<int>(reg->enterosAjuste[0]),
               static_cast<int>(reg->enterosAjuste[1]));
  return 1;
}

namespace {

// Stores a line read from the file (without its end) in the next slot: lines 1 to 47,
// then lineaExtra; further lines are not kept. Error (0,5,51) and 0 for a line that does
// not fit a slot.
int GuardarLineaLeida(RegProyecto* reg, int* numero, const std::string& texto) {
  if (*numero > NUM_LINEAS_PROYECTO) return 1;
  if (texto.size() + 1 >= static_cast<size_t>(TAM_LINEA_PROYECTO)) {
    Error(5, 51);
    return 0;
  }
  char* destino = *numero < NUM_LINEAS_PROYECTO ? reg->lineas[*numero] : reg->lineaExtra;
  std::snprintf(destino, TAM_LINEA_PROYECTO, "%s\n", texto.c_str());
  ++*numero;
  return 1;
}

// The settings block after its marker: line 1 as LeerAjustesProyecto reads it, then lines
// 2 and 3 when they are there, so that a save gives back what another program stored.
int LeerBloqueAjustes(RegProyecto* reg, FILE* fichero) {
  if (!LeerAjustesProyecto(reg, fichero)) return 0;
  platform::LineReader lector(fichero);
  std::string texto;
  bool completa = false;
  if (!lector.ReadLine(&texto, &completa) || !completa) return 1;
  if (!Copiar(reg->ajuste10, texto)) {
    Error(5, 28);
    return 0;
  }
  if (!lector.ReadLine(&texto, &completa) || !completa) return 1;
  double valores[3] = {0, 0, 0};
  std::sscanf(texto.c_str(), "%lf,%lf,%lf", &valores[0], &valores[1], &valores[2]);
  for (double& valor : valores)
    if (!std::isfinite(valor)) valor = 0.0;  // "nan" or "inf" is no setting
  std::memcpy(reg->ajuste11, valores, sizeof valores);
  return 1;
}

int LeerLineasProyecto(RegProyecto* reg, FILE* fichero, int version) {
  platform::LineReader lector(fichero);
  std::string linea;
  bool terminada = false;
  int numero = 0;
  // A last line without a line end is not read.
  while (lector.ReadLine(&linea, &terminada) && terminada) {
    if (version >= 3 && EsMarcador(linea)) {
      long posicion = std::ftell(fichero);
      std::string siguiente;
      bool completa = false;
      if (lector.ReadLine(&siguiente, &completa) && completa &&
          std::fseek(fichero, posicion, SEEK_SET) == 0)
        return LeerBloqueAjustes(reg, fichero);
      // A marker with nothing complete after it is kept as a line; the file ends there.
      return GuardarLineaLeida(reg, &numero, linea);
    }
    if (!GuardarLineaLeida(reg, &numero, linea)) return 0;
  }
  return 1;
}

}  // namespace

int LeerFicheroProyecto(RegProyecto* reg, const char* fichProyecto) {
  InicializarRegProyecto(reg);
  int version = LeerVersionFicheroProyecto(fichProyecto);
  if (version < 0) {
    // A file that opened but has no line 2 is no project file.
    if (platform::FileExists(fichProyecto)) Error(5, 38);
    return 0;
  }
  FILE* fichero = platform::OpenFile(fichProyecto, "r");
  if (!fichero) {
    ErrorApertura();
    return 0;
  }
  int resultado = LeerLineasProyecto(reg, fichero, version);
  std::fclose(fichero);
  if (!resultado) return 0;
  if (version < 5) RevisarVersionAnterior5(reg);
  if (version < 8) RevisarVersionAnterior8(reg);
  return 1;
}

int GrabarFicheroProyecto(RegProyecto* reg, const char* fichProyecto) {
  int prueba = ComprobarLineaAjustesProyecto(fichProyecto);
  platform::AtomicFile destino;
  FILE* fichero = destino.Open(fichProyecto, "w");
  if (!fichero) {
    Error(5, 37);
    return 0;
  }
  std::snprintf(reg->lineas[1], TAM_LINEA_PROYECTO, "%d\n", VERSION_FICHERO_PROYECTO);
  // The project keeps its own type; only a line 4 that names none is stamped "ZQ".
  int tipo = 0;
  if (!TipoDeTexto(SinFinLinea(reg->lineas[3]), &tipo))
    std::snprintf(reg->lineas[3], TAM_LINEA_PROYECTO, "ZQ\n");
  for (int i = 0; i < NUM_LINEAS_PROYECTO; ++i) std::fputs(reg->lineas[i], fichero);
  std::fputs(ObtenerMensaje(0, 6, 147), fichero);
  if (prueba != 0) EscribirAjustesProyecto(reg, fichero);
  if (!destino.Commit()) {
    Error(5, 37);
    return 0;
  }
  return 1;
}

int CrearFicheroProyecto(const char* fichProyecto, int tipo) {
  static const char* const kTipos[] = {"ZQ", "GPS", "TUNEL"};
  if (tipo < PROYECTO_ZQ || tipo > PROYECTO_TUNEL) return 0;
  platform::AtomicFile destino;
  FILE* fichero = destino.Open(fichProyecto, "w");
  if (!fichero) {
    Error(5, 37);
    return 0;
  }
  std::fputs(ObtenerMensaje(0, 6, 148), fichero);
  std::fprintf(fichero, "%d\n", VERSION_FICHERO_PROYECTO);
  std::fputs(ObtenerMensaje(0, 6, 149), fichero);
  std::fprintf(fichero, "%s\n", kTipos[tipo]);
  std::fputs(ObtenerMensaje(0, 6, 150), fichero);
  for (const char* clave : kClavesSimples) std::fprintf(fichero, "%s=\n", clave);
  for (const char* clave : kClavesListas)
    for (int ranura = 1; ranura <= NUM_RANURAS_LISTA; ++ranura)
      std::fprintf(fichero, "%s%d=\n", clave, ranura);
  std::fputs(ObtenerMensaje(0, 6, 166), fichero);
  if (!destino.Commit()) {
    Error(5, 37);
    return 0;
  }
  return 1;
}

int LeerComponenteFicheroProyecto(char* ruta, int componente, const char* fichProyecto) {
  const char* clave = ClaveComponenteProyecto(componente);
  if (!clave || EsClaveLista(clave)) {
    ruta[0] = '\0';
    return 0;
  }
  FILE* fichero = platform::OpenFile(fichProyecto, "r");
  if (!fichero) {
    ErrorApertura();
    return -1;
  }
  platform::LineReader lector(fichero);
  std::string linea;
  std::string valor;
  bool hallada = false;
  for (int numero = 1; numero <= NUM_LINEAS_PROYECTO && lector.ReadLine(&linea); ++numero) {
    if (EsMarcador(linea)) break;
    if (numero < PRIMERA_LINEA_COMPONENTE) continue;
    // The key must open the line: a path that holds "KEY=" names nothing.
    if (linea.size() > 3 && linea.compare(0, 3, clave) == 0 && linea[3] == '=') {
      valor = linea.substr(4);
      hallada = true;
      break;
    }
  }
  std::fclose(fichero);
  if (!hallada || valor.empty()) {
    ruta[0] = '\0';
    return 0;
  }
  std::string absoluta = Absoluta(valor, CarpetaDe(fichProyecto));
  if (absoluta.empty()) {
    Error(5, 50);
    return -1;
  }
  std::memcpy(ruta, absoluta.c_str(), absoluta.size() + 1);
  return 1;
}

int EscribirLineaComponente(RegProyecto* reg, const char* clave, const char* ruta) {
  char linea[TAM_LINEA_PROYECTO];
  if (!EsClaveLista(clave)) {
    int largo = std::snprintf(linea, sizeof linea, "%s=%s\n", clave, ruta);
    if (largo < 0 || largo >= static_cast<int>(sizeof linea)) return 0;
    bool escrita = false;
    for (int i = kIndicePrimeraComponente; i < NUM_LINEAS_PROYECTO; ++i) {
      if (!LineaDeClave(reg->lineas[i], clave)) continue;
      std::memcpy(reg->lineas[i], linea, largo + 1);
      escrita = true;
    }
    // A file without the component's line (one edited by hand) takes nothing.
    return escrita ? 1 : 0;
  }
  for (int i = kIndicePrimeraComponente; i < NUM_LINEAS_PROYECTO; ++i) {
    if (!LineaDeClave(reg->lineas[i], clave) || !ValorLinea(reg->lineas[i]).empty()) continue;
    int largo =
        std::snprintf(linea, sizeof linea, "%s=%s\n", ClaveLinea(reg->lineas[i]).c_str(), ruta);
    if (largo < 0 || largo >= static_cast<int>(sizeof linea)) return 0;
    std::memcpy(reg->lineas[i], linea, largo + 1);
    return 1;
  }
  return 1;  // every slot is set: nothing written
}

namespace {

void VaciarLinea(RegProyecto* reg, const char* clave, const char* ruta,
                 const std::string& carpeta) {
  for (int i = kIndicePrimeraComponente; i < NUM_LINEAS_PROYECTO; ++i) {
    if (!LineaDeClave(reg->lineas[i], clave)) continue;
    if (EsClaveLista(clave)) {
      std::string valor = ValorLinea(reg->lineas[i]);
      if (valor.empty()) continue;
      std::string buscada = Absoluta(ruta ? ruta : "", carpeta);
      if (strcasecmp(Absoluta(valor, carpeta).c_str(), buscada.c_str()) != 0 || buscada.empty())
        continue;
    }
    std::snprintf(reg->lineas[i], TAM_LINEA_PROYECTO, "%s=\n", ClaveLinea(reg->lineas[i]).c_str());
    return;
  }
}

}  // namespace

void VaciarLineaComponente(RegProyecto* reg, const char* clave, const char* ruta) {
  VaciarLinea(reg, clave, ruta, CarpetaDe(g_RutaProyecto));
}

int AsignarComponenteRegProyecto(RegProyecto* reg, const char* ruta, int componente,
                                 const char* fichProyecto) {
  const char* clave = ClaveComponenteProyecto(componente);
  if (!clave && componente != 12) return 0;
  if (!LeerFicheroProyecto(reg, fichProyecto)) return 0;
  if (clave) {
    if (ruta && std::strlen(ruta) >= static_cast<size_t>(TAM_RUTA)) {
      Error(5, 50);
      return 0;
    }
    char valor[TAM_RUTA];
    std::snprintf(valor, sizeof valor, "%s", ruta ? ruta : "");
    // The drawing entry is a list; its line ends become commas, so that the list stays
    // on its one line of the file.
    if (componente == COMPONENTE_CARTOGRAFIA)
      for (char* c = valor; *c; ++c)
        if (*c == '\r' || *c == '\n') *c = ',';
    HacerRutaRelativaEnProyecto(valor, fichProyecto);
    if (!ComprobarRutaComponente(clave, valor)) return 0;
    if (!EscribirLineaComponente(reg, clave, valor)) {
      Error(5, 63);  // the file has no line for the component
      return 0;
    }
  }
  return GrabarFicheroProyecto(reg, fichProyecto);
}

int QuitarComponenteRegProyecto(RegProyecto* reg, const char* ruta, int componente,
                                const char* fichProyecto) {
  const char* clave = ClaveComponenteProyecto(componente);
  if (!clave && componente != 12) return 0;
  if (!LeerFicheroProyecto(reg, fichProyecto)) return 0;
  if (clave) VaciarLinea(reg, clave, ruta, CarpetaDe(fichProyecto));
  return GrabarFicheroProyecto(reg, fichProyecto);
}

int LeerListaTransversalesRegProyecto(RegProyecto* reg, CVectorBloques<RegCadena>* lista,
                                      const char* fichProyecto) {
  return LeerListaRegProyecto(reg, lista, fichProyecto, "TRA");
}

int LeerListaImagenesRegProyecto(RegProyecto* reg, CVectorBloques<RegCadena>* lista,
                                 const char* fichProyecto) {
  return LeerListaRegProyecto(reg, lista, fichProyecto, "IMG");
}

int LeerListaShapesRegProyecto(RegProyecto* reg, CVectorBloques<RegCadena>* lista,
                               const char* fichProyecto) {
  return LeerListaRegProyecto(reg, lista, fichProyecto, "SHP");
}

int RevisarComponentesRegProyecto(RegProyecto* reg, const char* fichProyecto) {
  if (!LeerFicheroProyecto(reg, fichProyecto)) return 0;
  std::string carpeta = CarpetaDe(fichProyecto);
  // A component whose file is missing now (a card out, a file being copied) keeps its
  // entry: the user is told which files are missing, and nothing is unset.
  std::vector<std::string> ausentes;
  for (int i = kIndicePrimeraComponente; i < NUM_LINEAS_PROYECTO; ++i) {
    std::string valor = ValorLinea(reg->lineas[i]);
    if (valor.empty()) continue;
    if (strcasecmp(ClaveLinea(reg->lineas[i]).c_str(), "DXF") != 0) {
      std::string ruta = Absoluta(valor, carpeta);
      if (ruta.empty() || !ExisteFichero(ruta.c_str()))
        ausentes.push_back(ruta.empty() ? valor : ruta);
      continue;
    }
    // The drawing entry lists several files: each one is checked on its own.
    char dibujo[TAM_RUTA] = "";
    int hayDibujo = 0;
    CVectorBloques<RegCadena> otros;
    SepararFicherosCartografia(valor.c_str(), dibujo, &hayDibujo, &otros);
    std::vector<std::string> entradas;
    if (hayDibujo) entradas.push_back(dibujo);
    for (int k = 0; k < otros.ObtenerNumElementos(); ++k)
      entradas.push_back(otros.ObtenerElemento(k)->texto);
    for (size_t k = 0; k < entradas.size(); ++k) {
      std::string ruta = Absoluta(entradas[k], carpeta);
      if (ruta.empty() || !ExisteFichero(ruta.c_str())) {
        ausentes.push_back(ruta.empty() ? entradas[k] : ruta);
        continue;
      }
      if (k != 0 || !hayDibujo) continue;
      ImportadorDibujo importador = g_ImportadorDibujo.load();
      if (importador && CacheDibujoCaducada(ruta.c_str())) {
        char mensaje[TAM_RUTA] = "";
        importador(ruta.c_str(), mensaje);  // a failed import is not reported
      }
    }
  }
  if (!ausentes.empty()) {
    std::string texto = ObtenerMensaje(0, 5, 49);
    for (const std::string& ruta : ausentes) texto += "\n" + ruta;
    MostrarAviso(texto.c_str());
  }
  return GrabarFicheroProyecto(reg, fichProyecto);
}

int ListarNombresComponentesRegProyecto(RegProyecto* reg, char (*nombres)[TAM_NOMBRE_COMPONENTE],
                                        const char* fichProyecto) {
  if (!LeerFicheroProyecto(reg, fichProyecto)) return 0;
  for (int i = 0; i < NUM_NOMBRES_COMPONENTES; ++i) nombres[i][0] = '\0';
  char ruta[TAM_RUTA];
  char nombre[TAM_RUTA];
  std::snprintf(ruta, sizeof ruta, "%s", fichProyecto);
  ObtenerNombreFichero(nombre, ruta);
  QuitarExtension(nombre);
  std::snprintf(nombres[13], TAM_NOMBRE_COMPONENTE, "%s", nombre);
  for (int i = kIndicePrimeraComponente; i < NUM_LINEAS_PROYECTO; ++i) {
    const char* linea = reg->lineas[i];
    if (std::strlen(linea) < 3) continue;
    std::string valor = ValorLinea(linea);
    if (valor.empty()) continue;
    std::snprintf(ruta, sizeof ruta, "%s", valor.c_str());
    ObtenerNombreFichero(nombre, ruta);
    // The display index of each key; the lists join their names.
    static const struct {
      const char* clave;
      int indice;
      bool lista;
    } kIndices[] = {{"BSE", 0, false},  {"EJE", 1, false},  {"RAS", 2, false},  {"PER", 3, false},
                    {"PUN", 4, false},  {"TRA", 5, true},   {"BDC", 6, false},  {"LEA", 7, false},
                    {"LON", 8, false},  {"RES", 9, false},  {"DXF", 10, false}, {"IMG", 11, true},
                    {"SUP", 14, false}, {"TNL", 15, false}, {"SHP", 16, true}};
    for (const auto& entrada : kIndices) {
      if (!LineaDeClave(linea, entrada.clave)) continue;
      // Images keep their extension; every other name is shown without it.
      if (entrada.indice != 11) QuitarExtension(nombre);
      if (entrada.lista)
        AnadirNombre(nombres[entrada.indice], nombre);
      else
        std::snprintf(nombres[entrada.indice], TAM_NOMBRE_COMPONENTE, "%s", nombre);
      break;
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Operations on whole project files and on the current project

int ObtenerComponenteProyecto(char* ruta, int componente, const char* fichProyecto) {
  return LeerComponenteFicheroProyecto(ruta, componente, fichProyecto);
}

int AsignarComponenteProyecto(const char* ruta, int componente) {
  RegProyecto reg;
  return AsignarComponenteRegProyecto(&reg, ruta, componente, g_RutaProyecto);
}

int FijarComponenteProyecto(const char* ruta, int componente, int* reemplazado) {
  if (reemplazado) *reemplazado = 0;
  char actual[TAM_RUTA] = "";
  const int estado = ObtenerComponenteProyecto(actual, componente, g_RutaProyecto);
  if (estado < 0) return 0;
  if (estado == 1 && TextosIguales(actual, ruta)) return 1;
  // The new line takes the old one's place in the one save that writes it: nothing is
  // cleared before the new path is known to stand.
  if (!AsignarComponenteProyecto(ruta, componente)) return 0;
  if (reemplazado) *reemplazado = estado == 1;
  return 1;
}

int QuitarComponenteProyecto(const char* ruta, int componente) {
  RegProyecto reg;
  return QuitarComponenteRegProyecto(&reg, ruta, componente, g_RutaProyecto);
}

int ObtenerFicheroBases(char* ruta) {
  return ObtenerFichero(ruta, COMPONENTE_BASES, 39);
}
int ObtenerFicheroEje(char* ruta, int avisar) {
  return ObtenerFichero(ruta, COMPONENTE_EJE, avisar ? 40 : 0);
}
int HayFicheroEje(char* ruta) {
  return ObtenerFichero(ruta, COMPONENTE_EJE, 0);
}
int ObtenerFicheroLecturas(char* ruta) {
  return ObtenerFichero(ruta, COMPONENTE_LECTURAS, 41);
}
int ObtenerFicheroSuperficie(char* ruta) {
  return ObtenerFichero(ruta, COMPONENTE_SUPERFICIE, 0);
}
int ObtenerFicheroRasante(char* ruta) {
  return ObtenerFichero(ruta, COMPONENTE_RASANTE, 42);
}
int ObtenerFicheroPeraltes(char* ruta) {
  return ObtenerFichero(ruta, COMPONENTE_PERALTES, 43);
}
int ObtenerFicheroPuntos(char* ruta) {
  return ObtenerFichero(ruta, COMPONENTE_PUNTOS, 47);
}
int ObtenerFicheroTunel(char* ruta) {
  return ObtenerFichero(ruta, COMPONENTE_TUNEL, 48);
}

int ObtenerFicheroBaseCodigos(char* ruta) {
  int resultado = ObtenerComponenteProyecto(ruta, COMPONENTE_BASE_CODIGOS, g_RutaProyecto);
  if (resultado == 1) return 1;
  if (resultado < 0) return 0;
  int largo = std::snprintf(ruta, TAM_RUTA, "%slrm.bdc", g_CarpetaMslIdioma);
  if (largo > 0 && largo < TAM_RUTA && ExisteFichero(ruta)) return 1;
  MostrarMensajeError(ObtenerMensaje(0, 10, 11));
  return 0;
}

int ObtenerListaTransversales(CVectorBloques<RegCadena>* lista) {
  return ObtenerLista(lista, "TRA");
}
int ObtenerListaImagenes(CVectorBloques<RegCadena>* lista) {
  return ObtenerLista(lista, "IMG");
}
int ObtenerListaShapes(CVectorBloques<RegCadena>* lista) {
  return ObtenerLista(lista, "SHP");
}

int CrearProyecto(const char* fichProyecto, int tipo) {
  return CrearFicheroProyecto(fichProyecto, tipo);
}

int ObtenerTipoProyecto(int* tipo, const char* fichProyecto) {
  return LeerTipoFicheroProyecto(tipo, fichProyecto);
}

int RevisarProyecto(const char* fichProyecto) {
  RegProyecto reg;
  return RevisarComponentesRegProyecto(&reg, fichProyecto);
}

int ObtenerNombresComponentes(char (*nombres)[TAM_NOMBRE_COMPONENTE], const char* fichProyecto) {
  RegProyecto reg;
  return ListarNombresComponentesRegProyecto(&reg, nombres, fichProyecto);
}

int ComprobarVersionProyecto(const char* fichProyecto) {
  int version = LeerVersionFicheroProyecto(fichProyecto);
  if (version < 0) return 0;
  if (version < 9) return 1;
  MostrarMensajeError(ObtenerMensaje(0, 10, 58));
  return 0;
}
