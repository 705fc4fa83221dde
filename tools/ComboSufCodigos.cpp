#include "tools/ComboSufCodigos.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "project/CodigosPunto.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosPorPk.h"
#include "project/RegistrosPuntos.h"
#include "tools/DlgCodigos.h"

// What the code operations take from the configuration. Read once per operation, so that a
// configuration that cannot be read gives one box per operation, not one per code.
struct RegAjustesCodigos {
  char prefijo[TAM_TEXTO_CODIGO] = "";
  bool anadirNuevos = false;  // codes not in the database are added to it
  bool recientes = false;     // the codes used last are offered first
  char codigoPerfil[TAM_TEXTO_CODIGO] = "";
};

namespace {

// The entries of the suffix list, catalogue (group, index) of file 0.
constexpr std::pair<int, int> kSinLinea{1, 7};
constexpr std::pair<int, int> kInicio{10, 27};
constexpr std::pair<int, int> kContinua{1, 15};
constexpr std::pair<int, int> kFin{10, 28};
constexpr std::pair<int, int> kCierre{10, 29};

// Message posted to the code list to check its text once the change has settled.
constexpr UINT WM_COMPROBAR_CODIGO = WM_APP + 1;
// Widest dropped list, pixels.
constexpr int ANCHO_MAXIMO_LISTA = 200;

RegAjustesCodigos LeerAjustes() {
  RegAjustesCodigos ajustes;
  RegConfiguracion c;
  if (!CargarConfiguracion(&c)) return ajustes;
  CopiarTextoAcotado(ajustes.prefijo, sizeof ajustes.prefijo, c.sufijoCodigo);
  ajustes.anadirNuevos = c.anadirSufijo != 0;
  ajustes.recientes = c.ordenCodigos != 0;
  CopiarTextoAcotado(ajustes.codigoPerfil, sizeof ajustes.codigoPerfil, c.codigoLongitudinal);
  return ajustes;
}

std::string Texto(std::pair<int, int> entrada) {
  return ObtenerMensaje(0, entrada.first, entrada.second);
}

bool Iguales(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// The trimmed code of an entry.
std::string CodigoRecortado(const RegCodigo& entrada) {
  char codigo[TAM_TEXTO_CODIGO];
  CopiarTextoAcotado(codigo, sizeof codigo, entrada.codigo);
  RecortarCodigo(codigo);
  return codigo;
}

// The codes a kind offers when the recent ones are not put first.
bool OfreceCodigo(int tipo, const RegCodigo& entrada) {
  switch (tipo) {
    case 4:
      return true;
    case 1:
    case 10:
      return entrada.tipo == TIPO_CODIGO_PUNTO;
    default:
      return false;
  }
}

// A code typed as an entry of the database: number 0, its own text as layer, colour 0.
RegCodigo NuevaEntrada(const char* codigo, int tipo) {
  RegCodigo nuevo{};
  CopiarTextoAcotado(nuevo.codigo, sizeof nuevo.codigo, codigo);
  CopiarTextoAcotado(nuevo.capa, sizeof nuevo.capa, codigo);
  nuevo.tipo = tipo == TIPO_CODIGO_LINEA ? TIPO_CODIGO_LINEA : TIPO_CODIGO_PUNTO;
  nuevo.auxiliar2 = -1;
  return nuevo;
}

// The width of the dropped list: the widest entry, a scroll bar and a "0" of margin.
void AjustarAncho(CComboBox* combo) {
  CDC* dc = combo->GetDC();
  if (!dc) return;
  CFont* fuente = combo->GetFont();
  CFont* anterior = fuente ? dc->SelectObject(fuente) : nullptr;
  int ancho = 0;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString texto;
    combo->GetLBText(i, texto);
    ancho = std::max(ancho, static_cast<int>(dc->GetTextExtent(texto).cx));
  }
  ancho += GetSystemMetrics(SM_CXVSCROLL) + dc->GetTextExtent("0", 1).cx;
  if (anterior) dc->SelectObject(anterior);
  combo->ReleaseDC(dc);
  combo->SetDroppedWidth(static_cast<UINT>(std::min(ancho, ANCHO_MAXIMO_LISTA)));
}

template <class T>
T* Control(HWND ventana) {
  return ventana ? static_cast<T*>(CWnd::FromHandlePermanent(ventana)) : nullptr;
}

// The code text of control 1003 of the screen ("" without it).
void LeerTextoCodigo(CWnd* padre, int id, char* texto, int tamano) {
  texto[0] = '\0';
  if (CWnd* control = padre ? padre->GetDlgItem(id) : nullptr) control->GetWindowText(texto, tamano);
}

}  // namespace

