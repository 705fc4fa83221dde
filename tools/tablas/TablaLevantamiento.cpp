/*
 * Shows a book of survey readings in three views (set-ups, point readings and station readings)
 * and writes changes back to the same file. `lecturas` holds the whole book; the lists of the
 * views hold copies whose numeroRegistro is the index of the original in it, and this number
 * carries edits and deletions back. FijarVista must come before MostrarTabla, as it reads the file
 * and builds the list and the columns. `origen` remembers the readings as they were read, so that
 * a write changes just what was edited or deleted. The functions at the end run the views in
 * loops, driven by `elegida`, `filaElegida` and `aceptada`.
 */
#include "tools/tablas/TablaLevantamiento.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "project/FicheroLecturas.h"
#include "project/ListasLecturas.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

// Columns of view 8.
constexpr int COL_ALTURA_APARATO = 1;
constexpr int COL_ORIENTACION = 3;
constexpr int NUM_COLUMNAS_ESTACIONES = 4;
constexpr int NUM_COLUMNAS_LECTURAS = 7;

// An angle of the book in the display unit. The book keeps gons to 0.0001 (0.324"), and
// the unit's conversion to DD.MMSS truncates the seconds: shown to the nearest second
// instead, an angle typed in DD.MMSS reads back as it was typed.
double AnguloMostrado(double gons) {
  // Half a second is 0.5 / 3600 degrees, and a gon is 0.9 degrees, which gives about 0.000154 gon.
  // Example: 10°00'01" is kept as 11.1114 gon, which is 10°00'00.936" and would be cut to 00";
  // with the half second added it is 01.436" and shows as 01".
  constexpr double kMedioSegundoEnGon = 0.5 / 3600.0 / 0.9;
  if (g_UnidadAngular == UNIDAD_SEXAGESIMAL) gons += kMedioSegundoEnGon;
  return ConvertirAnguloDesdeGon(g_UnidadAngular, gons);
}

}  // namespace

CTablaLevantamiento::CTablaLevantamiento(const char* ficheroLibro) : CTablaRejilla(ficheroLibro) {
  std::snprintf(fichero, sizeof fichero, "%s", ficheroLibro ? ficheroLibro : "");
}

// Reads the book again from the file, so edits that have not been written are lost. CargarVista
// and DefinirColumnas both depend on the view set here.
void CTablaLevantamiento::FijarVista(int vistaNueva, int indiceEstacion) {
  vista = vistaNueva;
  estacion = indiceEstacion;
  CargarVista();
  DefinirColumnas();
}

void CTablaLevantamiento::CargarVista() {
  lecturas.Vaciar();
  puntos.Vaciar();
  referencias.Vaciar();
  LeerListaLecturas(&lecturas, fichero);
  // Numbered before the view lists are built, so that the copies in them carry their place in the
  // book.
  for (int i = 0; i < lecturas.ObtenerNumElementos(); ++i)
    lecturas.ObtenerElemento(i)->numeroRegistro = i;
  // The fingerprints must be taken before any edit; EscribirLibro compares against them.
  origen.Leidas(lecturas.ObtenerNumElementos(), Huella());
  if (vista == VISTA_ESTACIONES) {
    ListarEstaciones(&lecturas, &estaciones);
  } else if (vista == VISTA_PUNTOS && estacion < 0) {
    ListarPuntosLeidos(&lecturas, &puntos);
  } else if (vista == VISTA_PUNTOS) {
    // The station is given as an index into the list of set-ups, which is therefore rebuilt first
    // to find its name.
    ListarEstaciones(&lecturas, &estaciones);
    // A set-up that is not there names no station ("Subíndice invalido"): no readings.
    const bool existe = estacion < estaciones.ObtenerNumElementos();
    // Only the upper bound is tested above, because negative indices went to the branch before,
    // which lists the points of the whole book.
    const RegLectura* e = estaciones.ObtenerElementoComprobado(estacion);
    ListarPuntosDeEstacion(&lecturas, &puntos, existe ? e->nombre : "");
  } else if (vista == VISTA_REFERENCIAS) {
    ListarReferenciasSinPar(&lecturas, &referencias);
  }
  // A choice made in the previous display must not count for this one.
  elegida = 0;
}

