// RVG increase rows and credited fees.
#include "feecalc32/sheet/rvg_increase_credit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record_access.h"
#include "feecalc32/catalogue/fee_catalogue.h"
#include "feecalc32/catalogue/rvg_catalogue.h"
#include "feecalc32/fees/rounding.h"
#include "feecalc32/fees/rvg_increase_cap.h"
#include "feecalc32/sheet/share_lines.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {

namespace {

// Find returns this value when no record buffer could be had. It is tested before the other
// statuses because it says nothing about whether the record exists.
constexpr int kKeinPuffer = Record::kNoBuffer;
constexpr int kSlots = 50;  // codes of a list of AGEBRVG

std::string Buerowaehrung() {
  char waehrung[8] = {};
  KVI_GetCurrency(waehrung);
  return waehrung;
}

// True when the row above the insertion place is a subtracted position, whose fee and increase
// are held negative: they change sign for the computation.
bool NachAbzug(const TListBox* list, int insertAt, GebuehrPosition& p) {
  // Only a lower-case 's' counts, so the upper-case "SGEBU" text rows of a credit are not taken
  // for a subtracted amount. The signs change in the caller's position itself: both callers turn
  // `Gebuehr` back once they have computed, while `Erhoehung` stays positive.
  KostenBlattZeile z;
  bool abzug =
      list && ZeileLesen(*list, insertAt - 1, z) && !z.Kennung().empty() && z.Kennung()[0] == 's';
  if (abzug) {
    p.Gebuehr = -p.Gebuehr;
    p.Erhoehung = -p.Erhoehung;
  }
  return abzug;
}

// Inserts a row at `insertAt` - `indexOffset`, copies it into the caller's line buffer and moves
// the insertion place on.
void Einfuegen(TListBox* list, int& insertAt, int indexOffset, const KostenBlattZeile& z,
               char* line) {
  // The copy always has the length kZeilenPuffer, however short the row's text, so a non-null
  // `line` needs room for that many bytes. After several insertions it holds the last row.
  if (line) std::memcpy(line, z.c_str(), kZeilenPuffer);
  list->InsertString(std::string(z.Sicht()).c_str(), insertAt - indexOffset);
  ++insertAt;
}

// The columns common to both increase rows.
KostenBlattZeile ErhoehungsZeile(const char* text, double betrag, bool abzug, int rowNumber,
                                 GebuehrArt kind, const GebuehrPosition& p) {
  // `betrag` comes in positive. Sign and code are both chosen from `abzug`, so they cannot
  // disagree: 60 after a subtracted row becomes -60 with the sERHO code.
  KostenBlattZeile z;
  z.FeldSetzen(kSpalteText, text);
  std::string nummer = std::to_string(rowNumber + 1);
  KostenBlattZeileBilden(z, abzug ? -betrag : betrag,
                         abzug ? kennung::kErhoehungAbzug : kennung::kErhoehung, nummer.c_str(),
                         "BETRAG", "EUR", 0);
  // Counts the clients beyond the first: three clients give 2.
  z.FeldSetzen(kSpalteWeitereMandanten, std::to_string(p.Auftraggeber - 1));
  z.ZahlSetzen(kSpalteErhoehungSatz, p.ErhoehungFaktor, 2);
  z.ArtSetzen(kind);
  return z;
}

}  // namespace

