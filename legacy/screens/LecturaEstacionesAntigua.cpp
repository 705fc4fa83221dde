// The station readings screen opened by the older menus.
#include "legacy/screens/LecturaEstacionesAntigua.h"

#include "setup/pantallas/DlgLecturaEstaciones.h"

int AbrirLecturaEstaciones(CWnd* padre, const char* rutaLecturas) {
  CDlgLecturaEstaciones lectura(padre);
  lectura.FijarFicheroLecturas(rutaLecturas);
  return static_cast<int>(lectura.DoModal());
}
