#include "project/ComandosProyecto.h"

#include <strings.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/RegCadena.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/TarjetaAlmacenamiento.h"
#include "core/Textos.h"
#include "core/UltimaEstacion.h"
#include "core/VectorBloques.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"

namespace {

std::atomic<int (*)(const char*)> g_DetectarTipoAcuerdoRasante{nullptr};
std::atomic<void (*)(const char*)> g_RenumerarPuntosSecciones{nullptr};
std::atomic<void (*)()> g_OlvidarEstadoVistaMapa{nullptr};

void ErrorEst(int indice) {
  MostrarMensajeError(ObtenerMensaje(2, 9, indice));
}

// Creates the scratch readings file anew, empty; a failure is ignored.
void VaciarLecturasTemporales() {
  char ruta[TAM_RUTA];
  int largo =
      std::snprintf(ruta, sizeof ruta, "%s%s.$$$", g_CarpetaPrograma, g_NombreTemporalLecturas);
  if (largo > 0 && largo < TAM_RUTA) CrearFicheroVacio(ruta);
}

void OlvidarEstadoVistaMapa() {
  if (auto olvidar = g_OlvidarEstadoVistaMapa.load()) olvidar();
}

// Records the project as the last one and saves the configuration; error (2,6,30) and 0
// when the record cannot be saved (the configuration in memory then stays as it was).
int GuardarUltimoProyecto(const char* fichProyecto) {
  RegConfiguracion reg = g_Configuracion.Copia();
  CopiarTextoConfiguracion(reg.ultimoProyecto, fichProyecto);
  if (!GuardarConfiguracion(reg)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 30));
    return 0;
  }
  g_Configuracion.Fijar(reg);
  return 1;
}

// Makes the project current: its file, its folder and its results file together.
void FijarProyectoActual(const char* fichProyecto, const char* resultados) {
  std::snprintf(g_RutaProyecto, TAM_RUTA, "%s", fichProyecto);
  ObtenerCarpeta(g_CarpetaProyecto, g_RutaProyecto);
  std::snprintf(g_RutaResultados, TAM_RUTA, "%s", resultados);
}

// One line of the last-station file, used only when it was read whole and is not empty.
bool LeerLineaEstacion(platform::LineReader* lector, std::string* linea) {
  bool terminada = false;
  return lector->ReadLine(linea, &terminada) && terminada && !linea->empty();
}

// The station of the current project. The previous project's station is forgotten first:
// a station name of one project with the orientation of another would put every
// reading in the wrong place. Then "ultBase.txt" gives the name, the orientation
// correction and the instrument height, and the bases file the coordinates.
void RestaurarEstacionProyecto() {
  g_NombreEstacion[0] = '\0';
  g_NombreEstacionLecturas[0] = '\0';
  g_CorreccionOrientacion = 0.0;
  g_CorreccionOrientacionLecturas = 0.0;
  g_AlturaInstrumento = 0.0;
  g_AlturaInstrumentoLecturas = 0.0;
  g_CoordenadasEstacion = RegPunto3D{};
  g_CoordenadasEstacionLecturas = RegPunto3D{};
  g_FactorEscala = 1.0;
  g_EstacionOrientada = 0;
  g_EstacionLecturasValida = 0;
  g_EstacionEstablecida = 0;

  char ruta[TAM_RUTA];
  int largo =
      std::snprintf(ruta, sizeof ruta, "%s%s", g_CarpetaProyecto, NOMBRE_FICHERO_ULTIMA_ESTACION);
  if (largo <= 0 || largo >= TAM_RUTA) return;
  FILE* fichero = platform::OpenFile(ruta, "r");
  if (!fichero) return;
  platform::LineReader lector(fichero);
  std::string linea;
  if (LeerLineaEstacion(&lector, &linea)) {
    std::snprintf(g_NombreEstacion, TAM_NOMBRE_ESTACION, "%s", linea.c_str());
    std::snprintf(g_NombreEstacionLecturas, TAM_NOMBRE_ESTACION, "%s", linea.c_str());
    // An orientation or a height that is no number sets up no station: a station with an
    // unknown orientation would put every reading in the wrong place.
    bool numeros = true;
    if (LeerLineaEstacion(&lector, &linea)) {
      numeros = LeerNumeroDecimal(linea.c_str(), &g_CorreccionOrientacion) == 1;
      g_CorreccionOrientacionLecturas = g_CorreccionOrientacion;
      if (numeros && LeerLineaEstacion(&lector, &linea)) {
        numeros = LeerNumeroDecimal(linea.c_str(), &g_AlturaInstrumento) == 1;
        g_AlturaInstrumentoLecturas = g_AlturaInstrumento;
      }
    }
    if (!numeros) {
      g_NombreEstacion[0] = '\0';
      g_NombreEstacionLecturas[0] = '\0';
      g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = 0.0;
      g_AlturaInstrumento = g_AlturaInstrumentoLecturas = 0.0;
    }
  }
  std::fclose(fichero);
  // A file without a station name sets up no station.
  if (!g_NombreEstacion[0]) return;

  char bases[TAM_RUTA];
  RegBase base;
  if (ObtenerComponenteProyecto(bases, COMPONENTE_BASES, g_RutaProyecto) == 1 &&
      LeerBasePorNombre(&base, bases, g_NombreEstacion, 1)) {
    g_FactorEscala = base.factorEscala;
    g_CoordenadasEstacion = RegPunto3D{base.x, base.y, base.z};
    g_CoordenadasEstacionLecturas = g_CoordenadasEstacion;
    g_EstacionOrientada = 1;
    g_EstacionLecturasValida = 1;
  } else {
    g_FactorEscala = 1.0;
  }
  g_EstacionEstablecida = 1;
}

