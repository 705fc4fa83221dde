// "Dibujo de líneas": the longitudinal lines of a road model in plan. The points that
// share a code on the same side of the axis are joined from one cross section to the
// next, each code line in its own colour; the zoom and pan commands of the plan-view
// frame, without a rubber band and without an information action. No menu opens it: the
// opener sets the road-model file's path; a file that cannot be read ends it at once with
// -2000.
#pragma once

#include "core/ListaRealesUnicos.h"
#include "core/VectorBloques.h"
#include "legacy/screens/DlgMarcoPlano.h"
#include "roadmodel/SeccionesCarretera.h"

// The colour number of the first code line; each following one adds as much.
constexpr int PASO_COLOR_LINEAS = 10000;

class CDlgDibujoLineas : public CDlgMarcoPlano {
 public:
  explicit CDlgDibujoLineas(CWnd* padre = nullptr);
  ~CDlgDibujoLineas() override;

  void FijarRuta(const char* ruta);

  // Appends "I" to the code of every point left of the axis and "D" right of it; points
  // on the axis keep theirs. Only the model in memory changes.
  void MarcarLadoCodigos();
  // After MarcarLadoCodigos, every point in model order into the first group whose first
  // point has its code (without case), or a new group.
  void AgruparPorCodigo();
  // True when a and b are consecutive entries of the chainage list (exact comparisons);
  // the walk stops at the first entry above a.
  bool SonPksConsecutivos(double a, double b) const;

  // ---- What tests read of the state ----
  int NumGrupos() const { return grupos.ObtenerNumElementos(); }
  const CVectorBloques<RegPuntoSeccion>& Grupo(int i) const {
    return *grupos.ConsultarElementoExistente(i);
  }
  int NumPks() const { return pks.ObtenerNumElementos(); }
  CSeccionesCarretera& Modelo() { return modelo; }
  CListaRealesUnicos& ListaPks() { return pks; }

 protected:
  BOOL OnInitDialog() override;
  void Dibujar() override;

 private:
  char ruta[256] = "";
  CSeccionesCarretera modelo;
  CListaRealesUnicos pks{128};
  CVectorBloques<CVectorBloques<RegPuntoSeccion>> grupos{128};
};
