// The symbol chooser: a point code can be drawn with one character of a TrueType symbol
// font. The caller sets the font and the character, runs the screen modally and reads both
// back; the user picks a font in the combo box and a character ("A" to "v") in the list,
// which the preview shows. The last entry of the combo, (0,6,144), means no symbol: the
// list stays empty and OK empties the character.
#pragma once

#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"

// The characters offered: codes 65 ("A") to 118 ("v").
constexpr int PRIMER_CARACTER_SIMBOLO = 65;
constexpr int ULTIMO_CARACTER_SIMBOLO = 118;

class CDlgFuenteSimbolo : public CDlgBase {
 public:
  explicit CDlgFuenteSimbolo(CWnd* padre);
  ~CDlgFuenteSimbolo() override;

  // Before the run: the preset choice; after it: the user's (texts of up to 255 characters).
  void FijarFuente(const char* fuente);
  void FijarCaracter(const char* caracter);
  const CString& Fuente() const { return fuente_; }
  const CString& Caracter() const { return caracter_; }

  // True when the font name is the no-symbol entry (compared without case).
  static bool EsSinSimbolo(const char* fuente);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnPaint() override;

 private:
  static int AnadirFamilia(const ENUMLOGFONT* fuente, const NEWTEXTMETRIC* metricas, DWORD tipo,
                           LPARAM contexto);
  void CrearControles();
  // The chosen font becomes `fuente`; the list gets its characters, the chosen one selected.
  void RellenarCaracteres(const char* fuente);
  // The preview shows the text in the chosen font (empty for no symbol).
  void MostrarMuestra(const char* texto);
  void OnClickCaracter(int item);
  void OnCambioFuente();

  CString fuente_;
  CString caracter_;
  CComboBox fuentes_;
  CListCtrl caracteres_;
  CStatic muestra_;
  CFont fuenteLista_;
  CFont fuenteMuestra_;
};

// The symbol chooser as the data tables' entry: run with no parent from the font name and
// the symbol (256-byte texts), which then hold the last choice whichever button closed it.
void ElegirSimboloConDialogo(char* fuente, char* simbolo);
