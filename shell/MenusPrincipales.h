// The main menus as tables: each entry a kind, its text (a catalogue triple, shown with a
// blank in front when marked, or a fixed text), the condition under which it is offered and
// its command. A builder evaluates its table at every tap, so the conditions follow the
// instrument loaded now, and fills the main window's popup menu; the chosen command runs
// with the main window and the menu's value, and the title is brought up to date after it.
// An entry whose command is not there (its screen not part of the program yet) is shown
// greyed: it can be seen but not chosen.
#pragma once

#include "instrument/DlgBase.h"

// A command of a menu: the window that owns the menu and the menu's value.
using ComandoMenuPrincipal = void (*)(CDlgBase* ventana, int valor);
// Whether an entry is offered now; null: always.
using CondicionMenuPrincipal = int (*)();

struct RegEntradaTablaMenu {
  int tipo;                  // ENTRADA_COMANDO, _SEPARADOR, _INICIO_SUBMENU, _TITULO, _FIN_SUBMENU
  int fichero, grupo, indice;  // the catalogue text; unused with a fixed text or a separator
  const char* textoFijo;     // a text of its own instead of the catalogue's, or null
  int conBlanco;             // 1: the catalogue text with one blank in front
  CondicionMenuPrincipal condicion;
  ComandoMenuPrincipal comando;  // null: greyed
};

// The text an entry shows (at most 64 characters are kept by the menu).
void TextoEntradaMenu(const RegEntradaTablaMenu& entrada, char* texto, int tam);
// Empties the window's menu, adds the entries of the table whose condition holds now, and
// shows the popup at the last tap.
void ConstruirMenuDesdeTabla(CDlgBase* ventana, const RegEntradaTablaMenu* tabla, int n, int valor);

// The utilities menu (sixth button), as the main window's builder.
void MostrarMenuUtilidades(void* contexto, void* parametro, RegElementoVentana* elemento);
// Its table, for whoever lists it.
const RegEntradaTablaMenu* TablaMenuUtilidades(int* n);

// Sets the builders of the menus built here on the main window.
void InstalarMenusPrincipales();