// ---- Lists of codes -------------------------------------------------------------------------
void CopiarCodigos(CVectorBloques<RegCodigo>* destino, const CVectorBloques<RegCodigo>& origen) {
  if (destino == &origen) return;
  destino->Vaciar();
  for (int i = 0; i < origen.ObtenerNumElementos(); ++i)
    destino->Anadir(*origen.ConsultarElementoExistente(i));
}

void FusionarCodigos(CVectorBloques<RegCodigo>* destino, const CVectorBloques<RegCodigo>& origen) {
  for (int i = 0; i < origen.ObtenerNumElementos(); ++i) {
    const RegCodigo* codigo = origen.ConsultarElementoExistente(i);
    if (!ExisteCodigoEnLista(destino, codigo)) destino->Anadir(*codigo);
  }
}

int MoverCodigo(CVectorBloques<RegCodigo>* origen, CVectorBloques<RegCodigo>* destino,
                const char* codigo, bool lineas) {
  for (int i = 0; i < origen->ObtenerNumElementos(); ++i) {
    const RegCodigo entrada = *origen->ConsultarElementoExistente(i);
    if (!Iguales(entrada.codigo, codigo)) continue;
    if (!lineas && entrada.tipo != TIPO_CODIGO_PUNTO) continue;
    destino->Anadir(entrada);
    origen->EliminarElementos(i, 1);
    return 1;
  }
  return 0;
}

void CopiarEnteros(CVectorBloques<int>* destino, const CVectorBloques<int>& origen) {
  if (destino == &origen) return;
  destino->Vaciar();
  for (int i = 0; i < origen.ObtenerNumElementos(); ++i)
    destino->Anadir(*origen.ConsultarElementoExistente(i));
}

int ComprobarTipoCodigo(const CVectorBloques<RegCodigo>& lista, const char* codigo, int tipoLinea) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const RegCodigo& entrada = *lista.ConsultarElementoExistente(i);
    const std::string recortado = CodigoRecortado(entrada);
    if (!Iguales(recortado.c_str(), codigo)) continue;
    if (entrada.tipo == tipoLinea) return 1;
    // (0,10,49) has two "%s": the code, then the name of its kind. The code is put in as
    // text, never read as a format.
    const std::string nombreTipo =
        ObtenerMensaje(0, 10, entrada.tipo == TIPO_CODIGO_PUNTO ? 47 : 48);
    std::string mensaje = ObtenerMensaje(0, 10, 49);
    std::size_t hueco = mensaje.find("%s");
    if (hueco != std::string::npos) {
      mensaje.replace(hueco, 2, recortado);
      hueco = mensaje.find("%s", hueco + recortado.size());
      if (hueco != std::string::npos) mensaje.replace(hueco, 2, nombreTipo);
    }
    MostrarMensajeError(mensaje.c_str());
    return -1;
  }
  return 0;
}

// ---- The line-suffix list -------------------------------------------------------------------
CComboSufijoLinea::CComboSufijoLinea(CWnd* padre, bool conBotonMas)
    : padre_(padre), conBotonMas_(conBotonMas) {}

void CComboSufijoLinea::OlvidarTipos() {
  if (conBotonMas_) tiposPorCodigo_.Vaciar();
}

void CComboSufijoLinea::Rellenar(std::initializer_list<std::pair<int, int>> entradas,
                                 std::pair<int, int> elegida) {
  ResetContent();
  for (const auto& entrada : entradas) AddString(Texto(entrada).c_str());
  Elegir(elegida.first, elegida.second);
}

CString CComboSufijoLinea::Elegida() const {
  CString texto;
  const int i = GetCurSel();
  if (i >= 0) GetLBText(i, texto);
  return texto;
}

void CComboSufijoLinea::Elegir(int grupo, int indice) {
  SetCurSel(FindStringExact(-1, ObtenerMensaje(0, grupo, indice)));
}

void CComboSufijoLinea::AjustarAnchoLista() { AjustarAncho(this); }

BOOL CComboSufijoLinea::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (message != WM_COMMAND) return FALSE;
  if (HIWORD(wParam) == CBN_SELCHANGE) AplicarSufijo();
  if (HIWORD(wParam) == CBN_DROPDOWN) AjustarAnchoLista();
  return FALSE;
}

