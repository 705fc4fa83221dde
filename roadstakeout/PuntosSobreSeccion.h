// Points on a section: the comparison of a measured elevation with the design section.
#pragma once

constexpr double COTA_SECCION_NULA = -99999999;    // no design elevation
constexpr double TOLERANCIA_COTA_SECCION = 0.001;  // metres

// The elevation line of a measured elevation zm against the design elevation zd:
// with no design elevation "%s %0.3lf    %s *" with (2,9,221), zm and (2,9,47); otherwise
// "%s %0.3lf    %s" with (2,9,221), zm and the status for d = |zm - zd|: " Z Sit" when
// d < tolerancia (and *dentro = 1), else (2,9,122) "up" when zm < zd or (2,9,123) "down",
// each followed by " %0.3lf" of d. texto holds TAM_TEXTO_TRANSVERSAL bytes; dentro may
// be null.
void FormatearCotaSeccion(char* texto, double zm, double zd, double tolerancia, int* dentro);
