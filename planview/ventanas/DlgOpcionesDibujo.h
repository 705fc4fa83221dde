// "Opciones de Dibujo": the six drawing options of the points map (the labels of name,
// height and code, the code lines, the point symbol and its size). The caller gives the
// values, shows the dialog and reads them back whether it was confirmed or cancelled: a
// cancelled dialog keeps the values it was given, except a point type already clicked.
#pragma once

#include "instrument/DlgBaseSimple.h"
#include "planview/plano/OpcionesDibujo.h"

class CDlgOpcionesDibujo : public CDlgBaseSimple {
 public:
  explicit CDlgOpcionesDibujo(CWnd* padre = nullptr);

  // A size of 0 is taken as 1.
  void FijarValores(int numero, int cota, int codigo, int lineasRotura, int tipoPunto, int tamano);
  // For a drawing of bases: the code lines' box is disabled.
  void FijarModoBases(int bases) { modoBases = bases; }
  RegOpcionesDibujo Valores() const { return valores; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  int modoBases = 0;
  RegOpcionesDibujo valores{0, 0, 0, 0, 0, 1};
  // The check boxes 1120, 1146, 1121 and 1031 and the radio group of 1647.
  int checkCodigo = 0;
  int checkCota = 0;
  int checkLineas = 0;
  int checkNumero = 0;
  int indiceRadio = -1;
  CBitmap imagenCuadrado;
  CBitmap imagenAspa;
};
