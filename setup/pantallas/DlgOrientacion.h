// "Orientación": sets up the current station with a known backsight. The surveyor names
// the station (normally a base of the project) and a reference sighted by the instrument,
// types the instrument height and, for a coordinate check, the target height. The screen
// works out the circle reading the instrument must show on the reference (the azimuth
// between the two bases when both have coordinates; else the back azimuth of an earlier
// field-book reading from the reference to the station; else an angle typed in the display
// unit), sets the circle, reads it back and keeps the residual as the orientation
// correction. It can first measure the reference and show the coordinate check
// (CDlgInformeOrientacion).
//
// On acceptance, and only then, the current-station globals and their data-collection copy
// are set together and "ultBase.txt" is written; an acceptance that fails (a check, the
// reading, the report answered "NO", the instrument refusing the circle, the remote
// confirmation) leaves them as they were and keeps the screen open. An acceptance without
// any orientation (no coordinates, no earlier reading, no angle) is refused. No field-book
// record is written here: the command that opened the screen appends the station record.
//
// Results: 1 accepted, 2 cancelled, -2000 when it cannot start (no project open, or no
// bases file in the project: the screen is not shown).
#pragma once

#include "core/EstacionLecturas.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

// The result of a screen that cannot start or was abandoned.
constexpr int RESULTADO_ORIENTACION_SIN_INICIO = -2000;

// The reading to the reference taken while accepting: its name, the angles read when the
// screen closed and, after a coordinate check, the distance and target height measured.
struct RegLecturaReferenciaOrientacion {
  char nombre[256];
  double hz;
  double v;
  double distancia;
  double alturaPrisma;
};

class CDlgOrientacion : public CDlgBase {
 public:
  explicit CDlgOrientacion(CWnd* padre = nullptr);
  ~CDlgOrientacion() override;

  intptr_t DoModal() override;

  const RegLecturaReferenciaOrientacion& LecturaReferencia() const { return lecturaReferencia_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // The station as this acceptance sets it, written to the globals only when it succeeds.
  struct EstacionPropuesta {
    char nombre[TAM_NOMBRE_ESTACION] = "";
    RegPunto3D coordenadas{0, 0, 0};
    double alturaInstrumento = 0;
    double alturaPrisma = 0;
    double correccion = 0;
    double factorEscala = 1.0;
    int orientada = 0;
  };

  void OnCambioEstacion();
  void OnCambioReferencia();
  void OnElegirEstacion();
  void OnElegirReferencia();
  void OnComprobarCoordenadas();
  // The angle field from the field book and the bases; *coordenadas 1 when both names are
  // bases with coordinates.
  void ActualizarAngulo(int* coordenadas);
  // ActualizarAngulo, then the coordinate check offered when both have coordinates.
  void ActualizarAnguloYComprobacion();
  void ElegirEnTablaBases(int idCombo);
  void ListarNombres();
  void LlenarCombo(int idCombo);
  // The name of a combo box: its selected list entry, else its text (32 characters).
  CString NombreCombo(int idCombo);
  void MostrarAngulo(double gons);

  // The acceptance after its checks; 1 when the station was set up.
  int Aceptar(EstacionPropuesta* propuesta);
  // The steps of the acceptance, on the proposed station.
  int ValidarDatos(EstacionPropuesta* estacion);
  void EstablecerEstacion(EstacionPropuesta* estacion);
  // The circle set and read back. 0 when the instrument refused it (reported).
  int EnviarOrientacion(double angulo, EstacionPropuesta* estacion);
  // The coordinate check and the orientation; *angulo the circle reading sent, -1.0 none.
  // 0 when the acceptance must stop (reported, or the report answered "NO").
  int CalcularOrientacion(double* angulo, EstacionPropuesta* estacion);
  // The remote-control confirmation of the angle; 0 when it did not end with 1.
  int ConfirmarOrientacionRemota(double angulo, EstacionPropuesta* estacion);
  static void ConfirmarEstacion(const EstacionPropuesta& estacion);

  CFont fuenteLectura_;
  char ficheroBases_[256] = "";
  CVectorBloques<RegBase> nombres_{128};
  CString alturaInstrumento_;
  CString alturaPrisma_;
  CString angulo_;
  int comprobar_ = 0;
  int referenciaNombrada_ = 0;
  int referenciaConCoordenadas_ = 0;
  RegBase estacion_{};
  RegBase referencia_{};
  RegLecturaReferenciaOrientacion lecturaReferencia_{};
};
