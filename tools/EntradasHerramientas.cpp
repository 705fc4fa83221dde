/*
 * Lets the tools call screens and calculations through replaceable function pointers, so a caller
 * does not depend on who supplies them. A Fijar function stores a pointer, and the matching run
 * function loads it and calls it, or gives a fixed answer when none is set.
 * InstalarPantallasHerramientas connects this program's own point selection, area and intersection
 * screens; it has to run before those are used. The remaining pointers declared here are not
 * filled by it and stay null until their Fijar function is called.
 */
#include "tools/EntradasHerramientas.h"

#include <atomic>

#include "tools/DlgAreaPuntos.h"
#include "tools/DlgSeleccionarPuntos.h"
#include "tools/DlgSolucionesInterseccion.h"
#include "tools/PantallasCalculo.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

// Set at start-up or by a test, read on the user-interface thread.
std::atomic<SelectorPunto> g_selectorPunto{nullptr};
std::atomic<DialogoAreaPuntos> g_areaPuntos{nullptr};
std::atomic<DialogoNombreBase> g_nombreBase{nullptr};
std::atomic<PantallaOrientacionHerramientas> g_orientacion{nullptr};
std::atomic<DialogoSeccionSencilla> g_seccionSencilla{nullptr};
std::atomic<CotaReferenciaSecciones> g_cotaSecciones{nullptr};

}  // namespace

void FijarSelectorPunto(SelectorPunto selector) {
  g_selectorPunto = selector;
}
SelectorPunto ObtenerSelectorPunto() {
  return g_selectorPunto;
}
int ElegirPunto(RegPunto* punto) {
  // Loaded once into a local, so the null test and the call use the same pointer even if it is
  // replaced in between. The other run functions follow the same pattern.
  SelectorPunto selector = g_selectorPunto;
  return selector ? selector(punto) : 0;
}

void FijarDialogoAreaPuntos(DialogoAreaPuntos dialogo) {
  g_areaPuntos = dialogo;
}
DialogoAreaPuntos ObtenerDialogoAreaPuntos() {
  return g_areaPuntos;
}
void ElegirAreaPuntos(CVectorBloques<RegPunto3D>* puntos) {
  DialogoAreaPuntos dialogo = g_areaPuntos;
  // With no dialog set, the caller's list is left exactly as it was.
  if (dialogo) dialogo(puntos);
}

void FijarDialogoNombreBase(DialogoNombreBase dialogo) {
  g_nombreBase = dialogo;
}
DialogoNombreBase ObtenerDialogoNombreBase() {
  return g_nombreBase;
}
int PedirNombreBase(const char* titulo, char* nombre) {
  DialogoNombreBase dialogo = g_nombreBase;
  return dialogo ? dialogo(titulo, nombre) : 0;
}

void FijarOrientacionHerramientas(PantallaOrientacionHerramientas pantalla) {
  g_orientacion = pantalla;
}
PantallaOrientacionHerramientas ObtenerOrientacionHerramientas() {
  return g_orientacion;
}
int EjecutarOrientacionHerramientas() {
  PantallaOrientacionHerramientas pantalla = g_orientacion;
  // The fallback is 2, the value of IDCANCEL, so a missing screen looks like a cancelled one; 0 is
  // the fallback elsewhere.
  return pantalla ? pantalla() : 2;
}

void FijarDialogoSeccionSencilla(DialogoSeccionSencilla dialogo) {
  g_seccionSencilla = dialogo;
}
DialogoSeccionSencilla ObtenerDialogoSeccionSencilla() {
  return g_seccionSencilla;
}
int EjecutarSeccionSencilla(char* ruta) {
  DialogoSeccionSencilla dialogo = g_seccionSencilla;
  return dialogo ? dialogo(ruta) : 0;
}

void FijarCotaReferenciaSecciones(CotaReferenciaSecciones calculo) {
  g_cotaSecciones = calculo;
}
CotaReferenciaSecciones ObtenerCotaReferenciaSecciones() {
  return g_cotaSecciones;
}
int CalcularCotaReferenciaSecciones(double pk, double desplazamiento,
                                    CConjuntoTransversales& transversales, double* cota) {
  CotaReferenciaSecciones calculo = g_cotaSecciones;
  // On the fallback 0 cota is not written, so a caller must test the result before using it.
  return calculo ? calculo(pk, desplazamiento, transversales, cota) : 0;
}

namespace {

// The circle intersection's result: the solutions screen in its two-circle mode.
int MostrarSolucionesInterseccion(CWnd* padre, const RegResultadoInterseccionCirculos& resultado) {
  CDlgSolucionesInterseccion soluciones(padre);
  // No line is ever set here, so only mode 1 passes the check in OnInitDialog; mode 0 would end
  // with the missing line message.
  soluciones.FijarSoluciones(resultado.hay1, resultado.p1, resultado.hay2, resultado.p2,
                             resultado.modo);
  soluciones.FijarTitulo(resultado.titulo);
  soluciones.FijarCirculo1(resultado.centro1, resultado.radio1);
  soluciones.FijarCirculo2(resultado.centro2, resultado.radio2);
  return static_cast<int>(soluciones.DoModal());
}

}  // namespace

void InstalarPantallasHerramientas() {
  // The first and third setters belong to other modules; only the area dialog is kept in this one.
  FijarDialogoSeleccionarPuntos(&SeleccionarPuntosConDialogo);
  FijarDialogoAreaPuntos(&ElegirPuntosArea);
  FijarPantallaResultadoInterseccion(&MostrarSolucionesInterseccion);
}
