/*
 * Keeps five replaceable functions through which the stake-out screens reach other parts of the
 * program, each with a setter, a getter and a call. Each call loads its pointer once and uses that
 * copy, so a change made by another thread cannot slip in between the test and the call. With
 * nothing installed, the drawing does nothing, the dialogs answer 0 and the title menu falls back
 * to MenuTituloPropio.
 */
#include "stakeout/EntradasReplanteo.h"

#include <atomic>

#include "core/CatalogoMensajes.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/MenuEmergente.h"
#include "stakeout/GraficoReplanteo.h"

namespace {
std::atomic<DibujoProyectoReplanteo> g_Dibujo{nullptr};
std::atomic<MenuTituloReplanteo> g_Menu{nullptr};
std::atomic<PantallaCoordenadasReplanteo> g_Coordenadas{nullptr};
std::atomic<PantallaBaseReplanteo> g_Base{nullptr};
std::atomic<SelectorPuntoReplanteo> g_Selector{nullptr};

// The title-bar menu of the display helper's own actions.
void MenuTituloPropio(CDlgBase* pantalla) {
  // Emptied first, as the menu is built anew each time it is shown.
  pantalla->VaciarMenu();
  pantalla->AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(2, 0, 50), nullptr);
  pantalla->AnadirComandoMenu(ObtenerMensaje(2, 10, 33),
                              [pantalla] { EditarAlturaJalonReplanteo(pantalla); });
  pantalla->AnadirComandoMenu(ObtenerMensaje(2, 10, 34), [pantalla] {
    // A running tracking is stopped before the reading precision is chosen; an instrument without
    // tracking skips this.
    if (EquipoTieneActivaTracking() && pantalla->TrackingActivo()) pantalla->DesactivarTracking();
    ElegirPrecisionLecturaReplanteo(pantalla);
  });
  pantalla->AnadirSeparadorMenu();
  pantalla->AnadirComandoMenu(ObtenerMensaje(2, 10, 35), [] {
    // The global is read when the entry is chosen, not when the menu is built, and copied so that
    // the call works on one fixed point.
    const RegPunto3D punto = g_PuntoObjetivoReplanteo;
    MostrarCoordenadasPuntoReplanteo(&punto);
  });
  pantalla->AnadirComandoMenu(ObtenerMensaje(2, 10, 36), [] {
    const RegPunto3D punto = g_PuntoMedidoReplanteo;
    MostrarCoordenadasPuntoReplanteo(&punto);
  });
  pantalla->MostrarMenu();
}
}  // namespace

void FijarDibujoProyectoReplanteo(DibujoProyectoReplanteo dibujo) { g_Dibujo = dibujo; }
DibujoProyectoReplanteo ObtenerDibujoProyectoReplanteo() {
  return g_Dibujo;
}
void DibujarProyectoReplanteo(CVistaMapa* vista, const int* elementos, int n) {
  if (DibujoProyectoReplanteo dibujo = g_Dibujo.load()) dibujo(vista, elementos, n);
}

void FijarMenuTituloReplanteo(MenuTituloReplanteo menu) { g_Menu = menu; }
MenuTituloReplanteo ObtenerMenuTituloReplanteo() {
  return g_Menu;
}
void MostrarMenuTituloReplanteo(CDlgBase* pantalla) {
  MenuTituloReplanteo menu = g_Menu.load();
  (menu ? menu : &MenuTituloPropio)(pantalla);
}

void FijarPantallaCoordenadasReplanteo(PantallaCoordenadasReplanteo pantalla) {
  g_Coordenadas = pantalla;
}
PantallaCoordenadasReplanteo ObtenerPantallaCoordenadasReplanteo() {
  return g_Coordenadas;
}
int PedirCoordenadasReplanteo(RegPunto3D* punto) {
  PantallaCoordenadasReplanteo pantalla = g_Coordenadas.load();
  // With no dialog installed *punto is left as it was, so callers must test for 1 before using it.
  return pantalla ? pantalla(punto) : 0;
}

void FijarPantallaBaseReplanteo(PantallaBaseReplanteo pantalla) { g_Base = pantalla; }
PantallaBaseReplanteo ObtenerPantallaBaseReplanteo() {
  return g_Base;
}
int ElegirBaseReplanteo(RegPunto3D* punto) {
  PantallaBaseReplanteo pantalla = g_Base.load();
  return pantalla ? pantalla(punto) : 0;
}

void FijarSelectorPuntoReplanteo(SelectorPuntoReplanteo selector) { g_Selector = selector; }
SelectorPuntoReplanteo ObtenerSelectorPuntoReplanteo() {
  return g_Selector;
}
int ElegirPuntoReplanteo(RegPunto3D* punto, int numero, char* origen) {
  SelectorPuntoReplanteo selector = g_Selector.load();
  return selector ? selector(punto, numero, origen) : 0;
}
