#include "core/CatalogoMensajes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "core/CuadrosMensaje.h"
#include "core/Ficheros.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/system.h"

namespace {

const char* const kNombresFicheros[NUM_FICHEROS_MENSAJES] = {"COMUN.MSG", "GPS.MSG", "EST.MSG",
                                                             "TUNEL.MSG"};

struct Grupo {
  int primero = -1;  // first slot; -1 while the group has not been seen
  int cuenta = 0;    // index of the last line read for the group
};

// The tables of one catalogue file; an empty text marks an empty slot.
struct TablaMensajes {
  bool cargado = false;
  std::vector<std::string> textos;
  std::vector<Grupo> grupos;
};

// The tables are shared by every thread; a lookup copies its text out under the lock,
// and a reload replaces the tables whole under the same lock.
std::mutex g_mutex;
TablaMensajes g_tablas[NUM_FICHEROS_MENSAJES];

// Each thread has its own ring of result buffers.
struct Anillo {
  char buffers[NUM_BUFFERS_MENSAJE][TAM_BUFFER_MENSAJE];
  int actual = 0;
};
thread_local Anillo t_anillo;

bool FicheroValido(int fichero) {
  return fichero >= 0 && fichero < NUM_FICHEROS_MENSAJES;
}

// The file name of a path, for the format-error texts.
std::string NombreSinCarpeta(const char* ruta) {
  const char* barra = std::strrchr(ruta, '\\');
  return barra ? barra + 1 : ruta;
}

// The text between the opening quote and the next unescaped double quote of `resto`
// (leading quotes skipped, the line end never part of it).
std::string TextoEntreComillas(const char* resto) {
  const char* c = resto + 1;  // the opening quote
  while (*c == '"') ++c;
  std::string texto;
  for (; *c && *c != '"' && *c != '\n' && *c != '\r'; ++c) {
    // An escape is taken as a pair, so an escaped quote does not end the text.
    if (*c == '\\' && c[1] && c[1] != '\n' && c[1] != '\r') texto += *c++;
    texto += *c;
  }
  return texto;
}

// Reads one line into the tables. Returns 1 to go on, 0 to stop the load; a format
// error leaves its text in `error`.
int LeerLinea(TablaMensajes& tabla, int fichero, const char* linea, int numLinea, const char* ruta,
              int* siguiente, std::string* error) {
  char formato[300];
  if (*siguiente >= MAX_TEXTOS_MENSAJES) return 0;
  const char* coma1 = std::strchr(linea, ',');
  const char* coma2 = coma1 ? std::strchr(coma1 + 1, ',') : nullptr;
  const long grupoLeido = std::strtol(linea, nullptr, 10);  // saturates, never overflows
  if (grupoLeido < 0 || grupoLeido >= MAX_GRUPOS_MENSAJES) {
    std::snprintf(formato, sizeof formato, "Invalid group code at line %d in %s", numLinea,
                  NombreSinCarpeta(ruta).c_str());
    *error = formato;
    return 0;
  }
  const int grupo = static_cast<int>(grupoLeido);
  const long indiceLeido = coma1 ? std::strtol(coma1 + 1, nullptr, 10) : 0;
  Grupo& g = tabla.grupos[grupo];
  const int primero = g.primero >= 0 ? g.primero : *siguiente;
  // A line without its index, with an index below 1 or beyond the room the table has left
  // after the group's first slot would land outside the group or the table: it is a
  // format error. The index is checked against that room before any sum is made, so a
  // huge index cannot wrap around.
  if (!coma2 || indiceLeido < 1 || indiceLeido > MAX_TEXTOS_MENSAJES - primero) {
    std::snprintf(formato, sizeof formato, "Wrong format at line %d in %s", numLinea,
                  NombreSinCarpeta(ruta).c_str());
    *error = formato;
    return 0;
  }
  const int indice = static_cast<int>(indiceLeido);
  const int ranura = primero + indice - 1;
  g.primero = primero;
  g.cuenta = indice;
  std::string texto = TextoEntreComillas(coma2 + 1);
  if (texto.empty()) {
    std::snprintf(formato, sizeof formato, "Wrong format at line %d", numLinea);
    *error = formato;
    return 0;
  }
  std::vector<char> copia(texto.begin(), texto.end());
  copia.push_back('\0');
  SustituirSecuenciasEscape(copia.data(), numLinea);
  if (static_cast<int>(std::strlen(copia.data())) > MAX_LARGO_MENSAJE) {
    std::snprintf(formato, sizeof formato, "Message (%d,%d,%d) too long", fichero, grupo, indice);
    *error = formato;
    return 0;
  }
  tabla.textos[ranura] = copia.data();
  *siguiente = primero + indice;
  return 1;
}

// Reads the file into fresh tables and swaps them in; a format error is shown after
// the swap, never while the tables are locked.
int Cargar(int fichero, const char* nombre) {
  if (!FicheroValido(fichero)) return 0;
  char ruta[TAM_RUTA * 2];
  std::snprintf(ruta, sizeof ruta, "%s%s", g_CarpetaMensajes, nombre);
  FILE* f = AbrirFicheroLecturaObligatorio(ruta);
  TablaMensajes tabla;
  tabla.textos.assign(MAX_TEXTOS_MENSAJES, std::string());
  tabla.grupos.assign(MAX_GRUPOS_MENSAJES, Grupo());
  tabla.cargado = true;
  platform::LineReader lector(f);
  char linea[256];  // a longer line is read as two lines, as the format says
  int numLinea = 0;
  int siguiente = 0;
  int resultado = 1;
  std::string error;
  while (lector.ReadLine(linea, sizeof linea)) {
    ++numLinea;
    if (std::strlen(linea) <= 4) continue;
    if (!LeerLinea(tabla, fichero, linea, numLinea, ruta, &siguiente, &error)) {
      resultado = 0;
      break;
    }
  }
  std::fclose(f);
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_tablas[fichero] = std::move(tabla);
  }
  if (!error.empty()) MostrarCuadroSimple(error.c_str());
  if (resultado) FinCargaMensajes(fichero, ruta);
  return resultado;
}

