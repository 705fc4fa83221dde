/*
 * Stores the screens and services that other parts provide and hands the pointers back. Nothing is
 * called from here, so a caller must fetch the pointer once and test it for null before using it.
 */
#include "collection/EntradasTomaDatos.h"

#include <atomic>

namespace {

// Atomic because an entry can be set on one thread and fetched on another, as with the drawing
// that runs on the view's worker.
std::atomic<PantallaEdicionLecturas> g_EdicionLecturas{nullptr};
std::atomic<PantallaAlturaJalon> g_AlturaJalon{nullptr};
std::atomic<DibujoProyectoVista> g_DibujoProyecto{nullptr};
std::atomic<AsignadorSimbologiaPunto> g_Simbologia{nullptr};
std::atomic<PantallaLeerPunto> g_LeerPunto{nullptr};

}  // namespace

void FijarPantallaEdicionLecturas(PantallaEdicionLecturas p) { g_EdicionLecturas = p; }
PantallaEdicionLecturas ObtenerPantallaEdicionLecturas() { return g_EdicionLecturas; }
void FijarPantallaAlturaJalon(PantallaAlturaJalon p) { g_AlturaJalon = p; }
PantallaAlturaJalon ObtenerPantallaAlturaJalon() { return g_AlturaJalon; }
void FijarDibujoProyectoVista(DibujoProyectoVista d) { g_DibujoProyecto = d; }
DibujoProyectoVista ObtenerDibujoProyectoVista() { return g_DibujoProyecto; }
void FijarAsignadorSimbologiaPunto(AsignadorSimbologiaPunto a) { g_Simbologia = a; }
AsignadorSimbologiaPunto ObtenerAsignadorSimbologiaPunto() { return g_Simbologia; }
void FijarPantallaLeerPunto(PantallaLeerPunto p) { g_LeerPunto = p; }
PantallaLeerPunto ObtenerPantallaLeerPunto() { return g_LeerPunto; }
