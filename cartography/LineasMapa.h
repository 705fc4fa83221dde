// Lines on the map: one straight segment between two points (CSegmentoMapa: measured
// lines, stake-out lines, the lines of a cross section, dashed lines of the project
// drawing) and an open polyline of any number of vertices (CPolilineaMapa: DXF lines,
// polylines, arcs and polygon rings, shapefile parts; the alignment polyline derives
// from it).
//
// A polyline does not hold its vertices: they go into the vertex pool of the view that
// shows it, and the polyline keeps the pool indexes of its first and last vertex. While
// one polyline receives vertices no other polyline of that view may receive any; a
// polyline that is no longer the last to have received vertices refuses more. Deleting
// polylines leaves their vertices in the pool, so indexes never move.
#pragma once

#include "cartography/EntidadMapa.h"

class CSegmentoMapa : public CEntidadMapa {
 public:
  // Both ends (0, 0, 0), solid.
  CSegmentoMapa();
  CSegmentoMapa(const RegPunto3D& inicio, const RegPunto3D& fin);

  void FijarInicio(const RegPunto3D& inicio);
  void FijarFin(const RegPunto3D& fin);
  void ObtenerExtremos(RegPunto3D& inicio, RegPunto3D& fin) const;
  // 0 solid, 1 dashed.
  void FijarEstiloPluma(int estilo) { estiloPluma_ = estilo; }
  int ObtenerEstiloPluma() const { return estiloPluma_; }

  void CalcularExtension() override;
  int ObtenerTipo() const override { return ENTIDAD_SEGMENTO; }
  void Dibujar(CVistaMapaBase& vista) override;
  // The nearer end (the end on equal distances), or the foot of the perpendicular when
  // it lies on the segment and nearer still.
  int PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D& consulta,
                      CVistaMapaBase& vista) override;
  // Both ends as named points; the one nearer the query (the end on equal distances) is
  // selected and described.
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 private:
  RegPunto3D inicio_;
  RegPunto3D fin_;
  int estiloPluma_;
};

class CPolilineaMapa : public CEntidadMapa {
 public:
  // No vertex: id -1, corners and indexes unset, the base extent (all 0).
  CPolilineaMapa();

  // Appends a vertex to the view's pool: 1. 0 (nothing added) when another polyline of
  // the view has received vertices since this one's last, or the pool cannot grow.
  int AnadirVertice(const RegPunto3D& p, CVistaMapaBase& vista);
  // -1 while the polyline has no vertex.
  int ObtenerIdPolilinea() const { return id_; }
  int NumeroVertices() const { return id_ < 0 ? 0 : ultimo_ - primero_ + 1; }
  int ObtenerPrimerIndice() const { return primero_; }
  int ObtenerUltimoIndice() const { return ultimo_; }

  // The rectangle of the vertices' x and y.
  void CalcularExtension() override;
  int ObtenerTipo() const override { return ENTIDAD_POLILINEA; }
  // Each segment whose box meets the window; nothing below two vertices, and nothing
  // for vertices the view's pool does not hold (a polyline shown by another view).
  void Dibujar(CVistaMapaBase& vista) override;
  // The nearest vertex or foot of a perpendicular on a segment; of equal candidates the
  // first met stays.
  int PuntoMasCercano(RegPunto3D& cercano, const RegPunto3D& consulta,
                      CVistaMapaBase& vista) override;
  // The vertices numbered from the end nearer to the query, the nearest selected, and
  // the plan length.
  int Describir(RegInfoEntidad& info, const RegPunto3D& consulta, CVistaMapaBase& vista) override;

 protected:
  // Vertices i and i + 1 of the pool when the view holds both: 1; else 0.
  static int LeerPar(CVistaMapaBase& vista, int i, RegPunto3D& a, RegPunto3D& b);

 private:
  int id_;
  RegPunto3D minimo_;
  RegPunto3D maximo_;
  int primero_;
  int ultimo_;
};
