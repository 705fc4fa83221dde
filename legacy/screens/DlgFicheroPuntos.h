// The points file manager (template 218): the shared pattern of CDlgFicheroComponente on
// the project's points file, which also accepts point files of the "prn" and "csv" layouts;
// its drawing (or the points handed to the CAD program), the listing, a point made from a
// base, and the tools that shift and rotate chosen points.
#pragma once

#include "legacy/screens/DlgFicheroComponente.h"
#include "project/RegistrosPuntos.h"

class CDlgFicheroPuntos : public CDlgFicheroComponente {
 public:
  explicit CDlgFicheroPuntos(CWnd* padre = nullptr);

 protected:
  void PrepararBotones() override;
  void AbrirEditor(int modo) override;
  bool OnBoton(int id) override;
  void Seleccionar() override;
  RegMensajeCatalogo AvisoSinFichero() const override { return {2, 8, 39}; }

 private:
  void Dibujar();
  void CrearDeBases();
  // "Trasladar Puntos" (shift) or "Girar Puntos" (rotate) on the points chosen.
  void HerramientaSobrePuntos(bool girar);
};

// The point made from a base: its name, coordinates, and its description as the code.
void PuntoDeBase(const RegBase& base, RegPunto* punto);
