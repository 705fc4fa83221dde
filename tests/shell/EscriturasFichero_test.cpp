// Every writer that writes a user's file back from what its reader took, on a file with a
// header row, a comment and a record line its reader refuses before the last good record
// (the table is in EscriturasFichero.h): saved without a change the file stays byte for byte;
// saved with one record changed only that record's line changes, and in it only what changed
// (a number the user did not edit keeps the digits it was written with). The tables, the list
// screen, the point tools, the traverse, the set-up's new base, the code database and its
// symbology, the record insertion and replacement, the field book's edits, the alignment's
// chainage check and every writer of the cross-section file.
#include "tests/shell/EscriturasFichero.h"

#include <cstring>
#include <string>
#include <vector>

#include "collection/DlgListado.h"
#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "platform/base/files.h"
#include "platform/base/messagebox.h"
#include "platform/ui/display.h"
#include "project/BaseCodigos.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "project/SimbologiaCodigos.h"
#include "resources/dialogos/CalculoEstaciones.h"
#include "resources/dialogos/GirarPuntos.h"
#include "resources/dialogos/Listado.h"
#include "resources/dialogos/VistaSeccionReplanteo.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/RenumeracionTransversales.h"
#include "roadstakeout/DlgVistaSeccionReplanteo.h"
#include "roadstakeout/TransversalActual.h"
#include "setup/pantallas/LecturasBases.h"
#include "shell/ConversionesDatos.h"
#include "tools/DlgCalculoPoligonal.h"
#include "tools/DlgHerramientasPuntos.h"
#include "tools/tablas/EntradasTablas.h"
#include "tools/tablas/TablaBases.h"
#include "tools/tablas/TablaCodigos.h"
#include "tools/tablas/TablaLevantamiento.h"
#include "tools/tablas/TablaPuntos.h"
#include "tools/tablas/TablasPorPk.h"

