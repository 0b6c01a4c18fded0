#include "feecalc32/family/family_values.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/family/family_block.h"
#include "feecalc32/family/family_lines.h"
#include "feecalc32/fees/rounding.h"

namespace kvi::familie {

namespace {

constexpr int kArtText = 30;      // the proceeding's kind text
constexpr int kTabellenText = 5;  // a fee-table field of mode 11

// The item of an instance's field: `erstes` for the first instance, `erstes + schritt` for the
// second, `erstes + 2 × schritt` for every higher one.
int ItemDerInstanz(long instanz, int erstes, int schritt = 1) {
  if (instanz == 1) return erstes;
  return instanz == 2 ? erstes + schritt : erstes + 2 * schritt;
}

std::string ArtText(CKVI_Window* mask, int feld) {
  return ReadText(mask, 0, feld, kArtText + 1);
}

// One character of a text field, a blank for an empty field.
char Zeichen(CKVI_Window* mask, int feld) {
  const std::string text = ReadText(mask, 0, feld, 2);
  return text.empty() ? ' ' : text.front();
}

// The values of the sum line `index` replaced by `werte`; a sum list without that line gets it,
// under its name.
void SummenZeileSchreiben(TListBox& liste, int index, std::string_view name,
                          const std::array<double, kWertSpalten>& werte) {
  std::string zeile = index < liste.GetCount() ? ReadListLine(liste, index) : SummenZeile(name);
  for (int s = 0; s < kWertSpalten; ++s) WertSetzen(zeile, s, werte[s]);
  if (index < liste.GetCount())
    ReplaceListLine(liste, index, zeile);
  else
    liste.AddString(zeile.c_str());
}

void Summieren(const TListBox& sachen, TListBox& summen) {
  std::array<double, kWertSpalten> anhaengig{}, andere{};
  for (int z = 0; z < kSachen; ++z) {
    const std::string zeile = ReadListLine(sachen, z);
    auto& summe = Marke(zeile) == kAnhaengig ? anhaengig : andere;
    for (int s = 0; s < kWertSpalten; ++s) summe[s] += Wert(zeile, s);
  }
  SummenZeileSchreiben(summen, 0, kSummeAnhaengigText, anhaengig);
  SummenZeileSchreiben(summen, 1, kSummeNichtAnhaengigText, andere);
}

// The line of mode 3: the amount in columns 1-15 and the code in 16-20 of 25 characters.
std::string BetragsZeile(std::string_view betrag, std::string_view code) {
  std::string zeile(25, ' ');
  SetLineField(zeile, {1, 15}, betrag);
  SetLineField(zeile, {16, 5}, code);
  return zeile;
}

// The matters whose names a mark-and-name text keeps, and where.
struct NamensPlatz {
  int sache;
  Spalte imText;
};
constexpr NamensPlatz kNamenScheidung[] = {{8, kMerkName1}};
constexpr NamensPlatz kNamenAnordnung[] = {{7, kMerkName1}, {8, kMerkName2}};

}  // namespace

// Mode 0: with item 2 not 0 totals the matters into the two sum lines: per value column the
// matters pending in court ('j') into line 0, the others into line 1. With item 2 equal to 0
// writes the user's entry into the selected matter line: the mark ('j' or 'n', of either case;
// another is refused) and the four values, and on
// line 8 the name, unless it begins with "Sonstige" (the line keeps its name then). No totals
// are computed with an entry.
// Items: 1 matter list, 2 literal (not 0 totals, 0 entry), 3 sum list (totals) or name text
// (entry, 11 characters), 4 mark text (one character), 5-8 amount fields of the four values.
int Erfassen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* sachen = info.List();
  if (!sachen) return kDone;
  if (args.Long(2) != 0) {
    FieldInfo summen(mask, 0, args.Field(3));
    if (summen.List()) Summieren(*sachen, *summen.List());
    return kDone;
  }
  const int index = sachen->GetSelIndex();
  if (index < 0) return kDone;
  const std::string name = ReadText(mask, 0, args.Field(3), kSpalteName.breite + 1);
  // The mark says whether the matter is pending ('j') or not ('n'); the sums and the conversion
  // read 'j' alone. An upper-case mark is taken as its lower case; an empty or another one is
  // refused naming it (a "J" once put a pending matter into the other sum, an empty field left
  // the line without a mark).
  const std::string markenText = ReadText(mask, 0, args.Field(4), 2);
  const char marke =
      markenText.empty()
          ? ' '
          : static_cast<char>(std::tolower(static_cast<unsigned char>(markenText[0])));
  if (marke != kAnhaengig && marke != kNichtAnhaengig)
    return Verweigern(mask,
                      "Die Angabe, ob der Gegenstand rechtshängig ist, muss \"j\" oder \"n\" "
                      "lauten, nicht \"" +
                          markenText + "\". Es wurde nichts geändert.",
                      kFailed, "Fehler");
  std::vector<double> werte(kWertSpalten);
  for (int s = 0; s < kWertSpalten; ++s)
    werte[s] = MaskenZahl(mask, 0, args.Field(5 + s), "Der Betrag").Wert();
  if (!WertePassen(mask, werte)) return kFailed;

