/*
 * Keeps the user settings as one fixed-size record that moves whole between the disk file and a
 * shared in-memory copy. Loading goes from file to local record, has its texts terminated, and
 * only then reaches the caller or is swapped into g_Configuracion; saving takes a copy of that
 * record back to the file. IniciarConfiguracion fixes the path that loading and saving use, so it
 * has to run before them. Building the defaults looks texts up in the catalogue, so
 * g_CarpetaMensajes must be set by then.
 */
#include "core/Configuracion.h"

#include <cstdio>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "platform/base/files.h"

char g_RutaConfiguracion[260] = "";
CConfiguracionGlobal g_Configuracion;

namespace {

// A coordinate that has not been set.
constexpr double SIN_VALOR = -99999999.0;

// A text field whose bytes hold no terminating zero (a damaged or foreign file)
// is cut by its last byte, so that no reader runs past the field.
template <std::size_t N>
void TerminarTexto(char (&campo)[N]) {
  // A 3-byte idioma read as "esp" with no zero becomes "es"; a field that already holds a zero is
  // left alone.
  if (!std::memchr(campo, '\0', N)) campo[N - 1] = '\0';
}

// Each text field of the record needs its line here, a new one too; the char arrays left out are
// the one- and two-byte fillers.
void TerminarTextos(RegConfiguracion* reg) {
  TerminarTexto(reg->textoReservado12);
  TerminarTexto(reg->codigoTalud1);
  TerminarTexto(reg->codigoTalud2);
  TerminarTexto(reg->marcaEquipo);
  TerminarTexto(reg->modeloEquipo);
  TerminarTexto(reg->libreriaEquipo);
  TerminarTexto(reg->sufijoCodigo);
  TerminarTexto(reg->ultimoProyecto);
  TerminarTexto(reg->codigoEspecial1);
  TerminarTexto(reg->codigoTransversal);
  TerminarTexto(reg->codigoLongitudinal);
  TerminarTexto(reg->idioma);
  TerminarTexto(reg->wmsServidor);
  TerminarTexto(reg->wmsSrs);
  TerminarTexto(reg->wmsCapas);
  TerminarTexto(reg->wmsFormato);
}

}  // namespace

// Starts from an all-zero record, so that Obtener, Copia and the arrow have a record to point to
// even before the file is loaded.
CConfiguracionGlobal::CConfiguracionGlobal()
    : actual(std::make_shared<const RegConfiguracion>(RegConfiguracion{})) {}

// Readers holding the previous record keep it until they let go of it. The whole record is
// replaced, so with two overlapping changes the last one stored wins in every field.
void CConfiguracionGlobal::Fijar(const RegConfiguracion& nuevo) {
  actual.store(std::make_shared<const RegConfiguracion>(nuevo));
}

void IniciarConfiguracionDefecto(RegConfiguracion* reg) {
  // Fields without a line below stay zero or empty, among them ultimoProyecto and libreriaEquipo,
  // and no stray memory reaches the file.
  std::memset(reg, 0, sizeof *reg);
  reg->numLecturasPromedio = 2;
  reg->controlCompensador = 0;
  reg->reservado8 = 1;
  reg->toleranciaLongitudinal = 0.01;
  reg->toleranciaTransversal = 0.01;
  reg->toleranciaReservada = 0.01;
  reg->avisarAzimutCorrecto = 1;
  reg->distanciaModoCercano = 2.0;
  reg->modoRepresentacion = MODO_MAPA;
  reg->prolongarEje = 0;
  reg->acuerdoParabolico = 1;
  reg->husoUtm = 30;
  reg->elipsoide = 4;  // Hayford (ED-50)
  reg->correccionEsfericidad = 0;
  reg->reduccionNivelMar = 0;
  reg->constantePrisma = 0.0;
  CopiarTextoConfiguracion(reg->codigoTalud1, "40");
  CopiarTextoConfiguracion(reg->codigoTalud2, "40");
  reg->puerto = 1;
  reg->baudios = 9600;
  reg->bitsDatos = 8;
  reg->bitsParada = 0;
  reg->paridad = 0;
  reg->controlFlujo = 0;
  reg->dibujoPuntosCAD = 0;
  reg->teclaCaptura = 193;  // the handheld's first application key
  reg->tecladoAlFoco = 1;
  reg->anadirSufijo = 0;
  reg->ordenCodigos = 0;
  reg->reservado2196 = 20;
  reg->comprobarRepeticiones = 1;
  reg->guiaSonora = 0;
  reg->lecturaContinua = 0;
  reg->reservado2212 = 1000;
  reg->conPrisma = 1;
  reg->largoAlcance = 0;
  reg->punteroLaser = 0;
  reg->servoasistida = 1;
  reg->giroVertical = 1;
  reg->giroHorizontal = 1;
  reg->distanciaReducida = 1;
  reg->mostrarDesnivel = 0;
  reg->coordenadasAbsolutas = 1;
  reg->calcularCoordenadasEstaciones = 1;
  reg->modoFino = 0;
  reg->modoRobotizada = 1;
  reg->sentidoGiro = 0.0;
  reg->tiempoBusqueda = 60.0;
  reg->busquedaPrisma = 0;
  reg->patronBusqueda = 0;
  reg->precisionTracking = 1;
  reg->reservado2292 = 0;
  reg->rangoBusquedaVertical = 10.0;
  reg->rangoBusquedaHorizontal = 10.0;
  for (double& valor : reg->valoresReservados) valor = 0.1;
  reg->reservado2360 = 2;
  reg->reservado2368 = 1.0;
  reg->reservado2376 = SIN_VALOR;
  reg->reservado2384 = SIN_VALOR;
  for (int& valor : reg->reservados2392) valor = 1;
  reg->busquedaAutomatica = 0;
  reg->tiempoMaximoBusqueda = 10;
  reg->precisionGiro = 10;
  reg->almacenarReplanteados = 0;
  reg->reservados2424[0] = 0.0;
  reg->reservados2424[1] = 0.0;
  reg->unidadAngular = UNIDAD_GONS;
  reg->unidadPendiente = PENDIENTE_XY;
  // Catalogue texts can reach 179 bytes, but these fields keep at most 32 and the terminating
  // zero.
  CopiarTextoConfiguracion(reg->codigoEspecial1, ObtenerMensaje(0, 10, 30));
  CopiarTextoConfiguracion(reg->codigoTransversal, ObtenerMensaje(0, 10, 33));
  CopiarTextoConfiguracion(reg->codigoLongitudinal, ObtenerMensaje(0, 10, 51));
  reg->reservado2548 = 0;
  reg->modoTracking = 0;
  reg->intervaloLecturas = 5;
  CopiarTextoConfiguracion(reg->idioma, "es");
  for (double& valor : reg->wmsExtension) valor = 0.0;
}

