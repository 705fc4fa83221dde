// "Seleccionar Puntos": marks a subset of the project's points by a range of point numbers,
// by a point code, all or none, for the point tools and the points table's delete command.
// The mark of each point is kept beside the point, not in its description, so that the
// descriptions read from the file go back to it unchanged.
#pragma once

#include <vector>

#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

class CDlgSeleccionarPuntos : public CDlgBase {
 public:
  explicit CDlgSeleccionarPuntos(CWnd* padre = nullptr);

  // Every point of the project's points file in file order, as stored.
  const CVectorBloques<RegPunto>& Puntos() const { return puntos_; }
  // 1 when point i is chosen. After Cancel no point is.
  int Elegido(int i) const { return marcas_[static_cast<std::size_t>(i)]; }
  int NumeroElegidos() const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

 private:
  void LlenarCodigos();
  void MarcarTodos(int marca);
  void MarcarPorNumeros();
  void MarcarPorCodigo();
  void ActualizarContador();

  CVectorBloques<RegPunto> puntos_{128};
  std::vector<int> marcas_;
};

// The selection run over the project's points file (the entry of the points table): 1
// after OK, with the points and, at the same index, 1 for a chosen point.
int SeleccionarPuntosConDialogo(CVectorBloques<RegPunto>* puntos, CVectorBloques<int>* elegidos);
