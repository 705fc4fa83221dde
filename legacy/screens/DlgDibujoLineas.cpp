// "Dibujo de líneas": template resources/dialogos/DibujoLineas.rc.
#include "legacy/screens/DlgDibujoLineas.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "core/Textos.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "planview/plano/ElementoDibujo.h"
#include "resources/dialogos/DibujosAnteriores.h"

namespace {

// No eighth button; window and pan by two taps; a tap in information mode ends there.
const RegMarcoPlano MARCO_LINEAS = MarcoVistaPlano(IDC_AREA_LINEAS, {}, false, true, false);

// Appends the side letter to a code; a code that fills its room keeps its length.
void AnadirLetraLado(char* codigo, const char* letra) {
  const std::size_t n = std::strlen(codigo);
  // The test leaves room for the letter and the terminating zero. A code of TAM_CODIGO_SECCION - 2
  // characters still takes its letter, while one of TAM_CODIGO_SECCION - 1 has only the zero's
  // place left and stays as it is.
  if (n + 1 < TAM_CODIGO_SECCION) CopiarTextoEnCampo(codigo + n, TAM_CODIGO_SECCION - n, letra);
}

}  // namespace

CDlgDibujoLineas::CDlgDibujoLineas(CWnd* padre)
    : CDlgMarcoPlano(IDD_DIBUJO_LINEAS, padre, MARCO_LINEAS) {}

CDlgDibujoLineas::~CDlgDibujoLineas() = default;

void CDlgDibujoLineas::FijarRuta(const char* nueva) {
  // A null path is stored as an empty one, and snprintf cuts a longer path to the 255 characters
  // that fit before the zero.
  std::snprintf(ruta, sizeof ruta, "%s", nueva != nullptr ? nueva : "");
}

BOOL CDlgDibujoLineas::OnInitDialog() {
  CDlgMarcoPlano::OnInitDialog();
  EnlazarPlano();
  if (!modelo.Leer(ruta)) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  const CVectorBloques<RegPuntoSeccion>& puntos = modelo.puntos;
  if (puntos.ObtenerNumElementos() == 0) return TRUE;
  // Each chainage of the model goes in once, however many points its section has.
  // SonPksConsecutivos later takes neighbouring entries of this list as neighbouring sections.
  for (int i = 0; i < puntos.ObtenerNumElementos(); ++i)
    pks.AnadirSiNoExiste(puntos.ConsultarElementoExistente(i)->pk);
  CargarMapasBits();
  AgruparPorCodigo();
  return TRUE;
}

// ---- Grouping ---------------------------------------------------------------------------

void CDlgDibujoLineas::MarcarLadoCodigos() {
  // Every call appends again: a second pass over the same model would turn "BI" into "BII". It has
  // to run once per reading of the model, and AgruparPorCodigo already includes that run.
  for (int i = 0; i < modelo.puntos.ObtenerNumElementos(); ++i) {
    RegPuntoSeccion* p = modelo.puntos.ObtenerElementoExistente(i);
    // A code "B" at offset -3.5 becomes "BI" and at 3.5 "BD", so the two edges of a section fall
    // into different groups and are never joined across the axis.
    if (p->desplazamiento < 0) {
      AnadirLetraLado(p->codigo, "I");
    } else if (p->desplazamiento > 0) {
      AnadirLetraLado(p->codigo, "D");
    }
  }
}

void CDlgDibujoLineas::AgruparPorCodigo() {
  MarcarLadoCodigos();
  grupos.EliminarTodos();
  for (int i = 0; i < modelo.puntos.ObtenerNumElementos(); ++i) {
    const RegPuntoSeccion& p = *modelo.puntos.ConsultarElementoExistente(i);
    bool colocado = false;
    for (int g = 0; g < grupos.ObtenerNumElementos() && !colocado; ++g) {
      CVectorBloques<RegPuntoSeccion>* grupo = grupos.ObtenerElementoExistente(g);
      // The comparison below reads the group's first point, which an empty group does not have.
      if (grupo->ObtenerNumElementos() == 0) continue;
      if (strcasecmp(grupo->ConsultarElementoExistente(0)->codigo, p.codigo) != 0) continue;
      grupo->Anadir(p);
      colocado = true;
    }
    if (colocado) continue;
    CVectorBloques<RegPuntoSeccion> nuevo(128);
    // The point goes in before the group joins the list, so a group made here has a first point
    // for later comparisons.
    nuevo.Anadir(p);
    grupos.Anadir(nuevo);
  }
}

bool CDlgDibujoLineas::SonPksConsecutivos(double a, double b) const {
  const int n = pks.ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    const double entrada = *pks.ConsultarElementoExistente(i);
    // The early exit counts on ascending entries. With 0, 20 and 40 in the list, the pair 20, 40
    // is consecutive; for 0, 40 the first entry matches a but its follower is 20, and the walk
    // ends at 20.
    if (a < entrada) return false;
    if (a == entrada && i + 1 < n && b == *pks.ConsultarElementoExistente(i + 1)) return true;
  }
  return false;
}

// ---- Drawing ----------------------------------------------------------------------------

void CDlgDibujoLineas::Dibujar() {
  if (plano.dc == nullptr) return;
  plano.BorrarFondo();
  // The lines are built anew on each call, so the former ones must go first or they would pile up
  // with every repaint.
  plano.BorrarEntidades(1);
  // Every group is a line of its own, the first one too: a surveyor expects every code
  // of the model on the plan.
  for (int g = 0; g < grupos.ObtenerNumElementos(); ++g) {
    const CVectorBloques<RegPuntoSeccion>& grupo = *grupos.ConsultarElementoExistente(g);
    // The first group gets 10000, the third 30000.
    const int color = PASO_COLOR_LINEAS * (g + 1);
    for (int k = 0; k + 1 < grupo.ObtenerNumElementos(); ++k) {
      const RegPuntoSeccion& a = *grupo.ConsultarElementoExistente(k);
      const RegPuntoSeccion& b = *grupo.ConsultarElementoExistente(k + 1);
      // A code missing from a section leaves a gap in its line: with sections at 0, 20 and 40 and
      // the code only at 0 and 40, nothing is drawn between them.
      if (!SonPksConsecutivos(a.pk, b.pk)) continue;
      plano.elementos.Anadir(new (std::nothrow) CLineaDibujo(
          RegPunto3D{a.X, a.Y, 0}, RegPunto3D{b.X, b.Y, 0}, 1, color, 0, 1, 1));
    }
  }
  plano.Redibujar(1);
}
