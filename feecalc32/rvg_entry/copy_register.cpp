#include "feecalc32/rvg_entry/copy_register.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/gate.h"
#include "common/record_numbers.h"
#include "common/table_names.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/sheet/share_lines.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "feecalc32/sheet_functions/sheet_functions.h"
#include "winapi/guarded_call.h"

namespace kvi {

using funktion::Listenzeile;
using funktion::ListenzeileErsetzen;

const std::array<KopienArt, 9> kKopienArten = {{
    {2, "Nr. 7000, 1a VV  (aus Behörden-/Gerichtsakten)", "7000 1a    ", "1a ", 0, 0},
    {4, "Nr. 7000, 1b VV  (an Gegner, weitere Beteiligte)", "7000 1b    ", "1b ", 2, 1},
    {8, "Nr. 7000, 1c VV  (an Auftraggeber)", "7000 1c    ", "1c ", 4, 2},
    {16, "Nr. 7000, 1d VV  (an Dritte)", "7000 1d    ", "1d ", 6, 3},
    {32, "Nr. 7000, 2  VV", "7000 2     ", "2  ", 8, -1},
    {128, "Nr. 7000, 1a VV - farbig (aus Behörden-/Gerichtsakten)", "7000 1a (f)", "1af", 1, 4},
    {256, "Nr. 7000, 1b VV - farbig (an Gegner, weitere Beteiligte)", "7000 1b (f)", "1bf", 3, 5},
    {512, "Nr. 7000, 1c VV - farbig (an Auftraggeber)", "7000 1c (f)", "1cf", 5, 6},
    {1024, "Nr. 7000, 1d VV - farbig (an Dritte)", "7000 1d (f)", "1df", 7, 7},
}};

const KopienArt* KopienArtVon(long art) {
  for (const KopienArt& k : kKopienArten)
    if (k.art == art) return &k;
  return nullptr;
}

const KopienArt* KopienArtMitCode(std::string_view code) {
  for (const KopienArt& k : kKopienArten)
    if (k.code == code) return &k;
  return nullptr;
}

namespace {

constexpr std::size_t kRegisterPuffer = 201;  // a line of a copy list, read with its NUL
constexpr int kGruppen = 9;
constexpr int kSummenBreite = 10;
constexpr std::size_t kNeueZeile = 100;  // a register line entered here
constexpr Spalte kListenArt{60, 4};      // a line of the kind list: its bit value
constexpr Spalte kArtDerAuswahl{70, 5};  // the kind of a line of the record list of mode 6
constexpr int kMarkenText = 8;           // positions of the mark text: 1a .. 1d, their colour

// The kinds that the threshold test of mode 4 counts: 1b, and 1c with the colour kinds of 1b and
// 1c.
constexpr long kArt1b = 4;
constexpr long kArt1c = 8;
constexpr long kArt1bFarbig = 256;
constexpr long kArt1cFarbig = 512;

// Nr. 7000 1b and 1c VV: the first 100 pages of these groups (and of their colour kinds) are free.
constexpr long kFreieSeiten = 100;
bool MitFreienSeiten(int gruppe) {
  return gruppe >= 2 && gruppe <= 5;
}

// The kind of a sum group (the order 1a, 1a colour, 1b, ..., 2).
const KopienArt& ArtDerGruppe(int gruppe) {
  for (const KopienArt& k : kKopienArten)
    if (k.gruppe == gruppe) return k;
  return kKopienArten.back();
}

// A page count of the sums, right-aligned in 10 characters.
std::string Zahl10(long wert) {
  return LongText(wert, kSummenBreite);
}

// A non-colour group's sum goes into the first total, a colour group's into the second; the
// groups of 1b and 1c deduct their free pages where they hold more.
void InSumme(long (&summe)[2], int gruppe, long seiten) {
  const KopienArt& k = ArtDerGruppe(gruppe);
  long betrag = seiten;
  if (MitFreienSeiten(gruppe) && seiten > kFreieSeiten) betrag -= kFreieSeiten;
  summe[KopienFarbig(k.art) ? 1 : 0] += betrag;
}

// The line of a list that carries the record number of `zeile` (65-79) takes the mark `marke`.
void MarkeSetzen(TListBox& liste, const Listenzeile& zeile, char marke) {
  const long nummer = zeile.Ganzzahl(kopien::kNummer);
  for (int i = 0; i < liste.GetCount(); ++i) {
    Listenzeile z(liste, i, kRegisterPuffer);
    if (z.Ganzzahl(kopien::kNummer) != nummer) continue;
    z.ZeichenSetzen(kopien::kMarke.start, marke);
    ListenzeileErsetzen(liste, i, z);
    return;
  }
}

// The first character of a mark's decimal text.
char MarkenZeichen(int32_t marke) {
  return std::to_string(marke)[0];
}

}  // namespace

// Mode 3: the sums of the copy register by kind, the open copies listed.
// For each of the nine groups four sums: all pages, pages billed before (state not '0'), pages
// entered here, pages marked. An unmarked line entered here is an open copy: it goes into the
// list of open copies with the kind's short name in its first 11 characters.
// Items: 1 the copy list, 2 the list of open copies, 3-11 the sums of the nine groups as texts
// (short name and four numbers of 10 characters), 12-19 the pages billed before of the groups
// 1a to 1d colour (integers), 20 and 21 the pages billed before, non-colour and colour, 22 and
// 23 the pages marked, non-colour and colour; 1b and 1c (and their colour kinds) less their 100
// free pages in these four totals.
int KopienSummieren(CKVI_Window* mask, const Args& args) {
  FieldInfo register_(mask, 0, args.Field(1));
  const TListBox* liste = register_.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  FieldInfo offen(mask, 0, args.Field(2));
  TListBox* offeneListe = offen.List();

  long summen[kGruppen][4] = {};
  for (int i = 0; i < liste->GetCount(); ++i) {
    Listenzeile zeile(*liste, i, kRegisterPuffer);
    const KopienArt* art = KopienArtVon(zeile.Ganzzahl(kopien::kArtHinten));
    if (!art) continue;
    const long seiten = zeile.Ganzzahl(kopien::kSeiten);
    long* s = summen[art->gruppe];
    const bool hierErfasst = zeile.Zeichen(kopien::kZustand.start) == kopien::kHierErfasst;
    const bool markiert = !zeile.Leer(kopien::kMarke);
    s[0] += seiten;
    s[hierErfasst ? 2 : 1] += seiten;
    if (markiert) s[3] += seiten;
    if (!markiert && hierErfasst && offeneListe) {
      zeile.FeldSetzen(kopien::kKurzName, art->kurzName);
      offeneListe->AddString(zeile.Text().c_str());
    }
  }

  long abgerechnet[2] = {}, markiert[2] = {};
  for (int g = 0; g < kGruppen; ++g) {
    std::string text(ArtDerGruppe(g).kurzName);
    for (long s : summen[g]) text += Zahl10(s);
    WriteText(mask, 0, args.Field(3 + g), text);
    // Nr. 7000 2 has no totals of its own.
    if (g == kGruppen - 1) continue;
    WriteLong(mask, 0, args.Field(12 + g), static_cast<int32_t>(summen[g][1]));
    InSumme(abgerechnet, g, summen[g][1]);
    InSumme(markiert, g, summen[g][3]);
  }
  WriteLong(mask, 0, args.Field(20), static_cast<int32_t>(abgerechnet[0]));
  WriteLong(mask, 0, args.Field(21), static_cast<int32_t>(abgerechnet[1]));
  WriteLong(mask, 0, args.Field(22), static_cast<int32_t>(markiert[0]));
  WriteLong(mask, 0, args.Field(23), static_cast<int32_t>(markiert[1]));
  return kDone;
}

// Mode 4: the marks of the copy register, by sub-mode (item 2, literal):
// 0  the record numbers of the marked lines into a block that the mask carries: items 3 the
//    count and 4 the block (integers); the block they held before is released;
// 1  the mark of item 3 (integer) taken off every line of the kind code of item 4 ("1a " ..
//    "1df", "2  ");
// 2  the kinds of the selected lines as an 8-character text of '0' with '1' at the position of
//    each kind present (1a, 1b, 1c, 1d, then their colour kinds), into item 3;
// 3  16 into item 7 when the pages of 1b (selected lines of kind 4 and item 3), of 1c (kinds 8,
//    256, 512 and item 4), item 5 or item 6 lie between 1 and 100, else 0.
// An item 1 that names no list is refused naming it (the count and block, the kinds text and the
// flag of the call before stood as this call's).
// Items: 1 the copy list, 2 the sub-mode, 3-7 by sub-mode.
int KopienMarken(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(1));
  TListBox* liste = feld.List();
  if (!liste) return ListeFehlt(mask, 1, 0, kFailedNegative);
  auto zeile = [&](int i) { return Listenzeile(*liste, i, kRegisterPuffer); };
  switch (args.Long(2)) {
    case 0: {
      std::vector<int32_t> nummern;
      for (int i = 0; i < liste->GetCount(); ++i)
        if (!zeile(i).Leer(kopien::kMarke))
          nummern.push_back(static_cast<int32_t>(zeile(i).Ganzzahl(kopien::kNummer)));
      RecordNumbers(mask, 0, args.Field(3), args.Field(4)).Replace(std::move(nummern));
      break;
    }
    case 1: {
      const char marke = MarkenZeichen(MaskenKennzahl(mask, 0, args.Field(3)));
      const KopienArt* art = KopienArtMitCode(ReadText(mask, 0, args.Field(4), 4));
      if (!art) break;
      for (int i = 0; i < liste->GetCount(); ++i) {
        Listenzeile z = zeile(i);
        if (z.Zeichen(kopien::kMarke.start) != marke || z.Ganzzahl(kopien::kArtHinten) != art->art)
          continue;
        z.ZeichenSetzen(kopien::kMarke.start, ' ');
        ListenzeileErsetzen(*liste, i, z);
      }
      break;
    }
    case 2: {
      std::string text(kMarkenText, '0');
      for (int i : SelectedLines(*liste)) {
        const KopienArt* art = KopienArtVon(zeile(i).Ganzzahl(kopien::kArtHinten));
        if (art && art->marke >= 0) text[static_cast<std::size_t>(art->marke)] = '1';
      }
      WriteText(mask, 0, args.Field(3), text);
      break;
    }
    case 3: {
      long a = 0, b = 0;
      for (int i : SelectedLines(*liste)) {
        const long art = zeile(i).Ganzzahl(kopien::kArtHinten);
        const long seiten = zeile(i).Ganzzahl(kopien::kSeiten);
        if (art == kArt1b) a += seiten;
        if (art == kArt1c || art == kArt1bFarbig || art == kArt1cFarbig) b += seiten;
      }
      a += static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(3), "Die Zahl der Seiten").Wert());
      b += static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(4), "Die Zahl der Seiten").Wert());
      const long c =
          static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(5), "Die Zahl der Seiten").Wert());
      const long d =
          static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(6), "Die Zahl der Seiten").Wert());
      bool unterGrenze = false;
      for (long seiten : {a, b, c, d})
        if (seiten >= 1 && seiten <= kFreieSeiten) unterGrenze = true;
      WriteLong(mask, 0, args.Field(7), unterGrenze ? 16 : 0);
      break;
    }
    default:
      break;
  }
  return kDone;
}

