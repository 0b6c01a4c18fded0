// Entries attached to cost-sheet instances.
#include "feecalc32/copies/attached_entries.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

namespace kvi {

namespace {

using Array = std::vector<int32_t>;

// Columns of the source lines.
constexpr Spalte kSpalteSeiten{21, 5};          // page count of a copy
constexpr Spalte kSpalteBetragAuslage{17, 12};  // amount (sub-mode 1)
constexpr Spalte kSpalteBetragZeile{47, 12};    // amount (sub-mode 3)
constexpr Spalte kSpalteNummer{65, 15};         // record number
constexpr Spalte kSpalteNummerAlle{74, 15};     // record number (sub-mode 2)
// Columns of the summed lists.
constexpr Spalte kSpalteSummand{1, 10};        // integer summand (modes 2 and 5)
constexpr Spalte kSpalteSummandBetrag{1, 12};  // amount summand (mode 2)
constexpr Spalte kSpalteSummenNummer{12, 12};  // record number of a summed line (mode 5)

// The array an integer field carries; none for 0, a stale handle or another type.
const Array* ArrayImFeld(CKVI_Window* mask, int level, int field) {
  return FieldObject<Array>(mask, level, field);
}

// A handle for a new array; 0 for an empty one.
int32_t Tragen(Array array) {
  return array.empty() ? 0 : Carry(std::move(array));
}

// The attachment: its groups in order, each with its instance and record numbers.
struct Gruppe {
  int32_t instanz = 0;
  Array nummern;
};
using Zuordnung = std::vector<Gruppe>;

// Fields of one attachment at one mask level.
struct ZuordnungsFelder {
  int level;
  int nummern;  // GruppenNummern
  int gruppen;  // InstanzGruppen
  int anzahl;   // number of groups
  int gesamt;   // total number of entries
};

// Reads the two arrays and the number of groups. False when they disagree with each other: the
// group array must hold that many pairs, no count may be negative, and the counts must add up
// to the record numbers held.
bool ZuordnungLesen(CKVI_Window* mask, const ZuordnungsFelder& f, Zuordnung& zuordnung) {
  static const Array kLeer;
  const Array* nummern = ArrayImFeld(mask, f.level, f.nummern);
  const Array* gruppen = ArrayImFeld(mask, f.level, f.gruppen);
  if (!nummern) nummern = &kLeer;
  if (!gruppen) gruppen = &kLeer;
  int32_t anzahl = ReadLong(mask, f.level, f.anzahl);
  if (anzahl < 0 || gruppen->size() != 2 * static_cast<std::size_t>(anzahl)) return false;
  std::size_t naechste = 0;
  zuordnung.clear();
  for (int32_t g = 0; g < anzahl; ++g) {
    int32_t zahl = (*gruppen)[2 * g + 1];
    if (zahl < 0 || naechste + zahl > nummern->size()) return false;
    zuordnung.push_back({(*gruppen)[2 * g],
                         Array(nummern->begin() + naechste, nummern->begin() + naechste + zahl)});
    naechste += zahl;
  }
  return naechste == nummern->size();
}

// Stores the attachment in new arrays (none when it holds no entry) and releases the old ones;
// writes the number of groups and the total.
void ZuordnungSchreiben(CKVI_Window* mask, const ZuordnungsFelder& f, const Zuordnung& zuordnung) {
  Array nummern, gruppen;
  for (const Gruppe& g : zuordnung) {
    gruppen.push_back(g.instanz);
    gruppen.push_back(static_cast<int32_t>(g.nummern.size()));
    nummern.insert(nummern.end(), g.nummern.begin(), g.nummern.end());
  }
  int32_t anzahl = static_cast<int32_t>(zuordnung.size());
  int32_t gesamt = static_cast<int32_t>(nummern.size());
  if (gesamt == 0) {
    gruppen.clear();
    anzahl = 0;
  }
  int32_t hNummern = Tragen(std::move(nummern));
  int32_t hGruppen = Tragen(std::move(gruppen));
  ReplaceFieldObject(mask, f.level, f.nummern, hNummern);
  ReplaceFieldObject(mask, f.level, f.gruppen, hGruppen);
  WriteLong(mask, f.level, f.gesamt, gesamt);
  WriteLong(mask, f.level, f.anzahl, anzahl);
}

// Stores the attachment; a failed allocation of the new arrays is reported with 1000 and leaves
// the fields as they were.
int Speichern(CKVI_Window* mask, const ZuordnungsFelder& f, const Zuordnung& zuordnung) {
  try {
    ZuordnungSchreiben(mask, f, zuordnung);
  } catch (const std::bad_alloc&) {
    return Report(mask, kMsgNoMemory);
  }
  return kDone;
}

// The instance of the selected cost-sheet line, with `h` instances expected: 1 below 1 instance,
// 0 for an empty sheet.
int32_t InstanzDerAuswahl(const TListBox& blatt, int32_t h) {
  if (blatt.GetCount() == 0) return 0;
  if (h < 1) return 1;
  return InstanzNummer(blatt, blatt.GetSelIndex(), h);
}

// The attachment of modes 7 and 8 (all fields on the calling mask: 1 the cost-sheet list,
// 2 instances, 3 GruppenNummern, 4 InstanzGruppen, 5 total, 6 number of groups) and the
// instance of the selected line. `gelesen` is false when the list is missing or the arrays
// disagree with their counts.
struct AuswahlZuordnung {
  ZuordnungsFelder felder;
  Zuordnung zuordnung;
  int32_t instanz = 0;
  bool gelesen = false;

