/*
 * Shows the program's version, build date and configured instrument library on a read-only screen.
 * OnInitDialog gathers the three texts into members, and UpdateData(FALSE) then carries them to
 * the controls through DoDataExchange.
 */
#include "shell/DlgAcercaDe.h"

#include <cstdio>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/ValidacionValores.h"
#include "resources/dialogos/AcercaDe.h"

namespace {

// "Mmm dd yyyy": the day at positions 4 and 5, the year at 7 to 10.
constexpr std::size_t LARGO_FECHA = 11;
// Lower case is enough because the comparison ignores case; a name's position plus one is its
// month number.
constexpr const char* kMeses[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};

}  // namespace

const char* VersionPrograma() {
  return "1.0";
}

// The compiler sets this when it compiles this source, so rebuilding other sources alone leaves
// the date unchanged.
const char* FechaCompilacionPrograma() {
  return __DATE__;
}

void ConvertirFechaCompilacion(char* destino, std::size_t tamano, const char* fecha) {
  if (!destino || tamano == 0) return;
  // The length check covers the fixed positions read below, up to index 10.
  if (!fecha || std::strlen(fecha) < LARGO_FECHA) {
    std::snprintf(destino, tamano, "-");
    return;
  }
  char abreviatura[4] = {fecha[0], fecha[1], fecha[2], '\0'};
  int mes = 0;
  for (int i = 0; i < 12; ++i) {
    if (CompararSinMayusculas(abreviatura, kMeses[i]) == 0) mes = i + 1;
  }
  // "Dec 25 2023" gives "25/12/2023"; "Jan  5 2024" keeps its blank and gives " 5/1/2024".
  std::snprintf(destino, tamano, "%c%c/%d/%c%c%c%c", fecha[4], fecha[5], mes, fecha[7], fecha[8],
                fecha[9], fecha[10]);
}

CDlgAcercaDe::CDlgAcercaDe(CWnd* padre) : CDlgBase(IDD_ACERCA_DE, padre) {}
CDlgAcercaDe::~CDlgAcercaDe() = default;

BOOL CDlgAcercaDe::OnInitDialog() {
  AnadirBotonCancelar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 3));
  CDlgBase::OnInitDialog();
  char texto[TAM_BUFFER_MENSAJE + 32];
  std::snprintf(texto, sizeof texto, "%s %s", ObtenerMensaje(2, 1, 4), VersionPrograma());
  version_ = texto;
  ConvertirFechaCompilacion(texto, sizeof texto, FechaCompilacionPrograma());
  fecha_ = texto;
  RegConfiguracion configuracion;
  // A dash stands for a configuration that cannot be loaded.
  libreria_ = CargarConfiguracion(&configuracion) ? configuracion.libreriaEquipo : "-";
  SetDlgItemText(IDC_ETIQUETA_EJECUTABLE, ObtenerMensaje(2, 1, 1));
  SetDlgItemText(IDC_ETIQUETA_DRIVER, ObtenerMensaje(2, 1, 2));
  SetDlgItemText(IDC_GRUPO_APLICACION, ObtenerMensaje(2, 4, 32));
  SetDlgItemText(IDC_VERSION, ObtenerMensaje(2, 4, 32));
  // Runs after the labels are set, so the version text replaces the label just put in IDC_VERSION.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgAcercaDe::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_FECHA_COMPILACION, fecha_);
  DDX_Text(dx, IDC_LIBRERIA_EQUIPO, libreria_);
  DDX_Text(dx, IDC_VERSION, version_);
}
