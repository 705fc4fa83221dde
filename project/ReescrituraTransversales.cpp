#include "project/ReescrituraTransversales.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/RegistrosFichero.h"

namespace {

constexpr char kBlancosReescritura[] = " \t\r\n";

// A strict order on doubles in which every NaN (a table cell typed "nan") comes last and
// equal to another NaN, so that the maps below always see a consistent order.
bool MenorReescritura(double a, double b) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb) return !na && nb;
  return a < b;
}

// A vertex as a line holds it, and its section key: chainage and offset.
struct ClaveVertice {
  double pk, desplazamiento, cota;
  std::string codigo;
  explicit ClaveVertice(const RegPuntoTransversal& p)
      : pk(p.pk), desplazamiento(p.desplazamiento), cota(p.cota), codigo(p.codigo) {}
};
struct MenorVertice {
  bool operator()(const ClaveVertice& a, const ClaveVertice& b) const {
    for (auto [x, y] : {std::pair{a.pk, b.pk}, std::pair{a.desplazamiento, b.desplazamiento},
                        std::pair{a.cota, b.cota}}) {
      if (MenorReescritura(x, y)) return true;
      if (MenorReescritura(y, x)) return false;
    }
    return a.codigo < b.codigo;
  }
};
struct MenorPosicion {
  bool operator()(const std::pair<double, double>& a, const std::pair<double, double>& b) const {
    if (MenorReescritura(a.first, b.first)) return true;
    if (MenorReescritura(b.first, a.first)) return false;
    return MenorReescritura(a.second, b.second);
  }
};

// 1 and the first field's value when the line's first field is a number.
bool PrimerCampoNumero(const char* linea, double* valor) {
  const char* c = linea + std::strspn(linea, kBlancosReescritura);
  const std::size_t largo = std::strcspn(c, kBlancosReescritura);
  if (largo == 0) return false;
  char campo[TAM_LINEA_TRANSVERSALES];
  std::memcpy(campo, c, largo);
  campo[largo] = '\0';
  return LeerNumeroDecimal(campo, valor) == 1;
}

// One physical line of the file as the vertex reader takes it.
struct LineaFichero {
  TrozoLinea trozo{};    // its bytes in the file's text
  bool vertice = false;  // the vertex reader takes it: a record of the file
  RegPuntoTransversal punto{};
  bool conPk = false;  // its first field is a number: a record line, taken or refused
  double pk = 0.0;
};

// What one rewrite works out from the file's text and the list before it writes.
struct Reescritura {
  const CVectorBloques<RegPuntoTransversal>& vertices;
  std::vector<LineaFichero> lineas;
  std::vector<int> lineaDeRegistro;  // the line of each record (vertex line), in file order
  std::vector<int> otras;            // the lines that are no vertex, in file order
  std::vector<int> otrasAntes;       // of each record, the lines that are no vertex before it
  std::vector<int> registroDe;       // the record that holds vertex i; -1 none (a new vertex)
  std::vector<bool> reemplaza;       // vertex i takes its record's line with its new text

  const RegPuntoTransversal& Vertice(int i) const {
    return *vertices.ConsultarElementoExistente(i);
  }
  int NumVertices() const { return vertices.ObtenerNumElementos(); }
  int NumRegistros() const { return static_cast<int>(lineaDeRegistro.size()); }
  const RegPuntoTransversal& Registro(int k) const {
    return lineas[static_cast<std::size_t>(lineaDeRegistro[static_cast<std::size_t>(k)])].punto;
  }
};

// The file's lines as the cross-section readers take them: whole, the first 255 characters
// of each looked at.
void LeerLineas(const std::string& texto, Reescritura& r) {
  r.lineas.clear();
  r.lineaDeRegistro.clear();
  r.otras.clear();
  r.otrasAntes.clear();
  RecorrerLineasTexto(
      texto,
      [&](const TrozoLinea& trozo) {
        LineaFichero l;
        l.trozo = trozo;
        const std::size_t visto =
            std::min<std::size_t>(trozo.finTexto - trozo.inicio, MAX_CARACTERES_LINEA_REGISTRO);
        char linea[TAM_LINEA_TRANSVERSALES];
        std::memcpy(linea, texto.data() + trozo.inicio, visto);
        linea[visto] = '\0';
        l.conPk = PrimerCampoNumero(linea, &l.pk);
        l.vertice = LeerLineaPuntoTransversal(&l.punto, linea) == 1;
        const int j = static_cast<int>(r.lineas.size());
        if (l.vertice) {
          r.lineaDeRegistro.push_back(j);
          r.otrasAntes.push_back(static_cast<int>(r.otras.size()));
        } else {
          r.otras.push_back(j);
        }
        r.lineas.push_back(l);
      },
      LINEAS_ENTERAS);
}

