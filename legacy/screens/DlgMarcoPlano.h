// The frame shared by the older plan views (bases, alignment, lines, surface): a framed
// drawing area drawn by a plan engine and a row of picture buttons under it choosing a
// command mode. Zoom in, zoom out, extents and previous act at once; window, pan,
// information and the eighth command wait for taps on the drawing. A tap anywhere in the
// dialog is a drawing point: the drawing area's offset in the dialog is subtracted first,
// so a tap beside the area lies outside the world window shown.
//
// Two taps make a command: the first keeps corner 1, the second corner 2 and carries the
// mode out (so a second tap repeats a zoom in). In the views with a rubber band, window
// and pan are dragged instead: the press keeps corner 1, the band follows the pen and the
// release carries the mode out; a release without any drag does nothing and the next
// drag still starts at the first press. Any button forgets a pending first tap.
//
// What differs between the four views is a table (RegMarcoPlano) and a few hooks.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBaseSimple.h"
#include "planview/plano/ToquesPlano.h"
#include "planview/plano/VistaPlano.h"

// A picture button of the frame: its control id, its mode and its bitmaps for the normal,
// the selected and the focused state (0: the view has no such button).
struct RegBotonMarco {
  int id;
  int modo;
  int normal, seleccionado, foco;
};

constexpr int NUM_BOTONES_MARCO = 8;

// What tells one view of the frame from another.
struct RegMarcoPlano {
  int areaDibujo;                              // control id of the drawing area
  RegBotonMarco botones[NUM_BOTONES_MARCO];    // left to right; the eighth may be absent
  bool gomaElastica;                           // window and pan are dragged with a band
  bool infoTerminaToque;                       // a tap in information mode ends there
  bool infoSoloFijaModo;                       // the information button keeps a first tap
};

// The table of the alignment, lines and surface views: the seven frame buttons with their
// bitmaps and the eighth as given (id 0: none).
RegMarcoPlano MarcoVistaPlano(int areaDibujo, const RegBotonMarco& octavo, bool gomaElastica,
                              bool infoTerminaToque, bool infoSoloFijaModo);

class CDlgMarcoPlano : public CDlgBaseSimple {
 public:
  // The command modes.
  static constexpr int MODO_AMPLIAR = 0;
  static constexpr int MODO_REDUCIR = 1;
  static constexpr int MODO_VENTANA = 2;
  static constexpr int MODO_EXTENSION = 3;
  static constexpr int MODO_ANTERIOR = 4;
  static constexpr int MODO_DESPLAZAR = 5;
  static constexpr int MODO_INFO = 6;
  static constexpr int MODO_PERFIL = 7;

  CDlgMarcoPlano(UINT plantilla, CWnd* padre, const RegMarcoPlano& marco);
  ~CDlgMarcoPlano() override;

  // ---- What tests read of the state ----
  int Modo() const { return modo; }
  bool PrimerPunto() const { return toques.Pendiente(); }
  bool Ajustar() const { return ajustar != 0; }
  const RegPunto3D& Esquina1() const { return toques.Esquina1(); }
  const RegPunto3D& Esquina2() const { return toques.Esquina2(); }
  const CVistaPlano& Plano() const { return plano; }
  // The drawing area's client origin in dialog client pixels: what a tap loses first.
  POINT Desplazamiento() const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnDestroy() override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnMouseMove(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;

  // ---- The view's own part ----
  // The whole drawing: elements rebuilt and redrawn (fitted while the fit flag is set).
  virtual void Dibujar() = 0;
  // The elements without any drawing, before a window or a pan after a band.
  virtual void ReconstruirEntidades() {}
  // Carries out the current mode; the frame's modes by default.
  virtual void AplicarModo() { AplicarModoMarco(); }
  // Every tap, before the frame's handling (the bases view picks the nearest base).
  virtual void AlTocar(const RegPunto3D&) {}
  // A tap in information mode.
  virtual void InformarEn(const RegPunto3D&) {}
  // The eighth button (only the views that have one).
  virtual void OctavoComando() {}
  // After a button's own handling (the surface view empties its status line).
  virtual void AlPulsarBoton(int) {}

  // Modes 0 to 5: zoom in, zoom out, window and pan between the corners, extents (fit
  // flag set, the whole drawing again), previous. Other modes do nothing here.
  void AplicarModoMarco();
  // Binds the plan engine to the drawing area.
  void EnlazarPlano();
  // Loads every bound button's bitmaps.
  void CargarMapasBits();
  // The scale bar of the plan into the drawing area, through a view of its own.
  void DibujarBarraEscala();
  void FijarAjustar(bool valor) { ajustar = valor ? 1 : 0; }
  int AjustarActual() const { return ajustar; }
  void FijarModo(int nuevo) { modo = nuevo; }
  void OlvidarPrimerPunto() { toques.Olvidar(); }
  // The world point of a dialog client pixel.
  RegPunto3D PuntoMundo(CPoint punto) const;

  CVistaPlano plano;

 private:
  void PulsarBoton(const RegBotonMarco& boton);
  // The band of the current mode, when it has one.
  bool GomaDelModo(CToquesPlano::Goma* goma) const;

  RegMarcoPlano marco;
  CBitmapButton botones[NUM_BOTONES_MARCO];
  int modo = MODO_EXTENSION;
  CToquesPlano toques;
  int ajustar = 1;
};