  std::string zeile = ReadListLine(*sachen, index);
  if (index == kSachen - 1 && !name.starts_with(kSonstige)) SetLineField(zeile, kSpalteName, name);
  SetLineField(zeile, kSpalteMarke, std::string(1, marke));
  for (int s = 0; s < kWertSpalten; ++s) WertSetzen(zeile, s, werte[s]);
  ReplaceListLine(*sachen, index, zeile);
  sachen->SetSelIndex(index);
  return kDone;
}

// Mode 2: the eight column totals of an instance: per value column the total of all matters of
// half 0 (pending and others together) and of half 1.
// Items: 1-4 amount fields of half 0's columns, 5-8 of half 1's, 9 integer field: the instance
// (1, 2, any other a higher one), 10-12 block fields of the instances.
int SpaltenSummen(CKVI_Window* mask, const Args& args) {
  const WertBlock* block =
      BlockImFeld(mask, args.Field(ItemDerInstanz(MaskenKennzahl(mask, 0, args.Field(9)), 10)));
  if (!block) return kDone;
  for (int h = 0; h < 2; ++h)
    for (int s = 0; s < kWertSpalten; ++s) {
      const int64_t cent = int64_t{(*block)[WertIndex(h, kSummeAnhaengig, s)]} +
                           (*block)[WertIndex(h, kSummeNichtAnhaengig, s)];
      WriteDouble(mask, 0, args.Field(1 + kWertSpalten * h + s), cent * 0.01);
    }
  return kDone;
}

