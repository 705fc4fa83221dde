/*
 * Connects menu entries and stake-out hooks to the code that serves them.
 * InstalarPantallasPrograma hands over plain function pointers, and a menu entry is then served by
 * the function stored under its screen's constant, called with a parent, a path and a number. The
 * menu functions therefore share one signature, even where they ignore the last two arguments, and
 * return an int, usually the modal result. Nothing here keeps state of its own: a dialog lives on
 * the stack for one call, and the point readers look at the stake-out globals when they are
 * called.
 */
#include "shell/PantallasPrograma.h"

#include "collection/DlgPerfilTransversal.h"
#include "collection/DlgSesionPerfil.h"
#include "roadstakeout/DlgCabezasPies.h"
#include "roadstakeout/DlgControlTalud.h"
#include "roadstakeout/DlgPuntosSobreSeccion.h"
#include "roadstakeout/DlgReplanteoSeccionSencilla.h"
#include "roadstakeout/DlgSeccionSencilla.h"
#include "shell/MenuTituloReplanteo.h"
#include "shell/PantallasMenu.h"
#include "stakeout/DlgSeleccionReplanteoPuntos.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/GraficoReplanteo.h"
#include "tools/DlgAlturaRemota.h"
#include "tools/DlgAnalizarPuntosEje.h"
#include "tools/DlgCalculoEstaciones.h"
#include "tools/DlgCalculoPuntos.h"
#include "tools/DlgComponentes.h"
#include "tools/DlgDistanciaEntrePuntos.h"
#include "tools/DlgFicherosTransversales.h"
#include "tools/DlgHerramientasPuntos.h"
#include "tools/DlgInterseccionCirculos.h"
#include "tools/DlgInterseccionRectaCirculo.h"
#include "tools/DlgMallaPuntos.h"

namespace {

// A screen that needs nothing but its parent, run modally.
template <typename Pantalla>
int EjecutarSencilla(CWnd* padre, const char* /*ruta*/, int /*valor*/) {
  // The dialog is a local, built anew for each call and destroyed on return. The cast narrows
  // DoModal's pointer-sized result to the int of the menu signature.
  Pantalla pantalla(padre);
  return static_cast<int>(pantalla.DoModal());
}

// The point tools ask for the points file and the selection themselves.
int TrasladarPuntos(CWnd* padre, const char*, int) { return ComandoTrasladarPuntos(padre); }
int GirarPuntos(CWnd* padre, const char*, int) { return ComandoGirarPuntos(padre); }

int MallaPuntos(CWnd* padre, const char* ruta, int) {
  CDlgMallaPuntos malla(padre);
  // The path has to be set before DoModal, which does not return until the screen closes.
  malla.FijarFicheroMalla(ruta);
  return static_cast<int>(malla.DoModal());
}

// valor 1: from the alignments menu, the vertical alignment left out.
int CalculoPuntos(CWnd* padre, const char*, int valor) {
  CDlgCalculoPuntos calculo(padre);
  calculo.FijarSinRasante(valor);
  return static_cast<int>(calculo.DoModal());
}

// valor 0: the screen; 1 to 4: one of its commands on the project, the screen not shown.
int FicherosTransversales(CWnd* padre, const char*, int valor) {
  CDlgFicherosTransversales ficheros(padre);
  // Cases 1 to 4 answer 1 once the command has returned, whatever came of it; 0 from the default
  // means valor matched nothing. With valor 3 the delete command runs on the undisplayed dialog
  // and the answer is 1.
  switch (valor) {
    case 0: return static_cast<int>(ficheros.DoModal());
    case 1: ficheros.NuevoFicheroTransversales(); return 1;
    case 2: ficheros.ImportarFicheroTransversales(); return 1;
    case 3: ficheros.BorrarFicheroTransversales(); return 1;
    case 4: ficheros.NuevaSeccionSencilla(); return 1;
    default: return 0;
  }
}

// The cross-section survey: its set-up shown only when the project has what it needs.
int PerfilTransversal(CWnd* padre, const char*, int) {
  CDlgPerfilTransversal pantalla(padre);
  // Answering IDCANCEL makes a failed preparation look to the caller like a screen the user
  // cancelled.
  if (!pantalla.Preparar()) return IDCANCEL;
  return static_cast<int>(pantalla.DoModal());
}

// The station calculation reads the project's bases and field book itself.
int CalculoEstaciones(CWnd* padre, const char*, int) { return ComandoCalculoEstaciones(padre); }

int LeerPuntoObjetivo(RegPunto3D* punto) {
  // An undefined point gives 0 and leaves the caller's record untouched, so punto may be used only
  // after a 1.
  if (!PuntoReplanteoDefinido(g_PuntoObjetivoReplanteo)) return 0;
  *punto = g_PuntoObjetivoReplanteo;
  return 1;
}

int LeerPuntoMedido(RegPunto3D* punto) {
  // Same contract as LeerPuntoObjetivo, for the measured point.
  if (!PuntoReplanteoDefinido(g_PuntoMedidoReplanteo)) return 0;
  *punto = g_PuntoMedidoReplanteo;
  return 1;
}

// Adapts the two-argument title menu to the one-argument hook.
void MenuTituloPrograma(CDlgBase* pantalla) { MostrarMenuTituloReplanteo(pantalla, 0); }

}  // namespace

