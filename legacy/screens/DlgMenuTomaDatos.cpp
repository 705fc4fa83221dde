// The older data-collection menu.
#include "legacy/screens/DlgMenuTomaDatos.h"

#include <cstdio>

#include "collection/DlgCalculoReferencias.h"
#include "collection/DlgLecturaPuntos.h"
#include "collection/DlgListado.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "legacy/screens/DlgMenuObservaciones.h"
#include "legacy/screens/DlgMenuOrientacion.h"
#include "legacy/screens/DlgObservaciones.h"
#include "legacy/screens/DlgTomaPerfiles.h"
#include "legacy/screens/EstacionLecturasAntigua.h"
#include "legacy/screens/LecturaEstacionesAntigua.h"
#include "legacy/screens/PantallaCalculoEstaciones.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "project/CalculosLecturas.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "resources/dialogos/MenusTomaDatos.h"
#include "setup/pantallas/DlgInterseccionInversa.h"
#include "setup/pantallas/DlgOrientacion.h"
#include "setup/pantallas/DlgSistemaProyeccion.h"

namespace {

// The orientation screen: 1 when a station was set up.
int Orientar(CWnd* padre) {
  CDlgOrientacion orientacion(padre);
  const int resultado = static_cast<int>(orientacion.DoModal());
  // Two results mean that no station was set up, the ordinary cancel and the screen's own
  // abandoned code. Testing IDCANCEL alone would take an abandoned orientation for a finished one.
  return resultado != IDCANCEL && resultado != RESULTADO_ABANDONADO;
}

}  // namespace

// Opening decides whether the menu may be used at all: field book, then station, then agreement
// between the two. After that the buttons rely on rutaLecturas and tieneLevantamiento as found on
// opening, and on the station globals, which are tested again at each use because other screens
// can change them.
CDlgMenuTomaDatos::CDlgMenuTomaDatos(CWnd* padre) : CDlgBaseSimple(IDD_MENU_TOMA_DATOS, padre) {}

BOOL CDlgMenuTomaDatos::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(ObtenerMensaje(3, 9, 17));
  SetDlgItemText(IDC_TD_CALCULO_PUNTOS, ObtenerMensaje(3, 9, 12));
  SetDlgItemText(IDC_TD_CALCULO_ESTACIONES, ObtenerMensaje(3, 9, 14));
  SetDlgItemText(IDC_TD_REFERENCIA, ObtenerMensaje(3, 9, 16));
  SetDlgItemText(IDC_TD_ETIQUETA_ESTACION, ObtenerMensaje(3, 9, 6));
  SetDlgItemText(IDC_TD_ETIQUETA_ALTURA, ObtenerMensaje(3, 9, 7));
  if (EquipoSoportaRC2()) IniciarBusquedaPrismaRC();
  // On failure the checks have already called EndDialog, so the station fields are filled only for
  // a menu that stays open.
  if (ComprobarAlAbrir()) MostrarEstacion();
  return TRUE;
}

// The order matters: the field book path must be known before a station can be recorded in it, and
// the record must be written before the last station is compared. Each failing step ends the
// dialog and returns 0.
int CDlgMenuTomaDatos::ComprobarAlAbrir() {
  // Any result other than 1 counts as having no field book, so the flag is strictly 0 or 1 and one
  // message covers every case.
  tieneLevantamiento =
      ObtenerComponenteProyecto(rutaLecturas, COMPONENTE_LECTURAS, g_RutaProyecto) == 1 ? 1 : 0;
  if (!tieneLevantamiento) {
    rutaLecturas[0] = '\0';
    MostrarAviso(ObtenerMensaje(2, 8, 37));
    EndDialog(IDOK);
    return 0;
  }
  // Stays false both when there is no station and when the user declines the current one, so the
  // two cases share the orientation step below.
  bool mantener = false;
  if (HayEstacion()) {
    char pregunta[256];
    std::snprintf(pregunta, sizeof pregunta,
                  "POSICIONAMIENTO ACTUAL\nEstación:%s\nAlt.Aparato:%0.3lf\n"
                  "¿Continuar con este posicionamiento?",
                  g_NombreEstacion, g_AlturaInstrumento);
    mantener = MostrarPregunta(pregunta) != 0;
  } else {
    MostrarMensajeError(ObtenerMensaje(2, 7, 7));
  }
  if (!mantener) {
    // Cleared first, so that a mark left by an earlier set-up does not survive into this
    // orientation.
    g_EstacionNueva = 0;
    if (!Orientar(this)) {
      EndDialog(IDOK);
      return 0;
    }
    // Must come before the last-station check below: a station just set up is not yet in the field
    // book, and the check would otherwise compare its name with the previous station's.
    RegistrarEstacionEnLecturas(rutaLecturas, tieneLevantamiento);
    MostrarEstacion();
  }
  // A station the user chose to keep is checked too. If the current station is A and the field
  // book ends with B, answering yes still closes the menu, because new readings would be stored
  // after B's record.
  if (!EsUltimaEstacion(rutaLecturas, g_NombreEstacion)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 8));
    EndDialog(IDOK);
    return 0;
  }
  return 1;
}

