// The axis points analysis: template resources/dialogos/AnalizarPuntosEje.rc.
#include "tools/DlgAnalizarPuntosEje.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alignment/PkDesplazamiento.h"
#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/RegCadena.h"
#include "core/ResultadosReplanteo.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "platform/base/files.h"
#include "platform/ui/shell.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/AnalizarPuntosEje.h"
#include "roadmodel/Rasante.h"
#include "tools/ComboJalon.h"
#include "tools/EntradasHerramientas.h"

namespace {

constexpr int BMP_MEDIR = 260, BMP_MEDIR_PULSADO = 268, BMP_MEDIR_FOCO = 269;
constexpr int BMP_CONFIGURAR = 277, BMP_CONFIGURAR_PULSADO = 278, BMP_CONFIGURAR_FOCO = 279;
constexpr int RESULTADO_ORIENTACION_ABANDONADA = -2000;
constexpr const char* kSinTransversal = "- - - - - - - - - - - - - - - - - - - - - - - -";
constexpr const char* kNoProyecta = "No Proyecta";
constexpr const char* kSinValor = "-";

void Mostrar(CWnd* ventana, int id, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  ventana->SetDlgItemText(id, texto);
}

std::string NombreSinExtension(const std::string& ruta) {
  char nombre[TAM_RUTA];
  ObtenerNombreFichero(nombre, ruta.c_str());
  QuitarExtension(nombre);
  return nombre;
}

}  // namespace

CDlgAnalizarPuntosEje::CDlgAnalizarPuntosEje(CWnd* padre)
    : CDlgBase(IDD_ANALIZAR_PUNTOS_EJE, padre) {}

CDlgAnalizarPuntosEje::~CDlgAnalizarPuntosEje() {
  if (teclasTomadas_) GXCloseInput();
}

BOOL CDlgAnalizarPuntosEje::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 2, 39));
  IniciarLectura(IDC_AP_LECTURA);
  CDlgBase::OnInitDialog();
  // The coordinates and the pole height are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_AP_X, IDC_AP_Y, IDC_AP_JALON});
  teclasTomadas_ = GXOpenInput() != 0;
  SetDlgItemText(IDC_AP_ETIQUETA_JALON, ObtenerMensaje(3, 2, 4));
  SetDlgItemText(IDC_AP_CALCULAR, ObtenerMensaje(3, 2, 49));
  SetDlgItemText(IDC_AP_GRUPO, ObtenerMensaje(3, 7, 9));
  SetDlgItemText(IDC_AP_ETIQUETA_PK, ObtenerMensaje(3, 4, 18));
  SetDlgItemText(IDC_AP_ETIQUETA_DESP, ObtenerMensaje(3, 9, 85));
  SetDlgItemText(IDC_AP_ETIQUETA_RAS_COTA, ObtenerMensaje(3, 9, 88));
  SetDlgItemText(IDC_AP_ETIQUETA_COTA_RAS, ObtenerMensaje(3, 9, 86));
  SetDlgItemText(IDC_AP_ETIQUETA_COTA, ObtenerMensaje(3, 9, 87));
  SetDlgItemText(IDC_AP_ETIQUETA_TRANSVERSAL, ObtenerMensaje(0, 10, 70));
  SetDlgItemText(IDC_AP_ETIQUETA_X, ObtenerMensaje(2, 9, 182));
  SetDlgItemText(IDC_AP_ETIQUETA_Y, ObtenerMensaje(2, 9, 183));
  SetDlgItemText(IDC_AP_ETIQUETA_SUP_COTA, ObtenerMensaje(2, 9, 184));
  if (!HayEstacion()) {
    const int orientacion = EjecutarOrientacionHerramientas();
    if (orientacion == RESULTADO_ORIENTACION_ABANDONADA || orientacion == IDCANCEL) {
      OnCancel();
      return TRUE;
    }
  }
  RegConfiguracion configuracion{};
  if (!CargarConfiguracion(&configuracion) || !CargarDatosProyecto()) {
    OnCancel();
    return TRUE;
  }
  LlenarComboJalon(static_cast<CComboBox*>(GetDlgItem(IDC_AP_JALON)));
  botonMedir_.SubclassDlgItem(IDC_AP_MEDIR, this);
  botonMedir_.LoadBitmaps(BMP_MEDIR, BMP_MEDIR_PULSADO, BMP_MEDIR_FOCO);
  botonConfigurar_.SubclassDlgItem(IDC_AP_CONFIGURAR, this);
  botonConfigurar_.LoadBitmaps(BMP_CONFIGURAR, BMP_CONFIGURAR_PULSADO, BMP_CONFIGURAR_FOCO);
  LeerTransversalActual();
  return TRUE;
}

