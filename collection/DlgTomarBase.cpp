/*
 * Measures a point from the oriented station and adds it to the project's bases file under a name
 * checked for duplicates. DoModal refuses to open without a station or a bases file, and keeps the
 * file's path for the checks and the write. Medir leaves the computed point in the members and
 * enables the store button; Grabar validates the typed fields, writes those members and disables
 * the button again. The live reading is paused around a measurement, and the hardware keys taken
 * at opening are released by Cerrar, which both ways out share.
 */
#include "collection/DlgTomarBase.h"

#include <cstdio>
#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/ui/shell.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/TomarBase.h"

namespace {

// Marks distancia_ as holding no measurement; it lies far outside any real distance, which cannot
// be negative.
constexpr double SIN_DISTANCIA = -99999999.0;
constexpr int kLargoNombreBase = 32;
constexpr int kLargoCodigoBase = 256;
constexpr double kEscalaMinima = 0.9, kEscalaMaxima = 1.1;

std::string Texto(CWnd* dialogo, int id) {
  char texto[512] = "";
  dialogo->GetDlgItemText(id, texto, sizeof texto);
  return texto;
}

}  // namespace

CDlgTomarBase::CDlgTomarBase(CWnd* padre) : CDlgBase(IDD_TOMAR_BASE, padre) {}

intptr_t CDlgTomarBase::DoModal() {
  // A base measured from no station, or from one not oriented, would be wrong everywhere
  // it is used.
  if (!g_NombreEstacion[0] || !g_EstacionOrientada) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 22));
    return IDCANCEL;
  }
  char ruta[260] = "";
  if (!ObtenerFicheroBases(ruta)) return IDCANCEL;  // its box shown
  ficheroBases_ = ruta;
  return CDlgBase::DoModal();
}

BOOL CDlgTomarBase::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(3, 2, 2));
  IniciarLectura(IDC_LECTURA_BASE);
  CDlgBase::OnInitDialog();
  // The pole height and the scale are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_ALTURA_JALON, IDC_ESCALA_BASE});
  SetDlgItemText(IDC_TITULO_NOMBRE_BASE, ObtenerMensaje(3, 2, 3));
  SetDlgItemText(IDC_TITULO_JALON_BASE, ObtenerMensaje(3, 2, 4));
  SetDlgItemText(IDC_TITULO_ESCALA_BASE, ObtenerMensaje(3, 2, 5));
  SetDlgItemText(IDC_TITULO_CODIGO_BASE, ObtenerMensaje(3, 2, 6));
  SetDlgItemText(IDC_MEDIR_BASE, ObtenerMensaje(3, 2, 7));
  SetDlgItemText(IDC_GRABAR_BASE, ObtenerMensaje(3, 2, 8));
  // Asks for the handheld's hardware keys, so that the capture key reaches PreTranslateMessage;
  // Cerrar gives them back only if this call succeeded.
  teclasTomadas_ = GXOpenInput() != 0;
  SetDlgItemText(IDC_ESCALA_BASE, "1.0000000");
  CComboBox* jalon = static_cast<CComboBox*>(GetDlgItem(IDC_ALTURA_JALON));
  jalon->ResetContent();
  CVectorBloques<double> alturas;
  LeerAlturasJalon(alturas);
  char texto[64];
  for (int i = 0; i < alturas.ObtenerNumElementos(); ++i) {
    std::snprintf(texto, sizeof texto, "%0.3lf", *alturas.ObtenerElemento(i));
    jalon->AddString(texto);
  }
  // Without a prism the shared height is set to 0 before it is shown, so the field opens at 0.000
  // whatever height was used last.
  if (!g_Configuracion.Obtener()->conPrisma) g_AlturaPrisma = 0.0;  // reflectorless
  std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
  jalon->SetWindowText(texto);
  return TRUE;
}

