// The bases file manager (template 214): the shared pattern of CDlgFicheroComponente on the
// project's bases file, which a cancelled choice leaves as it was, with its drawing, taking
// a base by measurement, the "Crear Bases" chooser and the listing.
#pragma once

#include "legacy/screens/DlgFicheroComponente.h"

class CDlgFicheroBases : public CDlgFicheroComponente {
 public:
  explicit CDlgFicheroBases(CWnd* padre = nullptr);

  // True when the maker's CAD program is installed (no button uses it).
  static bool HayProgramaCAD();

 protected:
  void PrepararBotones() override;
  void AbrirEditor(int modo) override;
  bool OnBoton(int id) override;
  RegMensajeCatalogo AvisoSinFichero() const override { return {0, 4, 54}; }

 private:
  void TomarBase();
};
