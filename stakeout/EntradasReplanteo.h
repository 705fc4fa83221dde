// What the stake-out screens ask of parts of the program that come with other screens:
// the drawing of the project into a map view (with its progress window), the stake-out
// title-bar menu of the shell, and the small dialogs that give a design point (typed
// coordinates, a base, a vertex picked on the map). Each is a settable entry that the
// part which provides it installs at start-up (tests install their own). Until one is
// installed, each call does what its comment says.
#pragma once

#include "core/RegPunto3D.h"

class CDlgBase;
class CVistaMapa;

// Draws the project items (codes of ElementoDibujoProyecto, in that order) into the view
// through the drawing progress window, and returns when the drawing is done. None
// installed: nothing is drawn.
using DibujoProyectoReplanteo = void (*)(CVistaMapa* vista, const int* elementos, int n);
void FijarDibujoProyectoReplanteo(DibujoProyectoReplanteo dibujo);
DibujoProyectoReplanteo ObtenerDibujoProyectoReplanteo();
void DibujarProyectoReplanteo(CVistaMapa* vista, const int* elementos, int n);

// The title-bar menu of the stake-out measuring screens. None installed: the menu of the
// display helper's own actions (pole height, reading precision, coordinates of the design
// and of the measured point).
using MenuTituloReplanteo = void (*)(CDlgBase* pantalla);
void FijarMenuTituloReplanteo(MenuTituloReplanteo menu);
MenuTituloReplanteo ObtenerMenuTituloReplanteo();
void MostrarMenuTituloReplanteo(CDlgBase* pantalla);

// Typed coordinates (CDlgIntroducirCoordenadas): 1 with the point when the dialog ended
// with OK. None installed: 0.
using PantallaCoordenadasReplanteo = int (*)(RegPunto3D* punto);
void FijarPantallaCoordenadasReplanteo(PantallaCoordenadasReplanteo pantalla);
PantallaCoordenadasReplanteo ObtenerPantallaCoordenadasReplanteo();
int PedirCoordenadasReplanteo(RegPunto3D* punto);

// A base of the project's bases file (CDlgSeleccionBase, prepared and run): 1 with its
// coordinates after OK. None installed: 0.
using PantallaBaseReplanteo = int (*)(RegPunto3D* punto);
void FijarPantallaBaseReplanteo(PantallaBaseReplanteo pantalla);
PantallaBaseReplanteo ObtenerPantallaBaseReplanteo();
int ElegirBaseReplanteo(RegPunto3D* punto);

// The point picker (CDlgLeerPunto) in mode 0, starting from *punto; a `numero` above 0 is
// written into its search field, so that it opens at that point. 1 when a point was
// accepted: *punto and its origin text in origen (TAM_ORIGEN_PUNTO bytes: "P_" and the name
// for a point of the points file, (2,9,52) and the name for a base, (2,9,176) for typed or
// measured coordinates). None installed: 0, nothing changed.
constexpr int TAM_ORIGEN_PUNTO = 256;
using SelectorPuntoReplanteo = int (*)(RegPunto3D* punto, int numero, char* origen);
void FijarSelectorPuntoReplanteo(SelectorPuntoReplanteo selector);
SelectorPuntoReplanteo ObtenerSelectorPuntoReplanteo();
int ElegirPuntoReplanteo(RegPunto3D* punto, int numero, char* origen);
