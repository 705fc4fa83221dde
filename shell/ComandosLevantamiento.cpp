/*
 * Runs the survey and stake-out commands and supplies the tables that tie them to their menus. A
 * handler makes its checks first and returns as soon as one fails, before any screen opens. It
 * then runs a screen modally, either a dialog built here or one reached by its number through
 * EjecutarPantallaMenu. Handlers that make the station check finish with DetenerLecturaRC, except
 * the stake-out row that turns it off. The two calculation commands work from the project's files
 * instead and need no current station. The handlers share the current station through globals such
 * as g_NombreEstacion and g_EstacionOrientada.
 */
#include "shell/ComandosLevantamiento.h"

#include "collection/DlgLecturaPuntos.h"
#include "collection/DlgListado.h"
#include "collection/EntradasRecogida.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/pantallas/DlgRobotizadoGiro.h"
#include "platform/ui/afxwin.h"
#include "project/CalculosLecturas.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "setup/pantallas/DlgInterseccionInversa.h"
#include "setup/pantallas/DlgSistemaProyeccion.h"
#include "shell/ComandoLecturaEstaciones.h"
#include "shell/ComprobacionEstacion.h"
#include "shell/PantallasMenu.h"

namespace {

// Results of the orientation screen that set up no station: abandoned and cancelled.
constexpr int ORIENTACION_ABANDONADA = -2000;
// The value of Windows' IDCANCEL, compared both with DoModal results and with what
// EjecutarOrientacion returns.
constexpr int PANTALLA_CANCELADA = 2;

// What every measuring command does after its screen: a remote-controlled instrument stops
// its continuous reading.
void DetenerLecturaRC() {
  // An instrument without remote control gets no stop command, so callers need not test for it
  // themselves.
  if (EquipoSoportaRC2()) EquipoDetieneLectura();
}

// The station must have coordinates for the surveys that compute them: else (2,7,7).
int ExigirEstacionOrientada() {
  // PerfilTransversal makes its station check without demanding coordinates, so there this test is
  // what refuses a station that has none.
  if (g_EstacionOrientada) return 1;
  MostrarMensajeError(ObtenerMensaje(2, 7, 7));
  return 0;
}

void LecturaPuntos(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  // With 0 a station without coordinates is accepted: raw readings can be stored before the
  // station is computed. On success libro holds the field book's path, which the screen needs
  // before DoModal.
  if (!ComprobarEstacion(libro, 0)) return;
  CDlgLecturaPuntos pantalla(ventana);
  pantalla.FijarFicheroLecturas(libro);
  pantalla.DoModal();
  DetenerLecturaRC();
}

void LecturaEstaciones(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  if (!ComprobarEstacion(libro, 0)) return;
  EjecutarLecturaEstaciones(ventana, libro);
  DetenerLecturaRC();
}

void SesionPerfil(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  // The order matters: ComprobarEstacion may run the orientation screen, and g_EstacionOrientada
  // is read only after that.
  if (!ComprobarEstacion(libro, 1) || !ExigirEstacionOrientada()) return;
  EjecutarPantallaMenu(PANTALLA_SESION_PERFIL, ventana, "", 0);
  DetenerLecturaRC();
}

void PerfilTransversal(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  // Tested ahead of the station check, so that with no project open the user is not led into
  // setting up a station.
  if (!ComprobarProyectoAbierto()) return;
  if (!ComprobarEstacion(libro, 0) || !ExigirEstacionOrientada()) return;
  EjecutarPantallaMenu(PANTALLA_PERFIL_TRANSVERSAL, ventana, "", 0);
  DetenerLecturaRC();
}

// Chains two screens: the projection system chosen in the first is handed to the second together
// with the station's name and instrument height. Cancelling the first skips the second, but the
// continuous reading is stopped either way.
void InterseccionInversa(CDlgBase*, int) {
  char libro[TAM_RUTA];
  if (!ComprobarEstacion(libro, 0)) return;
  CDlgSistemaProyeccion sistema(nullptr);
  if (sistema.DoModal() != PANTALLA_CANCELADA) {
    CDlgInterseccionInversa pantalla(nullptr);
    pantalla.FijarEstacion(g_NombreEstacion, g_AlturaInstrumento);
    pantalla.FijarSistemaProyeccion(sistema.Resultado());
    pantalla.DoModal();
  }
  DetenerLecturaRC();
}

// The points of the chosen stations, computed from the field book, listed; the station list
// again until it is left.
void CalculoPuntos(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  if (!ObtenerFicheroLecturas(libro)) return;
  for (;;) {
    CDlgListado estaciones(ventana);
    estaciones.EstablecerFichero(LISTADO_ESTACIONES_CON_BASE, libro);
    estaciones.ActivarSeleccion();
    if (estaciones.DoModal() != IDOK) return;
    // The choice is copied into a list of this function's own, and the computation works on that
    // copy and not on the dialog's list. Accepting the station list with nothing chosen ends the
    // command, just as cancelling it does.
    CVectorBloques<RegBase> elegidas(16);
    const CVectorBloques<RegBase>& lista = estaciones.BasesEstacionesElegidas();
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i) elegidas.Anadir(*lista.ConsultarElementoExistente(i));
    if (elegidas.ObtenerNumElementos() == 0) return;
    CVectorBloques<RegPunto> puntos(128);
    {
      // The inner block limits the wait cursor to the computation: its destructor restores the
      // normal cursor before the result list or the error box appears.
      CWaitCursor espera;
      CalcularPuntosDeEstaciones(&elegidas, libro, &puntos);
    }
    if (puntos.ObtenerNumElementos() > 0) {
      CDlgListado resultado(ventana);
      resultado.EstablecerLista(LISTADO_LISTA_PUNTOS, puntos);
      resultado.ActivarBotonResultado();
      resultado.DoModal();
    } else {
      // Stations that yield no points do not end the command; after the box the loop offers the
      // station list again.
      MostrarMensajeError(ObtenerMensaje(2, 7, 11));
    }
  }
}