namespace pruebas_escrituras {

using pruebas_herramientas::Aceptar;
using pruebas_herramientas::Poner;
using testsupport::ScriptedUser;

std::string FicheroDe(int componente) {
  switch (componente) {
    case COMPONENTE_BASES:
      return "\\obra\\obra.bse";
    case COMPONENTE_EJE:
      return "\\obra\\obra.eje";
    case COMPONENTE_PERALTES:
      return "\\obra\\obra.per";
    case COMPONENTE_PUNTOS:
      return "\\obra\\obra.pun";
    case COMPONENTE_TRANSVERSALES:
      return "\\obra\\obra.tra";
    case COMPONENTE_BASE_CODIGOS:
      return "\\obra\\obra.bdc";
    case COMPONENTE_LECTURAS:
      return "\\obra\\obra.lea";
    case COMPONENTE_LONGITUDINAL:
      return "\\obra\\obra.lon";
  }
  return "";
}

void EscriturasFichero::SetUp() {
  PantallaTest::SetUp();
  CrearProyectoActual({{COMPONENTE_BASES, "obra.bse"},
                       {COMPONENTE_EJE, "obra.eje"},
                       {COMPONENTE_PERALTES, "obra.per"},
                       {COMPONENTE_PUNTOS, "obra.pun"},
                       {COMPONENTE_TRANSVERSALES, "obra.tra"},
                       {COMPONENTE_BASE_CODIGOS, "obra.bdc"},
                       {COMPONENTE_LECTURAS, "obra.lea"},
                       {COMPONENTE_LONGITUDINAL, "obra.lon"}});
  ASSERT_EQ(ConfiguracionEnDispositivo(0), 1);
  InstalarFicheroSimbologia();
  g_CorreccionOrientacion = 0.0;
}

void EscriturasFichero::TearDown() {
  FijarEditorLecturaEstacion(nullptr);
  FijarFicheroSimbologia(nullptr, nullptr);
  PantallaTest::TearDown();
}

int SinPantalla(const std::function<int()>& escribir, std::string* caja,
                const std::vector<int>& respuestas) {
  platform::SetMessageBoxHandler(nullptr);
  platform::MessageBoxRecorder::Clear();
  for (int respuesta : respuestas) platform::MessageBoxRecorder::QueueReply(respuesta);
  const int resultado = escribir();
  for (const platform::ShownMessageBox& mostrada : platform::MessageBoxRecorder::Take())
    *caja = mostrada.text;
  platform::ui::InstallMessageBoxHandler();
  return resultado;
}

TEST_P(EscriturasFichero, EveryLineTheSaveDidNotMeanToChangeStaysAsItWas) {
  const EscrituraFichero& e = GetParam();
  std::string caja;
  WriteDeviceFile(e.fichero, e.contenido);
  const int sinCambio = e.grabar(false, &caja);
  if (sinCambio >= 0) {
    EXPECT_EQ(sinCambio, 1) << caja;
    EXPECT_EQ(ReadDeviceFile(e.fichero), e.contenido) << "saved without a change";
  }
  WriteDeviceFile(e.fichero, e.contenido);
  caja.clear();
  const int conCambio = e.grabar(true, &caja);
  if (e.trasCambio.empty()) {
    EXPECT_EQ(conCambio, 0);
    ASSERT_EQ(e.cajaRechazo.size(), 3u);
    EXPECT_EQ(caja, ObtenerMensaje(e.cajaRechazo[0], e.cajaRechazo[1], e.cajaRechazo[2]));
    EXPECT_EQ(ReadDeviceFile(e.fichero), e.contenido) << "refused";
  } else {
    EXPECT_EQ(conCambio, 1) << caja;
    EXPECT_EQ(ReadDeviceFile(e.fichero), e.trasCambio) << "saved with the change";
  }
}

namespace {

// ---- The files -------------------------------------------------------------------------

// A file's text with one line replaced (the old line must be there), removed (nueva empty)
// or followed by another (nueva holding both).
std::string Cambiado(std::string texto, const std::string& vieja, const std::string& nueva) {
  const std::size_t donde = texto.find(vieja + "\n");
  EXPECT_NE(donde, std::string::npos) << vieja;
  if (donde == std::string::npos) return texto;
  return texto.replace(donde, vieja.size() + 1, nueva.empty() ? "" : nueva + "\n");
}

// Point 3's height is mistyped (a letter O for a zero).
const std::string kPuntos =
    "NOMBRE X Y Z CODIGO\n"
    "* levantamiento del 3 de mayo\n"
    "1 100.000 200.000 10.000 EJE\n"
    "2 110.5 210.25 10.5 BORDE\tpiedra\n"
    "3 120.000 22O.000 11.000 ARB\n"
    "4 130.000 230.000 12.000 EJE\n";
const std::string kPunto2 = "2 110.5 210.25 10.5 BORDE\tpiedra";

// Sorted by name; base B3's height is mistyped.
const std::string kBases =
    "NOMBRE X Y Z FACTOR DESCRIPCION\n"
    "* bases de replanteo\n"
    "B1 1000.000 2000.000 100.000 1.00000000 clavo\n"
    "B2 1100.5 2100.25 101.5 0.9999 estaca\n"
    "B3 1200.000 2200.000 1O2.000 1.0 mal\n"
    "B4 1300.000 2300.000 103.000 1.00000000 pilar\n";
const std::string kBaseB2 = "B2 1100.5 2100.25 101.5 0.9999 estaca";

const std::string kPerfil =
    "PK COTA TEXTO\n"
    "* perfil del eje 1\n"
    "0.000 100.000 a\n"
    "10,500 101.000 b\n"
    "20.000 102.000 c\n";

const std::string kPeraltes =
    "PK IZQUIERDO DERECHO\n"
    "* peraltes del eje 1\n"
    "0.000 B\n"
    "50.000 -2.000 2.500\n"
    "75,000 -3.000 3.000\n"
    "100.000 4.000 -4.000\n";

// The orientation written with five decimals, a point reading with more than four.
const std::string kLibro =
    "LIBRETA DE CAMPO\n"
    "* obra 1, 3 de mayo\n"
    "\n"
    "S E1 1.550 12.34567\n"
    "E B1 0.0000 100.0000 50.000 1.500\n"
    "P 1 10.0000 100.0000 20.000 1.500 EJE\n"
    "P 2 20,0000 100,0000 21,000 1,500 EJE\n"
    "P 3 30.1234567 100.0000 22.000 1.500 BORDE\n";

// A code whose colour is no whole number ("2,5") before the last code.
const std::string kCodigos =
    "CODIGO NUMERO TIPO CAPA COLOR SIMBOLO\n"
    "* codigos de la obra\n"
    "ARB\t  1\tP\tVEG\t  3\tS1\t0.000\n"
    "EJE\t  2\tL\tVIAL\t  1\t\t0.000\n"
    "FAROLA\t  4\tP\tURBANO\t 2,5\t\t0.000\n"
    "MURO\t  3\tL\tOBRA\t  7\t\t0.000\n";

// A header row, a comment, section 120 with a comment inside and a vertex whose elevation
// has four decimals, a record refused for its decimal commas standing for section 140, and
// the last good record without a line end.
const std::string kTransversales =
    "PK DESPL COTA CODIGO\n"
    "* eje 1, tramo norte\n"
    " 100.000   -5.000   10.000 1\n"
    "100 5 10.5 1\n"
    "* seccion 120 revisada\n"
    " 120.000   -5.000   11.000 1\n"
    " 120.000    0.000  11.2345 EJE\n"
    " 120.000    5.000   11.500 1\n"
    "140.000 0,000 11,000 EJE\n"
    " 160.000    0.000   12.000 0";
// The record every changing save changes: its code, the other numbers as they were.
const std::string kEje120 = " 120.000    0.000  11.2345 EJE";
const std::string kEje120Cambiado = " 120.000    0.000  11.2345 EJE2";

// The same lines ended by CR LF, as a desktop editor leaves them.
std::string ConCrLf(const std::string& texto) {
  std::string crlf;
  for (char c : texto) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// The first section has no codes: the renumbering gives them, and only those lines change.
const std::string kSinNumerar =
    " 100.000   -5.000  10.0005\n"
    "* bordes sin codigo\n"
    " 100.000    0.000   10.100\n"
    " 100.000    5.000   10.200\n"
    "NOTA revisar el talud\n"
    " 120.000 -5,000 11 1\n"
    " 120.000    0.000   11.000 0\n";

// ---- The steps of the screens ----------------------------------------------------------

// The list screen's rows, pixels (the list control's font on the display).
constexpr int kCabeceraLista = 17;
constexpr int kAltoFila = 13;

// The list screen on a points or bases file: row `fila` deleted and OK, or OK alone.
int BorrarEnListado(int tipo, const std::string& fichero, int fila, bool cambiar,
                    std::string* caja) {
  CDlgListado pantalla;
  pantalla.EstablecerFichero(tipo, fichero.c_str());
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_LISTADO);
    if (cambiar) {
      RECT r{};
      HWND lista = u.Control(IDC_LISTA);
      u.OnUi([&] { GetWindowRect(lista, &r); });
      u.TapAt(r.left + 20, r.top + kCabeceraLista + kAltoFila * fila + kAltoFila / 2);
      u.Settle();
      u.Tap(u.Control(IDC_BORRAR));
      u.AnswerBox(IDYES);
      u.Settle();
    }
    Aceptar(u);
  });
  const int resultado = static_cast<int>(pantalla.DoModal());
  if (!user.Finish()) *caja = "the list screen did not end";
  return resultado == IDOK ? 1 : 0;
}

