#include "core/Sonidos.h"

#include <cstdio>

#include "core/Ficheros.h"
#include "core/Rutas.h"
#include "platform/base/system.h"

void ReproducirSonido(const char* nombre) {
  char ruta[TAM_RUTA * 2];
  std::snprintf(ruta, sizeof ruta, "%s%s", g_CarpetaSonidos, nombre ? nombre : "");
  if (ExisteFicheroTexto(ruta))
    PlaySound(ruta);
  else
    PitidoAviso(PITIDO_PREGUNTA);
}

void PitidoAviso(int tipo) { MessageBeep(static_cast<UINT>(tipo)); }
