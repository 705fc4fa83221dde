/*
 * Edits one or two observation records held as copies. EstablecerLecturas must run before the
 * dialog opens, because OnInitDialog fills the labels and fields from those copies once.
 * MostrarCara keeps what it showed for each value, and DoDataExchange hands that back to
 * LeerValorLectura when it reads the fields. Results are gathered in local records and reach the
 * members only when every field was accepted, so after a rejected entry the accessors still return
 * the earlier data.
 */
#include "collection/DlgLecturaEstacion.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/LecturasLevantamiento.h"

// Gives both records a defined content from the start, since EstablecerLecturas skips a null
// direct record and copies the reverse one only when it is present.
CDlgLecturaEstacion::CDlgLecturaEstacion(CWnd* padre) : CDlgBase(IDD_LECTURA_ESTACION, padre) {
  LimpiarLectura(&directa_);
  LimpiarLectura(&inversa_);
}

void CDlgLecturaEstacion::EstablecerLecturas(const RegLectura* lectura, const RegLectura* segunda,
                                             int haySegunda) {
  if (lectura) directa_ = *lectura;
  // Normalised to 0 or 1, and 1 needs both the flag and the pointer: a flag of 5 with a record
  // gives 1, with a null pointer 0. The rest of the class can then test haySegunda_ alone before
  // it uses inversa_.
  haySegunda_ = haySegunda && segunda ? 1 : 0;
  if (haySegunda_) inversa_ = *segunda;
}

// Fills both the controls and *cara from the same values. The two must stay in step, because
// DoDataExchange later passes the kept value along with the control it was shown in.
void CDlgLecturaEstacion::MostrarCara(const RegLectura& lectura, Cara* cara, int idHz, int idV,
                                      int idDistancia, int idAltura) {
  cara->hz = MostrarAnguloLectura(lectura.hz);
  cara->v = MostrarAnguloLectura(lectura.v);
  cara->distancia = MostrarLongitudLectura(lectura.distancia);
  cara->alturaPrisma = MostrarLongitudLectura(lectura.alturaPrisma);
  SetDlgItemText(idHz, cara->hz.texto.c_str());
  SetDlgItemText(idV, cara->v.texto.c_str());
  SetDlgItemText(idDistancia, cara->distancia.texto.c_str());
  SetDlgItemText(idAltura, cara->alturaPrisma.texto.c_str());
}

BOOL CDlgLecturaEstacion::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 86));
  CDlgBase::OnInitDialog();
  // The readings of both faces are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_HZ, IDC_V, IDC_DISTANCIA, IDC_ALTURA_PRISMA, IDC_HZ_INVERSO,
                               IDC_V_INVERSO, IDC_DISTANCIA_INVERSA, IDC_ALTURA_PRISMA_INVERSA});
  SetDlgItemText(IDC_TITULO_CODIGO_REF, ObtenerMensaje(0, 6, 49));
  SetDlgItemText(IDC_GRUPO_DIRECTA, ObtenerMensaje(0, 6, 64));
  SetDlgItemText(IDC_GRUPO_INVERSA, ObtenerMensaje(0, 6, 65));
  // Each row holds the direct label, the reverse label and the number of the catalogue text that
  // both share; the first row puts text 61 on the two horizontal angle labels.
  const int titulos[][3] = {{IDC_TITULO_HZ_D, IDC_TITULO_HZ_I, 61},
                            {IDC_TITULO_V_D, IDC_TITULO_V_I, 62},
                            {IDC_TITULO_DIST_D, IDC_TITULO_DIST_I, 63},
                            {IDC_TITULO_PRISMA_D, IDC_TITULO_PRISMA_I, 58}};
  for (const auto& t : titulos) {
    SetDlgItemText(t[0], ObtenerMensaje(0, 6, t[2]));
    SetDlgItemText(t[1], ObtenerMensaje(0, 6, t[2]));
  }
  char texto[320];
  std::snprintf(texto, sizeof texto, "%s %s", ObtenerMensaje(0, 6, 66), directa_.estacion);
  SetDlgItemText(IDC_ETIQUETA_ESTACION_REF, texto);
  std::snprintf(texto, sizeof texto, "%s %s", ObtenerMensaje(0, 6, 67), directa_.nombre);
  SetDlgItemText(IDC_ETIQUETA_NOMBRE_REF, texto);
  SetDlgItemText(IDC_CODIGO, directa_.codigo);
  MostrarCara(directa_, &caraDirecta_, IDC_HZ, IDC_V, IDC_DISTANCIA, IDC_ALTURA_PRISMA);
  if (haySegunda_) {
    MostrarCara(inversa_, &caraInversa_, IDC_HZ_INVERSO, IDC_V_INVERSO, IDC_DISTANCIA_INVERSA,
                IDC_ALTURA_PRISMA_INVERSA);
  }
  circuloInverso_ = haySegunda_;
  // The box only tells whether a reverse record was handed over; DoDataExchange does not read it
  // back. Without that record the four reverse fields are disabled.
  CheckDlgButton(IDC_CIRCULO_INVERSO, circuloInverso_ ? BST_CHECKED : BST_UNCHECKED);
  for (int id : {IDC_HZ_INVERSO, IDC_V_INVERSO, IDC_DISTANCIA_INVERSA, IDC_ALTURA_PRISMA_INVERSA})
    GetDlgItem(id)->EnableWindow(haySegunda_ ? TRUE : FALSE);
  return TRUE;
}

void CDlgLecturaEstacion::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // Working copies, so that acceptance is all or nothing: a good horizontal angle followed by a
  // rejected distance changes neither member record.
  RegLectura directa = directa_, inversa = inversa_;
  // The flag after the control is true for angles and false for lengths.
  LeerValorLectura(dx, IDC_HZ, true, caraDirecta_.hz, 2, 6, 32, &directa.hz);
  LeerValorLectura(dx, IDC_V, true, caraDirecta_.v, 2, 6, 33, &directa.v);
  LeerValorLectura(dx, IDC_DISTANCIA, false, caraDirecta_.distancia, 2, 6, 34, &directa.distancia);
  LeerValorLectura(dx, IDC_ALTURA_PRISMA, false, caraDirecta_.alturaPrisma, 2, 6, 35,
                   &directa.alturaPrisma);
  if (haySegunda_) {
    // The reverse horizontal angle and target height report the direct ones' texts.
    LeerValorLectura(dx, IDC_HZ_INVERSO, true, caraInversa_.hz, 2, 6, 32, &inversa.hz);
    LeerValorLectura(dx, IDC_V_INVERSO, true, caraInversa_.v, 2, 6, 37, &inversa.v);
    LeerValorLectura(dx, IDC_DISTANCIA_INVERSA, false, caraInversa_.distancia, 2, 6, 38,
                     &inversa.distancia);
    LeerValorLectura(dx, IDC_ALTURA_PRISMA_INVERSA, false, caraInversa_.alturaPrisma, 2, 6, 35,
                     &inversa.alturaPrisma);
  }
  // Ends the pass that fills the controls, where there is nothing to store, and also a reading
  // pass in which some value was rejected.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Read only once the numbers are accepted, and into the direct record alone; the reverse record
  // keeps the code it came with.
  LeerCodigoLectura(dx, IDC_CODIGO, directa.codigo);
  if (dx->Failed()) return;
  // The only place where edits reach the members, after the last check that can fail.
  directa_ = directa;
  if (haySegunda_) inversa_ = inversa;
}