// Takes `Erhoehung` as already computed and only rounds, limits or replaces it for the row,
// whereas ErhoehungsZeileEinfachBilden works it out from the fee. `insertAt` is passed by value,
// so the caller's own insertion place does not move.
int ErhoehungsZeileRVGBilden(CKVI_Window* mask, TListBox* list, int insertAt, int rowNumber,
                             int indexOffset, char* line, GebuehrArt kind,
                             GebuehrPosition* position, double limit, const char* increaseCode,
                             int secondSum) {
  if (!list || !position) return Report(mask, kMsgNoMemory, nullptr, kFailedNegative);
  GebuehrPosition& p = *position;
  // Has to come before the amounts are compared: a negative increase would never exceed the limit
  // or be cut by it.
  bool abzug = NachAbzug(list, insertAt, p);
  double betrag = DezimalRunden(p.Erhoehung, 2);
  std::string text = "Erhöhung gem. Nr. 1008 VV, ";
  text += limit > 0 ? "§§ 7, 15 III RVG" : "§ 7 RVG";
  // At an increase of 180.60 a limit of 100 gives 100, while a limit of 500 changes only the cited
  // paragraphs.
  if (limit > 0 && p.Erhoehung > limit) betrag = limit;
  if (increaseCode && std::string_view(increaseCode) == "2") {
    // The increase for several clients is held at the highest rate of the cost parameters.
    double hoechst = 0;
    // When the highest rate cannot be read, the amount found so far stands.
    if (MaxErhoehungLesen(mask, 0, &hoechst) == ISAM_OK) {
      // The rate still free beside the fee's own rate. With a highest rate of 2.0 and `Satz` 1.3
      // it is 0.7: three clients at 0.3 need 0.6 and pass, four need 0.9 and get 0.7 of the table
      // fee.
      double rest = hoechst - p.Satz;
      if ((p.Auftraggeber - 1) * p.ErhoehungSatz > rest) {
        // Written back to the position because ErhoehungsZeile prints this factor. It now stands
        // for the whole increase, no longer for the share of one further client.
        p.ErhoehungFaktor = rest;
        betrag = DezimalRunden(p.TabellenGebuehr * rest, 2);
      }
    }
  }
  // Gives the caller's fee its negative sign back. The row does not depend on it, since
  // ErhoehungsZeile takes the sign from `abzug`.
  if (abzug) p.Gebuehr = -p.Gebuehr;
  KostenBlattZeile z = ErhoehungsZeile(text.c_str(), betrag, abzug, rowNumber, kind, p);
  z.ZeichenSetzen(kSpalteTeilwertHinweis.start, '1');
  if (secondSum) z.ZeichenSetzen(kSpalteZweiteSumme.start, '1');
  Einfuegen(list, insertAt, indexOffset, z, line);
  return 1;
}

// Computes the increase itself and stores it, positive, in the position, replacing what was there.
// The fee must be positive while this runs, or the minimum below would pick a negative product
// instead of limiting it.
int ErhoehungsZeileEinfachBilden(CKVI_Window* mask, TListBox* list, int insertAt, int rowNumber,
                                 int indexOffset, char* line, GebuehrArt kind,
                                 GebuehrPosition* position) {
  if (!list || !position) return Report(mask, kMsgNoMemory, nullptr, kFailedNegative);
  GebuehrPosition& p = *position;
  bool abzug = NachAbzug(list, insertAt, p);
  double erhoehung = 0;
  // A fee of 100 with factor 0.3 and eight clients gives 210, which the limit brings down to 200.
  // A single client gives 0, and the row is inserted all the same.
  Betrag_DM(p.ErhoehungFaktor * p.Gebuehr * (p.Auftraggeber - 1), &erhoehung, "");
  // Nr. 1008 VV note 3: the increase of a fee held at its catalogue's amount is at most twice
  // that fee.
  p.Erhoehung =
      std::min(erhoehung, DezimalRunden(ErhoehungsGrenze1008(p.TabellenGebuehr, p.Gebuehr), 2));
  if (abzug) p.Gebuehr = -p.Gebuehr;
  Einfuegen(
      list, insertAt, indexOffset,
      ErhoehungsZeile("Erhöhung gem. Nr. 1008 VV, § 7 RVG", p.Erhoehung, abzug, rowNumber, kind, p),
      line);
  return 1;
}

// The list is one run of equally wide slots beginning at D_KUZA1_RVG, handled directly in the
// record's bytes. The record is looked up once: modes 0 and 2 need it found, while mode 1 uses the
// same status to choose between insert, update and delete.
int RvgKuerzelListe(CKVI_Window* mask, const char* feeCode, int mode, std::string& text,
                    const char* code, char version) {
  Record s = RvgKuerzelSatz(mask, version);
  int status = s.Find(feeCode ? feeCode : "");
  if (status == kKeinPuffer) return 0;
  TRECORDFIELD slot{};
  if (!s.FieldByName("D_KUZA1_RVG", slot)) return 0;
  const int breite = slot.length;
  // Bounded by the number of slots and by the end of the record. With slots of six characters that
  // is at most 300 bytes.
  const int platz = std::min(kSlots * breite, s.Length() - slot.offset);
  const std::string leer(breite, ' ');

  if (mode == 0) {
    if (status != ISAM_OK) return 0;
    int anzahl = 0;
    // Testing the end of the slot, not its start, keeps a slot that the area cuts off from being
    // read.
    for (int i = 0; i < kSlots && (i + 1) * breite <= platz; ++i) {
      std::string eintrag(s.Data() + slot.offset + i * breite, breite);
      // Reading ends at the first gap, whereas the search of mode 2 goes through all slots.
      if (eintrag == leer) break;
      text += eintrag;
      ++anzahl;
    }
    return anzahl;
  }
  if (mode == 2) {
    if (status != ISAM_OK) return 0;
    std::string gesucht = code ? code : "";
    // Stored codes fill their slot with blanks, so the code sought is brought to the same width:
    // "2301" becomes "2301  " in a slot of six.
    gesucht.resize(breite, ' ');
    for (int i = 0; i < kSlots && (i + 1) * breite <= platz; ++i)
      if (std::string_view(s.Data() + slot.offset + i * breite, breite) == gesucht) return 1;
    return 0;
  }
  if (mode != 1) return 0;

  if (text.empty()) {
    // An empty list deletes the record; a missing record stays missing.
    return status == ISAM_OK ? s.Delete() : ISAM_OK;
  }
  bool neu = status != ISAM_OK;
  if (neu) {
    s.Clear();
    std::string fee = feeCode ? feeCode : "";
    // The key occupies the bytes before the first slot. The length is bounded so that a long fee
    // code cannot run into the list.
    std::memcpy(s.Data(), fee.data(), std::min<std::size_t>(fee.size(), slot.offset));
  }
  // The whole area is blanked first. Otherwise storing one code over a list of two would leave the
  // second old code in its slot. Text beyond the area is cut off.
  std::memset(s.Data() + slot.offset, ' ', platz);
  std::memcpy(s.Data() + slot.offset, text.data(), std::min<std::size_t>(text.size(), platz));
  return neu ? s.Insert() : s.Update();
}

