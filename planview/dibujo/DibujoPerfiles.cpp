// The profile items of the drawing job: the longitudinal profile (9), the superelevation
// diagram (10), the surface profile along a line (12) and the vertical alignment (13).
// X is the chainage (or the distance along the line), Y the height times the view's
// drawing factor f; each profile gets its frame (MarcoPerfil.h).
#include <cmath>
#include <cstdio>
#include <string>

#include "cartography/LineasMapa.h"
#include "cartography/TextoMapa.h"
#include "core/AccesoFicheros.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "planview/dibujo/CapasDibujo.h"
#include "planview/dibujo/DlgProgresoDibujo.h"
#include "planview/dibujo/MarcoPerfil.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/DibujoRasante.h"
#include "roadmodel/Superficie.h"

namespace {

// Limits a lowest and a highest value start from.
constexpr double kInicioMinimo = 100000000.0;
constexpr double kInicioMaximo = -100000000.0;
constexpr int kColorPerfil = 94;
constexpr int kColorLineaRasante = 5;
// Height of the superelevation labels, metres.
constexpr double kAlturaTextoPeraltes = 2.0;

void Segmento(CVistaMapa& vista, const std::string& capa, double xa, double ya, double xb,
              double yb, COLORREF color) {
  auto* s = new CSegmentoMapa(RegPunto3D{xa, ya, 0.0}, RegPunto3D{xb, yb, 0.0});
  s->FijarColor(color);
  vista.AnadirEntidad(capa.c_str(), s);
}

void SegmentoIndice(CVistaMapa& vista, const std::string& capa, double xa, double ya, double xb,
                    double yb, int indice) {
  auto* s = new CSegmentoMapa(RegPunto3D{xa, ya, 0.0}, RegPunto3D{xb, yb, 0.0});
  s->FijarColorIndice(indice);
  vista.AnadirEntidad(capa.c_str(), s);
}

// The number in a cross-fall text; a text that is not a number reads as 0.
double NumeroDeTexto(const char* texto) {
  double valor = 0.0;
  return LeerNumeroDecimal(texto, &valor) ? valor : 0.0;
}

}  // namespace

// ---- Item 9: longitudinal profile ----

bool CDlgProgresoDibujo::DibujarPerfilLongitudinal() {
  char ruta[TAM_RUTA];
  // A missing file ends only this item; a file without records or unreadable, the drawing.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_LONGITUDINAL, g_RutaProyecto) != 1 ||
      ExisteFichero(ruta) != 1)
    return true;
  MostrarMensaje(0, 6, 77);
  double menor = kInicioMinimo, mayor = kInicioMaximo;
  const int n = ContarRegistros(ruta);
  if (n < 1) return false;
  // Read into a list: a file that grew since it was counted cannot overflow a table.
  CVectorBloques<RegPkValor> registros(1024);
  if (!LeerListaPkValor(&registros, ruta) || registros.ObtenerNumElementos() < 1) return false;
  const int m = registros.ObtenerNumElementos();
  for (int i = 0; i < m; ++i) {
    const double v = registros.ConsultarElementoExistente(i)->valor;
    if (v < menor) menor = v;
    if (v > mayor) mayor = v;
  }
  const std::string capa = NombreCapaDibujo(CAPA_DIBUJO_PERFIL);
  vista_->AsegurarCapa(capa.c_str());
  const double f = factor_;
  const double primero = registros.ConsultarElementoExistente(0)->pk;
  const double ultimo = registros.ConsultarElementoExistente(m - 1)->pk;
  DibujarMarcoPerfil(*vista_, primero, f * menor, ultimo, f * mayor, (mayor - menor) / 4.0,
                     (ultimo - primero) / 100.0, capa.c_str(), false);
  for (int i = 0; i + 1 < m; ++i) {
    const RegPkValor& a = *registros.ConsultarElementoExistente(i);
    const RegPkValor& b = *registros.ConsultarElementoExistente(i + 1);
    SegmentoIndice(*vista_, capa, a.pk, f * a.valor, b.pk, f * b.valor, kColorPerfil);
  }
  return true;
}

// ---- Item 10: superelevation ----

bool CDlgProgresoDibujo::DibujarPeraltes() {
  // The diagram is never exaggerated.
  MostrarMensaje(0, 9, 37);
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PERALTES, g_RutaProyecto) != 1 ||
      ExisteFichero(ruta) != 1)
    return true;
  double menor = kInicioMinimo, mayor = kInicioMaximo;
  const int n = ContarRegistros(ruta);
  if (n < 1) return false;
  CVectorBloques<RegPeralte> registros(1024);
  if (!LeerListaPeraltes(&registros, ruta) || registros.ObtenerNumElementos() < 1) return false;
  struct Peralte {
    double pk, izquierdo, derecho;
  };
  const int m = registros.ObtenerNumElementos();
  CVectorBloques<Peralte> lista(1024);
  for (int i = 0; i < m; ++i) {
    const RegPeralte& r = *registros.ConsultarElementoExistente(i);
    const Peralte p{r.pk, NumeroDeTexto(r.izquierdo), NumeroDeTexto(r.derecho)};
    lista.Anadir(p);
    menor = std::fmin(menor, std::fmin(p.izquierdo, p.derecho));
    mayor = std::fmax(mayor, std::fmax(p.izquierdo, p.derecho));
  }
  FijarRango(m);
  const std::string capa = NombreCapaDibujo(CAPA_DIBUJO_PERALTES);
  vista_->AsegurarCapa(capa.c_str());
  const double primero = lista.ConsultarElementoExistente(0)->pk;
  const double ultimo = lista.ConsultarElementoExistente(m - 1)->pk;
  DibujarMarcoPerfil(*vista_, primero, menor, ultimo, mayor, (mayor - menor) / 4.0,
                     (ultimo - primero) / 100.0, capa.c_str(), true);
  auto etiqueta = [&](double x, double y) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.0lf", y);
    auto* t = new CTextoMapa(RegPunto3D{x, y, 0.0}, texto);
    t->UsarAlturaMundo(true);
    t->FijarAlturaMundo(kAlturaTextoPeraltes);
    t->FijarColor(vista_->ObtenerColorPrimerPlano());
    vista_->AnadirEntidad(capa.c_str(), t);
  };
  for (int i = 0; i + 1 < m; ++i) {
    const Peralte& a = *lista.ConsultarElementoExistente(i);
    const Peralte& b = *lista.ConsultarElementoExistente(i + 1);
    // Only the changes are labelled.
    if (a.izquierdo != b.izquierdo) etiqueta(b.pk, b.izquierdo);
    if (a.derecho != b.derecho) etiqueta(b.pk, b.derecho);
    Segmento(*vista_, capa, a.pk, a.izquierdo, b.pk, b.izquierdo, RGB(255, 0, 0));
    Segmento(*vista_, capa, a.pk, a.derecho, b.pk, b.derecho, RGB(0, 0, 255));
    FijarPosicion(i);
  }
  return true;
}

