// The traverse point screens: templates resources/dialogos/ComprobacionCalculo.rc and
// CalculoCoordenadas.rc.
#include "tools/DlgCalculoPoligonal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "project/CalculosLecturas.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/CalculoEstaciones.h"
#include "tools/GeometriaHerramientas.h"
#include "tools/tablas/EntradasTablas.h"

// ---- Shared ----------------------------------------------------------------------------

namespace {

// Posted to itself by a traverse screen whose observation gives no point: wParam the reason.
constexpr UINT WM_AVISO_SIN_PUNTO = WM_APP + 0x150;

}  // namespace

// Common part of the two traverse screens. EstablecerDatos of the derived class must run before
// DoModal, because opening the screen runs Calcular, which follows the stored pointers. Calcular
// hands its result to FijarPunto, Grabar stores that point as a base, and Editar changes the
// observations and runs Calcular again.
CDlgCalculoTramo::CDlgCalculoTramo(int plantilla, CWnd* padre) : CDlgBase(plantilla, padre) {}

BOOL CDlgCalculoTramo::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(TituloTramo());
  CDlgBase::OnInitDialog();
  // Calcular comes last because it writes into the controls and switches the "Grabar" button.
  Calcular();
  return TRUE;
}

BOOL CDlgCalculoTramo::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The three buttons of the screen are finished here and do not reach the base class; other
  // commands go on to it.
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CP_GRABAR:
        Grabar();
        return TRUE;
      case IDC_CP_EDITAR:
        Editar();
        return TRUE;
      case IDC_CP_CANCELAR:
        CDlgBase::OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgCalculoTramo::MostrarNumero(int id, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  SetDlgItemText(id, texto);
}

// Without a point the stored one is reset to zeros and "Grabar" is disabled, so a point from
// before an edit cannot be stored for observations that no longer give one.
void CDlgCalculoTramo::FijarPunto(const RegPunto3D* punto) {
  punto_ = punto ? *punto : RegPunto3D{};
  GetDlgItem(IDC_CP_GRABAR)->EnableWindow(punto ? TRUE : FALSE);
}

void CDlgCalculoTramo::AvisarSinPunto(int radiacion) {
  // Posted, not sent: the message waits in the queue until OnInitDialog has returned and the
  // message loop runs. The cast through intptr_t keeps the sign, so a reason of -1 comes back as
  // -1 in WindowProc.
  PostMessage(WM_AVISO_SIN_PUNTO, static_cast<WPARAM>(static_cast<intptr_t>(radiacion)), 0);
}

LRESULT CDlgCalculoTramo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_AVISO_SIN_PUNTO) {
    AvisarRadiacion(static_cast<int>(static_cast<intptr_t>(wParam)));
    return 0;
  }
  return CDlgBase::WindowProc(message, wParam, lParam);
}

RegBase* CDlgCalculoTramo::BaseDe(const RegLectura& estacion) {
  // With 5 bases the indexes 0 to 4 are accepted, while -1 and 5 give null. Callers must test for
  // null before they read coordinates or the scale factor.
  if (estacion.indiceBase < 0 || estacion.indiceBase >= bases_->ObtenerNumElementos())
    return nullptr;
  return bases_->ObtenerElemento(estacion.indiceBase);
}

void CDlgCalculoTramo::DevolverALibro(const RegLectura& lectura) {
  // The record number is its index in the field book list, given when the station screen opens. A
  // record with a number out of range is not written back.
  if (lectura.numeroRegistro >= 0 && lectura.numeroRegistro < lecturas_->ObtenerNumElementos())
    *lecturas_->ObtenerElemento(lectura.numeroRegistro) = lectura;
}

