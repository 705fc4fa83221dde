// The pure computations of the chainage stake-out screens: the chainage list of the
// previous/next buttons, the design point of a code, the chainage a step or a typed
// chainage leads to, and the number of the next automatically stored point.
//
// Lengths are metres. Sides: 0 left (offsets below 0), 1 right (above 0), 2 either.
#pragma once

#include "core/ListaRealesUnicos.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"

class CGraficoReplanteo;

// The most interval steps a chainage list takes (50 km at 5 cm): a smaller interval
// would make a list the handheld cannot hold and nobody can step through.
constexpr int MAX_PK_INTERVALO = 1000000;

// Sorts the list ascending in place (one sort of all its values).
void OrdenarListaReales(CVectorBloques<double>* lista);

// What the chainage list is built from.
struct RegDatosListaPk {
  const RegElementoEje* registros = nullptr;  // the alignment, end record included
  int numRegistros = 0;
  const RegVerticeRasante* rasante = nullptr;
  int numRasante = 0;
  int incluirElementos = 0;  // the records' chainages
  int incluirVertices = 0;   // the vertical vertices' chainages
  double intervalo = 0.0;    // > 0: start + k * interval inside (first, last), the start too
  double inicio = 0.0;
};
// Empties the list and fills it, each value once, sorted ascending. The interval steps
// are computed as start + k * interval (no drift on a long alignment). 0 when the interval
// would give more than MAX_PK_INTERVALO steps: the list then holds the other values only.
int ConstruirListaPk(CListaRealesUnicos* lista, const RegDatosListaPk& datos);

// Errors of CalcularPuntoCodigo: the index i of the catalogue text (2,7,i); 0 none.
enum ErrorPuntoCodigo {
  PUNTO_CODIGO_OK = 0,
  PUNTO_CODIGO_SIN_ANTERIOR = 72,
  PUNTO_CODIGO_SIN_SIGUIENTE = 73,
  PUNTO_CODIGO_FALTA_ANTERIOR = 74,
  PUNTO_CODIGO_FALTA_SIGUIENTE = 75,
  PUNTO_CODIGO_FUERA_EJE = 76,
};
// The design point (Z 0) and offset of the code's vertex on the side at the chainage:
// the section's vertex, else the offsets of the previous and next sections' vertices
// interpolated in chainage. The outputs are written only on success (PUNTO_CODIGO_OK).
int CalcularPuntoCodigo(RegPunto3D* punto, double* desplazamiento, CConjuntoTransversales* secc,
                        RegElementoEje* registros, int numRegistros, double pk,
                        const char* codigo, int lado);

// The state a chainage step starts from and leads to.
struct RegPasoPk {
  double pk = 0.0;              // chainage
  double desplazamiento = 0.0;  // signed offset
  int lado = 1;                 // side in use
};
// The chainage step of the previous/next buttons and the side buttons: from the current
// state, the chainage typed in the field (`tecleado`), the side chosen on the screen
// (`eleccion`) and the direction (1 forward, 0 backward):
// - a typed chainage more than 0.001 away and inside [primero, ultimo] is taken, with the
//   chosen side;
// - else a changed side is taken at the same chainage;
// - else the next chainage of the list (CGraficoReplanteo::SiguientePk).
// The offset keeps its magnitude, its sign following the side. With `mantenerPk` the
// chainage and side stay.
RegPasoPk DecidirPasoPk(const CGraficoReplanteo& grafico, const RegPasoPk& actual,
                        double tecleado, int eleccion, int sentido, int mantenerPk,
                        double primero, double ultimo);
// The chainage a typed text leads to (the field applied on Enter or leaving it): a
// chainage more than 0.001 away and inside [primero, ultimo] is taken; equal to the
// current one: nothing (0); otherwise SiguientePk forward. 1 when *pk is the chainage to
// move to (which may be the current one when the text lies outside the alignment).
int DecidirPkTecleado(const CGraficoReplanteo& grafico, double actual, double tecleado,
                      double primero, double ultimo, double* pk);

// The largest whole number that starts a point name of the file (a name without leading
// digits counts 0); 1 when the file does not exist. 0 when the file cannot be read.
int ObtenerSiguienteNumeroPunto(const char* ficheroPuntos, long* numero);
