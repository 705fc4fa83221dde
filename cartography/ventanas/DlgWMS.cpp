#include "cartography/ventanas/DlgWMS.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "cartography/VisorMapa.h"
#include "cartography/ventanas/DlgEditarServicioWMS.h"
#include "cartography/wms/ClienteWMS.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/FormatosCatalogo.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/system.h"
#include "resources/dialogos/WMS.h"

namespace {

// A load's results are ready (lParam unused: the screen holds the load).
constexpr UINT WM_CARGA_WMS = WM_APP + 0x296;
// The worker waits this long before it starts, so that the screen is shown first.
constexpr DWORD kEsperaInicioMs = 200;

void MostrarErrorWMS(int estado) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "WMS Error : %d", estado);
  MostrarCuadroSimple(texto);
}

// The client record of one load, freed on every path.
struct Cliente {
  explicit Cliente(const std::atomic<bool>* cancelar) {
    IniciarClienteWMS(c);
    FijarCancelacionWMS(c, cancelar);
  }
  ~Cliente() { LiberarClienteWMS(c); }
  Cliente(const Cliente&) = delete;
  Cliente& operator=(const Cliente&) = delete;
  RegClienteWMS c;
};

// "jpeg" or "jpg" in the format, as the loader of the WMS layer needs.
bool FormatoJPEG(const std::string& formato) {
  return formato.find("jpeg") != std::string::npos || formato.find("jpg") != std::string::npos;
}

std::vector<std::string> Separar(const char* texto, char separador) {
  std::vector<std::string> partes;
  std::string parte;
  std::istringstream in(texto ? texto : "");
  while (std::getline(in, parte, separador)) partes.push_back(parte);
  return partes;
}

}  // namespace

CDlgWMS::CDlgWMS(CWnd* padre) : CDlgBase(IDD_WMS, padre) {
  std::snprintf(ficheroServicios_, sizeof ficheroServicios_, "%swms.xml", g_CarpetaMsl);
}

BOOL CDlgWMS::OnInitDialog() {
  FijarOcupado(true);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo("WMS");
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_ETIQUETA_SERVIDOR, ObtenerMensaje(0, 10, 86));
  SetDlgItemText(IDC_NUEVO, ObtenerMensaje(0, 1, 5));
  SetDlgItemText(IDC_EDITAR, ObtenerMensaje(0, 1, 20));
  SetDlgItemText(IDC_BORRAR, ObtenerMensaje(0, 1, 6));
  SetDlgItemText(IDC_ETIQUETA_CAPAS, ObtenerMensaje(0, 1, 102));
  SetDlgItemText(IDC_ETIQUETA_SRS, ObtenerMensaje(1, 9, 180));
  SetDlgItemText(IDC_ETIQUETA_FORMATO, ObtenerMensaje(0, 10, 87));
  SetDlgItemText(IDC_VER_MAPA, ObtenerMensaje(0, 10, 84));
  FijarOcupado(true);  // the controls exist now
  auto carga = std::make_shared<Carga>();
  carga->leerServicios = true;
  carga->porConfiguracion = true;
  Lanzar(carga);
  return TRUE;
}

void CDlgWMS::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_DIRECCION, direccion_);
}

BOOL CDlgWMS::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), codigo = HIWORD(wParam);
  if (codigo == BN_CLICKED) {
    switch (id) {
      case IDC_NUEVO:
        OnNuevo();
        break;
      case IDC_EDITAR:
        OnEditar();
        break;
      case IDC_BORRAR:
        OnBorrar();
        break;
      case IDC_INFO_SRS:
        OnInfoSRS();
        break;
      case IDC_VER_MAPA:
        OnVerMapa();
        break;
      default:
        break;
    }
  }
  if (id == IDC_SERVIDOR && codigo == CBN_SELCHANGE) OnSelChangeServidor();
  return CDlgBase::OnCommand(wParam, lParam);
}

