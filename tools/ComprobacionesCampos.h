// Checks of the tools' fields in a data exchange, beside ComprobarCampo (instrument/DlgBase.h):
// while reading back, a text that fails shows its box and stops the exchange with the focus
// on its control; otherwise, or when the exchange goes the other way or already failed,
// nothing happens.
#pragma once

class CDataExchange;

// An empty text: error box with the text given.
void ComprobarNoVacio(CDataExchange* dx, int idControl, const char* mensaje);
// A name to store (ValidarNombreGuardado: no comma, tab or line end, at most `maximo` bytes).
void ComprobarNombreGuardado(CDataExchange* dx, int idControl, int maximo);
// At most `maximo` bytes (ValidarLargoTexto).
void ComprobarLargoTexto(CDataExchange* dx, int idControl, int maximo);
// A point code: no tab or line end (ValidarCodigoIntroducido), at most MAX_CODIGO bytes.
void ComprobarCodigoPunto(CDataExchange* dx, int idControl);
// A real number (ValidarValorEdicion's form) from minimo to maximo, both included; any
// other text: error box with the text given.
void ComprobarRealEnIntervalo(CDataExchange* dx, int idControl, double minimo, double maximo,
                              const char* mensaje);