void InstalarPantallasPrograma() {
  // Each instantiation of EjecutarSencilla is a separate function with the menu's signature, so a
  // screen needing only its parent takes no function of its own.
  FijarPantallaMenu(PANTALLA_COMPONENTES, &EjecutarSencilla<CDlgComponentes>);
  FijarPantallaMenu(PANTALLA_TRASLADAR_PUNTOS, &TrasladarPuntos);
  FijarPantallaMenu(PANTALLA_GIRAR_PUNTOS, &GirarPuntos);
  FijarPantallaMenu(PANTALLA_MALLA_PUNTOS, &MallaPuntos);
  FijarPantallaMenu(PANTALLA_CALCULO_PUNTOS, &CalculoPuntos);
  FijarPantallaMenu(PANTALLA_CALCULOS_RASANTE, &EjecutarSencilla<CDlgCalculos>);
  FijarPantallaMenu(PANTALLA_FICHEROS_TRANSVERSALES, &FicherosTransversales);
  FijarPantallaMenu(PANTALLA_CALCULO_ESTACIONES, &CalculoEstaciones);
  FijarPantallaMenu(PANTALLA_PERFIL_TRANSVERSAL, &PerfilTransversal);
  FijarPantallaMenu(PANTALLA_SESION_PERFIL, &EjecutarSencilla<CDlgSesionPerfil>);
  FijarPantallaMenu(PANTALLA_REPLANTEO_PUNTOS, &EjecutarSencilla<CDlgSeleccionReplanteoPuntos>);
  FijarPantallaMenu(PANTALLA_ANALIZAR_PUNTOS_EJE, &EjecutarSencilla<CDlgAnalizarPuntosEje>);
  FijarPantallaMenu(PANTALLA_ALTURA_REMOTA, &EjecutarSencilla<CDlgAlturaRemota>);
  FijarPantallaMenu(PANTALLA_DISTANCIA_PUNTOS, &EjecutarSencilla<CDlgDistanciaEntrePuntos>);
  FijarPantallaMenu(PANTALLA_INTERSECCION_RECTA_CIRCULO,
                    &EjecutarSencilla<CDlgInterseccionRectaCirculo>);
  FijarPantallaMenu(PANTALLA_INTERSECCION_CIRCULOS, &EjecutarSencilla<CDlgInterseccionCirculos>);
  FijarPantallaMenu(PANTALLA_CABEZAS_PIES, &EjecutarSencilla<CDlgCabezasPies>);
  FijarPantallaMenu(PANTALLA_CONTROL_TALUD, &EjecutarSencilla<CDlgControlTalud>);
  // Readers are registered, not points, so a value is fetched at the moment of asking.
  FijarLectorPuntoReplanteo(PUNTO_OBJETIVO_REPLANTEO, &LeerPuntoObjetivo);
  FijarLectorPuntoReplanteo(PUNTO_MEDIDO_REPLANTEO, &LeerPuntoMedido);
  FijarMenuTituloReplanteo(&MenuTituloPrograma);
  // The simple section set-up runs its stake-out screen; points on a section.
  FijarPantallaMenu(PANTALLA_SECCION_SENCILLA, &EjecutarSencilla<CDlgSeccionSencilla>);
  FijarReplanteoSeccionSencilla(&EjecutarReplanteoSeccionSencillaPantalla);
  FijarPantallaMenu(PANTALLA_PUNTOS_SOBRE_SECCION, &EjecutarSencilla<CDlgPuntosSobreSeccion>);
}
