// "Opciones de Dibujo": template resources/dialogos/OpcionesDibujo.rc.
#include "planview/ventanas/DlgOpcionesDibujo.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "instrument/DlgBase.h"
#include "resources/dialogos/DibujoPuntos.h"

CDlgOpcionesDibujo::CDlgOpcionesDibujo(CWnd* padre) : CDlgBaseSimple(IDD_OPCIONES_DIBUJO, padre) {}

void CDlgOpcionesDibujo::FijarValores(int numero, int cota, int codigo, int lineasRotura,
                                      int tipoPunto, int tamano) {
  valores =
      RegOpcionesDibujo{numero, cota, codigo, lineasRotura, tipoPunto, tamano == 0 ? 1 : tamano};
}

BOOL CDlgOpcionesDibujo::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The size is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_TAMANO});
  checkNumero = valores.numero;
  checkCota = valores.cota;
  checkCodigo = valores.codigo;
  checkLineas = valores.lineasRotura;
  if (modoBases) GetDlgItem(IDC_LINEAS_ROTURA)->EnableWindow(FALSE);
  indiceRadio = valores.tipoPunto == 0 ? 0 : (valores.tipoPunto == 1 ? 1 : -1);
  CComboBox* tamanos = static_cast<CComboBox*>(GetDlgItem(IDC_TAMANO));
  for (const char* tamano : {"1", "2", "3", "4", "5"}) tamanos->AddString(tamano);
  char texto[16];
  std::snprintf(texto, sizeof texto, "%d", valores.tamano);
  tamanos->SetWindowText(texto);
  if (imagenCuadrado.LoadBitmap(BMP_PUNTO_CUADRADO)) {
    static_cast<CStatic*>(GetDlgItem(IDC_IMAGEN_CUADRADO))->SetBitmap(imagenCuadrado);
  }
  if (imagenAspa.LoadBitmap(BMP_PUNTO_ASPA)) {
    static_cast<CStatic*>(GetDlgItem(IDC_IMAGEN_ASPA))->SetBitmap(imagenAspa);
  }
  SetWindowText(ObtenerMensaje(0, 2, 1));
  SetDlgItemText(IDC_VISIONAR, ObtenerMensaje(0, 2, 5));
  SetDlgItemText(IDC_ETIQUETA_TAMANO, ObtenerMensaje(0, 2, 4));
  SetDlgItemText(IDC_TIPO_PUNTO, ObtenerMensaje(0, 2, 3));
  SetDlgItemText(IDC_CODIGOS, ObtenerMensaje(0, 1, 71));
  SetDlgItemText(IDC_COTA, ObtenerMensaje(0, 1, 99));
  SetDlgItemText(IDC_LINEAS_ROTURA, ObtenerMensaje(0, 2, 2));
  SetDlgItemText(IDC_NUMERO, ObtenerMensaje(0, 1, 85));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgOpcionesDibujo::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Check(dx, IDC_CODIGOS, checkCodigo);
  DDX_Check(dx, IDC_COTA, checkCota);
  DDX_Check(dx, IDC_LINEAS_ROTURA, checkLineas);
  DDX_Check(dx, IDC_NUMERO, checkNumero);
  DDX_Radio(dx, IDC_CUADRADO, indiceRadio);
}

BOOL CDlgOpcionesDibujo::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The point type follows a click at once, confirmed or not.
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_CUADRADO) valores.tipoPunto = 0;
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_ASPA) valores.tipoPunto = 1;
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgOpcionesDibujo::OnOK() {
  if (!UpdateData(TRUE)) return;
  valores.numero = checkNumero;
  valores.cota = checkCota;
  valores.codigo = checkCodigo;
  valores.lineasRotura = checkLineas;
  CString tamano;
  GetDlgItem(IDC_TAMANO)->GetWindowText(tamano);
  // Any whole number may be typed; a text that is none gives 0 (drawn as 1).
  valores.tamano = std::atoi(tamano);
  EndDialog(IDOK);
}