void CTablaLevantamiento::DefinirColumnas() {
  // A view's columns replace those of the view before.
  columnas.Vaciar();
  if (vista == VISTA_ESTACIONES) {
    columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(3, 9, 73), 0, 0, 0, 0, 1, 1, 1));
    columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(3, 9, 74), 0, 1, 3, 1, 1, 1, 1));
    columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(3, 9, 75), 0, 0, 0, 0, 1, 1, 1));
    columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(3, 9, 76), 0, 1, 4, 1, 1, 1, 1));
    return;
  }
  // The two reading views share their columns except for the heading of the second.
  const char* nombre = vista == VISTA_PUNTOS ? ObtenerMensaje(0, 1, 85) : ObtenerMensaje(2, 9, 89);
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(3, 9, 73), 0, 0, 0, 0, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(nombre, 0, 2, 0, 0, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(2, 2, 82), 0, 1, 4, 0, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(2, 2, 83), 0, 1, 4, 0, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(2, 9, 53), 0, 1, 4, 0, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(2, 2, 42), 0, 1, 3, 0, 1, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 1, 63), 0, 0, 0, 0, 1, 1, 1));
}

// Null for an unknown view; callers test for it before using the list.
CVectorBloques<RegLectura>* CTablaLevantamiento::ListaVista() {
  switch (vista) {
    case VISTA_ESTACIONES:
      return &estaciones;
    case VISTA_PUNTOS:
      return &puntos;
    case VISTA_REFERENCIAS:
      return &referencias;
    default:
      return nullptr;
  }
}

void CTablaLevantamiento::TextosFila(int i, std::string* celdas) {
  // Needs no test for null: MostrarTabla has already returned if the view has no list.
  const RegLectura* l = ListaVista()->ObtenerElemento(i);
  if (vista == VISTA_ESTACIONES) {
    celdas[0] = l->nombre;
    // In a set-up record hz holds the instrument height and v the orientation, as FijarCelda also
    // stores them.
    celdas[1] = TextoNumero("%0.3lf", l->hz);
    // The range of points read from the set-up, such as "101-115".
    celdas[2] = std::string(l->primerPunto) + "-" + l->ultimoPunto;
    celdas[3] = TextoNumero("%0.4lf", AnguloMostrado(l->v));
    return;
  }
  celdas[0] = l->estacion;
  celdas[1] = l->nombre;
  // The plus sign marks a reading that has a partner in the record after it, which
  // EditarLecturaElegida edits along with it.
  if (vista == VISTA_REFERENCIAS && l->marcaPar == 1) celdas[1] += "+";
  celdas[2] = TextoNumero("%0.4lf", AnguloMostrado(l->hz));
  celdas[3] = TextoNumero("%0.4lf", AnguloMostrado(l->v));
  celdas[4] = TextoNumero("%0.3lf", l->distancia);
  celdas[5] = TextoNumero("%0.3lf", l->alturaPrisma);
  celdas[6] = l->codigo;
}

