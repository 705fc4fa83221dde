// The top and toe of slope stake-out screen "Cabezas y Pies" (IDD 554), on the
// measuring-screen base. For the design chainage it shows the outermost vertex of each
// side of the design section (direction and distance from the station, elevation). A
// reading is projected on the alignment; on its side the edge of the section at the
// measured chainage and the slope that starts there (the section's own, or the set-up's
// optional cut or fill slope) meet the measured height at the catch point: the guidance
// line tells how far to move along the line of sight to the design chainage and across
// to the catch point, the height line compares the measured height with the edge or with
// a section code's reference elevation. The section view draws the section and the
// measured point. "Grabar" stores the measured point with the design point of its side
// and steps to the next section; the stored reading is spent.
//
// Readings of the per-reading step (remote control, tracking) are computed on the
// user-interface thread and show no message box: their failures go into the text lines.
// Six reader cycles in a row without a reading clear the measured point (the section
// screens' base counts them).
//
// The creator builds the screen without parent, calls EstablecerDatos once, runs it
// modally and destroys it. Lengths metres, angles gons, slopes rises per metre outward.
#pragma once

#include <vector>

#include "roadmodel/ConjuntoTransversales.h"
#include "roadstakeout/DlgBaseSeccionReplanteo.h"

constexpr int REFERENCIA_AUTOMATICA = 0;  // the measured height against the section edge
constexpr int REFERENCIA_CODIGO = 1;      // against the reference elevation of a code
constexpr int LARGO_CODIGO_CABEZAS_PIES = 256;

// What the set-up hands over.
struct RegEntradasCabezasPies {
  double pk = 0.0;               // chainage of the first section to stake out
  int pedirNombre = 0;           // 1: "Grabar" asks for the stored point's name
  double taludDesmonte = 1.0;    // optional cut slope, positive
  double taludTerraplen = -1.0;  // optional fill slope, negative
  int modoReferencia = REFERENCIA_AUTOMATICA;
  char codigo[LARGO_CODIGO_CABEZAS_PIES + 1] = "";
  double retranqueo = 0.0;  // the set-up's setback: handed over, not used
};

// The three text lines of a catch-point computation: chainage, guidance, height.
struct RegLineasCabezasPies {
  char pk[TAM_TEXTO_GUIA] = "";
  char guia[TAM_TEXTO_GUIA] = "";
  char cota[TAM_TEXTO_GUIA] = "";
};

class CDlgReplanteoCabezasPies : public CDlgBaseSeccionReplanteo {
 public:
  CDlgReplanteoCabezasPies();
  void EstablecerDatos(const RegEntradasCabezasPies& entradas);

  // ---- What tests and callers read ----
  const RegEntradasCabezasPies& Entradas() const { return entradas_; }
  double PkDiseno() const { return pkDiseno_; }
  double PkMedido() const { return pkMedido_; }
  double DesplazamientoMedido() const { return desplazamientoMedido_; }
  double DesplazamientoDiseno() const { return desplazamientoDiseno_; }
  // PuntoDiseno: the design point of the side of the last measurement (what "Grabar"
  // stores).
  const RegPunto3D& PuntoDisenoLado(int lado) const { return lado == 0 ? izquierdo_ : derecho_; }
  int Lado() const { return lado_; }
  int TaludOpcional() const { return taludOpcional_; }
  double TaludUsado() const { return taludUsado_; }
  int Calculos() const { return calculos_; }
  // The section last drawn (offset, elevation), the optional slope's segment included.
  const std::vector<RegPunto3D>& PerfilDibujado() const { return perfil_; }
  // The reader's cycles without a reading counted since the last reading.
  static int CiclosSinLectura() { return ciclosMalos_; }
  static void ReiniciarCiclos() { ciclosMalos_ = 0; }

  void OnMedir() override;
  // "<" and ">": the previous or next section from the chainage field.
  void OnPkAnterior();
  void OnPkSiguiente();

 protected:
  int InicializarControles() override;
  void IniciarVistaReplanteo(int modo) override;
  void CalcularGuia() override;
  int AntesDeGrabar() override;
  int PedirCodigoAlGrabar() const override { return entradas_.pedirNombre; }
  void RellenarResultado(RegResultado* resultado, const char* codigo) override;
  void DespuesDeGrabar() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // How a catch-point computation ended.
  enum Calculo { CALCULO_HECHO, CALCULO_FUERA_EJE, CALCULO_EN_EJE, CALCULO_SIN_BORDE };

  int CargarDatos();
  int CargarTablas();
  void PonerEtiquetas();
  // The outermost design point of each side at pk and its three texts.
  void CalcularPuntosDiseno(double pk);
  // The steps shared by "Medir" and the reader: the measured point is Grafico.PuntoMedido;
  // *largo gets the long text of a failed edge point.
  Calculo CalcularCabezaPie(RegLineasCabezasPies* lineas, char* largo, char* corto);
  // The measuring form (boxes) and the reading form (texts only).
  void CalcularCabezaPieMedida();
  void CalcularCabezaPieLectura();
  void LineaCota(char* texto, double cotaBorde);
  void MostrarLineas(const RegLineasCabezasPies& lineas);
  void CambiarPk(bool siguiente);
  void DibujarSeccion(double pk);
  void BorrarMedido();

  RegEntradasCabezasPies entradas_;
  double pkDiseno_ = 0.0;
  double pkMedido_ = SIN_VALOR_REPLANTEO;
  double desplazamientoMedido_ = 0.0;
  double desplazamientoDiseno_ = SIN_VALOR_REPLANTEO;
  RegPunto3D izquierdo_{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};
  RegPunto3D derecho_{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};
  int lado_ = 0;
  int taludOpcional_ = 0;
  double taludUsado_ = 0.0;
  double toleranciaPk_ = 0.0, toleranciaDesplazamiento_ = 0.0;
  bool midiendo_ = false;
  int calculos_ = 0;
  CConjuntoTransversales secciones_;
  std::vector<RegPunto3D> perfil_;
  CString textoPk_;
  CString textosLado_[6];  // direction, distance, elevation: left, then right

  static int ciclosMalos_;
};