// The translation tool on every point of the file, point 2 chosen, shifted by dx.
int TrasladarPunto2(const std::string& dx, std::string* caja) {
  CVectorBloques<RegPunto> puntos(128);
  CVectorBloques<int> marcas(128);
  LeerListaPuntos(&puntos, FicheroDe(COMPONENTE_PUNTOS).c_str());
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i)
    marcas.Anadir(std::strcmp(puntos.ObtenerElemento(i)->nombre, "2") == 0 ? 1 : 0);
  CDlgTrasladarPuntos pantalla;
  pantalla.FijarPuntos(puntos, marcas);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_TRASLADAR_PUNTOS);
    Poner(u, IDC_HP_ORIGEN_X, "0");
    Poner(u, IDC_HP_ORIGEN_Y, "0");
    Poner(u, IDC_HP_ORIGEN_Z, "0");
    Poner(u, IDC_HP_DESTINO_1, dx);
    Poner(u, IDC_HP_DESTINO_2, "0");
    Poner(u, IDC_HP_DESTINO_3, "0");
    u.Tap(u.Control(IDC_HP_RELATIVO));
    u.Settle();
    Aceptar(u);
    *caja = u.AnswerBox(IDOK);
  });
  const int resultado = static_cast<int>(pantalla.DoModal());
  if (!user.Finish()) return 0;
  return resultado == IDOK ? 1 : 0;
}

// The reading editor of the traverse: the distance becomes 100.030, or nothing changes.
bool g_editarDistancia = false;
int EditarDistancia(RegLectura* lectura, RegLectura*, int) {
  if (g_editarDistancia) lectura->distancia = 100.030;
  return 1;
}

