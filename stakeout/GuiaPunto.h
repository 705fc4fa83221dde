// The guidance of the point stake-out screen as a pure decision: from the design data
// (distance and circle reading from the station to the design point), the reading and the
// two points, which texts the screen shows with which values, whether a turn warning is due
// and whether the distance and the height lie inside their tolerances. The screen formats
// the texts (FormatearGuiaPunto) and does what the decision says.
//
// The turn is the reading minus the design direction in [0, 400): up to 200 the design
// point lies anticlockwise of the line of sight, so the instrument turns anticlockwise by
// the turn ((2,9,268), offset (2,10,2)); above 200 it turns clockwise by 400 - turn
// ((2,9,269), offset (2,10,3)).
//
// Lengths metres, angles gons.
#pragma once

#include "core/RegPunto3D.h"

struct RegDatosGuiaPunto {
  double distanciaObjetivo = 0;  // Dd
  double direccionObjetivo = 0;  // Hd
  double distanciaMedida = 0;    // Dm
  double hzMedido = 0;           // Hm
  RegPunto3D diseno{};
  RegPunto3D medido{};
  double toleranciaLongitud = 0.01;  // T_L: distance and height, strictly below counts
  double toleranciaAngular = 0.01;   // T_A: lateral metres, at or below counts
};

// A text of catalogue file 2 (group, index) and the value it is formatted with.
struct RegTextoGuia {
  int grupo = 0;
  int indice = 0;
  double valor = 0;
};

struct RegGuiaPunto {
  double lateral = 0;       // distance of the line of sight from the design point
  bool fueraDeLinea = false;  // lateral > T_A
  double giro = 0;          // reading minus design direction, [0, 400)
  RegTextoGuia aviso;       // the turn warning (its value in gons); only off the line
  RegTextoGuia distancia;   // line 1: along the line of sight
  RegTextoGuia desvio;      // line 1, off the line: the lateral offset
  RegTextoGuia cota;        // line 2, with the design and measured height first
  bool distanciaDentro = false;
  bool cotaDentro = false;
};

RegGuiaPunto CalcularGuiaPunto(const RegDatosGuiaPunto& datos);

// The two lines and the warning text of the decision; angles in the display unit
// (g_UnidadAngular). Buffers of TAM_TEXTO_GUIA_REPLANTEO bytes.
void FormatearGuiaPunto(const RegGuiaPunto& guia, const RegDatosGuiaPunto& datos, char* linea1,
                        char* linea2, char* aviso);
