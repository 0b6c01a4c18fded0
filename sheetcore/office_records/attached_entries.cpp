#include "sheetcore/office_records/attached_entries.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "common/gate.h"
#include "common/reporters.h"
#include "sheetcore/sheet_line/taken_once.h"

namespace kvi {

namespace {

using Array = std::vector<int32_t>;

// Columns of the summed lists.
constexpr Spalte kSpalteSummand{1, 10};        // integer summand
constexpr Spalte kSpalteSummandBetrag{1, 12};  // amount summand
constexpr Spalte kSpalteSummenNummer{12, 12};  // record number of a summed line
// A payment line of the removal (kind 1 of a family with `zahlungenOhneBetrag`).
constexpr Spalte kSpalteBuchung{94, 8};
constexpr Spalte kSpalteBuchungsBetrag{41, 12};

// The array an integer field carries; none for 0, a stale handle or another type.
const Array* ArrayImFeld(CKVI_Window* mask, int level, int field) {
  return FieldObject<Array>(mask, level, field);
}

// A handle for a new array; 0 for an empty one.
int32_t Tragen(Array array) {
  return array.empty() ? 0 : Carry(std::move(array));
}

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

// The instance of the selected cost-sheet line, with `h` instances expected: 1 below 1 instance,
// 0 for an empty sheet.
int32_t InstanzDerAuswahl(const TListBox& blatt, int32_t h, InstanzKopfTest istKopf) {
  if (blatt.GetCount() == 0) return 0;
  if (h < 1) return 1;
  return InstanzNummer(blatt, blatt.GetSelIndex(), h, nullptr, istKopf);
}

bool Enthaelt(const Array& nummern, long nummer) {
  return std::find(nummern.begin(), nummern.end(), nummer) != nummern.end();
}

}  // namespace

bool IstInstanzZeile(const KostenBlattZeile& zeile) {
  return zeile.KennungIst(kennung::kInstanz);
}

int InstanzNummer(const TListBox& liste, int zeile, int h, int* kopf, InstanzKopfTest istKopf) {
  const std::vector<std::string>& zeilen = liste.Items();
  if (zeile < 0 || zeile >= static_cast<int>(zeilen.size())) return 0;
  std::vector<int> koepfe;
  for (int i = 0; i < static_cast<int>(zeilen.size()) && static_cast<int>(koepfe.size()) < h; ++i)
    if (istKopf(KostenBlattZeile(zeilen[i]))) koepfe.push_back(i);
  for (int i = zeile; i >= 0; --i) {
    auto at = std::find(koepfe.begin(), koepfe.end(), i);
    if (at != koepfe.end()) {
      if (kopf) *kopf = i;
      return static_cast<int>(at - koepfe.begin()) + 1;
    }
  }
  return 0;
}

bool ZuordnungLesen(CKVI_Window* mask, const ZuordnungsFelder& f, Zuordnung& zuordnung) {
  static const Array kLeer;
  const Array* nummern = ArrayImFeld(mask, f.level, f.nummern);
  const Array* gruppen = ArrayImFeld(mask, f.level, f.gruppen);
  if (!nummern) nummern = &kLeer;
  if (!gruppen) gruppen = &kLeer;
  int32_t anzahl = MaskenKennzahl(mask, f.level, f.anzahl);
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

int ZuordnungSpeichern(CKVI_Window* mask, const ZuordnungsFelder& f, const Zuordnung& zuordnung) {
  try {
    ZuordnungSchreiben(mask, f, zuordnung);
  } catch (const std::bad_alloc&) {
    return Report(mask, kMsgNoMemory);
  }
  return kDone;
}

AuswahlZuordnung::AuswahlZuordnung(CKVI_Window* mask, const Args& args, InstanzKopfTest istKopf)
    : felder{0, args.Field(3), args.Field(4), args.Field(6), args.Field(5)} {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* blatt = info.List();
  if (!blatt) return;
  instanz = InstanzDerAuswahl(*blatt, MaskenKennzahl(mask, 0, args.Field(2)), istKopf);
  gelesen = ZuordnungLesen(mask, felder, zuordnung);
}

int EintraegeZuordnen(CKVI_Window* mask, const Args& args, const EintragsSpalten& spalten) {
  long t = args.Long(1);
  int blattLevel = (t == 0 || t == 1) ? -2 : -1;
  FieldInfo quelleInfo(mask, 0, args.Field(2));
  FieldInfo blattInfo(mask, blattLevel, args.Field(3));
  TListBox* quelle = quelleInfo.List();
  TListBox* blatt = blattInfo.List();
  if (!quelle) return ListeFehlt(mask, 2, 0, kFailedNegative);
  if (!blatt) return ListeFehlt(mask, 3, blattLevel, kFailedNegative);

  long seiten = 0;
  int32_t instanz = 0;
  if (blatt->GetCount() > 0) {
    if (t == 0) seiten = MaskenKennzahl(mask, -1, args.Field(9));
    instanz =
        InstanzDerAuswahl(*blatt, MaskenKennzahl(mask, blattLevel, args.Field(4)), spalten.istKopf);
  }

  std::vector<int> zeilen;
  if (t == 2) {
    zeilen.resize(quelle->GetCount());
    std::iota(zeilen.begin(), zeilen.end(), 0);
  } else {
    zeilen = SelectedLines(*quelle);
  }
  // Nothing to take: said so, where the call answered as done with nothing written and the
  // counts of the call before standing as its own.
  if (zeilen.empty())
    return Verweigern(mask,
                      t == 2 ? "Die Liste hat keinen Eintrag, der dem Kostenblatt zugeordnet "
                               "wird. Es wurde nichts geändert."
                             : "In der Liste ist kein Eintrag gewählt, der dem Kostenblatt "
                               "zugeordnet wird. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");

  // The attachment is kept in four fields of the parent: an item that names none of them, or
  // fields that disagree with each other, refuse the step (it answered done with nothing taken
  // and left the counts of the call before standing as its own).
  for (int posten = 5; posten <= 8; ++posten)
    if (!FieldInfo(mask, -1, args.Field(posten)))
      return Verweigern(mask,
                        "Posten " + std::to_string(posten) +
                            " des Aufrufs nennt kein Feld der Maske darüber. Es wurde nichts "
                            "geändert.",
                        kFailedNegative, "Fehler");
  ZuordnungsFelder felder{-1, args.Field(5), args.Field(6), args.Field(7), args.Field(8)};
  Zuordnung zuordnung;
  if (!ZuordnungLesen(mask, felder, zuordnung))
    return Verweigern(mask,
                      "Die Zuordnung der Einträge zu den Instanzen ist nicht lesbar (die Zahl "
                      "der Paare passt nicht zu ihren Nummern). Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  // An entry attached before, to this instance or another, is taken once: the sheet bills it
  // there already.
  std::vector<int32_t> zugeordnet;
  for (const Gruppe& g : zuordnung)
    zugeordnet.insert(zugeordnet.end(), g.nummern.begin(), g.nummern.end());
  Uebernommen schonZugeordnet = Uebernommen::AusNummern(zugeordnet);

  Array neu;
  double betrag = 0;
  for (int i : zeilen) {
    const std::string& zeile = quelle->Items()[i];
    const auto nummer =
        static_cast<int32_t>(ZeilenAnzahlVorn(zeile, t == 2 ? spalten.nummerAlle : spalten.nummer,
                                              "Die Nummer des Eintrags", kJedeNummer)
                                 .Wert());
    if (!schonZugeordnet.Nehmen(std::to_string(nummer))) continue;
    neu.push_back(nummer);
    if (t == 0) seiten += ZeilenAnzahl(zeile, spalten.seiten, "Die Zahl der Seiten").Wert();
    if (t == 1) betrag += ZeilenZahl(zeile, spalten.betrag1, "Der Betrag").Wert();
    if (t == 3) betrag += ZeilenZahl(zeile, spalten.betrag3, "Der Betrag").Wert();
  }
  if (neu.empty()) {
    NichtsNeuesMeldenText(mask,
                          "Die gewählten Einträge sind dem Kostenblatt bereits zugeordnet. Es "
                          "wurde nichts geändert.");
    return kDone;
  }
  // The sums go into fields of 32 bits and amounts: one beyond them refuses the step.
  if (t == 0) AnzahlPruefen(static_cast<double>(seiten), "Die Zahl der Seiten").Wert();
  ZahlPruefen(betrag, "Die Summe der Beträge").Wert();
  // Entries of all lines (t = 2) join a group that the instance has already; the other kinds
  // always open a group of their own.
  auto gruppe = t == 2 ? std::find_if(zuordnung.begin(), zuordnung.end(),
                                      [&](const Gruppe& g) { return g.instanz == instanz; })
                       : zuordnung.end();
  if (gruppe != zuordnung.end())
    gruppe->nummern.insert(gruppe->nummern.end(), neu.begin(), neu.end());
  else
    zuordnung.push_back({instanz, std::move(neu)});

  if (int fehler = ZuordnungSpeichern(mask, felder, zuordnung)) return fehler;
  if (t == 0) WriteLong(mask, -1, args.Field(9), static_cast<int32_t>(seiten));
  if (t == 1) WriteDouble(mask, -1, args.Field(9), betrag);
  if (t == 3) WriteDouble(mask, 0, args.Field(9), betrag);
  return kDone;
}

int SpaltenSumme(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0);
  if (args.Long(2) != 0) {
    double summe = 0;
    for (const std::string& zeile : liste->Items())
      summe += ZeilenAnzahl(zeile, kSpalteSummand, "Die Zahl", kJedeNummer).Wert();
    WriteLong(mask, 0, args.Field(3),
              static_cast<int32_t>(AnzahlPruefen(summe, "Die Summe", kJedeNummer).Wert()));
  } else {
    double summe = 0;
    for (const std::string& zeile : liste->Items())
      summe += ZeilenZahl(zeile, kSpalteSummandBetrag, "Der Betrag").Wert();
    if (const Einwand fehler =
            MaskenZahlSchreiben(mask, 0, args.Field(3), summe, "Die Summe", 2, 12))
      return AblehnungMelden(mask, *fehler);
  }
  return kDone;
}

int ZugeordneteSumme(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* liste = info.List();
  if (!liste) return ListeFehlt(mask, 1, 0);
  // The sum grows by the counts found: read on every way, so that with nothing attached it keeps
  // what stands in it as the sum of this call too.
  double summe = MaskenKennzahl(mask, 0, args.Field(4));
  int32_t anzahl = MaskenKennzahl(mask, 0, args.Field(3));
  if (anzahl == 0) return kDone;
  const Array* nummern = ArrayImFeld(mask, 0, args.Field(2));
  if (!nummern || static_cast<std::size_t>(anzahl) != nummern->size()) return kDone;
  int32_t treffer = 0;
  for (const std::string& zeile : liste->Items()) {
    if (treffer >= anzahl) break;
    const long nummer =
        ZeilenAnzahl(zeile, kSpalteSummenNummer, "Die Nummer des Eintrags", kJedeNummer).Wert();
    for (int32_t n : *nummern)
      if (n == nummer) {
        summe += ZeilenAnzahl(zeile, kSpalteSummand, "Die Zahl", kJedeNummer).Wert();
        ++treffer;
      }
  }
  WriteLong(mask, 0, args.Field(4),
            static_cast<int32_t>(AnzahlPruefen(summe, "Die Summe", kJedeNummer).Wert()));
  return kDone;
}

int ZugeordneteEntfernen(CKVI_Window* mask, const Args& args, const EintragsSpalten& spalten) {
  long k = args.Long(1);
  if (k < 0 || k > 4) return kDone;
  FieldInfo info(mask, 0, args.Field(2));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  int level = k == 3 ? -2 : -1;
  int32_t anzahl = MaskenKennzahl(mask, level, args.Field(4));
  if (anzahl == 0) return kDone;
  const Array* nummern = ArrayImFeld(mask, level, args.Field(3));
  if (!nummern || static_cast<std::size_t>(anzahl) != nummern->size()) return kDone;
  // A line whose numbers the gate refuses refuses the step (the guard puts the list back).
  RemoveListLines(*liste, [&](const std::string& zeile) {
    const auto nummer = [&](Spalte spalte) {
      return ZeilenAnzahlVorn(zeile, spalte, "Die Nummer des Eintrags", kJedeNummer).Wert();
    };
    // Payments of a posting that were booked without amount go as well.
    return Enthaelt(*nummern, nummer(spalten.auswahlNummer[k])) ||
           (k == 1 && spalten.zahlungenOhneBetrag && nummer(kSpalteBuchung) != 0 &&
            ZeilenZahl(zeile, kSpalteBuchungsBetrag, "Der Betrag").Wert() == 0);
  });
  return kDone;
}

int GruppeEntfernen(CKVI_Window* mask, const Args& args, InstanzKopfTest istKopf) {
  AuswahlZuordnung a(mask, args, istKopf);
  if (!a.gelesen) return kDone;
  std::erase_if(a.zuordnung, [&](const Gruppe& g) { return g.instanz == a.instanz; });
  return a.Speichern(mask);
}

}  // namespace kvi
