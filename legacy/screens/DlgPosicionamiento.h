// The older station set-up for data collection "Posicionamiento": while the instrument's
// live reading runs at the bottom, the surveyor picks the station among the project's
// bases (or types a name; "Crear" adds a base through the bases editor), enters the
// instrument height and the horizontal correction (display unit) and accepts. Acceptance
// appends the station record "S name height correction" to the field book once and sets
// the data-collection copy of the station (coordinates from the base or the stations
// scratch file); the main station and the instrument are not touched. The opener gives the
// field book's path. Constructing the screen clears g_EstacionEstablecida.
#pragma once

#include <vector>

#include "instrument/DlgBaseLectura.h"
#include "project/RegistrosPuntos.h"

namespace antiguas {

class CDlgPosicionamiento : public CDlgBaseLectura {
 public:
  explicit CDlgPosicionamiento(CWnd* padre = nullptr);

  void FijarRutaLecturas(const char* ruta);
  int NumBases() const { return static_cast<int>(bases.size()); }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // The bases of the project's bases file into the table and the list; 0 (after its
  // message, (2,6,90) at opening or (2,6,77) after "Crear") when there is no bases file.
  int CargarBases(bool alAbrir);
  void CrearBase();

  char rutaLecturas[260] = "";
  std::vector<RegBase> bases;
  CComboBox listaBases;
  CButton crear;
  CString alturaAparato;
  CString correccion;
  CString nombreOculto;
  CString lectura;
};

}  // namespace antiguas
