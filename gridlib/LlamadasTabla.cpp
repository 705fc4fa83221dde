#include "gridlib/LlamadasTabla.h"

namespace llamadas {
namespace {

CTablaRejilla* Tabla() {
  return Estado().tabla;
}

}  // namespace

CRecursosModulo::CRecursosModulo()
    : anterior_(platform::ui::SetResourceHandle(
          platform::ui::ResourceHandleOf(reinterpret_cast<const void*>(&TieneFilas)))) {}

bool TieneFilas() {
  CTablaRejilla* tabla = Tabla();
  if (!tabla) return false;
  CRecursosPrograma programa;
  return tabla->TieneFilas() != 0;
}

void BorrarFila(int fila) {
  CTablaRejilla* tabla = Tabla();
  if (!tabla || !TieneFilas()) return;
  CRecursosPrograma programa;
  tabla->BorrarFila(fila);
}

void FijarCelda(int fila, int columna, const char* texto) {
  if (CTablaRejilla* tabla = Tabla()) {
    CRecursosPrograma programa;
    tabla->FijarCelda(fila, columna, texto);
  }
}

void AnadirFila() {
  if (CTablaRejilla* tabla = Tabla()) {
    CRecursosPrograma programa;
    tabla->AnadirFila();
  }
}

void EjecutarAccionFila(int fila, int accion) {
  if (CTablaRejilla* tabla = Tabla()) {
    CRecursosPrograma programa;
    tabla->EjecutarAccionFila(fila, accion);
  }
}

void SeleccionarFila(int fila) {
  if (CTablaRejilla* tabla = Tabla()) {
    CRecursosPrograma programa;
    tabla->SeleccionarFila(fila);
  }
}

void ElegirFila(int fila) {
  if (CTablaRejilla* tabla = Tabla()) {
    CRecursosPrograma programa;
    tabla->ElegirFila(fila);
  }
}

void EjecutarOpcionMenuTitulo() {
  if (CTablaRejilla* tabla = Tabla()) {
    CRecursosPrograma programa;
    tabla->EjecutarOpcionMenuTitulo();
  }
}

void FijarAceptada(unsigned char aceptada) {
  if (CTablaRejilla* tabla = Tabla()) tabla->aceptada = aceptada;
}

}  // namespace llamadas
