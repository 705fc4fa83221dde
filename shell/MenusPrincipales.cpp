/*
 * Turns constant tables into popup menus and routes the chosen entry back to its command. A tap
 * reaches one of the small builders, which finds its table by menu number and passes it on to be
 * filtered and shown. Choosable rows get a slot in a shared array, and the popup keeps the slot's
 * address until EjecutarComando reads it. Measuring screens come in directly at
 * ConstruirMenuDesdeTabla with their own table, so they share the same slots and the last menu
 * built owns them.
 */
#include "shell/MenusPrincipales.h"

#include <cstdint>
#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "shell/ComandosDatos.h"
#include "shell/ComandosHerramientas.h"
#include "shell/ComandosLevantamiento.h"
#include "shell/ComprobacionEstacion.h"
#include "shell/DlgMenuPrincipal.h"

namespace {

// The row of the table behind each command entry of the menu built last, with the menu's
// value: an entry's parametro points here. Rebuilt at every tap, read on the user-interface
// thread only.
struct ComandoElegido {
  const RegEntradaTablaMenu* entrada;
  int valor;
  int actualizarTitulo;
};
// Past this limit a command row is still shown, but without a callback, just like a greyed one.
constexpr int MAX_COMANDOS_MENU = 128;
ComandoElegido g_comandos[MAX_COMANDOS_MENU];

void EjecutarComando(void* contexto, void* parametro, RegEntradaMenu*) {
  auto* ventana = static_cast<CDlgBase*>(contexto);
  const auto* elegido = static_cast<const ComandoElegido*>(parametro);
  // The command goes first so that the title shows what it has changed.
  elegido->entrada->comando(ventana, elegido->valor);
  if (elegido->actualizarTitulo) ActualizarTituloPrincipal(ventana);
}

// The order matters: disponible is asked only for a command row that has a command.
bool Elegible(const RegEntradaTablaMenu& entrada) {
  return entrada.tipo == ENTRADA_COMANDO && entrada.comando &&
         (!entrada.disponible || entrada.disponible());
}

void Construir(void* contexto, void* parametro, int menu) {
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuPrincipal(menu, &n);
  if (!tabla) return;
  // The pointer is not an address here: the menu's value itself travels in it, hence the cast
  // through an integer of pointer size.
  ConstruirMenuDesdeTabla(static_cast<CDlgBase*>(contexto), tabla, n,
                          static_cast<int>(reinterpret_cast<std::intptr_t>(parametro)));
}

}  // namespace

// Separators come first because their 0,0,0 triple is not a text to look up. Catalogue texts are
// passed as arguments, never as the format, so a percent sign in them prints as it is. Longer
// texts are cut to tam - 1 characters.
void TextoEntradaMenu(const RegEntradaTablaMenu& entrada, char* texto, int tam) {
  if (entrada.tipo == ENTRADA_SEPARADOR)
    std::snprintf(texto, tam, "%s", "");
  else if (entrada.textoFijo)
    std::snprintf(texto, tam, "%s", entrada.textoFijo);
  else
    std::snprintf(texto, tam, entrada.conBlanco ? " %s" : "%s",
                  ObtenerMensaje(entrada.fichero, entrada.grupo, entrada.indice));
}

void ConstruirMenuDesdeTabla(CDlgBase* ventana, const RegEntradaTablaMenu* tabla, int n, int valor,
                             int actualizarTitulo) {
  ventana->VaciarMenu();
  int comandos = 0;
  for (int i = 0; i < n; ++i) {
    const RegEntradaTablaMenu& entrada = tabla[i];
    // A row left out takes no slot, so slots and rows count separately: with a title, a command, a
    // hidden row and another command, rows 1 and 3 get slots 0 and 1.
    if (entrada.condicion && !entrada.condicion()) continue;
    char texto[TAM_BUFFER_MENSAJE];
    TextoEntradaMenu(entrada, texto, sizeof texto);
    if (Elegible(entrada) && comandos < MAX_COMANDOS_MENU) {
      // Keeps the row's address, so the table must outlive the popup; a table built on the
      // caller's stack would not do.
      g_comandos[comandos] = {&entrada, valor, actualizarTitulo};
      ventana->AnadirEntradaMenu(entrada.tipo, texto, &EjecutarComando, ventana,
                                 &g_comandos[comandos++]);
    } else {
      // Titles, separators, submenu marks and greyed commands all end here, with nothing to run.
      ventana->AnadirEntradaMenu(entrada.tipo, texto, nullptr, nullptr, nullptr);
    }
  }
  ventana->MostrarMenu();
}

