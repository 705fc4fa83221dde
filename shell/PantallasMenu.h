// The screens that menu commands open but that other parts of the program provide: each is
// a settable entry, set at start-up by whoever builds that screen (tests set their own).
// While an entry is not set, the menu rows that need it are shown greyed and cannot be
// chosen, so no command ever runs into a screen that is not there.
//
// An entry builds its screen on its own stack with `padre` as parent (null: without
// parent), runs it modally and returns the screen's result. `ruta` and `valor` are what
// the screen is given; each entry below says what they mean ("-": not used, passed as ""
// and 0).
#pragma once

#include "core/RegPunto3D.h"

class CWnd;

enum PantallaMenu {
  // ---- projects and data ----
  PANTALLA_COMPONENTES,              // CDlgComponentes: the project's components. -
  PANTALLA_TRASLADAR_PUNTOS,         // CDlgSeleccionarPuntos, then on OK CDlgTrasladarPuntos
                                     // with the chosen points (FijarPuntos; when that fails,
                                     // error (0,4,11)). ruta: the points file
  PANTALLA_GIRAR_PUNTOS,             // the same with CDlgGirarPuntos. ruta: the points file
  PANTALLA_MALLA_PUNTOS,             // CDlgMallaPuntos. ruta: the new points file (target name)
  PANTALLA_CALCULO_PUNTOS,           // CDlgCalculoPuntos. valor: its mode field (1 from the
                                     // alignments menu, 0 from the tools menu)
  PANTALLA_CALCULOS_RASANTE,         // CDlgCalculos. ruta: the vertical alignment file
  PANTALLA_FICHEROS_TRANSVERSALES,   // CDlgFicherosTransversales. valor: 0 the screen shown;
                                     // built without parent and not shown, one operation:
                                     // 1 new file, 2 import, 3 delete file, 4 new file from
                                     // the simple-section screen
  PANTALLA_VISTA_TRANSVERSALES,      // CDlgVistaTransversales; its cross-section set emptied
                                     // afterwards. -
  PANTALLA_TRANSFORMACIONES,         // CDlgTransformaciones (no screen of that name is
                                     // specified: the row stays greyed until one is). -
  // ---- station, data collection and stake-out ----
  PANTALLA_SESION_PERFIL,            // CDlgSesionPerfil, the profile survey. -
  PANTALLA_PERFIL_TRANSVERSAL,       // CDlgPerfilTransversal: its preparation, and the screen
                                     // only when the preparation succeeds. -
  PANTALLA_CALCULO_ESTACIONES,       // CDlgCalculoEstaciones, without parent, with the bases,
                                     // the field-book records and its stations at bases read
                                     // into it. ruta: the field book
  PANTALLA_REPLANTEO_PUNTOS,         // CDlgReplanteoPuntos, through its own run operation. -
  PANTALLA_PUNTOS_NORMALES,          // CDlgPuntosNormales. valor: 1 its line-mode set-up
  PANTALLA_INTERSECCION_LINEAS,      // CDlgInterseccionLineas. valor: 1 calculation only
                                     // (built without parent), 0 stake-out
  PANTALLA_PK_DESPLAZAMIENTO,        // CDlgPkDesplazamiento. ruta: the alignment
  PANTALLA_PK_CODIGO,                // CDlgPkCodigo, through its own run. ruta: the alignment
  PANTALLA_CABEZAS_PIES,             // CDlgCabezasPies. ruta: the alignment
  PANTALLA_SECCION_SENCILLA,         // CDlgSeccionSencilla. -
  PANTALLA_CONTROL_TALUD,            // CDlgControlTalud. -
  PANTALLA_PUNTOS_SOBRE_SECCION,     // CDlgPuntosSobreSeccion. -
  // ---- calculation tools ----
  PANTALLA_ANALIZAR_PUNTOS_EJE,      // CDlgAnalizarPuntosEje. -
  PANTALLA_ALTURA_REMOTA,            // CDlgAlturaRemota. -
  PANTALLA_DISTANCIA_PUNTOS,         // CDlgDistanciaPuntos. -
  PANTALLA_INTERSECCION_RECTA_CIRCULO,  // CDlgInterseccionRectaCirculo. -
  PANTALLA_INTERSECCION_CIRCULOS,    // CDlgInterseccionCirculos. -
  PANTALLA_POLARES_RECTANGULARES,    // CDlgPolaresRectangulares. -
  NUM_PANTALLAS_MENU
};

// padre, ruta and valor as the entry's comment says; the screen's result.
using EjecutorPantallaMenu = int (*)(CWnd* padre, const char* ruta, int valor);
// Sets (null removes) one entry.
void FijarPantallaMenu(int pantalla, EjecutorPantallaMenu ejecutor);
// 1 when the entry is set.
int HayPantallaMenu(int pantalla);
// Runs the entry; 0 when it is not set (nothing opens).
int EjecutarPantallaMenu(int pantalla, CWnd* padre, const char* ruta, int valor);

// The last design point and the last measured point of the point and line stake-out
// (g_PuntoObjetivoReplanteo and g_PuntoMedidoReplanteo of the stake-out screens): 1 with the
// point copied, 0 when there is none. While unset the stake-out title-bar menu greys its two
// coordinate rows.
enum PuntoReplanteo { PUNTO_OBJETIVO_REPLANTEO, PUNTO_MEDIDO_REPLANTEO, NUM_PUNTOS_REPLANTEO };
using LectorPuntoReplanteo = int (*)(RegPunto3D* punto);
void FijarLectorPuntoReplanteo(int cual, LectorPuntoReplanteo lector);
int HayLectorPuntoReplanteo(int cual);
int LeerPuntoReplanteo(int cual, RegPunto3D* punto);
