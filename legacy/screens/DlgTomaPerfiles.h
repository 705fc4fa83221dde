// The older cross-section survey by chainage. "Perfiles Transversales" takes the first
// section's chainage and the interval, names the cross-section file ("Modificados", "tra")
// that receives the points, and runs the measuring screen: it measures points with the
// instrument while the live reading runs, computes each point's chainage and offset on the
// project's alignment, and stores it as a point of the section at the nominal chainage when
// its chainage lies within the longitudinal stake-out tolerance of it; "<" and ">" step the
// nominal chainage by the interval within the alignment. The capture key measures from any
// control. Opened by "Perfiles Transversales" of the older data-collection menu.
#pragma once

#include "core/Configuracion.h"
#include "instrument/DlgBase.h"
#include "instrument/DlgBaseSimple.h"

class CDlgTomaPerfiles : public CDlgBaseSimple {
 public:
  explicit CDlgTomaPerfiles(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  int ValidarDatos();

  CString intervalo;
  CString pk;
  char rutaEje[260] = "";
  char rutaSalida[260] = "";
  double pkInicial = 0.0;
  double pkFinal = 0.0;
};

class CDlgMedirPerfiles : public CDlgBase {
 public:
  explicit CDlgMedirPerfiles(CWnd* padre = nullptr);

  // What the opener sets before the run.
  void Preparar(const char* rutaEje, const char* rutaSalida, double pk, double intervalo,
                double pkInicial, double pkFinal);

  double Pk() const { return pk; }
  int NumPuntos() const { return numPuntos; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnMedir();
  // Measures, computes and stores one point; the reading is paused around it.
  void MedirYGuardar();
  void PasoSiguiente();
  void PasoAnterior();
  void ActualizarBotonesPaso();
  void MostrarPk();

  CComboBox jalon;
  CButton siguiente;
  CButton anterior;
  CString codigo;
  CString textoIntervalo;
  CString textoNumPuntos;
  CString textoPk;
  CString x, y, z;
  CString diferencia;
  CString estado;
  CString lectura;
  double pk = 0.0;
  double intervalo = 0.0;
  double pkInicial = 0.0;
  double pkFinal = 0.0;
  int numPuntos = 0;
  char rutaEje[260] = "";
  char rutaSalida[260] = "";
  RegConfiguracion configuracion{};
  CFont fuenteLectura;
  bool teclasTomadas = false;
};
