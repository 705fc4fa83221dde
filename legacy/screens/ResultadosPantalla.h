// The results with which the older station and editor screens end, besides IDOK (1) and
// IDCANCEL (2): openers take 1 and RESULTADO_ACEPTADO alike, 2 and RESULTADO_ABANDONADO
// alike.
#pragma once

constexpr int RESULTADO_ACEPTADO = -1000;    // a change or a station set-up was made
constexpr int RESULTADO_ABANDONADO = -2000;  // abandoned, also when opening is refused

// 1 when the result means accepted.
inline bool ResultadoAceptado(int resultado) {
  return resultado == 1 || resultado == RESULTADO_ACEPTADO;
}