void CDlgMenuTomaDatos::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_TD_OBSERVACIONES, observaciones);
  DDX_Text(dx, IDC_TD_ALTURA, altura);
  DDX_Text(dx, IDC_TD_ESTACION, estacion);
}

void CDlgMenuTomaDatos::MostrarEstacion() {
  if (g_EstacionEstablecida) {
    estacion = g_NombreEstacion;
    altura.Format("%0.3lf", g_AlturaInstrumento);
  } else {
    estacion = ObtenerMensaje(3, 9, 66);
  }
  UpdateData(FALSE);
}

BOOL CDlgMenuTomaDatos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_TD_LECTURA_PUNTOS:
        LecturaPuntos(false);
        return TRUE;
      case IDC_TD_PERFIL_LONGITUDINAL:
        LecturaPuntos(true);
        return TRUE;
      case IDC_TD_LECTURA_ESTACIONES:
        LecturaEstaciones();
        return TRUE;
      case IDC_TD_PERFILES:
        PerfilesTransversales();
        return TRUE;
      case IDC_TD_INVERSA:
        InterseccionInversa();
        return TRUE;
      case IDC_TD_CALCULO_ESTACIONES:
        CalculoEstaciones();
        return TRUE;
      case IDC_TD_CALCULO_PUNTOS:
        CalculoPuntos();
        return TRUE;
      case IDC_TD_REFERENCIA:
        Referencia();
        return TRUE;
      case IDC_TD_LEVANTAMIENTO:
        Levantamiento();
        return TRUE;
      case IDC_TD_OBSERVACIONES:
        Observaciones();
        return TRUE;
      case IDC_TD_POSICIONAMIENTO:
        Posicionamiento();
        return TRUE;
      case IDC_TD_POR_DISTANCIA:
      case IDC_TD_POR_TIEMPO:
      case IDC_TD_STOP_AND_GO:
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Returns at once when a station exists, so the orientation screen appears only when needed. With
// refrescar the menu's fields are updated after a new set-up; the cross-section survey passes
// false and leaves them as they are.
int CDlgMenuTomaDatos::EstacionPrimero(bool refrescar) {
  if (HayEstacion()) return 1;
  if (!Orientar(this)) return 0;
  if (refrescar) MostrarEstacion();
  return 1;
}

// Ordinary points and the longitudinal profile share one reading screen, told apart by its profile
// mode. Only after ordinary readings is an RC2 instrument told to stop.
void CDlgMenuTomaDatos::LecturaPuntos(bool perfil) {
  if (!tieneLevantamiento) {
    MostrarAviso(ObtenerMensaje(2, 8, 37));
    return;
  }
  if (!EstacionPrimero(true)) return;
  CDlgLecturaPuntos lectura(this);
  lectura.FijarFicheroLecturas(rutaLecturas);
  lectura.FijarModoPerfil(perfil ? 1 : 0);
  lectura.DoModal();
  if (!perfil && EquipoSoportaRC2()) EquipoDetieneLectura();
}

void CDlgMenuTomaDatos::LecturaEstaciones() {
  if (!tieneLevantamiento) {
    MostrarAviso(ObtenerMensaje(2, 8, 37));
    return;
  }
  if (!EstacionPrimero(true)) return;
  AbrirLecturaEstaciones(this, rutaLecturas);
  if (EquipoSoportaRC2()) EquipoDetieneLectura();
}

