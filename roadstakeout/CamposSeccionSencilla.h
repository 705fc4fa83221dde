// What the two simple-section screens (the stake-out set-up and the generator) share: their
// numbers shown with three decimals, their row and column labels, and the two "Aut." boxes
// that follow the project's files.
#pragma once

#include "platform/ui/afxstr.h"

class CWnd;

// A catalogue text for a control.
struct RegEtiquetaSeccion {
  int id, f, g, i;
};

CString TextoCampoSeccion(double valor);  // "%0.3lf"
double ValorCampoSeccion(const CString& texto);

// The labels of the table, then the slopes' row label: (0,2,82) followed by the slope unit's
// suffix.
void PonerEtiquetasSeccion(CWnd* dialogo, const RegEtiquetaSeccion* etiquetas, int n,
                           int idTaludes);

// The "Aut." boxes of the elevation and of the cross falls: each is enabled only when the
// project has its file (vertical alignment, superelevation), and a box whose file is missing
// is cleared, whatever the stored state: ticked, it could not be unticked and would make the
// run use a file that is not there.
void EstadoCasillasAutomaticas(CWnd* dialogo, int idCota, int idPeralte, int cotaGuardada,
                               int peralteGuardado, int* cota, int* peralte);