BOOL CDlgTomarBase::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion.Obtener()->teclaCaptura) {
    // The store button is enabled by the measurement: the focus goes to it after it.
    Medir();
    GotoDlgCtrl(GetDlgItem(IDC_GRABAR_BASE));
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

BOOL CDlgTomarBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_MEDIR_BASE) Medir();
    if (LOWORD(wParam) == IDC_GRABAR_BASE) Grabar();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgTomarBase::Medir() {
  const std::string altura = Texto(this, IDC_ALTURA_JALON);
  if (altura.empty()) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 26));
    return;
  }
  // A height that is no number would measure the point with a target height of 0.
  if (!ValidarValorEdicion(
          {.texto = altura.c_str(), .idControl = IDC_ALTURA_JALON, .tipo = VALIDAR_REAL})) {
    GotoDlgCtrl(GetDlgItem(IDC_ALTURA_JALON));
    return;
  }
  // The typed height goes into the shared g_AlturaPrisma before the measurement, because
  // RadiarDesdeEstacion gets no height as an argument.
  g_AlturaPrisma = TextoAReal(altura.c_str());
  PausarLectura();
  double distancia = 0, hz = 0, v = 0;
  RegPunto3D punto{};
  const int leida = MedirDistanciaAngulos(&distancia, &hz, &v, 1, 0);
  // A failed reading counts as RADIACION_CORRECTA, so the else branch below shows no radiation
  // warning for it and leaves the fields and the button as they were.
  const int radiacion = leida ? RadiarDesdeEstacion(&punto, distancia, hz, v) : RADIACION_CORRECTA;
  if (leida && radiacion == RADIACION_CORRECTA) {
    distancia_ = distancia;
    hz_ = hz;
    v_ = v;
    x_ = punto.X;
    y_ = punto.Y;
    z_ = punto.Z;
    char texto[64];
    const double valores[3] = {x_, y_, z_};
    const int ids[3] = {IDC_X_BASE, IDC_Y_BASE, IDC_Z_BASE};
    for (int i = 0; i < 3; ++i) {
      std::snprintf(texto, sizeof texto, "%0.3lf", valores[i]);
      SetDlgItemText(ids[i], texto);
    }
    std::snprintf(texto, sizeof texto, "%0.7lf", 1.0);
    SetDlgItemText(IDC_ESCALA_BASE, texto);
    GetDlgItem(IDC_GRABAR_BASE)->EnableWindow(TRUE);
  } else {
    distancia_ = SIN_DISTANCIA;
    // A reading that gives no point leaves nothing to store: not even the last one.
    if (radiacion != RADIACION_CORRECTA) {
      for (int id : {IDC_X_BASE, IDC_Y_BASE, IDC_Z_BASE}) SetDlgItemText(id, "");
      GetDlgItem(IDC_GRABAR_BASE)->EnableWindow(FALSE);
      AvisarRadiacion(radiacion);
    }
  }
  ReanudarLectura();
}

int CDlgTomarBase::ValidarDatosBase() {
  const std::string nombre = Texto(this, IDC_NOMBRE_BASE);
  const std::string escala = Texto(this, IDC_ESCALA_BASE);
  const std::string codigo = Texto(this, IDC_CODIGO_BASE);
  auto rechazar = [this](int id) {
    GotoDlgCtrl(GetDlgItem(id));
    return 0;
  };
  // A name with a blank would be read back split.
  if (nombre.empty() || nombre.size() > kLargoNombreBase) {
    ValidarValorEdicion({.texto = nombre.c_str(),
                         .idControl = IDC_NOMBRE_BASE,
                         .tipo = VALIDAR_NOMBRE_FICHERO,
                         .minEntero = 1,
                         .maxEntero = kLargoNombreBase});
    return rechazar(IDC_NOMBRE_BASE);
  }
  if (!ValidarNombreIntroducido(nombre.c_str())) return rechazar(IDC_NOMBRE_BASE);
  // The scale must be a number from 0.9 to 1.1: 0.9996 passes, while 99.96 typed as a percentage
  // is refused before it reaches the file.
  if (!ValidarValorEdicion({.texto = escala.c_str(),
                            .idControl = IDC_ESCALA_BASE,
                            .tipo = VALIDAR_REAL,
                            .minReal = kEscalaMinima,
                            .maxReal = kEscalaMaxima}))
    return rechazar(IDC_ESCALA_BASE);
  if (codigo.size() > kLargoCodigoBase || !ValidarCodigoIntroducido(codigo.c_str()))
    return rechazar(IDC_CODIGO_BASE);
  int indice = 0;
  // Searched last, once the name is known to be well formed; a non-zero result means that the file
  // already holds a base of that name.
  if (BuscarIndiceBase(nombre.c_str(), ficheroBases_.c_str(), &indice)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 27));
    return rechazar(IDC_NOMBRE_BASE);
  }
  return 1;
}

void CDlgTomarBase::Grabar() {
  if (!ValidarDatosBase()) return;
  RegBase base{};
  InicializarRegBase(&base);
  std::snprintf(base.nombre, sizeof base.nombre, "%s", Texto(this, IDC_NOMBRE_BASE).c_str());
  // The coordinates come from the last successful Medir at full precision, not from the
  // three-decimal text on the screen.
  base.x = x_;
  base.y = y_;
  base.z = z_;
  base.factorEscala = TextoAReal(Texto(this, IDC_ESCALA_BASE).c_str());
  std::snprintf(base.descripcion, sizeof base.descripcion, "%s",
                Texto(this, IDC_CODIGO_BASE).c_str());
  if (!InsertarBase(ficheroBases_.c_str(), &base)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 25));
    return;
  }
  // Keeps the same point from being stored again under another name: the button stays disabled
  // until Medir succeeds again. After a failed insertion it stays enabled for another try.
  GetDlgItem(IDC_GRABAR_BASE)->EnableWindow(FALSE);
}

void CDlgTomarBase::Cerrar() {
  PausarLectura();
  // The flag is cleared after the release, so a second call does not give the keys back twice.
  if (teclasTomadas_) GXCloseInput();
  teclasTomadas_ = false;
  CDlgBase::OnOK();
}

void CDlgTomarBase::OnOK() {
  Cerrar();
}
// Cancel closes the same way as OK: the bases were stored by "Grabar".
void CDlgTomarBase::OnCancel() {
  Cerrar();
}