void CTablaLevantamiento::MostrarTabla(bool modo) {
  CVectorBloques<RegLectura>* lista = ListaVista();
  if (!lista) return;
  rejilla.Cargar(this);
  rejilla.SetEtiqueta(vista == VISTA_ESTACIONES ? "LEVPOS_ZQ"
                      : vista == VISTA_PUNTOS   ? "LEVPUN_ZQ"
                                                : "LEVEST_ZQ");
  rejilla.CampoBusqueda(vista == VISTA_PUNTOS ? 1 : 0);
  // In viewing mode the set-ups table serves to pick a station, as in MostrarLecturasPuntosLibro.
  if (vista == VISTA_ESTACIONES && modo) rejilla.HabilitarDlbClick(1);
  if (vista != VISTA_ESTACIONES) rejilla.ActivarBoton(5, ObtenerMensaje(0, 1, 20));
  rejilla.DeshabilitarBInsertar(1);
  EnviarCampos(&rejilla, columnas);
  rejilla.NombreFichero(titulo);
  const int n = lista->ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  EnviarCeldas(&rejilla, n,
               vista == VISTA_ESTACIONES ? NUM_COLUMNAS_ESTACIONES : NUM_COLUMNAS_LECTURAS,
               [this](int i, std::string* celdas) { TextosFila(i, celdas); });
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

// Edits in the set-ups view live in the copies in `estaciones` and are first put into the book
// here. The other views change `lecturas` themselves before they call this.
int CTablaLevantamiento::GrabarLibro() {
  if (vista == VISTA_ESTACIONES) {
    for (int i = 0; i < estaciones.ObtenerNumElementos(); ++i) {
      const RegLectura* e = estaciones.ObtenerElemento(i);
      if (RegLectura* l = RegistroDeFila(lecturas, e->numeroRegistro)) *l = *e;
    }
  }
  return EscribirLibro();
}

int CTablaLevantamiento::EscribirLibro() {
  // Only the records deleted or edited change: every other line of the book (comments,
  // lines that are no reading, the readings as they were written) stays as it stands.
  const auto huella = Huella();
  if (GrabarTablaEnFichero(
          fichero, lecturas.ObtenerNumElementos(), &origen,
          RegistroDeLineaDeTipo(fichero, TIPO_FICHERO_LECTURAS), {},
          [&](int i) {
            // An empty text stands for an unchanged reading, whose line stays as it was written. A
            // changed one is formatted anew.
            if (origen.SinCambio(i, huella(i))) return std::string();
            char linea[TAM_LINEA_FORMATEADA];
            FormatearLectura(linea, lecturas.ObtenerElemento(i));
            return std::string(linea);
          },
          huella))
    return 1;
  MostrarMensajeError(ObtenerMensaje(2, 8, 98));
  return 0;
}

std::function<std::uint64_t(int)> CTablaLevantamiento::Huella() {
  // The fields a reading's line holds: its position and the data the views add are no part
  // of it.
  return [this](int i) {
    // Starts from a cleared record and copies in the fields of the line, so that differences in
    // the other fields do not count as an edit.
    RegLectura l = *lecturas.ObtenerElemento(i);
    RegLectura enLinea;
    LimpiarLectura(&enLinea);
    enLinea.tipo = l.tipo;
    std::memcpy(enLinea.nombre, l.nombre, sizeof enLinea.nombre);
    std::memcpy(enLinea.codigo, l.codigo, sizeof enLinea.codigo);
    enLinea.hz = l.hz;
    enLinea.v = l.v;
    enLinea.distancia = l.distancia;
    enLinea.alturaPrisma = l.alturaPrisma;
    // The hash stops before primerPunto. A new field that belongs to the line must stand before
    // that member and be copied above, or its edits would not be noticed and not written.
    return HuellaBytes(&enLinea, offsetof(RegLectura, primerPunto));
  };
}

// Ends the display when called from a row action, while the grid is open. After MostrarTabla has
// freed the library, TerminarGrid does nothing. `elegida` and `filaElegida` are kept, since the
// calling loops read them next.
void CTablaLevantamiento::CerrarVista() {
  lecturas.Vaciar();
  puntos.Vaciar();
  referencias.Vaciar();
  columnas.Vaciar();
  rejilla.TerminarGrid();
  // The set-ups view keeps its `aceptada`, which MostrarLecturasPuntosLibro tests after closing
  // it.
  if (vista == VISTA_PUNTOS || vista == VISTA_REFERENCIAS) aceptada = 0;
}

// Keeps the numbering whole after a removal. Taking out 2 records from 4 on turns record 7 into 5,
// and the copies in the views with number 6 or more go down by 2 as well. A range that does not
// lie inside the book is ignored.
void CTablaLevantamiento::QuitarDelLibro(int numero, int cuenta) {
  if (numero < 0 || cuenta < 1 || numero + cuenta > lecturas.ObtenerNumElementos()) return;
  lecturas.EliminarElementos(numero, cuenta);
  // `origen` must lose the same records, or the later ones would be compared with the fingerprints
  // of others.
  origen.Borrar(numero, cuenta);
  for (int i = numero; i < lecturas.ObtenerNumElementos(); ++i)
    lecturas.ObtenerElemento(i)->numeroRegistro = i;
  for (CVectorBloques<RegLectura>* lista : {&estaciones, &puntos, &referencias}) {
    for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
      RegLectura* l = lista->ObtenerElemento(i);
      if (l->numeroRegistro >= numero + cuenta) l->numeroRegistro -= cuenta;
    }
  }
}