// The traverse's forward computation from set-up 0 of the field book (on base 0 of the bases
// file) to the reading `ida`: "Editar" (the field book written) or "Grabar" (the point stored
// as a base), then the screen left.
int Poligonal(int ida, bool grabar, std::string* caja) {
  CVectorBloques<RegLectura> lecturas(128);
  CVectorBloques<RegBase> bases(128);
  LeerListaLecturas(&lecturas, FicheroDe(COMPONENTE_LECTURAS).c_str());
  LeerListaBases(&bases, FicheroDe(COMPONENTE_BASES).c_str());
  for (int i = 0; i < lecturas.ObtenerNumElementos(); ++i)
    lecturas.ObtenerElemento(i)->numeroRegistro = i;
  RegLectura estacion = *lecturas.ObtenerElemento(0);
  estacion.indiceBase = 0;
  RegLectura observada = *lecturas.ObtenerElemento(ida);
  FijarEditorLecturaEstacion(&EditarDistancia);
  CDlgCalculoCoordenadas pantalla;
  pantalla.EstablecerDatos(&lecturas, &bases, &observada, &estacion);
  ScriptedUser user;
  user.Start([&](ScriptedUser& u) {
    u.WaitForTemplate(IDD_CALCULO_COORDENADAS);
    if (grabar) {
      u.Tap(u.Control(IDC_CP_GRABAR));
      *caja = u.AnswerBox(IDOK);
      return;
    }
    u.Tap(u.Control(IDC_CP_EDITAR));
    u.Settle();
    u.Tap(u.Control(IDC_CP_CANCELAR));
  });
  const int resultado = static_cast<int>(pantalla.DoModal());
  if (!user.Finish()) return 0;
  return !grabar || resultado == IDOK ? 1 : 0;
}

RegPuntoTransversal* BuscarVertice(CVectorBloques<RegPuntoTransversal>& lista, double pk,
                                   double desplazamiento) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    RegPuntoTransversal* v = lista.ObtenerElemento(i);
    if (v->pk == pk && v->desplazamiento == desplazamiento) return v;
  }
  return nullptr;
}

// The cross-section table after OK, with the code cell of vertex (120, 0) typed over when
// asked.
int GrabarTablaTransversales(const std::string& fichero, bool cambiar, std::string* caja) {
  CTablaTransversales tabla(fichero.c_str());
  if (cambiar) {
    const RegPuntoTransversal* eje = BuscarVertice(tabla.conjunto.vertices, 120, 0);
    if (!eje) return 0;
    tabla.FijarCelda(static_cast<int>(eje - tabla.conjunto.vertices.ObtenerElemento(0)), 3, "EJE2");
  }
  tabla.aceptada = 1;
  return SinPantalla([&] { return tabla.Guardar(); }, caja);
}

// The road stake-out's section view opened at 120 on the project's alignment (a straight from
// (1000, 2000) due east to 300), its section editor run
// (changing vertex (120, 0)'s code when asked) and the view left.
bool g_cambiarEnEditor = false;
int EditorCambiaCodigo(CVectorBloques<RegPuntoTransversal>* seccion) {
  if (g_cambiarEnEditor) {
    RegPuntoTransversal* eje = BuscarVertice(*seccion, 120, 0);
    if (eje) std::strcpy(eje->codigo, "EJE2");
  }
  return 1;
}
int GrabarEnVistaSeccion(const std::string& fichero, bool cambiar, std::string* caja) {
  platform::ReplaceFileContents(FicheroDe(COMPONENTE_EJE).c_str(),
                                "0.000 1000.000 2000.000 100.0000 0.000 0.000\n"
                                "300.000 1300.000 2000.000 100.0000 0.000 0.000\n");
  RegConfiguracion configuracion = g_Configuracion.Copia();
  configuracion.prolongarEje = 0;
  g_Configuracion.Fijar(configuracion);
  FijarRutaTransversalActual(fichero.c_str());
  g_cambiarEnEditor = cambiar;
  FijarEditorSeccionTransversal(&EditorCambiaCodigo);
  CDlgVistaSeccionReplanteo vista;
  vista.FijarPkPedido(120);
  ScriptedUser user;
  user.Start([](ScriptedUser& u) {
    HWND ventana = u.WaitForTemplate(IDD_VISTA_SECCION_REPLANTEO);
    auto* v = dynamic_cast<CDlgVistaSeccionReplanteo*>(CWnd::FromHandlePermanent(ventana));
    if (!v) return u.Fail("not the cross-section view");
    u.WaitFor([v] { return !v->Ocupado(); }, "the view prepared");
    u.TapAt(39 + 18, 10);
    u.ChooseMenuEntry(ObtenerMensaje(0, 9, 124));
    u.Settle();
    u.SavePng("vista_seccion_reescrita.png");
    u.TapAt(18, 10);
  });
  const int cerrada = vista.DoModal() == IDCANCEL;
  FijarEditorSeccionTransversal(nullptr);
  FijarRutaTransversalActual("");
  const bool terminada = user.Finish();
  if (!terminada) *caja = "the section view did not end";
  return terminada && cerrada ? 1 : 0;
}

