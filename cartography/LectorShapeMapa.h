// CLectorShapeMapa: a shapefile (its main and index files; the attribute table is not
// read) as one layer of a map view, named after the file without folder or extension:
// a polyline per part of every arc or polygon shape (Z 0; a polygon's rings are drawn as
// their outlines), a point with an upright cross per vertex of every point shape (Z
// only from PointZ files). The file's shape type decides, not each shape's own; the
// other types (MultiPoint, the M types, MultiPatch) add nothing but the layer.
//
// The files are opened by device path through the platform, so that names match
// without case (parcelas.shp finds PARCELAS.SHP and its PARCELAS.SHX). The view's
// CargarShape creates the reader on its stack and calls Cargar for each shapefile of the
// project.
#pragma once

class CVistaMapaBase;
class CWnd;
class CProgressCtrl;

class CLectorShapeMapa {
 public:
  CLectorShapeMapa() = default;

  // 1 when the shapefile was read into the view (each call adds its entities again);
  // 0, the view unchanged, when it cannot be opened (or there is no view). A shape that
  // cannot be read is skipped. The dialog, control and progress bar are not used: the
  // caller shows which file it loads.
  int Cargar(const char* ruta, CVistaMapaBase* vista, CWnd* dialogo, int idControl,
             CProgressCtrl* progreso);
};
