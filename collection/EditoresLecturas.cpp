/*
 * Runs the collection dialogs modally behind plain functions, so that other code can reach them
 * through function pointers without knowing their classes. Each function builds its dialog on the
 * stack, hands over the input before DoModal and copies results out only after acceptance.
 * InstalarPantallasRecogida stores these functions in the entries, including the two reading
 * editors, and has to run before a screen calls through them.
 */
#include "collection/EditoresLecturas.h"

#include "collection/DlgEdicionLevantamiento.h"
#include "collection/DlgLecturaEstacion.h"
#include "collection/DlgLecturaPunto.h"
#include "collection/DlgPuntoDesplazado.h"
#include "collection/EntradasRecogida.h"
#include "collection/EntradasTomaDatos.h"
#include "setup/pantallas/DlgAlturaJalon.h"
#include "setup/pantallas/DlgOrientacion.h"
#include "setup/pantallas/PantallasExternas.h"
#include "tools/tablas/EntradasTablas.h"
#include "tools/EntradasHerramientas.h"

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
  // The second reading counts only when the flag is set and the pointer is given: haySegunda 1
  // with a null segunda gives 0, and nothing is written through segunda.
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

int EjecutarPuntoDesplazadoEnPantalla(const RegLectura* lectura, RegPuntoDesplazado* resultado) {
  if (!lectura || !resultado) return 0;
  CDlgPuntoDesplazado pantalla;
  pantalla.EstablecerLectura(*lectura);
  // IDOK alone is not enough: the screen must also report a result of 1, otherwise *resultado is
  // left unwritten.
  if (pantalla.DoModal() != IDOK || pantalla.Resultado() != 1) return 0;
  resultado->incrementoDistancia = pantalla.IncrementoDistancia();
  resultado->angulo = pantalla.Angulo();
  resultado->incrementoDesnivel = pantalla.IncrementoDesnivel();
  return 1;
}

int EjecutarEdicionLevantamientoEnPantalla(const char* fichero, int registro) {
  CDlgEdicionLevantamiento pantalla;
  pantalla.EstablecerFichero(fichero);
  pantalla.EstablecerRegistroActual(registro);
  return static_cast<int>(pantalla.DoModal());
}

int EjecutarAlturaJalonEnPantalla() {
  CDlgAlturaJalon pantalla;
  return pantalla.DoModal() == IDOK ? 1 : 0;
}

void InstalarPantallasRecogida() {
  InstalarEditoresLecturas();
  FijarPantallaOrientacion(&EjecutarOrientacionEnPantalla);
  // The same function goes into two separate entries, so both sets of callers open the same
  // dialog; the field-book browser is shared in the same way below.
  FijarOrientacionHerramientas(&EjecutarOrientacionEnPantalla);
  FijarPantallaPuntoDesplazado(&EjecutarPuntoDesplazadoEnPantalla);
  FijarPantallaEdicionLevantamiento(&EjecutarEdicionLevantamientoEnPantalla);
  FijarPantallaEdicionLecturas(&EjecutarEdicionLevantamientoEnPantalla);
  FijarPantallaAlturaJalon(&EjecutarAlturaJalonEnPantalla);
}
