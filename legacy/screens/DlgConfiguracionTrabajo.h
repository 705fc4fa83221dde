// The work settings summary "Configuración Trabajo": a read-only view of the current
// station set-up, the instrument link, the measuring mode and the stake-out tolerances.
// It changes and writes nothing. A configuration that cannot be read closes it at once
// with the Cancel result (the reading has said why). No menu opens it.
#pragma once

#include "platform/ui/afxwin.h"

class CDlgConfiguracionTrabajo : public CDialog {
 public:
  explicit CDlgConfiguracionTrabajo(CWnd* padre = nullptr);

  // The texts shown, in the order of the controls.
  const CString& AlturaAparato() const { return alturaAparato; }
  const CString& Estacion() const { return estacion; }
  const CString& Comunicaciones() const { return comunicaciones; }
  const CString& Correccion() const { return correccion; }
  const CString& Escala() const { return escala; }
  const CString& AlturaJalon() const { return alturaJalon; }
  const CString& Medicion() const { return medicion; }
  const CString& Modelo() const { return modelo; }
  const CString& ToleranciaLongitudinal() const { return toleranciaLongitudinal; }
  const CString& ToleranciaTransversal() const { return toleranciaTransversal; }
  const CString& ConstantePrisma() const { return constantePrisma; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CString alturaAparato;
  CString estacion;
  CString comunicaciones;
  CString correccion;
  CString escala;
  CString alturaJalon;
  CString medicion;
  CString modelo;
  CString toleranciaLongitudinal;
  CString toleranciaTransversal;
  CString constantePrisma;
};
