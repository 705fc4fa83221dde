// "Nueva Base": measures one base for the resection. The surveyor picks a base of the
// project, sets the target height and the measuring mode, and measures it (single,
// averaged or two-face reading); a new choice or measurement replaces the previous one.
// OK appends the observation (E record) to the field book and gives the base and the
// reading to the resection; OK without a base and a measurement ends as Cancel. The
// configuration record is written back on both ends. The screen shows the live reading.
#pragma once

#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

// The measurement taken: angles in gons, lengths in metres.
struct RegMedidaBase {
  double distancia = 0.0;  // horizontal; 0 for an angles-only reading
  double hz = 0.0;
  double v = 0.0;
  double alturaPrisma = 0.0;
};

// The entries of the measuring-mode combo.
constexpr int MODO_MEDIDA_FINO = 0;
constexpr int MODO_MEDIDA_NORMAL = 1;
constexpr int MODO_MEDIDA_ANGULAR = 2;

// Bitmaps of the picture buttons: instrument settings, measure.
constexpr int BMP_NB_CONFIGURACION = 277, BMP_NB_CONFIGURACION_PULSADO = 278,
              BMP_NB_CONFIGURACION_FOCO = 279;
constexpr int BMP_NB_MEDIR = 260, BMP_NB_MEDIR_PULSADO = 268, BMP_NB_MEDIR_INACTIVO = 269;

class CDlgNuevaBase : public CDlgBase {
 public:
  explicit CDlgNuevaBase(CWnd* padre = nullptr);

  // The station of the resection (set before the screen runs): it cannot be its own base.
  void FijarEstacion(const char* nombre);

  // What the resection reads after OK.
  const RegBase& Base() const { return base_; }
  const RegMedidaBase& Medida() const { return medida_; }
  bool BaseElegida() const { return baseElegida_; }
  bool MedidaTomada() const { return medidaTomada_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void MostrarMenuTitulo();
  void OnElegirBase();
  void OnMedir();
  void OnMedirPromediando();
  void OnMedirDosCaras();
  void OnCambioModoMedida();
  void OnConfiguracionEquipo();
  // The instrument settings run (the driver's own or the program's screen); 1 accepted.
  int EjecutarConfiguracionEquipo();
  // A measurement with the pole height of the box: the reading of `medir` (d, hz, v; 1 read).
  template <typename Medicion>
  void Medir(Medicion medir);
  // The pole height typed; 0 after its message when it is empty or no number.
  int LeerAlturaJalon(double* altura);
  void RellenarJalones();
  void RellenarModos();
  void MostrarBase();
  void MostrarMedida();
  // The E record appended to the project's field book; 0 after its message.
  int AnotarObservacion();
  // The configuration with this screen's measuring settings written to config.ini.
  void GuardarAjustes();

  char estacion_[256] = "";
  RegBase base_{};
  RegMedidaBase medida_;
  bool baseElegida_ = false;
  bool medidaTomada_ = false;
  CBotonImagen configuracion_;
  CBotonImagen medir_;
};
