// The slope control set-up ("Control de Talud", IDD 295): the surveyor chooses where the
// design sections come from (one of the project's cross-section files, or "Manual": a
// platform width and a slope about an axis elevation, fixed or from the vertical alignment)
// and how the reference elevation is taken (at the measured offset, or at the section
// point of a code). OK runs the slope control measuring screen with these entries and
// shows the set-up again when it closes, so that runs follow one another; Cancel leaves.
//
// Nothing is remembered between openings but the current cross-section file. The start
// closes the set-up at once when the project has no alignment, no cross-section file (even
// the manual section needs one) or the configuration cannot be read. The numbers are
// checked on OK (manual mode only: a file's sections use none of them); OK reads and
// writes the configuration record back, its slope-control codes kept as they were.
#pragma once

#include "core/RegCadena.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "platform/ui/afxstr.h"

class CDlgControlTalud : public CDlgBase {
 public:
  explicit CDlgControlTalud(CWnd* padre = nullptr);

  // ---- What tests read ----
  int NumFicheros() const { return ficheros_.ObtenerNumElementos(); }
  int PantallasAbiertas() const { return pantallasAbiertas_; }
  bool Manual() const;

  // Button ">": a code picked in the cross-section view.
  void OnElegirCodigo();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int CargarDatos();
  void HabilitarSeccionManual(int manual);
  void OnCambioTransversal();
  void PonerEtiquetas();

  CComboBox combo_;
  CVectorBloques<RegCadena> ficheros_{128};
  int referencia_ = 0;  // 0 "Automática", 1 "Código"
  int cotaAutomatica_ = 0;
  CString codigo_, cotaEje_, ancho_, talud_;
  int pantallasAbiertas_ = 0;
};
