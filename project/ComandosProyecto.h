// The commands that create, open, select and delete projects. Each one that makes a
// project current leaves the program with that one project: g_RutaProyecto,
// g_CarpetaProyecto and g_RutaResultados all name it, and they change only once the
// command has succeeded, so a command that fails leaves the previous project current
// as a whole. The configuration's ultimoProyecto records the project.
//
// The commands run on the user-interface thread, show their own messages and return 1
// on success, 0 on failure or when the user cancels. Files are chosen through
// SeleccionarFichero (core/SeleccionFichero.h).
#pragma once

// Operations of subsystems that the project commands call but cannot link: each
// subsystem installs its own at start-up. An operation not installed is skipped.
struct RegOperacionesProyecto {
  // Matches the configuration's vertical-curve type to a vertical alignment file.
  int (*detectarTipoAcuerdoRasante)(const char* fichero) = nullptr;
  // Renumbers the points of a cross-section file when it needs it.
  void (*renumerarPuntosSecciones)(const char* fichero) = nullptr;
  // The map view forgets its remembered view and its remembered layer visibility.
  void (*olvidarEstadoVistaMapa)() = nullptr;
};
void FijarOperacionesProyecto(const RegOperacionesProyecto& operaciones);
RegOperacionesProyecto ObtenerOperacionesProyecto();

// Makes the project current (a project of type TUNEL is refused) and restores the
// station last set up in it from its "ultBase.txt" and bases file.
int AbrirProyecto(const char* fichProyecto);
// Lets the user choose a project file and opens it as AbrirProyecto does.
int SeleccionarProyecto();
// Lets the user choose a name and place F\N.prj and creates the project folder F\N with
// N.prj and the empty points, field book, bases and results files N.pun, N.lea, N.bse,
// N.res. Outside a storage card the user is asked first. The station stays as it is.
int NuevoProyecto();
// Lets the user choose a project file other than the current one and, once confirmed,
// deletes that file (its folder and component files stay).
int BorrarProyecto();
// Makes current the project "proyecto" in the program folder, creating its folder and
// project file when they do not exist. The argument is not used.
int CrearProyectoPorDefecto(int);
// Renumbers the points of every cross-section file of the current project.
void RenumerarTransversalesProyecto();
