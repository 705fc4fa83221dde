// The kill -9 loop's parts: one child killed at a random moment, and the loop over the
// writers that replace whole files (ReemplazosCortados.cpp).
#pragma once

#include <sys/types.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Forks a child that runs `trabajar` with the write end of a pipe (it stores until it is
// killed and never returns), kills it with SIGKILL after `espera` microseconds, waits for
// it and puts into *avisos every byte `trabajar` wrote into the pipe. With desdeSuInicio the
// wait starts when the child is about to run `trabajar` (it says so through the pipe), not
// at the fork, so that a kill meant for its first store finds it there. False when the
// child ended by itself (a store failed) or could not be started.
bool CortarHijo(const std::function<void(int aviso)>& trabajar, useconds_t espera,
                std::string* avisos, bool desdeSuInicio = false);

// Forks a child that runs `trabajar` with the write end of a pipe until it returns, waits
// for it and puts into *avisos every byte it wrote. True when it ended without a fault.
bool EjecutarHijo(const std::function<void(int aviso)>& trabajar, std::string* avisos);

// Runs `guardar` in a child, as the first store of a child that the loop kills (it pays for
// the first touches of its copy of the memory, which a store of the parent does not), and
// gives how long it took (us); -1 when it failed.
long CronometrarEnHijo(const std::function<int()>& guardar);

// What the loop over the replacing writers saw.
struct ResultadoReemplazos {
  std::string fallo;          // empty when nothing was lost or half written
  long guardados = 0;         // replacements reported as done
  long temporalesVistos = 0;  // temporaries that kills left, summed over the kills
  std::vector<std::pair<std::string, long>> porEscritor;  // each writer's name, its replacements
};

// Kills a child that replaces the files of every replacing writer (the surface, the
// transformation definitions, the Txt and Mapex exports, the simple-section file, the
// cross-section editor's file, a surveyed section and its index, the points and
// chainage-values tables' files, the field book, the code database, the bases file) again
// and again, `cortesPorEscritor` times each writer, under the device folder `carpeta`
// (created): each child stores one writer's files again and again, the writers in turn, and
// is killed at a random moment of its first two stores. After every kill each file holds
// whole the last version stored or the one the kill cut off, the files of one store are new
// only in the order it replaces them, and a surveyed section reads back through its index;
// the lines that are no records of a user's file stay as they stood in every version. A last
// store after the loop finds no temporary left behind.
ResultadoReemplazos CortarReemplazos(const char* carpeta, int cortesPorEscritor,
                                     std::mt19937* azar);
