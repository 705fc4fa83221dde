// The raster images of the current project (at most ten): a tree by folder with, on the
// title bar's menu, add an image (a JPEG with its world file, made by default when missing,
// or an ECW / JPEG 2000 image in metres), view the project's images and remove one.
#pragma once

#include <string>

#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"

class CDlgFicherosImagenes : public CDlgBase {
 public:
  explicit CDlgFicherosImagenes(CWnd* padre = nullptr);

  // The menu commands.
  void AnadirImagen();
  void VerImagenes();
  void QuitarImagen();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void MostrarMenuImagenes();
  void RellenarArbolImagenes();
  // The checks of a JPEG: its world file (made by default when missing), its size and a
  // full decode into a bitmap of its size; false after the box that says why.
  bool ComprobarJpeg(const std::string& ruta);

  CTreeCtrl arbol_;
  std::string carpetaActual_;
};

// The world file of a JPEG: the path without its extension and ".jpgw", or the standard
// ".jgw" when only that one is there (BuscarFicheroMundoJpeg).
std::string RutaFicheroMundoJpeg(const std::string& imagen);
// Writes the default world file (pixel 1 m, north up, upper-left corner at 0, 0); 0 when it
// cannot be created.
int GrabarFicheroMundoDefecto(const std::string& ruta);