// Opening and selecting: every check and the revision run on the given file first; the
// program's state changes only once nothing can fail any more.
// Removes the temporaries that replacements killed before their rename left beside the
// project's files: every one in the project's folder, and those of its component files
// that lie elsewhere. Nothing else is touched.
void QuitarTemporalesProyecto(const char* fichProyecto) {
  char carpeta[TAM_RUTA];
  ObtenerCarpeta(carpeta, fichProyecto);
  platform::RemoveLeftoverTemporaries(carpeta);
  auto quitarSiFuera = [&](const char* ruta) {
    char suya[TAM_RUTA];
    ObtenerCarpeta(suya, ruta);
    if (ruta[0] && strcasecmp(suya, carpeta) != 0) platform::RemoveLeftoverTemporariesOf(ruta);
  };
  const int sencillos[] = {COMPONENTE_BASES,      COMPONENTE_EJE,          COMPONENTE_RASANTE,
                           COMPONENTE_PERALTES,   COMPONENTE_PUNTOS,       COMPONENTE_BASE_CODIGOS,
                           COMPONENTE_LECTURAS,   COMPONENTE_LONGITUDINAL, COMPONENTE_RESULTADOS,
                           COMPONENTE_SUPERFICIE, COMPONENTE_TUNEL};
  for (int componente : sencillos) {
    char ruta[TAM_RUTA] = "";
    if (ObtenerComponenteProyecto(ruta, componente, fichProyecto) == 1) quitarSiFuera(ruta);
  }
  int (*listas[])(CVectorBloques<RegCadena>*) = {ObtenerListaTransversales, ObtenerListaImagenes,
                                                 ObtenerListaShapes};
  for (auto obtener : listas) {
    CVectorBloques<RegCadena> lista(16);
    if (!obtener(&lista)) continue;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
      quitarSiFuera(lista.ObtenerElemento(i)->texto);
  }
}

