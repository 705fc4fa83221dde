// The simple-section generator: template resources/dialogos/DefinicionSeccionSencilla.rc.
#include "roadstakeout/DlgDefinicionSeccionSencilla.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alignment/FicheroEje.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "project/FicheroTransversales.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "resources/dialogos/DefinicionSeccionSencilla.h"
#include "roadstakeout/CamposSeccionSencilla.h"

namespace {

// The record is built on the first call and lives until the program ends. Every instance of the
// screen shares it, so writing through the returned reference changes what the next opening shows.
RegDefinicionSeccionSencilla& Guardados() {
  static RegDefinicionSeccionSencilla valores;
  return valores;
}

// The smallest slope ratio kept: a smaller one (0 included) becomes this, rising.
constexpr double TALUD_MINIMO_RELACION = 0.001;

}  // namespace

CDlgDefinicionSeccionSencilla::CDlgDefinicionSeccionSencilla(CWnd* padre)
    : CDlgBase(IDD_DEFINICION_SECCION_SENCILLA, padre) {
  pkInicial_ = pkFinal_ = intervalo_ = "0.000";
}

const RegDefinicionSeccionSencilla& CDlgDefinicionSeccionSencilla::ValoresGuardados() {
  return Guardados();
}

// The record is overwritten in place with its default values, so references already handed out by
// ValoresGuardados stay valid and see the defaults.
void CDlgDefinicionSeccionSencilla::ReiniciarValoresGuardados() {
  Guardados() = RegDefinicionSeccionSencilla{};
}

BOOL CDlgDefinicionSeccionSencilla::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(1, 1, 33));
  // The base start-up comes before CargarValores and PonerEtiquetas because both work on the
  // dialog's controls.
  CDlgBase::OnInitDialog();
  CargarValores();
  PonerEtiquetas();
  return TRUE;
}

void CDlgDefinicionSeccionSencilla::PonerEtiquetas() {
  static const RegEtiquetaSeccion etiquetas[] = {
      {IDC_SECCION_ETIQUETA_COTAS, 0, 2, 79},
      {IDC_SECCION_ETIQUETA_PERALTES, 0, 2, 80},
      {IDC_SECCION_ETIQUETA_PLATAFORMA, 0, 2, 81},
      {IDC_SECCION_ETIQUETA_AUTO_COTA, 0, 2, 83},
      {IDC_SECCION_ETIQUETA_AUTO_PERALTE, 0, 2, 83},
      {IDC_SECCION_ETIQUETA_EJE, 0, 2, 84},
      {IDC_SECCION_ETIQUETA_INCREMENTO, 0, 2, 85},
      {IDC_SECCION_ETIQUETA_IZQUIERDA, 0, 2, 86},
      {IDC_SECCION_ETIQUETA_DERECHA, 0, 2, 87},
      {IDC_SECCION_ETIQUETA_PK_INICIAL, 1, 4, 27},
      {IDC_SECCION_ETIQUETA_PK_FINAL, 1, 4, 28},
      {IDC_SECCION_ETIQUETA_INTERVALO, 1, 4, 29},
      {IDC_SECCION_CANCELAR, 0, 1, 35},
  };
  PonerEtiquetasSeccion(this, etiquetas, static_cast<int>(sizeof etiquetas / sizeof etiquetas[0]),
                        IDC_SECCION_ETIQUETA_TALUDES);
}

// Fills the fields from the saved record, except the chainage range, which comes from the
// project's axis when that can be read. The saved record itself is not changed here.
void CDlgDefinicionSeccionSencilla::CargarValores() {
  const RegDefinicionSeccionSencilla& g = Guardados();
  int cotaAutomatica = 0, peralteAutomatico = 0;
  // The saved ticks are passed in as wishes; the states that come back in the two locals are the
  // ones the fields are filled with.
  EstadoCasillasAutomaticas(this, IDC_SECCION_COTA_AUTO, IDC_SECCION_PERALTE_AUTO, g.cotaAutomatica,
                            g.peralteAutomatico, &cotaAutomatica, &peralteAutomatico);
  RegValoresCamposSeccion v;
  v.cotaEje = g.cotaEje;
  v.incremento = g.incremento;
  v.peralteIzquierdo = g.peralteIzquierdo;
  v.peralteDerecho = g.peralteDerecho;
  v.anchoIzquierdo = g.anchoIzquierdo;
  v.anchoDerecho = g.anchoDerecho;
  v.talud1 = g.taludIzquierdo;
  v.talud2 = g.taludDerecho;
  campos_.Rellenar(v, cotaAutomatica, peralteAutomatico);
  intervalo_ = TextoCampoSeccion(g.intervalo);
  double primero = g.pkInicial, ultimo = g.pkFinal;
  char ruta[TAM_RUTA] = "";
  // The axis is read only when the project has one. With an axis from 0 to 1250 the fields show 0
  // and 1250, whatever range was accepted last; a failed read puts the saved range back,
  // discarding anything the call left in the two variables.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_EJE, g_RutaProyecto) == 1 &&
      !LeerRangoPkEje(ruta, &primero, &ultimo)) {
    primero = g.pkInicial;
    ultimo = g.pkFinal;
  }
  pkInicial_ = TextoCampoSeccion(primero);
  pkFinal_ = TextoCampoSeccion(ultimo);
  UpdateData(FALSE);
}

