// "Intersección Inversa": sets up the instrument on a new point by observing known bases.
// It gathers the observations the field book already holds for the station and those the
// surveyor measures now (CDlgNuevaBase), lets the surveyor choose which enter the
// calculation and how (moves between the two lists, use flags, method), recomputes the
// station after every change (CInterseccionInversa), and on acceptance orients the
// instrument, stores the station as a base, appends its set-up record to the field book,
// makes it the current station and writes the project's last-station file.
//
// A change whose computation fails is undone: both lists and every use flag stay as they
// were. A change that the screen keeps although its computation failed (new use flags, a
// base measured again, another method) clears the result, so that a result shown always
// belongs to the calculation set shown, and acceptance always stores the computed values
// (not the rounded texts). Acceptance orients the instrument before it writes anything, and
// replaces a base of the same name in one rewrite of the bases file, only on a Yes given on
// purpose (No is the default); a base this resection observed is refused as the station.
// The readings to the bases were taken on the circle as it stood before acceptance: the
// set-up record they follow takes the orientation found for that circle, and the circle set
// on acceptance starts a set-up record of its own.
//
// The live reading is switched off while the screen runs (the setting is put back when it
// closes, whichever way).
#pragma once

#include <string>

#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"
#include "setup/InterseccionInversa.h"
#include "setup/pantallas/DlgSistemaProyeccion.h"

// The question before a base of the station's name is replaced (a format naming the base),
// and the message of a remote orientation that was not confirmed.
extern const char* const PREGUNTA_REEMPLAZAR_BASE;
std::string PreguntaReemplazarBase(const char* base);
extern const char* const PREGUNTA_USAR_LECTURAS;
extern const char* const AVISO_ANGULO_NO_ENVIADO;

class CDlgInterseccionInversa : public CDlgBase {
 public:
  explicit CDlgInterseccionInversa(CWnd* padre = nullptr);

  // Set by the caller before the screen runs.
  void FijarEstacion(const char* nombre, double alturaInstrumento);
  void FijarSistemaProyeccion(const RegSistemaProyeccion& sistema);

  // The whole computation on the calculation set with the method of the combo: 1 with r
  // and residuos filled; 0 after the error box of the failure.
  int Calcular(RegResultadoInterseccion* r, CVectorBloques<RegResiduoBase>* residuos);

  // ---- What the caller and tests read ----
  const CConjuntoCalculo& Conjunto() const { return calculo_.conjunto; }
  int NumDisponibles() const { return basesDisponibles_.ObtenerNumElementos(); }
  const RegBase* BaseDisponible(int i) const;
  const RegLectura* LecturaDisponible(int i) const;
  bool HayResultado() const { return hayResultado_; }
  const RegResultadoInterseccion& Resultado() const { return resultado_; }
  int Metodo() const { return calculo_.parametros.metodo; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // ---- Opening ----
  void PrepararListas();
  void CargarObservaciones();
  RegLectura LecturaObservacion(const char* base, double hz, double v, double distancia,
                                double alturaPrisma) const;

  // ---- Moves and changes ----
  void OnPasarTodas();
  void OnPasarSeleccionada();
  void OnDevolverSeleccionada();
  void OnDevolverTodas();
  void OnDblClickCalculo(int fila);
  void OnCambioMetodo();
  void OnLectura();
  // Replaces observation i of the available lists by base and reading.
  void ReemplazarDisponible(int i, const RegBase& base, const RegLectura& lectura);
  // The end of every move: selections cleared, the method combo enabled unless the
  // calculation holds exactly two bases.
  void TerminarMovimiento();
  // Computes and shows; 1 on success, 0 after the error box (nothing shown changes).
  int CalcularYMostrar();
  // With two or more bases computes and shows, clearing the result when it fails (the set
  // is kept); with fewer shows the names only.
  void RecalcularConservando();

  // ---- Display ----
  void RellenarListaBasesVisadas();
  void RellenarListaResiduos(const CVectorBloques<RegResiduoBase>& residuos);
  void MostrarResultado(const RegResultadoInterseccion& r);
  void MostrarSoloNombres();
  void LimpiarResultado();

  // ---- Acceptance ----
  // The instrument's circle set to the station's orientation: 1 with the correction left.
  int OrientarEquipo(double* correccion);
  // The station stored in the bases file: inserted, or the base of its name replaced.
  int GuardarEstacionEnBases(int reemplazar, int indice);
  // The set-up record appended unless the field book's last one is the same set-up.
  int AnotarEstacion(double correccion);
  // The field book's last set-up record, when it is this station's with this instrument
  // height and readings of the calculation follow it, rewritten with the orientation the
  // resection found for their circle. 1, or 0 after the error box (the file as it was).
  int CorregirEstacionDeObservaciones();
  // A base among the observations of the screen (either list), by name without case.
  bool EsBaseObservada(const char* nombre) const;
  void FijarEstacionActual(double correccion);
  void RestaurarLecturaContinua();

  CInterseccionInversa calculo_;
  CVectorBloques<RegBase> basesDisponibles_{TAM_BLOQUE_CALCULO};
  CVectorBloques<RegLectura> lecturasDisponibles_{TAM_BLOQUE_CALCULO};
  int seleccionDisponible_ = -1;
  int seleccionCalculo_ = -1;
  char estacion_[34] = "";
  double alturaInstrumento_ = 0.0;
  RegSistemaProyeccion sistema_;
  char ficheroBases_[257] = "";
  char ficheroLecturas_[257] = "";
  int lecturaContinuaGuardada_ = 0;
  bool lecturaContinuaApagada_ = false;
  bool hayResultado_ = false;
  RegResultadoInterseccion resultado_{};
  CFont fuenteCabecera_;
};

// The station menu's resection: the projection system first; unless it was cancelled, the
// resection of the current station (g_NombreEstacion, g_AlturaInstrumento) with the
// projection chosen. The resection's result, or 2 when the projection was cancelled.
int EjecutarInterseccionInversa(CWnd* padre = nullptr);
