// The screens of other parts of the program that the point tools and calculation screens
// open, reached through entries installed at start-up (tests install their own answers),
// and the installation of the tools' own screens into the entries other parts call.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

// The shared point picker (CDlgLeerPunto), starting from the X, Y, Z of *punto: 1 with the
// chosen point (its name and X, Y, Z) in *punto. None installed: 0, the point unchanged.
using SelectorPunto = int (*)(RegPunto* punto);
void FijarSelectorPunto(SelectorPunto selector);
int ElegirPunto(RegPunto* punto);

// The area-of-points screen (CDlgAreaPuntos): the points it holds as chosen when it closes
// (by OK or Cancel), in their order, appended to the list. None installed: nothing.
using DialogoAreaPuntos = void (*)(CVectorBloques<RegPunto3D>* puntos);
void FijarDialogoAreaPuntos(DialogoAreaPuntos dialogo);
void ElegirAreaPuntos(CVectorBloques<RegPunto3D>* puntos);

// The base-name dialog of the station set-up (CDlgNombreBase) with that title, preset with
// the name (nombre: 33 bytes, in and out): 1 with the name confirmed. None installed: 0.
using DialogoNombreBase = int (*)(const char* titulo, char* nombre);
void FijarDialogoNombreBase(DialogoNombreBase dialogo);
int PedirNombreBase(const char* titulo, char* nombre);

// The orientation screen (CDlgOrientacion) of the station set-up, run by a measuring tool
// when no station is set: its DoModal result (1 done, 2 cancelled, -2000 abandoned). None
// installed: 2.
using PantallaOrientacionHerramientas = int (*)();
void FijarOrientacionHerramientas(PantallaOrientacionHerramientas pantalla);
int EjecutarOrientacionHerramientas();

// The simple-section screen of the road stake-out (CDlgNuevaSeccionSencilla): it writes a
// cross-section file and gives its path (ruta: 260 bytes). 1 after OK. None installed: 0.
using DialogoSeccionSencilla = int (*)(char* ruta);
void FijarDialogoSeccionSencilla(DialogoSeccionSencilla dialogo);
int EjecutarSeccionSencilla(char* ruta);

// Puts the tools' screens behind the entries that other parts call (the point selection of
// the points table).
void InstalarPantallasHerramientas();
