#include "collection/EditoresLecturas.h"

#include "collection/DlgLecturaEstacion.h"
#include "collection/DlgLecturaPunto.h"
#include "collection/EntradasRecogida.h"
#include "setup/pantallas/DlgOrientacion.h"
#include "tools/tablas/EntradasTablas.h"

int EditarLecturaPuntoEnPantalla(RegLectura* lectura) {
  if (!lectura) return 0;
  CDlgLecturaPunto editor;
  editor.EstablecerLectura(lectura);
  if (editor.DoModal() != IDOK) return 0;
  *lectura = editor.Lectura();
  return 1;
}

int EditarLecturaEstacionEnPantalla(RegLectura* lectura, RegLectura* segunda, int haySegunda) {
  if (!lectura) return 0;
  const int conSegunda = haySegunda && segunda ? 1 : 0;
  CDlgLecturaEstacion editor;
  editor.EstablecerLecturas(lectura, segunda, conSegunda);
  if (editor.DoModal() != IDOK) return 0;
  *lectura = editor.Lectura();
  if (conSegunda) *segunda = editor.Segunda();
  return 1;
}

void InstalarEditoresLecturas() {
  FijarEditorLecturaPunto(&EditarLecturaPuntoEnPantalla);
  FijarEditorLecturaEstacion(&EditarLecturaEstacionEnPantalla);
}

int EjecutarOrientacionEnPantalla() {
  CDlgOrientacion orientacion;
  return static_cast<int>(orientacion.DoModal());
}

void InstalarPantallasRecogida() {
  InstalarEditoresLecturas();
  FijarPantallaOrientacion(&EjecutarOrientacionEnPantalla);
}
