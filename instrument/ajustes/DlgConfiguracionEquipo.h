// The instrument settings screen "Configuración Equipo": how the instrument measures (with
// prism, without, long range without), the laser pointer, servo-assisted turning, the
// turns of stake-out and the tracking mode; hidden, the automatic prism search with its
// longest time and the turn precision. What the instrument must know is sent to it on OK,
// then the settings are stored. What a driver cannot do is not offered.
#pragma once

#include "core/Configuracion.h"
#include "instrument/DlgBaseSimple.h"

class CDlgConfiguracionEquipo : public CDlgBaseSimple {
 public:
  explicit CDlgConfiguracionEquipo(CWnd* padre = nullptr);

  // 0 with prism, 1 without, 2 without at long range; -1 before the opening.
  int TipoLectura() const { return tipoLectura; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void MostrarCapacidades();
  void OnConPrisma();
  void OnSinPrisma();
  void Habilitar(int id, bool habilitado);
  // The reading type and the laser into the record and to the instrument.
  void AplicarTipoLectura(RegConfiguracion& registro);

  RegConfiguracion copia{};  // config.ini as read at the opening
  int tipoLectura = -1;
  int laser = 0;
  int servo = 0;
  int giroHorizontal = 0;
  int giroVertical = 0;
  int tracking = 0;
  int busqueda = 0;
  CString tiempo;
  CString precision;
  // "Sin Prisma" was chosen on this screen: the target height goes to 0 when it is stored.
  bool alturaPrismaACero = false;
};

// The instrument settings as the start-up and the menus run them: built without a parent,
// run modally.
void EjecutarPantallaConfiguracionEquipo();
