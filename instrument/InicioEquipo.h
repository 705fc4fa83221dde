// The instrument start-up: from the configuration record, the driver to use (or manual
// mode), the settings some instruments need at once, and the instrument opened before
// the main window.
#pragma once

// The instrument choice screen "Dispositivos" until it is built: run modally with its
// notice flag; 1 when the user confirmed a choice (stored in the configuration). Without
// one nothing is ever confirmed.
using PantallaEleccionEquipo = int (*)(int aviso);
void FijarPantallaEleccionEquipo(PantallaEleccionEquipo pantalla);
PantallaEleccionEquipo ObtenerPantallaEleccionEquipo();
// The instrument settings screen "Configuración Equipo" until it is built: run modally.
using PantallaConfiguracionEquipo = void (*)();
void FijarPantallaConfiguracionEquipo(PantallaConfiguracionEquipo pantalla);
PantallaConfiguracionEquipo ObtenerPantallaConfiguracionEquipo();
// Runs the instrument choice screen with its notice flag: its result, 2 (cancelled) when
// none is set.
int MostrarPantallaEleccionEquipo(int aviso);
// Runs the instrument settings screen; nothing when none is set.
void MostrarPantallaConfiguracionEquipo();

// The start-up of the instrument named in config.ini: manual mode for "zq_manual.dll",
// otherwise the driver opened from the program folder, the continuous-reading and
// servo settings stored, and remote-control mode's settings applied in memory.
// 1 when the program may go on; 0 when nothing is chosen, config.ini cannot be read or
// the instrument does not open.
int IniciarEquipo();
// The application's start-up of the instrument: IniciarEquipo, and while it fails the
// instrument closed and the choice screen offered (notice flag 0) before another try;
// in remote-control mode the remote prism search started once. 1 when the instrument
// is ready; 0 when the user gave up the choice (the program ends).
int ArrancarEquipo();
