#include "feecalc32/cost_list/cost_list_timebill.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/mask_function.h"
#include "common/reporters.h"
#include "feecalc32/cost_list/cost_list_print.h"
#include "history32/history32.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace {

constexpr std::size_t kStueckBreite = 50;
constexpr std::size_t kZeitZeilenLaenge = 600;

// Columns of a time-list line.
constexpr Spalte kZeitGruppe{1, 12};
constexpr Spalte kZeitUntergruppe{15, 12};
constexpr Spalte kZeitKurzText{30, 60};
constexpr Spalte kZeitLangText{90, 150};
constexpr Spalte kZeitBetrag{240, 12};
constexpr Spalte kZeitDatum{255, 10};
constexpr Spalte kZeitDauer{270, 12};
constexpr Spalte kZeitUntergruppenText{285, 12};
constexpr Spalte kZeitVorname{360, 25};
constexpr Spalte kZeitZweiterName{385, 30};
constexpr Spalte kZeitName{415, 115};
constexpr Spalte kZeitKurzName{530, 8};

bool IstTrennzeichen(char c) {
  return c == ' ' || c == ',' || c == ';' || c == '.';
}

// The unit of the durations: minutes when the office bills time sheets in minutes.
std::string DauerEinheit(CKVI_Window* mask) {
  return ZeitInMinuten(mask) ? " Min.)" : " Std.)";
}

// A sheet line of the target list: the text at the start, completed by the line builder.
KostenBlattZeile ZielZeile(std::string_view text, double betrag, ZeilenKennung code,
                           const char* nummer, const char* art, const char* waehrung) {
  KostenBlattZeile zeile;
  zeile.FeldSetzen(kSpalteText, text);
  KostenBlattZeileBilden(zeile, betrag, code, nummer, art, waehrung, 0);
  return zeile;
}

// The detail block of the time entries that replaces a time-bill line.
class ZeitBlock {
 public:
  ZeitBlock(KostenListeDruck& druck, const TListBox& zeitListe, std::string codes,
            bool gruppenModusS, std::string einheit, const char* waehrung, TListBox* ziel,
            std::function<void(bool)> spaltenSetzen)
      : druck_(druck),
        zeitListe_(zeitListe),
        spaltenSetzen_(std::move(spaltenSetzen)),
        codes_(std::move(codes)),
        gruppenModusS_(gruppenModusS),
        einheit_(std::move(einheit)),
        waehrung_(waehrung),
        ziel_(ziel) {
    const DruckLayout& layout = druck.Layout();
    w1_ = FixedText(layout.Spalten() == 3 ? layout.breite[0] : 0.0, 2);
    wRest_ = FixedText(layout.Spalten() == 3 ? layout.breite[1] + layout.breite[2]
                                             : layout.breite[0] + layout.breite[1],
                       2);
  }

  bool Hat(char c) const { return codes_.find(c) != std::string::npos; }
  bool HatText() const { return Hat('1') || Hat('2'); }
  bool HatDatum() const { return Hat('3') || Hat('4') || Hat('5') || Hat('6'); }
  // Whether the entries go into the target list with amount lines of their own: two or three
  // codes, a text and a date or duration among them.
  bool ZielMitBetraegen() const {
    return HatText() && HatDatum() && (codes_.size() == 2 || codes_.size() == 3);
  }

  // Prints the entries for the time-bill line whose amount is underlined when `unterstrichen`.
  void Drucken(bool unterstrichen) {
    const int anzahl = zeitListe_.GetCount();
    for (int k = 0; k < anzahl; ++k) {
      std::string zeile = ReadListLine(zeitListe_, k);
      zeile.resize(kZeitZeilenLaenge, ' ');
      GruppeBeginnen(zeile);

      std::vector<std::string> stuecke;
      if (HatText()) {
        std::string text(LineField(zeile, Hat('1') ? kZeitLangText : kZeitKurzText));
        stuecke = TextAufteilen(text);
        if (ziel_)
          for (const std::string& stueck : stuecke)
            ZielHinzufuegen(ZielZeile(stueck, 0, kennung::kText, "0", "LEER", waehrung_));
      }
      if (HatDatum()) {
        DatumTexteBilden(zeile);
        if (ziel_) ZielBetragZeilen(zeile);
      }

      const bool v = unterstrichen && k == anzahl - 1;
      std::string betrag = (v ? "{\\ul " : "") + ZellText(LineField(zeile, kZeitBetrag)) +
                           druck_.Suffix() + (v ? "}" : "");
      for (std::size_t c = 0; c < codes_.size(); ++c) {
        const bool letzterCode = c + 1 == codes_.size();
        switch (codes_[c]) {
          case '1':
          case '2':
            for (std::size_t s = 0; s < stuecke.size(); ++s)
              Zeile(stuecke[s], letzterCode && s + 1 == stuecke.size() ? betrag : " ");
            break;
          case '3':
          case '4':
          case '5':
            Zeile(tDatum_, letzterCode ? betrag : " ");
            break;
          case '6':
            Zeile(tDauer_.empty() ? tDatum_ : tDauer_, letzterCode ? betrag : " ");
            break;
          default:
            Zeile("", letzterCode ? betrag : " ");
        }
      }
    }
  }