void CComboSufijoLinea::AplicarSufijo() {
  CWnd* control = padre_ ? padre_->GetDlgItem(idControlCodigo_) : nullptr;
  if (!control) return;
  char texto[TAM_TEXTO_CODIGO];
  control->GetWindowText(texto, sizeof texto);
  QuitarSufijoLinea(texto);
  if (texto[0]) {
    const std::string elegida = static_cast<const char*>(Elegida());
    if (elegida == Texto(kInicio)) AnadirSufijoInicioLinea(texto);
    if (elegida == Texto(kFin)) AnadirSufijoFinLinea(texto);
    if (elegida == Texto(kCierre)) AnadirSufijoCierreLinea(texto);
  }
  control->SetWindowText(texto);
}

void CComboSufijoLinea::PostNcDestroy() { delete this; }

// ---- The "+" button -------------------------------------------------------------------------
CBotonMasCodigo::CBotonMasCodigo(CWnd* padre, int tipo) : padre_(padre), tipo_(tipo) {}

BOOL CBotonMasCodigo::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) AnadirCodigo();
  return FALSE;
}

void CBotonMasCodigo::AnadirCodigo() {
  char texto[2 * TAM_TEXTO_CODIGO];
  LeerTextoCodigo(padre_, idControlCodigo_, texto, sizeof texto);
  if (std::strlen(texto) >= TAM_TEXTO_CODIGO) return;
  CComboSufijoLinea* sufijo = Control<CComboSufijoLinea>(sufijo_);
  const std::string sufijoAntes = sufijo ? static_cast<const char*>(sufijo->Elegida()) : "";
  const RegAjustesCodigos ajustes = LeerAjustes();
  char inicial[TAM_TEXTO_CODIGO];
  CopiarTextoAcotado(inicial, sizeof inicial, texto);
  PrimerCodigoSinSufijo(inicial);
  QuitarPrefijoCodigo(inicial, ajustes.prefijo);

  CDlgCodigos codigos(padre_);
  codigos.FijarBoton(false);
  codigos.FijarCombo(sufijo != nullptr);
  codigos.FijarTipo(tipo_);
  codigos.FijarCodigo(inicial);
  if (codigos.DoModal() != IDOK || !codigos.Codigo()[0]) return;

  std::string nuevo;
  if (!texto[0]) {
    nuevo = codigos.Codigo();
  } else if (tipo_ == 8) {
    PrimerCodigo(texto);
    nuevo = std::string(texto) + "," + codigos.Codigo();
  } else {
    nuevo = std::string(texto) + "," + codigos.Codigo();
  }
  if (CWnd* control = padre_->GetDlgItem(idControlCodigo_)) control->SetWindowText(nuevo.c_str());
  sufijo = Control<CComboSufijoLinea>(sufijo_);
  if (!sufijo) return;
  const bool linea = sufijoAntes == Texto(kInicio) || sufijoAntes == Texto(kFin) ||
                     sufijoAntes == Texto(kCierre) || sufijoAntes == Texto(kContinua);
  sufijo->Rellenar({linea ? kContinua : kSinLinea}, linea ? kContinua : kSinLinea);
  sufijo->TiposPorCodigo().Anadir(codigos.TipoCodigo());
}

void CBotonMasCodigo::PostNcDestroy() { delete this; }

// ---- The code list --------------------------------------------------------------------------
CComboCodigos::CComboCodigos(CWnd* padre) : padre_(padre) {}

CComboSufijoLinea* CComboCodigos::Sufijo() const { return Control<CComboSufijoLinea>(sufijo_); }

void CComboCodigos::FijarCodigos(const CVectorBloques<RegCodigo>& codigos,
                                 const char* textoInicial) {
  CopiarCodigos(&listaCodigos_, codigos);
  CopiarTextoAcotado(textoInicial_, sizeof textoInicial_, textoInicial);
}

