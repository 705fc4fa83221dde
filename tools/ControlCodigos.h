// The point-code control (CComboSufCodigos: the code list, its "+" button and its line-suffix
// list) as the screens that take a point code use it. The screens create it through an entry
// that the start-up sets (tests set their own); with none set, a screen takes the code in its
// template's own combo box.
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
  // Checks every code of texto (a forbidden character or a code of the other kind: its box
  // and 0), adds the new ones to the code database when the configuration allows it, and
  // leaves in texto (and in the control) the first code, normalised. 1 when accepted.
  virtual int ObtenerCodigos(char* texto) = 0;
  // Refills the code list and selects or shows codigo.
  virtual void RellenarCodigos(const char* codigo) = 0;
  // After a point was stored with origen: a first code that ended or closed a line starts
  // the next one (shown, and copied into destino when destino is not empty).
  virtual void ReiniciarLinea(const char* origen, char* destino) = 0;
};

// Creates the control's windows in the parent within the rectangle (the parent's client
// pixels): the kind of codes it offers, with or without its "+" button and its first combo,
// showing the initial code.
using CreadorControlCodigos = std::unique_ptr<CControlCodigos> (*)(CWnd* padre, const CRect& rect,
                                                                   int tipo, bool boton, bool combo,
                                                                   const char* codigo);
void FijarCreadorControlCodigos(CreadorControlCodigos creador);
CreadorControlCodigos ObtenerCreadorControlCodigos();
// The control, or null when no creator is set.
std::unique_ptr<CControlCodigos> CrearControlCodigos(CWnd* padre, const CRect& rect, int tipo,
                                                     bool boton, bool combo, const char* codigo);

// Where the control goes: the template combo's rectangle, 40 pixels narrower on a screen
// narrower than it is high (the room the handheld's portrait screen lacks).
CRect RectanguloControlCodigos(const CRect& combo, int anchoPantalla, int altoPantalla);