// Mode 3: lists every distinct amount once, with the codes of all amounts that come to the same
// cents below it; amounts of 0 are left out.
// Items: 1 literal count n; for i = 0 to n - 1 the amount field 2i + 2 and the code text 2i + 3
// (5 characters); 2n + 2 the list.
int GleicheBetraege(CKVI_Window* mask, const Args& args) {
  const long n = args.Long(1);
  if (n < 1 || n > args.Count()) return kDone;
  const int listenItem = static_cast<int>(2 * n + 2);
  if (!args.Has(listenItem)) return kDone;
  FieldInfo info(mask, 0, args.Field(listenItem));
  TListBox* liste = info.List();
  if (!liste) return kDone;
  std::vector<double> betraege(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    betraege[i] = MaskenZahl(mask, 0, args.Field(2 * i + 2), "Der Betrag").Wert();
  auto code = [&](int i) { return ReadText(mask, 0, args.Field(2 * i + 3), 6); };
  for (int i = 0; i < n; ++i) {
    if (betraege[i] == 0) continue;
    const double cent = CentRunden(betraege[i]);
    liste->AddString(BetragsZeile(ZahlFuerSpalte(betraege[i], 15), code(i)).c_str());
    betraege[i] = 0;
    for (int j = i + 1; j < n; ++j) {
      if (betraege[j] == 0 || CentRunden(betraege[j]) != cent) continue;
      liste->AddString(BetragsZeile("", code(j)).c_str());
      betraege[j] = 0;
    }
  }
  return kDone;
}

// Mode 4: converts the block of an instance from DM into EUR when the currency is "DM": each
// matter value above 0 of both halves by Betrag_DM ("DE"), in whole cents; the sums are built
// anew from the converted values by the pending marks of the instance's mark-and-name text.
// Values of 0 or less stay as they are and count in no sum. A sum the block can not hold is
// refused with a message; the block then stays as it was.
// Items: 1 currency text, 2 integer field: the instance (1, 2, any other a higher one), 3/5/7
// block fields and 4/6/8 mark-and-name texts of the instances.
int DmInEuro(CKVI_Window* mask, const Args& args) {
  if (Trim(ReadText(mask, 0, args.Field(1), 4)) != "DM") return kDone;
  const int item = ItemDerInstanz(MaskenKennzahl(mask, 0, args.Field(2)), 3, 2);
  WertBlock* block = BlockImFeld(mask, args.Field(item));
  if (!block) return kDone;
  const std::string marken = ReadText(mask, 0, args.Field(item + 1), kMerkTextLaenge + 1);
  WertBlock euro = *block;
  for (int h = 0; h < 2; ++h) {
    std::array<int64_t, kWertSpalten> anhaengig{}, andere{};
    for (int z = 0; z < kSachen; ++z) {
      auto& summe =
          z < static_cast<int>(marken.size()) && marken[z] == kAnhaengig ? anhaengig : andere;
      for (int s = 0; s < kWertSpalten; ++s) {
        int32_t& wert = euro[WertIndex(h, z, s)];
        if (wert <= 0) continue;
        double betrag = wert * 0.01;
        Betrag_DM(betrag, &betrag, "DE");
        wert = InCent(betrag);
        summe[s] += wert;
      }
    }
    for (int s = 0; s < kWertSpalten; ++s)
      for (auto [zeile, summe] :
           {std::pair{kSummeAnhaengig, anhaengig[s]}, std::pair{kSummeNichtAnhaengig, andere[s]}}) {
        if (summe > std::numeric_limits<int32_t>::max() &&
            !ZahlImBereich(mask, "Die Summe", summe * 0.01, -kHoechsterWert, kHoechsterWert))
          return kFailed;
        euro[WertIndex(h, zeile, s)] = static_cast<int32_t>(summe);
      }
  }
  *block = std::move(euro);
  return kDone;
}

// Mode 5: the number of the instance that holds the selected cost-sheet line: the instance
// headers ("_INST") from the first line down to the selected one; 1 when item 2 is below 1. An
// item 1 that names no list of the opening mask is refused (the instance of the call before
// stood as this one's).
// Items: 1 cost-sheet list of the opening mask, 2 integer field, 3 integer field of the result.
int InstanzDerZeile(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, -1, args.Field(1));
  const TListBox* blatt = info.List();
  if (!blatt) return ListeFehlt(mask, 1, -1, kFailedNegative);
  if (blatt->GetCount() == 0) return kDone;
  const int instanz = MaskenKennzahl(mask, 0, args.Field(2)) < 1
                          ? 1
                          : InstanzNummer(*blatt, blatt->GetSelIndex(), blatt->GetCount());
  WriteLong(mask, 0, args.Field(3), instanz);
  return kDone;
}