// The slot's text copied out, or empty; `cuenta` gets the group's count.
std::string Consultar(int fichero, int grupo, int indice, bool* ranuraValida, int* cuenta) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const TablaMensajes& tabla = g_tablas[fichero];
  *ranuraValida = false;
  *cuenta = 0;
  if (!tabla.cargado || grupo < 0 || grupo >= MAX_GRUPOS_MENSAJES) return std::string();
  const Grupo& g = tabla.grupos[grupo];
  *cuenta = g.cuenta;
  long ranura = static_cast<long>(g.primero) + indice - 1;
  if (ranura < 0 || ranura >= MAX_TEXTOS_MENSAJES) return std::string();
  *ranuraValida = !tabla.textos[ranura].empty();
  return tabla.textos[ranura];
}

bool Cargado(int fichero) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_tablas[fichero].cargado;
}

// Writes a lookup's failure into the current buffer (without moving the ring on),
// shows it and returns it.
char* FallarConsulta(const char* formato, int fichero, int grupo, int indice) {
  char* buffer = t_anillo.buffers[t_anillo.actual];
  std::snprintf(buffer, TAM_BUFFER_MENSAJE, formato, fichero, grupo, indice);
  MostrarCuadroSimple(buffer);
  return buffer;
}

}  // namespace

char* ObtenerMensaje(int fichero, int grupo, int indice) {
  if (!FicheroValido(fichero)) {
    char* buffer = t_anillo.buffers[t_anillo.actual];
    std::snprintf(buffer, TAM_BUFFER_MENSAJE, "Message file %d not loaded", fichero);
    MostrarCuadroSimple(buffer);
    return buffer;
  }
  if (!Cargado(fichero)) CargarFicheroMensajesPorIndice(fichero);
  if (!Cargado(fichero)) {
    char* buffer = t_anillo.buffers[t_anillo.actual];
    std::snprintf(buffer, TAM_BUFFER_MENSAJE, "Message file %d not loaded", fichero);
    MostrarCuadroSimple(buffer);
    platform::ExitProgram(1);
  }
  bool valida;
  int cuenta;
  std::string texto = Consultar(fichero, grupo, indice, &valida, &cuenta);
  if (!valida) {
    CargarFicheroMensajesPorIndice(fichero);
    texto = Consultar(fichero, grupo, indice, &valida, &cuenta);
    if (!valida) return FallarConsulta("Invalid message index (%d,%d,%d)", fichero, grupo, indice);
  }
  if (indice > cuenta) {
    CargarFicheroMensajesPorIndice(fichero);
    texto = Consultar(fichero, grupo, indice, &valida, &cuenta);
    if (!valida || indice > cuenta)
      return FallarConsulta("Message (%d,%d,%d) not found", fichero, grupo, indice);
  }
  char* buffer = t_anillo.buffers[t_anillo.actual];
  std::snprintf(buffer, TAM_BUFFER_MENSAJE, "%s", texto.c_str());
  t_anillo.actual = (t_anillo.actual + 1) % NUM_BUFFERS_MENSAJE;
  return buffer;
}

const char* RegMensajeCatalogo::Texto() const {
  return ObtenerMensaje(fichero, grupo, indice);
}

int CargarFicheroMensajesPorIndice(int fichero) {
  if (!FicheroValido(fichero)) return 0;
  return CargarFicheroMensajes(fichero, kNombresFicheros[fichero]);
}

int CargarFicheroMensajes(int fichero, const char* nombre) {
  return Cargar(fichero, nombre);
}

void SustituirSecuenciasEscape(char* texto, int /*linea*/) {
  size_t largo = std::strlen(texto);
  // The last character is never looked at, so a lone final backslash stays.
  for (char* c = texto; largo > 0 && c < texto + largo - 1; ++c) {
    if (*c != '\\') continue;
    char sustituto;
    switch (c[1]) {
      case '"':
        sustituto = '"';
        break;
      case '\\':
        sustituto = '\\';
        break;
      case 'b':
        sustituto = '\b';
        break;
      case 'n':
        sustituto = '\n';
        break;
      case 't':
        sustituto = '\t';
        break;
      default:
        return;  // an unknown escape ends the replacement
    }
    DesplazarTextoIzquierda(c, sustituto);
    --largo;
  }
}

void DesplazarTextoIzquierda(char* posicion, char c) {
  *posicion = c;
  std::memmove(posicion + 1, posicion + 2, std::strlen(posicion + 2) + 1);
}

int FinCargaMensajes(int, const char*) {
  return 1;
}

void* ReservarMemoriaCero(int cuenta, int tamano) {
  if (cuenta < 0 || tamano < 0) return nullptr;
  return std::calloc(cuenta > 0 ? cuenta : 1, tamano > 0 ? tamano : 1);
}

int FicheroMensajesCargado(int fichero) {
  return FicheroValido(fichero) && Cargado(fichero) ? 1 : 0;
}

void LiberarFicheroMensajes(int fichero) {
  if (!FicheroValido(fichero)) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_tablas[fichero] = TablaMensajes();
}
