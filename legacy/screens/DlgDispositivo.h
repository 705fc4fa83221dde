// The Bluetooth device screen: the choice of a device and of one of its services, driven
// by the registered messages of the outside Bluetooth manager. Its search and delete
// buttons have no action; "Seleccionar" ends with OK, "Cancelar" with Cancel, and nothing
// else is handed back. No screen opens it.
//
// The manager's messages: the end of the device inquiry enables the device search, and
// the service search when the device list has entries; the end of the service discovery
// enables the service search and "Seleccionar".
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgDispositivo : public CDlgBaseSimple {
 public:
  explicit CDlgDispositivo(CWnd* padre = nullptr);

  // Empties the device list.
  void VaciarDispositivos();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void OnConsultaTerminada();
  void OnDescubrimientoTerminado();

  CButton botonEliminar;
  CButton botonSeleccionar;
  CButton botonBuscarDispositivos;
  CButton botonBuscarServicios;
  CListBox listaServicios;
  CListBox listaDispositivos;
};
