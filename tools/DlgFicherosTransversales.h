// The cross-section files of the project (at most ten): a tree by folder with, on the title
// bar's menu, add, edit the table and remove; in selection mode the screen only lets the user
// choose a file. The same class carries the menu commands that create, import and delete a
// file and build one from a simple section, run on an object that is not shown. The commands
// that add, create or import a file make it the current cross-section file
// (g_FicheroTransversalActual); removing or deleting that file empties it.
#pragma once

#include <string>

#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"

class CDlgFicherosTransversales : public CDlgBase {
 public:
  explicit CDlgFicherosTransversales(CWnd* padre = nullptr);

  // 1: the screen only chooses a file (no menu; OK returns it in FicheroElegido).
  void FijarModoSeleccion(int modo) { modoSeleccion_ = modo; }
  const std::string& FicheroElegido() const { return ficheroElegido_; }

  // The menu commands.
  void AnadirFicheroTransversales();
  void EditarFicheroTransversales();
  void QuitarFicheroTransversales();
  void NuevoFicheroTransversales();
  void ImportarFicheroTransversales();
  void BorrarFicheroTransversales();
  void NuevaSeccionSencilla();

  // Shows the cross-section table of the file and saves it when changed.
  static void EditarTablaTransversales(const char* ruta);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  void MostrarMenuTransversales();
  void RellenarArbolTransversales();
  // The project's list, or false (silently) when the project file cannot be read; with ten
  // files already, the warning and false.
  bool CabeOtroFichero(std::vector<std::string>* rutas);

  CTreeCtrl arbol_;
  std::string carpetaActual_;
  int modoSeleccion_ = 0;
  std::string ficheroElegido_;
};

// The table editor of a cross-section file (the grid library's table). Tests install their
// own; null: the real table.
using EditorTablaTransversales = void (*)(const char* ruta);
void FijarEditorTablaTransversales(EditorTablaTransversales editor);
