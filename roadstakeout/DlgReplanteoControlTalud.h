// The slope control measuring screen ("Control de Talud", IDD 555): the surveyor holds the
// prism on a cut or fill slope; each reading is projected onto the alignment and the screen
// tells, in the cross section at the measured chainage, at what offset the design slope of
// the measured side reaches the measured height, how far to move away from or towards the
// axis to get there, and how the height compares with the reference elevation. It draws that
// section with the measured point and stores a results line on "Grabar".
//
// The design sections come from the current cross-section file or, in manual mode, from a
// section built every 5 m along the whole alignment (platform width, slope, axis elevation
// fixed or from the vertical alignment).
//
// A reading whose check finds no design offset (off the alignment, on the axis, no segment
// reaching its height) cannot be stored; a stored reading is spent. In remote-control or
// tracking work the check runs for every reading on the user-interface thread and puts its
// failures into the text lines instead of boxes; six unusable readings in a row drop the
// measured point. The creator builds the screen without parent, calls EstablecerDatos once,
// runs it modally and destroys it. Lengths metres.
#pragma once

#include "roadmodel/ConjuntoTransversales.h"
#include "roadstakeout/ControlTalud.h"
#include "roadstakeout/DlgBaseSeccionReplanteo.h"

class CDlgReplanteoControlTalud : public CDlgBaseSeccionReplanteo {
 public:
  CDlgReplanteoControlTalud();

  // The set-up's entries: manual section (1) or the current cross-section file (0); the
  // manual section's axis elevation from the vertical alignment (1) or cotaEje; its
  // platform width and slope (horizontal over vertical); the reference code (empty: the
  // reference elevation at the measured offset; at most 256 characters kept).
  void EstablecerDatos(int manual, int cotaAutomatica, double cotaEje, double ancho, double talud,
                       const char* codigoReferencia);

  // ---- What tests and callers read ----
  double PkActual() const { return pkActual_; }
  double DesplazamientoActual() const { return desplazamientoActual_; }
  double PrimerPk() const { return primerPk_; }
  const RegControlTalud& UltimaComprobacion() const { return ultima_; }
  // A reading whose check found the design offset, not stored yet and not dropped.
  bool PuntoGrabable() const { return grabable_ && PuntoReplanteoDefinido(Grafico.PuntoMedido); }
  int Comprobaciones() const { return comprobaciones_; }
  int NumVerticesDiseno() { return secciones_.vertices.ObtenerNumElementos(); }
  const char* CodigoReferencia() const { return codigo_; }
  // The reader's bad cycles in a row, kept for the program run as the other section
  // screens keep theirs.
  static int CiclosSinLectura() { return ciclosMalos_; }

  void OnGrabar() override;

 protected:
  int InicializarControles() override;
  void IniciarVistaReplanteo(int modo) override;
  void CalcularGuia() override;
  void LecturaFallida() override;

 private:
  int CargarDatos();
  int PrepararSecciones();
  void DibujarSeccion();
  void MostrarLineas(const char* pk, const char* guia, const char* cota);
  static int ciclosMalos_;

  int manual_ = 0, cotaAutomatica_ = 0;
  double cotaEje_ = 0.0, ancho_ = 0.0, talud_ = 0.0;
  char codigo_[257] = "";
  double tolerancia_ = 0.0;
  CConjuntoTransversales secciones_;
  double primerPk_ = 0.0;
  double pkActual_ = 0.0;
  double desplazamientoActual_ = 0.0;
  bool dibujarMedido_ = false;
  bool grabable_ = false;
  int comprobaciones_ = 0;
  RegControlTalud ultima_;
};
