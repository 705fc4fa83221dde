#include "tests/support/tabla_grabadora.h"

#include <cstdio>
#include <string>

#include "platform/base/files.h"

namespace testsupport {

TablaGrabadora::TablaGrabadora() {
  std::snprintf(carpetaMensajes, sizeof carpetaMensajes, "%s", platform::kProgramFolderDevicePath);
}

void TablaGrabadora::Anotar(const std::string& llamada) {
  llamadas_.push_back(llamada);
  if (alLlamar) alLlamar(llamada);
}

void TablaGrabadora::BorrarFila(int fila) {
  Anotar("BorrarFila(" + std::to_string(fila) + ")");
}

void TablaGrabadora::FijarCelda(int fila, int columna, const char* texto) {
  Anotar("FijarCelda(" + std::to_string(fila) + "," + std::to_string(columna) + "," +
         (texto ? texto : "(null)") + ")");
}

void TablaGrabadora::AnadirFila() {
  Anotar("AnadirFila()");
}

void TablaGrabadora::EjecutarAccionFila(int fila, int accion) {
  Anotar("EjecutarAccionFila(" + std::to_string(fila) + "," + std::to_string(accion) + ")");
}

void TablaGrabadora::SeleccionarFila(int fila) {
  CTablaRejilla::SeleccionarFila(fila);
  Anotar("SeleccionarFila(" + std::to_string(fila) + ")");
}

unsigned char TablaGrabadora::TieneFilas() {
  llamadas_.push_back("TieneFilas()");
  return tieneFilas ? 1 : 0;
}

void TablaGrabadora::ElegirFila(int fila) {
  Anotar("ElegirFila(" + std::to_string(fila) + ")");
}

void TablaGrabadora::EjecutarOpcionMenuTitulo() {
  Anotar("EjecutarOpcionMenuTitulo()");
}

std::vector<std::string> TablaGrabadora::Tomar() {
  std::vector<std::string> r;
  r.swap(llamadas_);
  return r;
}

std::vector<std::string> TablaGrabadora::TomarCambios() {
  std::vector<std::string> r;
  for (const std::string& l : Tomar()) {
    if (l.rfind("SeleccionarFila", 0) == 0 || l == "TieneFilas()") continue;
    r.push_back(l);
  }
  return r;
}

bool ModuloCeldex::Cargar() {
  Liberar();
  modulo_ = LoadLibrary("Celdex.dll");
  return modulo_ != nullptr;
}

void ModuloCeldex::Liberar() {
  if (modulo_) FreeLibrary(modulo_);
  modulo_ = nullptr;
}

FARPROC ModuloCeldex::Entrada(const char* nombre) const {
  return modulo_ ? GetProcAddress(modulo_, nombre) : nullptr;
}

void ModuloCeldex::Iniciar(CTablaRejilla* tabla) const {
  Llamar<interfaz_rejilla::FnIniciar>("Iniciar", tabla);
}

void ModuloCeldex::Texto(const char* entrada, const char* texto) const {
  Llamar<interfaz_rejilla::FnTexto>(entrada, texto);
}

void ModuloCeldex::Byte(const char* entrada, unsigned char valor) const {
  Llamar<interfaz_rejilla::FnByte>(entrada, valor);
}

void ModuloCeldex::Entero(const char* entrada, int valor) const {
  Llamar<interfaz_rejilla::FnEntero>(entrada, valor);
}

int ModuloCeldex::NumDeFilas(int filas) const {
  return Llamar<interfaz_rejilla::FnNumDeFilas>("NumDeFilas", filas);
}

void ModuloCeldex::RellenarGrid(int fila, int columna, const char* texto,
                                const char* fuente) const {
  Llamar<interfaz_rejilla::FnCelda>("RellenarGrid", fila, columna, texto, fuente);
}

void ModuloCeldex::RellenarCombos(int columna, const char* opciones, int estilo) const {
  std::string copia = opciones ? opciones : "";
  Llamar<interfaz_rejilla::FnRellenarCombos>("RellenarCombos", columna,
                                             opciones ? copia.data() : nullptr, estilo);
}

void ModuloCeldex::ActualizarCelda(int fila, int columna, const char* texto,
                                   const char* fuente) const {
  Llamar<interfaz_rejilla::FnCelda>("ActualizarCelda", fila, columna, texto, fuente);
}

void ModuloCeldex::ActivarBoton(int mostrar, const char* titulo) const {
  Llamar<interfaz_rejilla::FnActivarBoton>("ActivarBoton", mostrar, titulo);
}

int ModuloCeldex::TerminarGrid() const {
  return Llamar<interfaz_rejilla::FnTerminarGrid>("TerminarGrid");
}

}  // namespace testsupport
