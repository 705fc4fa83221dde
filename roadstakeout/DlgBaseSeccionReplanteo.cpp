/*
 * Gives section screens the steps between a reading and its design point: the alignment is loaded
 * into eje_, the measured point is projected onto it as chainage and offset, and a chainage,
 * offset and elevation are turned back into a design point. Both points live in Grafico, where
 * SIN_VALOR_REPLANTEO in the coordinates marks one as unset. CargarEje has to succeed before
 * either conversion, since both read eje_.
 */
#include "roadstakeout/DlgBaseSeccionReplanteo.h"

#include "alignment/CalculosPk.h"
#include "alignment/PkDesplazamiento.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "project/Proyecto.h"
#include "roadstakeout/TablasCarretera.h"

namespace {

RegOpcionesReplanteo OpcionesSeccion(const RegPantallaSeccion& p) {
  RegOpcionesReplanteo o;
  o.titulo = p.titulo;
  o.idMedir = p.idMedir;
  o.idGrabar = p.idGrabar;
  o.idEstacion = p.idEstacion;
  o.idGuia1 = p.lineas[1];
  o.idGuia2 = p.lineas[2];
  for (int k = 0; k < 3; ++k) o.controlesFuente[k] = p.lineas[k];
  o.controlesFuente[3] = p.idEstacion;
  // The target is anywhere across the road: no height question, no turn to a point, no
  // station drawn in the section, no field-book record.
  o.preguntarAlturaCero = false;
  o.girarRobotizada = false;
  o.dibujarEstacion = false;
  o.preguntarLibro = false;
  o.esperaVistaMs = 500;
  o.tituloCodigo = {2, 2, 86};
  o.etiquetaCodigo = {2, 9, 107};
  return o;
}

}  // namespace

CDlgBaseSeccionReplanteo::CDlgBaseSeccionReplanteo(UINT plantilla,
                                                   const RegPantallaSeccion& pantalla,
                                                   CWnd* padre)
    : CDlgBaseReplanteo(plantilla, OpcionesSeccion(pantalla), padre), pantalla_(pantalla) {}

void CDlgBaseSeccionReplanteo::MostrarDatosObjetivo() {
  GetDlgItem(pantalla_.idMedir)->EnableWindow(TRUE);
  RegistrarPasoLectura();
}

void CDlgBaseSeccionReplanteo::CiclosPaso(bool conLectura, int sinLectura) {
  // The counter belongs to the screen's class and is reached by pointer, so ciclosMalos must be
  // set before the first step.
  int& cuenta = *pantalla_.ciclosMalos;
  if (conLectura) cuenta = 0;
  // The reset comes first, so empty cycles passed along with a reading still count. From 0,
  // sinLectura = 6 raises the count to 5 in five turns and clears the point on the sixth; the
  // count then stays at 5, and each further empty cycle clears again until a reading comes.
  for (int k = 0; k < sinLectura; ++k) {
    if (cuenta >= CICLOS_SIN_LECTURA_TOLERADOS) {
      BorrarPuntoMedido();
    } else {
      ++cuenta;
    }
  }
}

int CDlgBaseSeccionReplanteo::CargarEje(const RegMensaje& errorLectura) {
  char ruta[TAM_RUTA] = "";
  if (!ObtenerFicheroEje(ruta, 1)) return 0;
  // An empty table counts as a failed read, so a return of 1 means eje_ has at least one element.
  if (!LeerTablaEje(&eje_, ruta) || eje_.empty()) {
    MostrarMensajeError(ObtenerMensaje(errorLectura.f, errorLectura.g, errorLectura.i));
    return 0;
  }
  return 1;
}

int CDlgBaseSeccionReplanteo::PkDesplazamientoMedido(double* pk, double* desplazamiento) {
  RegElementoEje resultado{};
  if (!CalcularPkDesplazamiento(&Grafico.PuntoMedido, static_cast<int>(eje_.size()), eje_.data(),
                                &resultado, desplazamiento, 0, 0.0, 1, 1))
    return 0;
  *pk = resultado.pk;
  return 1;
}

void CDlgBaseSeccionReplanteo::FijarDisenoEnPk(double pk, double desplazamiento, double z) {
  RegPunto3D enPlanta{};
  double azimut = 0.0, radio = 0.0;
  if (CalcularPuntoEnPk(static_cast<int>(eje_.size()), eje_.data(), pk, desplazamiento, &enPlanta,
                        &azimut, &radio)) {
    // Only X and Y come from the alignment; the elevation is the caller's z.
    Grafico.PuntoDiseno = RegPunto3D{enPlanta.X, enPlanta.Y, z};
  } else {
    BorrarPuntoDiseno();
  }
}

void CDlgBaseSeccionReplanteo::BorrarPuntoDiseno() {
  Grafico.PuntoDiseno = RegPunto3D{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};
}

int CDlgBaseSeccionReplanteo::DisenoParaGrabar() {
  if (PuntoReplanteoDefinido(Grafico.PuntoDiseno)) return 1;
  MostrarAviso(ObtenerMensaje(2, 8, 46));
  return 0;
}

void CDlgBaseSeccionReplanteo::BorrarPuntoMedido() {
  Grafico.PuntoMedido = RegPunto3D{SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO, SIN_VALOR_REPLANTEO};
}

void CDlgBaseSeccionReplanteo::AvisarCalculo(const char* texto) {
  if (TrabajoContinuo()) {
    SetDlgItemText(pantalla_.idAviso, texto);
  } else {
    MostrarMensajeError(texto);
  }
}

void CDlgBaseSeccionReplanteo::VaciarLineas() {
  for (int id : pantalla_.lineas) SetDlgItemText(id, "");
}
