// CDlgSeccionAnterior: the older measuring screens that work on the road (slope control,
// tops and toes, simple section, points on section), on the frame of CDlgMedicionAnterior.
// It holds the road design of the project: the horizontal alignment, the vertical
// alignment (none when the project names none), the design cross sections (the first
// cross-section file of the project) and a comparison set drawn beside them (a file the
// opener names; none by default); it loads them with each screen's messages, projects a
// measured point on the alignment and draws a cross section in the drawing area.
//
// Also here, the guidance texts these screens share: the chainage and offset line, a
// height against a reference, and the stake-out guidance line (along the sight line to a
// chainage, and across to a design offset).
#pragma once

#include <string>
#include <vector>

#include "legacy/screens/DlgMedicionAnterior.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"

// The messages of the loading, per screen ({0,0,0}: none).
struct RegMensajesCargaSeccion {
  RegMensajeCatalogo ejeIlegible;          // the alignment records cannot be read
  RegMensajeCatalogo sinTransversales;     // warning: no cross-section file at all
  RegMensajeCatalogo primeroIlegible;      // the design cross sections give no vertex
  RegMensajeCatalogo segundoIlegible;      // the comparison set gives no vertex
  RegMensajeCatalogo soloSegundoIlegible;  // only the comparison file, and it gives no vertex
  RegMensajeCatalogo rasanteBusqueda;      // the project file cannot be read for the vertical alignment
  RegMensajeCatalogo rasanteIlegible;      // the vertical alignment cannot be read
};

// "%s %0.3lf" with the label (1,4,41).
std::string FormatearEtiquetaValor(double valor);
// "%s %0.2lf" with (1,4,41) and the value when the reference is undefined; else
// "%s %0.2lf  %s%s %0.2lf" with (1,4,41), the value, "dZ", the label and reference - value.
std::string FormatearEtiquetaValorDz(double valor, double referencia, const char* etiqueta);
// "%s %0.3lf" with (1,4,50), or (0,8,75) for an undefined value.
std::string FormatearEtiquetaValorDefinido(double valor);
// (2,9,124) with chainage and offset, or (2,9,125) for an undefined chainage.
std::string FormatearPkDesplazamiento(double pk, double desplazamiento);

// The stake-out guidance line: along the sight line to the target chainage (none:
// SIN_VALOR_GUIA, the point's offset shown instead), and across to the design offset.
// The two within-tolerance flags when given.
std::string FormatearGuiaReplanteo(const RegPunto3D& estacion, const RegPunto3D& medido,
                                   RegElementoEje* eje, int n, double pkPunto, double pkObjetivo,
                                   double desplazamientoPunto, double desplazamientoDiseno,
                                   double toleranciaLongitudinal, double toleranciaDesplazamiento,
                                   int* posicionOk = nullptr, int* desplazamientoOk = nullptr);

class CDlgSeccionAnterior : public CDlgMedicionAnterior {
 public:
  CDlgSeccionAnterior(UINT plantilla, CWnd* padre, const RegControlesMedicion& controles);

  // The comparison cross sections (a file of the device); none by default.
  void EstablecerTransversalesComparacion(const char* fichero);
  int NumRegistrosEje() const { return static_cast<int>(eje_.size()) - 1; }
  int NumVerticesRasante() const { return static_cast<int>(rasante_.size()) - 1; }
  CConjuntoTransversales& Diseno() { return diseno_; }
  CConjuntoTransversales& Comparacion() { return comparacion_; }

 protected:
  // The project's alignment; 0 without one (its own box), when it cannot be read
  // (`ilegible`) or stored.
  int CargarEje(const RegMensajeCatalogo& ilegible);
  // The project's vertical alignment when it names one; 0 when the project file or the
  // vertical alignment cannot be read.
  int CargarRasante(const RegMensajeCatalogo& busqueda, const RegMensajeCatalogo& ilegible);
  // The design and the comparison cross sections.
  int CargarTransversales(const RegMensajesCargaSeccion& m);
  // Chainage and offset of a point on the alignment; 0 outside it.
  int PkDesplazamiento(const RegPunto3D& p, double* pk, double* desplazamiento);
  // The vertical alignment's height at pk; 0 without one or outside it.
  int CotaRasante(double pk, double* cota);
  // The segment (x offset, y height) of the design section on side lado (1 right) whose
  // height range holds z, its outermost one run on 100 m; between sections interpolated
  // from the neighbours, their heights carried along the vertical alignment when there is
  // one. 0 with the road model's pair of texts.
  int BuscarTramoSeccion(double pk, double z, int lado, RegPunto3D* a, RegPunto3D* b,
                         char* corto, char* largo);
  // The design height at a chainage and offset (interpolated between sections); 0 with
  // the road model's texts.
  int CotaReferenciaDesplazamiento(double pk, double desplazamiento, double* cota, char* corto,
                                   char* largo);
  // The height of the design point with that code on a side (0 left, 1 right, 2 either),
  // interpolated by chainage between the sections around pk. 0 when a section lacks it.
  int CotaReferenciaCodigo(double pk, const char* codigo, int lado, double* cota);
  RegElementoEje* Eje() { return eje_.data(); }
  RegVerticeRasante* Rasante() { return rasante_.size() > 1 ? rasante_.data() : nullptr; }

  // The drawing of a section at pk: the comparison set's nearest section in blue, the
  // design set's in green with the segment `segmentoRojo` (index of its first vertex in
  // the profile, -1 none) red and the outer vertex of that side moved as `mover` says,
  // the axis mark, and the measured point (offset, height) when given. 0 when the design
  // set has no section there (the area stays cleared).
  struct RegCambioPerfil {
    int lado = -1;       // the side whose outer segment runs on the default slope; -1 none
    double talud = 0.0;  // that slope, rise per metre outward
  };
  int DibujarSeccionEn(double pk, const RegPunto3D* medido, const RegCambioPerfil& cambio);
  // Fills the drawing area with its background.
  void BorrarVista();

  std::vector<RegElementoEje> eje_;
  std::vector<RegVerticeRasante> rasante_;
  CConjuntoTransversales diseno_;
  CConjuntoTransversales comparacion_;
  std::string ficheroComparacion_;
};
