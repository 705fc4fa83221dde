// The work settings summary: the texts made from the station's globals, the configuration
// record read afresh and, for the measuring mode, the instrument when it answers queries.
#include "legacy/screens/DlgConfiguracionTrabajo.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/EstacionLecturas.h"
#include "core/Unidades.h"
#include "instrument/ControladorEquipo.h"
#include "resources/dialogos/ConfiguracionTrabajo.h"

namespace {

// Fills a set of display strings once, when the dialog opens, and sends them to the controls.
// OnInitDialog reads the configuration into a local record, takes the station values from the
// globals when a station is set up, and formats everything as text. The closing UpdateData(FALSE)
// runs DoDataExchange, which copies the members to the controls, so each string has to be set
// before that call.
CString Formato(const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  return CString(texto);
}

}  // namespace

CDlgConfiguracionTrabajo::CDlgConfiguracionTrabajo(CWnd* padre)
    : CDialog(IDD_CONFIGURACION_TRABAJO, padre) {}

void CDlgConfiguracionTrabajo::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_CT_ALTURA_APARATO, alturaAparato);
  DDX_Text(dx, IDC_CT_ESTACION, estacion);
  DDX_Text(dx, IDC_CT_COMUNICACIONES, comunicaciones);
  DDX_Text(dx, IDC_CT_CORRECCION, correccion);
  DDX_Text(dx, IDC_CT_ESCALA, escala);
  DDX_Text(dx, IDC_CT_ALTURA_JALON, alturaJalon);
  DDX_Text(dx, IDC_CT_MEDICION, medicion);
  DDX_Text(dx, IDC_CT_MODELO, modelo);
  DDX_Text(dx, IDC_CT_TOLERANCIA_LONGITUDINAL, toleranciaLongitudinal);
  DDX_Text(dx, IDC_CT_TOLERANCIA_TRANSVERSAL, toleranciaTransversal);
  DDX_Text(dx, IDC_CT_CONSTANTE_PRISMA, constantePrisma);
}

BOOL CDlgConfiguracionTrabajo::OnInitDialog() {
  CDialog::OnInitDialog();
  RegConfiguracion configuracion;
  if (!CargarConfiguracion(&configuracion)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (HayEstacion()) {
    estacion = g_NombreEstacion;
    alturaAparato = Formato("%0.3lf", g_AlturaInstrumentoLecturas);
    // The correction is kept in gon, so it is converted to the chosen angular unit before it is
    // formatted; the lengths beside it are shown as stored.
    correccion =
        Formato("%0.3lf", ConvertirAnguloDesdeGon(g_UnidadAngular, g_CorreccionOrientacionLecturas));
    alturaJalon = Formato("%0.3lf", g_AlturaPrisma);
    // Seven decimals are needed because a scale factor lies close to 1: with three, 0.9998712
    // would show as 1.000.
    escala = Formato("%0.7lf", g_FactorEscala);
  } else {
    estacion = "No Estacionado";
    alturaAparato = correccion = escala = alturaJalon = "-";
  }
  char texto[128];
  // Six whole numbers joined by hyphens; port 1, 9600 baud, 8, 1, 0 and 0 give "1-9600-8-1-0-0".
  // Six 32-bit values with their signs and hyphens fit well within the buffer.
  std::snprintf(texto, sizeof texto, "%d-%d-%d-%d-%d-%d", configuracion.puerto,
                configuracion.baudios, configuracion.bitsDatos, configuracion.bitsParada,
                configuracion.paridad, configuracion.controlFlujo);
  comunicaciones = texto;
  int conPrisma = configuracion.conPrisma;
  // An instrument that answers queries overrides the stored mode, so the text follows the device
  // and not the last saved setting.
  if (EquipoSoportaConsultas()) conPrisma = ConsultarModoPrisma();
  medicion = conPrisma ? "Con Prisma" : "Sin Prisma";
  char textoModelo[sizeof configuracion.modeloEquipo + 1] = {};
  // The precision stops the copy at the field's size, so a model name that fills the field without
  // a terminator is not read past its end. The buffer has one byte more for the terminator.
  std::snprintf(textoModelo, sizeof textoModelo, "%.*s",
                static_cast<int>(sizeof configuracion.modeloEquipo), configuracion.modeloEquipo);
  modelo = textoModelo;
  constantePrisma = Formato("%0.3lf", configuracion.constantePrisma);
  toleranciaLongitudinal = Formato("%0.3lf", configuracion.toleranciaLongitudinal);
  toleranciaTransversal = Formato("%0.3lf", configuracion.toleranciaTransversal);
  UpdateData(FALSE);
  return TRUE;
}
