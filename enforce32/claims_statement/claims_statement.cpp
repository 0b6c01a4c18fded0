// KaViFAStart: the statement of claims of a file (Forderungsaufstellung), computed and written by
// the statement library (claims32, CKVI_FORD). The function prepares its three records from the
// calling mask, runs it, hands its results back to the mask, lists in mode 1 the statement's
// lines of CRWFASI, and gives the document the labels of the statement in its language.
//
// Items: 0 mode 1 to 17 (a number above 17 is a field holding the mode); 1 mode 1: the field of
// the list control (literal), other modes: the field carrying the document view; 2 claims
// account, 3 a 32-bit value, 4 code of 2, 5 day number (all four required); 6 to 12 fields that
// receive the output texts (7 to 12 required with 6); 13 mode 1: the language name, other modes:
// receives the text at 251; 14 receives the text at 263; 15 the currency code, read and written
// back; 16 to 26 by mode (the record tables of claims32.h).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "claims32/claims32.h"
#include "common/blanks.h"
#include "common/gate.h"
#include "common/mask_function.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "enforce32/amounts/field_numbers.h"
#include "enforce32/exports.h"
#include "enforce32/guard.h"
#include "history32/history32.h"
#include "isamdb/status.h"
#include "officecore3/dates.h"

namespace kvi::zv::forderung {

namespace {

constexpr int kHoechsterModus = 17;
constexpr char kEuro = '\x80';

template <std::size_t N>
void TextIn(char (&feld)[N], std::string_view text) {
  std::memset(feld, 0, N);
  std::memcpy(feld, text.data(), std::min(text.size(), N - 1));
}

// A text of the output record: up to its terminator, at most its width.
template <std::size_t N>
std::string TextAus(const char (&feld)[N]) {
  return std::string(feld, strnlen(feld, N));
}

bool Modus(long m, std::initializer_list<long> modi) {
  for (long n : modi)
    if (m == n) return true;
  return false;
}

// The labels of the statement in the document, by language: the first word that the language
// name contains chooses (Portuguese has none).
struct Marken {
  const char* sprache;
  const char* prozessregister;
  const char* foauf;  // the currency code in place of %s
  const char* fkto;
  const char* tagzins;
};
constexpr Marken kMarken[] = {
    {"englisch", "reference number:", "this statement of account is issued in %s",
     "receivables account:", "further interests:"},
    {"spanisch", "la referencia del proceso:", "el orden del exigencia es escrito en %s",
     "la cuenta del exigencia:", "mas intereses:"},
    {"französ", "no. dossier:", "ce relevé de compte est émis en  %s",
     "relevé de compte:", "interest additionnels:"},
    {"portugis", nullptr, nullptr, nullptr, nullptr},
    {"italien", "no. oggetto:", "questo conto e tenuto in %s",
     "conto del saldo dovuto:", "interessi addizionali:"},
    {"deutsch", "Prozeßregisternummer:", "Diese Forderungsaufstellung wird in %s ausgegeben",
     "Forderungskonto:", "Weitere Zinsen:"},
};

void MarkenSetzen(TDocView& dokument, std::string_view sprache, const std::string& waehrung) {
  for (const Marken& m : kMarken) {
    if (sprache.find(m.sprache) == std::string_view::npos) continue;
    if (!m.prozessregister) return;
    std::string foauf = m.foauf;
    foauf.replace(foauf.find("%s"), 2, waehrung);
    dokument.KVI_AddMaskenSteuerzeichen("M_STPROZESSREG", m.prozessregister, "DM");
    dokument.KVI_AddMaskenSteuerzeichen("M_STFOAUF", foauf.c_str(), "DM");
    dokument.KVI_AddMaskenSteuerzeichen("M_STFKTO", m.fkto, "DM");
    dokument.KVI_AddMaskenSteuerzeichen("M_STTAGZINS", m.tagzins, "DM");
    return;
  }
}

// The user's report folder: the folder of kind 4 and the user's short name.
std::string BerichtsOrdner() {
  char benutzer[16] = "";
  KVI_GetUser(benutzer);
  return std::string(KVI_GetPath(4)) + benutzer + "\\";
}

// A line as mode 1 writes it: 80 characters, a line of '-' before a group, or a line with the
// first column of the statement (0-9), a blank and the rest (11-79).
bool IstStrich(std::string_view zeile) {
  return zeile.size() == 80 && zeile.find_first_not_of('-') == std::string_view::npos;
}
bool IstDatenZeile(std::string_view zeile) {
  return zeile.size() == 80 && zeile[10] == ' ' && !IstStrich(zeile);
}

// The lines of the statement that the list shows: its first run of statement lines, in which a
// line of '-' stands only directly before a line of the statement (a group never ends with its
// separator). A line of the host, also one of 80 '-' that no statement line follows, is no line
// of the statement.
std::vector<int> AufstellungImListenfeld(const std::vector<std::string>& da) {
  auto gehoert = [&](std::size_t i) {
    if (IstDatenZeile(da[i])) return true;
    return IstStrich(da[i]) && i + 1 < da.size() && IstDatenZeile(da[i + 1]);
  };
  std::vector<int> zeilen;
  std::size_t i = 0;
  while (i < da.size() && !gehoert(i)) ++i;
  for (; i < da.size() && gehoert(i); ++i) zeilen.push_back(static_cast<int>(i));
  return zeilen;
}

// Mode 1: the statement's lines of CRWFASI into the list control, a line of 80 '-' before each
// new group. 0, or 1000 after a reported failure.
int ZeilenListen(CKVI_Window* mask, int listenFeld, bool bewegung) {
  Record satz(mask, tabelle::kCRWFASI, tabelle::kCRWFASISA, 1, BerichtsOrdner());
  const int laenge = satz.Length();
  if (laenge <= 0) return Report(mask, kMsgSecondBuffer, " ");
  std::string gruppe = "    0";
  std::vector<std::string> zeilen;
  {
    Durchlauf lauf(satz, ISAM_GET_FIRST);
    for (; lauf.Gelesen() && bewegung; lauf.Weiter()) {
      if (laenge < 84) continue;
      const std::string schluesselDerZeile(satz.Data() + 79, 5);
      if (schluesselDerZeile != gruppe) {
        gruppe = schluesselDerZeile;
        zeilen.push_back(std::string(80, '-'));
      }
      std::string zeile(80, ' ');
      zeile.replace(0, 10, std::string(satz.Data() + 4, 10));
      zeile.replace(11, 69, std::string(satz.Data() + 14, 69));
      for (char& c : zeile)
        if (c == '\0') c = ' ';
      zeilen.push_back(std::move(zeile));
    }
  }
  // The list shows one statement: a list that shows it already (a repeated call) keeps it as it
  // is; a statement that changed since replaces the lines of the old one where they stood,
  // instead of standing under them; an empty statement (one without movements) takes the old
  // one's lines out. What the list holds decides the list alone: the results of the statement
  // go into their fields in any case.
  FieldInfo feld(mask, 0, listenFeld);
  if (TListBox* liste = feld.List()) {
    const std::vector<std::string> da = liste->Items();
    const std::vector<int> alt = AufstellungImListenfeld(da);
    std::vector<std::string> alteZeilen;
    for (int i : alt) alteZeilen.push_back(da[static_cast<std::size_t>(i)]);
    if (alteZeilen == zeilen && !zeilen.empty()) {
      HinweisMelden(mask, "Die Zeilen der Forderungsaufstellung stehen bereits in der Liste.",
                    "Meldung", MB_OK);
    } else if (alteZeilen != zeilen) {
      for (auto i = alt.rbegin(); i != alt.rend(); ++i) liste->DeleteString(*i);
      int an = alt.empty() ? liste->GetCount() : alt.front();
      for (const std::string& zeile : zeilen) liste->InsertString(zeile.c_str(), an++);
    }
  }
  satz.CloseTable();
  return kDone;
}

int Forderungsaufstellung(CKVI_Window* mask, const Args& args) {
  auto gegeben = [&](int item) { return args.Has(item) && !args.Text(item).empty(); };
  auto feld = [&](int item) { return args.Field(item); };

  if (!gegeben(2) || !gegeben(3) || !gegeben(4) || !gegeben(5)) {
    MessageBoxA(nullptr, "Die Eingangsparameter sind nicht vorhanden", "Error", MB_OK);
    return kDone;
  }

  FA_Init init{};
  KVI_FA_Ausgabe ausgabe{};
  KVI_FA_TEXTBEGRIFFE texte{};
  std::memcpy(texte.sprache, "deutsch ", 8);

  long modus = args.Long(0);
  if (modus > kHoechsterModus) modus = MaskenKennzahl(mask, 0, feld(0));
  // The statement knows the modes 1 to 17; any other (a field holding 0 or 99) is not handed on.
  if (modus < 1 || modus > kHoechsterModus) {
    Verweigern(mask,
               "Die Art der Forderungsaufstellung " + std::to_string(modus) +
                   " liegt nicht zwischen 1 und 17. Es wurde nichts geändert.",
               kFailed, "Fehler");
    return kFailed;
  }
  init.modus = static_cast<int32_t>(modus);
  TDocView* dokument = nullptr;
  if (modus == 1) {
    init.listenFeld = static_cast<int32_t>(args.Long(1));
  } else if (gegeben(1)) {
    init.dokument = MaskenKennzahl(mask, 0, feld(1));
    if (init.dokument != 0 && !(dokument = CarriedAs<TDocView>(init.dokument))) {
      Verweigern(mask,
                 "Das Dokument der Forderungsaufstellung ist nicht mehr vorhanden. Es "
                 "wurde nichts geändert.",
                 kFailed, "Fehler");
      return kFailed;
    }
  }

  init.konto = MaskenKennzahl(mask, 0, feld(2));
  init.wert20 = MaskenKennzahl(mask, 0, feld(3));
  TextIn(init.kennung, ReadText(mask, 0, feld(4), 3));
  init.datum = ReadDate(mask, 0, feld(5));

  auto spracheLesen = [&](int item) {
    std::memset(texte.sprache, 0, sizeof texte.sprache);
    const std::string name = ReadText(mask, 0, feld(item), 9);
    std::memcpy(texte.sprache, name.data(), std::min(name.size(), sizeof texte.sprache));
  };
  if (modus == 1 && gegeben(13)) spracheLesen(13);

  init.umstellungstag = KVI_NO_DATE;
  if (gegeben(15)) {
    std::string code = ReadText(mask, 0, feld(15), 4);
    if (code.size() == 3 && code[0] == ' ' && code[1] == ' ' && code[2] == kEuro) code = "EUR";
    TextIn(ausgabe.waehrung, code);
    if (code.rfind("DME", 0) == 0) {
      init.umstellungstag = KVI_Datum().KVI_DateToJulian(1, 1, 2002);
    }
  }
  if (Modus(modus, {2, 3}) && gegeben(16)) spracheLesen(16);
  if (texte.sprache[7] == '\0') texte.sprache[7] = ' ';

  // Amounts checked where they enter; nothing runs with one refused.
  bool gut = true;
  auto betrag = [&](int item) {
    double wert = 0;
    if (gut && !FeldZahl(mask, feld(item), "Der Betrag", kJederBetrag, wert)) gut = false;
    return wert;
  };
  if (modus == 16) {
    if (gegeben(16)) init.betrag62 = betrag(16);
    if (gegeben(17)) init.wert56 = MaskenKennzahl(mask, 0, feld(17));
    if (gegeben(18)) init.wert52 = MaskenKennzahl(mask, 0, feld(18));
    if (gegeben(19)) init.datum60 = ReadDate(mask, 0, feld(19));
  }
  if (modus == 4) {
    if (gegeben(21)) ausgabe.betrag0 = betrag(21);
    if (gegeben(22)) TextIn(init.kdid, ReadText(mask, 0, feld(22), 4));
    init.wert48 = gegeben(23) ? MaskenKennzahl(mask, 0, feld(23)) : 0;
    if (gegeben(25)) ausgabe.betrag349 = betrag(25);
    if (gegeben(26)) ausgabe.betrag357 = betrag(26);
  }
  if (modus == 8) {
    if (gegeben(16)) ausgabe.wert339 = MaskenKennzahl(mask, 0, feld(16));
    if (gegeben(17)) ausgabe.wert335 = MaskenKennzahl(mask, 0, feld(17));
  }
  if (Modus(modus, {5, 6, 7, 8, 14, 15})) {
    init.anzahl = 1;
    if (gegeben(18)) {
      const std::string anzahl = ReadText(mask, 0, feld(18), 3);
      if (!anzahl.empty() && anzahl[0] != 'N') {
        // The number may stand between blanks, as a field of fixed width holds it; blanks alone
        // are an empty field, which keeps the count of 1.
        const Geprueft<long> zahl = AnzahlLesen(anzahl, "Die Anzahl", {0, 99});
        if (!zahl) return AblehnungMelden(mask, zahl.Fehler());
        if (!OnlyBlanks(anzahl)) init.anzahl = static_cast<int>(*zahl);
      }
    }
    if (gegeben(19)) ausgabe.betrag0 = betrag(19);
  }
  if (!gut) return kFailed;

  if (init.kdid[0] == '\0') {
    char* kdid = nullptr;
    KVI_GetOfficeStringValue(mask->KVI_ReturnDatabasePointer(), "D_OF_SO_KDID", &kdid, 0);
    if (kdid) {
      TextIn(init.kdid, kdid);  // at most 3 characters
      std::free(kdid);
    }
  }

  KVI_FA_Ausgabe* ausgabeZeiger = &ausgabe;
  KVI_FA_TEXTBEGRIFFE* texteZeiger = &texte;
  CKVI_FORD aufstellung(mask, &ausgabeZeiger, mask->KVI_ReturnDatabasePointer(), &init,
                        &texteZeiger);
  const bool bewegung = aufstellung.Test_BewegVektor();

  if (modus == 1 && ZeilenListen(mask, static_cast<int>(args.Long(1)), bewegung) != kDone)
    return kFailed;

  if (Modus(modus, {3, 13, 15, 16}) && KVI_GetWaehrungsKrzl() == 1 &&
      TextAus(ausgabe.waehrung) == "EUR") {
    const char euro[] = {' ', ' ', kEuro, '\0'};
    TextIn(ausgabe.waehrung, euro);
  }
  if (gegeben(6)) {
    WriteText(mask, 0, feld(6), TextAus(ausgabe.text275));
    WriteText(mask, 0, feld(7), TextAus(ausgabe.text44));
    WriteText(mask, 0, feld(8), TextAus(ausgabe.text55));
    WriteText(mask, 0, feld(9), TextAus(ausgabe.text66));
    WriteText(mask, 0, feld(10), TextAus(ausgabe.text239));
    WriteText(mask, 0, feld(11), TextAus(ausgabe.text32));
    WriteText(mask, 0, feld(12), TextAus(ausgabe.text77));
    if (modus != 1 && gegeben(13)) WriteText(mask, 0, feld(13), TextAus(ausgabe.text251));
    if (gegeben(14)) WriteText(mask, 0, feld(14), TextAus(ausgabe.text263));
    if (gegeben(15)) WriteText(mask, 0, feld(15), TextAus(ausgabe.waehrung));
  }

  if (Modus(modus, {5, 6, 7, 8, 14, 15})) {
    if (gegeben(16)) WriteLong(mask, 0, feld(16), ausgabe.wert339);
    if (gegeben(17)) WriteLong(mask, 0, feld(17), ausgabe.wert335);
    if (gegeben(18) && ausgabe.text20[0] != '\0')
      WriteText(mask, 0, feld(18), TextAus(ausgabe.text20));
    if (gegeben(19)) WriteDouble(mask, 0, feld(19), ausgabe.betrag0);
  }
  if (Modus(modus, {4, 11, 12, 13})) {
    for (int i = 0; i < 5; ++i)
      if (gegeben(16 + i)) WriteDouble(mask, 0, feld(16 + i), ausgabe.werte287[i]);
    if (gegeben(21)) WriteDouble(mask, 0, feld(21), ausgabe.betrag0);
    if (gegeben(24)) WriteDouble(mask, 0, feld(24), ausgabe.betrag327);
    if (gegeben(25)) WriteDouble(mask, 0, feld(25), ausgabe.betrag349);
    if (gegeben(26)) WriteDouble(mask, 0, feld(26), ausgabe.betrag357);
  }
  if (modus == 16 && gegeben(18)) WriteLong(mask, 0, feld(18), init.wert52);

  if (dokument)
    MarkenSetzen(*dokument, std::string_view(texte.sprache, sizeof texte.sprache),
                 TextAus(ausgabe.waehrung));
  return kDone;
}

}  // namespace

}  // namespace kvi::zv::forderung

KVI_EXPORT int KaViFAStart(CKVI_Window* mask, int, const char* args) {
  static constexpr kvi::Erklaerung kErklaerung{kvi::Nahme::Einmal, "L1 F6-21 F24-26",
                                               "Zeilen der Forderungsaufstellung -> Liste"};
  return kvi::zv::Geschuetzt(mask, args, kErklaerung, kvi::kFailed, [&] {
    return kvi::zv::forderung::Forderungsaufstellung(mask, kvi::Args(args));
  });
}