void CComboCodigos::ActualizarSufijos(const RegAjustesCodigos& ajustes) {
  char actual[TAM_TEXTO_CODIGO];
  const int elegido = GetCurSel();
  if (elegido >= 0) {
    CString texto;
    GetLBText(elegido, texto);
    CopiarTextoAcotado(actual, sizeof actual, texto);
  } else {
    CopiarTextoAcotado(actual, sizeof actual, textoInicial_);
    PrimerCodigoSinSufijo(actual);
    QuitarPrefijoCodigo(actual, ajustes.prefijo);
  }
  int tipo = -1;
  for (int i = 0; i < listaCodigos_.ObtenerNumElementos(); ++i) {
    const RegCodigo* entrada = listaCodigos_.ConsultarElementoExistente(i);
    if (Iguales(entrada->codigo, actual)) tipo = entrada->tipo;
  }
  CComboSufijoLinea* sufijo = Sufijo();
  if (!sufijo) return;
  if (tipo == TIPO_CODIGO_PUNTO) {
    sufijo->Rellenar({kSinLinea}, kSinLinea);
  } else if (tipo == TIPO_CODIGO_LINEA) {
    sufijo->Rellenar({kInicio, kContinua, kFin, kCierre}, kContinua);
  } else {
    sufijo->Rellenar({kSinLinea, kInicio, kContinua, kFin, kCierre}, kSinLinea);
  }
}

void CComboCodigos::TodosLosSufijos() {
  CComboSufijoLinea* sufijo = Sufijo();
  if (!sufijo) return;
  sufijo->Rellenar({kSinLinea, kInicio, kContinua, kFin, kCierre}, kSinLinea);
  sufijo->OlvidarTipos();
}

void CComboCodigos::ComprobarCodigoEscrito() {
  CComboSufijoLinea* sufijo = Sufijo();
  if (!sufijo || sufijo->GetCount() > 4) return;
  char texto[TAM_TEXTO_CODIGO];
  LeerTextoCodigo(padre_, idControlCodigo_, texto, sizeof texto);
  if (!texto[0]) return;
  CVectorBloques<RegTextoCodigo> codigos;
  SepararCodigos(texto, &codigos);
  if (codigos.ObtenerNumElementos() != 1) return;
  QuitarSufijoLinea(texto);
  QuitarPrefijoCodigo(texto, LeerAjustes().prefijo);
  for (int i = 0; i < listaCodigos_.ObtenerNumElementos(); ++i)
    if (Iguales(listaCodigos_.ConsultarElementoExistente(i)->codigo, texto)) return;
  TodosLosSufijos();
}

void CComboCodigos::AjustarAnchoLista() { AjustarAncho(this); }

BOOL CComboCodigos::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (message != WM_COMMAND) return FALSE;
  switch (HIWORD(wParam)) {
    case CBN_SELCHANGE:
      ActualizarSufijos(LeerAjustes());
      if (CComboSufijoLinea* sufijo = Sufijo()) sufijo->OlvidarTipos();
      break;
    case CBN_EDITCHANGE:
      if (CComboSufijoLinea* sufijo = Sufijo()) {
        if (sufijo->GetCount() < 5) TodosLosSufijos();
        sufijo->OlvidarTipos();
      }
      break;
    case CBN_DROPDOWN:
      AjustarAnchoLista();
      break;
    default:
      break;
  }
  return FALSE;
}

LRESULT CComboCodigos::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMPROBAR_CODIGO) {
    comprobacionPendiente_ = false;
    ComprobarCodigoEscrito();
    return 0;
  }
  const LRESULT resultado = CComboBox::WindowProc(message, wParam, lParam);
  if (message == WM_SETTEXT && !comprobacionPendiente_) {
    comprobacionPendiente_ = true;
    PostMessage(WM_COMPROBAR_CODIGO);
  }
  return resultado;
}

void CComboCodigos::PostNcDestroy() { delete this; }

// ---- The control ----------------------------------------------------------------------------
CComboSufCodigos::CComboSufCodigos(int tipo) : tipo_(tipo) {
  // With no database the path stays empty: the lists stay empty and nothing is written.
  if (!ObtenerFicheroBaseCodigos(ficheroCodigos_)) ficheroCodigos_[0] = '\0';
  int cuenta = 0;
  if (ficheroCodigos_[0]) LeerBaseCodigos(&cuenta, &listaMostrada_, ficheroCodigos_);
}

CComboSufCodigos::CComboSufCodigos(CWnd* padre, RECT rect, int tipo, bool boton, bool combo,
                                   const char* codigo)
    : CComboSufCodigos(tipo) {
  padre_ = padre;
  conSufijo_ = combo;
  tipoLineaForzado_ = -1;
  RegConfiguracion configuracion;
  if (!padre_ || !CargarConfiguracion(&configuracion)) return;
  CrearControles(rect, boton);
  RellenarCodigos(codigo);
}