LRESULT CDlgWMS::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CARGA_WMS) {
    std::shared_ptr<Carga> carga = std::move(carga_);
    if (carga) Aplicar(*carga);
    return 0;
  }
  return CDlgBase::WindowProc(message, wParam, lParam);
}

// ---- Loads ----

void CDlgWMS::FijarOcupado(bool ocupado) {
  ocupado_ = ocupado;
  if (ocupado && !espera_) espera_.emplace();
  if (!ocupado) espera_.reset();
  for (int id : {IDC_SERVIDOR, IDC_NUEVO, IDC_EDITAR, IDC_BORRAR, IDC_INFO_SRS, IDC_VER_MAPA}) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(!ocupado);
  }
}

struct CDlgWMS::Paquete {
  CDlgWMS* pantalla;
  HWND ventana;
  std::shared_ptr<Carga> carga;
};

void CDlgWMS::Lanzar(std::shared_ptr<Carga> carga) {
  FijarOcupado(true);
  cancelar_ = false;
  carga_ = carga;
  auto* paquete = new Paquete{this, m_hWnd, std::move(carga)};
  if (!AfxBeginThread(&CDlgWMS::HiloCarga, paquete)) {
    delete paquete;
    carga_.reset();
    FijarOcupado(false);
  }
}

UINT CDlgWMS::HiloCarga(void* parametro) {
  std::unique_ptr<Paquete> paquete(static_cast<Paquete*>(parametro));
  if (paquete->carga->porConfiguracion) Sleep(kEsperaInicioMs);
  paquete->pantalla->Cargar(*paquete->carga);
  ::PostMessage(paquete->ventana, WM_CARGA_WMS, 0, 0);
  return 0;
}

void CDlgWMS::Cargar(Carga& carga) const {
  if (carga.porConfiguracion && !LeerEleccionWMS(carga.eleccion)) {
    carga.cerrar = true;
    return;
  }
  if (carga.leerServicios) {
    Cliente cliente(&cancelar_);
    if (!LeerServiciosWMS(cliente.c, ficheroServicios_)) {
      MostrarErrorWMS(ObtenerEstadoWMS(cliente.c));
      return;
    }
    char nombre[TAM_SERVICIO_WMS], direccion[TAM_SERVICIO_WMS];
    for (int i = 0; i < ObtenerNumServiciosWMS(cliente.c); ++i) {
      if (!ObtenerServicioWMS(cliente.c, nombre, direccion, i)) continue;
      carga.servicios.push_back({nombre, direccion});
      const bool elegido =
          carga.porConfiguracion
              ? TextosIguales(direccion, carga.eleccion.direccion) != 0
              : !carga.nombre.empty() && TextosIguales(nombre, carga.nombre.c_str());
      // The last that matches, as the list is filled in file order.
      if (elegido) carga.seleccion = static_cast<int>(carga.servicios.size());
    }
    if (carga.seleccion == 0) return;
    carga.direccion = carga.servicios[static_cast<std::size_t>(carga.seleccion - 1)].direccion;
  }
  CargarCapacidades(carga);
}

