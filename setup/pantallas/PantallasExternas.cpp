/*
 * Holds one function pointer per screen or command and forwards calls to it, so the station set-up
 * can open screens without naming their classes here. Start-up code fills an entry through its
 * Fijar function. Later calls through an Ejecutar function run whatever is installed, or answer at
 * once with a fixed result when the entry is empty. The Obtener functions hand out the bare
 * pointer, which may be null, so a caller can test for a screen before offering it. Storing null
 * empties an entry again, and a new pointer simply replaces the former one.
 */
#include "setup/pantallas/PantallasExternas.h"

#include <atomic>

namespace {

// Every entry starts as null, which means not installed. Being atomic, a single entry can be set
// and read from different threads without a torn pointer, but nothing ties two entries together.
std::atomic<PantallaIntroducirValor> g_IntroducirValor{nullptr};
std::atomic<PantallaPuntoDesplazado> g_PuntoDesplazado{nullptr};
std::atomic<PantallaEdicionLevantamiento> g_EdicionLevantamiento{nullptr};
std::atomic<PantallaTablaBases> g_TablaBases{nullptr};
std::atomic<PantallaOrientacionRemota> g_OrientacionRemota{nullptr};
std::atomic<PantallaTomaDatos> g_TomaDatos{nullptr};
std::atomic<PantallaAjustesEquipo> g_AjustesEquipo{nullptr};
std::atomic<PantallaCalculoCoordenadas> g_CalculoCoordenadas{nullptr};
std::atomic<PantallaComprobacionCalculo> g_ComprobacionCalculo{nullptr};
std::atomic<ComandoCalculoReferencia> g_CalculoReferencia{nullptr};
std::atomic<PantallaVistaLecturas> g_VistaLecturas{nullptr};

// The result of a screen closed without accepting.
constexpr int CANCELADA = 2;

}  // namespace

void FijarPantallaIntroducirValor(PantallaIntroducirValor pantalla) {
  g_IntroducirValor = pantalla;
}
PantallaIntroducirValor ObtenerPantallaIntroducirValor() {
  return g_IntroducirValor;
}
int EjecutarIntroducirValor(const char* etiqueta, const char* titulo, char* valor) {
  // The entry is read once into a local, so the pointer tested is the pointer called even if
  // another thread changes the entry in between. The other Ejecutar functions keep the same
  // pattern.
  PantallaIntroducirValor pantalla = g_IntroducirValor;
  return pantalla ? pantalla(etiqueta, titulo, valor) : CANCELADA;
}

void FijarPantallaPuntoDesplazado(PantallaPuntoDesplazado pantalla) {
  g_PuntoDesplazado = pantalla;
}
int EjecutarPuntoDesplazado(const RegLectura* lectura, RegPuntoDesplazado* resultado) {
  PantallaPuntoDesplazado pantalla = g_PuntoDesplazado;
  return pantalla ? pantalla(lectura, resultado) : CANCELADA;
}

void FijarPantallaEdicionLevantamiento(PantallaEdicionLevantamiento pantalla) {
  g_EdicionLevantamiento = pantalla;
}
int EjecutarEdicionLevantamiento(const char* fichero, int registro) {
  PantallaEdicionLevantamiento pantalla = g_EdicionLevantamiento;
  return pantalla ? pantalla(fichero, registro) : CANCELADA;
}

void FijarPantallaTablaBases(PantallaTablaBases pantalla) {
  g_TablaBases = pantalla;
}
PantallaTablaBases ObtenerPantallaTablaBases() {
  return g_TablaBases;
}
int EjecutarTablaBases(const char* fichero, char* nombre) {
  PantallaTablaBases pantalla = g_TablaBases;
  // An empty entry answers 0 here and not CANCELADA, because this screen reports 1 for a chosen
  // row. In that case nombre is left untouched, so read it only after a 1.
  return pantalla ? pantalla(fichero, nombre) : 0;
}

void FijarPantallaOrientacionRemota(PantallaOrientacionRemota pantalla) {
  g_OrientacionRemota = pantalla;
}
PantallaOrientacionRemota ObtenerPantallaOrientacionRemota() {
  return g_OrientacionRemota;
}
int EjecutarOrientacionRemota(double angulo) {
  PantallaOrientacionRemota pantalla = g_OrientacionRemota;
  return pantalla ? pantalla(angulo) : CANCELADA;
}

void FijarPantallaTomaDatos(PantallaTomaDatos pantalla) {
  g_TomaDatos = pantalla;
}
int EjecutarTomaDatos() {
  PantallaTomaDatos pantalla = g_TomaDatos;
  return pantalla ? pantalla() : CANCELADA;
}

void FijarPantallaAjustesEquipo(PantallaAjustesEquipo pantalla) {
  g_AjustesEquipo = pantalla;
}
PantallaAjustesEquipo ObtenerPantallaAjustesEquipo() {
  return g_AjustesEquipo;
}
int EjecutarAjustesEquipo() {
  PantallaAjustesEquipo pantalla = g_AjustesEquipo;
  return pantalla ? pantalla() : CANCELADA;
}

void FijarPantallasCalculoEstacion(PantallaCalculoCoordenadas calculo,
                                   PantallaComprobacionCalculo comprobacion) {
  // The two entries are set together but in two separate stores, so install them before any screen
  // can ask for them.
  g_CalculoCoordenadas = calculo;
  g_ComprobacionCalculo = comprobacion;
}
int EjecutarCalculoCoordenadas(CVectorBloques<RegLectura>* lecturas, CVectorBloques<RegBase>* bases,
                               const RegLectura* referencia, const RegLectura* estacion) {
  PantallaCalculoCoordenadas pantalla = g_CalculoCoordenadas;
  return pantalla ? pantalla(lecturas, bases, referencia, estacion) : CANCELADA;
}
int EjecutarComprobacionCalculo(CVectorBloques<RegLectura>* lecturas,
                                CVectorBloques<RegBase>* bases, const RegLectura* referencia,
                                const RegLectura* estacion, const RegLectura* vuelta) {
  PantallaComprobacionCalculo pantalla = g_ComprobacionCalculo;
  return pantalla ? pantalla(lecturas, bases, referencia, estacion, vuelta) : CANCELADA;
}

void FijarComandoCalculoReferencia(ComandoCalculoReferencia comando) {
  g_CalculoReferencia = comando;
}
// There is no Ejecutar counterpart for the command: the caller fetches the pointer, tests it for
// null and calls it itself.
ComandoCalculoReferencia ObtenerComandoCalculoReferencia() {
  return g_CalculoReferencia;
}

void FijarPantallaVistaLecturas(PantallaVistaLecturas pantalla) {
  g_VistaLecturas = pantalla;
}
int EjecutarVistaLecturas(int remoto, const RegAccionesVistaLecturas& acciones) {
  PantallaVistaLecturas pantalla = g_VistaLecturas;
  return pantalla ? pantalla(remoto, acciones) : CANCELADA;
}

PantallaPuntoDesplazado ObtenerPantallaPuntoDesplazado() {
  return g_PuntoDesplazado;
}
PantallaEdicionLevantamiento ObtenerPantallaEdicionLevantamiento() {
  return g_EdicionLevantamiento;
}
PantallaTomaDatos ObtenerPantallaTomaDatos() {
  return g_TomaDatos;
}
bool HayPantallasCalculoEstacion() {
  // Both are needed: with just one of them installed the answer is false.
  return g_CalculoCoordenadas && g_ComprobacionCalculo;
}
PantallaVistaLecturas ObtenerPantallaVistaLecturas() {
  return g_VistaLecturas;
}
