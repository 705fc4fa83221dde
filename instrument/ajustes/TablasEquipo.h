// The instruments the program knows: the brands in the order the instrument choice lists
// them, and every model with the driver library that serves it. A model's driver library
// is the file "ZQ_<driver>.dll" of the program folder (the module "ZQ_<driver>.so").
#pragma once

#include <cstddef>

constexpr int NUM_MARCAS_EQUIPO = 12;
constexpr int NUM_MODELOS_EQUIPO = 63;

// A brand's number is its index: 0 "Topcon" ... 11 "Manual".
extern const char* const TablaMarcasEquipo[NUM_MARCAS_EQUIPO];

struct RegModeloEquipo {
  int marca;          // index into TablaMarcasEquipo
  char modelo[30];    // shown in the model list and stored as the model text
  char driver[30];    // the driver library's name between "ZQ_" and ".dll"
};

// The rows are not grouped by brand: a brand's model list holds its rows in table order.
extern const RegModeloEquipo TablaModelosEquipo[NUM_MODELOS_EQUIPO];

// The first brand whose name equals the text without regard to case; -1 when none.
int BuscarMarcaEquipo(const char* texto);
// The model to select for a stored model text within a brand: the number of that brand's
// rows before the first one whose model name contains the text (case counts); 0 for an
// empty text; -1 when no row of the brand contains it or the brand is no brand.
int PosicionModeloEquipo(int marca, const char* modelo);
// The first row, in table order, of that brand (any brand for -1) whose driver library's
// file name is `libreria` without regard to case; null when none is.
const RegModeloEquipo* ModeloEquipoPorLibreria(int marca, const char* libreria);
// The position of a row in its brand's model list.
int PosicionFilaModeloEquipo(const RegModeloEquipo& fila);
// The row at that position of the brand's model list; null when there is none.
const RegModeloEquipo* ModeloEquipoEnPosicion(int marca, int posicion);
// The driver library's file name of a model, "ZQ_<driver>.dll"; 1 when it fitted.
int NombreLibreriaModelo(const RegModeloEquipo& modelo, char* nombre, std::size_t tamano);