void CDlgCalculoTramo::Editar() {
  // The observations as the field book holds them, shown again when the edit cannot be
  // stored.
  const std::vector<RegLectura*> observaciones = Observaciones();
  // The pointers lead to the caller's records, which the editor overwrites, so their values are
  // copied before it runs.
  std::vector<RegLectura> antes;
  for (const RegLectura* o : observaciones) antes.push_back(*o);
  // The editor was left without OK: nothing has changed, so there is nothing to write or compute.
  if (EditarObservaciones() != 1) return;
  char libro[260] = "";
  // The path is obtained first; if that fails, no write is attempted and the edit is undone in the
  // same way as after a failed write.
  if (ObtenerComponenteProyecto(libro, COMPONENTE_LECTURAS, g_RutaProyecto) != 1 ||
      !GrabarLibroEditado(libro)) {
    // Both places are put back, the caller's record and its copy in the field book list. Otherwise
    // the next successful write would carry the rejected edit into the file.
    for (std::size_t k = 0; k < observaciones.size(); ++k) {
      *observaciones[k] = antes[k];
      DevolverALibro(antes[k]);
    }
    MostrarMensajeError(ObtenerMensaje(2, 8, 98));
  }
  // Runs after a failed write too, so that the screen shows the values of the restored
  // observations.
  Calcular();
}

int CDlgCalculoTramo::GrabarLibroEditado(const char* libro) {
  // The list holds the whole book in file order: a record whose line reads as it stands
  // keeps its line, an edited one takes its new line.
  const int n = lecturas_->ObtenerNumElementos();
  return GrabarCambiosLecturas(libro, n, [&](int k, RegLectura* leida) {
    // Records the file holds beyond the end of the list have no counterpart here and stay
    // untouched.
    if (k >= n) return CambioLectura::Conservar;
    const RegLectura* enLista = lecturas_->ObtenerElemento(k);
    // The comparison is made on the formatted lines, not on the fields: a difference that the line
    // format does not show is no change, and the record keeps its line.
    char comoLeida[TAM_LINEA_FORMATEADA], comoEsta[TAM_LINEA_FORMATEADA];
    FormatearLectura(comoLeida, leida);
    FormatearLectura(comoEsta, enLista);
    if (std::strcmp(comoLeida, comoEsta) == 0) return CambioLectura::Conservar;
    *leida = *enLista;
    // The new content has to be in leida before this answer, as it is through that record that the
    // callback hands it over.
    return CambioLectura::Reemplazar;
  });
}

void CDlgCalculoTramo::Grabar() {
  // The change goes to a copy of the list, which takes the list's place once the file holds
  // it: a base the file did not take is not in the list either.
  CVectorBloques<RegBase> bases = *bases_;
  // Stays -1 for a new name. Further down, the sign tells a replaced base from an added one.
  int indice = -1;
  if (BuscarBaseEnLista(ida_->nombre, &bases, &indice)) {
    // Another base's coordinates are replaced only when the user says so.
    if (!MostrarPregunta(ObtenerMensaje(2, 8, 60))) return;
    // Just the coordinates are replaced; the description and scale factor of the existing base are
    // kept.
    RegBase* base = bases.ObtenerElemento(indice);
    base->x = punto_.X;
    base->y = punto_.Y;
    base->z = punto_.Z;
  } else {
    RegBase base{};
    InicializarRegBase(&base);
    // The new base takes the name and code of the forward observation, cut to the size of the
    // fields if they are longer.
    std::snprintf(base.nombre, sizeof base.nombre, "%s", ida_->nombre);
    std::snprintf(base.descripcion, sizeof base.descripcion, "%s", ida_->codigo);
    base.x = punto_.X;
    base.y = punto_.Y;
    base.z = punto_.Z;
    base.factorEscala = 1.0;
    bases.Anadir(base);
  }
  // The bases file stays sorted by name, as every other writer keeps it. The list holds it
  // as read, a new base last; only the base changes in the file.
  const int n = bases.ObtenerNumElementos();
  COrigenFilas origen;
  // The number of bases that came from the file, without the one just added. With 5 bases read, a
  // replacement leaves n at 5 and passes 5; a new base makes n 6 and still passes 5.
  origen.Leidas(indice >= 0 ? n : n - 1);
  std::vector<int> orden(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) orden[static_cast<std::size_t>(i)] = i;
  // Sorts indexes, not bases, so each position still leads to the row as it was read. Bases B and
  // D with a new C at the end give the order 0, 2, 1. Bases that compare equal keep their relative
  // order.
  std::stable_sort(orden.begin(), orden.end(), [&bases](int a, int b) {
    return CompararNombresBase(bases.ObtenerElemento(a), bases.ObtenerElemento(b)) < 0;
  });
  char ruta[260] = "";
  // On failure the changed copy is dropped, bases_ stays as it was and the screen remains open for
  // another try.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_BASES, g_RutaProyecto) != 1 ||
      !GrabarListaBasesEnFichero(ruta, &bases, &origen, orden)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 21));
    return;
  }
  // The list in the file's order.
  for (int i = 0; i < n; ++i) {
    // Read from the copy, since bases_ is overwritten in the same loop. The copy has at most one
    // base more than bases_, so at most the last step appends.
    const RegBase& base = *bases.ConsultarElementoExistente(orden[static_cast<std::size_t>(i)]);
    if (i < bases_->ObtenerNumElementos()) {
      *bases_->ObtenerElemento(i) = base;
    } else {
      bases_->Anadir(base);
    }
  }
  MostrarInformacion(ObtenerMensaje(2, 8, 59));
  // IDOK tells the station screen that the point is now a base and its set-ups must be listed
  // again.
  EndDialog(IDOK);
}

