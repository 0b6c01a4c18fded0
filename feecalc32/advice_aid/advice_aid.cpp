#include "feecalc32/advice_aid/advice_aid.h"

#include <new>
#include <string>

#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace {

constexpr Spalte kFlatFeeNumber{81, 4};  // "aPAUS": the fee number of the flat fee
constexpr int kSummen = 8;
constexpr int kGesamt = 7;
constexpr int kViererGruppe = 4;

// The total a line counts to, or -1. A flat fee credited against another ("sPAUS", stored
// negative with the number of the credited fee: the advice fee 2501 credited against the
// business fee, Anm. 2 zu Nr. 2501 VV RVG) lowers the total of its fee, so that the claim never
// asks for a credited fee.
int SummeDerZeile(const KostenBlattZeile& zeile) {
  const std::string_view code = zeile.Kennung();
  if (code == kennung::kPauschale || code == kennung::kPauschaleAbzug) {
    const std::string_view nummer = zeile.Feld(kFlatFeeNumber);
    if (nummer == "2501") return 0;
    if (nummer == "2502") return 1;
    if (nummer >= "2503" && nummer <= "2507") return 2;
    if (nummer == "2508") return 3;
    return -1;
  }
  if (code == kennung::kPorto) return 4;
  if (code == kennung::kAuslagenPauschale) return 5;
  if (code == kennung::kFoto || code == kennung::kKopie) return 6;
  return -1;
}

std::string Gelesen(CKVI_Window* mask, const Args& args, int item, int zeichen) {
  return ReadText(mask, 0, args.Field(item), zeichen + 1);
}

// Runs a mode so that nothing is reported: the claim form's functions show no error, not even a
// lack of memory; the fields stay as they were.
template <class Body>
int OhneMeldung(Body body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
  }
  return kDone;
}

// "A, B": `b` behind ", " when it is not empty.
std::string MitKomma(std::string a, const std::string& b) {
  if (!b.empty()) a += ", " + b;
  return a;
}

}  // namespace

BeratungshilfeSummen BeratungshilfeSummieren(const TListBox& blatt) {
  BeratungshilfeSummen s;
  KostenBlattZeile zeile;
  for (int i = 0; ZeileLesen(blatt, i, zeile); ++i) {
    const char rolle = zeile.Kennung()[0];
    if (rolle == 'p') break;
    if (rolle == 'o') continue;
    const int summe = SummeDerZeile(zeile);
    if (summe >= 0) s.betrag[summe] += zeile.Betrag();
  }
  for (int n = 0; n < kGesamt; ++n) s.betrag[kGesamt] += s.betrag[n];
  return s;
}

// Mode 0: the advice-aid totals of the cost sheet. Items: 1 the cost sheet (calling mask), 2 to
// 9 the eight totals (doubles, parent window). A sheet that can not be read leaves the results
// as they were; no message is shown.
int BeratungshilfeSummenSchreiben(CKVI_Window* mask, const Args& args) {
  return OhneMeldung([&] {
    FieldInfo feld(mask, 0, args.Field(1));
    if (!feld.List()) return;
    const BeratungshilfeSummen s = BeratungshilfeSummieren(*feld.List());
    for (int n = 0; n < kSummen; ++n) WriteDouble(mask, -1, args.Field(n + 2), s.betrag[n]);
  });
}

// Mode 1: an address in one line, from fields of the calling mask by the kind number k. The
// line is not cut: the result field takes what it holds.
// Items: 1 k (literal); k of 2 or more: 2 to 4 three texts, 5 the result; k = 1: 2 a name or
// street, 3 and 4 two short texts, 5 a further text, 6 the result; k = 0: 2 a short text, 3 a
// further text, 4 the result.
int AnschriftInEinerZeile(CKVI_Window* mask, const Args& args) {
  return OhneMeldung([&] {
    const long k = args.Long(1);
    if (k >= 2) {
      const std::string text = MitKomma(Gelesen(mask, args, 2, 46), Gelesen(mask, args, 3, 46));
      WriteText(mask, 0, args.Field(5), MitKomma(text, Gelesen(mask, args, 4, 46)));
    } else if (k == 1) {
      const std::string a = Gelesen(mask, args, 2, 51);
      const std::string b = Gelesen(mask, args, 3, 11);
      const std::string c = Gelesen(mask, args, 4, 11);
      const std::string d = Gelesen(mask, args, 5, 51);
      const std::string text = a.empty() ? c : MitKomma(a + ", " + b, c);
      WriteText(mask, 0, args.Field(6), MitKomma(text, d));
    } else if (k == 0) {
      const std::string c = Gelesen(mask, args, 2, 11);
      WriteText(mask, 0, args.Field(4), MitKomma(c, Gelesen(mask, args, 3, 51)));
    }
  });
}

// Mode 2: a text in groups of four characters, one group a field; the last group holds what is
// left. The result fields the text no longer reaches are emptied, so that no group of an earlier
// longer text stays on the form. Items: 1 the text, 2 and following the groups.
int TextInViererGruppen(CKVI_Window* mask, const Args& args) {
  return OhneMeldung([&] {
    const std::string text = Gelesen(mask, args, 1, 36);
    for (int item = 2; args.Has(item); ++item) {
      const std::size_t von = static_cast<std::size_t>(item - 2) * kViererGruppe;
      WriteText(mask, 0, args.Field(item),
                von < text.size() ? text.substr(von, kViererGruppe) : "");
    }
  });
}

// Mode 3: a text, a comma and a date ("TT.MM.JJJJ"). Items: 1 the text, 2 the date (a day), 3
// the result.
int TextMitDatum(CKVI_Window* mask, const Args& args) {
  return OhneMeldung([&] {
    const std::string text = Gelesen(mask, args, 1, 36);
    char datum[11] = {};
    JulianDateToString(datum, 10, ReadDate(mask, 0, args.Field(2)));
    WriteText(mask, 0, args.Field(3), text + ", " + datum);
  });
}

}  // namespace kvi
