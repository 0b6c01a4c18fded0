// Share totals of one participant and the share amounts of one instance.
#include "feecalc32/shares/share_totals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "common/gate.h"
#include "feecalc32/copies/attached_entries.h"
#include "feecalc32/sheet/share_lines.h"
#include "sheetcore/money/cents.h"
#include "sheetcore/sheet_line/line_class.h"
#include "sheetcore/sheet_line/vat_rate_text.h"

namespace kvi {

namespace {

// Participant p's entry of instance block k (from 0) in cents: 0 for none; false when the array
// has no such entry.
bool InstanzEintrag(const InstanzAnteile* a, std::size_t k, int g, int p, int32_t& cent) {
  cent = 0;
  if (!a) return true;
  std::size_t j = k * g + p + 1;
  if (j >= a->size()) return false;
  cent = (*a)[j];
  return true;
}

// The rate a VAT row states in its text; 0 where it states none.
double MwstSatzDerZeile(const KostenBlattZeile& z) {
  return MwstSatzDesTextes(z).value_or(0);
}

// The VAT of a participant's share of an instance (her net, travel and taxable disbursement
// amounts): her disbursements are taxed at their net, the VAT they state (`enthalten`) stands
// once in their gross amounts; at a rate of 0 nothing is taken off.
double AnteilMwst(double anteil, double enthalten, double satz) {
  const double abzug = satz != 0 ? enthalten : 0;
  return MwstBetrag(anteil - abzug, satz) - abzug;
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
  int letzterNetto = -1;   // index of the range's last row the share divides (F, RS, RE, ST, AU)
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
        s.letzterNetto = i;
        break;
      case Zeilenklasse::RechnungAbzug:
        s.rechnung += betrag;
        s.letzterNetto = i;
        break;
      case Zeilenklasse::Gerichtskosten:
      case Zeilenklasse::Fremdgeld:
        s.gericht += betrag;
        break;
      case Zeilenklasse::Reise:
        s.reise += betrag;
        s.letzterNetto = i;
        break;
      case Zeilenklasse::StpfAuslage:
        s.auslage += betrag;
        s.auslageMwst += AngegebeneMwst(z);
        s.letzterNetto = i;
        break;
      case Zeilenklasse::Zinsen:
        s.zinsen += betrag;
        break;
      case Zeilenklasse::FesteGebuehr:
      case Zeilenklasse::Zugang:
      case Zeilenklasse::AuslagenAbzug:
        s.sonstige += betrag;
        s.letzterNetto = i;
        break;
      case Zeilenklasse::Mwst:
        s.mwst += betrag;
        s.letzteMwst = i;
        break;
      // The VAT increase of an earlier invoice is VAT: no part of the net share, which bears VAT
      // again, but counted whole below it as the open invoice it raises (the recalculation of
      // the sheet takes it so).
      case Zeilenklasse::RechnungMwst:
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
  return klasse == Zeilenklasse::RechnungOffen || klasse == Zeilenklasse::RechnungMwst ||
         klasse == Zeilenklasse::Abgang;
}

// Mode 18: the totals of participant p's invoice into fields of the opening mask, as her own
// sheet (mode 32) shows them, whichever sheet the list shows: her shares of each instance (the
// arrays A, B and C, the net, travel and taxable disbursement amounts; D the VAT her taxable
// disbursements state), the VAT of her share in each instance with a VAT row, at the rate that
// row states, as mode 30 computes it below the share row (her disbursements taxed at their net,
// the VAT they state counted once, in their gross amounts), and the court costs, money held,
// interest and payments of the sheet.
// Items: 1 the cost-sheet list (literal), 2 participant p, 3 number of participants G, 4, 5, 18
// and 19 the arrays A, B, C and D; results 6 total (net, court costs, money held and interest),
// 7 net (A + B + C + VAT), 8 the sum of A, 9 0, 10 court costs and money held, 11 VAT,
// 12 payments, 13 balance, 14 interest, 15 the sum of B, 16 to 17 and 20 counts, 21 and 22 the
// sums of C and D.
int TeilnehmerSummen(CKVI_Window* mask, const Args& args) {
  FieldInfo info(mask, 0, args.Field(1));
  TListBox* blatt = info.List();
  if (!blatt) return ListeFehlt(mask, 1, 0, kFailedNegative);
  // The participant, their number and the four arrays of the shares: an item that names no field
  // would give totals without her shares (a balance of the interest alone).
  if (!FelderGenannt(mask, args, {2, 3, 4, 5, 18, 19})) return kFailedNegative;

  // The instances of the sheet (the whole sheet without a header) and the rate of each one's
  // last VAT row, none without one.
  std::vector<std::optional<double>> instanzSatz;
  std::optional<double> satzVorKopf;
  int mand3 = 0, reise = 0, stpfl = 0;
  double gericht = 0, zinsen = 0, zahlungen = 0;
  KostenBlattZeile z;
  for (int i = 0; ZeileLesen(*blatt, i, z); ++i) {
    std::string_view code = z.Kennung(), herkunft = z.Feld(kSpalteMarke);
    double betrag = z.Betrag();
    if (code == kennung::kInstanz) {
      instanzSatz.emplace_back();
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
        (instanzSatz.empty() ? satzVorKopf : instanzSatz.back()) = MwstSatzDerZeile(z);
        break;
      case Zeilenklasse::RechnungMwst:
      case Zeilenklasse::RechnungOffen:
      case Zeilenklasse::Abgang:
        // The payments, the other subtractions, the open invoices and their VAT increases
        // (ZaehltAlsZahlung). A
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
  if (instanzSatz.empty()) instanzSatz.push_back(satzVorKopf);

  int p = MaskenKennzahl(mask, 0, args.Field(2));
  int g = MaskenKennzahl(mask, 0, args.Field(3));
  const InstanzAnteile* netto = AnteileImFeld(mask, 0, args.Field(4));
  const InstanzAnteile* reisen = AnteileImFeld(mask, 0, args.Field(5));
  const InstanzAnteile* auslagen = AnteileImFeld(mask, 0, args.Field(18));
  const InstanzAnteile* enthalten = AnteileImFeld(mask, 0, args.Field(19));
  bool irgendeins = netto || reisen || auslagen || enthalten;
  // A participant the arrays do not hold has no totals in them: refused, not answered with
  // nothing written.
  if (irgendeins && (p < 0 || p >= g))
    return Verweigern(mask,
                      "Der Beteiligte Nr. " + std::to_string(p + 1) + " steht nicht unter den " +
                          std::to_string(std::max(g, 0)) +
                          " Beteiligten der Anteile. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");

  // Her shares in cents, instance by instance, and the VAT of each instance's share.
  int64_t summeNetto = 0, summeReise = 0, summeAuslage = 0, summeEnthalten = 0;
  double mwst = 0;
  for (std::size_t k = 0; k < instanzSatz.size(); ++k) {
    int32_t n, r, a, e;
    // An array without a block for every instance of the sheet holds no share of the instances
    // it lacks: refused naming the array, not answered with nothing written.
    constexpr int kPosten[] = {4, 5, 18, 19};
    const std::pair<const InstanzAnteile*, int32_t*> eintraege[] = {
        {netto, &n}, {reisen, &r}, {auslagen, &a}, {enthalten, &e}};
    for (std::size_t i = 0; i < std::size(eintraege); ++i)
      if (!InstanzEintrag(eintraege[i].first, k, g, p, *eintraege[i].second))
        return Verweigern(mask,
                          "Die Anteile in Feld " + std::to_string(args.Field(kPosten[i])) +
                              " halten nicht jede der " + std::to_string(instanzSatz.size()) +
                              " Instanzen des Kostenblatts; bitte teilen Sie die Instanzen neu "
                              "auf. Es wurde nichts geändert.",
                          kFailedNegative, "Fehler");
    summeNetto += n;
    summeReise += r;
    summeAuslage += a;
    summeEnthalten += e;
    if (instanzSatz[k])
      mwst += AnteilMwst((static_cast<int64_t>(n) + r + a) * 0.01, e * 0.01, *instanzSatz[k]);
  }

  const double anteil = (summeNetto + summeReise + summeAuslage) * 0.01;
  const double nettoMitMwst = Runden(anteil + mwst);
  const double gesamt = Runden(nettoMitMwst + gericht + zinsen);
  WriteDouble(mask, -1, args.Field(6), gesamt);
  WriteDouble(mask, -1, args.Field(7), nettoMitMwst);
  WriteDouble(mask, -1, args.Field(8), summeNetto * 0.01);
  WriteDouble(mask, -1, args.Field(9), 0);
  WriteDouble(mask, -1, args.Field(10), gericht);
  WriteDouble(mask, -1, args.Field(11), Runden(mwst));
  WriteDouble(mask, -1, args.Field(12), zahlungen);
  WriteDouble(mask, -1, args.Field(13), Runden(gesamt - zahlungen));
  WriteDouble(mask, -1, args.Field(14), zinsen);
  WriteDouble(mask, -1, args.Field(15), summeReise * 0.01);
  WriteLong(mask, 0, args.Field(16), mand3);
  WriteLong(mask, 0, args.Field(17), reise);
  WriteLong(mask, 0, args.Field(20), stpfl);
  WriteDouble(mask, -1, args.Field(21), summeAuslage * 0.01);
  WriteDouble(mask, -1, args.Field(22), summeEnthalten * 0.01);
  return kDone;
}

namespace {

// The instance that holds the selected line: its number among the instances (from 1; 0 for
// none), its lines [von, bis) and whether an end sum closes it.
struct Instanz {
  int nummer = 0;
  int von = 0;
  int bis = 0;
  bool endsumme = false;
};

// The first end sum at or below line `ab`; none without one.
std::optional<int> EndsummeAb(const TListBox& blatt, int ab) {
  KostenBlattZeile z;
  for (int i = ab; ZeileLesen(blatt, i, z); ++i)
    if (z.KennungIst(kennung::kEndsumme)) return i;
  return std::nullopt;
}

// The instance of the selected line `auswahl` among the first `instanzen` instance headers.
// Fewer than 1: the whole sheet is one instance, closed when an end sum stands at or below the
// selection (not in sub-mode 2, not from the last line); `instanzen` becomes 1. Otherwise the
// instance runs from its header to the first end sum at or below the selection, without one to
// the end of the sheet, its last line included.
Instanz InstanzDerAuswahl(const TListBox& blatt, int auswahl, long untermodus, int& instanzen) {
  const int anzahl = blatt.GetCount();
  Instanz instanz{1, 0, anzahl, false};
  if (instanzen < 1) {
    instanzen = 1;
    if (untermodus != 2 && auswahl < anzahl - 1)
      instanz.endsumme = EndsummeAb(blatt, auswahl).has_value();
    return instanz;
  }
  instanz.nummer = InstanzNummer(blatt, auswahl, instanzen, &instanz.von);
  const std::optional<int> ende = EndsummeAb(blatt, auswahl);
  instanz.endsumme = ende.has_value();
  instanz.bis = ende.value_or(anzahl);
  return instanz;
}

// The layout of the arrays (`instanzen` instances of `beteiligte` participants) against the
// sheet and its participant list: no more instances than the sheet has (one at least), no
// fewer than its instance headers (several instances would be shared as one and the first
// counted twice in the grand total), no more participants than the list has. The refusal's
// result, none when the layout fits.
std::optional<int> LayoutAbgelehnt(CKVI_Window* mask, const TListBox& blatt,
                                   const TListBox& teilnehmer, int instanzen, int beteiligte) {
  const long koepfe =
      std::count_if(blatt.Items().begin(), blatt.Items().end(), [](const std::string& zeile) {
        return KostenBlattZeile(zeile).KennungIst(kennung::kInstanz);
      });
  const long instanzenImBlatt = std::max<long>(1, koepfe);
  if (instanzen > instanzenImBlatt)
    return GroesseAbgelehnt(mask, "Anzahl der Instanzen", instanzen, instanzenImBlatt,
                            kFailedNegative);
  if (koepfe > 1 && instanzen < koepfe)
    return Verweigern(mask,
                      "Die Anzahl der Instanzen " + std::to_string(instanzen) +
                          " passt nicht zum Kostenblatt, das " + std::to_string(koepfe) +
                          " Instanzen hat. Es wurde nichts geändert.",
                      kFailedNegative, "Fehler");
  if (beteiligte > teilnehmer.GetCount())
    return GroesseAbgelehnt(mask, "Anzahl der Beteiligten", beteiligte, teilnehmer.GetCount(),
                            kFailedNegative);
  return std::nullopt;
}

// The shares of the participant list and the first participant's fraction, which the share
// row states.
struct Beteiligte {
  std::vector<double> anteile;
  long zaehler = 0;
  long nenner = 0;
};

// Reads every participant's share. A participant without one (no denominator) would take no
// part of the amounts, and the parts would not add up to them; the share row of the first would
// state no fraction: refused, its result in `abgelehnt`.
std::optional<Beteiligte> BeteiligteLesen(CKVI_Window* mask, const TListBox* teilnehmer,
                                          int& abgelehnt) {
  Beteiligte b;
  b.anteile.resize(static_cast<std::size_t>(teilnehmer->GetCount()));
  for (int i = 0; i < teilnehmer->GetCount(); ++i) {
    long zaehler = 0, nenner = 0;
    b.anteile[i] = AnteilLesen(mask, teilnehmer, i, &zaehler, &nenner, "E");
    if (i == 0) b.zaehler = zaehler, b.nenner = nenner;
    if (nenner == 0) {
      abgelehnt = Verweigern(mask,
                             "Der Beteiligte in Zeile " + std::to_string(i + 1) +
                                 " hat keinen Anteil (Zähler/Nenner). Es wurde nichts geändert.",
                             kFailedNegative, "Fehler");
      return std::nullopt;
    }
  }
  return b;
}

// The share row rewritten where the instance has one; else in sub-mode 0 inserted with a blank
// row before it (at the instance's VAT row, else at the selection, never above the instance's
// header: there it stood in the instance before, and the next call inserted it again; nor above
// a row it divides, which the sums below it would count again), and an underline and a
// sub-total behind it when the instance has a VAT row; `auswahl` moves behind
// the inserted rows. The row the total rows are recomputed from: the share row, the row behind
// it when inserted, 0 without one.
int AnteilZeileSchreiben(TListBox& blatt, const Instanz& instanz, const InstanzSummen& s,
                         long untermodus, const Beteiligte& b, const std::string& vorlage,
                         const std::string& waehrung, double anteil, int& auswahl) {
  if (s.letzterAnteil >= 0) {
    KostenBlattZeile z;
    ZeileLesen(blatt, s.letzterAnteil, z);
    ZeileErsetzen(blatt, s.letzterAnteil,
                  InstanzAnteilZeile(z, b.zaehler, b.nenner, vorlage, anteil, waehrung));
    return s.letzterAnteil;
  }
  if (untermodus != 0) return 0;
  const bool mwstZeile = s.letzteMwst >= 0;
  KostenBlattZeile kopf;
  const int erste =
      instanz.von + (ZeileLesen(blatt, instanz.von, kopf) && kopf.KennungIst(kennung::kInstanz));
  const int an = mwstZeile && s.letzteMwst > 0 ? std::max(s.letzteMwst, erste)
                                               : std::max({auswahl, erste, s.letzterNetto + 1});
  std::vector<KostenBlattZeile> zeilen = {
      NeueBlattZeile("", 0, kennung::kText, "0", "LEER", waehrung),
      InstanzAnteilZeile(KostenBlattZeile(), b.zaehler, b.nenner, vorlage, anteil, waehrung)};
  if (mwstZeile) {
    zeilen.push_back(NeueBlattZeile("", 0, kennung::kZwischensummeStrich, "0", "LINE1", waehrung));
    zeilen.push_back(
        NeueBlattZeile("Zwischensumme", anteil, kennung::kZwischensumme, "1", "BETRAG", waehrung));
  }
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    blatt.InsertString(std::string(zeilen[i].Sicht()).c_str(), an + static_cast<int>(i));
  auswahl = an + static_cast<int>(zeilen.size());
  return an + 2;
}

// The sub-totals of the instance above its share row show the amounts above them, from which
// the share is taken (a share row restarts the sum at its amount). Only a sub-total that shows
// another amount is written: the others stay as they stand.
void ZwischensummenOberhalb(TListBox& blatt, int von, int anteilZeile) {
  double laufend = 0;
  KostenBlattZeile z;
  for (int i = von; i < anteilZeile && ZeileLesen(blatt, i, z); ++i) {
    if (z.KennungIst(kennung::kInstanz)) laufend = 0;
    const char rolle = z.Kennung()[0];
    if (rolle == 'a' || rolle == 's' || rolle == 'p') laufend += z.Betrag();
    if (rolle == 'o') laufend = z.Betrag();
    if (rolle == 'z' && std::abs(z.Betrag() - Runden(laufend)) >= 0.005)
      BetragSetzen(blatt, i, Runden(laufend));
  }
}

// The rows that count whole, outside the net share and its VAT: court costs, money held,
// interest, payments, open invoices and their VAT increases (the end sum's GF, ZI and RA).
bool ZaehltGanz(std::string_view code) {
  const Zeilenklasse klasse = Hauptklasse(KlasseDerKennung(code));
  return klasse == Zeilenklasse::Gerichtskosten || klasse == Zeilenklasse::Fremdgeld ||
         klasse == Zeilenklasse::Zinsen || ZaehltAlsZahlung(klasse);
}

// The total rows from row `start` on: the sub-totals, the VAT and the end sum of the first
// participant's share. A sub-total shows the share with the rows that count whole above it in
// the instance (from `von`), as the end sum takes them (it showed the share alone beside an end
// sum with the court costs above the share). The VAT on the base of the recalculation: the
// participant's disbursements are taxed at their net, the VAT they state (`enthalten`, participant
// 0's share of it) stands once in their gross amounts, in the share; court costs and payments below
// the share bear none. A deducted invoice is in the net share already (its part divided with the
// fees), so it lowers the VAT base there and is not taken again below the share. The VAT of the
// share stands once: a further VAT row takes what the one above it does not hold, nothing (VAT
// is never taxed again, and the end sum counts it once).
void SummenZeilenAb(TListBox& blatt, int von, int start, const InstanzSummen& s, double anteil,
                    double enthalten, double satz) {
  const double mwst = s.letzteMwst >= 0 ? AnteilMwst(anteil, enthalten, satz) : s.mwst;
  double summe = anteil;
  KostenBlattZeile z;
  for (int i = von; i < start && ZeileLesen(blatt, i, z); ++i)
    if (ZaehltGanz(z.Kennung())) summe += z.Betrag();
  double mwstOffen = mwst;
  for (int i = start; ZeileLesen(blatt, i, z); ++i) {
    const std::string_view code = z.Kennung();
    if (ZaehltGanz(code)) {
      summe += z.Betrag();
    } else if (code.starts_with('z')) {
      BetragSetzen(blatt, i, summe);
    } else if (code.starts_with('p')) {
      BetragSetzen(blatt, i, mwstOffen);
      summe += mwstOffen;
      mwstOffen = 0;
    } else if (code.starts_with('e')) {
      BetragSetzen(blatt, i, anteil + mwst + s.gericht + s.zinsen + s.zahlungen);
      return;
    }
  }
}

// The grand total: the first grand-total row gets the sum of the end sums above it and the
// running total of an instance above it without an end sum yet (it left that instance out): its
// amount and VAT rows, from a sub-total on that sub-total's amount, from a share row on the share
// with the rows counted whole above it.
void GesamtsummeNeu(TListBox& blatt) {
  double summe = 0, laufend = 0, ganz = 0;
  bool offen = false;
  KostenBlattZeile z;
  for (int i = 0; ZeileLesen(blatt, i, z); ++i) {
    const std::string_view code = z.Kennung();
    if (code == kennung::kInstanz) {
      offen = true;
      laufend = ganz = 0;
    } else if (code.starts_with('e')) {
      summe += z.Betrag();
      offen = false;
    } else if (code.starts_with('g')) {
      BetragSetzen(blatt, i, Runden(summe + (offen ? laufend : 0)));
      return;
    } else if (code.starts_with('a') || code.starts_with('s') || code.starts_with('p')) {
      laufend += z.Betrag();
      if (ZaehltGanz(code)) ganz += z.Betrag();
    } else if (code.starts_with('z')) {
      laufend = z.Betrag();
    } else if (code.starts_with("oQ") || code.starts_with("oP")) {
      laufend = z.Betrag() + ganz;
    }
  }
}

}  // namespace

// Mode 30: the share amounts of the instance of the selected line, its share row and the total
// rows that follow it.
// Items: 1 sub-mode (0 and 2: lists and fields on the calling mask; others: on the mask that
// opened it), 2 cost-sheet list, 3 participant list (literals), 4 number of instances H,
// 5 net array, 6 travel array, 7 number of participants G, 8 share-row template, 9 currency,
// 10 sheet kind ("GRI" keeps fee and other amounts), 11 to 15 by sub-mode: the VAT rate (not
// in sub-mode 0) and the arrays of fees, other positions, disbursements and their VAT. An item 2
// or 3 that names no list is refused naming it.
int InstanzAnteileBerechnen(CKVI_Window* mask, const Args& args) {
  const long untermodus = args.Long(1);
  const bool gri =
      ReadText(mask, untermodus == 0 || untermodus == 2 ? 0 : -1, args.Field(10), 4) == "GRI";
  const AnteilsFelder felder = FelderDesAufrufs(args, untermodus, gri);
  int instanzen = MaskenKennzahl(mask, felder.level, args.Field(4));
  const int beteiligte = MaskenKennzahl(mask, felder.level, args.Field(7));
  const std::string vorlage = ReadText(mask, felder.level, args.Field(8), 51);
  const std::string waehrung = ReadText(mask, felder.level, args.Field(9), 4);

  FieldInfo blattInfo(mask, felder.level, args.Field(2));
  FieldInfo teilnehmerInfo(mask, felder.level, args.Field(3));
  TListBox* blatt = blattInfo.List();
  TListBox* teilnehmer = teilnehmerInfo.List();
  // Without either list the arrays of the call before would stand as this call's.
  if (!blatt) return ListeFehlt(mask, 2, felder.level, kFailedNegative);
  if (!teilnehmer) return ListeFehlt(mask, 3, felder.level, kFailedNegative);
  if (const std::optional<int> abgelehnt =
          LayoutAbgelehnt(mask, *blatt, *teilnehmer, instanzen, beteiligte))
    return *abgelehnt;

  // Without a selected line, or when that line lies in none of the first H instances, there is
  // no instance: nothing changes.
  int auswahl = blatt->GetSelIndex();
  if (blatt->GetCount() == 0 || auswahl < 0 || auswahl >= blatt->GetCount()) return kDone;
  const Instanz instanz = InstanzDerAuswahl(*blatt, auswahl, untermodus, instanzen);
  if (instanz.nummer == 0) return kDone;

  // More participants than the arrays have room for can not be divided.
  if (beteiligte < 1 || teilnehmer->GetCount() > beteiligte) return kDone;
  int abgelehnt = kDone;
  const std::optional<Beteiligte> b = BeteiligteLesen(mask, teilnehmer, abgelehnt);
  if (!b) return abgelehnt;

  // The old arrays; one that disagrees with its own layout stops the call.
  std::array<const InstanzAnteile*, kBetragsArten> alt{};
  for (int k = 0; k < kBetragsArten; ++k) {
    if (!felder.art[k]) continue;
    alt[k] = AnteileImFeld(mask, felder.level, felder.art[k]);
    if (alt[k] && !AnteileGueltig(*alt[k], beteiligte)) return kDone;
  }

  const InstanzSummen s = BereichSummieren(*blatt, instanz.von, instanz.bis);
  const std::array<double, kBetragsArten> basis = {s.gebuehr + s.rechnung + s.sonstige,
                                                   s.reise,
                                                   s.auslage,
                                                   s.auslageMwst,
                                                   s.gebuehr,
                                                   s.sonstige};
  const std::array<bool, kBetragsArten> berechnet = {
      true, s.reise > 0, s.auslage > 0, s.auslageMwst > 0, gri, gri};

  // New arrays: the blocks of the other instances are carried over when the old arrays are laid
  // out for no more instances than now; the block of this instance is divided anew (a kind not
  // computed keeps 0 there).
  const bool uebernehmen = alt[kArtNetto] && (*alt[kArtNetto])[0] <= instanzen;
  const long block = instanz.nummer - 1;
  std::array<InstanzAnteile, kBetragsArten> neu;
  std::array<double, kBetragsArten> erster{};  // the first participant's amount of each kind
  for (int k = 0; k < kBetragsArten; ++k) {
    neu[k] = BlockAufteilen(uebernehmen ? alt[k] : nullptr, instanzen, beteiligte, block,
                            berechnet[k] ? basis[k] : 0, b->anteile);
    if (!b->anteile.empty())
      erster[k] = neu[k][static_cast<std::size_t>(block * beteiligte + 1)] * 0.01;
  }
  const double anteil = erster[kArtNetto] + erster[kArtReise] + erster[kArtAuslage];

  // The VAT rate in percent; sub-mode 0 names none, there the instance's VAT row gives it.
  double satz = 0;
  if (felder.mwstSatz) {
    satz = MaskenZahl(mask, felder.level, felder.mwstSatz, "Der Mehrwertsteuersatz", kvi::kMwstSatz)
               .Wert();
  } else if (s.letzteMwst >= 0) {
    KostenBlattZeile z;
    ZeileLesen(*blatt, s.letzteMwst, z);
    satz = MwstSatzDerZeile(z);
  }

  const int start =
      AnteilZeileSchreiben(*blatt, instanz, s, untermodus, *b, vorlage, waehrung, anteil, auswahl);
  if (s.letzterAnteil >= 0 || untermodus == 0)
    ZwischensummenOberhalb(*blatt, instanz.von, s.letzterAnteil >= 0 ? s.letzterAnteil : start - 1);
  // Sums written anew change the grand total, also those of an instance without an end sum yet
  // and where the selected line lay behind the end sum.
  if (instanz.endsumme || s.letzteMwst >= 0 || untermodus == 2) {
    SummenZeilenAb(*blatt, instanz.von, start, s, anteil, erster[kArtAuslageMwst], satz);
    GesamtsummeNeu(*blatt);
  }
  blatt->SetSelIndex(auswahl);

  for (int k = 0; k < kBetragsArten; ++k)
    if (felder.art[k])
      ReplaceFieldObject(mask, felder.level, felder.art[k], Carry(std::move(neu[k])));
  return kDone;
}

}  // namespace kvi
