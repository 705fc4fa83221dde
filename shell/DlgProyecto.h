// The start-up project screen "Proyecto": the program never shows its main window without
// a current project. The user reopens the last project, picks a project file or creates a
// new one; the screen ends with RESULTADO_PROYECTO_ABIERTO only when one of these
// succeeded. Any other ending (the title-bar Cancel, a configuration that cannot be read)
// leaves no project and the start-up ends the program.
#pragma once

#include "instrument/DlgBase.h"

// The result of a run that made a project current.
constexpr int RESULTADO_PROYECTO_ABIERTO = -1000;

class CDlgProyecto : public CDlgBase {
 public:
  explicit CDlgProyecto(CWnd* padre);
  ~CDlgProyecto() override;

  // The last project shown (empty: none, or its file cannot be opened).
  const CString& UltimoProyecto() const { return ultimoProyecto_; }
  // False when the configuration could not be read at the start: the screen closed as
  // cancelled and the program cannot go on.
  bool ConfiguracionLeida() const { return configuracionLeida_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnNuevoProyecto();
  void OnSeleccionarProyecto();
  void OnUltimoProyecto();
  // A project command's result: 1 ends the screen with a project.
  void TerminarSiAbierto(int resultado);

  CButton botonUltimo_;
  CBitmapButton botonOculto_;  // the hidden button 1206; no role
  CString ultimoProyecto_;
  bool configuracionLeida_ = true;
};