  AuswahlZuordnung(CKVI_Window* mask, const Args& args)
      : felder{0, args.Field(3), args.Field(4), args.Field(6), args.Field(5)} {
    FieldInfo info(mask, 0, args.Field(1));
    TListBox* blatt = info.List();
    if (!blatt) return;
    instanz = InstanzDerAuswahl(*blatt, ReadLong(mask, 0, args.Field(2)));
    gelesen = ZuordnungLesen(mask, felder, zuordnung);
  }
  int Speichern(CKVI_Window* mask) const { return kvi::Speichern(mask, felder, zuordnung); }
};

bool Enthaelt(const Array& nummern, long nummer) {
  return std::find(nummern.begin(), nummern.end(), nummer) != nummern.end();
}

}  // namespace

int InstanzNummer(const TListBox& liste, int zeile, int h, int* kopf) {
  const std::vector<std::string>& zeilen = liste.Items();
  if (zeile < 0 || zeile >= static_cast<int>(zeilen.size())) return 0;
  std::vector<int> koepfe;
  for (int i = 0; i < static_cast<int>(zeilen.size()) && static_cast<int>(koepfe.size()) < h; ++i)
    if (KostenBlattZeile(zeilen[i]).KennungIst(kennung::kInstanz)) koepfe.push_back(i);
  for (int i = zeile; i >= 0; --i) {
    auto at = std::find(koepfe.begin(), koepfe.end(), i);
    if (at != koepfe.end()) {
      if (kopf) *kopf = i;
      return static_cast<int>(at - koepfe.begin()) + 1;
    }
  }
  return 0;
}

long GanzzahlInSpalte(std::string_view zeile, Spalte spalte) {
  if (zeile.size() <= static_cast<std::size_t>(spalte.start)) return 0;
  return std::atol(std::string(zeile.substr(spalte.start, spalte.breite)).c_str());
}

double BetragInSpalte(std::string_view zeile, Spalte spalte) {
  if (zeile.size() <= static_cast<std::size_t>(spalte.start)) return 0;
  double wert = 0;
  StringToDouble(&wert, std::string(zeile.substr(spalte.start, spalte.breite)).c_str());
  return wert;
}

// Mode 1: attach the selected entries of a list to the instance of the selected cost-sheet line.
// Items: 1 sub-mode t (0 copies with pages, 1 amounts at 17, 2 all lines, 3 amounts at 47),
// 2 source list, 3 cost-sheet list (level -2 for t 0 and 1, else -1), 4 number of
// instances, 5 GruppenNummern, 6 InstanzGruppen, 7 number of groups, 8 total, 9 page or amount
// total.
int EintraegeZuordnen(CKVI_Window* mask, const Args& args) {
  long t = args.Long(1);
  int blattLevel = (t == 0 || t == 1) ? -2 : -1;
  FieldInfo quelleInfo(mask, 0, args.Field(2));
  FieldInfo blattInfo(mask, blattLevel, args.Field(3));
  TListBox* quelle = quelleInfo.List();
  TListBox* blatt = blattInfo.List();
  if (!quelle || !blatt) return kDone;

  long seiten = 0;
  int32_t instanz = 0;
  if (blatt->GetCount() > 0) {
    if (t == 0) seiten = ReadLong(mask, -1, args.Field(9));
    instanz = InstanzDerAuswahl(*blatt, ReadLong(mask, blattLevel, args.Field(4)));
  }

  std::vector<int> zeilen;
  if (t == 2) {
    zeilen.resize(quelle->GetCount());
    std::iota(zeilen.begin(), zeilen.end(), 0);
  } else {
    zeilen = SelectedLines(*quelle);
  }
  if (zeilen.empty()) return kDone;

  Array neu;
  double betrag = 0;
  for (int i : zeilen) {
    const std::string& zeile = quelle->Items()[i];
    neu.push_back(
        static_cast<int32_t>(GanzzahlInSpalte(zeile, t == 2 ? kSpalteNummerAlle : kSpalteNummer)));
    if (t == 0) seiten += GanzzahlInSpalte(zeile, kSpalteSeiten);
    if (t == 1) betrag += BetragInSpalte(zeile, kSpalteBetragAuslage);
    if (t == 3) betrag += BetragInSpalte(zeile, kSpalteBetragZeile);
  }

  ZuordnungsFelder felder{-1, args.Field(5), args.Field(6), args.Field(7), args.Field(8)};
  Zuordnung zuordnung;
  if (!ZuordnungLesen(mask, felder, zuordnung)) return kDone;
  // Entries of all lines (t = 2) join a group that the instance has already; the other kinds
  // always open a group of their own.
  auto gruppe = t == 2 ? std::find_if(zuordnung.begin(), zuordnung.end(),
                                      [&](const Gruppe& g) { return g.instanz == instanz; })
                       : zuordnung.end();
  if (gruppe != zuordnung.end())
    gruppe->nummern.insert(gruppe->nummern.end(), neu.begin(), neu.end());
  else
    zuordnung.push_back({instanz, std::move(neu)});

  if (int fehler = Speichern(mask, felder, zuordnung)) return fehler;
  if (t == 0) WriteLong(mask, -1, args.Field(9), static_cast<int32_t>(seiten));
  if (t == 1) WriteDouble(mask, -1, args.Field(9), betrag);
  if (t == 3) WriteDouble(mask, 0, args.Field(9), betrag);
  return kDone;
}

// Mode 2: the sum of a column over all lines of a list.
// Items: 1 list, 2 flag (not 0: integers of 10 characters at column 1 into an integer
// field; 0: amounts of 12 characters at column 1 written as text), 3 result field.
int SpaltenSumme(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  if (args.Long(2) != 0) {
    long summe = 0;
    for (const std::string& zeile : liste->Items())
      summe += GanzzahlInSpalte(zeile, kSpalteSummand);
    WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(summe));
  } else {
    double summe = 0;
    for (const std::string& zeile : liste->Items())
      summe += BetragInSpalte(zeile, kSpalteSummandBetrag);
    WriteText(mask, 0, args.Field(3), DoubleText(summe, 12, 2));
  }
  return kDone;
}

