// The offset point screen "Punto Desplazado": how the wanted point lies from the measured
// one, as a distance increment, a height increment and a horizontal angle (in the display
// unit; "<" reads it from the instrument). OK refuses values that are no number.
#pragma once

#include "instrument/DlgBase.h"
#include "project/RegistroLectura.h"

class CDlgPuntoDesplazado : public CDlgBase {
 public:
  explicit CDlgPuntoDesplazado(CWnd* padre = nullptr);

  // The measured reading; before the run.
  void EstablecerLectura(const RegLectura& lectura) { lectura_ = lectura; }

  // After the run: 1 after OK, 0 after Cancel; the increments (m) and the angle (gons).
  int Resultado() const { return resultado_; }
  double IncrementoDistancia() const { return incrementoDistancia_; }
  double IncrementoDesnivel() const { return incrementoDesnivel_; }
  double Angulo() const { return angulo_; }

  void LeerAnguloEquipo();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  RegLectura lectura_{};
  CString angulo_texto_;
  int resultado_ = 0;
  double incrementoDistancia_ = 0.0;
  double incrementoDesnivel_ = 0.0;
  double angulo_ = 0.0;
};
