// The instrument operations the screens call: angle and full readings, averaged and
// two-face readings, turning, setting the circle, the station coordinates, the laser,
// the reading type and the prism search of a remote-controlled instrument.
//
// Each goes through g_ControladorEquipo and adds the program's rules: manual mode (the
// reading is typed in), the prism constant, the minimum distance, the tilt check and the
// exceptions of some drivers. Failures are shown in message boxes with catalogue texts,
// the driver's own code appended as "%s (%d)" where it gives one; a driver that lacks an
// entry fails the operation exactly as a refusal would. Angles are gons, lengths metres.
//
// Every operation that talks to the instrument is one exchange with it: after a failed
// exchange the next one opens the instrument's port again first, once, as the line may
// have gone and come back (a cable pulled and plugged back, the instrument switched off
// and on) while the port stayed open on the dead one. Not in manual mode, nor in
// remote-control mode, whose port the reading screens open and close.
#pragma once

#include <atomic>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"

// One reading of a series.
struct RegTernaLectura {
  double distancia;
  double hz;
  double v;
};

// The three texts of the manual reading screen, as typed: the distance in metres and
// the two angles in the display unit.
struct RegLecturaManual {
  char distancia[64];
  char horizontal[64];
  char vertical[64];
  int soloAngulos;  // set by the caller: an angle reading, whose distance is not asked for
};

// The manual reading screen "Manual" until it is built: run modally with the three texts
// empty; its result is 1 when accepted (the texts filled in), -2000 when cancelled.
// Without one nothing is ever accepted.
using PantallaLecturaManual = int (*)(RegLecturaManual* textos);
void FijarPantallaLecturaManual(PantallaLecturaManual pantalla);
PantallaLecturaManual ObtenerPantallaLecturaManual();

// Error box with catalogue text (2, grupo, indice), the driver's own code appended as
// "%s (%d)" when it gives one.
void MostrarErrorEquipo(int grupo, int indice);

// Hands the station computations (core) the operations they use of the instrument.
void RegistrarOperacionesEquipo();

// The two angles: in manual mode as typed (both must be numbers), else LecturaAngular.
// 1 read, 0 not; nothing is shown.
int LeerAngulosEquipo(double* hz, double* v);
// The same for the live reading's polls, which never open the port again: a port gone
// missing would raise the driver's box at every cycle. A failure is still noted, for the
// next exchange the user asks for.
int LeerAngulosEnVivo(double* hz, double* v);
// A full reading. modo 2 reads the angles only (distance 0; typed ones in manual mode);
// any other mode goes to AltaPrecision (1 fine, 0 normal). The distance is the driver's
// absolute value plus the prism constant when measuring with a prism; 0.1 m or less is no
// reading. In manual mode the typed distance plus the constant, a typed one of 0 or less
// refused as an empty one. 1 read, 0 not.
int MedirDistanciaAngulos(double* distancia, double* hz, double* v, int avisarErrores, int modo);
// A full reading without messages or tilt check: the driver's reading, its distance's
// absolute value plus the prism constant when measuring with a prism; 1 when that is
// above 0.1 m. A failed reading or a short distance is 0 (the distance then 0).
int MedirSinAvisos(double* distancia, double* hz, double* v);
// The time an angle reading of the instrument takes, in ms: up to five angle readings
// (stopping at the first failure), each timed; the longest plus 100 ms, at least 600 ms,
// is kept in g_TiempoLecturaAngular and returned. Config.ini is read into a record of its
// own; 0 (nothing read, the kept time as it was) when it cannot be read or when its
// driver is remote-controlled or manual (a file name containing "RC2", "RC3" or "manual",
// without regard to case).
int CalibrarTiempoLectura();
extern std::atomic<int> g_TiempoLecturaAngular;  // ms; 0 until calibrated
// Turns a motorised instrument to its other face; asks the user to do it otherwise and
// returns after the user's OK, on a worker too.
void CambiarCaraEquipo();
// A reading in both faces, reduced to the first face and averaged; the instrument ends
// in the face it began in. 1 read, 0 not.
int MedirDosCaras(double* distancia, double* hz, double* v);
// The mean of n readings (n below 6), offered to the user with the largest deviations:
// 1 when accepted (the means are the result), 0 otherwise (outputs unchanged).
int PromediarLecturas(double* distancia, double* hz, double* v, int n);
// The same with n two-face readings, stopping at the first failed one.
int PromediarLecturasDosCaras(double* distancia, double* hz, double* v, int n);
// The mean of each value over the series (horizontal angles across 0/400 by their
// differences); 0 for an empty series.
int PromediarTernas(CVectorBloques<RegTernaLectura>& serie, double* distancia, double* hz,
                    double* v);
// The largest absolute difference of each value from its mean (horizontal angles by their
// difference reduced into (-200, 200]).
void MaximaDesviacionTernas(CVectorBloques<RegTernaLectura>& serie, double distancia, double hz,
                            double v, double* desviacionDistancia, double* desviacionHz,
                            double* desviacionV);
// Turns the telescope to hz, v. 1 when turned or when there is nothing to do (manual mode,
// no servo outside remote-control mode, no stake-out turn wanted); 0 when the driver did not.
int PosicionarEquipo(double hz, double v, int girarHz, int girarV, int avisarErrores);
// Sets the horizontal circle to hz; the drivers that cannot ask the user to do it (1).
int OrientarEquipo(double hz);
// The station coordinates to the instrument; in manual mode only a notice.
int EnviarCoordenadasBase(const RegPunto3D& estacion);
// The instrument height (metres) to the instrument: the driver's result; 0 with a message
// when the driver cannot take it.
int EnviarAlturaAparato(double altura);
// The same as a step of a set-up, where the height is passed on only when the instrument
// can take it: an instrument that cannot (a driver without the entry, readings typed in)
// is skipped without a box, with 1; otherwise the driver's result.
int EnviarAlturaAparatoSiAdmite(double altura);
// Laser pointer on (1) or off (0).
int EquipoPunteroLaser(int activar);
// Reading type: 0 with prism, 1 without prism, 2 without prism at long range.
int EquipoDirectReflect(int tipo);
int EquipoCambiarModoMedicion(int modo);
int EquipoCompensar();
int EquipoEstadoCompensador(int activar);
int EquipoLeerEstadoCompensador();
// The remote prism search of a remote-controlled instrument: started, stopped. 1 outside
// remote-control mode (nothing is asked), when the order went out and when the driver has
// no entry to send it through; 0, after the error box "Error en el puerto de
// comunicaciones", when the driver's send or the radio write failed (the unit's readings
// are started again all the same).
int IniciarBusquedaPrismaRC();
int DetenerBusquedaPrismaRC();
