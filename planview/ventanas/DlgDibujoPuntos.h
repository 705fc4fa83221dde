// "Dibujo de Puntos": the project's points on a plan, with name, height and code labels
// and the code lines as the drawing options ask, zoomed and panned with the stylus. Opened
// by the point stake-out with the points and its design point (stake-out mode: the design
// point and the points already staked out are marked, and a tapped point is offered for
// stake-out); opened without, it reads the project's points itself and shows a tapped
// point's information.
//
// Stylus modes (the tool buttons): 0 zoom in and 1 zoom out (at once, and again at every
// second tap), 2 window (dragged), 3 fit all, 4 previous view, 5 pan (dragged), 6 pick a
// point. Taps are mapped into the drawing area through its own rectangle.
#pragma once

#include <vector>

#include "core/ResultadosReplanteo.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBaseSimple.h"
#include "planview/Polilinea.h"
#include "planview/plano/OpcionesDibujo.h"
#include "planview/plano/ToquesPlano.h"
#include "planview/plano/VistaPlano.h"
#include "project/BaseCodigos.h"
#include "project/RegistrosPuntos.h"

// The stylus modes of the points map.
enum MODO_DIBUJO_PUNTOS {
  MODO_AMPLIAR = 0,
  MODO_REDUCIR = 1,
  MODO_VENTANA = 2,
  MODO_ENCUADRAR = 3,
  MODO_VISTA_ANTERIOR = 4,
  MODO_DESPLAZAR = 5,
  MODO_ELEGIR_PUNTO = 6
};

class CDlgDibujoPuntos : public CDlgBaseSimple {
 public:
  explicit CDlgDibujoPuntos(CWnd* padre = nullptr);
  ~CDlgDibujoPuntos() override;

  // Stake-out mode, before the screen is shown: the caller's points (neither copied nor
  // freed here), its design point, and the project's stake-out results loaded.
  void EstablecerReplanteo(const RegPunto* puntos, int numPuntos, const RegPunto& puntoReplanteo);

  // After the screen: whether the user confirmed a point for stake-out, and which.
  bool Elegido() const { return elegido; }
  const RegPunto& PuntoElegido() const { return puntoElegido; }

  // ---- What tests read of the state ----
  int Modo() const { return modo; }
  bool Ajustar() const { return ajustar; }
  const RegOpcionesDibujo& Opciones() const { return opciones; }
  int NumPuntos() const { return numPuntos; }
  int NumResultados() const { return resultados.ObtenerNumElementos(); }
  int NumLineasCodigo() const { return lineasCodigo.ObtenerNumElementos(); }
  int NumCodigos() const { return codigos.ObtenerNumElementos(); }
  const CVistaPlano& Plano() const { return plano; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnMouseMove(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Plain mode: the project's points file into the screen's own list; false when there is
  // none or it cannot be read.
  bool LeerPuntosProyecto();
  void CargarMapasBits();
  // The paint: the elements rebuilt and drawn (fitted while the fit flag is set), then the
  // scale bar.
  void DibujarPuntos();
  // The elements of the points, code lines and markers; markers of size `tamanoMarca`, the
  // staked-out ones on hidden points too when `marcasOcultos`.
  void ConstruirElementos(int tamanoMarca, bool marcasOcultos);
  // Before a window zoom and a pan: the elements without drawing, markers of size 8.
  void ReconstruirElementos();
  void ConstruirLineasCodigo();
  void DibujarEscala();
  void ElegirModo(int nuevo);
  void EjecutarModo();
  void MostrarOpciones();
  // The dialog pixel in the drawing area's pixels; false when it lies outside the area.
  bool PixelEnArea(CPoint punto, CPoint* enArea) const;
  // The point of the list nearest to the world point in plan (hidden ones too); false when
  // there is none.
  bool BuscarPuntoMasCercano(const RegPunto3D& p, RegPunto* cercano) const;
  // The band of the current mode, when it has one.
  bool GomaDelModo(CToquesPlano::Goma* goma) const;
  // The world point of a dialog pixel, through the drawing area's pixels.
  RegPunto3D PuntoMundo(CPoint punto) const;
  void Terminar();

  const RegPunto* puntos = nullptr;
  int numPuntos = 0;
  std::vector<RegPunto> puntosPropios;  // plain mode: read and freed here
  bool replanteo = false;
  RegPunto puntoReplanteo{};
  CVectorBloques<RegResultado> resultados{128};
  bool elegido = false;
  bool hayPuntoElegido = false;
  RegPunto puntoElegido{};
  CVistaPlano plano;
  RegOpcionesDibujo opciones{0, 0, 0, 0, 0, 1};
  bool ajustar = true;
  int modo = MODO_ENCUADRAR;
  CToquesPlano toques;
  CVectorBloques<CPolilineaCodigo> lineasCodigo{128};
  CVectorBloques<RegCodigo> codigos{128};
  int numCodigos = 0;
  bool avisoBaseVacia = false;  // the empty code database was told in this opening
  CBitmapButton botones[8];
};
