// Remote height: template resources/dialogos/AlturaRemota.rc.
#include "tools/DlgAlturaRemota.h"

#include <cstdio>
#include <cstdlib>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "instrument/OperacionesEquipo.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/AlturaRemota.h"
#include "tools/ComboJalon.h"
#include "tools/EntradasHerramientas.h"
#include "tools/GeometriaHerramientas.h"
#include "tools/NombresGuardados.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

constexpr int BMP_MEDIR = 260, BMP_MEDIR_PULSADO = 268, BMP_MEDIR_FOCO = 269;
constexpr int RESULTADO_ORIENTACION_ABANDONADA = -2000;

}  // namespace

CDlgAlturaRemota::CDlgAlturaRemota(CWnd* padre) : CDlgBase(IDD_ALTURA_REMOTA, padre) {}

void CDlgAlturaRemota::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, IDC_AR_MEDIR, botonMedir_);
}

BOOL CDlgAlturaRemota::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 0, 83));
  IniciarLectura(IDC_AR_LECTURA);
  CDlgBase::OnInitDialog();
  // The pole height is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_AR_JALON});
  puntoBase_.Z = puntoAlto_.Z = COTA_SIN_CALCULAR;
  if (!HayEstacion()) {
    const int orientacion = EjecutarOrientacionHerramientas();
    if (orientacion == RESULTADO_ORIENTACION_ABANDONADA || orientacion == IDCANCEL) {
      OnCancel();
      return TRUE;
    }
  }
  SetDlgItemText(IDC_AR_ETIQUETA_JALON, ObtenerMensaje(3, 2, 4));
  SetDlgItemText(IDC_AR_GRUPO_LECTURA, ObtenerMensaje(2, 1, 41));
  SetDlgItemText(IDC_AR_ETIQUETA_DISTANCIA, ObtenerMensaje(2, 9, 186));
  SetDlgItemText(IDC_AR_ETIQUETA_HZ, ObtenerMensaje(2, 9, 187));
  SetDlgItemText(IDC_AR_ETIQUETA_V, ObtenerMensaje(2, 9, 188));
  SetDlgItemText(IDC_AR_GRABAR, ObtenerMensaje(2, 1, 11));
  SetDlgItemText(IDC_AR_GRUPO_RESULTADO, ObtenerMensaje(2, 1, 8));
  SetDlgItemText(IDC_AR_RESULTADO, "");
  LlenarComboJalon(static_cast<CComboBox*>(GetDlgItem(IDC_AR_JALON)));
  botonMedir_.LoadBitmaps(BMP_MEDIR, BMP_MEDIR_PULSADO, BMP_MEDIR_FOCO);
  GetDlgItem(IDC_AR_ALTO)->EnableWindow(FALSE);
  return TRUE;
}

BOOL CDlgAlturaRemota::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_AR_MEDIR:
        Medir();
        break;
      case IDC_AR_ALTO:
        LeerAlto();
        break;
      case IDC_AR_GRABAR:
        Grabar();
        break;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgAlturaRemota::MostrarAngulo(int id, double gons) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%0.3lf", ConvertirAnguloDesdeGon(g_UnidadAngular, gons));
  SetDlgItemText(id, texto);
}

