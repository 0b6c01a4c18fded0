// Share totals of one participant and the share amounts of one instance.
#include "feecalc32/shares/share_totals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/gate.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/sheet/share_lines.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/sheet_line/line_class.h"

namespace kvi {

namespace {

// Participant i's entry of instance block k (from 0): 0 for none; false when the array has no
// such entry.
bool InstanzEintrag(const InstanzAnteile* a, int k, int g, int p, double& wert) {
  wert = 0;
  if (!a) return true;
  std::size_t j = static_cast<std::size_t>(k) * g + p + 1;
  if (j >= a->size()) return false;
  wert = (*a)[j] * 0.01;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Mode 30.

// The amount kinds of an instance, in the order of their arrays.
enum BetragsArt {
  kArtNetto,
  kArtReise,
  kArtAuslage,
  kArtAuslageMwst,
  kArtGebuehr,
  kArtSonstige,
  kBetragsArten
};

// Sums of the lines of the instance's range by code.
struct InstanzSummen {
  double gebuehr = 0;      // F
  double rechnung = 0;     // RS (sRECH)
  double gericht = 0;      // GF (aGERI, aFREM)
  double reise = 0;        // RE (aREIS)
  double auslage = 0;      // ST (aSTPG)
  double auslageMwst = 0;  // STV (VAT contained in aSTPG)
  double zinsen = 0;       // ZI (aZINS)
  double sonstige = 0;     // AU
  double mwst = 0;         // VAT rows (they leave the disbursement VAT to the gross amounts)
  double zahlungen = 0;    // RA
  int letzteMwst = -1;     // index of the range's last VAT row
  int letzterAnteil = -1;  // index of the range's last share row
};

InstanzSummen BereichSummieren(const TListBox& blatt, int von, int bis) {
  InstanzSummen s;
  KostenBlattZeile z;
  for (int i = von; i < bis; ++i) {
    if (!ZeileLesen(blatt, i, z)) break;
    std::string_view code = z.Kennung();
    double betrag = z.Betrag();
    switch (Hauptklasse(KlasseDerKennung(code))) {
      case Zeilenklasse::Gebuehr:
      case Zeilenklasse::StbGebuehrListe:
      case Zeilenklasse::Zeitbeleg:
        s.gebuehr += betrag;
        break;
      case Zeilenklasse::RechnungAbzug:
        s.rechnung += betrag;
        break;
      case Zeilenklasse::Gerichtskosten:
      case Zeilenklasse::Fremdgeld:
        s.gericht += betrag;
        break;
      case Zeilenklasse::Reise:
        s.reise += betrag;
        break;
      case Zeilenklasse::StpfAuslage:
        s.auslage += betrag;
        s.auslageMwst += AngegebeneMwst(z);
        break;
      case Zeilenklasse::Zinsen:
        s.zinsen += betrag;
        break;
      case Zeilenklasse::FesteGebuehr:
      case Zeilenklasse::RechnungMwst:
      case Zeilenklasse::Zugang:
      case Zeilenklasse::AuslagenAbzug:
        s.sonstige += betrag;
        break;
      case Zeilenklasse::Mwst:
        s.mwst += betrag;
        s.letzteMwst = i;
        break;
      case Zeilenklasse::RechnungOffen:
      case Zeilenklasse::Abgang:
        s.zahlungen += betrag;
        break;
      case Zeilenklasse::Anteil:
        s.letzterAnteil = i;
        break;
      default:
        break;
    }
  }
  return s;
}

// Where the arrays of a call lie: window level of the lists and value fields, and the field of
// each kind (0: the kind is computed but not kept).
struct AnteilsFelder {
  int level = 0;
  std::array<int, kBetragsArten> art{};
  int mwstSatz = 0;  // field of the VAT rate, 0 for none
};

AnteilsFelder FelderDesAufrufs(const Args& args, long untermodus, bool gri) {
  AnteilsFelder f;
  bool ohne = untermodus == 0 || untermodus == 2;
  f.level = ohne ? 0 : -1;
  f.art[kArtNetto] = args.Field(5);
  f.art[kArtReise] = args.Field(6);
  if (untermodus == 0) {
    f.art[kArtGebuehr] = gri ? args.Field(11) : 0;
    f.art[kArtSonstige] = gri ? args.Field(12) : 0;
    f.art[kArtAuslage] = gri ? 0 : args.Field(13);
    f.art[kArtAuslageMwst] = gri ? 0 : args.Field(14);
  } else {
    f.mwstSatz = args.Field(11);
    f.art[kArtGebuehr] = gri ? args.Field(12) : 0;
    f.art[kArtSonstige] = gri ? args.Field(13) : 0;
    bool alle = untermodus != 2;
    f.art[kArtAuslage] = alle || !gri ? args.Field(14) : 0;
    f.art[kArtAuslageMwst] = alle || !gri ? args.Field(15) : 0;
  }
  return f;
}

// A line built on 150 blanks.
KostenBlattZeile NeueBlattZeile(const char* text, double betrag, ZeilenKennung code,
                                const char* zeile, const char* art, const std::string& waehrung) {
  KostenBlattZeile z;
  z.FeldSetzen(kSpalteText, text);
  KostenBlattZeileBilden(z, betrag, code, zeile, art, waehrung.c_str(), 0);
  return z;
}

KostenBlattZeile InstanzAnteilZeile(KostenBlattZeile z, long zaehler, long nenner,
                                    const std::string& vorlage, double betrag,
                                    const std::string& waehrung) {
  GebuehrenAnteilZeileBilden(z.data(), kZeilenPuffer, zaehler, nenner, vorlage.c_str(), betrag, "H",
                             waehrung.c_str());
  return z;
}

void BetragSetzen(TListBox& blatt, int index, double betrag) {
  KostenBlattZeile z;
  if (!ZeileLesen(blatt, index, z)) return;
  z.ZahlSetzen(kSpalteBetrag, betrag);
  ZeileErsetzen(blatt, index, z);
}

}  // namespace

const InstanzAnteile* AnteileImFeld(CKVI_Window* mask, int level, int field) {
  return FieldObject<InstanzAnteile>(mask, level, field);
}

bool AnteileGueltig(const InstanzAnteile& a, int g) {
  if (a.empty() || a[0] < 0 || g < 0) return false;
  return a.size() == static_cast<std::size_t>(a[0]) * g + 1;
}

std::vector<int32_t> BasisVerteilen(double basis, const std::vector<double>& anteile) {
  const std::vector<int64_t> cent = CentAufteilen(basis, anteile);
  return std::vector<int32_t>(cent.begin(), cent.end());
}

bool ZaehltAlsZahlung(Zeilenklasse klasse) {
  return klasse == Zeilenklasse::RechnungOffen || klasse == Zeilenklasse::Abgang;
}

// Mode 18: the totals of participant p's invoice into fields of the opening mask.
// Items: 1 the cost-sheet list (literal), 2 participant p, 3 number of participants G,
// 4 and 5 arrays summed (A into item 8, B into item 15), 18 array C (last entry into item 21),
// 19 array D (the disbursement VAT: last entry into item 22); results 6 to 17, 20 to 22. The VAT
// is that of the VAT rows: they leave the VAT that taxable disbursements state to the gross
// amounts, so the participant's share of it (array D) is not taken off them again.
int TeilnehmerSummen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* blatt = info.List();
  if (!blatt) return kDone;