// ---- Item 12: surface profile ----

void CDlgProgresoDibujo::DibujarPerfilSuperficie() {
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_SUPERFICIE, g_RutaProyecto) != 1) return;
  double menor = kInicioMinimo, mayor = kInicioMaximo;
  CSuperficie superficie;
  superficie.Leer(ruta);
  // The host wrote the line's world ends into the view's segment pixel fields.
  RegPunto3D a, b;
  vista_->ObtenerSegmentoPixeles(a, b);
  a.Z = b.Z = 0.0;
  CConjuntoPuntos3D perfil;
  superficie.Perfil(a, b, perfil);
  const std::string capa = NombreCapaDibujo(CAPA_DIBUJO_PERFIL_SUPERFICIE);
  vista_->AsegurarCapa(capa.c_str());
  const int n = perfil.NumPuntos();
  if (n == 0) return;
  const double f = factor_;
  // Each crossing at its own distance from A along the line.
  auto distancia = [&](int i) {
    const RegPunto3D& p = *perfil.Punto(i);
    return std::hypot(p.X - a.X, p.Y - a.Y);
  };
  const double largo = distancia(n - 1);
  bool anterior = false;
  double xAnterior = 0.0, yAnterior = 0.0;
  for (int i = 0; i < n; ++i) {
    double cota = 0.0;
    // A crossing without height breaks the line there.
    if (!superficie.CotaEnPunto(*perfil.Punto(i), &cota)) {
      anterior = false;
      continue;
    }
    menor = std::fmin(menor, cota);
    mayor = std::fmax(mayor, cota);
    const double x = distancia(i), y = f * cota;
    if (anterior) Segmento(*vista_, capa, xAnterior, yAnterior, x, y, RGB(0, 255, 0));
    anterior = true;
    xAnterior = x;
    yAnterior = y;
  }
  // No crossing had a height: no frame of the limits' starting values.
  if (menor > mayor) return;
  DibujarMarcoPerfil(*vista_, 0.0, f * menor, largo, f * mayor, 3.0 * (mayor - menor) / 4.0,
                     2.0 * largo / 100.0, capa.c_str(), false);
}

// ---- Item 13: vertical alignment ----

void CDlgProgresoDibujo::DibujarRasante() {
  char ruta[TAM_RUTA];
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_RASANTE, g_RutaProyecto) != 1) return;
  MostrarMensaje(0, 9, 36);
  RegDibujoRasante dibujo;
  InicializarDibujoRasante(&dibujo);
  CopiarTextoAcotado(dibujo.ruta, sizeof dibujo.ruta, ruta);
  CargarDibujoRasante(&dibujo);
  const std::string capa = NombreCapaDibujo(CAPA_DIBUJO_RASANTE);
  const double f = factor_;
  for (int i = 0; i + 1 < dibujo.numVertices; ++i) {
    const RegVerticeRasante& a = dibujo.vertices[i];
    const RegVerticeRasante& b = dibujo.vertices[i + 1];
    Segmento(*vista_, capa, a.pk, f * a.cota, b.pk, f * b.cota, RGB(0, 0, 0));
  }
  const int m = dibujo.pks.ObtenerNumElementos();
  for (int i = 0; i + 1 < m && i + 1 < dibujo.cotas.ObtenerNumElementos(); ++i)
    SegmentoIndice(*vista_, capa, *dibujo.pks.ConsultarElementoExistente(i),
                   f * *dibujo.cotas.ConsultarElementoExistente(i),
                   *dibujo.pks.ConsultarElementoExistente(i + 1),
                   f * *dibujo.cotas.ConsultarElementoExistente(i + 1), kColorLineaRasante);
  if (m < 1) return;
  const double primero = *dibujo.pks.ConsultarElementoExistente(0);
  const double ultimo = *dibujo.pks.ConsultarElementoExistente(m - 1);
  DibujarMarcoPerfil(*vista_, primero, f * dibujo.cotaMinima, ultimo, f * dibujo.cotaMaxima,
                     (dibujo.cotaMaxima - dibujo.cotaMinima) / 4.0, (ultimo - primero) / 100.0,
                     capa.c_str(), false);
}
