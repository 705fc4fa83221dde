#include "shell/MenusPrincipales.h"

#include <cstdint>
#include <cstdio>

#include "collection/DlgCalculoReferencias.h"
#include "collection/DlgLectura.h"
#include "core/CatalogoMensajes.h"
#include "shell/ComprobacionEstacion.h"
#include "shell/DlgAcercaDe.h"
#include "shell/DlgInformacionSistema.h"
#include "shell/DlgMenuPrincipal.h"

namespace {

// The row of the table behind each command entry of the menu built last, with the menu's
// value: an entry's parametro points here. Rebuilt at every tap, read on the user-interface
// thread only.
struct ComandoElegido {
  const RegEntradaTablaMenu* entrada;
  int valor;
};
constexpr int MAX_COMANDOS_MENU = 128;
ComandoElegido g_comandos[MAX_COMANDOS_MENU];

void EjecutarComando(void* contexto, void* parametro, RegEntradaMenu*) {
  auto* ventana = static_cast<CDlgBase*>(contexto);
  const auto* elegido = static_cast<const ComandoElegido*>(parametro);
  elegido->entrada->comando(ventana, elegido->valor);
  ActualizarTituloPrincipal(ventana);
}

// A screen built on the stack with the main window as parent, run modally.
template <class Pantalla>
void AbrirPantalla(CDlgBase* ventana, int) {
  Pantalla pantalla(ventana);
  pantalla.DoModal();
}

constexpr RegEntradaTablaMenu kMenuUtilidades[] = {
    {ENTRADA_TITULO, 2, 0, 110, nullptr, 0, nullptr, nullptr},
    {ENTRADA_COMANDO, 2, 0, 111, nullptr, 0, nullptr, &AbrirPantalla<CDlgCalculoReferencias>},
    {ENTRADA_SEPARADOR, 0, 0, 0, nullptr, 0, nullptr, nullptr},
    {ENTRADA_COMANDO, 2, 0, 112, nullptr, 0, nullptr, &AbrirPantalla<CDlgLectura>},
    // Sending the station waits for the instrument link to send the instrument height.
    {ENTRADA_COMANDO, 2, 0, 113, nullptr, 0, nullptr, nullptr},
    {ENTRADA_COMANDO, 2, 0, 114, nullptr, 0, nullptr, &AbrirPantalla<CDlgInformacionSistema>},
    {ENTRADA_SEPARADOR, 0, 0, 0, nullptr, 0, nullptr, nullptr},
    {ENTRADA_COMANDO, 2, 0, 117, nullptr, 0, nullptr, &AbrirPantalla<CDlgAcercaDe>},
};

}  // namespace

void TextoEntradaMenu(const RegEntradaTablaMenu& entrada, char* texto, int tam) {
  if (entrada.tipo == ENTRADA_SEPARADOR)
    std::snprintf(texto, tam, "%s", "");
  else if (entrada.textoFijo)
    std::snprintf(texto, tam, "%s", entrada.textoFijo);
  else
    std::snprintf(texto, tam, entrada.conBlanco ? " %s" : "%s",
                  ObtenerMensaje(entrada.fichero, entrada.grupo, entrada.indice));
}

void ConstruirMenuDesdeTabla(CDlgBase* ventana, const RegEntradaTablaMenu* tabla, int n, int valor) {
  ventana->VaciarMenu();
  int comandos = 0;
  for (int i = 0; i < n; ++i) {
    const RegEntradaTablaMenu& entrada = tabla[i];
    if (entrada.condicion && !entrada.condicion()) continue;
    char texto[TAM_BUFFER_MENSAJE];
    TextoEntradaMenu(entrada, texto, sizeof texto);
    if (entrada.tipo == ENTRADA_COMANDO && entrada.comando && comandos < MAX_COMANDOS_MENU) {
      g_comandos[comandos] = {&entrada, valor};
      ventana->AnadirEntradaMenu(entrada.tipo, texto, &EjecutarComando, ventana,
                                 &g_comandos[comandos++]);
    } else {
      ventana->AnadirEntradaMenu(entrada.tipo, texto, nullptr, nullptr, nullptr);
    }
  }
  ventana->MostrarMenu();
}

const RegEntradaTablaMenu* TablaMenuUtilidades(int* n) {
  *n = static_cast<int>(sizeof kMenuUtilidades / sizeof kMenuUtilidades[0]);
  return kMenuUtilidades;
}

void MostrarMenuUtilidades(void* contexto, void* parametro, RegElementoVentana*) {
  int n = 0;
  const RegEntradaTablaMenu* tabla = TablaMenuUtilidades(&n);
  ConstruirMenuDesdeTabla(static_cast<CDlgBase*>(contexto), tabla, n,
                          static_cast<int>(reinterpret_cast<std::intptr_t>(parametro)));
}

void InstalarMenusPrincipales() {
  FijarConstructorMenuPrincipal(MENU_UTILIDADES, &MostrarMenuUtilidades);
}
