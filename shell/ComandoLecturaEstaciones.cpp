/*
 * Runs the screen modally, giving it the field book before DoModal and dropping its result.
 */
#include "shell/ComandoLecturaEstaciones.h"

#include "setup/pantallas/DlgLecturaEstaciones.h"

void EjecutarLecturaEstaciones(CDlgBase* ventana, const char* libro) {
  CDlgLecturaEstaciones pantalla(ventana);
  pantalla.FijarFicheroLecturas(libro);
  pantalla.DoModal();
}
