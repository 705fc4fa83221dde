// The older on-screen keypad: a text line, a row of editing buttons and, in the lower 224
// pixels of the client area, keys the screen draws itself: a block of digit keys and a
// block of letter keys in two switchable sets. On OK the text goes into a target window.
// No screen opens it.
//
// Pixels of the client area throughout; the drawing uses fixed sizes for a 240-pixel wide
// handheld display (a wider screen leaves the right-hand part without keys).
#pragma once

#include "platform/ui/afxwin.h"

class CDlgTeclado : public CDialog {
 public:
  explicit CDlgTeclado(CWnd* padre = nullptr);

  // The target: the edit starts with its text (empty when it has none) and OK writes the
  // edited text into it.
  void EstablecerVentanaDestino(HWND destino);

  // The key held by the pen: whether it is a letter key, its column and row (-1 for none).
  struct Tecla {
    bool letra = false;
    int columna = -1;
    int fila = -1;
  };
  const Tecla& TeclaPulsada() const { return pulsada; }
  const CString& Texto() const { return texto; }
  // 1 while the first set (symbols and capitals) shows, 0 for the second.
  int JuegoPrimero() const { return juegoPrimero; }
  // The character of a key in a set (empty outside the tables).
  static const char* Caracter(bool letra, int columna, int fila, bool primerJuego);

  // Combines the key's cell with its highlight by exclusive-or: a second call restores it.
  void ResaltarTecla(bool letra, int columna, int fila);
  // Replaces the edit's selection by the character (a UTF-8 text of one character).
  void InsertarCaracter(const char* caracter);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;
  void OnOK() override;

 private:
  void OnBorrar();
  void OnIzquierda();
  void OnDerecha();
  void OnCambiarJuego();
  void OnEspacio();

  // The key under the point (column and row -1 when none); the row is 4 in the band under
  // the letter rows.
  Tecla TeclaEn(CPoint punto) const;
  void CalcularBloques();
  void DibujarTeclas(CDC* dc);
  void CombinarResaltado(CDC* dc, bool letra, int columna, int fila);

  CButton botonJuego;
  CEdit edicion;
  CString texto;
  HWND ventanaDestino = nullptr;
  CRect bloqueNumeros;
  CRect bloqueLetras;
  int juegoPrimero = 1;
  int anchoTeclado = 240;
  int altoLetras = 120;
  CBitmap resaltadoLetra;   // 212: 24 x 24
  CBitmap resaltadoNumero;  // 217: 48 x 24
  Tecla pulsada;
};
