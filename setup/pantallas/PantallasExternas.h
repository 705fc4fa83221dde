// The screens of other subsystems that the station set-up screens open, reached through
// entries that those subsystems fill when their screens are built (the tests answer them).
// An entry that is not filled behaves as its screen closed by the user without accepting.
#pragma once

// The "Orientación" screen of remote-control mode (CDlgOrientacionRemota) with the angle
// sent (gons). Its result: 1 when the orientation stands.
using PantallaOrientacionRemota = int (*)(double angulo);
void FijarPantallaOrientacionRemota(PantallaOrientacionRemota pantalla);
int EjecutarOrientacionRemota(double angulo);

// The instrument settings screen (CDlgConfiguracionEquipo) with its result: 1 when accepted.
using PantallaAjustesEquipo = int (*)();
void FijarPantallaAjustesEquipo(PantallaAjustesEquipo pantalla);
int EjecutarAjustesEquipo();
