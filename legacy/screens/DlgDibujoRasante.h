// "Dibujo de Rasante": a vertical alignment file as a long section. The tangent polygon
// through the vertices (black) and the designed profile with its vertical curves sampled
// every metre (blue), heights multiplied by the chosen vertical exaggeration; the drawing
// always fills its area. A tap reads out the chainage, the true height and the grade there
// and, inside a vertical curve, the curve's parameter, tangent and fifth value.
//
// The opener builds it, sets the file (FijarFichero) and runs it; a file that is missing,
// unreadable or without a vertex closes the screen at once. The longitudinal-profile view
// uses an unshown instance for its profile (LeerFichero, AnadirLineas). The sampling is
// the road model's (roadmodel/DibujoRasante.h).
#pragma once

#include "instrument/DlgBase.h"
#include "planview/plano/VistaPlano.h"
#include "roadmodel/DibujoRasante.h"

// The exaggerations of the list, entry by entry.
constexpr int NUM_FACTORES_RASANTE = 5;
extern const int FACTORES_RASANTE[NUM_FACTORES_RASANTE];

class CDlgDibujoRasante : public CDlgBase {
 public:
  explicit CDlgDibujoRasante(CWnd* padre = nullptr);

  // The vertical alignment file (at most 255 characters); before the screen is shown.
  void FijarFichero(const char* ruta);
  // Reads the file's vertices and builds the height range and the profile; 1 when the
  // file gave at least one vertex, else 0 (no table).
  int LeerFichero();
  // The profile's chainage and height lists filled from the vertex table (appended).
  void CalcularPerfilRasante();
  // The samples of the curve of interior vertex i appended; 0 when the configuration
  // cannot be read.
  int MuestrearAcuerdoVertical(int i);
  // Highest and lowest height of the table (from -1e8 and 1e8).
  static void CalcularCotasExtremas(const RegVerticeRasante* tabla, int n, double* maxima,
                                    double* minima);
  // The tangent polygon (width 1, black) and the profile (width 2, blue) as line elements
  // of the plan, heights times the factor.
  void AnadirLineas(CVistaPlano* plano, int factor);
  // Rebuilds the drawing from the table and the profile and redraws it fitted.
  void Dibujar();

  // ---- What the opener and the tests read ----
  int NumVertices() const { return perfil.numVertices; }
  const RegVerticeRasante* Vertices() const { return perfil.vertices; }
  const RegDibujoRasante& Perfil() const { return perfil; }
  int Factor() const { return factor; }
  const CVistaPlano& Plano() const { return plano; }
  // The world point of a tap at that dialog pixel.
  RegPunto3D PuntoDeToque(CPoint punto) const;
  // The dialog pixel at a world point of the drawing (a chainage and an exaggerated height).
  CPoint PixelDePunto(double pk, double y) const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnDestroy() override;

 private:
  void MostrarRangos();
  void MostrarLecturaToque(const RegPunto3D& mundo);
  void Texto(int id, const char* texto);

  RegDibujoRasante perfil;  // path, vertex table, height range and profile lists
  int factor = 5;
  CVistaPlano plano;
};
