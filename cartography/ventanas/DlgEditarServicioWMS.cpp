#include "cartography/ventanas/DlgEditarServicioWMS.h"

#include <string>

#include "cartography/wms/ClienteWMS.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "resources/dialogos/EditarServicioWMS.h"

namespace {

// Characters kept of each text, as the service list's fields hold them.
constexpr int kMaxTexto = 255;

// The text cut to kMaxTexto bytes, never inside a UTF-8 character.
CString Cortar(const CString& texto) {
  std::string s = static_cast<const char*>(texto);
  if (s.size() <= kMaxTexto) return texto;
  std::size_t n = kMaxTexto;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return CString(s.substr(0, n).c_str());
}

}  // namespace

CDlgEditarServicioWMS::CDlgEditarServicioWMS(CWnd* padre)
    : CDlgBase(IDD_EDITAR_SERVICIO_WMS, padre) {}

void CDlgEditarServicioWMS::FijarServicio(const char* nombre, const char* direccion) {
  nombre_ = nombre ? nombre : "";
  direccion_ = direccion ? direccion : "";
}

BOOL CDlgEditarServicioWMS::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, nombre_.IsEmpty() ? 5 : 20));
  CDlgBase::OnInitDialog();
  return TRUE;
}

void CDlgEditarServicioWMS::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_NOMBRE_SERVICIO, nombre_);
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    nombre_ = Cortar(nombre_);
    // A blank ends the name the WMS screen reads back, a "#" the name of a list entry:
    // such a name would make Editar add a second service and Borrar remove none.
    if (nombre_.IsEmpty() || !NombreServicioWMSValido(nombre_)) {
      MostrarAviso(ObtenerMensaje(1, 1, nombre_.IsEmpty() ? 126 : 127));
      dx->PrepareCtrl(IDC_NOMBRE_SERVICIO);
      dx->Fail();
    }
  }
  DDX_Text(dx, IDC_URL, direccion_);
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    direccion_ = Cortar(direccion_);
    if (direccion_.IsEmpty()) {
      MostrarAviso(ObtenerMensaje(0, 10, 85));
      dx->PrepareCtrl(IDC_URL);
      dx->Fail();
    }
  }
}
