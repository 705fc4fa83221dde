#include "project/FicheroLecturas.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Sonidos.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"

namespace {

// Calls tomarLinea(line) for every line of the field book that may be a record, in file
// order, until it returns false: the file read whole and cut as the record readers cut it.
// 0 when the file cannot be opened.
template <typename TomarLinea>
int RecorrerLineasRegistro(const char* fichero, TomarLinea tomarLinea) {
  std::string texto;
  if (!fichero || !*fichero || !platform::ReadFileContents(fichero, &texto)) return 0;
  bool seguir = true;
  RecorrerLineasTexto(texto, [&](const TrozoLinea& trozo) {
    if (!seguir) return;
    char linea[TAM_LINEA_REGISTRO];
    CopiarLineaLeida(linea, texto, trozo);
    if (EsLineaRegistro(linea)) seguir = tomarLinea(linea);
  });
  return 1;
}

// Calls tomar(record, position) for every record of the field book, in file order, by
// the counting rule of the header. 0 when the file cannot be opened.
template <typename Tomar>
int RecorrerLecturas(const char* fichero, Tomar tomar) {
  int n = 0;
  return RecorrerLineasRegistro(fichero, [&](char* linea) {
    RegLectura lectura;
    return !LeerLineaLectura(&lectura, linea) || tomar(lectura, n++);
  });
}

// A record's formatted line as it takes the place of another: a station line is formatted
// behind a blank line, and the line it replaces keeps the blank line it already has.
const char* LineaEnLugarDeOtra(const char* texto) {
  return texto + std::strspn(texto, "\n");
}

// The last E record to the base in the set-ups of the station that is not the second
// face of a pair; -1 when there is none.
int BuscarUltimaReferencia(CVectorBloques<RegLectura>* lista, const char* estacion,
                           const char* base) {
  int hallada = -1;
  bool dentro = false;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo == TIPO_LECTURA_ESTACION) {
      dentro = TextosIguales(l->nombre, estacion);
    } else if (dentro && l->tipo == TIPO_LECTURA_REFERENCIA && TextosIguales(l->nombre, base) &&
               !EsSegundaCaraDePar(lista, i)) {
      hallada = i;
    }
  }
  return hallada;
}

// Copies the field book into destino (replaced whole), writing the formatted record in
// place of record n; every other line stays as it stands. *reemplazada tells whether record
// n was met: without it destino is not written.
int CopiarConReemplazo(const char* origen, const char* destino, int n, const RegLectura* lectura,
                       bool* reemplazada) {
  *reemplazada = false;
  if (!origen || !*origen || !destino || !*destino) return 0;
  char texto[TAM_LINEA_FORMATEADA];
  FormatearLectura(texto, lectura);
  const char* linea = LineaEnLugarDeOtra(texto);
  if (!ComprobarLargoRegistro(linea)) return 0;
  const std::string nueva = linea;
  int contadas = 0;
  return CopiarLineasCambiando(
      origen, destino,
      [&](char* linea, const TrozoLinea&) -> const std::string* {
        RegLectura leida;
        if (!EsLineaRegistro(linea) || !LeerLineaLectura(&leida, linea)) return nullptr;
        if (contadas++ != n) return nullptr;
        *reemplazada = true;
        return &nueva;
      },
      nullptr);
}

}  // namespace

int ContarRegistrosLecturas(const char* fichero) {
  int n = 0;
  if (!RecorrerLecturas(fichero, [&n](RegLectura&, int) {
        ++n;
        return true;
      }))
    return -1;
  return n;
}

int LeerListaLecturas(CVectorBloques<RegLectura>* lista, const char* fichero) {
  if (!ExisteFichero(fichero)) return 0;
  lista->Vaciar();
  RegLectura* anterior = nullptr;
  RecorrerLineasRegistro(fichero, [&](char* linea) {
    // Each line is parsed straight into the list's next record, so that no record is
    // cleared or copied twice; a line that is no record gives the place back.
    RegLectura* lectura = lista->AnadirEnSitio();
    if (!lectura) return false;
    const int n = lista->ObtenerNumElementos() - 1;
    if (!LeerLineaLectura(lectura, linea)) {
      lista->FijarNumElementos(n);
      return true;
    }
    // The pair test needs only the record before, where the list keeps it (appending
    // never moves a stored record): the list is not made contiguous at every record,
    // which would copy a long field book over and over.
    if (n >= 2 && FormanParDeCirculos(anterior, lectura)) anterior->marcaPar = 1;
    anterior = lectura;
    return true;
  });
  CompletarDatosEstaciones(lista);
  return lista->ObtenerNumElementos() > 0 ? 1 : 0;
}

int LeerTablaLecturas(RegLectura* tabla, const char* fichero) {
  return RecorrerLecturas(fichero, [tabla](RegLectura& lectura, int n) {
    lectura.numeroRegistro = n;
    tabla[n] = lectura;
    MarcarParDeCirculos(tabla, n);
    return true;
  });
}

