// Popup menus of the base dialog: the entries of a definition and the menu objects built from it.
#pragma once

#include <functional>

#include "core/VectorBloques.h"
#include "platform/ui/afxwin.h"

// Kinds of entry.
constexpr int ENTRADA_COMANDO = 0;
constexpr int ENTRADA_SEPARADOR = 1;
constexpr int ENTRADA_INICIO_SUBMENU = 2;
constexpr int ENTRADA_TITULO = 3;
constexpr int ENTRADA_FIN_SUBMENU = 4;

constexpr int MAX_MENUS = 25;                  // the top-level menu and its submenus
constexpr int PRIMER_ID_COMANDO_MENU = 10000;  // the first command id of every definition
constexpr UINT ID_SEPARADOR_MENU = 30000;
constexpr int MAX_TEXTO_ENTRADA = 64;

struct RegEntradaMenu;
// (contexto, parametro, the entry chosen).
using CallbackMenu = void (*)(void* contexto, void* parametro, RegEntradaMenu* entrada);

struct RegEntradaMenu {
  int tipo = -1;
  int id = 0;  // command id of a command entry
  char texto[MAX_TEXTO_ENTRADA + 1] = "";
  CallbackMenu callback = nullptr;
  void* contexto = nullptr;
  void* parametro = nullptr;

  RegEntradaMenu() = default;
  RegEntradaMenu(int tipo, const char* texto, CallbackMenu callback, void* contexto,
                 void* parametro);
};

// The menu class of the platform whose destructor destroys its system menu.
class CMenuEmergenteBase : public CMenu {
 public:
  ~CMenuEmergenteBase() override;
};

// A popup menu built with the colours of the window settings; the system draws
// it in its standard look.
class CMenuEmergente : public CMenuEmergenteBase {
 public:
  CMenuEmergente(COLORREF colorLetra, COLORREF colorFondo, COLORREF colorBarraTitulo,
                 COLORREF colorLetraTitulo, const char* tipoLetra, int tamanoLetra);
  BOOL AnadirEntradaAMenu(UINT id, const char* texto);

  COLORREF colorLetra;
  COLORREF colorFondo;
  COLORREF colorBarraTitulo;
  COLORREF colorLetraTitulo;
};

// Builds the popup menus of a definition from entry *posicion on into menus[*numMenus] and
// after: a new menu (made by `crear`) takes the commands and separators; a submenu's begin
// builds the submenu, whose end attaches it to the menu below it on the stack of menu
// indexes; a title entry shows nothing. Nothing is built beyond MAX_MENUS menus.
void ConstruirMenuEntradas(CVectorBloques<RegEntradaMenu>* entradas, int* posicion,
                           CVectorBloques<int>* pila, CMenuEmergente** menus, int* numMenus,
                           const std::function<CMenuEmergente*()>& crear);