// Mode 6: the kind of the record whose line is selected, selected in the kind list.
// Items: 1 the list whose selected index names the line, 2 the record list (the kind at
// columns 70-74), 3 the kind list, 4 the kind (integer; also one of none of the nine kinds).
int KopienArtWaehlen(CKVI_Window* mask, const Args& args) {
  FieldInfo auswahl(mask, 0, args.Field(1));
  FieldInfo saetze(mask, 0, args.Field(2));
  FieldInfo arten(mask, 0, args.Field(3));
  if (!auswahl.List()) return ListeFehlt(mask, 1, 0, kFailedNegative);
  if (!saetze.List()) return ListeFehlt(mask, 2, 0, kFailedNegative);
  if (!arten.List()) return ListeFehlt(mask, 3, 0, kFailedNegative);
  const int index = auswahl.List()->GetSelIndex();
  if (index < 0) return kDone;
  const long art = Listenzeile(*saetze.List(), index, kRegisterPuffer).Ganzzahl(kArtDerAuswahl);
  for (std::size_t k = 0; k < kKopienArten.size(); ++k)
    if (kKopienArten[k].art == art) arten.List()->SetSelIndex(static_cast<int>(k));
  WriteLong(mask, 0, args.Field(4), static_cast<int32_t>(art));
  return kDone;
}

