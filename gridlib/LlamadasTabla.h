// The library's calls of the program's table object. While a call-back runs, bitmap
// look-ups follow the program's own resources again (a call-back may open a screen of the
// program); the library's are back when it returns. With no table object nothing is called.
#pragma once

#include "gridlib/EstadoRejilla.h"
#include "platform/ui/resources.h"

namespace llamadas {

// The library's bitmaps first while the object lives (each entry of the library holds one).
class CRecursosModulo {
 public:
  CRecursosModulo();
  ~CRecursosModulo() { platform::ui::SetResourceHandle(anterior_); }
  CRecursosModulo(const CRecursosModulo&) = delete;
  CRecursosModulo& operator=(const CRecursosModulo&) = delete;

 private:
  HINSTANCE anterior_;
};

// The program's bitmaps again while the object lives (around each call-back).
class CRecursosPrograma {
 public:
  CRecursosPrograma() : anterior_(platform::ui::SetResourceHandle(nullptr)) {}
  ~CRecursosPrograma() { platform::ui::SetResourceHandle(anterior_); }
  CRecursosPrograma(const CRecursosPrograma&) = delete;
  CRecursosPrograma& operator=(const CRecursosPrograma&) = delete;

 private:
  HINSTANCE anterior_;
};

bool TieneFilas();
// BorrarFila(fila) when the table has rows at that moment.
void BorrarFila(int fila);
void FijarCelda(int fila, int columna, const char* texto);
void AnadirFila();
void EjecutarAccionFila(int fila, int accion);
void SeleccionarFila(int fila);
void ElegirFila(int fila);
void EjecutarOpcionMenuTitulo();
void FijarAceptada(unsigned char aceptada);

}  // namespace llamadas