// ---- Forward and backward --------------------------------------------------------------

CDlgComprobacionCalculo::CDlgComprobacionCalculo(CWnd* padre)
    : CDlgCalculoTramo(IDD_COMPROBACION_CALCULO, padre) {}

// Keeps pointers, not copies: the lists and the four records must outlive the screen, and edits
// made here reach the caller's records.
void CDlgComprobacionCalculo::EstablecerDatos(CVectorBloques<RegLectura>* lecturas,
                                              CVectorBloques<RegBase>* bases, RegLectura* ida,
                                              RegLectura* vuelta, RegLectura* estacionIda,
                                              RegLectura* estacionVuelta) {
  lecturas_ = lecturas;
  bases_ = bases;
  ida_ = ida;
  vuelta_ = vuelta;
  estacionIda_ = estacionIda;
  estacionVuelta_ = estacionVuelta;
}

int CDlgComprobacionCalculo::EditarObservaciones() {
  // The editor works on copies, so leaving it without OK changes neither the records nor the field
  // book list.
  RegLectura ida = *ida_, vuelta = *vuelta_;
  if (EditarLecturaEstacion(&ida, &vuelta, 1) != 1) return 0;
  *ida_ = ida;
  *vuelta_ = vuelta;
  // The list has to hold the edited readings before Editar calls GrabarLibroEditado, which finds
  // the changes by comparing the list with the file.
  DevolverALibro(ida);
  DevolverALibro(vuelta);
  return 1;
}

const char* CDlgComprobacionCalculo::TituloTramo() const {
  return ObtenerMensaje(3, 2, 36);
}