// Mode 6: direction 1 takes the values of the matter lines and the two sum lines into a half of
// the instance's block, in whole cents, and makes the block when the field carries none yet;
// direction 0 writes that half of the block back into the lines. A value the block can not hold
// is refused with a message, and nothing is taken.
// Items: 1 literal direction (1 lists into the block, 0 back), 2 literal half (0 or 1), 3 matter
// list, 4 sum list, 5 integer field: the instance (1, 2, any other a higher one), 6-8 block
// fields of the instances, 9 kind text (not read).
int ListeUndBlock(CKVI_Window* mask, const Args& args) {
  const long richtung = args.Long(1);
  const long haelfte = args.Long(2);
  if (haelfte != 0 && haelfte != 1) return kDone;
  const int h = static_cast<int>(haelfte);
  FieldInfo sachInfo(mask, 0, args.Field(3)), summenInfo(mask, 0, args.Field(4));
  TListBox* sachen = sachInfo.List();
  TListBox* summen = summenInfo.List();
  // Back into the lines, a list that is not there takes nothing; into the block, the block of
  // the call before would stand as the values of these lists.
  if (richtung == 1 && (!sachen || !summen))
    return ListeFehlt(mask, sachen ? 4 : 3, 0, kFailedNegative);
  if (!sachen || !summen) return kDone;
  const int feld = args.Field(ItemDerInstanz(MaskenKennzahl(mask, 0, args.Field(5)), 6));
  // The rows of a half and the list line each comes from.
  auto zeileDerReihe = [&](int reihe) -> std::pair<TListBox*, int> {
    return reihe < kSachen ? std::pair{sachen, reihe} : std::pair{summen, reihe - kSachen};
  };
  constexpr int kReihen = kSummeNichtAnhaengig + 1;

  if (richtung == 1) {
    std::vector<double> werte(kHaelfte);
    for (int r = 0; r < kReihen; ++r) {
      auto [liste, index] = zeileDerReihe(r);
      const std::string zeile = ReadListLine(*liste, index);
      for (int s = 0; s < kWertSpalten; ++s) werte[WertIndex(0, r, s)] = Wert(zeile, s);
    }
    if (!WertePassen(mask, werte)) return kFailed;
    WertBlock* block = BlockImFeld(mask, feld);
    int32_t neu = 0;
    if (!block) {
      neu = Carry(WertBlock(kWerte, 0));
      block = CarriedAs<WertBlock>(neu);
    }
    for (int i = 0; i < kHaelfte; ++i) (*block)[WertIndex(h, 0, i)] = InCent(werte[i]);
    if (neu) ReplaceFieldObject(mask, 0, feld, neu);
    return kDone;
  }
  const WertBlock* block = richtung == 0 ? BlockImFeld(mask, feld) : nullptr;
  if (!block) return kDone;
  for (int r = 0; r < kReihen; ++r) {
    auto [liste, index] = zeileDerReihe(r);
    if (index >= liste->GetCount()) continue;
    std::string zeile = ReadListLine(*liste, index);
    for (int s = 0; s < kWertSpalten; ++s)
      WertSetzen(zeile, s, (*block)[WertIndex(h, r, s)] * 0.01);
    ReplaceListLine(*liste, index, zeile);
  }
  return kDone;
}

