// The program's screens behind the station set-up's entries that open screens of the tools,
// the data tables and the map view (setup/pantallas/PantallasExternas.h): the bases table,
// the remote orientation report, the station calculation screens, the reference
// calculation command and the graphic view of the station readings.
#pragma once

// Installed once at start-up, with the program's other entries (InstalarEntradasPrograma).
void InstalarPantallasEstacionPrograma();