void CDlgComprobacionCalculo::Calcular() {
  SetDlgItemText(IDC_CC_GRUPO_IDA, ObtenerMensaje(3, 2, 37));
  SetDlgItemText(IDC_CC_GRUPO_VUELTA, ObtenerMensaje(3, 2, 38));
  SetDlgItemText(IDC_CC_GRUPO_ERRORES, ObtenerMensaje(3, 2, 39));
  for (int id : {IDC_CC_ETIQUETA_DIST_IDA, IDC_CC_ETIQUETA_DIST_VUELTA, IDC_CC_ETIQUETA_DIST_ERROR})
    SetDlgItemText(id, ObtenerMensaje(3, 2, 40));
  for (int id : {IDC_CC_ETIQUETA_DZ_IDA, IDC_CC_ETIQUETA_DZ_VUELTA, IDC_CC_ETIQUETA_DZ_ERROR})
    SetDlgItemText(id, ObtenerMensaje(3, 2, 41));
  SetDlgItemText(IDC_CP_GRABAR, ObtenerMensaje(3, 2, 42));
  SetDlgItemText(IDC_CP_EDITAR, ObtenerMensaje(3, 2, 43));
  SetDlgItemText(IDC_CP_CANCELAR, ObtenerMensaje(3, 2, 44));
  char texto[160];
  // The catalogue text is itself the format and takes two strings, the station name and then the
  // sighted point. A changed text must keep both places in that order.
  std::snprintf(texto, sizeof texto, ObtenerMensaje(2, 9, 215), estacionIda_->nombre, ida_->nombre);
  SetDlgItemText(IDC_CP_ENCABEZADO, texto);

  RegConfiguracion configuracion{};
  CargarConfiguracion(&configuracion);
  const int curvatura = configuracion.correccionEsfericidad;
  // Both legs as face-1 sights; a leg that gives no point (angles only, a vertical sight)
  // has no distance or height difference to enter the means.
  const RegLectura ida = LecturaPrimeraCara(*ida_), vuelta = LecturaPrimeraCara(*vuelta_);
  // Each leg is checked on its own, so one bad leg does not keep the other from giving a point.
  const int radiacionIda = ComprobarLectura(ida.distancia, ida.hz, ida.v);
  const int radiacionVuelta = ComprobarLectura(vuelta.distancia, vuelta.hz, vuelta.v);
  const bool conIda = radiacionIda == RADIACION_CORRECTA;
  const bool conVuelta = radiacionVuelta == RADIACION_CORRECTA;
  TramoPoligonal tramo{};
  tramo.distanciaIda = conIda ? ida.distancia : 0.0;
  tramo.distanciaVuelta = conVuelta ? vuelta.distancia : 0.0;
  // Each height difference takes the instrument height of its own set-up, held in hz of the
  // station record. A leg without a point enters as zero and its fields are left blank further
  // down.
  tramo.desnivelIda = conIda ? CalcularDesnivelLectura(&ida, estacionIda_->hz, curvatura) : 0.0;
  tramo.desnivelVuelta =
      conVuelta ? CalcularDesnivelLectura(&vuelta, estacionVuelta_->hz, curvatura) : 0.0;
  tramo.hzIda = ida.hz;
  tramo.hzVuelta = vuelta.hz;
  tramo.correccion = estacionIda_->v;
  const RegBase* base = BaseDe(*estacionIda_);
  // A set-up without a valid base is computed from the origin 0, 0, 0 with a scale factor of 1.
  const RegPunto3D origen = base ? RegPunto3D{base->x, base->y, base->z} : RegPunto3D{};
  ComprobacionTramo r{};
  ComprobarTramoPoligonal(tramo, origen, base ? base->factorEscala : 1.0, &r);
  // One usable leg is enough for "Grabar". If the forward sight has no distance but the backward
  // one is complete, the point can be stored, the forward fields are blank and no warning appears.
  FijarPunto(conIda || conVuelta ? &r.punto : nullptr);
  // Blanks a value that does not exist, since 0.000 would read as a measured result. The two
  // errors need both distances.
  const auto mostrar = [this](int id, bool hay, double valor) {
    if (hay)
      MostrarNumero(id, valor);
    else
      SetDlgItemText(id, "");
  };
  mostrar(IDC_CC_DIST_IDA, conIda, tramo.distanciaIda);
  mostrar(IDC_CC_DIST_VUELTA, conVuelta, tramo.distanciaVuelta);
  mostrar(IDC_CC_DIST_ERROR, r.dosDistancias, r.errorDistancia);
  mostrar(IDC_CC_DZ_IDA, conIda, tramo.desnivelIda);
  mostrar(IDC_CC_DZ_VUELTA, conVuelta, tramo.desnivelVuelta);
  mostrar(IDC_CC_DZ_ERROR, r.dosDistancias, r.errorDesnivel);
  // The angular check is computed in gon and converted to the unit the user has chosen. This
  // catalogue text is also a format and must keep its place for one real number.
  std::snprintf(texto, sizeof texto, ObtenerMensaje(2, 9, 216),
                ConvertirAnguloDesdeGon(g_UnidadAngular, r.chequeoAngular));
  SetDlgItemText(IDC_CC_ANGULAR, texto);
  // When both legs fail, the reason given is that of the forward one.
  if (!conIda && !conVuelta) AvisarSinPunto(radiacionIda);
}