void CDlgWMS::CargarCapacidades(Carga& carga) const {
  if (!carga.porConfiguracion && !LeerEleccionWMS(carga.eleccion)) {
    carga.cerrar = true;
    return;
  }
  Cliente cliente(&cancelar_);
  if (!ObtenerCapacidadesWMS(cliente.c, carga.direccion.c_str(), g_CarpetaPrograma)) {
    if (cancelar_) return;  // the user stopped it: nothing to tell
    const int estado = ObtenerEstadoWMS(cliente.c);
    if (estado != ESTADO_WMS_EXCEPCION) {
      MostrarErrorWMS(estado);
      return;
    }
    char texto[TAM_EXCEPCION_WMS];
    for (int i = 0; i < ObtenerNumExcepcionesWMS(cliente.c); ++i) {
      if (!ObtenerExcepcionWMS(cliente.c, texto, i)) {
        MostrarErrorWMS(ObtenerEstadoWMS(cliente.c));
        break;
      }
      MostrarCuadroSimple(texto);
    }
    // Past the texts kept, how many more the server sent.
    const int omitidas = ObtenerNumExcepcionesOmitidasWMS(cliente.c);
    if (omitidas > 0) {
      const char* formato = ObtenerMensaje(0, 7, 4);
      char resto[TAM_BUFFER_MENSAJE + 32];
      std::snprintf(resto, sizeof resto, FormatoCatalogoValido(formato, "d") ? formato : "+%d",
                    omitidas);
      MostrarCuadroSimple(resto);
    }
    return;
  }
  char texto[TAM_TEXTO_WMS];
  for (int i = 0; i < ObtenerNumFormatosWMS(cliente.c); ++i)
    if (ObtenerFormatoWMS(cliente.c, texto, i)) carga.formatos.push_back(texto);
  for (int i = 0; i < ObtenerNumCapasWMS(cliente.c); ++i)
    if (ObtenerCapaWMS(cliente.c, texto, i)) carga.capas.push_back(texto);
  char srs[TAM_TEXTO_WMS], minx[TAM_TEXTO_WMS], miny[TAM_TEXTO_WMS], maxx[TAM_TEXTO_WMS],
      maxy[TAM_TEXTO_WMS];
  for (int i = 0; i < ObtenerNumExtensionesWMS(cliente.c); ++i)
    if (ObtenerExtensionWMS(cliente.c, srs, minx, miny, maxx, maxy, i))
      carga.cajas.push_back({srs, minx, miny, maxx, maxy});
  carga.capacidades = true;
}

void CDlgWMS::Aplicar(const Carga& carga) {
  FijarOcupado(false);
  if (carga.cerrar) {
    CDlgBase::OnCancel();
    return;
  }
  CComboBox* lista = static_cast<CComboBox*>(GetDlgItem(IDC_SERVIDOR));
  if (carga.leerServicios) {
    servicios_ = carga.servicios;
    lista->ResetContent();
    lista->AddString(ObtenerMensaje(0, 6, 144));
    for (const Servicio& s : servicios_) lista->AddString(s.nombre.c_str());
    lista->SetCurSel(carga.seleccion);
  }
  AplicarCapacidades(carga);
}

void CDlgWMS::AplicarCapacidades(const Carga& carga) {
  CComboBox* srs = static_cast<CComboBox*>(GetDlgItem(IDC_SRS));
  CComboBox* formatos = static_cast<CComboBox*>(GetDlgItem(IDC_FORMATO));
  CListBox* capas = static_cast<CListBox*>(GetDlgItem(IDC_CAPAS));
  srs->ResetContent();
  formatos->ResetContent();
  capas->ResetContent();
  cajas_.clear();
  capas_.clear();
  const int seleccion = Seleccion(IDC_SERVIDOR);
  direccion_ =
      seleccion > 0 ? servicios_[static_cast<std::size_t>(seleccion - 1)].direccion.c_str() : "";
  SetDlgItemText(IDC_DIRECCION, direccion_);
  if (!carga.capacidades) return;
  int elegido = 0;
  for (std::size_t i = 0; i < carga.formatos.size(); ++i) {
    formatos->AddString(carga.formatos[i].c_str());
    if (TextosIguales(carga.formatos[i].c_str(), carga.eleccion.formato) && elegido == 0)
      elegido = static_cast<int>(i);
  }
  formatos->SetCurSel(carga.formatos.empty() ? -1 : elegido);
  // The stored layers chosen again by their whole names.
  const std::vector<std::string> guardadas = Separar(carga.eleccion.capas, ',');
  capas_ = carga.capas;
  for (std::size_t i = 0; i < capas_.size(); ++i) {
    capas->AddString(capas_[i].c_str());
    for (const std::string& g : guardadas)
      if (g == capas_[i]) capas->SetSel(static_cast<int>(i), TRUE);
  }
  cajas_ = carga.cajas;
  elegido = 0;
  for (std::size_t i = 0; i < cajas_.size(); ++i) {
    srs->AddString(cajas_[i].srs.c_str());
    if (TextosIguales(cajas_[i].srs.c_str(), carga.eleccion.srs)) elegido = static_cast<int>(i);
  }
  srs->SetCurSel(cajas_.empty() ? -1 : elegido);
}