// The record is appended, so it becomes record 0 only if the file is absent or empty;
// IniciarConfiguracion makes sure of that first.
int CrearConfiguracionDefecto() {
  RegConfiguracion reg;
  IniciarConfiguracionDefecto(&reg);
  return AnadirRegistroBinario(g_RutaConfiguracion, TAM_REG_CONFIGURACION, &reg);
}

int CargarConfiguracion(RegConfiguracion* destino) {
  RegConfiguracion leido;
  if (!destino || !LeerRegistroBinario(g_RutaConfiguracion, TAM_REG_CONFIGURACION, &leido, 0)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 97));
    return 0;
  }
  TerminarTextos(&leido);
  *destino = leido;
  return 1;
}

int CargarConfiguracion(CConfiguracionGlobal* destino) {
  RegConfiguracion leido;
  // The pointer type selects the overload above, which shows the error box; a null destination
  // returns 0 without one.
  if (!destino || !CargarConfiguracion(&leido)) return 0;
  destino->Fijar(leido);
  return 1;
}

int GuardarConfiguracion(RegConfiguracion reg) {
  return EscribirRegistroBinario(g_RutaConfiguracion, TAM_REG_CONFIGURACION, &reg, 0);
}

// Copia takes a single snapshot, so a Fijar from another thread cannot mix two records in the
// file.
int GuardarConfiguracion(const CConfiguracionGlobal& origen) {
  return GuardarConfiguracion(origen.Copia());
}

int IniciarConfiguracion() {
  // "%sconfig.ini" with the Msl folder; a folder too long for the path is no place to start.
  const char NOMBRE[] = "config.ini";
  size_t largoCarpeta = std::strlen(g_CarpetaMsl);
  // NOMBRE counts 11 bytes with its zero, so a folder of 249 characters just fits in 260. No
  // separator is added: g_CarpetaMsl must already end in one.
  if (largoCarpeta + sizeof NOMBRE > sizeof g_RutaConfiguracion) return 0;
  std::memcpy(g_RutaConfiguracion, g_CarpetaMsl, largoCarpeta);
  std::memcpy(g_RutaConfiguracion + largoCarpeta, NOMBRE, sizeof NOMBRE);
  RegConfiguracion reg;
  if (!ExisteFichero(g_RutaConfiguracion)) {
    // The result is not needed: a failed write shows up in the load that follows.
    CrearConfiguracionDefecto();
    if (!CargarConfiguracion(&reg)) return 0;
  } else if (!CargarConfiguracion(&reg)) {
    // Shorter than one record or unreadable: the box has been shown. The file is kept
    // beside as "config.ini.bad" (an older one replaced), the user told, and the
    // defaults start afresh; a file that cannot be moved aside is left as it was.
    char apartado[sizeof g_RutaConfiguracion + 4];
    // The longest path, 259 characters, plus ".bad" and the zero fills the 264 bytes exactly.
    std::snprintf(apartado, sizeof apartado, "%s.bad", g_RutaConfiguracion);
    // MoveFile does not overwrite an existing target, so the older copy has to go first.
    BorrarFichero(apartado);
    if (!MoveFile(g_RutaConfiguracion, apartado)) return 0;
    MostrarAviso(ObtenerMensaje(2, 8, 100));
    CrearConfiguracionDefecto();
    if (!CargarConfiguracion(&reg)) return 0;
  }
  // The loads into reg only proved the file readable; this one fills the shared copy.
  if (!CargarConfiguracion(&g_Configuracion)) return 0;

  auto actual = g_Configuracion.Obtener();
  FijarCarpetasRecursos(g_CarpetaPrograma, actual->idioma);

  g_RutaProyecto[0] = '\0';
  g_RutaResultados[0] = '\0';
  g_NombreEstacionLecturas[0] = '\0';
  g_EstacionLecturasValida = 0;
  g_CoordenadasEstacionLecturas = RegPunto3D{0.0, 0.0, 0.0};
  g_AlturaInstrumentoLecturas = 0.0;
  g_CorreccionOrientacionLecturas = 0.0;
  std::snprintf(g_NombreTemporalLecturas, sizeof g_NombreTemporalLecturas, "%s", "lecturas");

  // These are separate copies that Fijar does not update, so a later change of unit must set them
  // too.
  g_UnidadAngular = actual->unidadAngular;
  g_UnidadPendiente = actual->unidadPendiente;
  return 1;
}