void CComboSufCodigos::CrearControles(const RECT& rect, bool boton) {
  // The handheld upright has less room: a smaller button and suffix list.
  const bool vertical = GetSystemMetrics(SM_CXSCREEN) < GetSystemMetrics(SM_CYSCREEN);
  const int lado = vertical ? 20 : 25;
  // Upright, the list takes 2 pixels of its gap so that its entries show whole beside the
  // drop arrow, and ends where it always did.
  const int anchoSufijo = vertical ? 57 : 70;
  const int hueco = vertical ? 3 : 5;
  CRect lista(rect);
  if (vertical) lista.right -= 9;
  // A combo box's window holds its field and a list of four items.
  auto altoVentana = [](int alto) { return alto * 5 + GetSystemMetrics(SM_CYHSCROLL); };
  CFont* fuente = padre_->GetFont();

  auto* codigos = new CComboCodigos(padre_);
  if (codigos->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN |
                          CBS_AUTOHSCROLL,
                      CRect(lista.left, lista.top, lista.right, lista.top + altoVentana(lista.Height())),
                      padre_, ID_COMBO_CODIGOS)) {
    codigos_ = codigos->m_hWnd;
    if (fuente) codigos->SetFont(fuente);
  } else {
    delete codigos;
    codigos = nullptr;
  }
  int derecha = lista.right;
  CBotonMasCodigo* mas = nullptr;
  if (boton) {
    mas = new CBotonMasCodigo(padre_, tipo_);
    const CRect r(lista.right + 1, lista.top, lista.right + 1 + lado, lista.top + lado);
    if (mas->Create("+", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, r, padre_,
                    ID_BOTON_MAS_CODIGO)) {
      boton_ = mas->m_hWnd;
      derecha = r.right;
      if (fuente) mas->SetFont(fuente);
    } else {
      delete mas;
      mas = nullptr;
    }
  }
  if (conSufijo_) {
    auto* sufijo = new CComboSufijoLinea(padre_, boton);
    const CRect r(derecha + hueco, lista.top, derecha + hueco + anchoSufijo,
                  lista.top + altoVentana(lista.Height()));
    if (sufijo->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                           CBS_AUTOHSCROLL,
                       r, padre_, ID_COMBO_SUFIJO_LINEA)) {
      sufijo_ = sufijo->m_hWnd;
      if (fuente) sufijo->SetFont(fuente);
    } else {
      delete sufijo;
    }
  }
  if (codigos) codigos->FijarSufijo(sufijo_);
  if (mas) mas->FijarSufijo(sufijo_);
}

CComboCodigos* CComboSufCodigos::ComboCodigos() const { return Control<CComboCodigos>(codigos_); }
CComboSufijoLinea* CComboSufCodigos::ComboSufijo() const {
  return Control<CComboSufijoLinea>(sufijo_);
}
CBotonMasCodigo* CComboSufCodigos::BotonMas() const { return Control<CBotonMasCodigo>(boton_); }

const CVectorBloques<int>& CComboSufCodigos::ListaPrimerCombo() const {
  static const CVectorBloques<int> vacia;
  const CComboSufijoLinea* sufijo = ComboSufijo();
  return sufijo ? sufijo->TiposPorCodigo() : vacia;
}

void CComboSufCodigos::RellenarCodigos(const char* codigo) {
  const RegAjustesCodigos ajustes = LeerAjustes();
  int cuenta = 0;
  if (listaMostrada_.ObtenerNumElementos() == 0 && ficheroCodigos_[0])
    LeerBaseCodigos(&cuenta, &listaMostrada_, ficheroCodigos_);
  CComboCodigos* combo = ComboCodigos();
  if (combo) combo->ResetContent();
  char texto[TAM_TEXTO_CODIGO];
  CopiarTextoAcotado(texto, sizeof texto, codigo ? codigo : "");
  if (listaMostrada_.ObtenerNumElementos() > 0) {
    FusionarCodigos(&listaCompleta_, listaMostrada_);
    if (tipo_ == 8 && BotonMas()) {
      for (int i = 0; i < listaMostrada_.ObtenerNumElementos(); ++i) {
        const RegCodigo entrada = *listaMostrada_.ConsultarElementoExistente(i);
        if (Iguales(CodigoRecortado(entrada).c_str(), ajustes.codigoPerfil)) {
          listaMostrada_.Vaciar();
          listaMostrada_.Anadir(entrada);
          break;
        }
      }
    } else {
      OrdenarCodigos(ajustes);
    }
    if (combo) {
      for (int i = 0; i < listaMostrada_.ObtenerNumElementos(); ++i)
        combo->AddString(listaMostrada_.ConsultarElementoExistente(i)->codigo);
      if (texto[0]) {
        QuitarPrefijoCodigo(texto, ajustes.prefijo);
        const int i = combo->FindStringExact(-1, texto);
        if (i >= 0) {
          combo->SetCurSel(i);
        } else {
          combo->SetWindowText(texto);
        }
      }
    }
  } else if (combo) {
    combo->AddString(ObtenerMensaje(0, 6, 144));
  }
  if (combo && ComboSufijo()) {
    combo->FijarCodigos(listaMostrada_, texto);
    combo->ActualizarSufijos(ajustes);
  }
}

