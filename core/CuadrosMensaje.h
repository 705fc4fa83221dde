// The program's message boxes and the zero-filled allocation that reports failure.
// Every box is captioned with the application's title and waits for the user.
#pragma once

// The caption of every box ("OrvZQ" until the application sets its own).
void FijarTituloAplicacion(const char* titulo);
const char* ObtenerTituloAplicacion();

// Yes and No with the question icon: 1 when the user answers Yes, else 0.
int MostrarPregunta(const char* texto);
// The same with No as the default answer (Enter answers No): for a question whose Yes
// overwrites something stored.
int MostrarPreguntaNoPorDefecto(const char* texto);
// OK with the stop icon.
void MostrarMensajeError(const char* texto);
// OK with the exclamation icon.
void MostrarAviso(const char* texto);
// OK with the information icon.
void MostrarInformacion(const char* texto);
// OK without icon: the catalogue's and the fatal boxes.
void MostrarCuadroSimple(const char* texto);
// OK with the information icon, for a box that asks the user to do something (turn the
// instrument to its other face) before the caller goes on: it is shown and waited for on
// every thread, also on a worker whose other boxes go to a receiver (CDesvioCuadros).
void MostrarInstruccion(const char* texto);

// A worker that must never wait on the user hands the boxes raised on its thread to a
// receiver instead, while a CDesvioCuadros lives on that thread: every box then goes to
// receptor(contexto, text, MB_ flags) and returns at once (OK; a question is answered
// No). The receiver typically posts the text to its screen, which shows it. An instruction
// (MostrarInstruccion) is not handed over: the worker waits for the user's OK.
using ReceptorCuadros = void (*)(void* contexto, const char* texto, unsigned tipo);
class CDesvioCuadros {
 public:
  CDesvioCuadros(ReceptorCuadros receptor, void* contexto);
  ~CDesvioCuadros();
  CDesvioCuadros(const CDesvioCuadros&) = delete;
  CDesvioCuadros& operator=(const CDesvioCuadros&) = delete;

 private:
  ReceptorCuadros receptorAnterior_;
  void* contextoAnterior_;
};

// cuenta x tamano bytes, all zero; on failure message (2,8,94) as an error and null.
// The caller frees the block with LiberarMemoria.
void* ReservarMemoria(int cuenta, int tamano);
void LiberarMemoria(void* bloque);
