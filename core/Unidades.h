// Display units of angles and slopes. Internally angles are gons and a slope is
// the ratio of horizontal to vertical distance (the x/y unit).
#pragma once

// 0 sexagesimal degrees written DD.MMSS, 1 gons, 2 radians.
extern int g_UnidadAngular;
// 0 ratio x/y, 1 ratio y/x, 2 percent.
extern int g_UnidadPendiente;

constexpr int UNIDAD_SEXAGESIMAL = 0;
constexpr int UNIDAD_GONS = 1;
constexpr int UNIDAD_RADIANES = 2;
constexpr int PENDIENTE_XY = 0;
constexpr int PENDIENTE_YX = 1;
constexpr int PENDIENTE_PORCENTAJE = 2;

// An angle in display unit `tipo` in gons.
double ConvertirAnguloAGon(int tipo, double valor);
// Gons in display unit `tipo`.
double ConvertirAnguloDesdeGon(int tipo, double gons);
// D.MMSS (degrees, two digits of minutes, seconds with their decimals) to gons.
double SexagesimalAGon(double ddmmss);
// Gons to D.MMSS with whole seconds (truncated, not rounded).
double GonASexagesimal(double gons);
// Internal slope to display unit; a magnitude below 0.001 is taken as 0.001 with its sign.
double ConvertirPendienteDesdeRelacion(int tipo, double pendiente);
// Display unit to internal slope; a magnitude below 0.001 is taken as 0.001 with its sign.
double ConvertirPendienteARelacion(int tipo, double valor);
// Copies the unit suffix " x/y", " y/x" or " %" into texto; other units leave it unchanged.
void SufijoUnidadPendiente(int tipo, char* texto);
