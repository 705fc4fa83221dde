// The normal points set-up "Puntos Normales": the design line P1-P2, each point taken with
// the point picker or both from an entity of the project's drawing, and in normal-point
// mode the distance along the line from P1 (DO), the distance square to it (DR, positive to
// the right of P1->P2) and the thickness added to the height. OK opens the normal-point
// screen (or, in line mode, the line screen) and the set-up stays open for the next point.
// A line whose two points coincide in plan is refused at OK.
#pragma once

#include "cartography/InfoEntidad.h"
#include "core/RegPunto3D.h"
#include "instrument/DlgBaseSimple.h"
#include "stakeout/EntradasReplanteo.h"

class CVistaMapa;

// The first two vertices of a picked entity: 1 with both; 2 with both when the entity has
// more (the rest ignored); 0 with fewer than two.
int ObtenerExtremosEntidad(const RegInfoEntidad& info, RegPunto3D* p1, RegPunto3D* p2);

// What OK opens, set by the menus' start-up with the real screens; tests set their own.
// Each builds its screen without parent, hands it the values, runs it and destroys it.
struct RegPantallasPuntosNormales {
  int (*linea)(const RegPunto3D& p1, const RegPunto3D& p2, int pedirCodigo) = nullptr;
  int (*normal)(const RegPunto3D& p1, const RegPunto3D& p2, double distanciaOrigen,
                double distanciaRecta, double espesor, int pedirCodigo) = nullptr;
};

class CDlgPuntosNormales : public CDlgBaseSimple {
 public:
  explicit CDlgPuntosNormales(CWnd* padre = nullptr);

  // Line mode; before the dialog runs.
  void ActivarModoLinea() { modoLinea_ = 1; }
  // The screens OK opens (default: CDlgReplanteoNormal and CDlgReplanteoLinea).
  void FijarPantallas(const RegPantallasPuntosNormales& pantallas) { pantallas_ = pantallas; }

  // The buttons.
  void OnPunto1() { ElegirPunto(0); }
  void OnPunto2() { ElegirPunto(1); }
  void OnGrafico();
  // The graphic pick's last step: P1 and P2 from the picked entity (error (2,10,43) with
  // fewer than two vertices, nothing changed; (2,10,44) with more, the first two taken).
  void TomarEntidad(const RegInfoEntidad& info);

  int ModoLinea() const { return modoLinea_; }
  bool PuntoElegido(int i) const { return elegido_[i] != 0; }
  const RegPunto3D& Punto(int i) const { return punto_[i]; }
  const char* Origen(int i) const { return origen_[i]; }
  int PedirCodigo() const { return pedirCodigo_; }
  // Measuring screens opened by OK.
  int PantallasAbiertas() const { return abiertas_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void ElegirPunto(int i);
  void ActualizarInformacion();
  // The project's drawing file and its cache ready; 0 after the message.
  int PrepararDibujo(char* dibujo);
  static void PrepararVistaGraficoLinea(CVistaMapa* vista, void* dato);

  int modoLinea_ = 0;
  int elegido_[2] = {0, 0};
  RegPunto3D punto_[2] = {};
  char origen_[2][TAM_ORIGEN_PUNTO] = {"", ""};
  CString etiqueta_[2];
  CString distanciaOrigen_;
  CString distanciaRecta_;
  CString espesor_ = "0.000";
  CString informacion_;
  int pedirCodigo_ = 0;
  int abiertas_ = 0;
  bool validar_ = false;
  RegPantallasPuntosNormales pantallas_;
};