int LeerUltimaEstacion(const char* fichero, RegLectura* estacion) {
  bool hallada = false;
  RecorrerLecturas(fichero, [&](RegLectura& lectura, int) {
    if (lectura.tipo == TIPO_LECTURA_ESTACION) {
      *estacion = lectura;
      hallada = true;
    }
    return true;
  });
  return hallada ? 1 : 0;
}

int EsUltimaEstacion(const char* fichero, const char* nombre) {
  RegLectura estacion;
  if (!LeerUltimaEstacion(fichero, &estacion)) return 0;
  return TextosIguales(estacion.nombre, nombre ? nombre : "");
}

int LeerUltimaEstacionYComparar(RegLectura* estacion, const char* fichero, const char* nombre) {
  RegLectura ultima;
  bool hallada = false;
  int abierto = RecorrerLecturas(fichero, [&](RegLectura& lectura, int) {
    if (lectura.tipo == TIPO_LECTURA_ESTACION) {
      ultima = lectura;
      hallada = true;
    }
    return true;
  });
  if (!abierto) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 99));
    return 0;
  }
  if (!hallada) return 0;
  *estacion = ultima;
  return TextosIguales(ultima.nombre, nombre ? nombre : "");
}

int BuscarIndiceLecturaEnFichero(const char* nombre, const char* fichero, int* indice) {
  if (!ExisteFichero(fichero)) {
    *indice = -10;
    return 0;
  }
  return BuscarIndiceLectura(nombre, fichero, indice);
}

int BuscarIndiceLectura(const char* nombre, const char* fichero, int* indice) {
  if (!nombre || !*nombre) return 0;
  int hallado = -10;
  RecorrerLecturas(fichero, [&](RegLectura& lectura, int n) {
    if (!TextosIguales(lectura.nombre, nombre)) return true;
    hallado = n;
    return false;
  });
  *indice = hallado;
  return hallado >= 0 ? 1 : 0;
}

double LeerAnguloReferencia(const char* estacion, const char* base, const char* fichero,
                            int* encontrado) {
  double hz = 0.0, v, distancia, alturaPrisma;
  int hallado =
      LeerLecturaReferencia(estacion, fichero, base, &hz, &v, &distancia, &alturaPrisma) == 1;
  if (encontrado) *encontrado = hallado;
  return hallado ? hz : 0.0;
}

int ExisteObservacionReciproca(const char* a, const char* b, const char* fichero) {
  int ab = 0, ba = 0;
  LeerAnguloReferencia(a, b, fichero, &ab);
  LeerAnguloReferencia(b, a, fichero, &ba);
  return ab && ba ? 1 : 0;
}

int LeerLecturaReferencia(const char* estacion, const char* fichero, const char* base, double* hz,
                          double* v, double* distancia, double* alturaPrisma) {
  CVectorBloques<RegLectura> lista(128);
  if (!LeerListaLecturas(&lista, fichero)) return -1;
  int i = BuscarUltimaReferencia(&lista, estacion, base);
  if (i < 0) return -1;
  const RegLectura* l = lista.ObtenerElemento(i);
  *hz = l->hz;
  *v = l->v;
  *distancia = l->distancia;
  *alturaPrisma = l->alturaPrisma;
  return 1;
}

int GrabarTablaLecturas(const char* fichero, const RegLectura* tabla, int n) {
  if (!fichero || !*fichero || n < 0 || (n > 0 && !tabla)) return 0;
  platform::AtomicFile destino;
  FILE* f = destino.Open(fichero, "w");
  if (!f) return 0;
  char linea[TAM_LINEA_FORMATEADA];
  for (int i = 0; i < n; ++i) {
    FormatearLectura(linea, &tabla[i]);
    if (!EscribirTextoRegistro(f, linea)) return 0;
  }
  return destino.Commit();
}

int GrabarCambiosLecturas(const char* fichero, int registros,
                          const std::function<CambioLectura(int, RegLectura*)>& cambio) {
  if (registros < 0) return 0;
  // Each record of the file as a row of its table: kept as it was read, replaced, or left
  // out. GrabarFilasEnFichero refuses a file that no longer holds `registros` records.
  std::vector<FilaTabla> filas;
  filas.reserve(static_cast<std::size_t>(registros));
  const int leido = RecorrerLecturas(fichero, [&](RegLectura& leida, int k) {
    if (k >= registros) return false;
    char texto[TAM_LINEA_FORMATEADA];
    switch (cambio(k, &leida)) {
      case CambioLectura::Conservar:
        filas.push_back({k, std::string()});
        break;
      case CambioLectura::Reemplazar:
        FormatearLectura(texto, &leida);
        filas.push_back({k, texto});
        break;
      case CambioLectura::Borrar:
        break;
    }
    return true;
  });
  if (!leido) return 0;
  return GrabarFilasEnFichero(fichero, registros,
                              RegistroDeLineaDeTipo(fichero, TIPO_FICHERO_LECTURAS), filas);
}

