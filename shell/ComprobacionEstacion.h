// What the menu commands share about the current station and project: the check that
// guards every command measuring from the station and the main window's title with project
// and station. The station ("S") record that a set-up leaves in the field book is
// RegistrarEstacionEnLecturas (project/FicheroLecturas.h).
#pragma once

class CDlgBase;

// 1 when a command that measures from the current station may go on. rutaLecturas (at
// least TAM_RUTA bytes) receives the absolute path of the project's field book. In order:
// no field book named by the project, warning (2,8,37); no station set, error (2,7,7) and
// the orientation screen (cancelled or abandoned: 0; accepted: the station registered);
// the field book's last station is not the current one, error (2,7,8); coordinates
// demanded (exigirCoordenadas 1) and the station has none, error (2,7,90). A project file
// that cannot be read has shown its own error. Each refusal is 0 after its box.
int ComprobarEstacion(char* rutaLecturas, int exigirCoordenadas);

// The current project file's name without folder and extension in nombre (TAM_RUTA bytes):
// 1, or 0 and an empty name when no project is open.
int ObtenerNombreProyecto(char* nombre);

// The main window's title: project and station with the catalogue's format (2,10,55), or
// "OrvZQ - project" with no station; unchanged with no project. The title bar is redrawn
// when the window is shown.
void ActualizarTituloPrincipal(CDlgBase* ventana);