 private:
  void Zeile(std::string_view text, const std::string& betrag) {
    spaltenSetzen_(false);
    druck_.Tabelle().Befehl("Daten," + druck_.Rand() + ZellText(text.substr(0, kStueckBreite)) +
                            "|" + betrag);
  }

  void ZielHinzufuegen(const KostenBlattZeile& zeile) { ziel_->AddString(zeile.c_str()); }

  // A heading per party: a new group number, in group mode "S" also a new sub-group number.
  void GruppeBeginnen(const std::string& zeile) {
    const long gruppe = ZeilenAnzahl(zeile, kZeitGruppe, "Die Gruppe", kJedeNummer).Wert();
    const long untergruppe =
        gruppenModusS_
            ? ZeilenAnzahl(zeile, kZeitUntergruppe, "Die Untergruppe", kJedeNummer).Wert()
            : 0;
    if (gruppe == letzteGruppe_ && (!gruppenModusS_ || untergruppe == letzteUntergruppe_)) return;
    letzteGruppe_ = gruppe;
    letzteUntergruppe_ = untergruppe;
    DokumentTabelle& tabelle = druck_.Tabelle();
    tabelle.Befehl("Spalten,2");
    tabelle.Befehl("SpaltenBreite," + w1_ + "," + wRest_);
    tabelle.Befehl("SpaltenFormat,\\ql,\\ql");
    std::string name;
    BeteiligtenNameBilden(zeile, name);
    std::string kopf = "Daten, |{\\b " + ZellText(name);
    if (gruppenModusS_) kopf += " - " + ZellText(LineField(zeile, kZeitUntergruppenText));
    tabelle.Befehl(kopf + "}");
    spaltenSetzen_(true);
  }

  // The date text ("date ( duration unit" and the like) and the duration text of an entry.
  void DatumTexteBilden(const std::string& zeile) {
    std::string datum = std::string(TrimEnd(LineField(zeile, kZeitDatum), kBlanksAndNuls));
    std::string dauer(LineField(zeile, kZeitDauer));
    dauer.resize(std::strlen(DelBlanks(dauer.data(), ' ')));
    if (Hat('3'))
      tDatum_ = datum + " ( " + dauer + einheit_;
    else if (Hat('4'))
      tDatum_ = "( " + datum + " / " + dauer + einheit_;
    else
      tDatum_ = datum;
    if (Hat('6')) {
      if (tDatum_.empty())
        tDatum_ = "(" + dauer + einheit_;
      else
        tDauer_ = "(" + dauer + einheit_;
    }
  }

  // The amount lines of an entry in the target list.
  void ZielBetragZeilen(const std::string& zeile) {
    if (!ZielMitBetraegen()) return;
    const double betrag = ZeilenZahl(zeile, kZeitBetrag, "Der Betrag des Zeiteintrags").Wert();
    std::string_view datum = LineField(zeile, kZeitDatum);
    if (codes_.size() == 2) {
      KostenBlattZeile z = ZielZeile(Hat('6') ? tDauer_ : tDatum_, betrag, kennung::kZeitBeleg, "0",
                                     "BETRAG", waehrung_);
      if (!Hat('6')) z.FeldSetzen(kSpalteZeitDatum, datum);
      ZielHinzufuegen(z);
      return;
    }
    KostenBlattZeile text;
    text.FeldSetzen(kSpalteText, tDatum_);
    text.FeldSetzen(kSpalteKennungMitNummer, std::string(kennung::kText) + "0");
    ZielHinzufuegen(text);
    KostenBlattZeile z = ZielZeile(tDauer_, betrag, kennung::kZeitBeleg, "1", "BETRAG", waehrung_);
    if (Hat('3') || Hat('4') || Hat('5')) z.FeldSetzen(kSpalteZeitDatum, datum);
    ZielHinzufuegen(z);
  }

