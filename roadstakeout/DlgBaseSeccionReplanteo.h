// CDlgBaseSeccionReplanteo: what the road stake-out screens that draw a cross section
// instead of the plan share on the measuring base: no design point to turn to at the
// start (it follows from each reading), the per-reading step registered, the drawing left
// to the screen, the measured point's chainage and offset on the project's alignment, the
// design point put on the alignment at a chainage and offset, the count of the reader's
// cycles without a reading (the sixth in a row clears the measured point), and the
// messages of a computation: an error box, or in remote-control and tracking work a text
// line of the screen (no box ever opens from the per-reading step).
#pragma once

#include <vector>

#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"
#include "stakeout/DlgBaseReplanteo.h"

// The screen's picture buttons, title, text lines and the program-run counter of bad
// cycles of its class.
struct RegPantallaSeccion {
  RegMensaje titulo;
  int idMedir = 0;
  int idGrabar = 0;
  int idEstacion = 1377;
  int lineas[3] = {0, 0, 0};  // chainage, guidance or message, elevation
  int idAviso = 0;            // the line that takes a message in continuous work
  int* ciclosMalos = nullptr;
};

// Bad reader cycles in a row that keep the measured point; the next one clears it.
constexpr int CICLOS_SIN_LECTURA_TOLERADOS = 5;

class CDlgBaseSeccionReplanteo : public CDlgBaseReplanteo {
 public:
  const RegPunto3D& PuntoMedido() const { return Grafico.PuntoMedido; }
  const RegPunto3D& PuntoDiseno() const { return Grafico.PuntoDiseno; }
  // The section drawing's view (its layer "TRA").
  const CVistaMapa& VistaSeccion() const { return Mapa; }

 protected:
  CDlgBaseSeccionReplanteo(UINT plantilla, const RegPantallaSeccion& pantalla, CWnd* padre);

  void MostrarDatosObjetivo() override;
  void DibujarLectura() override {}
  void CiclosPaso(bool conLectura, int sinLectura) override;

  // The alignment's table (count, reserve, read); 0 after the box of `errorLectura`.
  int CargarEje(const RegMensaje& errorLectura);
  // The measured point's chainage and offset; 0 when it lies off the alignment.
  int PkDesplazamientoMedido(double* pk, double* desplazamiento);
  // The design point: on the alignment at the chainage and offset, at elevation z; unset
  // when the alignment has no point there.
  void FijarDisenoEnPk(double pk, double desplazamiento, double z);
  void BorrarPuntoMedido();
  // No design point for the current reading: "Grabar" refuses until one is computed.
  void BorrarPuntoDiseno();
  // The check before "Grabar" once there is a measured point: a reading without a design
  // point (off the alignment, on the axis, no design section) has nothing to be compared
  // with, so it is refused with a warning. 1 when it may be stored.
  int DisenoParaGrabar();
  // A computation's message: a box, or the message line in continuous work.
  void AvisarCalculo(const char* texto);
  void VaciarLineas();

  std::vector<RegElementoEje> eje_;
  std::vector<RegVerticeRasante> rasante_;

 private:
  RegPantallaSeccion pantalla_;
};
