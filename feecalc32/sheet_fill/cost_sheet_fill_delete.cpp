// Deleting a position of the lawyer's cost sheet with the lines that belong to it: the
// difference fee under a value line, the invoice and tax-payment lines that refer to each other,
// the VAT line under a sub-total.
#include <cctype>
#include <string>

#include "feecalc32/messages.h"
#include "feecalc32/sheet_fill/cost_sheet_fill.h"
#include "sheetcore/sheet_line/insertion_point.h"

namespace kvi::fuellen {

namespace {

// Lines that hold the sheet together: the instance header, the empty line, time-bill lines,
// end sums and grand totals.
bool IstGeschuetzt(std::string_view code) {
  return IstPositionEinerVon(code, {kennung::kLeer, kennung::kZeitBeleg, kennung::kEndsumme,
                                    kennung::kGesamt, kennung::kInstanz});
}

// Invoice and tax-payment lines whose rows carry a reference (columns 107-116) that ties the
// lines of one entry together.
bool IstPartnerZeile(std::string_view code) {
  return code == kennung::kRechnungAbzug || IstPosition(code, kennung::kStpfAusRechnung) ||
         code == kennung::kRechnungOffen || code == kennung::kRechnungMwst;
}

int ZeilenNummerVon(const KostenBlattZeile& zeile) {
  const char ziffer = zeile.ZeilenNummer();
  return std::isdigit(static_cast<unsigned char>(ziffer)) ? ziffer - '0' : 0;
}

// The same position code, the first letter in either case.
bool GleicheKennung(std::string_view a, std::string_view b) {
  return a.size() == b.size() && !a.empty() &&
         std::tolower(static_cast<unsigned char>(a[0])) ==
             std::tolower(static_cast<unsigned char>(b[0])) &&
         a.substr(1) == b.substr(1);
}

}  // namespace

// Mode 5: deletes the selected position of the sheet of the calling mask with its rows and the
// lines that belong to it, then recomputes the instance. The instance header, end sums, grand
// totals, time-bill lines and a sub-total whose VAT line stands at 0 are refused (message 21005);
// without a selected line the call is refused with 1000 and says so (it answered as done).
// Items (E): 1 sheet list, 2 flat-rate percentage, 3 flat-rate maximum, 4 VAT rate, 5 region
// marker, 6 flat-rate-with-factor flag, 7 table code, 8 flat-rate-base flag, 9 VAT-mode field,
// 10 field enabled after an expense line goes, 11 and 12 range enabled after a VAT line goes, 13
// field disabled then when item 9 is "0", 14 field enabled then, 15 and 16 range disabled then,
// 17 flag field, 18 region percentage, 19 office currency, 20 field enabled (optional), 21 and
// 22 range disabled (read with item 20) after a VAT line goes.
int PositionLoeschen(const Aufruf& a) {
  ListenFeld blatt(a.Maske(), kE, a.Feld(1));
  if (!blatt) return ListeFehlt(a.Maske(), 1, kE, kFailedNegative);
  TListBox& liste = blatt.Liste();
  const int S = liste.GetSelIndex();
  // Nothing selected, nothing to delete: said so, not answered as done; a refused deletion
  // answers 1000, as a protected line does.
  if (S < 0) return Verweigern(a.Maske(), kKeinePositionGewaehlt, kFailed, "Fehler");
  const KostenBlattZeile gewaehlt = blatt.Zeile(S);
  const std::string code(gewaehlt.Kennung());
  int R = ZeilenNummerVon(gewaehlt);

  bool zwischensumme = false;
  if (code == kennung::kZwischensumme || code == kennung::kZwischensummeStrich) {
    const KostenBlattZeile mwst = blatt.Zeile(S + (code == kennung::kZwischensumme ? 1 : 2));
    if (mwst.KennungIst(kennung::kMwst) && mwst.Betrag() == 0)
      return Report(a.Maske(), kMsgLineNotDeletable, nullptr, kFailed);
    zwischensumme = true;
  }
  if (IstGeschuetzt(code)) return Report(a.Maske(), kMsgLineNotDeletable, nullptr, kFailed);
  if (code == kennung::kAuslagenPauschale || code == kennung::kAuslagenPauschale2)
    a.Sperren(10, 10, 1);

  // A value line takes the first difference fee under it (its two rows) and the increase that
  // follows them; the search ends at the next value line.
  if (code == kennung::kWert) {
    for (int i = S + 1; i < liste.GetCount(); ++i) {
      const KostenBlattZeile zeile = blatt.Zeile(i);
      if (zeile.KennungIst(kennung::kWert)) break;
      if (zeile.Kennung() != KennungGross(kennung::kDifferenz)) continue;
      liste.DeleteString(i);
      liste.DeleteString(i);
      if (blatt.Zeile(i).KennungIst(kennung::kErhoehung)) liste.DeleteString(i);
      break;
    }
  }

  // Invoice lines and tax payments take their partners with them. `c` follows the position to
  // be removed; `gemeint` is its code (the invoice line "sRECH" where one was met below a tax
  // payment).
  int c = S;
  std::string gemeint = code;
  const std::string bezug(gewaehlt.Feld(kSpalteBezug));
  auto mitBezug = [&](const KostenBlattZeile& zeile,
                      std::initializer_list<std::string_view> codes) {
    return EinerVon(zeile.Kennung(), codes) && zeile.Feld(kSpalteBezug) == bezug;
  };
  if (IstPartnerZeile(code)) {
    bool rechnungGetroffen = false;
    if (IstPosition(code, kennung::kStpfAusRechnung)) {
      for (int i = S; i < liste.GetCount();) {
        const KostenBlattZeile zeile = blatt.Zeile(i);
        if (mitBezug(zeile, {kennung::kRechnungAbzug})) {
          c = i;
          rechnungGetroffen = true;
          break;
        }
        if (mitBezug(zeile, {kennung::kStpfAusRechnung, KennungGross(kennung::kStpfAusRechnung)})) {
          liste.DeleteString(i);  // the selected tax payment among them
          continue;
        }
        ++i;
      }
      if (rechnungGetroffen) {
        gemeint = kennung::kRechnungAbzug;
        R = ZeilenNummerVon(blatt.Zeile(c));
      }
    }
    if (code != kennung::kRechnungAbzug && !rechnungGetroffen) {
      for (int i = c - 1; i >= 0; --i) {
        const KostenBlattZeile zeile = blatt.Zeile(i);
        if (zeile.KennungIst(kennung::kWert) || zeile.KennungIst(kennung::kInstanz)) break;
        if (mitBezug(zeile, {kennung::kRechnungAbzug})) {
          liste.DeleteString(i);
          --c;
          break;
        }
      }
    } else {
      for (int d = c; d + 1 < liste.GetCount(); ++d) {
        const KostenBlattZeile naechste = blatt.Zeile(d + 1);
        if (naechste.KennungIst(kennung::kEndsumme)) break;
        if (mitBezug(naechste, {kennung::kRechnungOffen, kennung::kRechnungMwst})) {
          liste.DeleteString(d);  // the row before the invoice amount and the amount itself
          liste.DeleteString(d);
          break;
        }
      }
    }
  }

  // The position itself, from its first row on, then its further rows. Where partner lines
  // were removed above, the position may already be gone: a line is then removed only while it
  // still is a line of that entry (same code and reference), so that no line of another
  // position is lost.
  const bool partner = IstPartnerZeile(code);
  auto gehoertDazu = [&](int i) {
    if (i < 0 || i >= liste.GetCount()) return false;
    if (!partner) return true;
    const KostenBlattZeile zeile = blatt.Zeile(i);
    return GleicheKennung(zeile.Kennung(), gemeint) && zeile.Feld(kSpalteBezug) == bezug;
  };
  bool entfernt = false;
  bool mwstGeloescht = false;
  if (code == kennung::kRechnungOffen) {
    if (gehoertDazu(c)) {
      liste.DeleteString(c);
      entfernt = true;
    }
    c = c - 1 - R;
  } else {
    c -= R;
    if (gehoertDazu(c)) {
      mwstGeloescht = code == kennung::kMwst;
      liste.DeleteString(c);
      entfernt = true;
    }
  }
  while (entfernt && gehoertDazu(c) && ZeilenNummerVon(blatt.Zeile(c)) != 0) liste.DeleteString(c);
  if (c < 0) c = 0;

  // A sub-total takes the VAT line under it; the VAT fields of the mask are reset.
  if (zwischensumme && blatt.Zeile(c).KennungIst(kennung::kMwst)) {
    liste.DeleteString(c);
    mwstGeloescht = true;
  }
  if (mwstGeloescht) {
    a.Sperren(11, 12, 1);
    a.Sperren(14, 14, 1);
    a.Sperren(15, 16, 0);
    if (a.Text(9, kE, 2) == "0") a.Sperren(13, 13, 0);
    if (a.Hat(20)) {
      a.Sperren(20, 20, 1);
      a.Sperren(21, 22, 0);
    }
  }
  Nachrechnen(a, blatt, c, NachrechnenPostenDesModus(5));
  return kDone;
}

}  // namespace kvi::fuellen
