#include "cartography/InfoEntidad.h"

#include "core/Textos.h"

void RegInfoEntidad::Vaciar() {
  texto[0] = '\0';
  puntos.Vaciar();
  indice = -1;
  x = COORDENADA_INFO_NULA;
  y = COORDENADA_INFO_NULA;
}

void RegInfoEntidad::FijarTexto(const char* nuevo) {
  CopiarTextoAcotado(texto, TAM_TEXTO_INFO_ENTIDAD, nuevo);
}

int RegInfoEntidad::AnadirPunto(const char* nombre, double px, double py, double pz,
                                const char* textoPunto) {
  RegPuntoInfoEntidad p{};
  CopiarTextoAcotado(p.nombre, TAM_TEXTO_PUNTO_INFO, nombre);
  p.x = px;
  p.y = py;
  p.z = pz;
  CopiarTextoAcotado(p.texto, TAM_TEXTO_PUNTO_INFO, textoPunto);
  return puntos.Anadir(p);
}
