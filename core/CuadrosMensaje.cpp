#include "core/CuadrosMensaje.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "core/CatalogoMensajes.h"
#include "platform/base/messagebox.h"

namespace {

std::mutex g_mutexTitulo;
std::string g_titulo = "OrvZQ";

// The receiver of this thread's boxes, when one is set (CDesvioCuadros); plain values,
// for a thread's object with a destructor would keep a module linking this in memory.
thread_local ReceptorCuadros t_receptor = nullptr;
thread_local void* t_contexto = nullptr;

// The box itself, waited for (on a worker, the user-interface thread shows it).
int MostrarAlUsuario(const char* texto, UINT tipo) {
  std::string titulo = ObtenerTituloAplicacion();
  return MessageBox(nullptr, texto ? texto : "", titulo.c_str(), tipo);
}

int Mostrar(const char* texto, UINT tipo) {
  if (t_receptor) {
    t_receptor(t_contexto, texto ? texto : "", tipo);
    return (tipo & 0x0F) == MB_YESNO ? IDNO : IDOK;
  }
  return MostrarAlUsuario(texto, tipo);
}

}  // namespace

CDesvioCuadros::CDesvioCuadros(ReceptorCuadros receptor, void* contexto)
    : receptorAnterior_(t_receptor), contextoAnterior_(t_contexto) {
  t_receptor = receptor;
  t_contexto = contexto;
}

CDesvioCuadros::~CDesvioCuadros() {
  t_receptor = receptorAnterior_;
  t_contexto = contextoAnterior_;
}

void FijarTituloAplicacion(const char* titulo) {
  std::lock_guard<std::mutex> lock(g_mutexTitulo);
  g_titulo = titulo ? titulo : "";
}

const char* ObtenerTituloAplicacion() {
  // Kept per thread so that a caller on another thread never sees a text being replaced;
  // a plain buffer, for a thread's object with a destructor would keep a module that
  // links this code in memory for as long as the thread lives.
  thread_local char copia[256];
  std::lock_guard<std::mutex> lock(g_mutexTitulo);
  std::size_t n = std::min(g_titulo.size(), sizeof copia - 1);
  while (n > 0 && n < g_titulo.size() && (static_cast<unsigned char>(g_titulo[n]) & 0xC0) == 0x80)
    --n;
  g_titulo.copy(copia, n);
  copia[n] = '\0';
  return copia;
}

int MostrarPregunta(const char* texto) {
  return Mostrar(texto, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

int MostrarPreguntaNoPorDefecto(const char* texto) {
  return Mostrar(texto, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES ? 1 : 0;
}

void MostrarMensajeError(const char* texto) {
  Mostrar(texto, MB_OK | MB_ICONHAND);
}

void MostrarAviso(const char* texto) {
  Mostrar(texto, MB_OK | MB_ICONEXCLAMATION);
}

void MostrarInformacion(const char* texto) {
  Mostrar(texto, MB_OK | MB_ICONASTERISK);
}

void MostrarCuadroSimple(const char* texto) {
  Mostrar(texto, MB_OK);
}

void MostrarInstruccion(const char* texto) {
  MostrarAlUsuario(texto, MB_OK | MB_ICONASTERISK);
}

void* ReservarMemoria(int cuenta, int tamano) {
  void* bloque = nullptr;
  if (cuenta >= 0 && tamano >= 0)
    bloque = std::calloc(cuenta > 0 ? cuenta : 1, tamano > 0 ? tamano : 1);
  if (!bloque) MostrarMensajeError(ObtenerMensaje(2, 8, 94));
  return bloque;
}

void LiberarMemoria(void* bloque) {
  std::free(bloque);
}