// Mode 8: the pending marks and the names of the "Sonstige" matters between the matter list and
// the instance's mark-and-name text. Direction 1 writes the text from the list (the mask's flag
// at character 9), direction 0 puts marks and names back into the lines and the flag into its
// field.
// Items: 1 literal direction (1 list into text, 0 back), 2 kind text, 3 matter list, 4/5/6
// mark-and-name texts of the instances, 7 integer field: the instance (1, 2, any other a higher
// one), 8 flag text (one character).
int MarkenUndNamen(CKVI_Window* mask, const Args& args) {
  const long richtung = args.Long(1);
  const bool scheidung = IstScheidung(ArtText(mask, args.Field(2)));
  FieldInfo info(mask, 0, args.Field(3));
  TListBox* sachen = info.List();
  if (richtung != 0 && richtung != 1) return kDone;
  if (!sachen) return ListeFehlt(mask, 3, 0, kFailedNegative);
  const int textFeld = args.Field(ItemDerInstanz(MaskenKennzahl(mask, 0, args.Field(7)), 4));
  const std::span<const NamensPlatz> namen =
      scheidung ? std::span<const NamensPlatz>(kNamenScheidung) : kNamenAnordnung;

  if (richtung == 1) {
    std::string text(kMerkTextLaenge, ' ');
    for (int z = 0; z < kSachen; ++z) text[z] = Marke(ReadListLine(*sachen, z));
    for (const NamensPlatz& p : namen)
      SetLineField(text, p.imText, Name(ReadListLine(*sachen, p.sache)));
    text[kMerkFlagge] = Zeichen(mask, args.Field(8));
    WriteText(mask, 0, textFeld, text);
    return kDone;
  }
  std::string text = ReadText(mask, 0, textFeld, kMerkTextLaenge + 1);
  text.resize(kMerkTextLaenge, ' ');
  for (int z = 0; z < kSachen && z < sachen->GetCount(); ++z) {
    std::string zeile = ReadListLine(*sachen, z);
    SetLineField(zeile, kSpalteMarke, text.substr(z, 1));
    for (const NamensPlatz& p : namen)
      if (p.sache == z) SetLineField(zeile, kSpalteName, LineField(text, p.imText));
    ReplaceListLine(*sachen, z, zeile);
  }
  WriteText(mask, 0, args.Field(8), text.substr(kMerkFlagge, 1));
  return kDone;
}

// Mode 9: the combo box names the instance: "höhere Instanz" when item 1 is not 0, else
// "1.Instanz".
// Items: 1 literal, 2 combo box.
int InstanzText(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(2));
  if (TComboBox* combo = info.Combo())
    combo->SetText(args.Long(1) != 0 ? "höhere Instanz" : "1.Instanz");
  return kDone;
}

// Mode 11: "1" when a fee-table field that the proceeding needs is not chosen (empty or
// "keine"), else "0". Variant 1 tests item 3 unless the kind is "Scheidung", then items 4 to 9,
// and items 10 and 11 for "Scheidung"; variant 0 tests items 3 to 9, and item 10 for
// "Scheidung".
// Items: 1 literal variant, 2 kind text; variant 1: 3-11 fee-table texts, 12 result text;
// variant 0: 3-10 fee-table texts, 11 result text.
int TabellenGewaehlt(CKVI_Window* mask, const Args& args) {
  const bool scheidung = Trim(ArtText(mask, args.Field(2))) == "Scheidung";
  std::vector<int> items;
  const bool variante1 = args.Long(1) != 0;
  if (variante1 && !scheidung) items.push_back(3);
  for (int i = variante1 ? 4 : 3; i <= 9; ++i) items.push_back(i);
  if (scheidung) items.push_back(10);
  if (scheidung && variante1) items.push_back(11);
  bool fehlt = false;
  for (int i : items) {
    const std::string text = ReadText(mask, 0, args.Field(i), kTabellenText + 1);
    const std::string_view tabelle = Trim(text);
    fehlt = fehlt || tabelle.empty() || tabelle == "keine";
  }
  WriteText(mask, 0, args.Field(variante1 ? 12 : 11), fehlt ? "1" : "0");
  return kDone;
}

// Mode 12: fills the matter list with the catalogue of the proceeding's kind and the sum list
// with its two lines; neither list is emptied first.
// Items: 1 matter list, 2 sum list, 3 kind text (30 characters).
int KatalogFuellen(CKVI_Window* mask, const Args& args) {
  FieldInfo sachInfo(mask, 0, args.Field(1)), summenInfo(mask, 0, args.Field(2));
  TListBox* sachen = sachInfo.List();
  TListBox* summen = summenInfo.List();
  if (!sachen || !summen) return kDone;
  for (const Sache& sache : KatalogDerArt(ArtText(mask, args.Field(3))))
    sachen->AddString(SachZeile(sache.name, sache.marke).c_str());
  for (std::string_view name : {kSummeAnhaengigText, kSummeNichtAnhaengigText})
    summen->AddString(SummenZeile(name).c_str());
  return kDone;
}

}  // namespace kvi::familie
