#include "instrument/MenuEmergente.h"

#include <cstring>

RegEntradaMenu::RegEntradaMenu(int tipoEntrada, const char* textoEntrada, CallbackMenu cb,
                               void* ctx, void* param)
    : tipo(tipoEntrada), callback(cb), contexto(ctx), parametro(param) {
  std::strncpy(texto, textoEntrada ? textoEntrada : "", MAX_TEXTO_ENTRADA);
  texto[MAX_TEXTO_ENTRADA] = '\0';
}

CMenuEmergenteBase::~CMenuEmergenteBase() {
  DestroyMenu();
}

CMenuEmergente::CMenuEmergente(COLORREF letra, COLORREF fondo, COLORREF barraTitulo,
                               COLORREF letraTitulo, const char*, int)
    : colorLetra(letra),
      colorFondo(fondo),
      colorBarraTitulo(barraTitulo),
      colorLetraTitulo(letraTitulo) {
  CreatePopupMenu();
}

namespace {

// An entry shows its text from its first letter: the blank some tables put in front of a
// text would show as a stray indent on the handheld's narrow menus.
const char* SinBlancosDelante(const char* texto) {
  if (!texto) return "";
  while (*texto == ' ') ++texto;
  return texto;
}

}  // namespace

BOOL CMenuEmergente::AnadirEntradaAMenu(UINT id, const char* texto) {
  return AppendMenu(MF_STRING, id, SinBlancosDelante(texto));
}

void ConstruirMenuEntradas(CVectorBloques<RegEntradaMenu>* entradas, int* posicion,
                           CVectorBloques<int>* pila, CMenuEmergente** menus, int* numMenus,
                           const std::function<CMenuEmergente*()>& crear) {
  if (*numMenus >= MAX_MENUS) return;
  const int indice = (*numMenus)++;
  menus[indice] = crear();
  pila->Anadir(indice);
  const int n = entradas->ObtenerNumElementos();
  while (*posicion < n) {
    RegEntradaMenu* entrada = entradas->ObtenerElemento(*posicion);
    switch (entrada->tipo) {
      case ENTRADA_COMANDO:
        // A command with nothing to run is shown greyed: it cannot be chosen.
        if (entrada->callback)
          menus[indice]->AnadirEntradaAMenu(static_cast<UINT>(entrada->id), entrada->texto);
        else
          menus[indice]->AppendMenu(MF_STRING | MF_GRAYED, static_cast<UINT>(entrada->id),
                                    SinBlancosDelante(entrada->texto));
        ++*posicion;
        break;
      case ENTRADA_SEPARADOR:
        menus[indice]->AppendMenu(MF_SEPARATOR, ID_SEPARADOR_MENU, "");
        ++*posicion;
        break;
      case ENTRADA_INICIO_SUBMENU:
        ++*posicion;
        ConstruirMenuEntradas(entradas, posicion, pila, menus, numMenus, crear);
        ++*posicion;  // past the submenu's end entry
        break;
      case ENTRADA_FIN_SUBMENU: {
        const int altura = pila->ObtenerNumElementos();
        if (altura >= 2) {
          const int debajo = *pila->ObtenerElemento(altura - 2);
          menus[debajo]->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menus[indice]->m_hMenu),
                                    SinBlancosDelante(entrada->texto));
        }
        pila->FijarNumElementos(altura - 1);
        return;
      }
      default:  // a title, or an unknown kind: nothing in the menu
        ++*posicion;
        break;
    }
  }
}