void CDlgMenuTomaDatos::PerfilesTransversales() {
  if (!ComprobarProyectoAbierto()) return;
  if (!EstacionPrimero(false)) return;
  // Having a station does not imply that it is oriented; the two are separate states, and the
  // cross-sections need both.
  if (!g_EstacionOrientada) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 7));
    return;
  }
  CDlgTomaPerfiles perfiles(this);
  perfiles.DoModal();
}

void CDlgMenuTomaDatos::InterseccionInversa() {
  CDlgSistemaProyeccion proyeccion(this);
  // The projection system is asked for first because the resection receives it before it runs.
  // Cancelling here leaves without opening the resection.
  if (proyeccion.DoModal() == IDCANCEL) return;
  CDlgInterseccionInversa inversa(this);
  // The current station name and instrument height are passed on as starting data.
  inversa.FijarEstacion(g_NombreEstacion, g_AlturaInstrumento);
  inversa.FijarSistemaProyeccion(proyeccion.Resultado());
  inversa.DoModal();
  if (EquipoSoportaRC2()) EquipoDetieneLectura();
}

// Loads all three lists before judging them, then reports only the first that is empty: bases,
// readings, stations with a base. The stations are drawn from the readings just loaded, so the
// readings must be read first. The lists are locals passed by address and last only until the
// calculation returns.
void CDlgMenuTomaDatos::CalculoEstaciones() {
  char rutaBases[TAM_RUTA] = "";
  CVectorBloques<RegBase> bases(128);
  if (!ObtenerFicheroBases(rutaBases)) return;
  LeerListaBases(&bases, rutaBases);
  CVectorBloques<RegLectura> lecturas(128), estaciones(128);
  LeerListaLecturas(&lecturas, rutaLecturas);
  ListarEstacionesConBase(&lecturas, &estaciones);
  if (bases.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 77));
  } else if (lecturas.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 78));
  } else if (estaciones.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 79));
  } else {
    EjecutarCalculoEstaciones(rutaBases, &bases, rutaLecturas, &lecturas, &estaciones);
  }
}

// Repeats selection, calculation and result, so several groups of stations can be computed in
// turn. It ends when the selection is cancelled or accepted with no station chosen; a group that
// yields no points only shows a message and returns to the selection.
void CDlgMenuTomaDatos::CalculoPuntos() {
  for (;;) {
    CDlgListado seleccion(this);
    seleccion.EstablecerFichero(LISTADO_ESTACIONES_CON_BASE, rutaLecturas);
    seleccion.ActivarSeleccion();
    if (seleccion.DoModal() != IDOK) return;
    CVectorBloques<RegBase> estaciones(seleccion.BasesEstacionesElegidas());
    if (estaciones.ObtenerNumElementos() == 0) return;
    CVectorBloques<RegPunto> puntos(128);
    {
      // The inner block ends the wait cursor as soon as the calculation is done; without it the
      // hourglass would outlast the work and still be set while the result list is open.
      CWaitCursor espera;
      CalcularPuntosDeEstaciones(&estaciones, rutaLecturas, &puntos);
    }
    if (puntos.ObtenerNumElementos() > 0) {
      CDlgListado listado(this);
      listado.EstablecerLista(LISTADO_LISTA_PUNTOS, puntos);
      listado.ActivarBotonResultado();
      listado.DoModal();
    } else {
      MostrarMensajeError(ObtenerMensaje(2, 7, 11));
    }
  }
}

void CDlgMenuTomaDatos::Referencia() {
  CDlgCalculoReferencias referencias(this);
  referencias.DoModal();
}

// Goes through the chooser, which opens the observation menu only for a project with a bases file.
// Observaciones() opens that same menu directly, without this condition.
void CDlgMenuTomaDatos::Levantamiento() {
  CDlgObservaciones pantalla(this);
  pantalla.DoModal();
}

void CDlgMenuTomaDatos::Observaciones() {
  CDlgMenuObservaciones pantalla(this);
  pantalla.DoModal();
}

void CDlgMenuTomaDatos::Posicionamiento() {
  if (!tieneLevantamiento || !rutaLecturas[0]) {
    MostrarAviso(ObtenerMensaje(2, 8, 37));
    return;
  }
  // The pair 7, 9 selects the message shown if the field book cannot be opened; the observation
  // menu passes 6, 100 for the same failure.
  PosicionarYRegistrar(this, rutaLecturas, 7, 9);
}