// Opens the station calculation only when there is something to compute: a bases file with bases,
// a field book with readings, and among those readings at least one station with a base. Each
// missing piece has its own message, and the lists read here serve for the checks alone, since the
// screen is given just the field book's path.
void CalculoEstaciones(CDlgBase*, int) {
  char bases[TAM_RUTA], libro[TAM_RUTA];
  CVectorBloques<RegBase> listaBases(64);
  // The || chain stops at the first failure, so the file is read only once its path is known, and
  // the list is counted only after it was read.
  if (!ObtenerFicheroBases(bases) || !LeerListaBases(&listaBases, bases) ||
      listaBases.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 77));
    return;
  }
  CVectorBloques<RegLectura> lecturas(256);
  if (!ObtenerFicheroLecturas(libro) || !LeerListaLecturas(&lecturas, libro) ||
      lecturas.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 78));
    return;
  }
  CVectorBloques<RegLectura> conBase(16);
  if (!ListarEstacionesConBase(&lecturas, &conBase) || conBase.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 79));
    return;
  }
  EjecutarPantallaMenu(PANTALLA_CALCULO_ESTACIONES, nullptr, libro, 0);
}

// ---- Stake-out: the station check with coordinates first ----

template <int Pantalla, int Valor = 0, bool DetenerRC = true>
void Replanteo(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  // With 1 the station must have coordinates, because stake-out works from known positions. The
  // path returned in libro is not passed on to the screen.
  if (!ComprobarEstacion(libro, 1)) return;
  EjecutarPantallaMenu(Pantalla, ventana, "", Valor);
  if (DetenerRC) DetenerLecturaRC();
}

// Stake-out along an alignment: like Replanteo, but an alignment file must also be obtained, and
// its path travels to the screen as the text argument. Without that file no screen opens.
template <int Pantalla>
void ReplanteoEje(CDlgBase* ventana, int) {
  char libro[TAM_RUTA], eje[TAM_RUTA];
  if (!ComprobarEstacion(libro, 1)) return;
  if (!ObtenerFicheroEje(eje, 1)) return;
  EjecutarPantallaMenu(Pantalla, ventana, eje, 0);
  DetenerLecturaRC();
}

void PuntosSobreSeccion(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  if (!ComprobarEstacion(libro, 1)) return;
  CVectorBloques<RegCadena> transversales(10);
  // A failed read of the cross-section list and an empty list are treated alike: the same warning,
  // and no screen.
  if (!ObtenerListaTransversales(&transversales) || transversales.ObtenerNumElementos() == 0) {
    MostrarAviso(ObtenerMensaje(1, 7, 164));
    return;
  }
  EjecutarPantallaMenu(PANTALLA_PUNTOS_SOBRE_SECCION, ventana, "", 0);
  DetenerLecturaRC();
}

void GiroRobotizado(CDlgBase* ventana, int) {
  char libro[TAM_RUTA];
  if (!ComprobarEstacion(libro, 0)) return;
  CDlgRobotizadoGiro pantalla(ventana);
  pantalla.DoModal();
  DetenerLecturaRC();
}

// Turns a screen number into a plain function without arguments, the form the table rows take for
// a condition. Each number used gives a function of its own.
template <int Pantalla>
int Hay() {
  return HayPantallaMenu(Pantalla);
}
// The second condition of some stake-out rows: 0 while the instrument supports remote control, 1
// otherwise.
int NoRC() { return EquipoSoportaRC2() ? 0 : 1; }

// The handlers run directly from these rows, so each must make its own checks. The rows whose
// screen is opened by number carry the Hay condition for that same number; keep the two in step
// when a screen changes.
const RegEntradaTablaMenu kMenuLevantamiento[] = {
    FilaTitulo(2, 0, 40),
    FilaComando(2, 0, 41, 0, &ComandoEstablecerEstacion),
    FilaSeparador(),
    FilaComando(2, 0, 42, 0, &LecturaPuntos),
    FilaComando(2, 0, 43, 0, &LecturaEstaciones),
    FilaSeparador(),
    FilaComando(2, 0, 30, 0, &SesionPerfil, &Hay<PANTALLA_SESION_PERFIL>),
    FilaComando(2, 0, 119, 1, &PerfilTransversal, &Hay<PANTALLA_PERFIL_TRANSVERSAL>),
    FilaSeparador(),
    FilaComando(2, 0, 44, 0, &InterseccionInversa),
    FilaComando(2, 0, 45, 0, &CalculoPuntos),
    FilaComando(2, 0, 46, 0, &CalculoEstaciones, &Hay<PANTALLA_CALCULO_ESTACIONES>),
};