void CDlgAnalizarPuntosEje::LeerTransversalActual() {
  transversales_ = CConjuntoTransversales();
  if (!g_FicheroTransversalActual[0] || !ExisteFichero(g_FicheroTransversalActual)) return;
  if (transversales_.LeerOrdenado(g_FicheroTransversalActual) <= 0)
    MostrarMensajeError(ObtenerMensaje(2, 7, 81));
}

bool CDlgAnalizarPuntosEje::CargarDatosProyecto() {
  hayEje_ = ObtenerFicheroEje(rutaEje_, 0) == 1;
  char ruta[260] = "";
  const int rasante = ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto);
  if (rasante == -1) MostrarMensajeError(ObtenerMensaje(2, 6, 9));
  rasante_.clear();
  peraltes_.clear();
  if (rasante == 1) {
    const int n = ContarRegistros(ruta);
    rasante_.assign(static_cast<std::size_t>(n < 0 ? 0 : n) + 1, RegVerticeRasante{});
    if (n < 0 || !LeerTablaVerticesRasante(rasante_.data(), ruta)) {
      MostrarMensajeError(ObtenerMensaje(2, 6, 10));
      rasante_.clear();
      return false;
    }
    rasante_.resize(static_cast<std::size_t>(n));
  }
  const int peralte = ObtenerComponenteProyecto(ruta, COMPONENTE_PERALTES, g_RutaProyecto);
  if (peralte == -1) MostrarMensajeError(ObtenerMensaje(2, 6, 11));
  if (peralte == 1) {
    const int n = ContarRegistros(ruta);
    peraltes_.assign(static_cast<std::size_t>(n < 0 ? 0 : n) + 1, RegPeralte{});
    if (n < 0 || !LeerTodosLosPeraltes(peraltes_.data(), ruta)) {
      MostrarMensajeError(ObtenerMensaje(2, 6, 12));
      peraltes_.clear();
      return false;
    }
    peraltes_.resize(static_cast<std::size_t>(n));
  }
  haySuperficie_ = ObtenerFicheroSuperficie(ruta) == 1 && superficie_.Leer(ruta) == 1;
  if (!hayEje_ && !haySuperficie_) {
    MostrarMensajeError("No existe eje ni superficie en el proyecto");
    return false;
  }
  CVectorBloques<RegCadena> lista(128);
  ficherosTransversales_.clear();
  if (ObtenerListaTransversales(&lista))
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i)
      ficherosTransversales_.push_back(lista.ObtenerElemento(i)->texto);
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_AP_TRANSVERSAL));
  combo->ResetContent();
  if (ficherosTransversales_.empty()) {
    combo->EnableWindow(FALSE);
    return true;
  }
  combo->EnableWindow(TRUE);
  combo->AddString(kSinTransversal);
  for (const std::string& f : ficherosTransversales_)
    combo->AddString(NombreSinExtension(f).c_str());
  if (!g_FicheroTransversalActual[0])
    std::snprintf(g_FicheroTransversalActual, sizeof g_FicheroTransversalActual, "%s",
                  ficherosTransversales_[0].c_str());
  int elegido = 0;
  for (std::size_t i = 0; i < ficherosTransversales_.size(); ++i)
    if (TextosIguales(ficherosTransversales_[i].c_str(), g_FicheroTransversalActual))
      elegido = static_cast<int>(i) + 1;
  combo->SetCurSel(elegido);
  return true;
}

BOOL CDlgAnalizarPuntosEje::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion.Obtener()->teclaCaptura) {
    GotoDlgCtrl(GetDlgItem(IDC_AP_CALCULAR));
    Medir();
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

BOOL CDlgAnalizarPuntosEje::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED) {
    if (id == IDC_AP_MEDIR) Medir();
    if (id == IDC_AP_CALCULAR) CalcularTecleado();
    if (id == IDC_AP_CONFIGURAR) ConfigurarEquipo();
  }
  if (id == IDC_AP_TRANSVERSAL && codigo == CBN_SELCHANGE) CambiarTransversal();
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgAnalizarPuntosEje::HabilitarBotones(BOOL habilitar) {
  GetDlgItem(IDC_AP_MEDIR)->EnableWindow(habilitar);
  GetDlgItem(IDC_AP_CALCULAR)->EnableWindow(habilitar);
}