void CTablaLevantamiento::BorrarFila(int fila) {
  CVectorBloques<RegLectura>* lista = ListaVista();
  if (!lista || !RegistroDeFila(*lista, fila)) return;
  // A copy, because the element is removed from the list before its number is used.
  const RegLectura borrada = *lista->ObtenerElemento(fila);
  // The library has removed the grid row whatever the answer below: the view's list
  // follows it, so the rows after it still reach their own records.
  lista->EliminarElementos(fila, 1);
  int cuenta = 1;
  if (vista == VISTA_ESTACIONES) {
    // On a "no" the set-up stays in the book, although its row has gone from this display.
    if (!MostrarPregunta(ObtenerMensaje(2, 9, 100))) return;
    // The set-up goes with the station readings that follow it (not its point readings).
    while (borrada.numeroRegistro + cuenta < lecturas.ObtenerNumElementos() &&
           lecturas.ObtenerElemento(borrada.numeroRegistro + cuenta)->tipo ==
               TIPO_LECTURA_REFERENCIA)
      ++cuenta;
  }
  QuitarDelLibro(borrada.numeroRegistro, cuenta);
  // Deletions are written at once and do not wait for OK.
  EscribirLibro();
}

void CTablaLevantamiento::FijarCelda(int fila, int columna, const char* texto) {
  // The reading views are changed through the edit dialogs, not in their cells.
  if (vista != VISTA_ESTACIONES) return;
  RegLectura* e = RegistroDeFila(estaciones, fila);
  if (!e) return;
  if (columna == COL_ALTURA_APARATO) {
    e->hz = std::atof(texto);
  } else if (columna == COL_ORIENTACION) {
    // Typed in the display unit, kept in gons.
    e->v = ConvertirAnguloAGon(g_UnidadAngular, std::atof(texto));
  }
  // The edit reaches the book when the set-ups table is accepted (GrabarLibro); a deletion
  // written before that leaves it out.
}

// Closing the view ends MostrarTabla; `elegida` then tells the calling loop that a reading is to
// be edited and not that the user has finished.
void CTablaLevantamiento::EjecutarAccionFila(int fila, int accion) {
  if (accion != 0) return;
  filaElegida = fila;
  elegida = 1;
  CerrarVista();
}

unsigned char CTablaLevantamiento::TieneFilas() {
  CVectorBloques<RegLectura>* lista = ListaVista();
  return lista && lista->ObtenerNumElementos() > 0 ? 1 : 0;
}

// Leaves `elegida` alone: the loop that picks a station looks at `filaElegida`.
void CTablaLevantamiento::ElegirFila(int fila) {
  filaElegida = fila;
  CerrarVista();
}