// The alignment rows use ReplanteoEje, the others Replanteo or their own handler. From the heads
// and feet screen down to the last row, each row also carries NoRC.
const RegEntradaTablaMenu kMenuReplanteo[] = {
    FilaTitulo(2, 0, 50),
    FilaComando(2, 0, 41, 0, &ComandoEstablecerEstacion),
    FilaSeparador(),
    FilaComando(2, 0, 51, 0, &Replanteo<PANTALLA_REPLANTEO_PUNTOS>, &Hay<PANTALLA_REPLANTEO_PUNTOS>),
    FilaComando(2, 0, 52, 0, &Replanteo<PANTALLA_PUNTOS_NORMALES>, &Hay<PANTALLA_PUNTOS_NORMALES>),
    // The line mode of the same screen; a remote-controlled instrument keeps reading.
    FilaComando(2, 0, 53, 0, &Replanteo<PANTALLA_PUNTOS_NORMALES, 1, false>,
                &Hay<PANTALLA_PUNTOS_NORMALES>),
    FilaComando(2, 0, 54, 0, &Replanteo<PANTALLA_INTERSECCION_LINEAS>,
                &Hay<PANTALLA_INTERSECCION_LINEAS>),
    FilaSeparador(),
    FilaComando(2, 0, 55, 0, &ReplanteoEje<PANTALLA_PK_DESPLAZAMIENTO>,
                &Hay<PANTALLA_PK_DESPLAZAMIENTO>),
    FilaComando(2, 0, 56, 0, &ReplanteoEje<PANTALLA_PK_CODIGO>, &Hay<PANTALLA_PK_CODIGO>),
    FilaComando(2, 0, 57, 0, &ReplanteoEje<PANTALLA_CABEZAS_PIES>, &Hay<PANTALLA_CABEZAS_PIES>,
                &NoRC),
    FilaComando(2, 0, 59, 0, &Replanteo<PANTALLA_SECCION_SENCILLA>,
                &Hay<PANTALLA_SECCION_SENCILLA>, &NoRC),
    FilaComando(2, 0, 120, 0, &Replanteo<PANTALLA_CONTROL_TALUD>, &Hay<PANTALLA_CONTROL_TALUD>,
                &NoRC),
    FilaComando(2, 0, 60, 0, &PuntosSobreSeccion, &Hay<PANTALLA_PUNTOS_SOBRE_SECCION>, &NoRC),
};

const RegEntradaTablaMenu kMenuGiroRobotizado[] = {
    FilaComando(2, 10, 52, 0, &GiroRobotizado),
};

const RegEntradaTablaMenu kMenuBusquedaTracking[] = {
    FilaComando(2, 10, 53, 0, &ComandoBusquedaTracking),
};

}  // namespace

// Also serves as the first command of both menus. It makes no station check, since it is the
// command that sets the station.
void ComandoEstablecerEstacion(CDlgBase*, int) {
  const int resultado = EjecutarOrientacion();
  if (resultado == ORIENTACION_ABANDONADA || resultado == PANTALLA_CANCELADA) return;
  char libro[TAM_RUTA] = "";
  // Only 1 counts as a field book. No book (0) and an unreadable project (negative) both pass 0
  // on, with the station already set up.
  const int hayLibro = ObtenerComponenteProyecto(libro, COMPONENTE_LECTURAS, g_RutaProyecto) == 1;
  RegistrarEstacionEnLecturas(libro, hayLibro ? 1 : 0);
}

// The pause and the resume must stay paired around the search, or the screen would be left without
// its live reading. The screen is used without a null test, so callers must pass one.
void ComandoBusquedaTracking(CDlgBase* pantalla, int) {
  pantalla->PausarLectura();
  EquipoLocalizarPrismaTracking();
  pantalla->ReanudarLectura();
}

// The row count goes through n, which must not be null. The table has static storage, so the
// pointer stays valid for the whole run and is not to be freed.
const RegEntradaTablaMenu* TablaMenuLevantamiento(int* n) {
  *n = NumFilas(kMenuLevantamiento);
  return kMenuLevantamiento;
}
const RegEntradaTablaMenu* TablaMenuReplanteo(int* n) {
  *n = NumFilas(kMenuReplanteo);
  return kMenuReplanteo;
}
const RegEntradaTablaMenu* TablaMenuGiroRobotizado(int* n) {
  *n = NumFilas(kMenuGiroRobotizado);
  return kMenuGiroRobotizado;
}
const RegEntradaTablaMenu* TablaMenuBusquedaTracking(int* n) {
  *n = NumFilas(kMenuBusquedaTracking);
  return kMenuBusquedaTracking;
}
