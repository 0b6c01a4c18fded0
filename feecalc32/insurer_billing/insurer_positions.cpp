// The insurer positions of a cost sheet, by the kind of each line.
#include "feecalc32/insurer_billing/insurer_positions.h"

#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/guard.h"
#include "common/table_names.h"
#include "feecalc32/exports.h"
#include "feecalc32/insurer_billing/insurer_step.h"
#include "feecalc32/transfers/position_list.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {
namespace {

// Columns that only the insurer positions read.
constexpr Spalte kSpalteAnzahl{100, 10};    // "aFOTO" "aFILE": copies or files, an integer
constexpr Spalte kSpalteReiseArt{112, 10};  // "aREIS": 1 journey by car, 2 other journey,
                                            // 4 absence money, 8 other travel expenses

// Kinds of a position.
constexpr const char* kGebuehr = "rg";     // a fee or an expense by its number
constexpr const char* kErhoehung = "gh";   // an increase fee, Nr. 1008 VV
constexpr const char* kAnrechnung = "a";   // a credited fee
constexpr const char* kSonstige = "sp";    // another expense
constexpr const char* kFremd = "sa";       // money of third parties
constexpr const char* kGericht = "gg";     // court costs
constexpr const char* kFreitext = "ft";    // a text, and the VAT
constexpr const char* kVerrechnet = "va";  // a deducted invoice or a payment
constexpr const char* kOffen = "sz";       // an open invoice added
constexpr const char* kZwischen = "zs";    // a sub-total
constexpr const char* kSumme = "s";        // an end sum or the grand total
constexpr std::string_view kNrErhoehung = "1008";

struct Position {
  std::string art;
  std::string nummer;
  std::string text;
  double satz = 0;
  int32_t anzahl = 0;
  double netto = 0;
  double wert = 0;
  std::string mwst = "1";
};

// Whether the number stands in the text of the position (the clearing house's text search).
bool Enthaelt(std::string_view text, std::string_view nummer) {
  return anwvs::TextEnthaelt(text, nummer);
}

// The row number of a line (column 80); a character that is no digit counts as 0.
int ZeilenNummer(const KostenBlattZeile& z) {
  const Geprueft<long> nummer = AnzahlLesen(z.Feld(kSpalteZeilenNummer), "Die Zeilennummer");
  return nummer ? static_cast<int>(*nummer) : 0;
}

// The fee code at 81-86 without blanks, cut before a '/' at its fifth character ("2300/").
std::string GebuehrCode(const KostenBlattZeile& z) {
  std::string code = WithoutBlanks(z.Feld(kSpalteRvgCode));
  if (code.size() >= 5 && code[4] == '/') code.resize(4);
  return code;
}

// A fee row by its code: "gh" for the increase fee, else "rg".
void GebuehrSetzen(Position& p, const KostenBlattZeile& z, double wert) {
  p.nummer = GebuehrCode(z);
  p.art = p.nummer == kNrErhoehung ? kErhoehung : kGebuehr;
  p.wert = wert;
  p.satz = z.Zahl(kSpalteRvgFaktor);
}

// The number of an expense row, found by its text ("" when its number is not in the text).
std::string AuslagenNummer(const KostenBlattZeile& z, std::string_view text) {
  const ZeilenKennung code = z.Kennung();
  if (code == kennung::kFoto && Enthaelt(text, "7000"))
    return "7000" + std::string(z.Feld(kSpalteFotoMarke));
  if (code == kennung::kDatei && Enthaelt(text, "7000")) return "70002";
  if (KennungEinerVon(code, {kennung::kPost, kennung::kPorto}) && Enthaelt(text, "7001"))
    return "7001";
  if (code == kennung::kAuslagenPauschale && Enthaelt(text, "7002")) return "7002";
  if (code == kennung::kFahrt && Enthaelt(text, "7003")) return "7003";
  if (code == kennung::kAbwesenheit && Enthaelt(text, "7005")) return "7005";
  if (code == kennung::kReise) {
    switch (z.Ganzzahl(kSpalteReiseArt)) {
      case 1:
        return "7003";
      case 2:
        return "7004";
      case 4:
        return "7005";
      case 8:
        return "7006";
      default:
        break;
    }
  }
  return "";
}

// Kind, number, value, rate, count and VAT mark of the position of line `z` with the text
// `text`; `naechsterWert` is the value of the nearest value line above, `pflicht` whether the
// line stands above the VAT line of a VAT-liable sheet. The codes choose the insurer's kind of
// position, which splits the lines finer than their class (postage from telephone, copies from
// files, an increase from its fee): they stay lists of codes.
Position Einordnen(const KostenBlattZeile& z, const std::string& text, double naechsterWert,
                   bool pflicht) {
  Position p;
  p.text = text;
  const ZeilenKennung code = z.Kennung();
  const char* nachFlagge = pflicht ? "1" : "0";
  const bool erhoehung = KennungEinerVon(code, {kennung::kErhoehung, kennung::kErhoehungAbzug});
  const bool abzugMitWert =
      code == kennung::kGebuehrAbzug && z.Zeichen(kSpalteGehoertZuOben.start) == '1';

  if (code == kennung::kText) {
    p.art = kFreitext;
    p.mwst = "0";
  } else if (KennungEinerVon(code, {kennung::kRechnungAbzug, kennung::kZahlung})) {
    p.art = kVerrechnet;
    p.mwst = code == kennung::kRechnungAbzug && pflicht ? "1" : "0";
  } else if (code == kennung::kRechnungOffen) {
    p.art = kOffen;
    p.mwst = "0";
  } else if (erhoehung && Enthaelt(text, kNrErhoehung)) {
    p.nummer = kNrErhoehung;
    p.art = kErhoehung;
    p.wert = naechsterWert;
    p.satz = z.Zahl(kSpalteRvgFaktor);
    p.mwst = nachFlagge;
  } else if (code == kennung::kHebegebuehr && Enthaelt(text, "1009")) {
    p.nummer = "1009";
    p.art = kGebuehr;
    p.wert = z.Zahl(kSpalteHebeWert);
    p.satz = z.Zahl(kSpalteRvgFaktor);
    p.mwst = nachFlagge;
  } else if (KennungEinerVon(code,
                             {kennung::kGebuehr, kennung::kGebuehrListe, kennung::kGebuehrAbzug}) &&
             !abzugMitWert) {
    GebuehrSetzen(p, z, naechsterWert);
    p.mwst = nachFlagge;
  } else if (abzugMitWert) {
    p.nummer = GebuehrCode(z);
    p.art = kAnrechnung;
    p.wert = z.Zahl(kSpalteEigenerWert);
    p.satz = z.Zahl(kSpalteRvgFaktor);
    p.mwst = nachFlagge;
  } else if (erhoehung ||
             KennungEinerVon(code, {kennung::kPauschale, kennung::kPauschaleAbzug,
                                    kennung::kPauschaleListe, kennung::kHebegebuehr})) {
    GebuehrSetzen(p, z, 0);
    p.mwst = nachFlagge;
  } else if (KennungEinerVon(
                 code,
                 {kennung::kTelefon, kennung::kFahrt, kennung::kReise, kennung::kAuslagenPauschale,
                  kennung::kAuslageDcAk, kennung::kAuslageDcRe, kennung::kAuslageDcSo,
                  kennung::kAuslageDcVf, kennung::kPost, kennung::kPorto, kennung::kFoto,
                  kennung::kDatei, kennung::kVorkosten, kennung::kAbwesenheit})) {
    p.nummer = AuslagenNummer(z, text);
    p.art = p.nummer.empty() ? kSonstige : kGebuehr;
    if (!p.nummer.empty() && KennungEinerVon(code, {kennung::kFoto, kennung::kDatei}))
      p.anzahl = static_cast<int>(z.Ganzzahl(kSpalteAnzahl));
    p.mwst = nachFlagge;
  } else if (code == kennung::kGerichtskosten) {
    if (Enthaelt(text, "7007")) {
      p.nummer = "7007";
      p.art = kFremd;
    } else {
      p.art = z.Feld(kSpalteSaMarke) == kFremd ? kFremd : kGericht;
    }
    p.mwst = "0";
  } else if (KennungEinerVon(code, {kennung::kFremdgeld, kennung::kZinsen})) {
    p.art = kFremd;
    p.mwst = "0";
  } else if (code == kennung::kMwst) {
    p.nummer = "7008";
    p.art = kFreitext;
    p.mwst = "0";
  } else if (code == kennung::kZwischensumme) {
    p.art = kZwischen;
    p.mwst = "0";
  } else if (KennungEinerVon(code, {kennung::kEndsumme, kennung::kGesamt})) {
    p.art = kSumme;
  }
  p.netto = z.Betrag();
  return p;
}

int PositionSchreiben(CKVI_Window* mask, int32_t kopf, int32_t nummer, const Position& p) {
  return KaViKorWriteRVGPOS(mask, kopf, nummer, p.art.c_str(), p.nummer.c_str(), p.text.c_str(),
                            p.satz, p.anzahl, p.netto, p.wert, p.mwst.c_str());
}

}  // namespace

