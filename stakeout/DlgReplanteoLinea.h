// The line stake-out screen: the surveyor stakes out the design line P1-P2 itself. The
// design point starts at P1; each "Medir" moves it to where the line of sight through the
// prism crosses the line (its height on the line), and the guidance tells how far to move
// along the sight, how much to raise or lower, the chainage and signed offset of the prism
// on the line, and the visual normal (the prism's distance to the line square to the
// sight). The plan shows the line, the last visual normal (layer "NORMAL", replaced) and
// every normal to the line found (layer "NORMAL_LIN", kept).
//
// A line of sight parallel to the line leaves the design point where it was; that reading
// cannot be stored, since it would be paired with a design point of an earlier reading.
//
// The set-up builds it without parent, calls EstablecerLinea (it opens only when that
// returns 1), runs it modally and destroys it.
#pragma once

#include "stakeout/DlgBaseReplanteo.h"
#include "stakeout/GuiaLinea.h"

extern const char* const CAPA_NORMAL_REPLANTEO;        // "NORMAL"
extern const char* const CAPA_NORMAL_LINEA_REPLANTEO;  // "NORMAL_LIN"

class CDlgReplanteoLinea : public CDlgBaseReplanteo {
 public:
  explicit CDlgReplanteoLinea(CWnd* padre = nullptr);

  // The line and D = P1. 0 (nothing kept) when P1 and P2 coincide in plan.
  int EstablecerLinea(const RegPunto3D& p1, const RegPunto3D& p2, int pedirCodigo);
  void EstablecerPedirCodigo(int pedirCodigo) { pedirCodigo_ = pedirCodigo; }

  void OnMedir() override;

  const RegPunto3D& PuntoDiseno() const { return Grafico.PuntoDiseno; }
  const RegGuiaLinea& UltimaGuia() const { return guia_; }
  const char* TextoNormalVisual() const { return textoNormalVisual_; }
  const char* TextoNormalLinea() const { return textoNormalLinea_; }
  // Whether the design point belongs to the last "Medir" (what "Grabar" needs).
  bool DisenoDeLectura() const { return disenoDeLectura_; }
  // Entities in a layer of the map view (0 when it does not exist).
  int EntidadesCapa(const char* capa) const;

 protected:
  int InicializarControles() override;
  void IniciarVistaReplanteo(int modo) override;
  void CalcularGuia() override;
  void RellenarResultado(RegResultado* resultado, const char* codigo) override;
  int AntesDeGrabar() override { return disenoDeLectura_ ? 1 : 0; }
  int PedirCodigoAlGrabar() const override { return pedirCodigo_; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "Medir": D moved to the sight line's crossing; false when there is none.
  bool MoverDiseno();
  void DibujarNormalVisual();
  void DibujarNormalLinea();

  RegPunto3D p1_{}, p2_{};
  int pedirCodigo_ = 0;
  bool midiendo_ = false;
  bool disenoDeLectura_ = false;
  RegGuiaLinea guia_;
  char textoNormalVisual_[TAM_TEXTO_GUIA] = "";
  char textoNormalLinea_[TAM_TEXTO_GUIA] = "";
  static int contadorRedibujo_;
};