// `creditCode` is written only when the record is found, and keeps the blanks that pad the field.
// A caller that passes an empty string can therefore treat a missing record like a fee that
// credits nothing.
int RvgAnrechnungLesen(CKVI_Window* mask, const char* catalogueCode, std::string& creditCode,
                       char version) {
  Record s = RvgGebuehrenSatz(mask, version);
  int status = s.Find(catalogueCode ? catalogueCode : "");
  if (status == kKeinPuffer) return Report(mask, kMsgNoMemory);
  if (status == ISAM_OK) creditCode = s.Text("D_GEBANRECH_RVG");
  return status;
}

int RvgBezeichnungLesen(CKVI_Window* mask, char version, const char* feeCode, std::string& text1,
                        std::string& text2, std::string& text3) {
  Record s = RvgGebuehrenSatz(mask, version);
  int status = s.Find(feeCode ? feeCode : "");
  if (status == kKeinPuffer) return 0;
  if (status != ISAM_OK) return status;
  const char* felder[] = {"D_BEZEI1_RVG", "D_BEZEI2_RVG", "D_BEZEI3_RVG"};
  std::string* texte[] = {&text1, &text2, &text3};
  for (int i = 0; i < 3; ++i) {
    std::string t = s.Text(felder[i]);
    // The blanks are removed inside the buffer, which does not change the length of `t`. Assigning
    // through c_str() then takes the text only up to its terminator.
    BlanksEntfernen(t.data(), 1);
    *texte[i] = t.c_str();
  }
  return status;
}

int AnrechenbareZeileSuchen(CKVI_Window* mask, const TListBox& list, int kopf, const char* feeCode,
                            KostenBlattZeile& zeile) {
  // With `kopf` below 2 the loop does not run and the result is -1. `zeile` is reused for each
  // row, so its content means something only when an index is returned.
  for (int i = kopf - 2; i >= 0; --i) {
    if (!ZeileLesen(list, i, zeile) || zeile.Zeichen(kSpalteAnrechenbar.start) != '1') continue;
    const std::string code(zeile.Feld(kSpalteRvgCode));
    std::string ohne;
    // The list is read in the catalogue version of the row being examined, not that of the new
    // fee. `ohne` only fills the reference parameter, which mode 2 does not touch.
    if (RvgKuerzelListe(mask, feeCode, 2, ohne, code.c_str(),
                        zeile.Zeichen(kSpalteRechtCode.start)) == 1)
      return i;
  }
  return -1;
}

