/*
 * Holds one constant table of rows and the commands behind them. When the menu is asked for, the
 * table goes to the shared builder, which tests the conditions and later calls the chosen command
 * with the stake-out screen as its window. Commands that use the instrument here pause the live
 * reading, do their work and resume it, so a new exit path between the two calls must resume as
 * well. The two coordinate rows reach their points through the settable readers instead of the
 * stake-out screens.
 */
#include "shell/MenuTituloReplanteo.h"

#include "collection/DlgCalculoReferencias.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/ajustes/DlgOpciones.h"
#include "instrument/pantallas/DlgCoordenadas.h"
#include "platform/base/system.h"
#include "setup/pantallas/DlgAlturaJalon.h"
#include "setup/pantallas/DlgPrecisionLectura.h"
#include "shell/ComandosLevantamiento.h"
#include "shell/ConfiguracionInstrumento.h"
#include "shell/PantallasMenu.h"

namespace {

constexpr int ID_TEXTO_ESTACION = 1377;
// The instrument settles after the pause before the reference calculation talks to it.
constexpr DWORD ESPERA_CALCULO_REFERENCIAS_MS = 2000;
// An unset coordinate of a stake-out point.
constexpr double COORDENADA_SIN_FIJAR = -99999999.0;

void ActivarTrackingReplanteo(CDlgBase* pantalla, int) {
  pantalla->PausarLectura();
  pantalla->ActivarTracking();
  pantalla->ReanudarLectura();
}

// The coordinates screen for a stake-out point whose three coordinates are all set.
void MostrarCoordenadasPunto(CDlgBase* pantalla, int cual) {
  // All three start unset, so a coordinate the reader leaves alone still counts as missing: with X
  // and Y filled and Z still -99999999, no screen opens. The exact comparison works because the
  // same constant is assigned and tested.
  RegPunto3D punto{COORDENADA_SIN_FIJAR, COORDENADA_SIN_FIJAR, COORDENADA_SIN_FIJAR};
  if (!LeerPuntoReplanteo(cual, &punto)) return;
  if (punto.X == COORDENADA_SIN_FIJAR || punto.Y == COORDENADA_SIN_FIJAR ||
      punto.Z == COORDENADA_SIN_FIJAR)
    return;
  CDlgCoordenadas coordenadas(pantalla);
  coordenadas.punto = punto;
  coordenadas.DoModal();
}
void CoordenadasObjetivo(CDlgBase* pantalla, int) {
  MostrarCoordenadasPunto(pantalla, PUNTO_OBJETIVO_REPLANTEO);
}
void CoordenadasMedido(CDlgBase* pantalla, int) {
  MostrarCoordenadasPunto(pantalla, PUNTO_MEDIDO_REPLANTEO);
}

void ConfiguracionInstrumentoReplanteo(CDlgBase* pantalla, int) {
  pantalla->PausarLectura();
  ConfigurarInstrumento(pantalla);
  pantalla->ReanudarLectura();
}

int ConTracking() { return EquipoTieneActivaTracking(); }
int ConBusquedaTracking() {
  return EquipoTieneActivaTracking() && EquipoTieneLocalizarPrismaTracking();
}
int HayObjetivo() { return HayLectorPuntoReplanteo(PUNTO_OBJETIVO_REPLANTEO); }
int HayMedido() { return HayLectorPuntoReplanteo(PUNTO_MEDIDO_REPLANTEO); }

// The condition right after a command greys its row, while the last one leaves the row out:
// without a design point its coordinates stay visible but grey, and without tracking the tracking
// row is absent. The fixed text carries its own leading blank, as fixed texts are shown unchanged.
const RegEntradaTablaMenu kMenuTituloReplanteo[] = {
    FilaTitulo(2, 0, 50),
    FilaComando(2, 10, 33, 0, &ComandoAlturaJalonReplanteo),
    FilaComando(2, 10, 34, 0, &ComandoPrecisionLecturaReplanteo),
    FilaComandoFijo(" Activar Tracking", &ActivarTrackingReplanteo, nullptr, &ConTracking),
    FilaComando(2, 10, 53, 0, &ComandoBusquedaTracking, nullptr, &ConBusquedaTracking),
    FilaSeparador(),
    FilaComando(2, 10, 35, 0, &CoordenadasObjetivo, &HayObjetivo),
    FilaComando(2, 10, 36, 0, &CoordenadasMedido, &HayMedido),
    FilaComando(2, 0, 103, 0, &ConfiguracionInstrumentoReplanteo),
    FilaSeparador(),
    FilaComando(2, 0, 111, 0, &ComandoCalculoReferenciasReplanteo),
    FilaSeparador(),
    FilaComando(2, 1, 47, 1, &ComandoOpcionesReplanteo),
};

}  // namespace

void ComandoAlturaJalonReplanteo(CDlgBase* pantalla, int) {
  // Tested before the pause, so this early return owes no resume.
  if (!g_Configuracion->conPrisma) {
    MostrarAviso(ObtenerMensaje(2, 10, 37));
    return;
  }
  pantalla->PausarLectura();
  CDlgAlturaJalon altura(pantalla);
  if (altura.DoModal() == IDOK) MostrarDatosEstacion(pantalla->GetDlgItem(ID_TEXTO_ESTACION));
  pantalla->ReanudarLectura();
}

void ComandoPrecisionLecturaReplanteo(CDlgBase* pantalla, int) {
  if (EquipoTieneActivaTracking() && pantalla->TrackingActivo()) pantalla->DesactivarTracking();
  CambiarPrecisionLecturaReplanteo(pantalla);
}

void ComandoCalculoReferenciasReplanteo(CDlgBase* pantalla, int) {
  pantalla->PausarLectura();
  // Blocks the calling thread, and has to stay between the pause and the screen for the instrument
  // to have its time.
  Sleep(ESPERA_CALCULO_REFERENCIAS_MS);
  CDlgCalculoReferencias referencias(pantalla);
  referencias.DoModal();
  pantalla->ReanudarLectura();
}

void ComandoOpcionesReplanteo(CDlgBase* pantalla, int) {
  CDlgOpciones opciones(pantalla);
  opciones.DoModal();
  // Runs whatever result the screen returned, so closing it with cancel also reads the
  // configuration again.
  RecargarConfiguracion();
}

void MostrarMenuTituloReplanteo(CDlgBase* pantalla, int valor) {
  ConstruirMenuDesdeTabla(pantalla, kMenuTituloReplanteo, NumFilas(kMenuTituloReplanteo), valor,
                          0);
}

// The count is written without a null check, so n must point to an int.
const RegEntradaTablaMenu* TablaMenuTituloReplanteo(int* n) {
  *n = NumFilas(kMenuTituloReplanteo);
  return kMenuTituloReplanteo;
}