void CComboSufCodigos::CodigosRecientes(CVectorBloques<RegTextoCodigo>* codigos,
                                        const RegAjustesCodigos& ajustes) {
  codigos->Vaciar();
  if (!g_RutaProyecto[0]) return;
  CVectorBloques<RegTextoCodigo> textos;  // the code text of every record, in file order
  char ruta[260] = "";
  if (tipo_ == 8) {
    CVectorBloques<RegPkValor> registros(128);
    if (ObtenerComponenteProyecto(ruta, COMPONENTE_LONGITUDINAL, g_RutaProyecto) != 1 ||
        !LeerListaPkValor(&registros, ruta))
      return;
    for (int i = 0; i < registros.ObtenerNumElementos(); ++i) {
      RegTextoCodigo t{};
      CopiarTextoAcotado(t.texto, sizeof t.texto, registros.ConsultarElementoExistente(i)->texto);
      textos.Anadir(t);
    }
  } else if (tipo_ == 10) {
    CVectorBloques<RegLectura> lecturas(128), referencias(128);
    if (ObtenerComponenteProyecto(ruta, COMPONENTE_LECTURAS, g_RutaProyecto) != 1 ||
        !LeerListaLecturas(&lecturas, ruta))
      return;
    ListarReferenciasSinPar(&lecturas, &referencias);
    for (int i = 0; i < referencias.ObtenerNumElementos(); ++i) {
      RegTextoCodigo t{};
      CopiarTextoAcotado(t.texto, sizeof t.texto, referencias.ConsultarElementoExistente(i)->codigo);
      textos.Anadir(t);
    }
  } else {
    CVectorBloques<RegPunto> puntos(128);
    if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) != 1 ||
        !LeerListaPuntos(&puntos, ruta))
      return;
    for (int i = 0; i < puntos.ObtenerNumElementos(); ++i) {
      RegTextoCodigo t{};
      CopiarTextoAcotado(t.texto, sizeof t.texto, puntos.ConsultarElementoExistente(i)->codigo);
      textos.Anadir(t);
    }
  }
  CVectorBloques<RegTextoCodigo> partes;
  for (int i = textos.ObtenerNumElementos() - 1; i >= 0; --i) {
    SepararCodigos(textos.ConsultarElementoExistente(i)->texto, &partes);
    for (int j = 0; j < partes.ObtenerNumElementos(); ++j) {
      RegTextoCodigo parte = *partes.ConsultarElementoExistente(j);
      QuitarSufijoLinea(parte.texto);
      QuitarPrefijoCodigo(parte.texto, ajustes.prefijo);
      RecortarCodigo(parte.texto);
      if (parte.texto[0]) codigos->Anadir(parte);
    }
  }
}

void CComboSufCodigos::OrdenarCodigos(const RegAjustesCodigos& ajustes) {
  CVectorBloques<RegCodigo> nueva(128);
  if (ajustes.recientes) {
    CVectorBloques<RegTextoCodigo> recientes;
    CodigosRecientes(&recientes, ajustes);
    // Once every code has found its place the older records change nothing.
    for (int i = 0; i < recientes.ObtenerNumElementos() && listaMostrada_.ObtenerNumElementos() > 0;
         ++i)
      MoverCodigo(&listaMostrada_, &nueva, recientes.ConsultarElementoExistente(i)->texto,
                  conSufijo_);
    for (int i = 0; i < listaMostrada_.ObtenerNumElementos(); ++i) {
      const RegCodigo* entrada = listaMostrada_.ConsultarElementoExistente(i);
      if (conSufijo_ || entrada->tipo == TIPO_CODIGO_PUNTO) nueva.Anadir(*entrada);
    }
  } else {
    for (int i = 0; i < listaMostrada_.ObtenerNumElementos(); ++i) {
      const RegCodigo* entrada = listaMostrada_.ConsultarElementoExistente(i);
      if (OfreceCodigo(tipo_, *entrada)) nueva.Anadir(*entrada);
    }
  }
  CopiarCodigos(&listaMostrada_, nueva);
}

