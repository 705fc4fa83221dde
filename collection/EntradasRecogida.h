// The screens of other parts of the program that the data-collection screens open, reached
// through entries that those parts install at start-up (tests install their own answers).
// Until an entry is installed, each call does what its comment says.
#pragma once

#include "core/RegPunto3D.h"

// The orientation screen (CDlgOrientacion): its DoModal result (1 done, 2 cancelled,
// -2000 abandoned). None installed: 2.
using PantallaOrientacion = int (*)();
void FijarPantallaOrientacion(PantallaOrientacion pantalla);
PantallaOrientacion ObtenerPantallaOrientacion();
int EjecutarOrientacion();

// The shared point picker (CDlgLeerPunto) in that mode, starting from *punto: 1 with the
// point taken (measured or from the project's files) in *punto. None installed: 0, the
// point unchanged.
using LectorPunto = int (*)(RegPunto3D* punto, int modo);
void FijarLectorPunto(LectorPunto lector);
LectorPunto ObtenerLectorPunto();
int LeerPuntoCampo(RegPunto3D* punto, int modo);

// Records the current station in the field book (RegistrarEstacionEnLecturas), given the
// field book's path and whether the project names one. None installed: nothing.
using RegistradorEstacion = void (*)(const char* libro, int hayLibro);
void FijarRegistradorEstacion(RegistradorEstacion registrador);
RegistradorEstacion ObtenerRegistradorEstacion();
void RegistrarEstacionActual(const char* libro, int hayLibro);
