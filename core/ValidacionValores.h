// Checks of the values typed into edit controls, and the project-open check.
#pragma once

// Kinds of value.
constexpr int VALIDAR_ENTERO_CORTO = 1;
constexpr int VALIDAR_REAL = 2;
constexpr int VALIDAR_NOMBRE_FICHERO = 3;
constexpr int VALIDAR_ENTERO = 4;

// The "no limit" values of the descriptor's limits.
constexpr int SIN_LIMITE_ENTERO = -32768;
constexpr double SIN_LIMITE_REAL = -99999999.0;

// One edit control to check, as the screens describe it.
struct RegValidacionEdicion {
  const char* texto = "";  // the text typed into the control
  int idControl = 0;       // the control that gets the focus back when the check fails
  int tipo = 0;            // VALIDAR_...; any other value is not checked
  int minEntero = SIN_LIMITE_ENTERO;   // kinds 1 (value) and 3 (length)
  int minEntero4 = SIN_LIMITE_ENTERO;  // kind 4
  double minReal = SIN_LIMITE_REAL;    // kind 2
  int maxEntero = SIN_LIMITE_ENTERO;
  int maxEntero4 = SIN_LIMITE_ENTERO;
  double maxReal = SIN_LIMITE_REAL;
};

// 1 when the text is valid for its kind and limits (inclusive); otherwise one warning
// box with the reason and 0.
int ValidarValorEdicion(const char* texto, int tipo, int minEntero, int minEntero4, double minReal,
                        int maxEntero, int maxEntero4, double maxReal);
int ValidarValorEdicion(const RegValidacionEdicion& validacion);

// 1 when the text is an integer from -32768 to 32767 (the value is stored either way).
int LeerEnteroCorto(const char* texto, int* valor);
// 1 when the text is an optional minus sign and decimal digits.
int LeerEnteroTexto(const char* texto, int* valor);
// 1 when the text is an optional minus sign, digits and at most one decimal point.
int LeerRealTexto(const char* texto, double* valor);
// 0 when the text holds any of \ / : * ? < > |; else 1.
int NombreFicheroValido(const char* texto);
// The leading decimal number of the text; 0 when it has none.
double TextoAReal(const char* texto);
// Compares without regard to case: negative, 0 or positive.
int CompararSinMayusculas(const char* a, const char* b);

// 1 when a project is open; else message (2,9,14) as a warning and 0.
int ComprobarProyectoAbierto();