// Each check stands directly before the transfer of its own field. OnOK stops when the exchange
// fails, before the saved record is touched.
void CDlgDefinicionSeccionSencilla::DoDataExchange(CDataExchange* dx) {
  static const RegIdsCamposSeccion ids = {
      IDC_SECCION_COTA_EJE,          IDC_SECCION_INCREMENTO,       IDC_SECCION_COTA_AUTO,
      IDC_SECCION_PERALTE_AUTO,      IDC_SECCION_PERALTE_IZQUIERDO, IDC_SECCION_PERALTE_DERECHO,
      IDC_SECCION_ANCHO_IZQUIERDO,   IDC_SECCION_ANCHO_DERECHO,    IDC_SECCION_TALUD_IZQUIERDO,
      IDC_SECCION_TALUD_DERECHO};
  CDlgBase::DoDataExchange(dx);
  // Signed slopes: a negative one falls outward.
  campos_.Intercambiar(dx, ids, SIN_LIMITE_REAL);
  ComprobarCampo(dx, IDC_SECCION_PK_INICIAL, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_SECCION_PK_INICIAL, pkInicial_);
  ComprobarCampo(dx, IDC_SECCION_PK_FINAL, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_SECCION_PK_FINAL, pkFinal_);
  ComprobarCampo(dx, IDC_SECCION_INTERVALO,
                 {.tipo = VALIDAR_REAL, .minReal = INTERVALO_MINIMO_GENERADOR});
  DDX_Text(dx, IDC_SECCION_INTERVALO, intervalo_);
}

