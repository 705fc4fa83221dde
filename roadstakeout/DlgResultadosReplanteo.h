// The stake-out results list "Resultados Replanteo" (IDD 377): the results stored in the
// project's results file, one at a time (time and date, comment, name, the staked point
// and its differences design minus measured), browsed with "<<", "<", ">" and ">>".
// CargarResultados is also how the rest of the program reads the stored results: build
// the dialog without showing it, load, copy the list.
#pragma once

#include "core/ResultadosReplanteo.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"

class CDlgResultadosReplanteo : public CDlgBase {
 public:
  explicit CDlgResultadosReplanteo(CWnd* padre = nullptr);

  // Appends every result of g_RutaResultados to the list; 0 after the error box with the
  // reader's long text when the file cannot be read.
  int CargarResultados();
  // The result at the current index into the texts and the controls (nothing outside the
  // list).
  void MostrarResultado();

  const CVectorBloques<RegResultado>& Resultados() const { return resultados_; }
  int IndiceActual() const { return indice_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPrimero();
  void OnAnterior();
  void OnSiguiente();
  void OnUltimo();
  void OnMapaBits() {}

  int indice_ = 0;
  CVectorBloques<RegResultado> resultados_{128};
  CBitmapButton mapaBits_;
  CString x_, y_, z_, dx_, dy_, dz_;
  CString horaFecha_, comentario_, nombre_, oculto_;
};
