// Popup menus of the base dialog: a definition of entries, the menus built
// from it (the top-level one and its submenus) and the command chosen.
#include "instrument/ConfiguracionVentana.h"
#include "instrument/DlgBase.h"

void CDlgBase::VaciarMenu() {
  // Submenus attached to another menu go with it; deleting them again is harmless.
  for (int i = 0; i < numMenus; ++i) {
    delete menus[i];
    menus[i] = nullptr;
  }
  numMenus = 0;
  entradasMenu.Vaciar();
  accionesMenu.clear();
  siguienteIdComando = PRIMER_ID_COMANDO_MENU;
}

void CDlgBase::AnadirEntradaMenu(int tipo, const char* texto, CallbackMenu callback, void* contexto,
                                 void* parametro) {
  if (numMenus > 0) return;  // a menu built from the definition is still there
  RegEntradaMenu entrada(tipo, texto, callback, contexto, parametro);
  if (tipo == ENTRADA_COMANDO) entrada.id = siguienteIdComando++;
  entradasMenu.Anadir(entrada);
}

void CDlgBase::EjecutarAccionMenu(void* contexto, void* parametro, RegEntradaMenu*) {
  EjecutarAccion(contexto, parametro);
}

void CDlgBase::AnadirEntradaMenu(int tipo, const char* texto, AccionPantalla accion) {
  if (numMenus > 0) return;  // as the plain entry: ignored while a built menu is there
  if (tipo != ENTRADA_COMANDO || !accion) {
    AnadirEntradaMenu(tipo, texto, nullptr, nullptr, nullptr);
    return;
  }
  accionesMenu.push_back(std::move(accion));
  AnadirEntradaMenu(tipo, texto, &EjecutarAccionMenu, this, &accionesMenu.back());
}

const RegEntradaMenu* CDlgBase::EntradaMenu(int indice) const {
  if (indice < 0 || indice >= entradasMenu.ObtenerNumElementos()) return nullptr;
  return const_cast<CVectorBloques<RegEntradaMenu>&>(entradasMenu).ObtenerElemento(indice);
}

bool CDlgBase::DefinicionMenuValida() {
  int construidos = 1;  // the top-level menu
  int profundidad = 1;
  for (int i = 0; i < entradasMenu.ObtenerNumElementos(); ++i) {
    const int tipo = entradasMenu.ObtenerElemento(i)->tipo;
    if (tipo == ENTRADA_INICIO_SUBMENU) {
      if (++construidos > MAX_MENUS) return false;
      ++profundidad;
    } else if (tipo == ENTRADA_FIN_SUBMENU) {
      // An end at the top level has no enclosing menu to attach its submenu to.
      if (profundidad <= 1) return false;
      --profundidad;
    }
  }
  return true;
}

void CDlgBase::ConstruirSubmenu(int* posicion, CVectorBloques<int>* pila) {
  ConstruirMenuEntradas(&entradasMenu, posicion, pila, menus, &numMenus, [] {
    return new CMenuEmergente(g_ColorLetraPopup, g_ColorFondoPopup, g_ColorBarraTitulo,
                              g_ColorLetraBarraTitulo, g_TipoLetraPopup, g_TamanoLetraPopup);
  });
}

void CDlgBase::MostrarMenu() {
  if (numMenus > 0 || entradasMenu.ObtenerNumElementos() == 0) return;
  // A definition that would overflow the table of 25 menus, or that closes a
  // submenu it never opened, is refused: nothing is built or shown.
  if (!DefinicionMenuValida()) return;
  int posicion = 0;
  CVectorBloques<int> pila(128);
  ConstruirSubmenu(&posicion, &pila);
  CPoint punto = ultimoPunto;
  ClientToScreen(&punto);
  // Tracking returns when the menu has closed, the tap that closed it taken by the menu
  // itself: the flag covers only the tracking, so that the next tap on the screen acts.
  menuMostrado = true;
  menus[0]->TrackPopupMenu(TPM_CENTERALIGN, punto.x, punto.y, this);
  menuMostrado = false;
}

void CDlgBase::EjecutarEntradaMenu(int idComando) {
  for (int i = 0; i < entradasMenu.ObtenerNumElementos(); ++i) {
    RegEntradaMenu* entrada = entradasMenu.ObtenerElemento(i);
    if (entrada->tipo != ENTRADA_COMANDO || entrada->id != idComando) continue;
    if (entrada->callback) entrada->callback(entrada->contexto, entrada->parametro, entrada);
    menuMostrado = false;
    return;
  }
}
