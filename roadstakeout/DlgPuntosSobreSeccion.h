// Points on section (template 557): after each reading the target's chainage and offset
// on the project's alignment, its elevation against the design cross section there (from
// one of the project's cross-section files, chosen in the list and kept in
// g_RutaTransversalActual) and whether it lies above, below or on it within 1 mm; the
// nearest section is drawn with the measured point. "Grabar" appends a results line whose
// design point is the section's point under the target (measured chainage and offset, the
// design elevation); a reading without a design elevation is not stored.
//
// The menu command builds it with its parent and runs it modally; a project without
// cross-section files is refused before (and closes the screen at its start). In
// remote-control and tracking work each reading comes through the measuring base's
// per-reading step; what cannot be computed goes into the screen's lines, never into a
// box, and the sixth reader cycle in a row without a reading clears the measured point.
#pragma once

#include <string>
#include <vector>

#include "roadstakeout/DlgBaseSeccionReplanteo.h"
#include "roadstakeout/PuntosSobreSeccion.h"

class CDlgPuntosSobreSeccion : public CDlgBaseSeccionReplanteo {
 public:
  explicit CDlgPuntosSobreSeccion(CWnd* padre = nullptr);

  // ---- What tests read ----
  double Pk() const { return pk_; }
  double Desplazamiento() const { return desplazamiento_; }
  double CotaDiseno() const { return cotaDiseno_; }
  // The file the computations use.
  const char* FicheroLeido() const { return ficheroLeido_.c_str(); }
  static int CiclosSinLectura() { return ciclosMalos_; }
  static void ReiniciarCiclos() { ciclosMalos_ = 0; }

  // The list's choice of file.
  void OnCambioTransversal();

 protected:
  int InicializarControles() override;
  void IniciarVistaReplanteo(int modo) override;
  void CalcularGuia() override;
  void LecturaFallida() override { BorrarDibujo(); }
  int AntesDeGrabar() override;
  int PedirCodigoAlGrabar() const override { return pedirCodigo_; }
  void RellenarResultado(RegResultado* resultado, const char* codigo) override;
  void DespuesDeGrabar() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The file list, the chosen file's sections, the alignment and the vertical alignment;
  // 0 after the box.
  int CargarDatos();
  // The nearest section to the last chainage, with the measured point; 0 without one.
  int DibujarSeccion();
  void BorrarDibujo();

  std::vector<std::string> ficheros_;  // the project's cross-section files, in list order
  std::string ficheroLeido_;
  double tolerancia_ = TOLERANCIA_COTA_SECCION;
  double pk_ = 0.0;
  double desplazamiento_ = 0.0;
  double cotaDiseno_ = COTA_SECCION_NULA;
  int pedirCodigo_ = 0;
  // The reader's cycles without a reading in a row, one count for the program's run.
  static int ciclosMalos_;
};
