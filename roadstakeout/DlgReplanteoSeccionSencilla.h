// The simple section stake-out screen (template 556): the surveyor holds the target
// anywhere across a road given by a few numbers (axis elevation, platform width and cross
// fall of each half, one cut and one fill gradient); each reading gives the target's
// chainage and offset on the project's alignment, the design section there and the catch
// point where the slope of the target's side reaches the target's elevation. The screen
// shows the chainage, the offset guidance to the catch point and the elevation difference
// (to the platform edge, method A, or to the section above or below the target, method
// P), and draws the section with the measured point. "Grabar" appends a results line whose
// design point is the catch point on the ground (measured chainage, catch offset, the
// measured elevation); without one, the platform edge of that side. A reading with no
// design point (off the alignment, on the axis, no section there) is not stored.
//
// The set-up builds it without parent, sets the section (EstablecerSeccion), calls
// CargarDatos and runs it modally only when that returns 1. In remote-control and tracking
// work each reading comes through the measuring base's per-reading step; what a reading
// cannot compute goes into the guidance line there, never into a box, and the sixth reader
// cycle in a row without a reading clears the measured point. Lengths metres.
#pragma once

#include <vector>

#include "platform/ui/afxstr.h"
#include "project/RegistrosPorPk.h"
#include "roadstakeout/DlgBaseSeccionReplanteo.h"
#include "roadstakeout/SeccionSencilla.h"

class CDlgReplanteoSeccionSencilla : public CDlgBaseSeccionReplanteo {
 public:
  explicit CDlgReplanteoSeccionSencilla(CWnd* padre = nullptr);

  void EstablecerSeccion(const RegDatosSeccionSencilla& datos) { datos_ = datos; }
  // The project's tables and settings: 1 when the screen may be shown, 0 after the box.
  int CargarDatos();

  // ---- What tests read ----
  const RegDatosSeccionSencilla& Seccion() const { return datos_; }
  const RegSeccionSencillaCalculada& SeccionCalculada() const { return seccion_; }
  double Pk() const { return pk_; }
  double Desplazamiento() const { return desplazamiento_; }
  double Desnivel() const { return desnivel_; }
  static int CiclosSinLectura() { return ciclosMalos_; }
  static void ReiniciarCiclos() { ciclosMalos_ = 0; }

  // The elevation row: "Auto.", "Cota" (the axis elevation measured) and ">".
  void OnAuto();
  void OnCota();
  void OnAplicarCota();

 protected:
  int InicializarControles() override;
  void IniciarVistaReplanteo(int modo) override;
  void CalcularGuia() override;
  void LecturaFallida() override { DibujarSeccion(); }
  int AntesDeGrabar() override;
  int PedirCodigoAlGrabar() const override { return datos_.pedirCodigo; }
  void RellenarResultado(RegResultado* resultado, const char* codigo) override;
  void DespuesDeGrabar() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The section drawn from the last computed values; the view zoomed to it.
  void DibujarSeccion();
  // The elevation row's state: editable with ">" and "Cota", or read-only (automatic).
  void EstadoFilaCota();
  // The three lines into their controls.
  void MostrarLineas();
  // The increment (and with `conCota` the elevation) checked as real numbers.
  int ValidarCota(bool conCota);

  RegDatosSeccionSencilla datos_;
  RegSeccionSencillaCalculada seccion_;
  std::vector<RegPeralte> peraltes_;
  CString cota_, incremento_;
  int auto_ = 0;
  double pk_ = 0.0;
  double desplazamiento_ = 0.0;
  bool conDesplazamiento_ = false;  // the measured point has an offset on the alignment
  double desnivel_ = DESNIVEL_NULO;
  char lineaPk_[256] = "";
  char lineaGuia_[TAM_TEXTO_GUIA] = "";
  char lineaCotas_[256] = "";
  // The reader's cycles without a reading in a row, one count for the program's run.
  static int ciclosMalos_;
};

// The set-up's entry: the screen with the section, loaded and run; its modal result, or 0
// when it did not open.
int EjecutarReplanteoSeccionSencillaPantalla(const RegDatosSeccionSencilla& datos);