int AbrirProyectoElegido(const char* fichProyecto) {
  if (!fichProyecto || std::strlen(fichProyecto) >= static_cast<size_t>(TAM_RUTA)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 27));
    return 0;
  }
  char ruta[TAM_RUTA];
  std::snprintf(ruta, sizeof ruta, "%s", fichProyecto);

  int tipo = 0;
  if (!ObtenerTipoProyecto(&tipo, ruta)) return 0;
  if (tipo == PROYECTO_TUNEL) {
    ErrorEst(1);
    return 0;
  }
  if (!RevisarProyecto(ruta)) return 0;
  char rasante[TAM_RUTA];
  int hayRasante = ObtenerComponenteProyecto(rasante, COMPONENTE_RASANTE, ruta);
  if (hayRasante < 0) return 0;
  // A project without a results file has none: the previous project's is not kept.
  char resultados[TAM_RUTA];
  if (ObtenerComponenteProyecto(resultados, COMPONENTE_RESULTADOS, ruta) < 0) return 0;
  if (!GuardarUltimoProyecto(ruta)) return 0;

  FijarProyectoActual(ruta, resultados);
  QuitarTemporalesProyecto(ruta);
  if (hayRasante == 1) {
    if (auto detectar = g_DetectarTipoAcuerdoRasante.load()) detectar(rasante);
  }
  VaciarLecturasTemporales();
  RestaurarEstacionProyecto();
  OlvidarEstadoVistaMapa();
  RenumerarTransversalesProyecto();
  return 1;
}

// F\N and F\N\N.prj from a chosen F\N.prj; the base name N into base. 0 when there is
// no name or a path of the project would not fit.
int RutasNuevoProyecto(const char* elegida, char* carpeta, char* fichero, char* base) {
  char padre[TAM_RUTA];
  char nombre[TAM_RUTA];
  ObtenerCarpeta(padre, elegida);
  ObtenerNombreFichero(nombre, elegida);
  std::snprintf(base, TAM_RUTA, "%s", nombre);
  // Only the file name loses its extension: a "." in a folder name stays.
  QuitarExtension(base);
  if (!base[0]) return 0;
  std::string rutaCarpeta = std::string(padre) + base;
  std::string rutaFichero = rutaCarpeta + "\\" + nombre;
  // The longest path of the project is a component file: folder, "\", base and ".xxx".
  std::string masLarga = rutaCarpeta + "\\" + base + ".pun";
  if (rutaFichero.size() >= static_cast<size_t>(TAM_RUTA) ||
      masLarga.size() >= static_cast<size_t>(TAM_RUTA))
    return 0;
  std::snprintf(carpeta, TAM_RUTA, "%s", rutaCarpeta.c_str());
  std::snprintf(fichero, TAM_RUTA, "%s", rutaFichero.c_str());
  return 1;
}

}  // namespace

void FijarOperacionesProyecto(const RegOperacionesProyecto& operaciones) {
  g_DetectarTipoAcuerdoRasante.store(operaciones.detectarTipoAcuerdoRasante);
  g_RenumerarPuntosSecciones.store(operaciones.renumerarPuntosSecciones);
  g_OlvidarEstadoVistaMapa.store(operaciones.olvidarEstadoVistaMapa);
}

RegOperacionesProyecto ObtenerOperacionesProyecto() {
  RegOperacionesProyecto operaciones;
  operaciones.detectarTipoAcuerdoRasante = g_DetectarTipoAcuerdoRasante.load();
  operaciones.renumerarPuntosSecciones = g_RenumerarPuntosSecciones.load();
  operaciones.olvidarEstadoVistaMapa = g_OlvidarEstadoVistaMapa.load();
  return operaciones;
}

int AbrirProyecto(const char* fichProyecto) {
  return AbrirProyectoElegido(fichProyecto);
}

int SeleccionarProyecto() {
  char nombre[TAM_RUTA];
  char ruta[TAM_RUTA];
  if (!SeleccionarFichero(nombre, ruta, "", "prj", 1, "", 0, "")) return 0;
  return AbrirProyectoElegido(ruta);
}

