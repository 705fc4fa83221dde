// The screens of other parts of the program that the point tools and calculation screens
// open, reached through entries installed at start-up (tests install their own answers),
// and the installation of the tools' own screens into the entries other parts call.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

class CConjuntoTransversales;

// The shared point picker (CDlgLeerPunto), starting from the X, Y, Z of *punto: 1 with the
// chosen point (its name and X, Y, Z) in *punto. None installed: 0, the point unchanged.
using SelectorPunto = int (*)(RegPunto* punto);
void FijarSelectorPunto(SelectorPunto selector);
SelectorPunto ObtenerSelectorPunto();
int ElegirPunto(RegPunto* punto);

// The area-of-points screen (CDlgAreaPuntos): the points it holds as chosen when it closes
// (by OK or Cancel), in their order, appended to the list. None installed: nothing.
using DialogoAreaPuntos = void (*)(CVectorBloques<RegPunto3D>* puntos);
void FijarDialogoAreaPuntos(DialogoAreaPuntos dialogo);
DialogoAreaPuntos ObtenerDialogoAreaPuntos();
void ElegirAreaPuntos(CVectorBloques<RegPunto3D>* puntos);

// The base-name dialog of the station set-up (CDlgNombreBase) with that title, preset with
// the name (nombre: 33 bytes, in and out): 1 with the name confirmed. None installed: 0.
using DialogoNombreBase = int (*)(const char* titulo, char* nombre);
void FijarDialogoNombreBase(DialogoNombreBase dialogo);
DialogoNombreBase ObtenerDialogoNombreBase();
int PedirNombreBase(const char* titulo, char* nombre);

// The orientation screen (CDlgOrientacion) of the station set-up, run by a measuring tool
// when no station is set: its DoModal result (1 done, 2 cancelled, -2000 abandoned). None
// installed: 2.
using PantallaOrientacionHerramientas = int (*)();
void FijarOrientacionHerramientas(PantallaOrientacionHerramientas pantalla);
PantallaOrientacionHerramientas ObtenerOrientacionHerramientas();
int EjecutarOrientacionHerramientas();

// The simple-section screen of the road stake-out (CDlgNuevaSeccionSencilla): it writes a
// cross-section file and gives its path (ruta: 260 bytes). 1 after OK. None installed: 0.
using DialogoSeccionSencilla = int (*)(char* ruta);
void FijarDialogoSeccionSencilla(DialogoSeccionSencilla dialogo);
DialogoSeccionSencilla ObtenerDialogoSeccionSencilla();
int EjecutarSeccionSencilla(char* ruta);

// The road stake-out's reference height at a chainage and offset from the sections of a
// cross-section file (CalcularCotaReferenciaDesplazamiento, section type 5): 1 with the
// height in *cota. None installed: 0 (no height from the sections).
using CotaReferenciaSecciones = int (*)(double pk, double desplazamiento,
                                        CConjuntoTransversales& transversales, double* cota);
void FijarCotaReferenciaSecciones(CotaReferenciaSecciones calculo);
CotaReferenciaSecciones ObtenerCotaReferenciaSecciones();
int CalcularCotaReferenciaSecciones(double pk, double desplazamiento,
                                    CConjuntoTransversales& transversales, double* cota);

// Puts the tools' screens behind the entries that other parts and the tools call (the point
// selection of the points table, the area-of-points screen, the circle intersection's
// result screen).
void InstalarPantallasHerramientas();