// ---- Forward only ----------------------------------------------------------------------

CDlgCalculoCoordenadas::CDlgCalculoCoordenadas(CWnd* padre)
    : CDlgCalculoTramo(IDD_CALCULO_COORDENADAS, padre) {}

void CDlgCalculoCoordenadas::EstablecerDatos(CVectorBloques<RegLectura>* lecturas,
                                             CVectorBloques<RegBase>* bases, RegLectura* ida,
                                             RegLectura* estacion) {
  lecturas_ = lecturas;
  bases_ = bases;
  ida_ = ida;
  estacion_ = estacion;
}

int CDlgCalculoCoordenadas::EditarObservaciones() {
  // The editor takes two readings; the blank second one and the final 0 stand for the absent
  // backward observation.
  RegLectura ida = *ida_, nada{};
  if (EditarLecturaEstacion(&ida, &nada, 0) != 1) return 0;
  *ida_ = ida;
  DevolverALibro(ida);
  return 1;
}

void CDlgCalculoCoordenadas::Calcular() {
  char texto[160];
  std::snprintf(texto, sizeof texto, "%s%s  %s%s", ObtenerMensaje(0, 6, 68), estacion_->nombre,
                ObtenerMensaje(0, 6, 69), ida_->nombre);
  SetDlgItemText(IDC_CP_ENCABEZADO, texto);
  SetDlgItemText(IDC_CP_GRUPO_COORDENADAS, ObtenerMensaje(0, 6, 60));
  SetDlgItemText(IDC_CP_GRABAR, ObtenerMensaje(0, 1, 49));
  SetDlgItemText(IDC_CP_EDITAR, ObtenerMensaje(0, 1, 20));
  SetDlgItemText(IDC_CP_CANCELAR, ObtenerMensaje(0, 1, 35));
  const RegBase* base = BaseDe(*estacion_);
  const RegPunto3D origen = base ? RegPunto3D{base->x, base->y, base->z} : RegPunto3D{};
  RegPunto3D punto{};
  // The set-up record supplies the instrument height in hz. Without a valid base the sight is
  // computed from 0, 0, 0 with a scale factor of 1.
  const int radiacion =
      RadiarLectura(&punto, ida_->distancia, ida_->hz, ida_->v, origen, estacion_->hz,
                    ida_->alturaPrisma, g_CorreccionOrientacion, base ? base->factorEscala : 1.0);
  // The old coordinates are cleared along with the point, so that an edit which spoils the
  // observation leaves no earlier result on the screen. The reason is posted because this may run
  // while the screen is still opening.
  if (radiacion != RADIACION_CORRECTA) {
    FijarPunto(nullptr);
    for (int id : {IDC_CP_X, IDC_CP_Y, IDC_CP_Z}) SetDlgItemText(id, "");
    AvisarSinPunto(radiacion);
    return;
  }
  // Must come before the fields are filled: they show punto_, the very point that Grabar will
  // store.
  FijarPunto(&punto);
  MostrarNumero(IDC_CP_X, punto_.X);
  MostrarNumero(IDC_CP_Y, punto_.Y);
  MostrarNumero(IDC_CP_Z, punto_.Z);
}
