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

BOOL CMenuEmergente::AnadirEntradaAMenu(UINT id, const char* texto) {
  return AppendMenu(MF_STRING, id, texto);
}
