// The shapefile list screen: the project's shapefiles (at most ten) as a tree by folder
// under a root "\", with a menu to add one, remove the chosen one from the project (the
// file stays on disk) and see them all in the full-screen map viewer. Every change is
// stored in the project file at once, so OK and Cancel both just close.
//
// Folders are compared without case, so folders that differ only in case make one node;
// each file item keeps its own path, which is what a removal names.
#pragma once

#include <string>
#include <vector>

#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"

// The most shapefiles a project lists.
constexpr int MAX_SHAPES_PROYECTO = 10;

class CDlgFicherosShape : public CDlgBase {
 public:
  explicit CDlgFicherosShape(CWnd* padre = nullptr);

  // The menu commands.
  void AnadirShape();
  void QuitarShape();
  void VerShapes();
  // Deletes a chosen shapefile (its .shp only) after a question and removes it from the
  // project; no menu entry offers it.
  void BorrarFicheroShape();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void MostrarMenuShape();
  // Rebuilds the tree from the project file; the current folder's node is expanded.
  void RellenarArbol();

  CTreeCtrl arbol_;
  std::string carpetaActual_;
  std::vector<std::string> rutas_;  // the project's shapefiles (item data: index + 1)
};