// Mode 7, by sub-mode (item 2, literal):
// 0  fills the kind list (item 1) with the nine kinds, the first selected;
// 1  the bit value of the selected kind into item 3 (integer); nothing without a selection;
// 2  the lines of the list of item 3 copied into the list of item 1, in their order into an
//    empty list;
// 3  enters a copy record (file number item 3, date item 4, party number item 5, comment item
//    6, pages item 7, kind item 8) and adds its register line to the list of item 1, which
//    lies in the parent window. A page count below 1 or too wide for the register's column, and
//    a kind that is none of the nine, are refused with a box; an insert that fails is reported
//    (21004 with the table); each answers -1000, as every failure of the export, and nothing is
//    added then.
// Items: 1 the kind list (or the register list), 2 the sub-mode (literal); by sub-mode 3 the
// result field, the source list or the file number, 4 to 8 as sub-mode 3 says.
int KopienArtenUndSaetze(CKVI_Window* mask, const Args& args) {
  const long modus = args.Long(2);
  FieldInfo feld(mask, modus > 2 ? -1 : 0, args.Field(1));
  TListBox* liste = feld.List();
  if (!liste) return ListeFehlt(mask, 1, modus > 2 ? -1 : 0, kFailedNegative);
  switch (modus) {
    case 0: {
      auto text = [](const KopienArt& k) {
        Listenzeile z;
        z.FeldSetzen({0, kListenArt.start}, k.text);
        z.FeldSetzen(kListenArt, LongText(k.art, kListenArt.breite));
        return z.Text();
      };
      liste->AddString(text(kKopienArten.back()).c_str());
      for (auto k = kKopienArten.rbegin() + 1; k != kKopienArten.rend(); ++k)
        liste->InsertString(text(*k).c_str(), 0);
      liste->SetSelIndex(0);
      break;
    }
    case 1: {
      static constexpr Erklaerung kArtLesen{Nahme::Nichts, "F3"};
      UnterModusErklaeren(kArtLesen);
      const int index = liste->GetSelIndex();
      if (index < 0) break;
      WriteLong(
          mask, 0, args.Field(3),
          static_cast<int32_t>(Listenzeile(*liste, index, kRegisterPuffer).Ganzzahl(kListenArt)));
      break;
    }
    case 2: {
      FieldInfo quellFeld(mask, 0, args.Field(3));
      const TListBox* quelle = quellFeld.List();
      if (!quelle || quelle->GetCount() == 0) break;
      const std::vector<std::string> zeilen = quelle->Items();
      liste->AddString(zeilen.back().c_str());
      for (std::size_t i = zeilen.size() - 1; i-- > 0;) liste->InsertString(zeilen[i].c_str(), 0);
      break;
    }
    case 3: {
      // A copy the clerk enters: a record and its register line on each call.
      static constexpr Erklaerung kKopieErfassen{Nahme::Eingabe, "^L1"};
      UnterModusErklaeren(kKopieErfassen);
      const int32_t akte = MaskenKennzahl(mask, 0, args.Field(3));
      const unsigned short datum = ReadDate(mask, 0, args.Field(4));
      const int32_t beteiligter = MaskenKennzahl(mask, 0, args.Field(5));
      const std::string kommentar = ReadText(mask, 0, args.Field(6), 61);
      const int32_t seiten = static_cast<int32_t>(
          MaskenAnzahl(mask, 0, args.Field(7), "Die Seitenzahl", kvi::kJedeNummer).Wert());
      const int32_t art = MaskenKennzahl(mask, 0, args.Field(8));
      // The pages as the register's column shows them, and one of the nine kinds.
      if (!ZahlImBereich(mask, "Die Seitenzahl", seiten, 1, kopien::kHoechsteSeiten))
        return kFailedNegative;
      if (!KopienArtVon(art)) {
        const std::string text = "Die Art " + std::to_string(art) +
                                 " ist keine der Kopienarten. Es wurde nichts geändert.";
        Verweigern(mask, text, kFailedNegative, "Fehler");
        return kFailedNegative;
      }
      const long nummer =
          EinzelkostenEintragen(mask, static_cast<uint32_t>(akte), datum,
                                static_cast<uint32_t>(beteiligter), kommentar.c_str(), seiten, art);
      if (nummer <= 0) return Report(mask, kMsgNotInserted, kvi::tabelle::kPKELE, kFailedNegative);
      char tag[16] = {};
      JulianDateToString(tag, kopien::kDatum.breite, datum);
      Listenzeile z;
      z.ZeichenSetzen(kNeueZeile - 1, ' ');
      z.FeldSetzen(kopien::kArt, LongText(art, kopien::kArt.breite));
      z.FeldSetzen(kopien::kSeiten, LongText(seiten, kopien::kSeiten.breite));
      z.FeldSetzen(kopien::kKommentar, kommentar);
      z.FeldSetzen(kopien::kDatum, tag);
      z.FeldSetzen(kopien::kNummer, LongText(nummer, kopien::kNummer.breite));
      z.FeldSetzen(kopien::kArtHinten, LongText(art, kopien::kArtHinten.breite));
      z.ZeichenSetzen(kopien::kZustand.start, kopien::kHierErfasst);
      liste->AddString(z.Text().c_str());
      break;
    }
    default:
      break;
  }
  return kDone;
}