void CDlgAnalizarPuntosEje::Medir() {
  GotoDlgCtrl(GetDlgItem(IDC_AP_CALCULAR));
  HabilitarBotones(FALSE);
  PausarLectura();
  char jalon[257] = "";
  GetDlgItemText(IDC_AP_JALON, jalon, sizeof jalon);
  if (!jalon[0]) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 8));
  } else {
    g_AlturaPrisma = std::strtod(jalon, nullptr);
    double distancia = 0, hz = 0, v = 0;
    RegPunto3D p{};
    if (MedirDistanciaAngulos(&distancia, &hz, &v, 1, 0) == 1) {
      const int radiacion = RadiarDesdeEstacion(&p, distancia, hz, v);
      if (radiacion == RADIACION_CORRECTA) {
        Mostrar(this, IDC_AP_X, p.X);
        Mostrar(this, IDC_AP_Y, p.Y);
        Analizar(p, 1);
      } else {
        AvisarRadiacion(radiacion);
      }
    }
  }
  HabilitarBotones(TRUE);
  ReanudarLectura();
}

void CDlgAnalizarPuntosEje::CalcularTecleado() {
  PausarLectura();
  HabilitarBotones(FALSE);
  char x[64] = "", y[64] = "";
  GetDlgItemText(IDC_AP_X, x, sizeof x);
  GetDlgItemText(IDC_AP_Y, y, sizeof y);
  Analizar(RegPunto3D{std::strtod(x, nullptr), std::strtod(y, nullptr), 0.0}, 0);
  HabilitarBotones(TRUE);
  ReanudarLectura();
}

void CDlgAnalizarPuntosEje::CambiarTransversal() {
  const int i = static_cast<int>(SendDlgItemMessage(IDC_AP_TRANSVERSAL, CB_GETCURSEL));
  if (i >= 1 && i <= static_cast<int>(ficherosTransversales_.size()))
    std::snprintf(g_FicheroTransversalActual, sizeof g_FicheroTransversalActual, "%s",
                  ficherosTransversales_[static_cast<std::size_t>(i - 1)].c_str());
  else
    g_FicheroTransversalActual[0] = '\0';
  LeerTransversalActual();
  if (CargarDatosProyecto()) CalcularTecleado();
}

void CDlgAnalizarPuntosEje::ConfigurarEquipo() {
  PausarLectura();
  CDlgConfiguracionEquipo configuracion(this);
  configuracion.DoModal();
  char texto[32];
  std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaPrisma);
  SetDlgItemText(IDC_AP_JALON, texto);
  ReanudarLectura();
}

