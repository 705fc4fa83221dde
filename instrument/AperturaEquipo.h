// Opening and closing the instrument: the driver library loaded and its port opened at
// start-up, both closed when the program ends, and the port opened and closed around
// the reading screens of a remote-controlled instrument.
//
// The line settings, the port number and the driver file name come from the
// configuration record; the driver is reached only through g_ControladorEquipo.
#pragma once

// The auxiliary radio port of remote-control mode, chosen on the remote-control link
// screen at every opening: 0 none (the value at start), -1 the remote-control unit is
// itself the instrument's link, n the serial port "COMn:" of the remote-control unit
// while the instrument is reached over the radio on the configured port. Not stored.
extern int g_PuertoRadioRC;

// The remote-control link screen "Comunicación..." until it is built: run modally, 1
// when confirmed; it may change the configured port (g_Configuracion, in memory) and
// sets g_PuertoRadioRC. Without one the link counts as cancelled.
using PantallaConexionRC = int (*)();
void FijarPantallaConexionRC(PantallaConexionRC pantalla);
PantallaConexionRC ObtenerPantallaConexionRC();

// Opens the instrument from the driver library's path (the program folder followed by
// the driver file name): loads it unless an entry is bound, opens the port unless it is
// open (in remote-control mode after the link screen, and only for a port other than 1
// or 3, then the auxiliary radio channel), and hands the driver its settings file (the
// path with "txt" for its last three characters). 1 when open, or in manual mode; 0 when
// the library does not load, the link screen is cancelled or a port does not open.
int AbrirEquipo(const char* rutaLibreria);
// Unloads the driver (closing its port first) unless in manual mode or nothing is bound.
void CerrarEquipo();
// Configured port 1 or 3: opens it through the driver; 1 when it is open (or was), else 0.
// Any other port: 1, nothing done.
int AbrirPuertoEquipo();
// Configured port 1 or 3: closes it through the driver when it is open (the driver's
// verdict), 0 when it is not open. Any other port: 1, nothing done.
int CerrarPuertoEquipo();
// Closes the port, waits 1500 ms and opens it again with the configured settings; the
// results are not looked at.
void ReabrirPuertoEquipo();
// Closes the port (when open) and opens it at once with the configured settings, as after
// a line that went away: 1 when open again, 0 when the driver could not open it (it has
// said why). Not in remote-control mode, whose ports the reading screens open: 1.
int VolverAAbrirPuertoEquipo();
