// What the start-up tests share: a program folder of the test's own device with a config.ini
// written there, the scripted file browser, the demo project copied
// into the device, a run of the application's start-up with its exit status, and a program
// folder apart for running the program's executables in a process of their own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/Configuracion.h"
#include "core/SeleccionFichero.h"

namespace pruebas_inicio {

// The file browser as a test scripts it: the path it answers (empty: cancelled).
extern std::string g_RutaElegida;
int NavegadorGuionizado(const RegPeticionFichero& peticion, char* ruta, char* nombre);

// The demo project copied from the program folder into the device folder (native path).
bool CopiarDemo(const std::filesystem::path& carpetaNativa);

// A program folder apart (native path) for a program run as a process of its own: copies of
// the named executables (so that the program finds this folder as its own), links to the
// shared libraries, the catalogues when asked and a plataforma.ini with the device root.
bool CarpetaProgramaAparte(const std::filesystem::path& carpeta, const std::filesystem::path& raiz,
                           bool conCatalogos);
// Runs the executable with the display headless; its exit status, what it wrote to the
// standard error into *salida.
int Ejecutar(const std::filesystem::path& programa, std::string* salida);

}  // namespace pruebas_inicio