// The survey stores section 120 again, as read (with vertex (120, 0)'s code changed when
// asked).
int ReemplazarSeccion120(const std::string& fichero, bool cambiar, std::string* caja) {
  CConjuntoTransversales leido;
  if (leido.Leer(fichero.c_str()) <= 0) return 0;
  CVectorBloques<RegPuntoTransversal> seccion(128);
  for (int i = 0; i < leido.vertices.ObtenerNumElementos(); ++i)
    if (leido.vertices.ObtenerElemento(i)->pk == 120)
      seccion.Anadir(*leido.vertices.ObtenerElemento(i));
  RegPuntoTransversal* eje = BuscarVertice(seccion, 120, 0);
  if (!eje) return 0;
  if (cambiar) std::strcpy(eje->codigo, "EJE2");
  CConjuntoTransversales conjunto;
  return SinPantalla([&] { return conjunto.ReemplazarSeccion(seccion, 120, fichero.c_str()); },
                     caja);
}

// ---- The rows --------------------------------------------------------------------------

std::vector<EscrituraFichero> Filas() {
  const std::string puntos = FicheroDe(COMPONENTE_PUNTOS);
  const std::string bases = FicheroDe(COMPONENTE_BASES);
  const std::string libro = FicheroDe(COMPONENTE_LECTURAS);
  const std::string codigos = FicheroDe(COMPONENTE_BASE_CODIGOS);
  std::vector<EscrituraFichero> filas;

  // ---- The data tables (an accepted display, the rows as the user left them).
  filas.push_back({"TablaPuntos", puntos, kPuntos,
                   [puntos](bool cambiar, std::string* caja) {
                     CTablaPuntos tabla(puntos.c_str());
                     tabla.aceptada = 1;
                     if (cambiar) tabla.registros.ObtenerElemento(1)->z = 10.75;
                     return SinPantalla([&] { return tabla.Guardar(); }, caja);
                   },
                   Cambiado(kPuntos, kPunto2, "2 110.5 210.25 10.750 BORDE\tpiedra")});
  filas.push_back({"TablaBases", bases, kBases,
                   [bases](bool cambiar, std::string* caja) {
                     CTablaBases tabla(bases.c_str());
                     tabla.aceptada = 1;
                     if (cambiar) tabla.FijarCelda(1, 3, "101.75");
                     return SinPantalla([&] { return tabla.Guardar(); }, caja);
                   },
                   Cambiado(kBases, kBaseB2, "B2 1100.5 2100.25 101.750 0.9999 estaca")});
  const std::string perfil = FicheroDe(COMPONENTE_LONGITUDINAL);
  filas.push_back({"TablaLongitudinal", perfil, kPerfil,
                   [perfil](bool cambiar, std::string* caja) {
                     CTablaLongitudinal tabla(perfil.c_str());
                     tabla.aceptada = 1;
                     if (cambiar) tabla.FijarCelda(1, 1, "102.5");
                     return SinPantalla([&] { return tabla.Guardar(); }, caja);
                   },
                   Cambiado(kPerfil, "20.000 102.000 c", "20.000 102.500 c")});
  const std::string peraltes = FicheroDe(COMPONENTE_PERALTES);
  filas.push_back({"TablaPeraltes", peraltes, kPeraltes,
                   [peraltes](bool cambiar, std::string* caja) {
                     CTablaPeraltes tabla(peraltes.c_str());
                     tabla.aceptada = 1;
                     if (cambiar) tabla.FijarCelda(1, 2, "3.000");
                     return SinPantalla([&] { return tabla.Guardar(); }, caja);
                   },
                   Cambiado(kPeraltes, "50.000 -2.000 2.500", "50.000 -2.000 3.000")});
  // The set-ups view: the instrument height typed in the first set-up's row.
  filas.push_back({"TablaLevantamiento", libro, kLibro,
                   [libro](bool cambiar, std::string* caja) {
                     CTablaLevantamiento tabla(libro.c_str());
                     tabla.FijarVista(VISTA_ESTACIONES, 0);
                     if (cambiar) tabla.FijarCelda(0, 1, "1.600");
                     return SinPantalla([&] { return tabla.GrabarLibro(); }, caja);
                   },
                   Cambiado(kLibro, "S E1 1.550 12.34567", "S E1 1.600 12.34567")});
  filas.push_back(
      {"TablaCodigos", codigos, kCodigos,
       [](bool cambiar, std::string* caja) {
         CTablaCodigos tabla;
         tabla.aceptada = 1;
         if (cambiar) tabla.FijarCelda(1, 2, "CALLE");
         return SinPantalla([&] { return tabla.Guardar(); }, caja);
       },
       Cambiado(kCodigos, "EJE\t  2\tL\tVIAL\t  1\t\t0.000", "EJE\t  2\tL\tCALLE\t  1\t\t0.000")});

  // ---- The code database's writer as the code database screen calls it, and the codes a
  // reading brings added behind the surveyor's back.
  filas.push_back(
      {"GrabarBaseCodigos", codigos, kCodigos,
       [codigos](bool cambiar, std::string* caja) {
         CVectorBloques<RegCodigo> lista(128);
         int cuenta = 0;
         LeerBaseCodigos(&cuenta, &lista, codigos.c_str());
         if (cambiar) lista.ObtenerElemento(2)->color = 9;
         return SinPantalla([&] { return GrabarBaseCodigos(cuenta, &lista, codigos.c_str()); },
                            caja);
       },
       Cambiado(kCodigos, "MURO\t  3\tL\tOBRA\t  7\t\t0.000", "MURO\t  3\tL\tOBRA\t  9\t\t0.000")});
  filas.push_back({"AnadirCodigosABase", codigos, kCodigos,
                   [codigos](bool cambiar, std::string* caja) {
                     RegCodigo nuevo{};
                     std::strcpy(nuevo.codigo, cambiar ? "POZO" : "ARB");
                     std::strcpy(nuevo.capa, nuevo.codigo);
                     nuevo.numero = 1;
                     nuevo.tipo = TIPO_CODIGO_LINEA;
                     CVectorBloques<RegCodigo> nuevos(1);
                     nuevos.Anadir(nuevo);
                     return SinPantalla([&] { return AnadirCodigosABase(nuevos, codigos.c_str()); },
                                        caja);
                   },
                   kCodigos + "POZO\t  1\tL\tPOZO\t  0\t\t0.000\n"});
  // A tab-only database with a kind that is neither letter cannot be read as codes: its
  // save is refused, the line named first.
  const std::string tabulada = "ARBOL GRANDE\t1\tP\tVEG\t3\tS1\nMURO ALTO\t2\tX\tOBRA\t1\tS2\n";
  filas.push_back({"GrabarBaseCodigosIlegible",
                   codigos,
                   tabulada,
                   [codigos](bool cambiar, std::string* caja) {
                     if (!cambiar) return -1;
                     CVectorBloques<RegCodigo> lista(128);
                     int cuenta = 0;
                     return SinPantalla(
                         [&] {
                           LeerBaseCodigos(&cuenta, &lista, codigos.c_str());
                           return GrabarBaseCodigos(lista.ObtenerNumElementos(), &lista,
                                                    codigos.c_str());
                         },
                         caja);
                   },
                   "",
                   {0, 5, 87}});
  // The symbology file beside the code database (no header: any line of three pieces is an
  // entry).
  const std::string simbolos = "\\obra\\obra.smb";
  const std::string kSimbolos = "* simbolos\nARB, S1, Simbolos\nmal linea\nEJE, E, Simbolos\n";
  filas.push_back({"GrabarFicheroSimbologia", simbolos, kSimbolos,
                   [simbolos](bool cambiar, std::string* caja) {
                     CVectorBloques<RegSimbologiaCodigo> lista(128);
                     LeerFicheroSimbologia(simbolos.c_str(), &lista);
                     if (cambiar) std::strcpy(lista.ObtenerElemento(1)->simbolo, "X");
                     return SinPantalla(
                         [&] { return GrabarFicheroSimbologia(simbolos.c_str(), &lista); }, caja);
                   },
                   Cambiado(kSimbolos, "EJE, E, Simbolos", "EJE, X, Simbolos")});

  // ---- The list screen and the point tools.
  filas.push_back({"ListadoPuntos", puntos, kPuntos,
                   [puntos](bool cambiar, std::string* caja) {
                     return BorrarEnListado(LISTADO_PUNTOS, puntos, 2, cambiar, caja);
                   },
                   Cambiado(kPuntos, "4 130.000 230.000 12.000 EJE", "")});
  filas.push_back({"ListadoBases", bases, kBases,
                   [bases](bool cambiar, std::string* caja) {
                     return BorrarEnListado(LISTADO_BASES, bases, 1, cambiar, caja);
                   },
                   Cambiado(kBases, kBaseB2, "")});
  filas.push_back(
      {"TrasladarPuntos", puntos, kPuntos,
       [](bool cambiar, std::string* caja) { return TrasladarPunto2(cambiar ? "1" : "0", caja); },
       Cambiado(kPuntos, kPunto2, "2 111.500 210.25 10.5 BORDE\tpiedra")});

  // ---- The traverse: the observation edited (its angle keeps every decimal written) and
  // the point stored as a base.
  const std::string poligonal =
      "LIBRETA DE CAMPO\n"
      "* poligonal\n"
      "S B1 1.500 0.0000\n"
      "E B0 200.0000 100.0000 100.000 1.500\n"
      "P 2 20,0000 100,0000 21,000 1,500 EJE\n"
      "E P9 99.2043462843 100.0000 100.010 1.500 ARQ\n";
  filas.push_back({"PoligonalEditar", libro, poligonal,
                   [bases](bool cambiar, std::string* caja) {
                     platform::ReplaceFileContents(bases.c_str(), kBases);
                     g_editarDistancia = cambiar;
                     return Poligonal(2, false, caja);
                   },
                   Cambiado(poligonal, "E P9 99.2043462843 100.0000 100.010 1.500 ARQ",
                            "E P9 99.2043462843 100.0000 100.030 1.500 ARQ")});
  filas.push_back({"PoligonalGrabar", bases, kBases,
                   [libro](bool cambiar, std::string* caja) {
                     if (!cambiar) return -1;
                     platform::ReplaceFileContents(
                         libro.c_str(),
                         "S B1 0.000 0.0000\nE P9 100.0000 100.0000 100.000 0.000 ARQ\n");
                     return Poligonal(1, true, caja);
                   },
                   Cambiado(kBases, "B4 1300.000 2300.000 103.000 1.00000000 pilar",
                            "B4 1300.000 2300.000 103.000 1.00000000 pilar\n"
                            "P9 1100.000 2000.000 100.000 1.00000000 ARQ")});

  // ---- The set-up's measured base stored over the base of its name (the surveyor says yes):
  // the old line goes, the new one follows the last base.
  filas.push_back(
      {"GuardarBaseMedida", bases, kBases,
       [](bool cambiar, std::string* caja) {
         if (!cambiar) return -1;
         CLecturasBases lecturas(nullptr);
         return SinPantalla(
             [&] {
               return lecturas.GuardarBaseMedida("B2", RegPunto3D{1100.6, 2100.3, 101.6},
                                                 "estaca nueva");
             },
             caja, {IDYES});
       },
       Cambiado(Cambiado(kBases, kBaseB2, ""), "B4 1300.000 2300.000 103.000 1.00000000 pilar",
                "B4 1300.000 2300.000 103.000 1.00000000 pilar\n"
                "B2 1100.600 2100.300 101.600 1.00000000 estaca nueva")});

  // ---- The record writers of the resection, the bases editor and the field book's edits.
  filas.push_back({"InsertarBase", bases, kBases,
                   [bases](bool cambiar, std::string* caja) {
                     if (!cambiar) return -1;
                     RegBase nueva{};
                     InicializarRegBase(&nueva);
                     std::strcpy(nueva.nombre, "B0");
                     nueva.x = 900.0;
                     nueva.y = 1900.0;
                     nueva.z = 99.0;
                     return SinPantalla([&] { return InsertarBase(bases.c_str(), &nueva); }, caja);
                   },
                   Cambiado(kBases, "B1 1000.000 2000.000 100.000 1.00000000 clavo",
                            "B0 900.000 1900.000 99.000 1.00000000 \n"
                            "B1 1000.000 2000.000 100.000 1.00000000 clavo")});
  filas.push_back({"ReemplazarBase", bases, kBases,
                   [bases](bool cambiar, std::string* caja) {
                     RegBase base{};
                     LeerBasePorIndice(bases.c_str(), 1, &base);
                     if (cambiar) base.z = 101.75;
                     return SinPantalla(
                         [&] {
                           return ReemplazarRegistro(bases.c_str(), TIPO_FICHERO_BASES, sizeof base,
                                                     1, &base, CompararNombresBase);
                         },
                         caja);
                   },
                   Cambiado(kBases, kBaseB2, "B2 1100.5 2100.25 101.750 0.9999 estaca")});
  filas.push_back({"GrabarCambiosLecturas", libro, kLibro,
                   [libro](bool cambiar, std::string* caja) {
                     const int n = ContarRegistrosLecturas(libro.c_str());
                     return SinPantalla(
                         [&] {
                           return GrabarCambiosLecturas(libro.c_str(), n,
                                                        [cambiar](int k, RegLectura* l) {
                                                          if (!cambiar || k != 3)
                                                            return CambioLectura::Conservar;
                                                          l->alturaPrisma = 1.6;
                                                          return CambioLectura::Reemplazar;
                                                        });
                         },
                         caja);
                   },
                   Cambiado(kLibro, "P 3 30.1234567 100.0000 22.000 1.500 BORDE",
                            "P 3 30.1234567 100.0000 22.000 1.600 BORDE")});

  // ---- The alignment's chainage check halves an arc of more than half a turn: the second
  // half follows the first (its values from tests/fixtures/menus/eje_arco_ref.txt), the
  // comment stays.
  const std::string eje = FicheroDe(COMPONENTE_EJE);
  const std::string kEje =
      "* eje de la obra\n"
      "0.000\t500.000\t1000.000\t100.0000\t0.000\t0.000\n"
      "50.000\t550.000\t1000.000\t100.0000\t0.000\t20.000\n"
      "120.000\t542.984\t961.271\t322.8169\t0.000\t0.000\n";
  filas.push_back({"RevisarPksEje", eje, kEje,
                   [](bool cambiar, std::string* caja) {
                     if (!cambiar) return -1;
                     return SinPantalla([] { return RevisarPksEje(); }, caja);
                   },
                   Cambiado(kEje, "50.000\t550.000\t1000.000\t100.0000\t0.000\t20.000",
                            "50.000\t550.000\t1000.000\t100.0000\t0.000\t20.000\n"
                            "        85.000\t      569.680\t      976.435\t  211.4085\t     "
                            "0.000\t   20.000")});
  // ---- The cross-section file: its table, the stake-out's section view, the insertion of a
  // vertex, the surveyed section's replacement and the renumbering a file gets when it joins
  // the project (an insertion always adds its line, a renumbering always renumbers).
  const std::string transversales = FicheroDe(COMPONENTE_TRANSVERSALES);
  const std::string eje120Cambiado = Cambiado(kTransversales, kEje120, kEje120Cambiado);
  filas.push_back({"TablaTransversales", transversales, kTransversales,
                   [transversales](bool cambiar, std::string* caja) {
                     return GrabarTablaTransversales(transversales, cambiar, caja);
                   },
                   eje120Cambiado});
  filas.push_back({"TablaTransversalesCrLf", transversales, ConCrLf(kTransversales),
                   [transversales](bool cambiar, std::string* caja) {
                     return GrabarTablaTransversales(transversales, cambiar, caja);
                   },
                   ConCrLf(eje120Cambiado)});
  filas.push_back({"VistaSeccion", transversales, kTransversales,
                   [transversales](bool cambiar, std::string* caja) {
                     return GrabarEnVistaSeccion(transversales, cambiar, caja);
                   },
                   eje120Cambiado});
  filas.push_back({"InsertarTransversal", transversales, kTransversales,
                   [transversales](bool cambiar, std::string* caja) {
                     if (!cambiar) return -1;
                     RegPuntoTransversal v{};
                     v.pk = 120;
                     v.desplazamiento = 2.5;
                     v.cota = 11.3;
                     std::strcpy(v.codigo, "X");
                     return SinPantalla(
                         [&] {
                           return InsertarRegistro(transversales.c_str(),
                                                   TIPO_FICHERO_TRANSVERSALES, sizeof v, &v,
                                                   CompararPuntosTransversales);
                         },
                         caja);
                   },
                   Cambiado(kTransversales, kEje120, kEje120 + "\n 120.000    2.500   11.300 X")});
  filas.push_back({"SeccionLevantada", transversales, kTransversales,
                   [transversales](bool cambiar, std::string* caja) {
                     return ReemplazarSeccion120(transversales, cambiar, caja);
                   },
                   eje120Cambiado});
  filas.push_back({"RenumerarTransversales", transversales, kSinNumerar,
                   [transversales](bool cambiar, std::string* caja) {
                     if (!cambiar) return -1;
                     return SinPantalla(
                         [&] { return RenumerarPuntosSecciones(transversales.c_str()); }, caja);
                   },
                   Cambiado(Cambiado(Cambiado(kSinNumerar, " 100.000   -5.000  10.0005",
                                              " 100.000   -5.000  10.0005 1"),
                                     " 100.000    0.000   10.100", " 100.000    0.000   10.100 0"),
                            " 100.000    5.000   10.200", " 100.000    5.000   10.200 1")});
  return filas;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Escritores, EscriturasFichero, ::testing::ValuesIn(Filas()),
                         NombreEscritura);

}  // namespace pruebas_escrituras