// Mode 11: the selected copy records assigned to a mark. The lines of the copy list that
// already carry the mark add their pages to the sums of their kinds and reduce the remaining
// pages; then every selected line adds its pages, and its copy-list line (the same record
// number) takes the mark. A copy assigned to the mark already (its copy-list line carries it)
// is taken once: its pages count once, in the first sum; a call whose selected copies all carry
// the mark writes nothing and says so.
// Items: 1 the list of selected records, 2 the copy list, 3 the mark (integer), 4 the remaining
// pages (integer, written back), 5-13 the sums of the nine groups (integers).
int KopienZuordnen(CKVI_Window* mask, const Args& args) {
  FieldInfo auswahlFeld(mask, 0, args.Field(1));
  FieldInfo registerFeld(mask, 0, args.Field(2));
  const TListBox* auswahl = auswahlFeld.List();
  TListBox* liste = registerFeld.List();
  if (!auswahl) return ListeFehlt(mask, 1, 0, kFailedNegative);
  if (!liste) return ListeFehlt(mask, 2, 0, kFailedNegative);
  const char marke = MarkenZeichen(MaskenKennzahl(mask, 0, args.Field(3)));
  long rest =
      static_cast<int32_t>(MaskenAnzahl(mask, 0, args.Field(4), "Die Zahl der Seiten").Wert());
  long summen[kGruppen] = {};
  auto zuzaehlen = [&](const Listenzeile& z) {
    const KopienArt* art = KopienArtVon(z.Ganzzahl(kopien::kArtHinten));
    const long seiten = z.Ganzzahl(kopien::kSeiten);
    if (art) summen[art->gruppe] += seiten;
    return seiten;
  };
  std::vector<std::string> zugeordnet;
  for (int i = 0; i < liste->GetCount(); ++i) {
    const Listenzeile z(*liste, i, kRegisterPuffer);
    if (z.Zeichen(kopien::kMarke.start) != marke) continue;
    rest -= zuzaehlen(z);
    zugeordnet.push_back(z.Feld(kopien::kNummer));
  }
  Uebernommen schonZugeordnet(zugeordnet);
  const std::vector<int> gewaehlt = SelectedLines(*auswahl);
  // Every selected line is counted before the first mark is set: a line whose kind or pages is
  // no number refuses the mode with the copy list and the sums as they were.
  std::vector<Listenzeile> neu;
  for (int i : gewaehlt) {
    Listenzeile z(*auswahl, i, kRegisterPuffer);
    if (!schonZugeordnet.Nehmen(z.Feld(kopien::kNummer))) continue;
    zuzaehlen(z);
    neu.push_back(std::move(z));
  }
  if (!gewaehlt.empty() && neu.empty()) {
    NichtsNeuesMeldenText(mask,
                          "Die gewählten Kopien sind bereits zugeordnet. Es wurde nichts "
                          "geändert.");
    return kDone;
  }
  // Finding a line of the copy list reads the record numbers of the lines before it: one that
  // is no number refuses the mode, and the guard takes back the marks set before it.
  for (const Listenzeile& z : neu) MarkeSetzen(*liste, z, marke);
  WriteLong(mask, 0, args.Field(4), static_cast<int32_t>(rest));
  for (int g = 0; g < kGruppen; ++g)
    WriteLong(mask, 0, args.Field(5 + g), static_cast<int32_t>(summen[g]));
  return kDone;
}

