#include "feecalc32/rvg_entry/rvg_code_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/catalogue/rvg_catalogue.h"
#include "feecalc32/rvg_entry/rvg_codes.h"
#include "feecalc32/rvg_entry/rvg_lookups.h"
#include "feecalc32/sheet/rvg_increase_credit.h"
#include "sheetcore/mask_helpers/code_fields.h"
#include "sheetcore/money/minimum_fee.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"
#include "winapi/guarded_call.h"

namespace kvi {

namespace {

using rvg::kCodeLaenge;
constexpr int kHoechstCodes = 50;  // the codes a code list holds

// A fee number of a list line or a field: its first 6 characters, blank-filled.
std::string GebuehrenNummer(std::string_view text) {
  return BlankFilled(std::string(text.substr(0, kCodeLaenge)), kCodeLaenge);
}

// The codes of the code list of `code` in catalogue version `fassung`.
std::vector<std::string> CodesDerListe(CKVI_Window* mask, const std::string& code, char fassung) {
  std::string text;
  const int anzahl = RvgKuerzelListe(mask, code.c_str(), 0, text, nullptr, fassung);
  std::vector<std::string> codes;
  for (int i = 0; i < anzahl; ++i) codes.push_back(text.substr(i * kCodeLaenge, kCodeLaenge));
  return codes;
}

// The figures of a catalogue entry, each through the gate with the bound its readers give it: the
// rate and the increase rate up to the highest rate of the RVG, the value and fee limits, the
// flat amount, the bounds of a frame fee and the highest flat rate as amounts not below 0, the
// percentage of the flat rate 0 to 100. The refusal of the first that does not pass, naming the
// entry: no version is to carry a figure that every reader of it refuses.
Einwand KatalogZahlenPruefen(const Record& satz, std::string_view code) {
  struct Feld {
    const char* name;
    const char* was;
    Zahlgrenzen grenzen;
  };
  static constexpr Feld kFelder[] = {
      {"D_QUOTE1_RVG", "Der Gebührensatz", Gebuehrensatz(Gebuehrenrecht::kRvg)},
      {"D_EQUOT1_RVG", "Der Erhöhungssatz", Gebuehrensatz(Gebuehrenrecht::kRvg)},
      {"D_MIWERT_RVG", "Der kleinste Wert", kBetragAbNull},
      {"D_HOWERT_RVG", "Der höchste Wert", kBetragAbNull},
      {"D_MINGEB_RVG", "Die Mindestgebühr", kBetragAbNull},
      {"D_HOEGEB_RVG", "Die Höchstgebühr", kBetragAbNull},
      {"D_PAUSBET_RVG", "Der Pauschbetrag", kBetragAbNull},
      {"D_GEBVON_RVG", "Die kleinste Rahmengebühr", kBetragAbNull},
      {"D_GEBBIS_RVG", "Die größte Rahmengebühr", kBetragAbNull},
      {"D_AUSLA_RVG", "Der Prozentsatz der Pauschale", kProzentsatz},
      {"D_HOBETR_RVG", "Der Höchstbetrag der Pauschale", kBetragAbNull},
  };
  const std::string welcher = "Gebühr " + std::string(TrimEnd(code));
  for (const Feld& f : kFelder)
    if (const Geprueft<double> zahl = SatzZahl(satz, f.name, f.was, f.grenzen, welcher); !zahl)
      return zahl.Fehler();
  return std::nullopt;
}

// The closing box of a copy: all codes taken over, or the codes the source version lacks named,
// which stay behind (the box said "all" also when some were passed over).
std::string KopieMeldung(const std::vector<std::string>& fehlend, int anzahl, char von) {
  if (fehlend.empty()) return "Es wurden alle Gebührenkürzel erfolgreich übernommen.";
  std::string codes;
  for (const std::string& code : fehlend) codes += (codes.empty() ? "" : ", ") + code;
  const bool eines = fehlend.size() == 1;
  std::string text = std::string(eines ? "Das Gebührenkürzel " : "Die Gebührenkürzel ") + codes +
                     (eines ? " steht" : " stehen") + " nicht in der Fassung " + von +
                     " des Gebührenkatalogs und wurde" + (eines ? "" : "n") + " nicht übernommen.";
  if (static_cast<int>(fehlend.size()) < anzahl)
    text += " Die übrigen Gebührenkürzel wurden übernommen.";
  return text;
}

// The catalogue records of the codes of the list copied from version `von` into version `nach`,
// the copies into versions 3 and later with the minimum fee of the 2013 table. The copy is one
// step: a failed insert (a code the target already holds) or a figure of an entry that the gate
// refuses takes back what the call inserted before.
int CodesKopieren(CKVI_Window* mask, const Args& args, char von, char nach) {
  FieldInfo feld(mask, 0, args.Field(1));
  const TListBox* liste = feld.List();
  if (!liste || liste->GetCount() == 0) return kDone;
  Record satz = RvgGebuehrenSatz(mask, von);
  Record kopie = RvgGebuehrenSatz(mask, nach);
  const RvgKatalog ziel = RvgKatalogDerVersion(nach);
  const std::string detail = std::string("Datensatz ") + ziel.satz;
  // The minimum fee lies where the version-3 layout has it; every version has the same layout.
  TRECORDFIELD mindest{};
  const bool mitMindestgebuehr =
      nach >= '3' && mask->KVI_GetRecFieldInfo(1, kvi::tabelle::kGEBRVG3, kvi::tabelle::kGEBRVG3SA,
                                               "D_MINGEB_RVG3", 0, mindest) == 0;

  MaskenTransaktion transaktion(mask);
  if (transaktion.Fehler()) return Report(mask, kMsgNotInserted, detail.c_str(), kFailedNegative);
  std::vector<std::string> fehlend;
  for (const std::string& zeile : liste->Items()) {
    const std::string nummer = GebuehrenNummer(zeile);
    const int status = satz.Find(nummer);
    if (status == Record::kNoBuffer) return Abweisen(mask, kMsgNoMemory, nullptr, kDone);
    // A code that the source version lacks is passed over, and the closing box names it.
    if (status != ISAM_OK) {
      fehlend.emplace_back(TrimEnd(nummer));
      continue;
    }
    if (const Einwand einwand = KatalogZahlenPruefen(satz, nummer))
      return AblehnungMelden(mask, *einwand, kFailedNegative);
    if (mitMindestgebuehr) satz.SetDouble(mindest.offset, mindestgebuehr::DerVersion(nach));
    // A target of another record length takes no copy (the engine refuses such a record).
    if (kopie.Length() != satz.Length())
      return Report(mask, kMsgNotInserted, detail.c_str(), kFailedNegative);
    kopie.SetBytes(0, satz.Bytes(0, satz.Length()));
    if (kopie.Insert() != ISAM_OK)
      return Report(mask, kMsgNotInserted, detail.c_str(), kFailedNegative);
  }
  if (transaktion.Abschliessen() != ISAM_OK)
    return Report(mask, kMsgNotInserted, detail.c_str(), kFailedNegative);
  SystemMessage(mask, KopieMeldung(fehlend, liste->GetCount(), von).c_str());
  return kDone;
}

}  // namespace

// Mode 2: the code list of a fee number, by sub-mode (item 1, literal):
// 0  its codes added to the list control;
// 1  the list control (the first 6 characters of each of at most 50 lines) stored as the code
//    list; an empty list control deletes it; a write or deletion that fails is reported (21004,
//    21003 with the table) and refuses the call;
// 2  the list control keeps only the lines whose code the code list holds, in their order.
// Items: 1 the sub-mode, 2 the list control, 3 the catalogue version, 4 and 5 the fee number in
// two parts (sub-mode 2: 4 the whole fee number).
int KuerzelListeBearbeiten(CKVI_Window* mask, const Args& args) {
  FieldInfo feld(mask, 0, args.Field(2));
  TListBox* liste = feld.List();
  if (!liste) return kDone;
  const long modus = args.Long(1);
  const char fassung = FassungDesTextes(ReadText(mask, 0, args.Field(3), 2));
  const std::string code = GebuehrenNummer(modus == 2 ? ReadText(mask, 0, args.Field(4), 7)
                                                      : ReadText(mask, 0, args.Field(4), 5) +
                                                            ReadText(mask, 0, args.Field(5), 3));
  if (modus == 0) {
    // The codes go into a list control that the host clears before.
    static constexpr Erklaerung kCodesAnhaengen{Nahme::GeleerteListe, "L2"};
    UnterModusErklaeren(kCodesAnhaengen);
    for (const std::string& c : CodesDerListe(mask, code, fassung)) liste->AddString(c.c_str());
  } else if (modus == 1) {
    std::string text;
    const std::vector<std::string> zeilen = liste->Items();
    for (std::size_t i = 0; i < zeilen.size() && i < kHoechstCodes; ++i)
      text += GebuehrenNummer(zeilen[i]);
    // A list that the table refuses to take is reported, so that the clerk does not take the
    // old list for the new one.
    const bool loeschen = text.empty();
    if (RvgKuerzelListe(mask, code.c_str(), 1, text, nullptr, fassung) != ISAM_OK)
      return Report(mask, loeschen ? kMsgNotDeleted : kMsgNotInserted,
                    RvgKuerzelSatz(mask, fassung).Table().c_str(), kFailedNegative);
  } else if (modus == 2) {
    const std::vector<std::string> codes = CodesDerListe(mask, code, fassung);
    RemoveListLines(*liste, [&](const std::string& zeile) {
      return std::find(codes.begin(), codes.end(), GebuehrenNummer(zeile)) == codes.end();
    });
  }
  return kDone;
}

// Mode 25: the lines of list 1 whose first 6 characters begin a line of list 2 leave list 1;
// item 3 receives the number of lines left in list 1.
// Items: 1 and 2 the lists, 3 the result (integer).
int VorhandeneCodesEntfernen(CKVI_Window* mask, const Args& args) {
  return GelisteteCodesEntfernen(mask, args, kCodeLaenge, kFailedNegative);
}

// Modes 26, 27 and 37: the fee numbers of the list (item 1) copied from catalogue version 1
// into 2, 2 into 3 and 3 into 4 (see CodesKopieren).
// Items: 1 the list of fee numbers.
int CodesInFassung2(CKVI_Window* mask, const Args& args) {
  return CodesKopieren(mask, args, '1', '2');
}
int CodesInFassung3(CKVI_Window* mask, const Args& args) {
  return CodesKopieren(mask, args, '2', '3');
}
int CodesInFassung4(CKVI_Window* mask, const Args& args) {
  return CodesKopieren(mask, args, '3', '4');
}

}  // namespace kvi
