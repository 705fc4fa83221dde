// The main window: a full-screen base dialog with six big picture buttons, the screen the
// surveyor returns to between commands. Each button pops up one of the main menus; the
// title bar has OK (quit) and, with a remote-controlled or tracking instrument, a button
// of its own menu. Closing it is the only way to quit: the last project is stored, the
// user is asked, and on yes the private fonts go and the instrument is closed.
//
// The menus are built by the program's menu builders, set here by whoever provides them:
// a button whose builder is not set shows nothing when tapped.
#pragma once

#include "instrument/DlgBase.h"

// The main menus, in the order of the big buttons, then the two title-bar menus.
enum MenuPrincipal {
  MENU_PROYECTO,            // projects and data
  MENU_LEVANTAMIENTO,       // station set-up and data collection
  MENU_REPLANTEO,           // stake-out
  MENU_HERRAMIENTAS,        // calculation tools
  MENU_CONFIGURACION,       // configuration
  MENU_UTILIDADES,          // utilities
  MENU_GIRO_ROBOTIZADO,     // title bar, remote-control mode: turning the instrument
  MENU_BUSQUEDA_TRACKING,   // title bar, drivers with LocalizarPrismaTracking
  NUM_MENUS_PRINCIPALES
};

// A menu builder: called with the main window (contexto, a CDlgBase*), 0 (parametro) and
// the button tapped; it fills the window's popup menu (VaciarMenu, the entries,
// MostrarMenu) and the chosen entry runs its command.
using ConstructorMenuPrincipal = CallbackElemento;
// Sets (or, with null, removes) the builder of one menu; it is looked up at every tap.
void FijarConstructorMenuPrincipal(int menu, ConstructorMenuPrincipal constructor);
ConstructorMenuPrincipal ObtenerConstructorMenuPrincipal(int menu);

// Caption rectangles of the big buttons' texts (left, top, right, bottom, as the start-up
// passes them): portrait, and landscape or square screens.
constexpr RECT RECT_TEXTO_BOTON_VERTICAL{0, 120, 118, 13};
constexpr RECT RECT_TEXTO_BOTON_APAISADO{0, 170, 78, 13};

class CDlgMenuPrincipal : public CDlgBase {
 public:
  explicit CDlgMenuPrincipal(CWnd* padre);
  ~CDlgMenuPrincipal() override;

  // The start-up's configuration, before the modal run: the window settings of dlg.ini,
  // OK on the title bar, the title, the title-bar menus the instrument calls for and the
  // six buttons with their captions.
  void Configurar(const char* titulo);

  HICON Icono() const { return icono_; }
  // The caption rectangle for a screen of that size.
  static RECT RectanguloTexto(int anchoPantalla, int altoPantalla);

 protected:
  BOOL OnInitDialog() override;
  // Quit: the last project stored, the question asked; on yes the program ends.
  void OnOK() override;
  // Every way of closing the window asks the same question.
  void OnCancel() override;

 private:
  // The builders' callback: the menu's builder, looked up now.
  static void PulsarMenu(void* contexto, void* parametro, RegElementoVentana* elemento);
  void AnadirMenuTitulo(int menu);

  HICON icono_ = nullptr;
  // The menu of each bar item, by the item's callback parameter.
  int menus_[NUM_MENUS_PRINCIPALES] = {};
};
