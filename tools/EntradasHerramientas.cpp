#include "tools/EntradasHerramientas.h"

#include <atomic>

#include "tools/DlgSeleccionarPuntos.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

// Set at start-up or by a test, read on the user-interface thread.
std::atomic<SelectorPunto> g_selectorPunto{nullptr};
std::atomic<DialogoAreaPuntos> g_areaPuntos{nullptr};
std::atomic<DialogoNombreBase> g_nombreBase{nullptr};
std::atomic<PantallaOrientacionHerramientas> g_orientacion{nullptr};
std::atomic<DialogoSeccionSencilla> g_seccionSencilla{nullptr};

}  // namespace

void FijarSelectorPunto(SelectorPunto selector) {
  g_selectorPunto = selector;
}
int ElegirPunto(RegPunto* punto) {
  SelectorPunto selector = g_selectorPunto;
  return selector ? selector(punto) : 0;
}

void FijarDialogoAreaPuntos(DialogoAreaPuntos dialogo) {
  g_areaPuntos = dialogo;
}
void ElegirAreaPuntos(CVectorBloques<RegPunto3D>* puntos) {
  DialogoAreaPuntos dialogo = g_areaPuntos;
  if (dialogo) dialogo(puntos);
}

void FijarDialogoNombreBase(DialogoNombreBase dialogo) {
  g_nombreBase = dialogo;
}
int PedirNombreBase(const char* titulo, char* nombre) {
  DialogoNombreBase dialogo = g_nombreBase;
  return dialogo ? dialogo(titulo, nombre) : 0;
}

void FijarOrientacionHerramientas(PantallaOrientacionHerramientas pantalla) {
  g_orientacion = pantalla;
}
int EjecutarOrientacionHerramientas() {
  PantallaOrientacionHerramientas pantalla = g_orientacion;
  return pantalla ? pantalla() : 2;
}

void FijarDialogoSeccionSencilla(DialogoSeccionSencilla dialogo) {
  g_seccionSencilla = dialogo;
}
int EjecutarSeccionSencilla(char* ruta) {
  DialogoSeccionSencilla dialogo = g_seccionSencilla;
  return dialogo ? dialogo(ruta) : 0;
}

void InstalarPantallasHerramientas() {
  FijarDialogoSeleccionarPuntos(&SeleccionarPuntosConDialogo);
}
