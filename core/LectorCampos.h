// A text file read line by line and split into fields at a set of separator
// characters. A field is a maximal run of characters that are not separators:
// separators at the start of a line are skipped and several in a row count as one,
// so a line never has empty fields.
#pragma once

#include <cstdio>

class CLectorCampos {
 public:
  // Opens the file for reading as text. `separadores` is not copied: it must outlive
  // the reader. errores is 1 when the file cannot be opened, else 0.
  CLectorCampos(const char* ruta, const char* separadores);
  ~CLectorCampos();
  CLectorCampos(const CLectorCampos&) = delete;
  CLectorCampos& operator=(const CLectorCampos&) = delete;

  // The next line (at most 255 characters; a longer one comes in pieces) without its
  // line end. 0 when there is no file or no further line (errores is then 1).
  int SiguienteLinea();
  // The next field of the current line, or null (errores raised by one) when the line
  // has no more fields. The text lives in the reader until the next line is read.
  char* SiguienteCampo();
  // The next field as a decimal integer (stopping at the first non-digit; no digits
  // give 0); 0 when there is no field.
  int LeerEntero(int* valor);
  // The next field as a decimal number; a field that is not a number leaves valor as it
  // was and still gives 1; 0 when there is no field.
  int LeerReal(double* valor);
  // The strict forms of the two above, for readers that must not take garbage as data:
  // 1 only when the whole field is a finite decimal number, or a decimal integer within
  // the range of int; else 0 with valor unchanged (a missing field raises errores).
  int LeerRealFinito(double* valor);
  int LeerEnteroEstricto(int* valor);
  // The next field copied into texto (room for 256 bytes); 0 when there is no field.
  int LeerTexto(char* texto);
  // The rest of the line from the current position as one field (room for 256 bytes).
  int LeerCampoSinSeparador(char* texto);
  // The number of fields of the current line; the reading position, lineaNueva and
  // errores are as they were, so the fields can then be read from where they stood.
  int ContarCampos();
  // The lines left up to the end of the file; the file is then closed.
  int ContarLineas();
  int Errores() const { return errores; }
  void Cerrar();

 private:
  FILE* fichero = nullptr;
  const char* separadores;
  int errores = 0;
  char linea[256];
  int lineaNueva = 0;
  int posicion = 0;  // where the next field search starts in linea
};