void CComboSufCodigos::GrabarNuevos(const CVectorBloques<RegCodigo>& nuevos) {
  if (!ficheroCodigos_[0]) return;
  // A write that fails has told it already; a database that cannot be read is told here.
  if (AnadirCodigosABase(nuevos, ficheroCodigos_) < 0) MostrarMensajeError(ObtenerMensaje(0, 5, 87));
}

int CComboSufCodigos::ObtenerCodigos(char* texto) {
  const RegAjustesCodigos ajustes = LeerAjustes();
  CVectorBloques<RegTextoCodigo> codigos;
  SepararCodigos(texto, &codigos);
  char primero[TAM_TEXTO_CODIGO] = "";
  if (codigos.ObtenerNumElementos() > 0)
    CopiarTextoAcotado(primero, sizeof primero, codigos.ConsultarElementoExistente(0)->texto);
  CComboSufijoLinea* sufijo = ComboSufijo();
  int t = 0;
  if (sufijo) {
    t = ObtenerTipoLinea();
    SeleccionarTipoLinea(t);
    MostrarCodigo(primero, ajustes);
  }
  // The new codes enter the lists and the database only once the whole text is accepted.
  CVectorBloques<RegCodigo> nuevos(128);
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i) {
    char* codigo = codigos.ObtenerElementoExistente(i)->texto;
    if (!ValidarCaracteresCodigo(codigo)) {
      MostrarAviso(ObtenerMensaje(1, 5, 137));
      return 0;
    }
    if (i >= 1 && sufijo && i - 1 < sufijo->TiposPorCodigo().ObtenerNumElementos())
      t = *sufijo->TiposPorCodigo().ConsultarElementoExistente(i - 1);
    PrimerTokenCodigo(codigo);
    QuitarSufijoLinea(codigo);
    QuitarPrefijoCodigo(codigo, ajustes.prefijo);
    if (tipo_ == 8 && Iguales(codigo, ajustes.codigoPerfil)) continue;
    int conocido = ComprobarTipoCodigo(listaCompleta_, codigo, t);
    if (conocido == 0) conocido = ComprobarTipoCodigo(nuevos, codigo, t);
    if (conocido < 0) return 0;
    if (conocido == 0 && ajustes.anadirNuevos) nuevos.Anadir(NuevaEntrada(codigo, t));
  }
  if (codigos.ObtenerNumElementos() > 0)
    CopiarTextoAcotado(primero, sizeof primero, codigos.ConsultarElementoExistente(0)->texto);
  if (nuevos.ObtenerNumElementos() > 0) {
    for (int i = 0; i < nuevos.ObtenerNumElementos(); ++i) {
      listaCompleta_.Anadir(*nuevos.ConsultarElementoExistente(i));
      listaMostrada_.Anadir(*nuevos.ConsultarElementoExistente(i));
    }
    GrabarNuevos(nuevos);
    AnadirPrefijoCodigo(primero, ajustes.prefijo);
  }
  CopiarTextoAcotado(texto, TAM_TEXTO_CODIGO, primero);
  MostrarCodigo(primero, ajustes);
  if (CComboCodigos* combo = ComboCodigos()) combo->ActualizarSufijos(ajustes);
  if ((sufijo = ComboSufijo())) sufijo->OlvidarTipos();
  return 1;
}

int CComboSufCodigos::ValidarCodigo(char* codigo) {
  if (!ValidarCaracteresCodigo(codigo)) {
    MostrarAviso(ObtenerMensaje(1, 5, 137));
    return 0;
  }
  const int t = TieneSufijoLinea(codigo) ? TIPO_CODIGO_LINEA : TIPO_CODIGO_PUNTO;
  const RegAjustesCodigos ajustes = LeerAjustes();
  PrimerTokenCodigo(codigo);
  QuitarSufijoLinea(codigo);
  QuitarPrefijoCodigo(codigo, ajustes.prefijo);
  const int conocido = ComprobarTipoCodigo(listaMostrada_, codigo, t);
  if (conocido < 0) return 0;
  if (conocido == 0 && ajustes.anadirNuevos) {
    CVectorBloques<RegCodigo> nuevos(1);
    nuevos.Anadir(NuevaEntrada(codigo, t));
    listaMostrada_.Anadir(*nuevos.ConsultarElementoExistente(0));
    GrabarNuevos(nuevos);
    AnadirPrefijoCodigo(codigo, ajustes.prefijo);
  }
  return 1;
}