// Mode 5: the sum of the lines whose entry number is attached.
// Items: 1 list, 2 GruppenNummern, 3 its number of entries, 4 the sum (grows).
int ZugeordneteSumme(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  int32_t anzahl = ReadLong(mask, 0, args.Field(3));
  if (anzahl == 0) return kDone;
  const Array* nummern = ArrayImFeld(mask, 0, args.Field(2));
  if (!nummern || static_cast<std::size_t>(anzahl) != nummern->size()) return kDone;
  long summe = 0;
  int32_t treffer = 0;
  for (const std::string& zeile : liste->Items()) {
    if (treffer >= anzahl) break;
    long nummer = GanzzahlInSpalte(zeile, kSpalteSummenNummer);
    for (int32_t n : *nummern)
      if (n == nummer) {
        summe += GanzzahlInSpalte(zeile, kSpalteSummand);
        ++treffer;
      }
  }
  WriteLong(mask, 0, args.Field(4), static_cast<int32_t>(ReadLong(mask, 0, args.Field(4)) + summe));
  return kDone;
}

// Mode 6: remove the lines whose entry number is attached.
// Items: 1 kind k (where the record number of a line stands), 2 list, 3 GruppenNummern,
// 4 its number of entries (both on the parent's parent for k = 3, else on the parent).
int ZugeordneteEntfernen(CKVI_Window* mask, const Args& args) {
  static constexpr Spalte kNummerNachArt[] = {{65, 15}, {74, 15}, {100, 10}, {80, 12}, {80, 12}};
  static constexpr Spalte kSpalteBuchung{94, 8};
  static constexpr Spalte kSpalteBuchungsBetrag{41, 12};
  long k = args.Long(1);
  if (k < 0 || k > 4) return kDone;
  FieldInfo info(mask, 0, args.Field(2));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  int level = k == 3 ? -2 : -1;
  int32_t anzahl = ReadLong(mask, level, args.Field(4));
  if (anzahl == 0) return kDone;
  const Array* nummern = ArrayImFeld(mask, level, args.Field(3));
  if (!nummern || static_cast<std::size_t>(anzahl) != nummern->size()) return kDone;
  for (int i = 0; i < liste->GetCount();) {
    const std::string& zeile = liste->Items()[i];
    bool weg = Enthaelt(*nummern, GanzzahlInSpalte(zeile, kNummerNachArt[k]));
    // Payments of a posting that were booked without amount go as well.
    if (k == 1 && GanzzahlInSpalte(zeile, kSpalteBuchung) != 0 &&
        BetragInSpalte(zeile, kSpalteBuchungsBetrag) == 0)
      weg = true;
    if (weg)
      liste->DeleteString(i);  // the next line takes this index
    else
      ++i;
  }
  return kDone;
}