  int instanzen = 0, mand3 = 0, reise = 0, stpfl = 0;
  double gericht = 0, zinsen = 0, zahlungen = 0, mwst = 0;
  KostenBlattZeile z;
  for (int i = 0; ZeileLesen(*blatt, i, z); ++i) {
    std::string_view code = z.Kennung(), herkunft = z.Feld(kSpalteMarke);
    double betrag = z.Betrag();
    if (code == kennung::kInstanz) {
      ++instanzen;
      continue;
    }
    switch (Hauptklasse(KlasseDerKennung(code))) {
      case Zeilenklasse::Reise:
        reise += herkunft == marke::kReise;
        break;
      case Zeilenklasse::StpfAuslage:
        stpfl += herkunft == marke::kSteuerpflichtig;
        break;
      case Zeilenklasse::Gerichtskosten:
        gericht += betrag;
        mand3 += herkunft == marke::kMandant3;
        break;
      case Zeilenklasse::Fremdgeld:
        gericht += betrag;
        break;
      case Zeilenklasse::Zinsen:
        zinsen += betrag;
        break;
      case Zeilenklasse::Mwst:
        mwst += betrag;
        break;
      case Zeilenklasse::RechnungOffen:
      case Zeilenklasse::Abgang:
        // The payments, the other subtractions and the open invoices (ZaehltAlsZahlung). A
        // credited fee, a deducted expense or a deducted invoice is none: it stands in the
        // participant's net share already (mode 30), and counted here too it would lower the
        // balance twice.
        zahlungen -= betrag;
        mand3 += code == kennung::kZahlung && herkunft == marke::kMandant3;
        break;
      default:
        break;
    }
  }

