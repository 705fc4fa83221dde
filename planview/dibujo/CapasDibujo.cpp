#include "planview/dibujo/CapasDibujo.h"

#include "cartography/VistaMapaBase.h"
#include "core/CatalogoMensajes.h"

namespace {

struct RegTextoCapa {
  int fichero, grupo, indice;
};

constexpr RegTextoCapa kTextos[] = {
    {0, 4, 134}, {0, 4, 135}, {0, 4, 136}, {0, 4, 137}, {0, 4, 138}, {0, 4, 142}, {0, 4, 143},
    {0, 4, 144}, {0, 4, 145}, {0, 4, 147}, {1, 9, 103}, {1, 9, 104}, {1, 9, 106},
};

void AsegurarEtiquetas(CVistaMapaBase& vista) {
  for (CAPA_DIBUJO capa : {CAPA_DIBUJO_NOMBRES, CAPA_DIBUJO_COTAS, CAPA_DIBUJO_CODIGOS})
    vista.AsegurarCapa(NombreCapaDibujo(capa).c_str());
}

}  // namespace

std::string NombreCapaDibujo(CAPA_DIBUJO capa) {
  const RegTextoCapa& t = kTextos[capa];
  return ObtenerMensaje(t.fichero, t.grupo, t.indice);
}

void AsegurarCapasPuntos(CVistaMapaBase& vista) {
  vista.AsegurarCapa(NombreCapaDibujo(CAPA_DIBUJO_PUNTOS).c_str());
  AsegurarEtiquetas(vista);
}

void AsegurarCapasBases(CVistaMapaBase& vista) {
  vista.AsegurarCapa(NombreCapaDibujo(CAPA_DIBUJO_BASES).c_str());
  AsegurarEtiquetas(vista);
}