// Mode 15: the marks of one copy list carried into another, line by line through the record
// number. Items: 1 the list whose marks are carried, 2 the list that takes them.
int KopienMarkenUebertragen(CKVI_Window* mask, const Args& args) {
  FieldInfo vonFeld(mask, 0, args.Field(1));
  FieldInfo nachFeld(mask, 0, args.Field(2));
  const TListBox* von = vonFeld.List();
  TListBox* nach = nachFeld.List();
  if (!von || !nach) return kDone;
  for (int i = 0; i < von->GetCount(); ++i) {
    const Listenzeile z(*von, i, kRegisterPuffer);
    if (!z.Leer(kopien::kMarke)) MarkeSetzen(*nach, z, z.Zeichen(kopien::kMarke.start));
  }
  return kDone;
}

// Mode 17: the 100 free pages: item 3 receives the sum of the page counts of items 1 and 2,
// then 100 is deducted from the first when it is above 100, otherwise from the second, and what
// the second does not hold from the first: max(a + b - 100, 0) pages are left to bill in all.
// Counts below 0, or a sum that no integer field holds, are refused with a box and nothing is
// written.
// Items: 1, 2 page counts (integers, written back), 3 their sum (integer).
int FreieKopienAbziehen(CKVI_Window* mask, const Args& args) {
  int32_t a = MaskenKennzahl(mask, 0, args.Field(1));
  int32_t b = MaskenKennzahl(mask, 0, args.Field(2));
  const int64_t summe = static_cast<int64_t>(a) + b;
  if (!ZahlImBereich(mask, "Die Seitenzahl", a, 0, std::numeric_limits<int32_t>::max()) ||
      !ZahlImBereich(mask, "Die Seitenzahl", b, 0, std::numeric_limits<int32_t>::max()) ||
      !ZahlImBereich(mask, "Die Summe der Seiten", static_cast<double>(summe), 0,
                     std::numeric_limits<int32_t>::max()))
    return kFailedNegative;
  WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(summe));
  // The free pages take a count down to 0 at most, and the rest of them the other count: 40 and
  // 50 pages leave none to bill (not 40 and 0), 90 and 60 leave 50 (not 90 and 0).
  if (a > kFreieSeiten) {
    a -= kFreieSeiten;
  } else {
    const int32_t vonB = std::min<int32_t>(b, kFreieSeiten);
    b -= vonB;
    a = std::max<int32_t>(a - (static_cast<int32_t>(kFreieSeiten) - vonB), 0);
  }
  WriteLong(mask, 0, args.Field(1), a);
  WriteLong(mask, 0, args.Field(2), b);
  return kDone;
}

}  // namespace kvi