int VersichererPositionenSchreiben(CKVI_Window* mask, TListBox* liste, int32_t kopf, double mwst,
                                   std::string_view waehrung) {
  const int anzahl = liste ? liste->GetCount() : 0;
  if (anzahl <= 0) return 0;
  std::vector<KostenBlattZeile> zeilen(static_cast<std::size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i) ZeileLesen(*liste, i, zeilen[i]);

  std::vector<double> werte;  // the values of the value lines met so far
  bool pflicht = mwst > 0;
  int gruppe = 0;  // row number of the first increase row of the current position
  int32_t nummer = 1;
  for (int i = 0; i < anzahl; ++i) {
    const KostenBlattZeile& z = zeilen[i];
    const ZeilenKennung code = z.Kennung();
    if (code == kennung::kWert) {
      const bool dmWert = waehrung == "EUR" && !IstEuroArt(z.Art());
      werte.push_back(dmWert ? z.WertDM() : z.Wert());
      continue;
    }
    if (code == kennung::kLeer) continue;
    if (gruppe == 0 &&
        (IstPosition(code, kennung::kErhoehung) || IstPosition(code, kennung::kErhoehungAbzug)))
      gruppe = ZeilenNummer(z);
    if (!code.empty() && code[0] >= 'A' && code[0] <= 'Z') continue;

    // The text of the position: its rows from the first one down to this line.
    int zeilenDavor = ZeilenNummer(z) - gruppe;
    if (KennungEinerVon(code, {kennung::kEndsumme, kennung::kZwischensumme, kennung::kGesamt}))
      --zeilenDavor;
    std::string text;
    for (int k = zeilenDavor; k >= 0; --k)
      if (i - k >= 0) text.append(Trim(zeilen[i - k].Feld(kSpalteText))).append(" ");
    gruppe = 0;

    if (code == kennung::kMwst) pflicht = false;
    const Position p = Einordnen(z, text, werte.empty() ? 0 : werte.back(), pflicht);
    if (int status = PositionSchreiben(mask, kopf, nummer, p); status != 0) {
      versicherer::SchrittAbbrechen(
          mask, Owner(mask),
          versicherer::MitFehlercode("RVGPOS konnte nicht geschrieben werden. Errorcode: ",
                                     status));
      return kPositionenFehlgeschlagen;
    }
    ++nummer;
  }
  return nummer - 1;
}

}  // namespace kvi