int CDlgWMS::Seleccion(int id) const {
  return static_cast<int>(::SendDlgItemMessage(m_hWnd, id, CB_GETCURSEL, 0, 0));
}

// ---- Handlers ----

void CDlgWMS::OnSelChangeServidor() {
  if (ocupado_) return;
  auto carga = std::make_shared<Carga>();
  const int seleccion = Seleccion(IDC_SERVIDOR);
  if (seleccion <= 0 || static_cast<std::size_t>(seleccion) > servicios_.size()) {
    AplicarCapacidades(*carga);  // no service: empty lists
    return;
  }
  carga->direccion = servicios_[static_cast<std::size_t>(seleccion - 1)].direccion;
  SetDlgItemText(IDC_DIRECCION, carga->direccion.c_str());
  Lanzar(carga);
}

void CDlgWMS::RecargarServicios(const std::string& nombre) {
  auto carga = std::make_shared<Carga>();
  carga->leerServicios = true;
  carga->nombre = nombre;
  Lanzar(carga);
}

void CDlgWMS::OnNuevo() {
  if (ocupado_) return;
  // A new service passes its own name as the one it replaces: a service of that name goes.
  EditarServicio("", "", 225);
}

void CDlgWMS::OnEditar() {
  const int seleccion = Seleccion(IDC_SERVIDOR);
  if (ocupado_ || seleccion <= 0 || static_cast<std::size_t>(seleccion) > servicios_.size()) return;
  const std::string anterior = servicios_[static_cast<std::size_t>(seleccion - 1)].nombre;
  EditarServicio(anterior.c_str(), direccion_, 226);
}

void CDlgWMS::EditarServicio(const char* nombre, const char* direccion, int mensajeFallo) {
  CDlgEditarServicioWMS editor(this);
  editor.FijarServicio(nombre, direccion);
  if (editor.DoModal() != IDOK) return;
  RegClienteWMS cliente;
  IniciarClienteWMS(cliente);
  const int guardado = GuardarServicioWMS(
      cliente, ficheroServicios_, nombre[0] ? nombre : static_cast<const char*>(editor.Nombre()),
      editor.Nombre(), editor.Direccion());
  LiberarClienteWMS(cliente);
  if (!guardado) {
    MostrarMensajeError(ObtenerMensaje(1, 9, mensajeFallo));
    return;
  }
  RecargarServicios(static_cast<const char*>(editor.Nombre()));
}

void CDlgWMS::OnBorrar() {
  const int seleccion = Seleccion(IDC_SERVIDOR);
  if (ocupado_ || seleccion <= 0 || static_cast<std::size_t>(seleccion) > servicios_.size()) return;
  if (!MostrarPregunta(ObtenerMensaje(1, 9, 227))) return;
  RegClienteWMS cliente;
  IniciarClienteWMS(cliente);
  const int borrado =
      BorrarServicioWMS(cliente, ficheroServicios_,
                        servicios_[static_cast<std::size_t>(seleccion - 1)].nombre.c_str());
  LiberarClienteWMS(cliente);
  if (!borrado) {
    MostrarMensajeError(ObtenerMensaje(1, 9, 224));
    return;
  }
  RecargarServicios("");
}

