// The stake-out guidance: free functions that turn a measured point and a design point into
// the amounts and the one-line texts that tell the surveyor where to move. They hold no
// state, allocate nothing and show no message box; texts go into the caller's buffers
// (TAM_TEXTO_GUIA_REPLANTEO bytes for a guidance line). "Ok" flags are set to 1 inside the
// tolerance and cleared first.
//
// Lengths are metres, angles gons; -99999999 (SIN_VALOR_REPLANTEO) marks an unset value.
#pragma once

#include "core/RegPunto3D.h"

struct RegElementoEje;

constexpr int TAM_TEXTO_GUIA_REPLANTEO = 600;

// a - b brought into [0, 400): the turn from direction b to direction a, clockwise.
double CalcularDiferenciaAngulos(double a, double b);

// Measured against reference: value text and guidance text, within when
// |value - reference| < tolerance.
void FormatearEtiquetaValorDiferencia(char* texto, char* guia, double valor, double referencia,
                                      double tolerancia, int* dentro);
void FormatearEtiquetaValor(char* texto, double valor);
// Two decimals; the difference with the literal "dZ" and the caller's prefix.
void FormatearEtiquetaValorDz(char* texto, double valor, double referencia, const char* prefijo);
void FormatearEtiquetaValorDefinido(char* texto, double valor);
void FormatearEtiquetaValorPar(char* texto, double valor, double segundo);
void FormatearEtiquetaValorCorto(char* texto, double valor);

// The road guidance line: the crossing of the sight line (station through the measured
// point) with the normal to the alignment at the design chainage, and the offset part.
// The alignment is its records, the end record included (numRegistros of them).
// A design chainage unset gives the measured offset as the position part.
void FormatearGuiaReplanteo(char* texto, const RegPunto3D& estacion, const RegPunto3D& medido,
                            RegElementoEje* eje, int numRegistros, double pkMedido,
                            double pkDiseno, double desplazamientoMedido,
                            double desplazamientoDiseno, double toleranciaPk,
                            double toleranciaDesplazamiento, int* pkOk, int* desplazamientoOk);
// Along and offset guidance of the older screens; the along flag.
int FormatearGuiaAvance(char* texto, double valor, double avance, double desplazamientoMedido,
                        double desplazamientoDiseno, double toleranciaAvance,
                        double toleranciaDesplazamiento, int* avanceOk, int* desplazamientoOk);
int FormatearGuiaDiferenciaPk(char* texto, double pkMedido, double pkDiseno,
                              double desplazamientoMedido, double desplazamientoDiseno,
                              double toleranciaPk, double toleranciaDesplazamiento, int* pkOk,
                              int* desplazamientoOk);
void FormatearGuiaSuma(char* texto, double valor, double a, double b, double ignorado, int* dentro,
                       int tipo);
int FormatearGuiaDesplazamiento(char* texto, double desplazamiento, double tolerancia, int* dentro);

// Sense 3: the target lies beyond (move away from the reference), 2: before it; side 0: the
// target lies clockwise of the away direction, 1 anticlockwise.
constexpr int SENTIDO_ALEJARSE = 3;
constexpr int SENTIDO_ACERCARSE = 2;
void ClasificarCuadrante(int* sentido, double* avance, int* lado, double* lateral,
                         double azimutReferencia, double azimutObjetivo, double distancia);
// The same from points: the move from `actual` to `objetivo` against the direction from
// `actual` to `referencia`.
void CalcularGuiaMovimiento(const RegPunto3D& actual, const RegPunto3D& objetivo,
                            const RegPunto3D& referencia, int* sentido, double* avance, int* lado,
                            double* lateral);
