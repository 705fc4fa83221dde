// CDlgCartografia: the older map screen "Cartografía". One plan shows the project's drawing
// cache, its points, its bases, its alignment with chainage marks and the code lines of its
// points, each on a layer that the layer list (CDlgListaCapas) shows or hides. Its tools
// zoom, pan, inform, measure, pick, locate and fly along the alignment; in modes 2 and 3 it
// asks the reading screen that opened it for a new reading. No menu opens it: the opener
// sets the mode (and the live reading) before DoModal and reads the pick afterwards.
//
//   CDlgCartografia mapa(this);
//   mapa.EstablecerModo(CDlgCartografia::MODO_SELECCION, nullptr);
//   if (mapa.DoModal() == IDOK) punto = mapa.PuntoTocado();
//
// Taps on the plan are dialog pixels less the canvas's offset. The window shown at OK is
// kept for the next opening until zoom to the whole drawing; the visibility of the layers
// is kept by position (the first 256) once the user has changed it.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBaseLectura.h"
#include "legacy/computations/DibujoEje.h"
#include "legacy/screens/DibujoCartografia.h"
#include "planview/Polilinea.h"
#include "planview/plano/VistaPlano.h"
#include "project/BaseCodigos.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPuntos.h"

// What the map asks of the reading screen that opened it (modes 2 and 3): one reading taken
// and stored (a point in the points file, a base in the bases file), with the screen's own
// reading paused; its result.
class CLecturaDesdeMapa {
 public:
  virtual ~CLecturaDesdeMapa() = default;
  virtual int LeerDesdeMapa() = 0;
};

// What the map's waits and picker go through, so that tests can answer them.
struct RegServiciosCartografia {
  // The point picker (CDlgLeerPunto at (0, 0, 0), mode 0): 1 with the accepted point.
  int (*elegirPunto)(CWnd* padre, RegPunto3D* punto);
  // Milliseconds the fly-along stays on each record.
  unsigned esperaRecorrido;
};
extern RegServiciosCartografia g_ServiciosCartografia;

class CDlgCartografia : public CDlgBaseLectura {
 public:
  // The modes an opener can choose.
  static constexpr int MODO_VISOR = 0;
  static constexpr int MODO_SELECCION = 1;
  static constexpr int MODO_LECTURA_PUNTOS = 2;
  static constexpr int MODO_LECTURA_BASES = 3;
  static constexpr int MODO_VISOR_LECTURA = 4;
  static constexpr int MODO_LECTURA_PUNTOS_SIN_BOTON = 5;
  // The tools.
  static constexpr int HERRAMIENTA_AMPLIAR = 0;
  static constexpr int HERRAMIENTA_REDUCIR = 1;
  static constexpr int HERRAMIENTA_VENTANA = 2;
  static constexpr int HERRAMIENTA_EXTENSION = 3;
  static constexpr int HERRAMIENTA_ANTERIOR = 4;
  static constexpr int HERRAMIENTA_DESPLAZAR = 5;
  static constexpr int HERRAMIENTA_INFO = 6;
  static constexpr int HERRAMIENTA_DISTANCIA = 8;

  explicit CDlgCartografia(CWnd* padre = nullptr);
  ~CDlgCartografia() override;

  // ---- For the opener, before or after DoModal ----
  void FijarLecturaEnVivo(int activa) { lecturaEnVivo = activa; }
  // Mode 2: the point-reading screen; mode 3: the station-reading screen.
  void EstablecerModo(int modo, CLecturaDesdeMapa* pantalla);
  // Shows or hides the nine visible tool buttons.
  void MostrarBotones(int mostrar);
  // The view state kept at the last OK onto the plan: 1, or 0 when none was kept.
  int RestaurarVista();
  // The picked polyline into a text file; 0 when no polyline was picked or the file cannot
  // be written.
  int ExportarPolilinea(const char* ruta);
  // The first layer of that name (without case): its colour and visible flag; 1 for none.
  int CapaVisible(const char* nombre, int* color);
  // Every element of the plan again from the data.
  void ReconstruirDibujo();
  // The plan repainted.
  void Redibujar();
  // The code lines built again from the points.
  void ConstruirLineasCodigo();

