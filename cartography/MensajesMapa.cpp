#include "cartography/MensajesMapa.h"

#include "core/CatalogoMensajes.h"
#include "core/FormatosCatalogo.h"

const char* TextoMapa(int grupo, int indice) {
  return ObtenerMensaje(0, grupo, indice);
}

const char* NombreCapaMapa(int indice) {
  return TextoMapa(4, indice);
}

const char* FormatoMapa(int grupo, int indice, const char* conversiones, const char* porDefecto) {
  const char* formato = TextoMapa(grupo, indice);
  return FormatoCatalogoValido(formato, conversiones) ? formato : porDefecto;
}
