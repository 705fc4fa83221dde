// The point-code control (the combos of a point's codes and their "+" button) as the codes
// dialog uses it. The control itself (CComboSufCodigos, whose kind of code the dialog reads
// as its line kind) comes with the point-code screens; until then it is created through an
// entry that the program sets, and tests set their own. With none set the codes dialog
// takes the code in its template's own combo box.
#pragma once

#include <memory>

#include "core/VectorBloques.h"
#include "platform/ui/afxwin.h"

class CControlCodigos {
 public:
  virtual ~CControlCodigos() = default;
  // Every code of the control normalised, joined with ",".
  virtual CString NormalizarTexto() = 0;
  // -1 without the first combo; else the kind stored in the control or, when none is
  // stored, 0 when the first combo's entry reads (0,1,7) and 1 otherwise.
  virtual int ObtenerTipoCodigo() = 0;
  virtual bool TienePrimerCombo() const = 0;
  // The integers the first combo keeps, one per additional code.
  virtual const CVectorBloques<int>& ListaPrimerCombo() const = 0;
};

// Creates the control's windows in the parent within the rectangle (the parent's client
// pixels): the kind of codes it offers, with or without its "+" button and its first combo,
// showing the initial code.
using CreadorControlCodigos = std::unique_ptr<CControlCodigos> (*)(CWnd* padre, const CRect& rect,
                                                                   int tipo, bool boton, bool combo,
                                                                   const char* codigo);
void FijarCreadorControlCodigos(CreadorControlCodigos creador);
// The control, or null when no creator is set.
std::unique_ptr<CControlCodigos> CrearControlCodigos(CWnd* padre, const CRect& rect, int tipo,
                                                     bool boton, bool combo, const char* codigo);

// Where the control goes: the template combo's rectangle, 40 pixels narrower on a screen
// narrower than it is high (the room the handheld's portrait screen lacks).
CRect RectanguloControlCodigos(const CRect& combo, int anchoPantalla, int altoPantalla);