  int p = MaskenKennzahl(mask, 0, args.Field(2));
  int g = MaskenKennzahl(mask, 0, args.Field(3));
  const InstanzAnteile* a = AnteileImFeld(mask, 0, args.Field(4));
  const InstanzAnteile* b = AnteileImFeld(mask, 0, args.Field(5));
  const InstanzAnteile* c = AnteileImFeld(mask, 0, args.Field(18));
  const InstanzAnteile* d = AnteileImFeld(mask, 0, args.Field(19));
  bool irgendeins = a || b || c || d;
  if (irgendeins && (p < 0 || p >= g)) return kDone;

  int k = std::max(instanzen, 1);
  double summeA = 0, summeB = 0, letztesC = 0, letztesD = 0;
  for (int block = 0; block < k; ++block) {
    double wa, wb, wc, wd;
    // An array without a block for every instance of the sheet: nothing is written.
    if (!InstanzEintrag(a, block, g, p, wa) || !InstanzEintrag(b, block, g, p, wb) ||
        !InstanzEintrag(c, block, g, p, wc) || !InstanzEintrag(d, block, g, p, wd))
      return kDone;
    summeA += wa;
    summeB += wb;
    letztesC = wc;
    letztesD = wd;
  }

  double netto = summeA + summeB + mwst;
  double gesamt = netto + gericht;
  WriteDouble(mask, -1, args.Field(6), gesamt);
  WriteDouble(mask, -1, args.Field(7), netto);
  WriteDouble(mask, -1, args.Field(8), summeA);
  WriteDouble(mask, -1, args.Field(9), 0);
  WriteDouble(mask, -1, args.Field(10), gericht);
  WriteDouble(mask, -1, args.Field(11), mwst);
  WriteDouble(mask, -1, args.Field(12), zahlungen);
  WriteDouble(mask, -1, args.Field(13), gesamt - zahlungen);
  WriteDouble(mask, -1, args.Field(14), zinsen);
  WriteDouble(mask, -1, args.Field(15), summeB);
  WriteLong(mask, 0, args.Field(16), mand3);
  WriteLong(mask, 0, args.Field(17), reise);
  WriteLong(mask, 0, args.Field(20), stpfl);
  WriteDouble(mask, -1, args.Field(21), letztesC);
  WriteDouble(mask, -1, args.Field(22), letztesD);
  return kDone;
}

// Mode 30: the share amounts of the instance of the selected line, its share row and the total
// rows that follow it.
// Items: 1 sub-mode (0 and 2: lists and fields on the calling mask; others: on the mask that
// opened it), 2 cost-sheet list, 3 participant list (literals), 4 number of instances H,
// 5 net array, 6 travel array, 7 number of participants G, 8 share-row template, 9 currency,
// 10 sheet kind ("GRI" keeps fee and other amounts), 11 to 15 by sub-mode: the VAT rate (not
// in sub-mode 0) and the arrays of fees, other positions, disbursements and their VAT.
int InstanzAnteileBerechnen(CKVI_Window* mask, const Args& args) {
  long untermodus = args.Long(1);
  std::string art = ReadText(mask, untermodus == 0 || untermodus == 2 ? 0 : -1, args.Field(10), 4);
  bool gri = art == "GRI";
  AnteilsFelder f = FelderDesAufrufs(args, untermodus, gri);
  int h = MaskenKennzahl(mask, f.level, args.Field(4));
  int g = MaskenKennzahl(mask, f.level, args.Field(7));
  std::string vorlage = ReadText(mask, f.level, args.Field(8), 51);
  std::string waehrung = ReadText(mask, f.level, args.Field(9), 4);

  FieldInfo blattInfo(mask, f.level, args.Field(2));
  FieldInfo teilnehmerInfo(mask, f.level, args.Field(3));
  TListBox* blatt = blattInfo.List();
  TListBox* teilnehmer = teilnehmerInfo.List();
  if (!blatt || !teilnehmer) return kDone;
  // The arrays are laid out for H instances of G participants: no more than the sheet has
  // instances (one at least) and its list has participants. Fewer than the sheet's instance
  // headers would share the lines of several instances as one (and count the first twice in the
  // grand total).
  const long koepfe =
      std::count_if(blatt->Items().begin(), blatt->Items().end(), [](const std::string& zeile) {
        return KostenBlattZeile(zeile).KennungIst(kennung::kInstanz);
      });
  const long instanzenImBlatt = std::max<long>(1, koepfe);
  if (h > instanzenImBlatt)
    return GroesseAbgelehnt(mask, "Anzahl der Instanzen", h, instanzenImBlatt, kFailedNegative);
  if (koepfe > 1 && h < koepfe)
    return Verweigern(mask,
                      "Die Anzahl der Instanzen " + std::to_string(h) +
                          " passt nicht zum Kostenblatt, das " + std::to_string(koepfe) +
                          " Instanzen hat. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  if (g > teilnehmer->GetCount())
    return GroesseAbgelehnt(mask, "Anzahl der Beteiligten", g, teilnehmer->GetCount(),
                            kFailedNegative);

  // The range of the instance that holds the selected line. Without a selected line, or when
  // that line lies in none of the first H instances, there is no instance: nothing changes.
  int anzahl = blatt->GetCount();
  int r = blatt->GetSelIndex();
  if (anzahl == 0 || r < 0 || r >= anzahl) return kDone;
  int n = 1, von = 0, bis = anzahl;
  bool endsumme = false;
  auto endsummeAb = [&](int ab) -> std::optional<int> {
    KostenBlattZeile z;
    for (int i = ab; ZeileLesen(*blatt, i, z); ++i)
      if (z.KennungIst(kennung::kEndsumme)) return i;
    return std::nullopt;
  };
  if (h < 1) {
    h = 1;
    if (untermodus != 2 && r < anzahl - 1) endsumme = endsummeAb(r).has_value();
  } else {
    n = InstanzNummer(*blatt, r, h, &von);
    if (n == 0) return kDone;
    // Without an end sum yet the instance runs to the end of the sheet, its last line included.
    std::optional<int> ende = endsummeAb(r);
    endsumme = ende.has_value();
    bis = ende.value_or(anzahl);
  }

  // Participants: more than the arrays have room for can not be divided.
  int teilnehmerZahl = teilnehmer->GetCount();
  if (g < 1 || teilnehmerZahl > g) return kDone;
  std::vector<double> anteile(teilnehmerZahl);
  long zaehler = 0, nenner = 0;
  for (int i = 0; i < teilnehmerZahl; ++i) {
    long z = 0, n = 0;
    anteile[i] = AnteilLesen(mask, teilnehmer, i, &z, &n, "E");
    if (i == 0) zaehler = z, nenner = n;
    // A participant without a share would take no part of the amounts, and the parts would not
    // add up to them; the share row of the first would state no fraction.
    if (n == 0)
      return Verweigern(mask,
                        "Der Beteiligte in Zeile " + std::to_string(i + 1) +
                            " hat keinen Anteil (Zähler/Nenner). Es wurde nichts geändert.",
                        kFailedNegative, "Fehler");
  }

  // The old arrays; one that disagrees with its own layout stops the call.
  std::array<const InstanzAnteile*, kBetragsArten> alt{};
  for (int k = 0; k < kBetragsArten; ++k) {
    if (!f.art[k]) continue;
    alt[k] = AnteileImFeld(mask, f.level, f.art[k]);
    if (alt[k] && !AnteileGueltig(*alt[k], g)) return kDone;
  }

  InstanzSummen s = BereichSummieren(*blatt, von, bis);
  const std::array<double, kBetragsArten> basis = {s.gebuehr + s.rechnung + s.sonstige,
                                                   s.reise,
                                                   s.auslage,
                                                   s.auslageMwst,
                                                   s.gebuehr,
                                                   s.sonstige};
  const std::array<bool, kBetragsArten> berechnet = {
      true, s.reise > 0, s.auslage > 0, s.auslageMwst > 0, gri, gri};

  // New arrays: the blocks of the other instances are carried over when the old arrays are laid
  // out for no more instances than now; the block of this instance is computed anew.
  std::array<InstanzAnteile, kBetragsArten> neu;
  std::size_t o = static_cast<std::size_t>(n - 1) * g;
  bool uebernehmen = alt[kArtNetto] && (*alt[kArtNetto])[0] <= h;
  for (int k = 0; k < kBetragsArten; ++k) {
    neu[k].assign(static_cast<std::size_t>(h) * g + 1, 0);
    neu[k][0] = h;
    if (uebernehmen && alt[k])
      for (std::size_t j = 1; j < alt[k]->size() && j < neu[k].size(); ++j)
        if (j <= o || j > o + g) neu[k][j] = (*alt[k])[j];
  }
  std::array<std::vector<double>, kBetragsArten> betrag;
  for (int k = 0; k < kBetragsArten; ++k) {
    betrag[k].assign(teilnehmerZahl, 0.0);
    if (!berechnet[k]) continue;
    std::vector<int32_t> cent = BasisVerteilen(basis[k], anteile);
    for (int i = 0; i < teilnehmerZahl; ++i) {
      neu[k][o + 1 + i] = cent[i];
      betrag[k][i] = cent[i] * 0.01;
    }
  }
  auto erster = [&](int k) { return teilnehmerZahl > 0 ? betrag[k][0] : 0.0; };
  double anteil = erster(kArtNetto) + erster(kArtReise) + erster(kArtAuslage);

  // The VAT rate in percent; sub-mode 0 names none, there the instance's VAT row gives it.
  double satz = 0;
  if (f.mwstSatz) {
    satz = MaskenZahl(mask, f.level, f.mwstSatz, "Der Mehrwertsteuersatz", kvi::kMwstSatz).Wert();
  } else if (s.letzteMwst >= 0) {
    KostenBlattZeile z;
    ZeileLesen(*blatt, s.letzteMwst, z);
    satz = z.Zahl(kSpalteMwstSatz);
  }

  // The share row: rewritten where the instance has one; in sub-mode 0 inserted with a blank
  // row before it (and an underline and a sub-total behind it when the instance has a VAT row).
  int start = 0;
  bool mwstZeile = s.letzteMwst >= 0;
  if (s.letzterAnteil >= 0) {
    KostenBlattZeile z;
    ZeileLesen(*blatt, s.letzterAnteil, z);
    ZeileErsetzen(*blatt, s.letzterAnteil,
                  InstanzAnteilZeile(z, zaehler, nenner, vorlage, anteil, waehrung));
    start = s.letzterAnteil;
  } else if (untermodus == 0) {
    int an = mwstZeile && s.letzteMwst > 0 ? s.letzteMwst : r;
    std::vector<KostenBlattZeile> zeilen = {
        NeueBlattZeile("", 0, kennung::kText, "0", "LEER", waehrung),
        InstanzAnteilZeile(KostenBlattZeile(), zaehler, nenner, vorlage, anteil, waehrung)};
    if (mwstZeile) {
      zeilen.push_back(
          NeueBlattZeile("", 0, kennung::kZwischensummeStrich, "0", "LINE1", waehrung));
      zeilen.push_back(NeueBlattZeile("Zwischensumme", anteil, kennung::kZwischensumme, "1",
                                      "BETRAG", waehrung));
    }
    for (std::size_t i = 0; i < zeilen.size(); ++i)
      blatt->InsertString(std::string(zeilen[i].Sicht()).c_str(), an + static_cast<int>(i));
    r = an + static_cast<int>(zeilen.size());
    start = an + 2;
  }
  // The sub-totals above the share row show the amounts of their instance above them, from which
  // the share is taken (a share row restarts the sum at its amount).
  if (s.letzterAnteil >= 0 || untermodus == 0) {
    const int anteilZeile = s.letzterAnteil >= 0 ? s.letzterAnteil : start - 1;
    double laufend = 0;
    KostenBlattZeile z;
    for (int i = von; i < anteilZeile && ZeileLesen(*blatt, i, z); ++i) {
      if (z.KennungIst(kennung::kInstanz)) laufend = 0;
      const char rolle = z.Kennung()[0];
      if (rolle == 'a' || rolle == 's' || rolle == 'p') laufend += z.Betrag();
      if (rolle == 'o') laufend = z.Betrag();
      // Only a sub-total that shows another amount is written: the others stay as they stand.
      if (rolle == 'z' && std::abs(z.Betrag() - Runden(laufend)) >= 0.005)
        BetragSetzen(*blatt, i, Runden(laufend));
    }
  }

  // The total rows from the share row on. The VAT on the base of the recalculation: the
  // participant's disbursements are taxed at their net, the VAT they state (participant 0's share
  // of it) stands once in their gross amounts, in the share; court costs and payments below the
  // share bear none. A deducted invoice is in the net share already (its part divided with the
  // fees), so it lowers the VAT base there and is not taken again below the share.
  bool endsummeNeu = false;
  if (endsumme || mwstZeile || untermodus == 2) {
    double summe = anteil;
    double mwst = s.mwst;
    if (mwstZeile) {
      const double enthalten = satz != 0 ? erster(kArtAuslageMwst) : 0;
      mwst = MwstBetrag(summe - enthalten, satz) - enthalten;
    }
    // The VAT of the share stands once: a further VAT row takes what the one above it does not
    // hold, nothing (VAT is never taxed again, and the end sum counts it once).
    double mwstOffen = mwst;
    KostenBlattZeile z;
    for (int i = start; ZeileLesen(*blatt, i, z); ++i) {
      std::string_view code = z.Kennung();
      const Zeilenklasse klasse = KlasseDerKennung(code);
      if (klasse == Zeilenklasse::Gerichtskosten || klasse == Zeilenklasse::Fremdgeld ||
          klasse == Zeilenklasse::Zinsen || klasse == Zeilenklasse::RechnungOffen ||
          klasse == Zeilenklasse::Zahlung) {
        summe += z.Betrag();
      } else if (code.starts_with('z')) {
        BetragSetzen(*blatt, i, summe);
      } else if (code.starts_with('p')) {
        BetragSetzen(*blatt, i, mwstOffen);
        summe += mwstOffen;
        mwstOffen = 0;
      } else if (code.starts_with('e')) {
        BetragSetzen(*blatt, i, anteil + mwst + s.gericht + s.zinsen + s.zahlungen);
        endsummeNeu = true;
        break;
      }
    }
  }
  // An end sum written anew changes the grand total, also where the selected line lay behind the
  // end sum.
  if (endsumme || endsummeNeu) {
    double summe = 0;
    KostenBlattZeile z;
    for (int i = 0; ZeileLesen(*blatt, i, z); ++i) {
      if (z.Kennung().starts_with('e')) summe += z.Betrag();
      if (z.Kennung().starts_with('g')) {
        BetragSetzen(*blatt, i, summe);
        break;
      }
    }
  }
  blatt->SetSelIndex(r);

  for (int k = 0; k < kBetragsArten; ++k)
    if (f.art[k]) ReplaceFieldObject(mask, f.level, f.art[k], Carry(std::move(neu[k])));
  return kDone;
}

}  // namespace kvi
