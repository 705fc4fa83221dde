// The station calculation: template resources/dialogos/CalculoEstaciones.rc.
#include "tools/DlgCalculoEstaciones.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "project/Proyecto.h"
#include "resources/dialogos/CalculoEstaciones.h"
#include "tools/DlgCalculoPoligonal.h"

// Walks a traverse from one set-up to the next over four lists. ComandoCalculoEstaciones fills the
// bases, the field book and the set-ups before DoModal, and choosing a set-up rebuilds the list of
// its sights. A combo index serves directly as an index into estaciones_ or referencias_, so combo
// and list must keep the same order. Calcular passes the chosen records to a modal result screen
// that changes the field book and base lists through pointers. After IDOK the set-ups are listed
// again and the selection moves to the point just stored.
CDlgCalculoEstaciones::CDlgCalculoEstaciones(CWnd* padre)
    : CDlgBase(IDD_CALCULO_ESTACIONES, padre) {}

// The numbering comes before LlenarPosicionamientos, which leads to the listing of sights from
// these records. DevolverALibro in the result screens uses the number as an index into this same
// list.
BOOL CDlgCalculoEstaciones::OnInitDialog() {
  // Each record knows its place in the field book, where an edit of it is written back.
  for (int i = 0; i < lecturas_.ObtenerNumElementos(); ++i)
    lecturas_.ObtenerElemento(i)->numeroRegistro = i;
  ActivarTeclado(0);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(3, 2, 45));
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_CE_ETIQUETA_POSICIONAMIENTO, ObtenerMensaje(3, 2, 46));
  SetDlgItemText(IDC_CP_GRUPO_COORDENADAS, ObtenerMensaje(3, 2, 48));
  SetDlgItemText(IDC_CE_CALCULAR, ObtenerMensaje(3, 2, 49));
  SetDlgItemText(IDC_CE_ETIQUETA_VISADA, ObtenerMensaje(2, 9, 116));
  // Stays disabled until ElegirPosicionamiento finds at least one sight from the selected set-up.
  GetDlgItem(IDC_CE_CALCULAR)->EnableWindow(FALSE);
  // The current station is preselected by name and instrument height. Without one, the empty name
  // matches nothing and the first set-up stays selected.
  if (g_NombreEstacion[0])
    LlenarPosicionamientos(g_NombreEstacion, g_AlturaInstrumento);
  else
    LlenarPosicionamientos("", -1);
  return TRUE;
}

BOOL CDlgCalculoEstaciones::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Windows sends CBN_SELCHANGE for a choice by the user, not for SetCurSel, so
  // LlenarPosicionamientos has to call ElegirPosicionamiento itself.
  if (LOWORD(wParam) == IDC_CE_POSICIONAMIENTO && HIWORD(wParam) == CBN_SELCHANGE)
    ElegirPosicionamiento();
  if (LOWORD(wParam) == IDC_CE_CALCULAR && HIWORD(wParam) == BN_CLICKED) Calcular();
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgCalculoEstaciones::LlenarPosicionamientos(const char* nombre, double alturaInstrumento) {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CE_POSICIONAMIENTO));
  combo->ResetContent();
  int elegida = 0;
  for (int i = 0; i < estaciones_.ObtenerNumElementos(); ++i) {
    const RegLectura* e = estaciones_.ObtenerElemento(i);
    char texto[96];
    std::snprintf(texto, sizeof texto, "%s %0.3lf", e->nombre, e->hz);
    combo->AddString(texto);
    // In a set-up record hz holds the instrument height. The loop does not stop at a match, so a
    // later set-up on the same point wins over an earlier one.
    if (nombre[0] && TextosIguales(e->nombre, nombre) &&
        (alturaInstrumento < 0 || e->hz == alturaInstrumento))
      elegida = i;
  }
  // With an empty list this selects nothing, and ElegirPosicionamiento then returns on the index
  // -1.
  combo->SetCurSel(elegida);
  ElegirPosicionamiento();
}

int CDlgCalculoEstaciones::HayVuelta(const char* desde, const char* hacia, RegLectura* vuelta,
                                     RegLectura* estacion) {
  double hz = 0, v = 0, distancia = 0, prisma = 0;
  // The search must fill the angles, distance and prism height, but they are dropped here: the
  // index leads to the whole record. A caller that just needs to know whether the observation
  // exists passes a null vuelta.
  const int i = BuscarLecturaReferenciaEnLista(&lecturas_, desde, hacia, &hz, &v, &distancia,
                                               &prisma, estacion);
  if (i < 0) return 0;
  if (vuelta) *vuelta = *lecturas_.ObtenerElemento(i);
  return 1;
}

