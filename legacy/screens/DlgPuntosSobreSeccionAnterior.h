// The older points-on-section screen "Puntos sobre Sección": each measured point's
// chainage and offset, the design section's height there (interpolated between sections)
// and whether the point lies above, below or on it (within 1 mm); the drawing shows the
// nearest design section, the comparison set, the axis and the point. The screen loads
// what it needs while it opens; a project it cannot load ends it with -2000.
#pragma once

#include <string>

#include "legacy/screens/DlgSeccionAnterior.h"

// Heights closer than this are "on" the section (metres).
constexpr double TOLERANCIA_COTA_SECCION = 0.001;

// The height line: the measured height and how it compares with the reference.
std::string FormatearGuiaCota(double zMedida, double zReferencia, double tolerancia);

class CDlgPuntosSobreSeccionAnterior : public CDlgSeccionAnterior {
 public:
  explicit CDlgPuntosSobreSeccionAnterior(CWnd* padre = nullptr);

  RegPunto3D puntoDiseno{0, 0, 0};  // the design point of the results line

  double Pk() const { return pk_; }
  double Desplazamiento() const { return desplazamiento_; }
  static void ReiniciarContadores();

  void ProcesarMedida(double distancia, double hz, double v);
  // The nearest design section at the chainage; 0 when there is none.
  int DibujarPerfil();
  // The exit, coordinates, store and measure buttons together (for an opener).
  void ActivarBotones();
  void DesactivarBotones();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void CicloRemoto(const RegLecturaInstantanea& lectura) override;
  void TeclaCaptura() override;

 private:
  int CargarDatosProyecto();
  void OnMedir();
  void OnGrabar();
  void OnCoordenadas();
  void HabilitarBotones(bool habilitados);

  double tolerancia_ = TOLERANCIA_COTA_SECCION;
  double pk_ = 0;
  double desplazamiento_ = 0;
  bool primerPintado_ = true;
  int pedirNombre_ = 0;
  CBitmapButton botonConfig_, botonMedir_, botonCoordenadas_, botonGrabar_;
};
