// The commands of the station and data-collection menu, of the stake-out menu and of the
// main window's two title-bar menus. A command checks what it needs (the station check of
// shell/ComprobacionEstacion.h, the project's files), runs its screen with the main window
// as parent and then, when the instrument works in remote-control mode, stops its
// continuous reading.
#pragma once

#include "shell/MenusPrincipales.h"

const RegEntradaTablaMenu* TablaMenuLevantamiento(int* n);
const RegEntradaTablaMenu* TablaMenuReplanteo(int* n);
const RegEntradaTablaMenu* TablaMenuGiroRobotizado(int* n);
const RegEntradaTablaMenu* TablaMenuBusquedaTracking(int* n);

// The station set-up of the menus: the orientation screen and, unless it was cancelled or
// abandoned, the station recorded in the field book when the project names one.
void ComandoEstablecerEstacion(CDlgBase* ventana, int valor);
// The tracking prism search of a screen's menu: the screen's live reading paused around
// the instrument's search.
void ComandoBusquedaTracking(CDlgBase* pantalla, int valor);