int AnadirLectura(const char* fichero, const RegLectura* lectura) {
  if (!AnadirRegistro(fichero, TIPO_FICHERO_LECTURAS, lectura)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 98));
    return 0;
  }
  PitidoAviso(PITIDO_PREGUNTA);
  return 1;
}

int ReemplazarLectura(const char* fichero, int n, const RegLectura* lectura) {
  if (n < 0 || !lectura) return 0;
  // Only a copy that met record n replaces the file; otherwise it stays as it was.
  if (ContarRegistrosLecturas(fichero) <= n) return 0;
  bool reemplazada = false;
  return CopiarConReemplazo(fichero, fichero, n, lectura, &reemplazada) && reemplazada ? 1 : 0;
}

int CopiarReemplazandoLectura(const char* origen, const char* destino, int n,
                              const RegLectura* lectura) {
  if (!lectura) return 0;
  bool reemplazada = false;
  return CopiarConReemplazo(origen, destino, n, lectura, &reemplazada);
}

int AnotarLecturaReplanteo(const char* punto, double distancia, double hz, double v,
                           double alturaPrisma) {
  char fichero[TAM_RUTA];
  // A project without a field book: the reading cannot be kept, and the surveyor is told.
  if (!ObtenerFicheroLecturas(fichero)) return 0;
  RegLectura ultima;
  bool conEstacion = LeerUltimaEstacion(fichero, &ultima) == 1 &&
                     TextosIguales(ultima.nombre, g_NombreEstacion) == 1;
  std::string texto;
  char linea[TAM_LINEA_FORMATEADA];
  if (!conEstacion) {
    // The station as it is set up now, with its real orientation correction, so that the
    // reading can be reduced again from the field book alone.
    std::snprintf(linea, sizeof linea, "S %s %0.3lf %0.4lf\n", g_NombreEstacion,
                  g_AlturaInstrumento, g_CorreccionOrientacion);
    texto += linea;
  }
  std::snprintf(linea, sizeof linea, "P REP%s %0.4lf %0.4lf %0.3lf %0.3lf %s\n", punto ? punto : "",
                hz, v, distancia, alturaPrisma, "REP");
  texto += linea;
  // The station line and the reading go in together or not at all; a last line without
  // a line end is ended first.
  if (!ComprobarLargoRegistro(texto.c_str()) || !platform::AppendToFile(fichero, texto, true)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 98));
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// The station record of a set-up

namespace {

// Below 1 mm of instrument height and up to 0.0001 gon of orientation a set-up counts as
// the one already written: the field book keeps 3 and 4 decimals of them.
constexpr double TOLERANCIA_ALTURA = 0.001;
constexpr double TOLERANCIA_ORIENTACION = 0.0001;
// Rounding of the decimal values themselves (1.501 - 1.5 is just under 0.001 in binary):
// far below both tolerances, so a typed 1 mm or 0.0001 gon lands on the right side.
constexpr double HOLGURA_REDONDEO = 1e-9;

// 1 when the field book's last station is the current one as it would be written.
int EsEstacionRegistrada(const char* rutaLecturas) {
  RegLectura ultima;
  if (!LeerUltimaEstacion(rutaLecturas, &ultima)) return 0;
  return TextosIguales(ultima.nombre, g_NombreEstacion) &&
         std::fabs(ultima.hz - g_AlturaInstrumento) < TOLERANCIA_ALTURA - HOLGURA_REDONDEO &&
         std::fabs(ultima.v - g_CorreccionOrientacion) <= TOLERANCIA_ORIENTACION + HOLGURA_REDONDEO;
}

// Appends the station line; 0 after its error box, the field book as it was.
int AnadirLineaEstacion(const char* rutaLecturas) {
  FILE* prueba = platform::OpenFile(rutaLecturas, "a");
  if (!prueba) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 4));
    return 0;
  }
  std::fclose(prueba);
  char linea[128];
  // The record starts on a line of its own even when the file's last line has no end.
  std::snprintf(linea, sizeof linea, "\nS %s %0.3lf %0.4lf\n", g_NombreEstacion,
                g_AlturaInstrumento, g_CorreccionOrientacion);
  if (!platform::AppendToFile(rutaLecturas, linea, false)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 5));
    return 0;
  }
  return 1;
}

void CopiarEstacionALecturas() {
  std::snprintf(g_NombreEstacionLecturas, sizeof g_NombreEstacionLecturas, "%s", g_NombreEstacion);
  g_CoordenadasEstacionLecturas = g_CoordenadasEstacion;
  g_CorreccionOrientacionLecturas = g_CorreccionOrientacion;
  g_AlturaInstrumentoLecturas = g_AlturaInstrumento;
  g_EstacionLecturasValida = 1;
  g_EstacionEstablecida = 1;
}

}  // namespace

void RegistrarEstacionEnLecturas(const char* rutaLecturas, int registrar) {
  if (g_EstacionNueva != 1 || !registrar) return;
  if (!EsEstacionRegistrada(rutaLecturas) && !AnadirLineaEstacion(rutaLecturas)) return;
  CopiarEstacionALecturas();
}