void CComboSufCodigos::NormalizarTexto(CString* texto) {
  CComboCodigos* combo = ComboCodigos();
  if (!combo) return;
  char leido[TAM_TEXTO_CODIGO];
  combo->GetWindowText(leido, sizeof leido);
  CVectorBloques<RegTextoCodigo> codigos;
  SepararCodigos(leido, &codigos);
  if (codigos.ObtenerNumElementos() == 0) return;
  const RegAjustesCodigos ajustes = LeerAjustes();
  std::string unidos;
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i) {
    char* codigo = codigos.ObtenerElementoExistente(i)->texto;
    QuitarPrefijoCodigo(codigo, ajustes.prefijo);
    AnadirPrefijoCodigo(codigo, ajustes.prefijo);
    if (i > 0) unidos += ",";
    unidos += codigo;
  }
  *texto = unidos.c_str();
}

CString CComboSufCodigos::NormalizarTexto() {
  CString texto;
  NormalizarTexto(&texto);
  return texto;
}

void CComboSufCodigos::MostrarCodigo(const char* texto) { MostrarCodigo(texto, LeerAjustes()); }

void CComboSufCodigos::MostrarCodigo(const char* texto, const RegAjustesCodigos& ajustes) {
  CComboCodigos* combo = ComboCodigos();
  if (!combo) return;
  char codigo[TAM_TEXTO_CODIGO];
  CopiarTextoAcotado(codigo, sizeof codigo, texto ? texto : "");
  if (codigo[0]) {
    RecortarCodigo(codigo);
    QuitarSufijoLinea(codigo);
    QuitarPrefijoCodigo(codigo, ajustes.prefijo);
    AnadirPrefijoCodigo(codigo, ajustes.prefijo);
  }
  combo->SetWindowText(codigo);
}

void CComboSufCodigos::ReiniciarLinea(const char* origen, char* destino) {
  char codigo[TAM_TEXTO_CODIGO];
  CopiarTextoAcotado(codigo, sizeof codigo, origen ? origen : "");
  PrimerCodigo(codigo);
  if (!TieneSufijoFinLinea(codigo) && !TieneSufijoCierreLinea(codigo)) return;
  QuitarSufijoLinea(codigo);
  AnadirSufijoInicioLinea(codigo);
  SeleccionarInicioLinea();
  if (CComboCodigos* combo = ComboCodigos()) combo->SetWindowText(codigo);
  if (destino && destino[0]) CopiarTextoAcotado(destino, TAM_TEXTO_CODIGO, codigo);
}

int CComboSufCodigos::ObtenerTipoLinea() {
  CComboSufijoLinea* sufijo = ComboSufijo();
  if (!sufijo) return -1;
  if (tipoLineaForzado_ != -1) return tipoLineaForzado_;
  return std::string(sufijo->Elegida()) == Texto(kSinLinea) ? TIPO_CODIGO_PUNTO
                                                            : TIPO_CODIGO_LINEA;
}

void CComboSufCodigos::SeleccionarTipoLinea(int linea) {
  if (CComboSufijoLinea* sufijo = ComboSufijo())
    sufijo->Elegir(linea ? kContinua.first : kSinLinea.first,
                   linea ? kContinua.second : kSinLinea.second);
}

void CComboSufCodigos::SeleccionarInicioLinea() {
  if (CComboSufijoLinea* sufijo = ComboSufijo()) sufijo->Elegir(kInicio.first, kInicio.second);
}

void CComboSufCodigos::HabilitarControles(bool habilitar) {
  for (HWND control : {codigos_, boton_, sufijo_})
    if (control && ::IsWindow(control)) ::EnableWindow(control, habilitar ? TRUE : FALSE);
}

void CComboSufCodigos::MostrarCodigoPerfil() {
  if (CComboCodigos* combo = ComboCodigos()) combo->SetWindowText(LeerAjustes().codigoPerfil);
}

int CComboSufCodigos::AnchoBarraDesplazamiento() const { return GetSystemMetrics(SM_CXVSCROLL); }

std::unique_ptr<CControlCodigos> CrearComboSufCodigos(CWnd* padre, const CRect& rect, int tipo,
                                                      bool boton, bool combo, const char* codigo) {
  return std::make_unique<CComboSufCodigos>(padre, rect, tipo, boton, combo, codigo);
}

void InstalarControlCodigos() { FijarCreadorControlCodigos(&CrearComboSufCodigos); }
