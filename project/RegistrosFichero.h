// Record text files: the one access layer to the component files of a project
// that hold one record per line (bases, points, alignment, vertical alignment,
// superelevation, cross sections, field book, chainage values).
//
// Record lines. Files are read 255 characters at a time, so a longer line arrives
// in pieces and each piece counts as a line. A line is a record line when it holds
// at least 5 characters before its line end and does not begin with "*" (a
// comment). A last line without a line end is a record line like any other, for
// every reader and writer. Record n of bases, points and the field book is the n-th
// record line, from 0, that the kind's parser takes (a base line or a point line,
// RegistrosPuntos.h, or a reading), so that a header row or a line refused for a
// non-number moves no record; record n of the other kinds is the n-th record line.
// Every call reopens the file and counts from its first line.
//
// Writing. A record is formatted by its kind's formatter and written as it stands;
// a formatted line longer than 255 characters is refused (error box (2,8,4)) since
// it would read back as two records. Insertion and deletion rewrite the file whole
// and replace it atomically: a failed step returns 0 and leaves the file as it was.
//
// Results are 1 for success and 0 for failure unless stated. The small file
// operations and the binary records are in core/AccesoFicheros.h.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/AccesoFicheros.h"

// Record kinds.
constexpr int TIPO_FICHERO_TEXTO = -1;         // any line; deletion only
constexpr int TIPO_FICHERO_BASES = 0;          // RegBase
constexpr int TIPO_FICHERO_EJE = 1;            // RegElementoEje
constexpr int TIPO_FICHERO_RASANTE = 2;        // RegVerticeRasante
constexpr int TIPO_FICHERO_PERALTES = 3;       // RegPeralte
constexpr int TIPO_FICHERO_PUNTOS = 4;         // RegPunto
constexpr int TIPO_FICHERO_TRANSVERSALES = 5;  // RegPuntoTransversal
constexpr int TIPO_FICHERO_LECTURAS = 7;       // RegLectura
constexpr int TIPO_FICHERO_LONGITUDINAL = 8;   // RegPkValor

// Bytes of the buffer a record line is read into (255 characters and the zero).
constexpr int TAM_LINEA_REGISTRO = MAX_CARACTERES_LINEA_REGISTRO + 1;

// 1 when a line as read (at most 255 characters, with or without its line end) is a
// record line.
int EsLineaRegistro(const char* linea);

// The number of record lines; -1 when the file cannot be opened.
int ContarRegistros(const char* fichero);
// The number of records of the kind, as LeerRegistro counts them; -1 when the file cannot
// be opened.
int ContarRegistrosDeTipo(const char* fichero, int tipo);
// Record line n, with its line end when it has one, into linea (TAM_LINEA_REGISTRO
// bytes); 0 when the file has fewer record lines or cannot be opened.
int LeerLineaRegistro(char* linea, const char* fichero, int n);
// Reads record n into the caller's record of that kind. Points files with the
// extension "prn" or "csv" (any case) are parsed with LeerLineaPuntoPrnCsv. A kind
// outside the table leaves the record untouched and gives 1 once line n exists.
int LeerRegistro(const char* fichero, int tipo, void* registro, int n);

// The records of a kind read one after another, the file opened and read once: the n-th
// call of Siguiente gives what LeerRegistro gives for record n - 1. A reader that needs
// every record takes them here rather than reopening the file for each.
class CLectorRegistros {
 public:
  CLectorRegistros(const char* fichero, int tipo);
  ~CLectorRegistros();
  CLectorRegistros(const CLectorRegistros&) = delete;
  CLectorRegistros& operator=(const CLectorRegistros&) = delete;

