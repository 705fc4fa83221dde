// What the map view asks of parts of the program that come with other screens: the
// shapefile reader of the cartography, and the drawing-factor screen of the road
// stake-out. Each is a settable entry that the part which provides it installs at start-up
// (and tests install their own); the DXF and shapefile loaders default to the
// cartography's own readers.
#pragma once

class CProgressCtrl;
class CVistaMapa;
class CWnd;

// Loads a cartography file into the view, with the progress texts into control `idTexto`
// of `ventana` and the progress bar (each may be null): true when the file was loaded.
using CargadorCartografiaMapa = bool (*)(const char* ruta, CVistaMapa& vista, CWnd* ventana,
                                         int idTexto, CProgressCtrl* progreso);
// Null restores the default: the DXF import's reader of the drawing's cache.
void FijarCargadorDXF(CargadorCartografiaMapa cargador);
CargadorCartografiaMapa ObtenerCargadorDXF();
// Null restores the default: the cartography's shapefile reader (a layer named after the
// file).
void FijarCargadorShape(CargadorCartografiaMapa cargador);
CargadorCartografiaMapa ObtenerCargadorShape();

// The drawing-factor screen: opens on the current factor and, when it ends with OK,
// returns 1 with the factor chosen (1, 2, 5, 10 or 20) in *elegido; any other end, 0.
using PantallaFactorDibujo = int (*)(int actual, int* elegido);
// Until one is installed the factor button keeps the factor (as a Cancel does).
void FijarPantallaFactorDibujo(PantallaFactorDibujo pantalla);
PantallaFactorDibujo ObtenerPantallaFactorDibujo();