void CDlgAnalizarPuntosEje::Analizar(const RegPunto3D& p, int tieneCota) {
  RegAnalisisPunto a{p.X, p.Y, g_AlturaPrisma, 0, 0, tieneCota ? p.Z : 0, 0, 0, 0, 0, tieneCota};
  const bool proyecta =
      hayEje_ && CalcularPkDesplazamientoEnFicheroEje(rutaEje_, &p, &a.pk, &a.desplazamiento, 0);
  if (proyecta) {
    Mostrar(this, IDC_AP_PK, a.pk);
    Mostrar(this, IDC_AP_DESP, a.desplazamiento);
  } else {
    a.pk = a.desplazamiento = 0;
    SetDlgItemText(IDC_AP_PK, kNoProyecta);
    SetDlgItemText(IDC_AP_DESP, kNoProyecta);
  }
  // A typed point has no height: it shows none and gets no difference.
  if (tieneCota)
    Mostrar(this, IDC_AP_COTA, p.Z);
  else
    SetDlgItemText(IDC_AP_COTA, kSinValor);
  double cotaSup = 0;
  const bool haySup = haySuperficie_ && superficie_.CotaEnPunto(p, &cotaSup) == 1;
  if (haySup) {
    a.cotaSuperficie = cotaSup;
    Mostrar(this, IDC_AP_COTA_SUP, cotaSup);
  } else {
    SetDlgItemText(IDC_AP_COTA_SUP, kSinValor);
  }
  if (haySup && tieneCota) {
    a.supMenosCota = cotaSup - p.Z;
    Mostrar(this, IDC_AP_SUP_COTA, a.supMenosCota);
  } else {
    SetDlgItemText(IDC_AP_SUP_COTA, kSinValor);
  }
  if (proyecta) {
    double cota = 0;
    bool hayRasante =
        transversales_.vertices.ObtenerNumElementos() > 0 &&
        CalcularCotaReferenciaSecciones(a.pk, a.desplazamiento, transversales_, &cota);
    if (!hayRasante && !rasante_.empty())
      hayRasante = CalcularCotaConPeralteEnPk(&cota, a.pk, a.desplazamiento,
                                              static_cast<int>(rasante_.size()), rasante_.data(),
                                              static_cast<int>(peraltes_.size()),
                                              peraltes_.empty() ? nullptr : peraltes_.data()) == 1;
    if (hayRasante) {
      a.cotaRasante = cota;
      Mostrar(this, IDC_AP_COTA_RAS, cota);
    } else {
      SetDlgItemText(IDC_AP_COTA_RAS, kSinValor);
    }
    if (hayRasante && tieneCota) {
      a.rasMenosCota = cota - p.Z;
      Mostrar(this, IDC_AP_RAS_COTA, a.rasMenosCota);
    } else {
      SetDlgItemText(IDC_AP_RAS_COTA, kSinValor);
    }
  } else {
    SetDlgItemText(IDC_AP_COTA_RAS, kNoProyecta);
    SetDlgItemText(IDC_AP_RAS_COTA, kNoProyecta);
  }
  analisis_.push_back(a);
  RegResultado resultado{};
  resultado.puntoMedido = RegPunto3D{p.X, p.Y, a.cota};
  std::snprintf(resultado.nombre, sizeof resultado.nombre,
                "COTAS: Punto-Ras:%0.3lf Punto-Sup:%0.3lf", a.rasMenosCota, a.supMenosCota);
  std::snprintf(resultado.comentario, sizeof resultado.comentario, "CalPunto PK:%0.3lf Desp:%0.3lf",
                a.pk, a.desplazamiento);
  resultado.puntoTeorico = RegPunto3D{p.X, p.Y, a.cotaRasante};
  EscribirResultadoReplanteo(&resultado);
}

void CDlgAnalizarPuntosEje::Exportar() {
  if (analisis_.empty() || !MostrarPregunta(ObtenerMensaje(3, 9, 152))) return;
  char nombre[TAM_RUTA] = "", ruta[TAM_RUTA] = "";
  if (SeleccionarFichero(nombre, ruta, "", "txt", 0, "", 0, "") != 1) return;
  std::string texto =
      "P.K.\tDesp.\tCoord X\tCoord Y\tAlt.Jalón\tCota\tCotaSup\tSup-Cota\tRas-Cota\n";
  for (const RegAnalisisPunto& a : analisis_) {
    char linea[512];
    std::snprintf(linea, sizeof linea,
                  "%6.3lf\t%6.3lf\t%8.3lf\t%8.3lf\t%5.3lf\t%6.3lf\t%6.3lf\t%6.3lf\t%6.3lf\n", a.pk,
                  a.desplazamiento, a.x, a.y, a.alturaJalon, a.cota, a.cotaSuperficie,
                  a.supMenosCota, a.rasMenosCota);
    texto += linea;
  }
  // A file that cannot be written is said so: the analysis would be lost unseen.
  if (!platform::AppendToFile(ruta, texto, true)) {
    MostrarMensajeError(ObtenerMensaje(3, 9, 154));
    return;
  }
  MostrarInformacion(ObtenerMensaje(3, 9, 153));
}

void CDlgAnalizarPuntosEje::Cerrar() {
  if (cerrado_) return;
  cerrado_ = true;
  Exportar();
  if (teclasTomadas_) GXCloseInput();
  teclasTomadas_ = false;
}

void CDlgAnalizarPuntosEje::OnOK() {
  PausarLectura();
  Cerrar();
  CDlgBase::OnOK();
}

void CDlgAnalizarPuntosEje::OnCancel() {
  PausarLectura();
  Cerrar();
  CDlgBase::OnCancel();
}