// The record object is made on the mask's database, filled in the order of the table's fields
// and inserted; it goes before the call returns. The host reads the status; nothing is shown.
KVI_EXPORT int KaViKorWriteRVGPOS(CKVI_Window* mask, int32_t header, int32_t position,
                                  const char* kind, const char* feeNumber, const char* text,
                                  double rate, int32_t count, double net, double value,
                                  const char* vatFlag) {
  // Each call adds the position the caller hands over.
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Eingabe, ""};
  if (!mask) return ISAM_INVALID_OPERATION;
  return kvi::Guarded(mask, nullptr, kErklaerung, ISAM_INVALID_OPERATION, [&]() -> int {
    try {
      CKVI_ClassBase satz(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kRVGPOS,
                          kvi::tabelle::kRVGPOSSA);
      if (!satz.Record()) return ISAM_UNKNOWN_NAME;
      satz.SetLongField(0, "D_RVGP_AUTO");
      satz.SetLongField(header, "D_RVGP_RVGGDV_AUTO");
      satz.SetLongField(position, "D_RVGP_POS");
      satz.SetStrField(kind ? kind : "", "D_RVGP_TYP");
      satz.SetStrField(feeNumber ? feeNumber : "", "D_RVGP_VVNR");
      satz.SetStrField(text ? text : "", "D_RVGP_BEZ");  // cut to the field
      satz.SetDoubleField(rate, "D_RVGP_QUOTE");
      satz.SetLongField(count, "D_RVGP_ANZ");
      satz.SetDoubleField(net, "D_RVGP_NETTO");
      satz.SetDoubleField(value, "D_RVGP_STW");
      satz.SetStrField(vatFlag ? vatFlag : "", "D_RVGP_MWST");
      char schluessel[5] = {};
      return satz.DoRecord(schluessel, "I_RVGP_AUTO", ISAM_INSERT);
    } catch (...) {
      return ISAM_INVALID_OPERATION;  // nothing was written, nothing shown
    }
  });
}
