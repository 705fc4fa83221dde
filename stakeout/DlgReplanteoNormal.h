// The normal-point stake-out screen: one fixed design point given along and square to a
// design line P1-P2 (DO metres from P1, DR metres to the right of P1->P2, the line's height
// there plus a thickness), staked out with the point guidance in one result line. The line
// drawn in the plan; the view-mode toggle on the map bar.
//
// The set-up builds it without parent, calls EstablecerPuntoNormal (it opens only when that
// returns 1), runs it modally and destroys it.
#pragma once

#include "stakeout/DlgBaseReplanteo.h"

class CDlgReplanteoNormal : public CDlgBaseReplanteo {
 public:
  explicit CDlgReplanteoNormal(CWnd* padre = nullptr);

  // D = the point DO along and DR square to P1-P2, its Z plus the thickness. 0 (nothing
  // kept) when P1 and P2 coincide in plan.
  int EstablecerPuntoNormal(const RegPunto3D& p1, const RegPunto3D& p2, double distanciaOrigen,
                            double distanciaRecta, double espesor, int pedirCodigo);
  void EstablecerPedirCodigo(int pedirCodigo) { pedirCodigo_ = pedirCodigo; }

  const RegPunto3D& PuntoDiseno() const { return Grafico.PuntoDiseno; }
  int PedirCodigo() const { return pedirCodigo_; }

 protected:
  // For the screens with the same guidance on another design point.
  CDlgReplanteoNormal(const RegOpcionesReplanteo& opciones, CWnd* padre);

  int InicializarControles() override;
  void AnadirBotonesMapa() override;
  void IniciarVistaReplanteo(int modo) override;
  int ExtremosVista(RegPunto3D* extremos) override;
  void CalcularGuia() override;
  void RellenarResultado(RegResultado* resultado, const char* codigo) override;
  int PedirCodigoAlGrabar() const override { return pedirCodigo_; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  RegPunto3D p1_{}, p2_{};
  double distanciaOrigen_ = 0, distanciaRecta_ = 0, espesor_ = 0;
  int pedirCodigo_ = 0;

 private:
  static int contadorRedibujo_;
};

// The options the normal-point screen and its kin share: the result line kept in 1807,
// no tracking restored, the wait before the view, "Medir" idle in remote control, the
// code and field-book prompts of the line screens.
RegOpcionesReplanteo OpcionesReplanteoRecta(RegMensaje titulo, int* contador);
// The control set-up of those screens: the station line, the number controls hidden.
int InicializarControlesRecta(CDlgBaseReplanteo* pantalla);
// The hidden number controls, whose commands do nothing there.
bool EsControlNumeroReplanteo(int id);
// A result of those screens: the code as its name, the catalogue text as its comment.
void RellenarResultadoRecta(RegResultado* resultado, const char* codigo, RegMensaje comentario);
