// Colour cells: the library's colour table, the cell kind of colour columns
// (CGridCellComboColor) and its in-place drop-down list of colour names (CListaColores).
#pragma once

#include <memory>

#include "platform/ui/gridctrl.h"

constexpr int NUM_COLORES_CELDA = 8;
constexpr int MAX_NOMBRE_COLOR = 8;  // characters of a colour's name

struct RegColorCelda {
  COLORREF color;
  char nombre[MAX_NOMBRE_COLOR * 4 + 1];  // up to 8 characters of UTF-8
};

// Black, red, yellow, green, cyan, blue, magenta, grey: index i is the value the program
// gives and receives for a colour cell. Names are empty until a list of colours is made.
extern RegColorCelda g_TablaColores[NUM_COLORES_CELDA];

// The names read again from the catalogue (0,10,1) to (0,10,8), each cut to 8 characters.
void CargarNombresColores();
// Empty names again (the state of a fresh load).
void OlvidarNombresColores();
// True and the colour when the text is a whole number 0 to 7; any other text (a code
// colour up to 255, a word) is no index of the table.
bool ColorDeIndice(const char* texto, COLORREF* color);
// The index of the colour whose name is the text; -1 when none.
int IndiceDeNombreColor(const char* texto);

class CListaColores;

class CGridCellComboColor : public CGridCellBase {
 public:
  static const GridCellClass kClass;
  CGridCellComboColor();
  ~CGridCellComboColor() override;
  const GridCellClass* GetRuntimeClass() const override { return &kClass; }
  CWnd* GetEditWnd() const override;
  BOOL Draw(CGridCtrl* grid, CDC* dc, int row, int col, const CRect& rect) override;
  CSize GetCellExtent(CGridCtrl* grid, CDC* dc, int row, int col) override;
  BOOL Edit(CGridCtrl* grid, int row, int col, const CRect& rect, UINT firstKey) override;
  void EndEdit(CGridCtrl* grid) override;
  DWORD Estilo() const { return estilo; }

 private:
  DWORD estilo = CBS_DROPDOWNLIST;  // fixed choices: no text box opens
  std::unique_ptr<CListaColores> lista;
};

// The list over a colour cell: the eight names, the one of the cell's colour selected.
class CListaColores : public CComboBox {
 public:
  CListaColores(CGridCtrl* grid, int fila, int columna);
  BOOL Abrir(const CRect& celda, DWORD estilo);
  // Ends the edit with that key: the grid receives the chosen name (Escape: the text the
  // cell had), then the list closes.
  void Terminar(UINT tecla);
  bool Abierta() const { return abierta; }
  int Fila() const { return fila; }
  int Columna() const { return columna; }

 protected:
  BOOL PreTranslateMessage(MSG* mensaje) override;
  void OnKillFocus(CWnd* siguiente) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CGridCtrl* grid;
  int fila;
  int columna;
  CString textoInicial;
  int altoCelda = 0;
  UINT teclaFin = 0;
  bool rellena = false;
  bool abierta = false;
};