  KostenListeDruck& druck_;
  const TListBox& zeitListe_;
  // Sends the cost list's columns: always (true) or when no columns are set yet (false).
  std::function<void(bool)> spaltenSetzen_;
  std::string codes_;
  bool gruppenModusS_;
  std::string einheit_;
  const char* waehrung_;
  TListBox* ziel_;
  std::string w1_, wRest_;
  long letzteGruppe_ = 0;
  long letzteUntergruppe_ = 0;
  std::string tDatum_, tDauer_;
};

// The entries stand for the time-bill lines of the sheet (all but its last line, which is never
// printed): their amounts must add up to those lines, to the cent, else the printed entries and
// the target list would not make the sums below them. A text naming both totals, or none.
std::optional<std::string> ZeitenPassenNicht(const TListBox& liste, int zeilen,
                                             const TListBox& zeitListe) {
  long long belege = 0, eintraege = 0;
  bool mitBeleg = false;
  KostenBlattZeile zeile;
  for (int i = 0; i + 1 < zeilen && ZeileLesen(liste, i, zeile); ++i)
    if (zeile.KennungIst(kennung::kZeitBeleg)) {
      mitBeleg = true;
      belege += std::llround(zeile.Betrag() * 100);
    }
  if (!mitBeleg) return std::nullopt;
  for (int k = 0; k < zeitListe.GetCount(); ++k) {
    std::string z = ReadListLine(zeitListe, k);
    z.resize(kZeitZeilenLaenge, ' ');
    eintraege +=
        std::llround(ZeilenZahl(z, kZeitBetrag, "Der Betrag des Zeiteintrags").Wert() * 100);
  }
  if (belege == eintraege) return std::nullopt;
  return "Die Zeiteinträge ergeben " + DoubleText(eintraege * 0.01, 0, 2) +
         ", die Zeitrechnungen des Kostenblatts " + DoubleText(belege * 0.01, 0, 2) +
         ". Die Kostenliste mit den Zeiteinträgen wird nicht gedruckt.";
}

// Whether the last entry's amount is underlined: when the time-bill line, or the last of the
// time-bill lines that follow it directly, stands above the underline of a sum.
bool BlockUnterstrichen(const KostenListeDruck& druck, int i, int zeilen) {
  KostenBlattZeile zeile, naechste;
  druck.ZeilenLesen(i, zeile, naechste);
  while (i + 2 < zeilen && naechste.KennungIst(kennung::kZeitBeleg))
    druck.ZeilenLesen(++i, zeile, naechste);
  return druck.Unterstrichen(i, naechste);
}

}  // namespace

bool ZeitInMinuten(CKVI_Window* mask) {
  char* basis = nullptr;
  KVI_GetOfficeStringValue(mask ? mask->KVI_ReturnDatabasePointer() : nullptr, "D_OF_TB_BASIS",
                           &basis, 0);
  const bool minuten = basis && std::strcmp(basis, "1") == 0;
  std::free(basis);
  return minuten;
}

std::vector<std::string> TextAufteilen(std::string& text) {
  text = Stripped(text);
  std::vector<std::string> stuecke;
  const std::size_t laenge = text.size();
  if (laenge <= kStueckBreite) {
    stuecke.push_back(text);
    return stuecke;
  }
  std::size_t s = 0;
  std::size_t fensterEnde = kStueckBreite;  // the first window reaches to position 50
  while (true) {
    std::size_t weiter = s + kStueckBreite;
    std::string stueck = text.substr(s, kStueckBreite);
    for (std::size_t j = fensterEnde + 1; j-- > s;) {
      const char c = text[j];
      if (!IstTrennzeichen(c)) continue;
      // A blank is dropped; a comma, semicolon or full stop stays with its piece, which must
      // still fit into 50 characters.
      const std::size_t stueckLaenge = c == ' ' ? j - s : j - s + 1;
      if (stueckLaenge > kStueckBreite) continue;
      stueck = text.substr(s, stueckLaenge);
      weiter = j + 1;
      break;
    }
    stuecke.push_back(stueck);
    s = weiter;
    if (laenge - s < kStueckBreite) {
      stuecke.push_back(text.substr(s));
      return stuecke;
    }
    fensterEnde = s + kStueckBreite - 1;
  }
}

int BeteiligtenNameBilden(std::string_view zeitZeile, std::string& name) {
  std::string nachname = std::string(TrimEnd(LineField(zeitZeile, kZeitName), kBlanksAndNuls));
  if (nachname.empty()) {
    name += std::string(TrimEnd(LineField(zeitZeile, kZeitKurzName), kBlanksAndNuls));
    return 0;
  }
  name += std::string(TrimEnd(LineField(zeitZeile, kZeitVorname), kBlanksAndNuls));
  if (!name.empty()) name += ' ';
  std::string zweiter =
      std::string(TrimEnd(LineField(zeitZeile, kZeitZweiterName), kBlanksAndNuls));
  if (!zweiter.empty()) name += zweiter + ' ';
  name += nachname;
  return 0;
}

