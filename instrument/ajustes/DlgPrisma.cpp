// The prism and pole heights screen: template resources/dialogos/Prisma.rc.
#include "instrument/ajustes/DlgPrisma.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "instrument/ajustes/ListasReales.h"
#include "platform/base/files.h"
#include "resources/dialogos/Prisma.h"

namespace {

std::string RutaJalon() {
  return std::string(g_CarpetaPrograma) + "jalon.dat";
}

// The decimal number a line starts with (blanks before it allowed); false when it starts
// with none.
bool NumeroInicial(const char* linea, double* valor) {
  while (*linea == ' ' || *linea == '\t') ++linea;
  const char* cifras = linea + (*linea == '-' || *linea == '+');
  if (*cifras == '.') ++cifras;
  if (*cifras < '0' || *cifras > '9') return false;
  char* fin = nullptr;
  *valor = std::strtod(linea, &fin);
  return fin != linea && std::isfinite(*valor);
}

}  // namespace

CDlgPrisma::CDlgPrisma(CWnd* padre) : CDlgBase(IDD_PRISMA, padre) {}

void CDlgPrisma::CargarAlturasJalon() {
  FILE* fichero = platform::OpenFile(RutaJalon().c_str(), "r");
  if (!fichero) return;
  platform::LineReader lector(fichero);
  char linea[256];  // lines of up to 255 characters
  while (lector.ReadLine(linea, sizeof linea)) {
    double altura = 0;
    // A line that holds no height (a blank line, a note) adds no 0.000 to the list.
    if (NumeroInicial(linea, &altura)) alturas.Anadir(altura);
  }
  std::fclose(fichero);
}

int CDlgPrisma::GuardarAlturasJalon() {
  std::string contenido;
  for (int i = 0; i < alturas.ObtenerNumElementos(); ++i) {
    char linea[64];
    std::snprintf(linea, sizeof linea, "%0.3lf\n", *alturas.ObtenerElemento(i));
    contenido += linea;
  }
  return platform::ReplaceFileContents(RutaJalon().c_str(), contenido);
}

void CDlgPrisma::MostrarAlturas() {
  CListBox* lista = static_cast<CListBox*>(GetDlgItem(IDC_PRI_ALTURAS));
  lista->ResetContent();
  for (int i = 0; i < alturas.ObtenerNumElementos(); ++i) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", *alturas.ObtenerElemento(i));
    lista->AddString(texto);
  }
}

BOOL CDlgPrisma::OnInitDialog() {
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 68));
  CargarAlturasJalon();
  RegConfiguracion configuracion;
  const int leida = CargarConfiguracion(&configuracion);
  CDlgBase::OnInitDialog();
  // The new height and the prism constant are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_PRI_NUEVA, IDC_PRI_CONSTANTE});
  // Unreadable: the screen stays with the template's texts and nothing in its fields.
  if (!leida) return TRUE;
  constante.Format("%0.3lf", configuracion.constantePrisma);
  MostrarAlturas();
  // The screen's own name once it shows its values.
  SetWindowText(ObtenerMensaje(2, 1, 53));
  EstablecerTitulo(ObtenerMensaje(2, 1, 53));
  RedibujarTitulo();
  EstablecerTextos(this, {{IDC_PRI_GRUPO_JALON, 1, 54},
                          {IDC_PRI_ETIQUETA_CONSTANTE, 1, 55},
                          {IDC_PRI_INSERTAR, 1, 56},
                          {IDC_PRI_BORRAR, 1, 57},
                          {IDC_PRI_METROS, 9, 218}});
  UpdateData(FALSE);
  return TRUE;
}

void CDlgPrisma::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_PRI_NUEVA, nueva);
  DDX_Text(dx, IDC_PRI_CONSTANTE, constante);
}

BOOL CDlgPrisma::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_PRI_INSERTAR) OnInsertar();
    if (LOWORD(wParam) == IDC_PRI_BORRAR) OnBorrar();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgPrisma::OnInsertar() {
  UpdateData(TRUE);
  alturas.AnadirSiNoExiste(TextoAReal(nueva));
  OrdenarRealesAscendente(alturas);
  MostrarAlturas();
  nueva.Empty();
  UpdateData(FALSE);
  GetDlgItem(IDC_PRI_NUEVA)->SetFocus();
}

void CDlgPrisma::OnBorrar() {
  UpdateData(TRUE);
  const int fila = static_cast<CListBox*>(GetDlgItem(IDC_PRI_ALTURAS))->GetCurSel();
  if (fila >= 0 && fila < alturas.ObtenerNumElementos()) EliminarElementosReales(alturas, fila, 1);
  MostrarAlturas();
  GetDlgItem(IDC_PRI_NUEVA)->SetFocus();
  UpdateData(FALSE);
}

void CDlgPrisma::OnOK() {
  if (!UpdateData(TRUE)) return;
  const double valor = TextoAReal(constante);
  if (valor == 0 && !MostrarPregunta(ObtenerMensaje(2, 9, 219))) return;
  if (!GuardarCambiosConfiguracion([valor](RegConfiguracion& c) { c.constantePrisma = valor; }, 6,
                                   28)) {
    return;  // the screen stays open; jalon.dat is not written either
  }
  // The heights the surveyor set stay on screen when they cannot be stored: the stored file
  // is left whole and OK can be tried again.
  if (!GuardarAlturasJalon()) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 29));
    return;
  }
  CDlgBase::OnOK();
}
