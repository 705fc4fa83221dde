// Takes out again what the program's start-up installs behind its settable entries (its
// screens, selectors, browsers and drawings), so that a test that installed them leaves
// the tests after it in the same process as they would find a fresh one.
#pragma once

#include "alignment/ventanas/DlgEdicionEjes.h"
#include "collection/DlgEdicionLevantamiento.h"
#include "collection/EntradasTomaDatos.h"
#include "core/SeleccionFichero.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/InicioEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracion.h"
#include "legacy/screens/DlgPuntos.h"
#include "legacy/screens/PantallaCalculoEstaciones.h"
#include "legacy/screens/PantallasGestores.h"
#include "planview/mapa/EntradasVistaMapa.h"
#include "project/ComandosProyecto.h"
#include "project/Proyecto.h"
#include "project/SimbologiaCodigos.h"
#include "roadstakeout/EntradasReplanteoCarretera.h"
#include "setup/pantallas/PantallasExternas.h"
#include "shell/PantallasMenu.h"
#include "stakeout/EntradasReplanteo.h"
#include "tools/ControlCodigos.h"
#include "tools/EntradasHerramientas.h"
#include "tools/PantallasCalculo.h"
#include "tools/SelectoresTablas.h"
#include "tools/tablas/EntradasTablas.h"

namespace pruebas_shell {

// Empties the entries one by one by setting them to null, the same way the fixtures clear theirs
// in TearDown. They are process-wide, so whatever is not reset here stays in place for the tests
// that follow: a new entry installed at start-up needs its own line in this function, unless one
// of the two loops already covers it.
inline void QuitarEntradasPrograma() {
  FijarPantallaEleccionEquipo(nullptr);
  FijarPantallaConfiguracionEquipo(nullptr);
  FijarNavegadorFicheros(nullptr);
  FijarImportadorDibujo(nullptr);
  FijarPantallaConexionRC(nullptr);
  FijarDialogoIntroducirValor(nullptr);
  FijarDialogoSimboloFuente(nullptr);
  FijarCargadorFuentes(nullptr);
  // These operations are installed together as one record, so an empty record does the work that
  // null does for a single entry.
  FijarOperacionesProyecto(RegOperacionesProyecto{});
  FijarPantallaLecturaManual(nullptr);
  FijarPantallaIntroducirValor(nullptr);
  FijarPantallaTomaDatos(nullptr);
  FijarPantallaAjustesEquipo(nullptr);
  FijarPantallaTablaBases(nullptr);
  FijarPantallaOrientacionRemota(nullptr);
  // One call clears two entries.
  FijarPantallasCalculoEstacion(nullptr, nullptr);
  FijarComandoCalculoReferencia(nullptr);
  FijarPantallaVistaLecturas(nullptr);
  FijarCreadorControlCodigos(nullptr);
  FijarSelectorRegistro(nullptr);
  FijarPantallaBusquedaElemento(nullptr);
  FijarBusquedaElementoLecturas(nullptr);
  // Goes through the menu screens by number, so a screen added below NUM_PANTALLAS_MENU is cleared
  // without a change here.
  for (int pantalla = 0; pantalla < NUM_PANTALLAS_MENU; ++pantalla)
    FijarPantallaMenu(pantalla, nullptr);
  // Likewise for the stake-out point readers, one for each number below NUM_PUNTOS_REPLANTEO.
  for (int cual = 0; cual < NUM_PUNTOS_REPLANTEO; ++cual) FijarLectorPuntoReplanteo(cual, nullptr);
  FijarMenuTituloReplanteo(nullptr);
  FijarDialogoAreaPuntos(nullptr);
  FijarPantallaResultadoInterseccion(nullptr);
  // Another group held in one record and emptied as a whole.
  FijarPantallasGestores(RegPantallasGestores{});
  FijarPantallaCalculoEstaciones(nullptr);
  FijarDibujoProyectoVista(nullptr);
  FijarAsignadorSimbologiaPunto(nullptr);
  FijarPantallaBaseDatosCodigos(nullptr);
  FijarPantallaFactorDibujo(nullptr);
  // This entry is a plain global pointer, so it is assigned directly.
  g_AbrirVistaSeccionReplanteo = nullptr;
  FijarDibujoProyectoReplanteo(nullptr);
  FijarSelectorPunto(nullptr);
  FijarSelectorPuntoAnterior(nullptr);
  FijarSelectorPuntoReplanteo(nullptr);
  FijarPantallaCoordenadasReplanteo(nullptr);
  FijarPantallaBaseReplanteo(nullptr);
  FijarSelectorPuntoTabla(nullptr);
  FijarCotaReferenciaSecciones(nullptr);
}

}  // namespace pruebas_shell
