#include "shell/Aplicacion.h"

#include <cstdio>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/Rutas.h"
#include "instrument/AperturaEquipo.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBaseSimple.h"
#include "instrument/InicioEquipo.h"
#include "shell/DlgMenuPrincipal.h"
#include "shell/DlgProyecto.h"
#include "shell/EntradasPrograma.h"

// In the order of their registration, before the application object (this file's
// definitions are initialised in the order they are written).
const UINT g_MensajeComunicacionCAD = RegisterWindowMessage("Comunicacion con VEXDRAW");
const UINT g_MensajeDesconexionBluetooth =
    RegisterWindowMessage("ORV_WM_DESCONEXIONBLUETOOTHMESSAGE");
const UINT g_MensajeDispositivoRespondioBluetooth =
    RegisterWindowMessage("ORV_WM_ONDEVICERESPONDEDBLUETOOTHMESSAGE");
const UINT g_MensajeConsultaTerminadaBluetooth =
    RegisterWindowMessage("ORV_WM_ONINQUIRYCOMPLETEBLUETOOTHMESSAGE");
const UINT g_MensajeDescubrimientoTerminadoBluetooth =
    RegisterWindowMessage("ORV_WM_ONDISCOVERYCOMPLETEBLUETOOTHMESSAGE");

CAplicacion g_Aplicacion;

namespace {

// The catalogues in the order they are loaded and freed.
constexpr int kOrdenCatalogos[] = {0, 2, 3, 1};

// Exit statuses of the program.
constexpr int SALIDA_NORMAL = 0;    // the user quit or cancelled a start-up screen
constexpr int SALIDA_SIN_SEGUIR = 1;  // the program cannot go on

// The catalogues, the device, format and Msl folders are the program folder itself.
void FijarCarpetasEnPrograma() {
  for (char* carpeta : {g_CarpetaMensajes, g_CarpetaDispositivos, g_CarpetaFormatos, g_CarpetaMsl,
                        g_CarpetaMslIdioma})
    std::snprintf(carpeta, TAM_RUTA, "%s", g_CarpetaPrograma);
}

void LiberarCatalogos() {
  for (int fichero : kOrdenCatalogos) LiberarFicheroMensajes(fichero);
}

// Every way out of the start-up: the catalogues freed, the exit status set.
BOOL Terminar(int salida) {
  LiberarCatalogos();
  PostQuitMessage(salida);
  return FALSE;
}

// While the configured instrument does not start, the choice screen (notice flag off);
// false when the user gave it up.
bool PrepararEquipo() {
  while (!IniciarEquipo()) {
    CerrarEquipo();
    if (MostrarPantallaEleccionEquipo(0) != IDOK) return false;
  }
  return true;
}

}  // namespace

CAplicacion::CAplicacion() : CWinApp("OrvZQ") {}
CAplicacion::~CAplicacion() = default;

void TituloInicio(char* titulo, int tamano) {
  char nombre[TAM_RUTA] = "";
  if (g_RutaProyecto[0]) {
    char ruta[TAM_RUTA];
    std::snprintf(ruta, sizeof ruta, "%s", g_RutaProyecto);
    QuitarExtension(ruta);
    ObtenerNombreFichero(nombre, ruta);
  }
  std::snprintf(titulo, static_cast<std::size_t>(tamano), "OrvZQ %s", nombre);
}

BOOL CAplicacion::InitInstance() {
  // The program's screens and operations behind the entries of its subsystems.
  InstalarEntradasPrograma();
  // 1-3. The program folder, the resource folders in it and the four catalogues.
  FijarCarpetaProgramaDesdeModulo();
  FijarCarpetasEnPrograma();
  for (int fichero : kOrdenCatalogos) CargarFicheroMensajesPorIndice(fichero);
  // 4-6. config.ini made ready (its reader shows why it cannot be), the folders set again.
  if (!IniciarConfiguracion()) return Terminar(SALIDA_SIN_SEGUIR);
  FijarCarpetasEnPrograma();
  CargarConfiguracion(&g_Configuracion);
  // 7. The keyboard on focus of the small screens follows the configuration.
  g_TecladoAlFocoSimple = g_Configuracion->tecladoAlFoco ? 1 : 0;
  // 8. The instrument, or the user's choice of another.
  if (!PrepararEquipo()) return Terminar(SALIDA_NORMAL);
  // 9. A project must be opened.
  CDlgProyecto proyecto(nullptr);
  if (proyecto.DoModal() != RESULTADO_PROYECTO_ABIERTO)
    return Terminar(proyecto.ConfiguracionLeida() ? SALIDA_NORMAL : SALIDA_SIN_SEGUIR);
  // 10. The title with the project's name.
  char titulo[TAM_RUTA + 8];
  TituloInicio(titulo, sizeof titulo);
  // 11. An instrument that finds the prism while tracking is set up first.
  if (EquipoTieneLocalizarPrismaTracking()) MostrarPantallaConfiguracionEquipo();
  // 12. The main window, until the user quits.
  {
    CDlgMenuPrincipal principal(nullptr);
    m_pMainWnd = &principal;
    principal.Configurar(titulo);
    principal.DoModal();
    m_pMainWnd = nullptr;
  }
  // 13.
  return Terminar(SALIDA_NORMAL);
}