  // False when the file could not be opened.
  bool Abierto() const;
  // The next record parsed into the caller's record of the kind: 1 when it parsed, 0 when
  // its parser rejected it (the record then holds what the parser left), -1 at the end of
  // the file.
  int Siguiente(void* registro);
  // Passes over the next record without parsing it: 1, or -1 at the end of the file.
  int Saltar();

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

// Appends the formatted record (a missing file is created; a last line without a
// line end is ended first). Kinds 0 to 5, 7 and 8.
int AnadirRegistro(const char* fichero, int tipo, const void* registro);
// Inserts a record keeping the file in the order of `comparar`; `tamano` is the size of
// the kind's record. A missing file is created with the one record. Kinds 0 to 5 and 8.
// Points keep the file's order: the new point's line is appended with the file's own line
// end and every byte before it stays as it was. Cross sections keep every line as it was and
// take the new vertex's line at its sorted place (project/ReescrituraTransversales.h); a
// file without a vertex is refused. The other kinds are written again from their records,
// sorted: comments and short lines go with the rewrite, and a file with a
// record line that the kind's parser rejects is refused (0, the file as it was), since that
// line would be lost.
int InsertarRegistro(const char* fichero, int tipo, int tamano, const void* registro,
                     int (*comparar)(const void*, const void*));
// Replaces record n by the record in one rewrite of the file, so that the file holds
// either the old record or the new one, never neither. Points: point n's line takes the
// new text in place and every other line stays as it stands. Kinds 0 to 3 and 8: the file
// is written again from its records, record n replaced, sorted with `comparar` (a file
// with a record line that the kind's parser rejects is refused, as by InsertarRegistro).
// 0 when the file has no record n or cannot be read or written; the file is then as it was.
int ReemplazarRegistro(const char* fichero, int tipo, int tamano, int n, const void* registro,
                       int (*comparar)(const void*, const void*));
// Deletes record n (modo TIPO_FICHERO_TEXTO: the n-th record line; a record kind: record
// n of that kind as LeerRegistro counts it; any other modo deletes nothing). Every other
// line stays. The copy goes to the scratch file "$$$" beside the file,
// which then replaces it. 0 when there is no record n; the file is then untouched.
int BorrarRegistro(const char* fichero, int n, int modo);
// The copy step of BorrarRegistro: origen into destino (replaced whole) without
// record n. 1 at the end of origen, also when it had no record n.
int CopiarSinRegistro(const char* origen, const char* destino, int n, int modo);

// 1 when the file holds a record with the key of `registro`: the name, without
// regard to case, for bases, points and the field book; the chainage, compared
// exactly, for alignment elements, vertices, superelevation and chainage values.
// `tamano` is not used. Any other kind gives 0.
int ExisteRegistroConClave(const char* fichero, int tipo, int tamano, const void* registro);

// ---------------------------------------------------------------------------------------
// Copying a file's lines through as text. A writer that changes a few records of a large
// file reads its bytes once and copies every other line as it stands (its line end, a
// byte-order mark and lines the parsers do not accept included), instead of parsing every
// line into a record and formatting it again.

// One line of a file's bytes as the record rules read it: the text [inicio, finTexto) of at
// most 255 characters and its line end [finTexto, fin) ("\n", "\r\n" or a lone "\r"; empty
// for the first pieces of a longer line and for a last line without one).
struct TrozoLinea {
  std::size_t inicio;
  std::size_t finTexto;
  std::size_t fin;
};

// Calls visitar for every line of the text in order, a byte-order mark at its start passed
// over, splitting them exactly as the readers of the record files do.
void RecorrerLineasTexto(const std::string& texto,
                         const std::function<void(const TrozoLinea&)>& visitar);
// The line as a reader gets it: its text and "\n" when it has a line end and room for it
// (TAM_LINEA_REGISTRO bytes at most).
void CopiarLineaLeida(char* linea, const std::string& texto, const TrozoLinea& trozo);
// A formatted line (ending in "\n") with the line end fin ("\r..." gives "\r\n").
std::string ConFinDeLinea(const char* lineaFormateada, const char* fin);
// Copies origen into destino (replaced whole, atomically), each line as it stands except
// where cambiar (given the line as a reader gets it, which it may modify) returns a text:
// an empty one leaves the line out, any other takes the line's place with the line's own
// line end. What cola returns (formatted lines) is added behind the last line. A null
// origen is a file without lines. 0 when origen cannot be read or destino written
// (destino is then as it was).
int CopiarLineasCambiando(
    const char* origen, const char* destino,
    const std::function<const std::string*(char*, const TrozoLinea&)>& cambiar,
    const std::function<std::string()>& cola);
// The line end the file uses ("\r\n" when its first line ends so, else "\n").
const char* FinDeLineaDeTexto(const std::string& texto);
