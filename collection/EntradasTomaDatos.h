// What the data-collection screens ask of screens and services that come with other parts
// of the program: the field-book editor, the pole-height screen, the project drawing into
// a map view, the symbology of a point and the point picker. Each is a settable entry that
// the part which provides it installs at start-up (tests install their own); while none is
// installed the command it serves does nothing (the editor and the screens do not open, the
// drawing adds nothing, the point keeps no symbology). InstalarPantallasRecogida
// (collection/EditoresLecturas.h) installs the field-book editor and the pole-height screen.
#pragma once

#include "core/VectorBloques.h"
#include "project/BaseCodigos.h"
#include "project/RegistrosPuntos.h"

class CVistaMapa;

// The field-book editor on the file with record `actual` current; its result (1 after OK).
using PantallaEdicionLecturas = int (*)(const char* fichero, int actual);
void FijarPantallaEdicionLecturas(PantallaEdicionLecturas pantalla);
PantallaEdicionLecturas ObtenerPantallaEdicionLecturas();

// The pole-height screen: 1 after OK, g_AlturaPrisma then set.
using PantallaAlturaJalon = int (*)();
void FijarPantallaAlturaJalon(PantallaAlturaJalon pantalla);
PantallaAlturaJalon ObtenerPantallaAlturaJalon();

// The project drawing into the view: the items in that order and the text of the job (the
// current code). Runs on the view's filling worker.
using DibujoProyectoVista = void (*)(CVistaMapa* vista, const int* elementos, int numElementos,
                                     const char* texto);
void FijarDibujoProyectoVista(DibujoProyectoVista dibujo);
DibujoProyectoVista ObtenerDibujoProyectoVista();

// The symbology of a point from the code database: fills the point's two attribute texts
// and the name of the layer its symbol goes to (capa, tamano bytes).
using AsignadorSimbologiaPunto = void (*)(const CVectorBloques<RegCodigo>& codigos, RegPunto* punto,
                                          char* capa, int tamano);
void FijarAsignadorSimbologiaPunto(AsignadorSimbologiaPunto asignador);
AsignadorSimbologiaPunto ObtenerAsignadorSimbologiaPunto();

// The point picker, starting from `punto`: 1 with the chosen point in it.
using PantallaLeerPunto = int (*)(RegPunto* punto);
void FijarPantallaLeerPunto(PantallaLeerPunto pantalla);
PantallaLeerPunto ObtenerPantallaLeerPunto();
