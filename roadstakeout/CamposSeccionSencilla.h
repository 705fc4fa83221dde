// What the two simple-section screens (the stake-out set-up and the generator) share: their
// numbers shown with three decimals, their row and column labels, and the two "Aut." boxes
// that follow the project's files.
#pragma once

#include "platform/ui/afxstr.h"

class CDataExchange;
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

// The section's values as the surveyor types them: cross falls in per cent, slopes as
// ratios x/y (the first and the second slope field: cut and fill, or left and right).
struct RegValoresCamposSeccion {
  int cotaAutomatica = 0, peralteAutomatico = 0;
  double cotaEje = 0.0, incremento = 0.0, peralteIzquierdo = 0.0, peralteDerecho = 0.0;
  double anchoIzquierdo = 4.0, anchoDerecho = 4.0, talud1 = 1.0, talud2 = 1.0;
};

// The controls of the fields in a template.
struct RegIdsCamposSeccion {
  int cotaEje, incremento, cotaAuto, peralteAuto, peralteIzquierdo, peralteDerecho;
  int anchoIzquierdo, anchoDerecho, talud1, talud2;
};

// The section fields both screens exchange, with their texts and the "Aut." states.
class CCamposSeccionSencilla {
 public:
  // The fields' first texts: 0.000, widths 4.000, slopes the ratio 1 in the display unit.
  CCamposSeccionSencilla();
  // The texts from the values (slopes in the display unit); the "Aut." states as given.
  void Rellenar(const RegValoresCamposSeccion& v, int cotaAutomatica, int peralteAutomatico);
  // Exchanged and checked in the screens' order: axis elevation (any real, unless
  // automatic), increment, right then left cross fall (unless automatic), right then left
  // width (at least 0.05 m), the two slopes (at least `taludMinimo` in the display unit;
  // SIN_LIMITE_REAL: any real).
  void Intercambiar(CDataExchange* dx, const RegIdsCamposSeccion& ids, double taludMinimo);
  // The values read back: the axis elevation 0 with the automatic elevation, the cross
  // falls 0 with the automatic superelevation, the slopes as ratios.
  RegValoresCamposSeccion Leer() const;

 private:
  CString cotaEje_, incremento_, peralteIzquierdo_, peralteDerecho_;
  CString anchoIzquierdo_, anchoDerecho_, talud1_, talud2_;
  int cotaAutomatica_ = 0, peralteAutomatico_ = 0;
};