void CDlgAlturaRemota::Medir() {
  GetDlgItem(IDC_AR_ALTO)->EnableWindow(FALSE);
  PausarLectura();
  char jalon[257] = "";
  GetDlgItemText(IDC_AR_JALON, jalon, sizeof jalon);
  if (!jalon[0]) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 8));
    ReanudarLectura();
    return;
  }
  g_AlturaPrisma = std::strtod(jalon, nullptr);
  double distancia = 0, hz = 0, v = 0;
  if (MedirDistanciaAngulos(&distancia, &hz, &v, 1, 0) != 1) {
    ReanudarLectura();
    return;
  }
  RegPunto3D base{};
  const int radiacion = RadiarDesdeEstacion(&base, distancia, hz, v);
  if (radiacion != RADIACION_CORRECTA) {
    AvisarRadiacion(radiacion);
    ReanudarLectura();
    return;
  }
  puntoBase_ = base;
  distanciaBase_ = distancia;
  // The top is radiated along the base's direction: in face-1 terms, as its zenith angle
  // is taken, so that the two may be read in either face.
  ReducirPrimeraCara(hz, v, &anguloHBase_, &anguloVBase_);
  // A new base: the top measured against the old one goes.
  puntoAlto_.Z = COTA_SIN_CALCULAR;
  SetDlgItemText(IDC_AR_RESULTADO, "");
  char texto[32];
  std::snprintf(texto, sizeof texto, "%0.3lf", distancia);
  SetDlgItemText(IDC_AR_DISTANCIA, texto);
  MostrarAngulo(IDC_AR_HZ, hz);
  MostrarAngulo(IDC_AR_V, v);
  GetDlgItem(IDC_AR_ALTO)->EnableWindow(TRUE);
  ReanudarLectura();
}

void CDlgAlturaRemota::LeerAlto() {
  PausarLectura();
  double hz = 0, v = 0;
  if (LeerAngulosEquipo(&hz, &v) != 1) {
    ReanudarLectura();
    return;
  }
  MostrarAngulo(IDC_AR_V, v);
  double hz1 = hz;
  ReducirPrimeraCara(hz, v, &hz1, &anguloVBase_);
  Calcular();
  ReanudarLectura();
}

void CDlgAlturaRemota::Calcular() {
  // The top from the zenith angle as read, not as rounded for the display. Straight up it
  // has no height: said, and nothing to store until a top that has one.
  RegPunto3D alto{};
  const int radiacion =
      RadiarLectura(&alto, distanciaBase_, anguloHBase_, anguloVBase_, g_CoordenadasEstacion,
                    g_AlturaInstrumento, 0.0, g_CorreccionOrientacion, g_FactorEscala);
  if (radiacion != RADIACION_CORRECTA) {
    puntoAlto_.Z = COTA_SIN_CALCULAR;
    SetDlgItemText(IDC_AR_RESULTADO, "");
    AvisarRadiacion(radiacion);
    return;
  }
  puntoAlto_ = alto;
  char texto[32];
  std::snprintf(texto, sizeof texto, "%0.3lf", puntoAlto_.Z - puntoBase_.Z);
  SetDlgItemText(IDC_AR_RESULTADO, texto);
}

void CDlgAlturaRemota::Grabar() {
  PausarLectura();
  char ruta[260] = "";
  char valor[TAM_TEXTO_VALOR] = "";
  RegPunto punto{};
  if (puntoAlto_.Z == COTA_SIN_CALCULAR ||
      ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) != 1 ||
      !ExisteFichero(ruta) || IntroducirValor("Almacenar Punto", "Nombre", valor) != 1) {
    ReanudarLectura();
    return;
  }
  PrepararNombreGuardado(punto.nombre, sizeof punto.nombre, valor);
  if (punto.nombre[0] && ValidarNombreGuardado(punto.nombre, MAX_NOMBRE_PUNTO)) {
    punto.x = ValorMilimetrico(puntoAlto_.X);
    punto.y = ValorMilimetrico(puntoAlto_.Y);
    punto.z = ValorMilimetrico(puntoAlto_.Z);
    std::snprintf(punto.codigo, sizeof punto.codigo, "Remota\t%0.3lf", puntoAlto_.Z - puntoBase_.Z);
    AnadirPunto(ruta, &punto);
  }
  ReanudarLectura();
}

void CDlgAlturaRemota::OnOK() {
  PausarLectura();
  CDlgBase::OnOK();
}

void CDlgAlturaRemota::OnCancel() {
  PausarLectura();
  CDlgBase::OnCancel();
}