// Mode 7: drop the entries attached to the selected instance.
// Items (all on the calling mask): 1 cost-sheet list, 2 number of instances,
// 3 GruppenNummern, 4 InstanzGruppen, 5 total, 6 number of groups. The groups of the selected
// instance are dropped; the other groups keep their entries.
int GruppeEntfernen(CKVI_Window* mask, const Args& args) {
  AuswahlZuordnung a(mask, args);
  if (!a.gelesen) return kDone;
  std::erase_if(a.zuordnung, [&](const Gruppe& g) { return g.instanz == a.instanz; });
  return a.Speichern(mask);
}

// Mode 8: drop one entry attached to the selected instance.
// Items as mode 7, and 7 the record number to drop (text of up to 14 characters). A
// group of the selected instance with a single entry goes whole; otherwise the record number
// is taken out of the instance's group that holds it. A number the instance does not hold
// changes nothing.
int EintragEntfernen(CKVI_Window* mask, const Args& args) {
  AuswahlZuordnung a(mask, args);
  if (!a.gelesen) return kDone;
  Zuordnung& zuordnung = a.zuordnung;
  const int32_t instanz = a.instanz;

  std::vector<Zuordnung::iterator> eigene;
  for (auto g = zuordnung.begin(); g != zuordnung.end(); ++g)
    if (g->instanz == instanz) eigene.push_back(g);
  if (eigene.empty()) return kDone;
  if (eigene.size() == 1 && eigene.front()->nummern.size() == 1) {
    zuordnung.erase(eigene.front());
  } else {
    long nummer = std::atol(ReadText(mask, 0, args.Field(7), 15).c_str());
    bool entfernt = false;
    for (auto g : eigene) {
      auto at = std::find(g->nummern.begin(), g->nummern.end(), nummer);
      if (at == g->nummern.end()) continue;
      g->nummern.erase(at);
      if (g->nummern.empty()) zuordnung.erase(g);
      entfernt = true;
      break;
    }
    if (!entfernt) return kDone;
  }
  return a.Speichern(mask);
}

}  // namespace kvi