int NuevoProyecto() {
  char tarjeta[TAM_RUTA];
  std::string inicio;
  if (BuscarTarjetaAlmacenamiento(tarjeta)) inicio = std::string("\\") + tarjeta + "\\";
  char nombre[TAM_RUTA];
  char elegida[TAM_RUTA];
  if (!SeleccionarFichero(nombre, elegida, "", "prj", 0, "", 0, inicio.c_str())) return 0;

  char carpeta[TAM_RUTA];
  char fichero[TAM_RUTA];
  char base[TAM_RUTA];
  if (!RutasNuevoProyecto(elegida, carpeta, fichero, base)) {
    ErrorEst(3);
    return 0;
  }
  if (!ComprobarTarjetaEnRuta(carpeta) && !MostrarPregunta(ObtenerMensaje(0, 4, 101))) return 0;
  if (!CreateDirectory(carpeta)) {
    ErrorEst(3);
    return 0;
  }
  // The project is built in its folder while the previous one stays current; a step
  // that fails leaves the folder and the files made so far, and the previous project.
  if (!CrearProyecto(fichero, PROYECTO_ZQ)) return 0;
  struct {
    const char* extension;
    int componente;
    int mensaje;
  } const componentes[] = {{".pun", COMPONENTE_PUNTOS, 4},
                           {".lea", COMPONENTE_LECTURAS, 5},
                           {".bse", COMPONENTE_BASES, 6}};
  // Every component file is F\N\N with its extension; RutasNuevoProyecto made sure they fit.
  const std::string raiz = std::string(carpeta) + "\\" + base;
  for (const auto& c : componentes) {
    const std::string ruta = raiz + c.extension;
    RegProyecto reg;
    if (!AsignarComponenteRegProyecto(&reg, ruta.c_str(), c.componente, fichero)) return 0;
    if (!ExisteFichero(ruta.c_str()) && !CrearFicheroVacio(ruta.c_str())) {
      ErrorEst(c.mensaje);
      return 0;
    }
  }
  const std::string resultados = raiz + ".res";
  RegProyecto reg;
  if (!AsignarComponenteRegProyecto(&reg, resultados.c_str(), COMPONENTE_RESULTADOS, fichero))
    return 0;
  if (!CrearFicheroVacio(resultados.c_str())) {
    ErrorEst(7);
    return 0;
  }
  if (!GuardarUltimoProyecto(fichero)) return 0;

  FijarProyectoActual(fichero, resultados.c_str());
  VaciarLecturasTemporales();
  OlvidarEstadoVistaMapa();
  MostrarInformacion(ObtenerMensaje(2, 9, 33));
  return 1;
}

int BorrarProyecto() {
  char nombre[TAM_RUTA];
  char ruta[TAM_RUTA];
  if (!SeleccionarFichero(nombre, ruta, "", "prj", 1, "", 0, "")) return 0;
  if (strcasecmp(ruta, g_RutaProyecto) == 0) {
    ErrorEst(8);
    return 0;
  }
  std::string pregunta =
      std::string(ObtenerMensaje(0, 4, 102)) + " " + ruta + " " + ObtenerMensaje(0, 4, 103);
  if (!MostrarPregunta(pregunta.c_str())) return 0;
  if (!BorrarFichero(ruta)) {
    ErrorEst(9);
    return 0;
  }
  MostrarInformacion(ObtenerMensaje(2, 9, 34));
  VaciarLecturasTemporales();
  return 1;
}

int CrearProyectoPorDefecto(int) {
  char elegida[TAM_RUTA];
  int largo = std::snprintf(elegida, sizeof elegida, "%sproyecto.prj", g_CarpetaPrograma);
  char carpeta[TAM_RUTA];
  char fichero[TAM_RUTA];
  char base[TAM_RUTA];
  if (largo <= 0 || largo >= TAM_RUTA || !RutasNuevoProyecto(elegida, carpeta, fichero, base))
    return 0;
  CreateDirectory(carpeta);  // an existing folder is no failure
  // An existing default project is taken as it stands: creating it again would unset
  // every component it names.
  if (!ExisteFichero(fichero) && !CrearProyecto(fichero, PROYECTO_ZQ)) return 0;
  char resultados[TAM_RUTA];
  if (ObtenerComponenteProyecto(resultados, COMPONENTE_RESULTADOS, fichero) < 0) return 0;
  if (!GuardarUltimoProyecto(fichero)) return 0;
  FijarProyectoActual(fichero, resultados);
  VaciarLecturasTemporales();
  return 1;
}

void RenumerarTransversalesProyecto() {
  auto renumerar = g_RenumerarPuntosSecciones.load();
  CVectorBloques<RegCadena> lista(128);
  if (!ObtenerListaTransversales(&lista)) return;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const char* ruta = lista.ObtenerElemento(i)->texto;
    if (ruta[0] && renumerar) renumerar(ruta);
  }
}
