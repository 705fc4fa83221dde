/*
 * Lets the user pick, create or delete the file behind one component of the project, and keeps the
 * project's record in step with the disk. A component number selects the title and extension for
 * the browser, and the same number tells the project which entry to read, set or clear. Choosing
 * and creating both end in FijarComponente, while deleting clears the entry only when it named the
 * deleted file.
 */
#include "shell/ComponentesProyecto.h"

#include <cstdio>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "project/Proyecto.h"

namespace {

// Indexed by component number together with kExtensiones, so the order is part of the contract: 7
// gives "Levantamientos" and "lea".
constexpr const char* kTitulos[] = {
    "Bases",          "Ejes",        "Rasantes",     "Peraltes",       "Puntos",
    "Modificados",    "Códigos",     "Levantamientos", "Longitudinales", "Resultados",
    "Cartografías",   "Imagenes",    "Transversales", "Superficies",    "Sección túnel"};
// "tra" stands at both 5 and 12, so an extension alone does not tell the component.
constexpr const char* kExtensiones[] = {"bse", "eje", "ras", "per", "pun", "tra", "bdc", "lea",
                                        "lon", "res", "flx", "jpg", "tra", "sup", "tnl"};
constexpr int NUM_COMPONENTES = static_cast<int>(sizeof kExtensiones / sizeof kExtensiones[0]);
// Stops the build when an entry is added to one table and not to the other.
static_assert(sizeof kTitulos / sizeof kTitulos[0] == sizeof kExtensiones / sizeof kExtensiones[0]);

void Copiar(char* destino, const char* origen) {
  if (destino) CopiarTextoAcotado(destino, TAM_RUTA, origen);
}

// The browser on the kind's files: mode 1 an existing file, 0 a new name.
int Navegar(int componente, int modo, char* ruta) {
  char nombre[TAM_RUTA];
  return SeleccionarFichero(nombre, ruta, "", ExtensionComponente(componente), modo,
                            TituloComponente(componente), 0, "");
}

}  // namespace

// A number outside 0 to 14 gives an empty text, never a null pointer.
const char* TituloComponente(int componente) {
  return componente >= 0 && componente < NUM_COMPONENTES ? kTitulos[componente] : "";
}

const char* ExtensionComponente(int componente) {
  return componente >= 0 && componente < NUM_COMPONENTES ? kExtensiones[componente] : "";
}

int FijarComponente(int componente, const char* ruta, int* fijado) {
  int reemplazado = 0;
  const int hecho = FijarComponenteProyecto(ruta, componente, &reemplazado);
  if (fijado) *fijado = hecho;
  // Setting a component where none was set returns 0 here although *fijado is 1; callers that need
  // to know whether the path was accepted must read fijado.
  return hecho && reemplazado;
}

int SeleccionarComponente(int componente, char* anterior, char* elegido) {
  char ruta[TAM_RUTA];
  if (!Navegar(componente, 1, ruta)) return 0;
  char actual[TAM_RUTA] = "";
  // Read before the change, or anterior would receive the new path. Both outputs are filled before
  // the project accepts the file, so they may hold paths even when the result is 0.
  if (ObtenerComponenteProyecto(actual, componente, g_RutaProyecto) < 0) return 0;
  Copiar(anterior, actual);
  Copiar(elegido, ruta);
  int fijado = 0;
  FijarComponente(componente, ruta, &fijado);
  return fijado;
}

int NuevoComponente(int componente, char* rutaNueva) {
  char ruta[TAM_RUTA];
  if (!Navegar(componente, 0, ruta)) return 0;
  // From here the file exists on disk, and it stays there if a later step returns 0.
  if (!CrearFicheroVacio(ruta)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 19));
    return 0;
  }
  MostrarInformacion(ObtenerMensaje(0, 4, 71));
  char actual[TAM_RUTA] = "";
  if (ObtenerComponenteProyecto(actual, componente, g_RutaProyecto) < 0) return 0;
  int fijado = 0;
  FijarComponente(componente, ruta, &fijado);
  if (!fijado) return 0;
  Copiar(rutaNueva, ruta);
  return 1;
}

int BorrarComponente(int componente, char* borrado, RechazoBorrado rechazar) {
  char ruta[TAM_RUTA];
  if (!Navegar(componente, 1, ruta)) return 0;
  // The caller's veto comes before the question, so a refused file is never offered for deletion.
  if (rechazar && rechazar(ruta)) return 0;
  char pregunta[TAM_BUFFER_MENSAJE + TAM_RUTA];
  std::snprintf(pregunta, sizeof pregunta, "%s %s", ObtenerMensaje(2, 9, 202), ruta);
  if (MostrarPregunta(pregunta) != 1) return 0;
  if (!BorrarFichero(ruta)) {
    MostrarMensajeError(ObtenerMensaje(0, 2, 96));
    return 0;
  }
  MostrarInformacion(ObtenerMensaje(0, 4, 72));
  char actual[TAM_RUTA] = "";
  // Cleared only after the file is gone and only when the paths match; deleting some other file of
  // the kind leaves the component alone.
  if (ObtenerComponenteProyecto(actual, componente, g_RutaProyecto) == 1 &&
      TextosIguales(actual, ruta))
    QuitarComponenteProyecto(actual, componente);
  Copiar(borrado, ruta);
  return 1;
}