  // ---- What the opener and tests read ----
  const RegPunto3D& PuntoTocado() const { return puntoTocado; }
  int IndiceSeleccionado() const { return indiceSeleccionado; }
  const char* CapaSeleccionada() const { return capaSeleccionada; }
  int Modo() const { return modo; }
  int Herramienta() const { return herramienta; }
  bool Esperando() const { return esperando != 0; }
  bool Ajustar() const { return ajustar != 0; }
  const RegPunto3D& PrimerPunto() const { return primerPunto; }
  const RegPunto3D& SegundoPunto() const { return segundoPunto; }
  const CVistaPlano& Plano() const { return plano; }
  CDibujoCartografia& Dibujo() { return dibujo; }
  const CVectorBloques<CPolilineaCodigo>& LineasCodigo() const { return lineasCodigo; }
  int NumeroMuestrasEje() const { return muestrasX.ObtenerNumElementos(); }
  int NumeroPuntos() const { return puntos.ObtenerNumElementos(); }
  int NumeroBases() const { return bases.ObtenerNumElementos(); }
  int NumeroMarcasPk() const { return marcasPk.ObtenerNumElementos(); }
  // The canvas's client origin in the dialog's client pixels.
  POINT Desplazamiento() const;
  bool RecorridoEnCurso() const { return recorriendo != 0; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void OnDestroy() override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnMouseMove(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;

 private:
  // Loading.
  void LeerDatosProyecto();
  void CargarCartografia(int conCapas);
  void AnadirCapasPropias(int conEje, int conPuntos, int conBases);
  void CargarMapasBits();
  // Drawing.
  void DibujarPuntos();
  void DibujarPunto(const RegPunto& p);
  void DibujarBases();
  void DibujarBase(const RegBase& b);
  void DibujarEje();
  void DibujarMarcas();
  void DibujarLineasCodigo();
  void DibujarBarraEscala();
  bool Visible(const char* capa);
  // Tools and commands.
  void PulsarHerramienta(int nueva);
  void EjecutarHerramienta();
  void MostrarInformacion();
  void MedirDistancia();
  void Seleccionar();
  void OnCapas();
  void OnNuevaLectura();
  bool ReleerUltimo(RegPunto3D* ultimo);
  void OnLocalizar();
  void OnRecorrerEje();
  void Pausar();
  void Reanudar();
  RegPunto3D PuntoMundo(CPoint punto) const;
  void MostrarLinea(const char* texto);

  // Members used by the drawing.
  int lecturaEnVivo = 0;
  CVectorBloques<CPolilineaCodigo> lineasCodigo{128};
  CVectorBloques<RegCodigo> codigos{128};
  int numCodigos = 0;
  CDibujoCartografia dibujo;
  CVectorBloques<RegPunto> puntos{128};
  CVectorBloques<RegBase> bases{128};
  CVectorBloques<RegElementoEje> eje{128};
  CVectorBloques<double> muestrasX{128};
  CVectorBloques<double> muestrasY{128};
  CVectorBloques<RegMarcaPk> marcasPk{128};
  CVistaPlano plano;
  int ajustar = 1;
  int redibujarAlPintar = 1;
  // Members of the tools.
  CLecturaDesdeMapa* pantallaPuntos = nullptr;
  CLecturaDesdeMapa* pantallaBases = nullptr;
  char capaSeleccionada[256] = "";
  int modo = MODO_VISOR;
  int indiceSeleccionado = -1;
  double medidaAnterior[4] = {0, 0, 0, 0};
  int hayMedidaAnterior = 0;
  int herramienta = HERRAMIENTA_EXTENSION;
  RegPunto3D primerPunto{};
  RegPunto3D segundoPunto{};
  int esperando = 0;
  int arrastreVentana = 0;
  int arrastreDesplazar = 0;
  RegPunto3D puntoTocado{};
  int recorriendo = 0;
  int cerrando = 0;
  CBitmapButton botones[11];
  CFont fuenteLinea;
};