// Which record holds which vertex: the same vertex first, then one with its chainage and
// offset (equal ones in turn, in file and list order).
void Emparejar(Reescritura& r) {
  r.registroDe.assign(static_cast<std::size_t>(r.NumVertices()), -1);
  r.reemplaza.assign(static_cast<std::size_t>(r.NumVertices()), false);
  std::vector<bool> tomado(static_cast<std::size_t>(r.NumRegistros()), false);
  std::map<ClaveVertice, std::deque<int>, MenorVertice> iguales;
  for (int i = 0; i < r.NumVertices(); ++i) iguales[ClaveVertice(r.Vertice(i))].push_back(i);
  for (int k = 0; k < r.NumRegistros(); ++k) {
    auto it = iguales.find(ClaveVertice(r.Registro(k)));
    if (it == iguales.end() || it->second.empty()) continue;
    r.registroDe[static_cast<std::size_t>(it->second.front())] = k;
    tomado[static_cast<std::size_t>(k)] = true;
    it->second.pop_front();
  }
  std::map<std::pair<double, double>, std::deque<int>, MenorPosicion> enSuSitio;
  for (int i = 0; i < r.NumVertices(); ++i)
    if (r.registroDe[static_cast<std::size_t>(i)] < 0)
      enSuSitio[{r.Vertice(i).pk, r.Vertice(i).desplazamiento}].push_back(i);
  for (int k = 0; k < r.NumRegistros(); ++k) {
    if (tomado[static_cast<std::size_t>(k)]) continue;
    auto it = enSuSitio.find({r.Registro(k).pk, r.Registro(k).desplazamiento});
    if (it == enSuSitio.end() || it->second.empty()) continue;
    const std::size_t i = static_cast<std::size_t>(it->second.front());
    r.registroDe[i] = k;
    r.reemplaza[i] = true;
    it->second.pop_front();
  }
}

// The place of new vertex i among the lines that are no vertex between the records that the
// vertices before and after it take (`desde`, `entre` of them in r.otras), as
// GrabarFilasEnFichero counts them: beside the vertex of its own section (the one after it,
// else the one before), a section of its own just before the next section's vertex, or just
// after the file's last vertex; never on the wrong side of a refused record's chainage.
int Hueco(const Reescritura& r, int i, int despues, std::size_t desde, std::size_t entre) {
  const double pk = r.Vertice(i).pk;
  std::size_t hueco;
  if (despues >= 0 && r.Vertice(despues).pk == pk) {
    hueco = entre;
  } else if (i > 0 && r.Vertice(i - 1).pk == pk) {
    hueco = 0;
  } else {
    hueco = despues >= 0 ? entre : 0;
  }
  std::size_t minimo = 0, maximo = entre;
  for (std::size_t k = 0; k < entre; ++k) {
    const LineaFichero& l = r.lineas[static_cast<std::size_t>(r.otras[desde + k])];
    if (!l.conPk) continue;
    if (MenorReescritura(pk, l.pk)) {
      maximo = std::min(maximo, k);
    } else {
      minimo = k + 1;
    }
  }
  return static_cast<int>(minimo <= maximo ? std::clamp(hueco, minimo, maximo) : minimo);
}

// The file's text with its vertex lines in the list's order, for a file whose vertex lines
// hold the list's vertices in another order (a file out of order, sorted by its writer). A
// comment is about the vertex after it: each vertex line that holds a vertex moves with the
// lines before it back to the one before it that holds one (or to the first vertex line);
// the lines before the first vertex line stay at the head, those after the last vertex line
// that holds one at the end. false when the file is in the list's order already.
bool OrdenarComoLista(const std::string& texto, const Reescritura& r, std::string* ordenado) {
  std::vector<int> enLista;  // the records that hold a vertex, in list order
  for (int k : r.registroDe)
    if (k >= 0) enLista.push_back(k);
  if (std::is_sorted(enLista.begin(), enLista.end())) return false;
  std::vector<bool> tomado(static_cast<std::size_t>(r.NumRegistros()), false);
  for (int k : enLista) tomado[static_cast<std::size_t>(k)] = true;
  // The first line that moves with each record that holds a vertex; then the tail's first.
  std::vector<int> desde(static_cast<std::size_t>(r.NumRegistros()), 0);
  int inicio = r.lineaDeRegistro[0];
  for (int k = 0; k < r.NumRegistros(); ++k) {
    if (!tomado[static_cast<std::size_t>(k)]) continue;
    desde[static_cast<std::size_t>(k)] = inicio;
    inicio = r.lineaDeRegistro[static_cast<std::size_t>(k)] + 1;
  }
  const std::string fin = FinDeLineaDeTexto(texto);
  const TrozoLinea& ultima = r.lineas.back().trozo;
  const bool sinFinal = ultima.fin == ultima.finTexto;        // the last line has no line end
  ordenado->assign(texto, 0, r.lineas.front().trozo.inicio);  // a byte-order mark
  auto poner = [&](int primera, int trasUltima) {
    for (int j = primera; j < trasUltima; ++j) {
      const TrozoLinea& t = r.lineas[static_cast<std::size_t>(j)].trozo;
      ordenado->append(texto, t.inicio, t.fin - t.inicio);
      if (t.fin == t.finTexto) *ordenado += fin;
    }
  };
  poner(0, r.lineaDeRegistro[0]);
  for (int k : enLista)
    poner(desde[static_cast<std::size_t>(k)], r.lineaDeRegistro[static_cast<std::size_t>(k)] + 1);
  poner(inicio, static_cast<int>(r.lineas.size()));
  // A file that ended without a line end still does.
  if (sinFinal && ordenado->size() >= fin.size() &&
      ordenado->compare(ordenado->size() - fin.size(), fin.size(), fin) == 0)
    ordenado->resize(ordenado->size() - fin.size());
  return true;
}

