// The profile survey's set-up screen: the alignment file to survey (the project's current
// one at first, or any chosen with "..."; a new name may be typed), and three choices:
// write the vertical alignment, write the longitudinal profile, make them the project's
// current files. OK runs the survey (CSesionPerfil) and then closes the screen.
#pragma once

#include "instrument/DlgBase.h"

class CDlgSesionPerfil : public CDlgBase {
 public:
  explicit CDlgSesionPerfil(CWnd* padre = nullptr);

  const char* Ruta() const { return ruta; }
  const char* Nombre() const { return nombre; }
  int EstablecerActual() const { return establecerActual; }
  int GrabarRasante() const { return grabarRasante; }
  int GrabarLongitudinal() const { return grabarLongitudinal; }
  // The survey's result: 1 when it ran and its view closed with OK.
  int ResultadoSesion() const { return resultadoSesion_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void AlPulsarFichero();
  void MostrarFichero();

  int establecerActual = 1;
  CString textoFichero;
  int grabarRasante = 1;
  int grabarLongitudinal = 1;
  char nombre[256] = "";
  char ruta[256] = "";
  int resultadoSesion_ = 0;
};