int ZeitabrechnungTabelle(CKVI_Window* mask, const TListBox* liste, const TListBox* zeitListe,
                          int zeilen, TDocView* view, const char* tabellenName,
                          const char* waehrung, const char* gruppenModus, const char* codes,
                          const char* flag, TListBox* zielListe) {
  if (!view || !liste) return kFailed;
  const int eintraege = zeitListe ? zeitListe->GetCount() : 0;
  const bool mitBlock = eintraege > 0 && codes && codes[0];
  if (mitBlock)
    if (std::optional<std::string> fehler = ZeitenPassenNicht(*liste, zeilen, *zeitListe))
      return Verweigern(mask, *fehler);
  DokumentTabelle tabelle(*view, tabellenName);
  DruckLayout layout;
  if (DruckLayoutLesen(mask, layout) != kDone) return kFailed;
  if (!waehrung) waehrung = "";
  KostenListeDruck druck(tabelle, layout, *liste, zeilen, waehrung);
  const std::vector<std::string> kopf = druck.KopfBefehle();
  TListBox* ziel = flag && flag[0] == '1' ? zielListe : nullptr;

  // The rows need the cost list's columns: with an empty time list before every row, else
  // once before the first row and again after every group heading, which sets its own.
  bool spaltenGesetzt = false;
  auto spaltenSetzen = [&](bool immer) {
    if (spaltenGesetzt && !immer) return;
    for (const std::string& befehl : kopf) tabelle.Befehl(befehl);
    spaltenGesetzt = true;
  };
  // One block for the call: its group memory and date texts run on over several time-bill lines.
  // Without entries or without detail codes there is no block: the time-bill line is then
  // printed as it stands, so that its amount, which the sums below count, is on the list.
  std::optional<ZeitBlock> block;
  if (mitBlock)
    block.emplace(druck, *zeitListe, codes, gruppenModus && gruppenModus[0] == 'S',
                  DauerEinheit(mask), waehrung, ziel, spaltenSetzen);

  // The entries are those of every time bill of the sheet: they are printed once, at the first
  // time-bill line, and the later ones print nothing of their own.
  bool blockGedruckt = false;
  KostenBlattZeile zeile, naechste;
  for (int i = 0; i + 1 < zeilen; ++i) {
    druck.ZeilenLesen(i, zeile, naechste);
    const bool zeitBeleg = zeile.KennungIst(kennung::kZeitBeleg);
    if (ziel && !zeitBeleg && i < liste->GetCount())
      ziel->AddString(ReadListLine(*liste, i).c_str());
    if (!KostenListeDruck::Gedruckt(zeile)) continue;  // no amount: the sum stays
    // The carry-over goes before a line that prints rows: not before a time bill's text row,
    // nor before a later time bill, whose entries the first one printed.
    const bool mitZeilen = zeile.Kennung() != KennungGross(kennung::kZeitBeleg) &&
                           !(zeitBeleg && block && blockGedruckt);
    if (mitZeilen) {
      if (druck.UebertragFaellig(i)) spaltenSetzen(false);
      druck.UebertragSenden(i);
    }
    druck.SummeFortschreiben(zeile);
    if (zeile.Kennung() == KennungGross(kennung::kZeitBeleg)) continue;
    if (zeitBeleg) {
      if (block && !blockGedruckt) {
        block->Drucken(BlockUnterstrichen(druck, i, zeilen));
        blockGedruckt = true;
      }
      // Where the entries bring no amount lines of their own (codes of text or date alone, an
      // empty time list), the time-bill line keeps its amount in the target list, so that the
      // sums copied below it still add up from its lines.
      if (ziel && !(block && block->ZielMitBetraegen()) && i < liste->GetCount())
        ziel->AddString(ReadListLine(*liste, i).c_str());
      if (block) continue;
    }
    spaltenSetzen(eintraege == 0);
    tabelle.Befehl(druck.ZeilenZellen(i, zeile, naechste, false));
  }
  // The last line is never printed, nor are time entries for it, but the target list is the
  // whole sheet.
  if (ziel && zeilen > 0 && zeilen <= liste->GetCount())
    ziel->AddString(ReadListLine(*liste, zeilen - 1).c_str());
  return kDone;
}

}  // namespace kvi
