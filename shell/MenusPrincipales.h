// The main menus as tables: each entry a kind, its text (a catalogue triple, shown with a
// blank in front when marked, or a fixed text), the condition under which it is offered and
// its command. A builder evaluates its table at every tap, so the conditions follow the
// instrument loaded now, and fills the main window's popup menu; the chosen command runs
// with the main window and the menu's value, and the title is brought up to date after it.
// An entry whose command is not there, or whose screen another part of the program has not
// provided yet (shell/PantallasMenu.h), is shown greyed: it can be seen but not chosen.
#pragma once

#include "instrument/DlgBase.h"

// A command of a menu: the window that owns the menu and the menu's value.
using ComandoMenuPrincipal = void (*)(CDlgBase* ventana, int valor);
// Whether an entry is offered now (condicion), or can be chosen now (disponible); null:
// always.
using CondicionMenuPrincipal = int (*)();

struct RegEntradaTablaMenu {
  int tipo;                  // ENTRADA_COMANDO, _SEPARADOR, _INICIO_SUBMENU, _TITULO, _FIN_SUBMENU
  int fichero, grupo, indice;  // the catalogue text; unused with a fixed text or a separator
  const char* textoFijo;     // a text of its own instead of the catalogue's, or null
  int conBlanco;             // 1: the catalogue text with one blank in front
  CondicionMenuPrincipal condicion;
  ComandoMenuPrincipal comando;  // null: greyed
  CondicionMenuPrincipal disponible = nullptr;  // 0 now: greyed
};

// The text an entry shows (at most 64 characters are kept by the menu).
void TextoEntradaMenu(const RegEntradaTablaMenu& entrada, char* texto, int tam);
// Empties the window's menu, adds the entries of the table whose condition holds now, and
// shows the popup at the last tap. actualizarTitulo 1: the main window's title is brought up
// to date after a command (0 for a measuring screen's own menu).
void ConstruirMenuDesdeTabla(CDlgBase* ventana, const RegEntradaTablaMenu* tabla, int n, int valor,
                             int actualizarTitulo = 1);

// The builders of the main window (contexto the window, parametro the menu's value).
void MostrarMenuProyecto(void* contexto, void* parametro, RegElementoVentana* elemento);
void MostrarMenuLevantamiento(void* contexto, void* parametro, RegElementoVentana* elemento);
void MostrarMenuReplanteo(void* contexto, void* parametro, RegElementoVentana* elemento);
void MostrarMenuHerramientas(void* contexto, void* parametro, RegElementoVentana* elemento);
void MostrarMenuConfiguracion(void* contexto, void* parametro, RegElementoVentana* elemento);
void MostrarMenuUtilidades(void* contexto, void* parametro, RegElementoVentana* elemento);
void MostrarMenuGiroRobotizado(void* contexto, void* parametro, RegElementoVentana* elemento);
void MostrarMenuBusquedaTracking(void* contexto, void* parametro, RegElementoVentana* elemento);

// The table of a menu (MENU_PROYECTO ... MENU_BUSQUEDA_TRACKING), for whoever lists it; null
// for another number.
const RegEntradaTablaMenu* TablaMenuPrincipal(int menu, int* n);
const RegEntradaTablaMenu* TablaMenuUtilidades(int* n);

// Sets the eight builders on the main window.
void InstalarMenusPrincipales();

// ---- Rows of a table ----
// A catalogue text (with a blank in front when conBlanco is 1), a fixed text, a separator.
constexpr RegEntradaTablaMenu FilaTitulo(int f, int g, int i) {
  return {ENTRADA_TITULO, f, g, i, nullptr, 0, nullptr, nullptr};
}
constexpr RegEntradaTablaMenu FilaSeparador() {
  return {ENTRADA_SEPARADOR, 0, 0, 0, nullptr, 0, nullptr, nullptr};
}
constexpr RegEntradaTablaMenu FilaSubmenu(int f, int g, int i, int conBlanco = 0) {
  return {ENTRADA_INICIO_SUBMENU, f, g, i, nullptr, conBlanco, nullptr, nullptr};
}
constexpr RegEntradaTablaMenu FilaFinSubmenu(int f, int g, int i, int conBlanco = 0) {
  return {ENTRADA_FIN_SUBMENU, f, g, i, nullptr, conBlanco, nullptr, nullptr};
}
constexpr RegEntradaTablaMenu FilaComando(int f, int g, int i, int conBlanco,
                                          ComandoMenuPrincipal comando,
                                          CondicionMenuPrincipal disponible = nullptr,
                                          CondicionMenuPrincipal condicion = nullptr) {
  return {ENTRADA_COMANDO, f, g, i, nullptr, conBlanco, condicion, comando, disponible};
}
constexpr RegEntradaTablaMenu FilaComandoFijo(const char* texto, ComandoMenuPrincipal comando,
                                              CondicionMenuPrincipal disponible = nullptr,
                                              CondicionMenuPrincipal condicion = nullptr) {
  return {ENTRADA_COMANDO, 0, 0, 0, texto, 0, condicion, comando, disponible};
}

// A table's size.
template <int N>
constexpr int NumFilas(const RegEntradaTablaMenu (&)[N]) {
  return N;
}
