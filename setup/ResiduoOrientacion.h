// What remains after the instrument's horizontal circle was set: the circle is read back,
// and a difference beyond the instrument's own rounding becomes the orientation correction
// that later computations add to every reading. Gons.
#pragma once

// A read-back within this of the angle sent, or of a full turn, leaves no correction.
constexpr double TOLERANCIA_RESIDUO_ORIENTACION = 0.001;

// NormalizarAngulo(enviado - leido) when it lies strictly between 0.001 gon and 399.999
// gon; 0 otherwise (the circle reads what was sent).
double ResiduoOrientacion(double enviado, double leido);
