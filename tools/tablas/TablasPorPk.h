// The editable tables of records keyed by chainage, each written back sorted after OK:
// the longitudinal profile (RegPkValor: chainage, value, text), superelevation
// (RegPeralte: chainage, left and right cross-fall texts; row action: standard crown) and
// one cross-section file (the vertices of a CConjuntoTransversales: chainage, offset,
// elevation, code). A cross-section table may also be built without a file: its caller
// puts the vertices of one section into `conjunto`, shows it and takes them back.
#pragma once

#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "tools/tablas/TablaRejilla.h"

class CTablaLongitudinal : public CTablaRegistros<RegPkValor> {
 public:
  CTablaLongitudinal() = default;
  explicit CTablaLongitudinal(const char* ficheroPerfil);

  // Every record of the file (a line that is none is passed over).
  void LeerRegistros();
  void MostrarTabla(bool modo);
  // After OK the records, sorted by chainage, then value, are written back into the file
  // (GrabarTablaEnFichero: every line that is no record stays as it stands). 1 when written
  // or when there was nothing to write; 0 after an error box (the file is then as it was).
  int Guardar();

  void FijarCelda(int fila, int columna, const char* texto) override;
  void AnadirFila() override;

 private:
  void DefinirColumnas();
};

class CTablaPeraltes : public CTablaRegistros<RegPeralte> {
 public:
  CTablaPeraltes() = default;
  explicit CTablaPeraltes(const char* ficheroPeraltes);

  // Every record of the file (a line that is none is passed over); a crown ("B", "P") is
  // read as -2.000 on both sides.
  void LeerRegistros();
  void MostrarTabla(bool modo);
  // After OK the records, sorted by chainage, are written back into the file
  // (GrabarTablaEnFichero: every line that is no record stays as it stands). 1 when written
  // or when there was nothing to write; 0 after an error box (the file is then as it was).
  int Guardar();

  void FijarCelda(int fila, int columna, const char* texto) override;
  void AnadirFila() override;
  // accion 0: the standard crown on both sides of the record.
  void EjecutarAccionFila(int fila, int accion) override;

 private:
  void DefinirColumnas();
};

class CTablaTransversales : public CTablaRejilla {
 public:
  // A table without file: the caller fills conjunto.vertices.
  CTablaTransversales();
  explicit CTablaTransversales(const char* ficheroTransversales);

  void LeerRegistros();
  void MostrarTabla(bool modo);
  // After OK the vertices, sorted by chainage then offset, are written into the file with
  // CConjuntoTransversales::Grabar, which keeps every line they do not change (a table
  // without file writes nothing). 1 when written or when there was nothing to write; 0
  // after an error box (the file is then as it was).
  int Guardar();

  void BorrarFila(int fila) override;
  void FijarCelda(int fila, int columna, const char* texto) override;
  void AnadirFila() override;
  unsigned char TieneFilas() override;

  CConjuntoTransversales conjunto;
  CVectorBloques<RegColumnaRejilla> columnas{128};
  CRejillaDll rejilla;
  char fichero[TAM_FICHERO_TABLA] = "";

 private:
  void DefinirColumnas();
};