// Expects a view freshly loaded by FijarVista, because CerrarVista has emptied the lists.
void CTablaLevantamiento::EditarLecturaElegida() {
  if (vista == VISTA_PUNTOS) {
    const RegLectura* p = RegistroDeFila(puntos, filaActual);
    if (!p) return;
    // The dialog works on a copy, so cancelling it leaves the book untouched.
    RegLectura editada = *p;
    const int numero = p->numeroRegistro;
    if (EditarLecturaPunto(&editada) != 1) return;
    RegLectura* l = RegistroDeFila(lecturas, numero);
    if (!l) return;
    // The number is restored before storing, so the record keeps its place whatever the dialog did
    // to the copy.
    editada.numeroRegistro = numero;
    *l = editada;
    ListarPuntosDeEstacion(&lecturas, &puntos, editada.estacion);
    // A reading the book did not take is not shown as stored: the view as the book holds it.
    if (!GrabarLibro()) CargarVista();
  } else if (vista == VISTA_REFERENCIAS) {
    const RegLectura* r = RegistroDeFila(referencias, filaActual);
    if (!r) return;
    const int numero = r->numeroRegistro;
    RegLectura primera = *r;
    RegLectura segunda;
    LimpiarLectura(&segunda);
    const RegLectura* siguiente = RegistroDeFila(lecturas, numero + 1);
    // The partner is the next record of the book; a mark on the last record, with nothing after
    // it, counts as no pair.
    const int hayPar = r->marcaPar == 1 && siguiente ? 1 : 0;
    if (hayPar) segunda = *siguiente;
    if (EditarLecturaEstacion(&primera, &segunda, hayPar) != 1) return;
    primera.numeroRegistro = numero;
    *lecturas.ObtenerElemento(numero) = primera;
    if (hayPar) {
      segunda.numeroRegistro = numero + 1;
      *lecturas.ObtenerElemento(numero + 1) = segunda;
    }
    ListarReferenciasSinPar(&lecturas, &referencias);
    // If the write fails, the view is read again from the file, so that the edit is not shown as
    // stored.
    if (!GrabarLibro()) CargarVista();
  }
}

// ---- The project menu's commands ------------------------------------------------------

void MostrarEstacionesLibro(const char* ficheroLibro) {
  CTablaLevantamiento tabla(ficheroLibro);
  tabla.FijarVista(VISTA_ESTACIONES, 0);
  tabla.MostrarTabla(false);
  // Deletions are already in the file; the edits of the set-ups go only after OK.
  if (tabla.aceptada == 1) tabla.GrabarLibro();
}

// Alternates between two tables: a station is picked in the first, its point readings are shown
// and edited in the second, and closing the second without a choice leads back to the first.
void MostrarLecturasPuntosLibro(const char* ficheroLibro) {
  CTablaLevantamiento tabla(ficheroLibro);
  for (;;) {
    // Reset on each round, or the station picked before would look like a new choice after Cancel.
    tabla.filaElegida = -1;
    tabla.FijarVista(VISTA_ESTACIONES, 0);
    tabla.MostrarTabla(true);
    tabla.CerrarVista();
    // OK, or Cancel without a station chosen, ends the command.
    if (tabla.aceptada == 1 || tabla.filaElegida < 0) return;
    // Kept apart, because the row action in the points view overwrites filaElegida.
    const int elegidaEstacion = tabla.filaElegida;
    tabla.FijarVista(VISTA_PUNTOS, elegidaEstacion);
    for (;;) {
      tabla.MostrarTabla(false);
      if (!tabla.elegida) {
        tabla.CerrarVista();
        break;
      }
      // Brings back the lists that CerrarVista emptied and clears `elegida` for the next display.
      tabla.FijarVista(VISTA_PUNTOS, elegidaEstacion);
      tabla.EditarLecturaElegida();
    }
  }
}

void MostrarLecturasEstacionLibro(const char* ficheroLibro) {
  CTablaLevantamiento tabla(ficheroLibro);
  tabla.FijarVista(VISTA_REFERENCIAS, 0);
  for (;;) {
    tabla.MostrarTabla(false);
    // Closing the table without choosing a reading ends the command; after an edit it is shown
    // again.
    if (!tabla.elegida) return;
    tabla.FijarVista(VISTA_REFERENCIAS, 0);
    tabla.EditarLecturaElegida();
  }
}
