// The older simple-section stake-out screen "Sección Sencilla": the design section is a
// platform of its own width and cross-fall on each side of the axis (or the project's
// superelevation) and a slope from its edge, cut or fill; the axis height is typed,
// measured, or the vertical alignment's at the measured chainage, plus an increment. Each
// measured point gets the distance across the road to the slope stake at its height and
// a height difference (against the platform edge, or vertically against the section).
// The opener sets the parameters, calls CargarDatosProyecto and runs it modally when that
// gave 1.
#pragma once

#include <vector>

#include "legacy/screens/DlgSeccionAnterior.h"
#include "legacy/screens/GuiaReplanteoAnterior.h"

class CDlgSeccionSencillaAnterior : public CDlgSeccionAnterior {
 public:
  explicit CDlgSeccionSencillaAnterior(CWnd* padre = nullptr);

  // ---- What the opener sets ----
  double anchoIzquierdo = 0, anchoDerecho = 0;  // platform widths, metres
  double bombeoIzquierdo = 0, bombeoDerecho = 0;  // cross-falls as ratios (usarPeraltes 0)
  int usarPeraltes = 0;     // 1: cross-falls from the project's superelevation (per cent)
  double taludDesmonte = 0, taludTerraplen = 0;  // rise per metre outward from the edge
  double cotaEje = 0;       // typed or measured axis height (cotaDeRasante 0)
  double incremento = 0;    // added to the axis height
  int cotaDeRasante = 0;    // 1: the axis height from the vertical alignment
  int modoVertical = 0;     // 0: against the platform edge; 1: vertically against the section
  int pedirNombre = 0;      // "Grabar" asks for a name
  RegPunto3D puntoDiseno{0, 0, 0};  // the design point of the results line

  // The configuration's tolerance and capture key, the alignment, the vertical alignment
  // and, with usarPeraltes, the superelevation. 1 loaded.
  int CargarDatosProyecto();
  // The section at the last chainage for the last measured height; 0 with its message.
  int CalcularSeccion(char* error);
  // The typed heights: the increment (a real number) and, with n = 2, the axis height (a
  // real number not below 0). 1 valid; else its warning and the focus on the edit.
  int ValidarCotas(int n);
  void ProcesarMedida(double distancia, double hz, double v);

  double Pk() const { return pk_; }
  double Desplazamiento() const { return desplazamiento_; }
  const RegSeccionSencilla& Seccion() const { return seccion_; }
  static void ReiniciarContadores();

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
  void OnMedir();
  void OnGrabar();
  void OnCoordenadas();
  void OnAutomatica();
  void OnAplicarCotas();
  void OnMedirCota();
  void DibujarSeccion();
  void ModoCotas(bool automatica);
  void Lineas(const char* primera, const char* segunda, const char* tercera);

  std::vector<RegPeralte> peraltes_;
  double tolerancia_ = 0.01;
  double pk_ = 0;
  double desplazamiento_ = 0;
  int lado_ = 1;
  RegSeccionSencilla seccion_{};
  bool sinDibujo_ = true;
  CString textoCota_, textoIncremento_;
  CBitmapButton botonConfig_, botonMedir_, botonCoordenadas_, botonGrabar_;
};
