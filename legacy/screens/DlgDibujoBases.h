// "Dibujo de bases": the project's bases in plan as red triangles, labelled as the drawing
// options ask, with the zoom and pan commands of the plan-view frame, a scale bar after
// every command and repaint, the coordinates of the base nearest to a tap (information)
// and the drawing options (eighth button). No menu opens it: built with its parent and
// run modally; it reads the project's bases file itself when it opens.
#pragma once

#include "legacy/screens/DlgMarcoPlano.h"
#include "planview/plano/OpcionesDibujo.h"
#include "project/RegistrosPuntos.h"

class CDlgDibujoBases : public CDlgMarcoPlano {
 public:
  explicit CDlgDibujoBases(CWnd* padre = nullptr);
  ~CDlgDibujoBases() override;

  // The base with the smallest plan distance to p (the first of equal distances) into the
  // selection; nothing nearer than 1e8 m leaves the selection as it was.
  void BuscarBaseMasCercana(const RegPunto3D& p);

  // ---- What tests read of the state ----
  int NumBases() const { return numBases; }
  const RegBase& BaseSeleccionada() const { return seleccionada; }
  const RegOpcionesDibujo& Opciones() const { return opciones; }

 protected:
  BOOL OnInitDialog() override;
  void Dibujar() override;
  void ReconstruirEntidades() override;
  void AplicarModo() override;
  void AlTocar(const RegPunto3D& p) override { BuscarBaseMasCercana(p); }
  void InformarEn(const RegPunto3D&) override { AplicarModo(); }
  void OctavoComando() override { OnOpciones(); }

 private:
  // The bases file of the project into the table; false when it is missing or unreadable.
  bool LeerBases();
  void OnOpciones();
  void MostrarInformacion();

  RegBase* bases = nullptr;  // numBases + 1 records, ReservarMemoria's block
  int numBases = 0;
  RegBase seleccionada{};
  RegOpcionesDibujo opciones{0, 0, 0, 0, 0, 1};
};
