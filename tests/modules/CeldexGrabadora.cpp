// A grid library that records the calls it receives, for the data tables' fill sequences
// and for the bindings' failure paths. Built as several modules from this one source, each
// exporting its own list of entries (one without Iniciar, one without a few others).
//
// Every entry reports "Name(arguments)" to the test program's PruebaCeldexAnotar; MostrarGrid
// hands the table object to the test program's PruebaCeldexMostrarGrid, which plays the user
// (calls the table's call-backs, sets aceptada). Both are looked up in the test program
// (linked with its symbols exported); without them the module only records nothing.
#include <dlfcn.h>

#include <string>

#include "gridlib/InterfazRejilla.h"

#define CELDEX_PRUEBA extern "C" __attribute__((visibility("default")))

namespace {

int g_listas = 0;

std::string Texto(const char* texto) {
  return texto ? texto : "(null)";
}

void Anotar(const std::string& llamada) {
  using Fn = void (*)(const char*);
  if (auto anotar = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "PruebaCeldexAnotar")))
    anotar(llamada.c_str());
}

CTablaRejilla* g_tabla = nullptr;

}  // namespace

CELDEX_PRUEBA void Iniciar(CTablaRejilla* tabla) {
  g_tabla = tabla;
  g_listas = 0;
  Anotar("Iniciar(" + Texto(tabla ? tabla->carpetaMensajes : nullptr) + ")");
}
CELDEX_PRUEBA void Campos(const char* columnas) {
  Anotar("Campos(" + Texto(columnas) + ")");
}
CELDEX_PRUEBA void RellenarCombos(int columna, char* opciones, int estilo) {
  ++g_listas;
  Anotar("RellenarCombos(" + std::to_string(columna) + "," + Texto(opciones) + "," +
         std::to_string(estilo) + ")");
}
CELDEX_PRUEBA void NombreFichero(const char* nombre) {
  Anotar("NombreFichero(" + Texto(nombre) + ")");
}
CELDEX_PRUEBA void CampoBusqueda(int columna) {
  Anotar("CampoBusqueda(" + std::to_string(columna) + ")");
}
CELDEX_PRUEBA int NumDeFilas(int filas) {
  Anotar("NumDeFilas(" + std::to_string(filas) + ")");
  return 0;
}
CELDEX_PRUEBA void RellenarGrid(int fila, int columna, const char* texto, const char* fuente) {
  Anotar("RellenarGrid(" + std::to_string(fila) + "," + std::to_string(columna) + "," +
         Texto(texto) + "," + Texto(fuente) + ")");
}
CELDEX_PRUEBA void ActualizarGrid() {
  Anotar("ActualizarGrid()");
}
CELDEX_PRUEBA void ActualizarCelda(int fila, int columna, const char* texto, const char* fuente) {
  Anotar("ActualizarCelda(" + std::to_string(fila) + "," + std::to_string(columna) + "," +
         Texto(texto) + "," + Texto(fuente) + ")");
}
CELDEX_PRUEBA void ActivarBoton(int mostrar, const char* titulo) {
  Anotar("ActivarBoton(" + std::to_string(mostrar) + "," + Texto(titulo) + ")");
}
CELDEX_PRUEBA void ActivarBotonN(int mostrar) {
  Anotar("ActivarBotonN(" + std::to_string(mostrar) + ")");
}
CELDEX_PRUEBA void MostrarGrid(unsigned char soloVer) {
  Anotar("MostrarGrid(" + std::to_string(soloVer) + ")");
  using Fn = void (*)(CTablaRejilla*, int);
  if (auto usuario = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "PruebaCeldexMostrarGrid")))
    usuario(g_tabla, soloVer);
}
CELDEX_PRUEBA int TerminarGrid() {
  Anotar("TerminarGrid()");
  const int listas = g_listas;
  g_listas = 0;
  return listas;
}

// The switches that take a byte.
#define CELDEX_PRUEBA_BYTE(nombre)                       \
  CELDEX_PRUEBA void nombre(unsigned char activar) {     \
    Anotar(#nombre "(" + std::to_string(activar) + ")"); \
  }
CELDEX_PRUEBA_BYTE(SetImagen)
CELDEX_PRUEBA_BYTE(HabilitarMenuElementosRep)
CELDEX_PRUEBA_BYTE(HabilitarMenuCoordenadasRep)
CELDEX_PRUEBA_BYTE(DeshabilitarBInsertar)
CELDEX_PRUEBA_BYTE(DeshabilitarBEliminar)
CELDEX_PRUEBA_BYTE(DeshabilitarBDeshacer)
CELDEX_PRUEBA_BYTE(DeshabilitarBBuscar)
CELDEX_PRUEBA_BYTE(HabilitarDlbClick)
CELDEX_PRUEBA_BYTE(DeshabilitarEdicionMultiple)
CELDEX_PRUEBA_BYTE(MostrarUltimos)

CELDEX_PRUEBA void SetEstadoTeclado(int estado) {
  Anotar("SetEstadoTeclado(" + std::to_string(estado) + ")");
}
CELDEX_PRUEBA void SetEtiqueta(const char* etiqueta) {
  Anotar("SetEtiqueta(" + Texto(etiqueta) + ")");
}
CELDEX_PRUEBA void NuevaOpcionMenuTitulo(const char* texto) {
  Anotar("NuevaOpcionMenuTitulo(" + Texto(texto) + ")");
}
CELDEX_PRUEBA void EliminarFila(const char* filas) {
  Anotar("EliminarFila(" + Texto(filas) + ")");
}
