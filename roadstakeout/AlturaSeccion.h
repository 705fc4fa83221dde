// The section value dialog "Altura" (IDD 553) that the road screens open from their "C"
// or "D" button: the user types an offset or a cross-section code, or presses ">>" to
// pick a vertex in the cross-section view at the current chainage (offered only when the
// cross sections hold a section there). PedirDesplazamiento and PedirCodigo open it for
// a screen with the reading paused.
#pragma once

#include "instrument/DlgBase.h"
#include "instrument/DlgBaseSimple.h"
#include "roadmodel/ConjuntoTransversales.h"

class CGraficoReplanteo;

constexpr int MODO_ENTRADA_DESPLAZAMIENTO = 1;
constexpr int MODO_ENTRADA_CODIGO = 2;

class CDlgAlturaSeccion : public CDlgBaseSimple {
 public:
  explicit CDlgAlturaSeccion(CWnd* padre = nullptr);

  // Set by the caller before the modal run; Valor (and Lado in code mode) read after OK.
  char Titulo[257] = "";
  char Etiqueta[257] = "";
  char Valor[257] = "";
  int Modo = -1;
  int Lado = 0;   // the side of a vertex picked with ">>": 0 left of the axis, 2 on it, 1 otherwise
  double Pk = 1e8;
  CConjuntoTransversales Transversales;

  bool SeccionOfrecida() const { return seccionOfrecida_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSeccion();
  CString texto_;
  CString etiqueta_;
  bool seccionOfrecida_ = false;
};

// The offset dialog for the screen, starting from *desplazamiento: 1 with the new value;
// 0 (unchanged) when cancelled, left empty or not a number (refused with a warning).
int PedirDesplazamiento(const CGraficoReplanteo& grafico, double* desplazamiento, CDlgBase* pantalla);
// The code dialog: 1 with the code (at most 255 characters) and its side (0 unless a
// vertex right of the axis (1) or on it (2) was picked); 0 when cancelled or left empty.
int PedirCodigo(const CGraficoReplanteo& grafico, char* codigo, int* lado, CDlgBase* pantalla);
