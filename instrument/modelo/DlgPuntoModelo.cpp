// The model screen "Punto": template resources/dialogos/modelo/PuntoModelo.rc, ids from
// its header, typed handlers for the bar and menu items, the read-back and its checks in
// DoDataExchange, control events in OnCommand.
#include "instrument/modelo/DlgPuntoModelo.h"

#include <utility>

#include "core/CatalogoMensajes.h"
#include "core/ValidacionValores.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/modelo/PuntoModelo.h"

namespace {

// Heights a point may have here, metres.
constexpr double kCotaMinima = -1000.0;
constexpr double kCotaMaxima = 9000.0;

}  // namespace

CDlgPuntoModelo::CDlgPuntoModelo(const char* base, std::vector<PuntoCercano> cercanos, CWnd* padre)
    : CDlgBase(IDD_PUNTO_MODELO, padre), base_(base ? base : ""), cercanos_(std::move(cercanos)) {}

BOOL CDlgPuntoModelo::OnInitDialog() {
  // 1. Before the base start: the bars and the title.
  AnadirBotonCancelar();
  AnadirBotonTitulo(&CDlgPuntoModelo::MostrarMenuCodigos);
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 4, 64));
  // 2. The base start: bars drawn, the members put into the controls.
  CDlgBase::OnInitDialog();
  // The fields the screen reads as numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_X, IDC_Y, IDC_COTA});
  // 3. The screen's own controls.
  SetDlgItemText(IDC_ETIQUETA_NOMBRE, ObtenerMensaje(0, 4, 64));
  SetDlgItemText(IDC_ETIQUETA_X, ObtenerMensaje(0, 6, 123));
  SetDlgItemText(IDC_ETIQUETA_Y, ObtenerMensaje(0, 6, 124));
  SetDlgItemText(IDC_ETIQUETA_COTA, ObtenerMensaje(0, 6, 140));
  SetDlgItemText(IDC_ETIQUETA_CODIGO, ObtenerMensaje(0, 6, 139));
  SetDlgItemText(IDC_ETIQUETA_BASE, ObtenerMensaje(2, 2, 81));
  SetDlgItemText(IDC_BASE, base_);
  CListBox* lista = static_cast<CListBox*>(GetDlgItem(IDC_PUNTOS));
  for (const PuntoCercano& punto : cercanos_) lista->AddString(punto.nombre.c_str());
  return TRUE;
}

void CDlgPuntoModelo::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_NOMBRE, nombre_);
  if (dx->m_bSaveAndValidate && !dx->Failed() && !ValidarNombreIntroducido(nombre_)) {
    dx->PrepareCtrl(IDC_NOMBRE);
    dx->Fail();
  }
  DDX_Text(dx, IDC_X, x_);
  DDX_Text(dx, IDC_Y, y_);
  ComprobarCampo(dx, IDC_COTA,
                 {.tipo = VALIDAR_REAL, .minReal = kCotaMinima, .maxReal = kCotaMaxima});
  DDX_Text(dx, IDC_COTA, cota_);
  DDX_CBString(dx, IDC_CODIGO, codigo_);
  if (dx->m_bSaveAndValidate && !dx->Failed() && !ValidarCodigoIntroducido(codigo_)) {
    dx->PrepareCtrl(IDC_CODIGO);
    dx->Fail();
  }
}

BOOL CDlgPuntoModelo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_PUNTOS && HIWORD(wParam) == LBN_DBLCLK) {
    CopiarPunto(static_cast<int>(SendDlgItemMessage(IDC_PUNTOS, LB_GETCURSEL)));
  }
  // Always passed on: the base opens the keyboard, runs the menus and ends the screen.
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgPuntoModelo::MostrarMenuCodigos() {
  VaciarMenu();
  AnadirEntradaMenu(ENTRADA_TITULO, ObtenerMensaje(0, 6, 139), nullptr);
  CComboBox* codigos = static_cast<CComboBox*>(GetDlgItem(IDC_CODIGO));
  for (int i = 0; i < codigos->GetCount(); ++i) {
    CString codigo;
    codigos->GetLBText(i, codigo);
    AnadirComandoMenu(codigo, [this, i] { ElegirCodigo(i); });
  }
  MostrarMenu();
}

void CDlgPuntoModelo::ElegirCodigo(int indice) {
  static_cast<CComboBox*>(GetDlgItem(IDC_CODIGO))->SetCurSel(indice);
}

void CDlgPuntoModelo::CopiarPunto(int indice) {
  if (indice < 0 || indice >= static_cast<int>(cercanos_.size())) return;
  const PuntoCercano& punto = cercanos_[static_cast<std::size_t>(indice)];
  nombre_ = punto.nombre.c_str();
  x_ = punto.x;
  y_ = punto.y;
  cota_ = punto.cota;
  // Only these four fields into their controls: what was typed elsewhere stays.
  CDataExchange hacia(this, FALSE);
  DDX_Text(&hacia, IDC_NOMBRE, nombre_);
  DDX_Text(&hacia, IDC_X, x_);
  DDX_Text(&hacia, IDC_Y, y_);
  DDX_Text(&hacia, IDC_COTA, cota_);
}
