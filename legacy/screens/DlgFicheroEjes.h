// The axis file manager (template 215): the shared pattern of CDlgFicheroComponente on the
// project's horizontal alignment, its drawing with the chainage of a tapped point, the
// measuring of a new axis, the point calculation on the axis, and a polyline of the
// project's drawing converted into an axis file of straights.
#pragma once

#include "cartography/InfoEntidad.h"
#include "legacy/screens/DlgFicheroComponente.h"
#include "project/RegistroElementoEje.h"

class CDlgFicheroEjes : public CDlgFicheroComponente {
 public:
  explicit CDlgFicheroEjes(CWnd* padre = nullptr);

 protected:
  void PrepararBotones() override;
  void AbrirEditor(int modo) override;
  bool OnBoton(int id) override;
  RegMensajeCatalogo AvisoSinFichero() const override { return {0, 4, 57}; }

 private:
  void Dibujar();
  void EjeDePuntos();
  void ConvertirPolilinea();
  // The pick text of the drawn axis: chainage, point, azimuth, parameter and radius there.
  static void InformarPk(CVistaMapa* vista, void* dato);

  // The axis records while the axis is drawn.
  RegElementoEje* registros_ = nullptr;
  int numRegistros_ = 0;
};

// The description of a point tapped on the drawn axis (n records): when it projects onto
// the axis, the text "chainage, X, Y, azimuth, parameter, radius" of the element there and
// the point; otherwise an empty text and no point. 1 when it projects.
int DescribirPuntoEnEje(double x, double y, RegElementoEje* registros, int n, RegInfoEntidad* info);

// The axis file of straights along the picked entity's points, one row per point:
// chainage (the length along the points so far), X, Y, the azimuth to the next point (the
// last row repeats the one before), parameter 0 and radius 0. An entity of fewer than two
// points is refused before the file is touched; the file is replaced in one step. 1 when
// written; 0 after error (0,3,97) or (0,3,98).
int EscribirEjeDePolilinea(const char* fichero, const RegInfoEntidad& entidad);
