/*
 * Lets the user identify a vertex on a modal plan view and copies it out for the caller. The
 * preparation function is registered before DoModal, and the selection is read afterwards, while
 * the dialog object that holds the view still exists.
 */
#include "stakeout/SeleccionPlano.h"

#include <cstdio>

#include "planview/mapa/DlgVistaGraficaCompleta.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/GraficoReplanteo.h"

namespace {
// The information toggle of the bar (released / pressed bitmaps).
constexpr int kBmpInformacion = 518, kBmpInformacionPulsado = 519;
}  // namespace

void PrepararVistaSeleccionPlano(CVistaMapa* vista, void* /*dato*/) {
  static const int kElementos[] = {DIBUJO_DXF, DIBUJO_SHAPE, DIBUJO_WMS, DIBUJO_PUNTOS,
                                   DIBUJO_BASES};
  // The count must match the entries of kElementos.
  DibujarProyectoReplanteo(vista, kElementos, 5);
  vista->CrearBotonesBarra();
  vista->AnadirBotonBarra(kBmpInformacion, kBmpInformacionPulsado, &CVistaMapa::AlPulsarInformacion,
                          vista, nullptr, true, true);
  vista->MostrarBarra();
  vista->PrepararVista();
  vista->Regenerar();
}

int ElegirVerticeEnPlano(RegPuntoInfoEntidad* vertice, char* descripcion, std::size_t tam) {
  CDlgVistaGraficaCompleta vista(nullptr);
  vista.FijarAccion(&PrepararVistaSeleccionPlano, nullptr);
  vista.FijarRefrescoEstado(false);
  if (vista.DoModal() != IDOK) return -1;
  RegInfoEntidad info;
  // The index is checked against the entity's own vertices before one is fetched; a result of 0 or
  // -1 leaves both outputs untouched.
  if (!vista.Vista().ObtenerSeleccion(info) || info.indice < 0 ||
      info.indice >= info.puntos.ObtenerNumElementos()) {
    return 0;
  }
  *vertice = *info.puntos.ObtenerElemento(info.indice);
  // The description is optional and is cut to `tam` bytes, terminator included.
  if (descripcion) std::snprintf(descripcion, tam, "%s", info.texto);
  return 1;
}