// The list as the rows of the file's table, in list order.
std::vector<FilaTabla> Filas(const Reescritura& r) {
  const int n = r.NumVertices();
  // The records of the vertices that have one, in file order: the places they fill in order.
  std::vector<int> lugares;
  for (int k : r.registroDe)
    if (k >= 0) lugares.push_back(k);
  std::sort(lugares.begin(), lugares.end());
  std::vector<int> siguienteLeido(static_cast<std::size_t>(n) + 1, -1);
  for (int i = n - 1; i >= 0; --i)
    siguienteLeido[static_cast<std::size_t>(i)] =
        r.registroDe[static_cast<std::size_t>(i)] >= 0
            ? i
            : siguienteLeido[static_cast<std::size_t>(i) + 1];
  auto formateada = [](const RegPuntoTransversal& v) {
    char linea[TAM_LINEA_FORMATEADA];
    FormatearPuntoTransversal(linea, &v);
    return std::string(linea);
  };
  std::vector<FilaTabla> filas;
  filas.reserve(static_cast<std::size_t>(n));
  std::size_t leidas = 0;  // the rows with a record so far
  for (int i = 0; i < n; ++i) {
    const int k = r.registroDe[static_cast<std::size_t>(i)];
    if (k >= 0) {
      ++leidas;
      filas.push_back(
          {k, r.reemplaza[static_cast<std::size_t>(i)] ? formateada(r.Vertice(i)) : ""});
      continue;
    }
    FilaTabla fila{FILA_NUEVA, formateada(r.Vertice(i))};
    if (r.NumRegistros() > 0) {
      // The lines between the place of the row before (the first record when none) and that
      // of the row after (the file's end when none).
      const std::size_t base = leidas > 0 ? static_cast<std::size_t>(lugares[leidas - 1]) : 0;
      const std::size_t desde = static_cast<std::size_t>(r.otrasAntes[base]);
      const std::size_t hasta =
          leidas < lugares.size()
              ? static_cast<std::size_t>(r.otrasAntes[static_cast<std::size_t>(lugares[leidas])])
              : r.otras.size();
      fila.hueco =
          Hueco(r, i, siguienteLeido[static_cast<std::size_t>(i) + 1], desde, hasta - desde);
    }
    filas.push_back(fila);
  }
  return filas;
}

}  // namespace

int ReescribirFicheroTransversales(const char* fichero,
                                   const CVectorBloques<RegPuntoTransversal>& vertices,
                                   const std::vector<std::string>& comentarios) {
  if (!fichero || !*fichero) return 0;
  if (!platform::FileExists(fichero))
    return GrabarFicheroTransversales(fichero, vertices, comentarios);
  std::string texto;
  if (!platform::ReadFileContents(fichero, &texto)) return 0;
  Reescritura r{vertices, {}, {}, {}, {}, {}, {}};
  LeerLineas(texto, r);
  Emparejar(r);
  // A file out of order is written from its lines put in the list's order: the save then
  // finds each vertex's line in its place.
  std::string ordenado;
  if (OrdenarComoLista(texto, r, &ordenado)) {
    texto.swap(ordenado);
    LeerLineas(texto, r);
    Emparejar(r);
  }
  // The table's reader answers from the lines read above: the save walks the same bytes,
  // line by line in the same order.
  std::size_t linea = 0;
  const RegistroDeLinea registroDe = [&r, &linea](char*, std::string* formateado) {
    if (linea >= r.lineas.size()) return false;
    const LineaFichero& l = r.lineas[linea++];
    if (!l.vertice) return false;
    if (formateado) {
      char texto[TAM_LINEA_FORMATEADA];
      FormatearPuntoTransversal(texto, &l.punto);
      *formateado = texto;
    }
    return true;
  };
  return GrabarFilasEnTexto(texto, fichero, r.NumRegistros(), registroDe, Filas(r), LINEAS_ENTERAS,
                            true);
}
