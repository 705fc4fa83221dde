// The import and export screen: converts one file between a foreign format and a project
// file through a plug-in library. The caller sets the project component (4 points, 1
// horizontal alignment, 2 vertical alignment, 5 cross sections) and the direction (0
// import, 1 export); the user picks a format, a source and a destination with the
// browser and presses the action button, which runs one plug-in entry and reports the
// outcome. The screen never changes the project: after OK (1) the caller registers
// FicheroDestino. OK gives 1 only when the last conversion succeeded with the paths shown;
// otherwise it closes as Cancel (2), so that nothing unconverted is registered.
#pragma once

#include <string>

#include "instrument/DlgBase.h"

class CDlgImportar : public CDlgBase {
 public:
  explicit CDlgImportar(CWnd* padre = nullptr);

  void FijarComponente(int componente) { componente_ = componente; }
  void FijarDireccion(int direccion) { direccion_ = direccion; }
  int Componente() const { return componente_; }
  int Direccion() const { return direccion_; }
  const CString& FicheroOrigen() const { return ficheroOrigen_; }
  const CString& FicheroDestino() const { return ficheroDestino_; }
  // The result of the last plug-in call; -1 until the action button is first pressed.
  int Resultado() const { return resultado_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  // The formats of the component and direction into the list; the first chosen.
  void RellenarTipos();
  void OnBotonOrigen();
  void OnBotonDestino();
  void OnCambioTipo();
  // The conversion with the chosen format and the paths shown.
  void OnImportar();
  // The browser in open (1) or save (0) mode with the extensions of the chosen format;
  // the chosen path, or empty when cancelled.
  CString Elegir(int modo, const char* const* extensiones);
  // Runs the format's plug-in entry; 0 when the format has no entry here. On a failure
  // the library can say more of, *motivo receives the text of its box.
  int Convertir(const CString& formato, std::string* motivo) const;

  int direccion_ = 0;
  int componente_ = 0;
  CComboBox comboTipo_;
  CString ficheroOrigen_;
  CString ficheroDestino_;
  int resultado_ = -1;
  // The paths of the last conversion that succeeded (empty when the last one failed).
  CString origenConvertido_;
  CString destinoConvertido_;
};
