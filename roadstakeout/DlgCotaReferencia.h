// The reference elevation dialog "Cota de Referencia" (IDD 425): the reference sources the
// project offers (cross sections, with or without the vertical alignment, the vertical
// alignment alone or with superelevation, a code of the cross sections with or without the
// vertical alignment), with the code the coded sources need and a thickness added to the
// elevation. The computations themselves are CotaReferencia.h's; no screen of the program
// opens the dialog yet.
//
//   CDlgCotaReferencia dialogo;
//   dialogo.Tipo = TIPO_COTA_RASANTE;            // optional: the entry selected at the start
//   if (dialogo.DoModal() == IDOK) ... dialogo.Tipo, dialogo.Espesor, dialogo.Codigo ...
//
// The cross-section file it offers and reads is the current one (g_RutaTransversalActual),
// else the project's first. A project file that cannot be read, or a cross-section file
// that gives no vertex, ends it at once with RESULTADO_COTA_REFERENCIA_FALLIDA.
#pragma once

#include "instrument/DlgBase.h"
#include "platform/ui/afxwin.h"
#include "roadmodel/ConjuntoTransversales.h"

// The reference types, 0 none.
enum TIPO_COTA_REFERENCIA {
  TIPO_COTA_NINGUNA = 0,
  TIPO_COTA_TRANSVERSALES = 1,
  TIPO_COTA_TRANSVERSALES_RASANTE = 2,
  TIPO_COTA_RASANTE = 3,
  TIPO_COTA_RASANTE_PERALTES = 4,
  TIPO_COTA_CODIGO = 5,
  TIPO_COTA_CODIGO_RASANTE = 6,
};
constexpr int RESULTADO_COTA_REFERENCIA_FALLIDA = -2000;
// The availability of cross sections: none, or present (the sections' source number).
constexpr int SIN_TRANSVERSALES = -1;

class CDlgCotaReferencia : public CDlgBase {
 public:
  explicit CDlgCotaReferencia(CWnd* padre = nullptr);

  // The choice: set before the run to preselect, read after OK (all cleared by Cancel).
  double Espesor = 0.0;
  char Codigo[257] = "";
  int Tipo = TIPO_COTA_NINGUNA;

  int Transversales() const { return transversales_; }
  const char* RutaTransversales() const { return ruta_; }
  const CConjuntoTransversales& Conjunto() const { return conjunto_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The list from the project's components; 0 when the project file cannot be read.
  int RellenarLista();
  // The sections read, the fields and the selection; 0 after the error box.
  int CargarDatos();
  void Vaciar();

  int transversales_ = SIN_TRANSVERSALES;
  CConjuntoTransversales conjunto_;
  char ruta_[260] = "";
  CListBox lista_;
  CButton siguiente_;
  CString codigo_;
  CString espesor_ = "0.000";
};

// The list text of a type (1 to 6); empty for any other.
const char* TextoTipoCotaReferencia(int tipo);
