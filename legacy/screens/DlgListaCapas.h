// CDlgListaCapas: "Lista de Capas", the older map screen's layer list. It works on a copy of
// the map's layers: the map loads it (CargarCapas), runs it and takes the layers back
// (DevolverCapas) however it was closed. A tap on a row shows or hides that layer;
// "Todas Ocultas" and "Todas Visibles" set every layer.
#pragma once

#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"
#include "roadmodel/CapaDibujo.h"

class CDlgListaCapas : public CDlgBase {
 public:
  explicit CDlgListaCapas(CWnd* padre = nullptr);

  // Appends a copy of every layer of the list, in order.
  void CargarCapas(CVectorBloques<RegCapaDibujo>* capas);
  // Empties the list and appends a copy of every layer of the screen's, in order.
  void DevolverCapas(CVectorBloques<RegCapaDibujo>* capas);

  const CVectorBloques<RegCapaDibujo>& Capas() const { return capas_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) override;

 private:
  // The list rebuilt: a row a layer, its name and whether it is shown.
  void RellenarLista();
  void FijarTodas(int visible);
  // A tap on row `fila` flips that layer; a tap on no row changes nothing.
  void PulsarFila(int fila);

  CVectorBloques<RegCapaDibujo> capas_{128};
  CListCtrl lista_;
};