const RegEntradaTablaMenu* TablaMenuPrincipal(int menu, int* n) {
  switch (menu) {
    case MENU_PROYECTO: return TablaMenuProyecto(n);
    case MENU_LEVANTAMIENTO: return TablaMenuLevantamiento(n);
    case MENU_REPLANTEO: return TablaMenuReplanteo(n);
    case MENU_HERRAMIENTAS: return TablaMenuHerramientas(n);
    case MENU_CONFIGURACION: return TablaMenuConfiguracion(n);
    case MENU_UTILIDADES: return TablaMenuUtilidades(n);
    case MENU_GIRO_ROBOTIZADO: return TablaMenuGiroRobotizado(n);
    case MENU_BUSQUEDA_TRACKING: return TablaMenuBusquedaTracking(n);
    // The zero count lets a caller loop over the result without testing for null.
    default: *n = 0; return nullptr;
  }
}

// The callback does not say which menu was tapped, so each menu needs a function of its own that
// supplies the number.
void MostrarMenuProyecto(void* c, void* p, RegElementoVentana*) { Construir(c, p, MENU_PROYECTO); }
void MostrarMenuLevantamiento(void* c, void* p, RegElementoVentana*) {
  Construir(c, p, MENU_LEVANTAMIENTO);
}
void MostrarMenuReplanteo(void* c, void* p, RegElementoVentana*) { Construir(c, p, MENU_REPLANTEO); }
void MostrarMenuHerramientas(void* c, void* p, RegElementoVentana*) {
  Construir(c, p, MENU_HERRAMIENTAS);
}
void MostrarMenuConfiguracion(void* c, void* p, RegElementoVentana*) {
  Construir(c, p, MENU_CONFIGURACION);
}
void MostrarMenuUtilidades(void* c, void* p, RegElementoVentana*) { Construir(c, p, MENU_UTILIDADES); }
void MostrarMenuGiroRobotizado(void* c, void* p, RegElementoVentana*) {
  Construir(c, p, MENU_GIRO_ROBOTIZADO);
}
void MostrarMenuBusquedaTracking(void* c, void* p, RegElementoVentana*) {
  Construir(c, p, MENU_BUSQUEDA_TRACKING);
}

// A new menu needs its builder set here and its table added to TablaMenuPrincipal, or the tap
// finds nothing to show.
void InstalarMenusPrincipales() {
  FijarConstructorMenuPrincipal(MENU_PROYECTO, &MostrarMenuProyecto);
  FijarConstructorMenuPrincipal(MENU_LEVANTAMIENTO, &MostrarMenuLevantamiento);
  FijarConstructorMenuPrincipal(MENU_REPLANTEO, &MostrarMenuReplanteo);
  FijarConstructorMenuPrincipal(MENU_HERRAMIENTAS, &MostrarMenuHerramientas);
  FijarConstructorMenuPrincipal(MENU_CONFIGURACION, &MostrarMenuConfiguracion);
  FijarConstructorMenuPrincipal(MENU_UTILIDADES, &MostrarMenuUtilidades);
  FijarConstructorMenuPrincipal(MENU_GIRO_ROBOTIZADO, &MostrarMenuGiroRobotizado);
  FijarConstructorMenuPrincipal(MENU_BUSQUEDA_TRACKING, &MostrarMenuBusquedaTracking);
}