void CDlgWMS::OnInfoSRS() {
  const int i = Seleccion(IDC_SRS);
  if (ocupado_ || i < 0 || static_cast<std::size_t>(i) >= cajas_.size()) return;
  const Caja& c = cajas_[static_cast<std::size_t>(i)];
  const std::string texto = c.srs + "\n\nminX:\t" + c.minx + "\nmaxX:\t" + c.maxx + "\nminY:\t" +
                            c.miny + "\nmaxY:\t" + c.maxy;
  MostrarInformacion(texto.c_str());
}

// ---- The choice ----

bool CDlgWMS::LeerEleccion(RegEleccionWMS& e) const {
  const int servicio = Seleccion(IDC_SERVIDOR);
  const int srs = Seleccion(IDC_SRS);
  if (servicio <= 0 || srs < 0 || static_cast<std::size_t>(srs) >= cajas_.size()) return false;
  const Caja& caja = cajas_[static_cast<std::size_t>(srs)];
  if (!LeerNumeroDecimal(caja.minx.c_str(), &e.minx) ||
      !LeerNumeroDecimal(caja.miny.c_str(), &e.miny) ||
      !LeerNumeroDecimal(caja.maxx.c_str(), &e.maxx) ||
      !LeerNumeroDecimal(caja.maxy.c_str(), &e.maxy))
    return false;
  CopiarTextoAcotado(e.direccion, TAM_TEXTO_ELECCION_WMS, direccion_);
  CopiarTextoAcotado(e.srs, TAM_TEXTO_ELECCION_WMS, caja.srs.c_str());
  std::string capas;
  const CListBox* lista = static_cast<const CListBox*>(GetDlgItem(IDC_CAPAS));
  for (std::size_t i = 0; i < capas_.size(); ++i) {
    if (lista->GetSel(static_cast<int>(i)) <= 0) continue;
    if (!capas.empty()) capas += ',';
    capas += capas_[i];
  }
  CopiarTextoAcotado(e.capas, TAM_TEXTO_ELECCION_WMS, capas.c_str());
  CString formato;
  GetDlgItemText(IDC_FORMATO, formato);
  CopiarTextoAcotado(e.formato, TAM_TEXTO_ELECCION_WMS, formato);
  return true;
}

bool CDlgWMS::ComprobarEleccion(RegEleccionWMS& e) const {
  if (static_cast<const CListBox*>(GetDlgItem(IDC_CAPAS))->GetSelCount() <= 0) {
    MostrarAviso(ObtenerMensaje(1, 9, 228));
    return false;
  }
  if (!LeerEleccion(e)) return false;
  if (!FormatoJPEG(e.formato)) {
    MostrarMensajeError(ObtenerMensaje(0, 10, 82));
    return false;
  }
  return true;
}

void CDlgWMS::OnOK() {
  if (ocupado_) return;
  RegEleccionWMS e{};
  if (!LeerEleccionWMS(e)) {
    CDlgBase::OnCancel();
    return;
  }
  if (Seleccion(IDC_SERVIDOR) <= 0) {
    // No service: no WMS background; the box stays as it was.
    e.direccion[0] = e.srs[0] = e.capas[0] = e.formato[0] = '\0';
  } else if (!ComprobarEleccion(e)) {
    return;
  }
  // A choice that cannot be kept is told and the screen stays.
  if (!GuardarEleccionWMS(e)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 30));
    return;
  }
  CDlgBase::OnOK();
}

void CDlgWMS::OnCancel() {
  if (ocupado_) {
    cancelar_ = true;  // the download under way stops; the screen stays
    return;
  }
  CDlgBase::OnCancel();
}

void CDlgWMS::OnVerMapa() {
  if (ocupado_ || Seleccion(IDC_SERVIDOR) <= 0) return;
  RegEleccionWMS e{};
  if (!ComprobarEleccion(e)) return;
  // The choice goes to the viewer in memory: the stored choice is not touched.
  MostrarVisorMapa({this, "WMS", ELEMENTO_DIBUJO_WMS, &e});
}
