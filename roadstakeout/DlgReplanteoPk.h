// The road stake-out measuring screens by chainage, on the template "Replanteo de Puntos"
// (IDD 558): CDlgReplanteoPkCodigo stakes out the cross-section vertex of a code on a side
// of the road, CDlgReplanteoPkDesplazamiento a point at an offset from the axis. Both
// step from chainage to chainage (the map bar's previous/next buttons through the
// chainage list, a typed chainage, the side buttons), take the design elevation from the
// reference elevation (cross sections or vertical alignment, plus a thickness), and after
// each reading show the turn or distance line (1806), the height line with the cross
// falls (1807), the distance-and-offset line (1808) and the measured chainage and offset
// in the plan. "Grabar" stores the result and moves on to the next chainage; the offset
// screen also stores points found within tolerance when the option asks for it.
//
// The creator builds a screen without parent, calls EstablecerDatos once, runs it
// modally and destroys it. The chainage field acts when the surveyor ends an entry (Enter
// or leaving the field), never on each keystroke. A design elevation is kept with a flag
// of its own: an elevation of 0.000 is an elevation. Lengths metres, angles gons.
#pragma once

#include <vector>

#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"
#include "roadstakeout/CalculosPk.h"
#include "stakeout/DlgBaseReplanteo.h"

class CDlgReplanteoPk : public CDlgBaseReplanteo {
 public:
  // ---- What tests and callers read ----
  double PkActual() const { return Grafico.PkActual; }
  double Desplazamiento() const { return desplazamiento_; }
  int Lado() const { return lado_; }
  bool TieneCota() const { return conCota_; }
  const RegPunto3D& PuntoDiseno() const { return Grafico.PuntoDiseno; }
  const RegPunto3D& PuntoMedido() const { return Grafico.PuntoMedido; }
  int NumPkLista() const { return Grafico.ListaPk.ObtenerNumElementos(); }
  const char* TextoObjetivo() const { return textoObjetivo_; }
  const char* TextoPkMedido() const { return textoPkMedido_; }
  int PuntosCambiados() const { return cambiosDiseno_; }

  // Map-bar actions and buttons.
  void AlPulsarPkAnterior();
  void AlPulsarPkSiguiente();
  void OnLadoIzquierdo();
  void OnLadoDerecho();

 protected:
  CDlgReplanteoPk(bool porCodigo, int* contador);
  // The set-up's values shared by both screens.
  void EstablecerComunes(int pedirCodigo, double pkInicial, double intervalo, double espesor,
                         int elementos, int vertices);

  int InicializarControles() override;
  void AnadirBotonesMapa() override;
  void IniciarVistaReplanteo(int modo) override;
  void MostrarDatosObjetivo() override;
  void TextoDatosObjetivo(char* texto, std::size_t tam) override;
  void CalcularGuia() override;
  int AntesDeGrabar() override;
  int PedirCodigoAlGrabar() const override { return pedirCodigo_; }
  void DespuesDeGrabar() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  // The code button "C" (A) or the offset button "D" (B).
  virtual void OnBotonDiseno() = 0;

  // The design point at the chainage and signed offset, its elevation, and (A) the code's
  // vertex; 0 after the error box (2,7,error), nothing changed.
  int CalcularDiseno(double pk, double desplazamiento, int lado, int errorFuera);
  // The design elevation at the current state (flag cleared when there is none).
  void CalcularCotaDiseno(double pk, double desplazamiento, int lado, RegPunto3D* punto,
                          bool* conCota) const;
  // Previous/next or a side button.
  void IrAPk(int sentido, int mantenerPk);
  // The side the side buttons choose (read into the choice first).
  int LadoElegido() const;
  // The chainage typed, applied when the entry ends.
  void OnCambioPk();
  void ActualizarObjetivo();
  void MostrarTextoCapa(const char* capa, const char* texto, int y, int tamano);

  bool porCodigo_;
  int pedirCodigo_ = 0;
  double pkInicial_ = 0.0;
  double espesor_ = 0.0;
  double desplazamiento_ = 0.0;
  int lado_ = -1;
  int eleccionLado_ = 0;
  int fuente_ = -1;
  int conSecciones_ = 0;
  bool conCota_ = false;
  CString textoPk_;
  std::vector<RegElementoEje> eje_;
  std::vector<RegVerticeRasante> rasante_;
  std::vector<RegPeralte> peraltes_;
  char textoObjetivo_[TAM_TEXTO_GUIA] = "";
  char textoPkMedido_[128] = "";
  int cambiosDiseno_ = 0;

 private:
  int CargarDatos();
  int CargarTablas();
  double PrimerPk() const { return eje_.empty() ? 0.0 : eje_.front().pk; }
  double UltimoPk() const { return eje_.empty() ? 0.0 : eje_.back().pk; }
};

class CDlgReplanteoPkCodigo : public CDlgReplanteoPk {
 public:
  CDlgReplanteoPkCodigo();
  // The final chainage is accepted and not used. Sides 0 left, 1 right, 2 on the axis
  // (neither side button checked).
  void EstablecerDatos(int pedirCodigo, double pkInicial, double pkFinal, double intervalo,
                       const char* codigo, int lado, double espesor, int elementos,
                       int vertices);
  const char* Codigo() const { return Grafico.Codigo; }

 protected:
  void OnBotonDiseno() override;
  void RellenarResultado(RegResultado* resultado, const char* codigo) override;

 private:
  static int contador_;
};

class CDlgReplanteoPkDesplazamiento : public CDlgReplanteoPk {
 public:
  CDlgReplanteoPkDesplazamiento();
  void EstablecerDatos(int pedirCodigo, double pkInicial, double pkFinal, double intervalo,
                       double desplazamiento, double espesor, int elementos, int vertices,
                       int conSecciones);
  long NumeroPunto() const { return numeroPunto_; }
  void OnMedir() override;

 protected:
  int InicializarControles() override;
  void OnBotonDiseno() override;
  void RellenarResultado(RegResultado* resultado, const char* codigo) override;

 private:
  // A reading inside both tolerances becomes a point of the points file.
  void AlmacenarAutomatico();
  long numeroPunto_ = 0;
  static int contador_;
};
