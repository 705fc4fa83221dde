// The instrument choice screen: template resources/dialogos/Dispositivos.rc.
#include "instrument/ajustes/DlgDispositivos.h"

#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "instrument/ajustes/DlgComunicaciones.h"
#include "instrument/ajustes/TablasEquipo.h"
#include "platform/base/modules.h"
#include "resources/dialogos/Dispositivos.h"

CDlgDispositivos::CDlgDispositivos(CWnd* padre) : CDlgBase(IDD_DISPOSITIVOS, padre) {}

BOOL CDlgDispositivos::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 29));
  // What is stored, read into a record of the screen's own (nothing in memory changes
  // unless a choice is stored), before the screen covers the display.
  RegConfiguracion configuracion;
  const int leida = CargarConfiguracion(&configuracion);
  CDlgBase::OnInitDialog();
  if (!leida) {
    EndDialog(RESULTADO_SIN_CONFIGURACION);
    return TRUE;
  }

  EstablecerTextos(this, {{IDC_DISP_GRUPO_EQUIPO, 9, 196},
                          {IDC_DISP_ETIQUETA_MARCA, 9, 197},
                          {IDC_DISP_ETIQUETA_MODELO, 9, 198},
                          {IDC_DISP_GRUPO_CONEXION, 9, 199},
                          {IDC_DISP_CABLE, 1, 32},
                          {IDC_DISP_BLUETOOTH, 5, 4},
                          {IDC_DISP_PARAMETROS, 1, 33},
                          {IDC_DISP_DISPOSITIVO, 1, 34},
                          {IDC_DISP_CANCELAR, 1, 35}});

  // The connection: a cable. Bluetooth is not offered.
  conexion = 1;
  GetDlgItem(IDC_DISP_BLUETOOTH)->EnableWindow(FALSE);
  CheckRadioButton(IDC_DISP_CABLE, IDC_DISP_BLUETOOTH, IDC_DISP_CABLE);
  GetDlgItem(IDC_DISP_PARAMETROS)->EnableWindow(TRUE);
  GetDlgItem(IDC_DISP_DISPOSITIVO)->EnableWindow(FALSE);
  RellenarListasEquipo(configuracion);
  return TRUE;
}

void CDlgDispositivos::RellenarListasEquipo(const RegConfiguracion& configuracion) {
  CComboBox* marcas = static_cast<CComboBox*>(GetDlgItem(IDC_DISP_MARCA));
  marcas->ResetContent();
  for (const char* marca : TablaMarcasEquipo) marcas->AddString(marca);
  int marca = BuscarMarcaEquipo(configuracion.marcaEquipo);
  int modelo = PosicionModeloEquipo(marca, configuracion.modeloEquipo);
  // A configuration that names only the driver library (a first start prepared with the
  // manual instrument, a file written by hand) or a model the brand lacks shows the model
  // that the library serves: what is configured, rather than nothing.
  if (modelo < 0) {
    if (const RegModeloEquipo* fila =
            ModeloEquipoPorLibreria(marca, configuracion.libreriaEquipo)) {
      marca = fila->marca;
      modelo = PosicionFilaModeloEquipo(*fila);
    }
  }
  if (marca < 0) return;  // neither list has a selection; no models
  marcas->SetCurSel(marca);
  RellenarModelos(marca);
  static_cast<CComboBox*>(GetDlgItem(IDC_DISP_MODELO))->SetCurSel(modelo);
}

void CDlgDispositivos::RellenarModelos(int marca) {
  CComboBox* modelos = static_cast<CComboBox*>(GetDlgItem(IDC_DISP_MODELO));
  modelos->ResetContent();
  for (const RegModeloEquipo& fila : TablaModelosEquipo) {
    if (fila.marca == marca) modelos->AddString(fila.modelo);
  }
  modelos->SetCurSel(-1);
}

BOOL CDlgDispositivos::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int codigo = HIWORD(wParam);
  if (id == IDC_DISP_MARCA && codigo == CBN_SELCHANGE) OnCambioMarca();
  if (codigo == BN_CLICKED) {
    switch (id) {
      case IDC_DISP_CABLE:
        OnCable();
        break;
      case IDC_DISP_BLUETOOTH:
        OnBluetooth();
        break;
      case IDC_DISP_PARAMETROS:
        OnParametros();
        break;
      case IDC_DISP_CANCELAR:
        OnCancel();
        return TRUE;
      default:
        break;  // "Dispositivo": no device choice is offered
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgDispositivos::OnCambioMarca() {
  UpdateData(TRUE);
  RellenarModelos(static_cast<CComboBox*>(GetDlgItem(IDC_DISP_MARCA))->GetCurSel());
}

void CDlgDispositivos::OnCable() {
  GetDlgItem(IDC_DISP_PARAMETROS)->EnableWindow(TRUE);
  GetDlgItem(IDC_DISP_DISPOSITIVO)->EnableWindow(FALSE);
  conexion = 1;
}

void CDlgDispositivos::OnBluetooth() {
  GetDlgItem(IDC_DISP_PARAMETROS)->EnableWindow(FALSE);
  GetDlgItem(IDC_DISP_DISPOSITIVO)->EnableWindow(TRUE);
  conexion = 0;
}

void CDlgDispositivos::OnParametros() {
  UpdateData(TRUE);
  CDlgComunicaciones comunicaciones(this);
  comunicaciones.DoModal();
}

void CDlgDispositivos::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int marca = static_cast<CComboBox*>(GetDlgItem(IDC_DISP_MARCA))->GetCurSel();
  const int posicion = static_cast<CComboBox*>(GetDlgItem(IDC_DISP_MODELO))->GetCurSel();
  const RegModeloEquipo* modelo =
      marca >= 0 && marca < NUM_MARCAS_EQUIPO ? ModeloEquipoEnPosicion(marca, posicion) : nullptr;
  char libreria[sizeof RegConfiguracion{}.libreriaEquipo];
  // The driver library must be in the program folder ("ZQ_x.dll" is the module ZQ_x.so).
  if (!modelo || !NombreLibreriaModelo(*modelo, libreria, sizeof libreria) ||
      !ModuleFileExists(libreria)) {
    RechazarEleccion();
    return;
  }
  const int guardado = GuardarCambiosConfiguracion(
      [&](RegConfiguracion& c) {
        CopiarTextoConfiguracion(c.marcaEquipo, TablaMarcasEquipo[marca]);
        CopiarTextoConfiguracion(c.modeloEquipo, modelo->modelo);
        CopiarTextoConfiguracion(c.libreriaEquipo, libreria);
      },
      6, 27);
  if (!guardado) return;  // the screen stays open
  if (avisoAlAceptar) MostrarInformacion(ObtenerMensaje(2, 8, 57));
  CDlgBase::OnOK();
}

void CDlgDispositivos::RechazarEleccion() {
  // Nothing is stored and the screen stays open for another choice: closing it as accepted
  // would tell the start-up that an instrument was chosen.
  MostrarMensajeError(ObtenerMensaje(2, 9, 267));
}

void CDlgDispositivos::OnCancel() {
  CDlgBase::OnCancel();
}

int EjecutarPantallaEleccionEquipo(int aviso) {
  CDlgDispositivos pantalla;
  pantalla.FijarAvisoAlAceptar(aviso ? 1 : 0);
  return pantalla.DoModal() == IDOK ? 1 : 0;
}