int RvgAbzugZeilenEinfuegen(CKVI_Window* mask, TListBox* list, int insertAt, const char* feeCode,
                            int indexOffset, char* line, GebuehrPosition* position,
                            int fromCatalogue, char& version, double value,
                            const char* catalogueCode) {
  if (!list || !position) return Report(mask, kMsgNoMemory, nullptr, kFailedNegative);

  // 1. The credited code.
  std::string anrechnung;
  // A catalogue code without a record leaves `anrechnung` empty and ends below with 0 rows. Only
  // the missing buffer is an error, turned here into the negative result that callers can tell
  // from a row count.
  if (fromCatalogue) {
    int status = RvgAnrechnungLesen(mask, catalogueCode, anrechnung, version);
    if (status == kFailed) return kFailedNegative;
  } else {
    int kopf = InstanzGrenzeSuchen(mask, list, insertAt - 1, list->GetCount(), "A");
    KostenBlattZeile z;
    const int i = AnrechenbareZeileSuchen(mask, *list, kopf, feeCode, z);
    if (i >= 0) {
      // Changes the caller's version too, because the credited fee must be looked up in the
      // catalogue under which it was charged.
      version = z.Zeichen(kSpalteRechtCode.start);
      anrechnung = z.Feld(kSpalteAnrechnungCode);
      double wert = ErstenWertLesen(list, i);
      // The credit is computed on the smaller of the two values: a base row under 4000 lowers a
      // `value` of 5000 to 4000, while one under 6000 leaves it.
      if (wert > 0 && wert < value) value = wert;
    }
  }
  if (anrechnung.find_first_not_of(' ') == std::string::npos) return 0;

  // 2. Its catalogue record.
  Record s = RvgGebuehrenSatz(mask, version);
  int status = s.Find(anrechnung);
  if (status == kKeinPuffer) return Report(mask, kMsgNoMemory, nullptr, kFailedNegative);
  // A code that is named but has no record stops the step while the list is still unchanged.
  if (status != ISAM_OK) {
    std::string satz = "Datensatz " + s.RecordDefinition();
    return Report(mask, kMsgNotFound, satz.c_str(), kFailedNegative);
  }

  // A fee by rate takes precedence over a flat fee. With neither mark the credit consists of
  // description rows alone.
  bool nachSatz = s.Byte("D_GEBU_RVG") == 1;
  bool pauschal = !nachSatz && s.Byte("D_PAUS_RVG") == 1;
  const std::string beschreibungsKennung = nachSatz   ? KennungGross(kennung::kGebuehrAbzug)
                                           : pauschal ? KennungGross(kennung::kPauschaleAbzug)
                                                      : std::string();
  std::string waehrung = Buerowaehrung();

  // 3. The description rows: rows 0 up to the last one holding a character.
  std::string beschreibung = s.Text("D_BEZEI1_RVG", 3 * kBeschreibungsZeile);
  beschreibung.resize(3 * kBeschreibungsZeile, ' ');
  // Stays 0 when all three texts are blank, so one description row is still written. A blank text
  // between two filled ones keeps its row.
  int letzte = 0;
  for (int r = 0; r < 3; ++r)
    if (beschreibung.substr(r * kBeschreibungsZeile, kBeschreibungsZeile)
            .find_first_not_of(std::string(" \0", 2)) != std::string::npos)
      letzte = r;
  auto reihe = [&](int r) {
    return beschreibung.substr(r * kBeschreibungsZeile, kBeschreibungsZeile);
  };

  KostenBlattZeile oben;
  // Continues the digit of the row above, so '0' there gives 1 here. Without a digit the numbering
  // starts at 1.
  int nummer = 1;
  if (ZeileLesen(*list, insertAt - 1, oben) && oben.ZeilenNummer() >= '0' &&
      oben.ZeilenNummer() <= '9')
    nummer = oben.ZeilenNummer() - '0' + 1;
  int eingefuegt = 0;
  // Each call uses up one number and moves `insertAt` on, so the calls must be made in the order
  // in which the rows are to appear.
  auto beschreibungsZeile = [&](const std::string& text) {
    KostenBlattZeile z;
    z.FeldSetzen(kSpalteText, text);
    std::string n = std::to_string(nummer++);
    if (!beschreibungsKennung.empty())
      KostenBlattZeileBilden(z, 0, beschreibungsKennung, n.c_str(), "LEER", waehrung.c_str(), 0);
    else
      z.ZeichenSetzen(kSpalteZeilenNummer.start, n[0]);
    Einfuegen(list, insertAt, indexOffset, z, line);
    ++eingefuegt;
  };
  // The last text is held back because its place depends on the kind of fee: a row of its own
  // before the "(Wert: ...)" row, or the same row as the flat amount.
  for (int r = 0; r < letzte; ++r) beschreibungsZeile(reihe(r));
  if (!nachSatz && !pauschal) {
    beschreibungsZeile(reihe(letzte));
    return eingefuegt;
  }

  // 4. The amount row of the credited fee.
  GebuehrPosition neu;
  GebuehrPositionLeeren(&neu);
  std::string text;
  std::string ziffer = std::to_string(nummer);
  std::string erhoehungsCode = s.Text("D_ERHOE_ANR_RVG");
  if (nachSatz) {
    beschreibungsZeile(reihe(letzte));
    // Taken again because the description row just written used up the previous number.
    ziffer = std::to_string(nummer);
    std::string wertText = DoubleText(value, 16, 2);
    wertText.erase(0, wertText.find_first_not_of(' '));
    text = "(Wert: " + wertText + " " + waehrung + ")";
    for (int i = 0; i < kGebuehrPositionWerte; ++i)
      if (position->Wert[i] > 0) neu.Wert[i] = position->Wert[i];
    // Overrides the first value copied from the new fee, so that the credited fee is computed on
    // its own, possibly smaller, value.
    neu.Wert[0] = value;
    neu.GebuehrArt = position->GebuehrArt;
    neu.RegionMarke = position->RegionMarke;
    neu.Auftraggeber = position->Auftraggeber;
    neu.RvgVersion = version;
    // The catalogue's rate, limits and increase: a value that is no number, or beyond its
    // bound, refuses the step naming the catalogue.
    neu.Satz =
        SatzZahl(s, "D_QUOTE1_RVG", "Der Gebührensatz", Gebuehrensatz(Gebuehrenrecht::kRvg)).Wert();
    neu.MinWert = SatzZahl(s, "D_MIWERT_RVG", "Der kleinste Wert", kBetragAbNull).Wert();
    neu.MaxWert = SatzZahl(s, "D_HOWERT_RVG", "Der höchste Wert", kBetragAbNull).Wert();
    neu.MinGebuehr = SatzZahl(s, "D_MINGEB_RVG", "Die Mindestgebühr", kBetragAbNull).Wert();
    neu.MaxGebuehr = SatzZahl(s, "D_HOEGEB_RVG", "Die Höchstgebühr", kBetragAbNull).Wert();
    double erhoehungSatz =
        SatzZahl(s, "D_EQUOT1_RVG", "Der Erhöhungssatz", Gebuehrensatz(Gebuehrenrecht::kRvg))
            .Wert();
    // Code "2" halves the catalogue's increase rate before rounding: 0.30 becomes 0.15.
    if (erhoehungsCode == "2") erhoehungSatz /= 2;
    neu.ErhoehungSatz = DezimalRunden(erhoehungSatz, 2);
    if (GebuehrPositionBerechnen(mask, &neu, 1.0, 0, 0, waehrung.c_str()) == kFailedNegative)
      return kFailedNegative;
    // Increase and fee are both made negative because ErhoehungsZeileRVGBilden will find the
    // subtracted row above its place and turn both positive again.
    neu.Erhoehung = -neu.Erhoehung;
  } else {
    text = reihe(letzte);
    neu.Gebuehr = SatzZahl(s, "D_PAUSBET_RVG", "Der Pauschbetrag", kBetragAbNull).Wert();
  }
  neu.Gebuehr = -neu.Gebuehr;

  // 5. The subtracted amount row.
  KostenBlattZeile z;
  z.FeldSetzen(kSpalteText, text);
  KostenBlattZeileBilden(z, neu.Gebuehr,
                         nachSatz ? kennung::kGebuehrAbzug : kennung::kPauschaleAbzug,
                         ziffer.c_str(), "BETRAG", waehrung.c_str(), 0);
  ++nummer;
  z.FeldSetzen(kSpalteRvgCode, anrechnung);
  if (nachSatz) {
    z.ZahlSetzen(kSpalteRvgFaktor, neu.Satz, 3);
    z.ArtSetzen(neu.GebuehrArt);
    z.ZahlSetzen(kSpalteEigenerWert, value, 2);
  }
  z.ZeichenSetzen(kSpalteRechtCode.start, version);
  z.ZeichenSetzen(kSpalteZweiteSumme.start, '1');
  z.ZeichenSetzen(kSpalteGehoertZuOben.start, '1');
  Einfuegen(list, insertAt, indexOffset, z, line);
  ++eingefuegt;

  // 6. The increase of the credited fee for several clients.
  if (erhoehungsCode.find_first_not_of(' ') == std::string::npos && neu.ErhoehungSatz != 0)
    erhoehungsCode = "2";
  if ((erhoehungsCode == "2" || erhoehungsCode == "4") && neu.Auftraggeber > 1 &&
      neu.ErhoehungSatz != 0) {
    // `insertAt` already lies below the subtracted amount row, which is how the increase becomes
    // an sERHO row. ErhoehungsZeile adds 1 to the number, hence `nummer` - 1: after rows 1 and 2
    // `nummer` is 3 and the row gets 3.
    int r = ErhoehungsZeileRVGBilden(mask, list, insertAt, nummer - 1, indexOffset, line,
                                     neu.GebuehrArt, &neu, 0, erhoehungsCode.c_str(), 1);
    if (r < 0) return r;
    ++eingefuegt;
  }
  return eingefuegt;
}

}  // namespace kvi
