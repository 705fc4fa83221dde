// The layers screen "Capas": shows and hides the layers of a map view. It works on a copy
// of the layers' names and visibility: the caller copies them in (CargarCapas) before the
// screen runs and applies them to the view afterwards (AplicarVisibilidad), whether the
// screen ended with OK or Cancel. The scale-bar layer is listed like the others.
#pragma once

#include "cartography/CapasMapa.h"
#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"

class CVistaMapa;

class CDlgCapas : public CDlgBase {
 public:
  explicit CDlgCapas(CWnd* padre = nullptr);

  // The view's layers into the copy; a view without layers: error box (0,3,99) and false.
  bool CargarCapas(const CVistaMapa& vista);
  // Every layer of the copy, in order, onto the view (the strip follows its layer).
  void AplicarVisibilidad(CVistaMapa& vista);
  const CListaCapasMapa& Capas() const { return capas_; }

  // The list rebuilt from the copy: a row a layer, its name and whether it is visible.
  void RellenarLista();
  void AlPulsarTodasVisibles();
  void AlPulsarTodasOcultas();
  // A tap on row `fila` flips that layer; a tap on no row does nothing.
  void AlPulsarLista(int fila);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* resultado) override;

 private:
  CListaCapasMapa capas_;
  CListCtrl lista_;
};