void CDlgCalculoEstaciones::ElegirPosicionamiento() {
  const int i = static_cast<int>(SendDlgItemMessage(IDC_CE_POSICIONAMIENTO, CB_GETCURSEL));
  CComboBox* visadas = static_cast<CComboBox*>(GetDlgItem(IDC_CE_VISADA));
  visadas->ResetContent();
  if (i < 0 || i >= estaciones_.ObtenerNumElementos()) return;
  const RegLectura posicion = *estaciones_.ObtenerElemento(i);
  // Emptied together with the combo, so that index r means the same sight in both.
  referencias_.Vaciar();
  ListarReferenciasDeEstacion(&lecturas_, &referencias_, posicion.nombre, posicion.hz);
  for (int r = 0; r < referencias_.ObtenerNumElementos(); ++r) {
    const RegLectura* ref = referencias_.ObtenerElemento(r);
    RegLectura estacion{};
    char texto[64];
    // A sight to P2 reads "D P2" when the field book also holds the observation from P2 back to
    // this set-up, and "S P2" when it does not. Calcular makes the same test to choose the result
    // screen.
    std::snprintf(texto, sizeof texto,
                  HayVuelta(ref->nombre, posicion.nombre, nullptr, &estacion) ? "D %s" : "S %s",
                  ref->nombre);
    visadas->AddString(texto);
  }
  const bool hay = referencias_.ObtenerNumElementos() > 0;
  if (hay) visadas->SetCurSel(0);
  GetDlgItem(IDC_CE_CALCULAR)->EnableWindow(hay ? TRUE : FALSE);
  const int b = posicion.indiceBase;
  // A set-up whose base index is out of the list shows 0.000 in the three coordinates.
  const RegBase* base =
      b >= 0 && b < bases_.ObtenerNumElementos() ? bases_.ObtenerElemento(b) : nullptr;
  const double valores[3] = {base ? base->x : 0, base ? base->y : 0, base ? base->z : 0};
  const int ids[3] = {IDC_CP_X, IDC_CP_Y, IDC_CP_Z};
  for (int k = 0; k < 3; ++k) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", valores[k]);
    SetDlgItemText(ids[k], texto);
  }
}

void CDlgCalculoEstaciones::Calcular() {
  const int i = static_cast<int>(SendDlgItemMessage(IDC_CE_POSICIONAMIENTO, CB_GETCURSEL));
  const int r = static_cast<int>(SendDlgItemMessage(IDC_CE_VISADA, CB_GETCURSEL));
  // CB_GETCURSEL gives -1 when nothing is selected, hence the lower bounds.
  if (i < 0 || i >= estaciones_.ObtenerNumElementos() || r < 0 ||
      r >= referencias_.ObtenerNumElementos())
    return;
  // Local copies, because the result screens work on the records they are given and estaciones_ is
  // emptied afterwards. DoModal returns before the copies go out of scope, so the pointers stay
  // valid while the screen is open.
  RegLectura posicion = *estaciones_.ObtenerElemento(i);
  RegLectura referencia = *referencias_.ObtenerElemento(r);
  RegLectura vuelta{}, estacionVuelta{};
  int resultado;
  if (HayVuelta(referencia.nombre, posicion.nombre, &vuelta, &estacionVuelta)) {
    CDlgComprobacionCalculo comprobacion(this);
    comprobacion.EstablecerDatos(&lecturas_, &bases_, &referencia, &vuelta, &posicion,
                                 &estacionVuelta);
    resultado = static_cast<int>(comprobacion.DoModal());
  } else {
    CDlgCalculoCoordenadas coordenadas(this);
    coordenadas.EstablecerDatos(&lecturas_, &bases_, &referencia, &posicion);
    resultado = static_cast<int>(coordenadas.DoModal());
  }
  // Grabar closes its screen with IDOK once the base is written. On another result the set-ups and
  // the selection stay as they are.
  if (resultado != IDOK) return;
  // The stored point is a base now: the set-ups on it join the list.
  estaciones_.Vaciar();
  ListarEstacionesConBase(&lecturas_, &estaciones_);
  // After the leg from A to P1 is stored, the last set-up on P1 is selected whatever its height,
  // or the first of the list if P1 has none.
  LlenarPosicionamientos(referencia.nombre, -1);
}

// Gives 0 without opening the screen when a file or a list is missing, otherwise the result of
// DoModal. The set-ups are drawn from the field book list, so it must be read first.
int ComandoCalculoEstaciones(CWnd* padre) {
  char bases[260] = "", libro[260] = "";
  if (!ObtenerFicheroBases(bases) || !ObtenerFicheroLecturas(libro)) return 0;
  CDlgCalculoEstaciones pantalla(padre);
  if (!LeerListaBases(&pantalla.Bases(), bases) || !LeerListaLecturas(&pantalla.Lecturas(), libro))
    return 0;
  ListarEstacionesConBase(&pantalla.Lecturas(), &pantalla.Estaciones());
  if (pantalla.Bases().ObtenerNumElementos() == 0 ||
      pantalla.Lecturas().ObtenerNumElementos() == 0 ||
      pantalla.Estaciones().ObtenerNumElementos() == 0)
    return 0;
  return static_cast<int>(pantalla.DoModal());
}