BOOL CDlgDefinicionSeccionSencilla::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SECCION_CANCELAR) {
    OnCancel();
    return TRUE;
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// Loads the tables for the automatic elevation and the automatic cross falls, each only if its box
// was ticked. A component the project lacks is no error: its table stays empty and the generator
// gets zero records. It returns 0 when the project or a file cannot be read, after a message, or
// when memory runs out, without one.
int CDlgDefinicionSeccionSencilla::LeerTablasProyecto(CVectorBloques<RegVerticeRasante>* rasante,
                                                      CVectorBloques<RegPeralte>* peraltes) {
  const RegDefinicionSeccionSencilla& g = Guardados();
  // Each row holds the saved tick, the component, and the message numbers for a project that
  // cannot be read and for a component file that cannot be read.
  const struct {
    int usar, componente, errorProyecto, errorLectura;
  } tablas[] = {{g.cotaAutomatica, COMPONENTE_RASANTE, 111, 53},
                {g.peralteAutomatico, COMPONENTE_PERALTES, 115, 116}};
  for (const auto& t : tablas) {
    if (!t.usar) continue;
    char ruta[TAM_RUTA] = "";
    const int hay = ObtenerComponenteProyecto(ruta, t.componente, g_RutaProyecto);
    if (hay == -1) {
      MostrarMensajeError(ObtenerMensaje(1, 3, t.errorProyecto));
      return 0;
    }
    // Here -1 has already been handled as an error, so anything other than 1 means there is no
    // file to read.
    if (hay != 1) continue;
    // The table readers give 1 for a file read whole, not a count: the records are the
    // file's record lines.
    const int n = ContarRegistros(ruta);
    const char* errorLectura =
        ObtenerMensaje(1, t.componente == COMPONENTE_RASANTE ? 5 : 3, t.errorLectura);
    if (n < 0) {
      MostrarMensajeError(errorLectura);
      return 0;
    }
    int leido = 1;
    if (t.componente == COMPONENTE_RASANTE) {
      // One record more than counted is reserved, so a file with no records (n = 0) still asks for
      // a block of one record instead of zero bytes.
      auto* tabla = static_cast<RegVerticeRasante*>(
          ReservarMemoria(n + 1, static_cast<int>(sizeof(RegVerticeRasante))));
      if (!tabla) return 0;
      if (n > 0) leido = LeerTablaVerticesRasante(tabla, ruta);
      // A failed read copies nothing into the caller's table. The temporary block is released
      // before leido is tested below, so the error return has nothing left to free.
      for (int i = 0; leido && i < n; ++i) rasante->Anadir(tabla[i]);
      LiberarMemoria(tabla);
    } else {
      auto* tabla =
          static_cast<RegPeralte*>(ReservarMemoria(n + 1, static_cast<int>(sizeof(RegPeralte))));
      if (!tabla) return 0;
      if (n > 0) leido = LeerTodosLosPeraltes(tabla, ruta);
      for (int i = 0; leido && i < n; ++i) peraltes->Anadir(tabla[i]);
      LiberarMemoria(tabla);
    }
    if (!leido) {
      MostrarMensajeError(errorLectura);
      return 0;
    }
  }
  return 1;
}

// Gives 1 when the path may be written: a new file at once, an existing one according to the
// answer to the replacement question. A cancelled selection gives 0. The caller's buffer must have
// room for a full path.
int CDlgDefinicionSeccionSencilla::ElegirFichero(char* ruta) {
  char nombre[256] = "";
  if (SeleccionarFichero(nombre, ruta, "Modificados", "tra", 0, "", 0, "") != 1) return 0;
  if (!ExisteFichero(ruta)) return 1;
  char pregunta[600];
  std::snprintf(pregunta, sizeof pregunta, "%s: %s", ObtenerMensaje(0, 10, 89), ruta);
  return MostrarPregunta(pregunta);
}

// Works in a fixed order: read the fields, store them, check the range, ask for the file, load the
// tables, generate, write. Each failure returns with the screen still open, and the file is
// touched only at the writing step.
void CDlgDefinicionSeccionSencilla::OnOK() {
  if (!UpdateData(TRUE)) return;
  // g is the shared record itself, not a copy. The values stored below remain for the next opening
  // even if the range is refused or the file selection is cancelled.
  RegDefinicionSeccionSencilla& g = Guardados();
  const RegValoresCamposSeccion v = campos_.Leer();
  g.cotaAutomatica = v.cotaAutomatica;
  g.peralteAutomatico = v.peralteAutomatico;
  g.pkInicial = ValorCampoSeccion(pkInicial_);
  g.pkFinal = ValorCampoSeccion(pkFinal_);
  g.intervalo = ValorCampoSeccion(intervalo_);
  g.incremento = v.incremento;
  g.taludIzquierdo = v.talud1;
  g.taludDerecho = v.talud2;
  // The size is tested without its sign: 0, 0.0004 and -0.0004 all become 0.001, while -0.5 stays
  // -0.5. This keeps a zero slope out of the generator.
  for (double* talud : {&g.taludIzquierdo, &g.taludDerecho}) {
    if (std::fabs(*talud) < TALUD_MINIMO_RELACION) *talud = TALUD_MINIMO_RELACION;
  }
  g.anchoDerecho = v.anchoDerecho;
  g.anchoIzquierdo = v.anchoIzquierdo;
  g.cotaEje = v.cotaEje;
  g.peralteDerecho = v.peralteDerecho;
  g.peralteIzquierdo = v.peralteIzquierdo;
  // A range that gives no chainage writes no empty file; one too long is refused whole.
  if (ContarPkSeccionSencilla(g) == 0) {
    // Two causes give no chainage. A start beyond the end, such as 500 to 100, points the user at
    // the final chainage; otherwise the interval field gets the focus.
    const int alReves = g.pkInicial > g.pkFinal;
    MostrarAviso(ObtenerMensaje(1, 4, alReves ? 30 : 31));
    GotoDlgCtrl(GetDlgItem(alReves ? IDC_SECCION_PK_FINAL : IDC_SECCION_INTERVALO));
    return;
  }
  char ruta[256] = "";
  // The file is asked for after the range check, so the user is not asked to replace a file for a
  // range that would produce nothing.
  if (!ElegirFichero(ruta)) return;
  CWaitCursor espera;
  CVectorBloques<RegVerticeRasante> rasante(128);
  CVectorBloques<RegPeralte> peraltes(128);
  if (!LeerTablasProyecto(&rasante, &peraltes)) return;
  CConjuntoTransversales secciones;
  // A vertical alignment that gives no height at any chainage leaves nothing to write: the
  // file already there stays as it was.
  if (GenerarSeccionSencilla(&secciones, g, rasante.ObtenerDatosContiguos(),
                             rasante.ObtenerNumElementos(), peraltes.ObtenerDatosContiguos(),
                             peraltes.ObtenerNumElementos()) <= 0) {
    MostrarAviso(ObtenerMensaje(0, 5, 61));
    return;
  }
  // The generated sections take the place of the file the user agreed to replace, whole.
  if (!GrabarFicheroTransversales(ruta, secciones.vertices, secciones.comentarios)) {
    MostrarMensajeError(ObtenerMensaje(1, 5, 165));
    return;
  }
  MostrarInformacion(ObtenerMensaje(0, 4, 71));
  // The output path is set only after the file has been written. EjecutarDefinicionSeccionSencilla
  // relies on this to tell success from cancelling.
  std::snprintf(rutaSalida_, sizeof rutaSalida_, "%s", ruta);
  CDlgBase::OnOK();
}

// The result comes from the output path, not from DoModal's return value. The caller's buffer must
// hold 260 bytes and is overwritten in every case, with an empty text when no file was written.
int EjecutarDefinicionSeccionSencilla(char* ruta) {
  CDlgDefinicionSeccionSencilla pantalla;
  pantalla.DoModal();
  std::snprintf(ruta, 260, "%s", pantalla.RutaSalida());
  return ruta[0] ? 1 : 0;
}
