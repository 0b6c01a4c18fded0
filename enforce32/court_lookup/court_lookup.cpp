// KaViZvMahnGerichtsOrteLesen: a court for the postal code of a party, through the look-up
// libraries that it loads by file name for each call (postcodes32 first; then dunningdir32 and
// dunningcourts32, or courtsbyplace32 for the ordinary court) and releases before it returns, on
// every path. A look-up answers with a text in a buffer of twice the court record's length:
// "Fehler ..." or the fields "<unused>;<postal code>;<court-kind digit>;<court name>".
//
// Items: 0 mode, 1 postal-code field (receives the court's postal code), 2 court-name field
// (receives the name; mode 2 also reads the court's record text from it; 0: nothing is written
// back), 3 nationality-mark field of the party, 4 literal role letter of the party ('a', 'p', a
// blank when not yet fixed), 5 literal error text shown when the look-up fails (may be empty),
// 6 catalogue-number field (modes 1 and 2), 7 value field (mode 2), 8 court-kind field (modes 2
// and 3), 9 court-kind name field (modes 2 and 3).
#include "enforce32/court_lookup/court_lookup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/gate.h"
#include "common/table_names.h"
#include "courtsbyplace32/courtsbyplace32.h"
#include "dunningcourts32/dunningcourts32.h"
#include "enforce32/amounts/field_numbers.h"
#include "postcodes32/postcodes32.h"
#include "winapi/library.h"

namespace kvi::zv::gericht {

namespace {

// The court of every foreign opponent: the central dunning court.
constexpr char kAuslandGericht[] = "Berlin-Wedding";
constexpr char kAuslandPlz[] = "13357";
// The court's record text that mode 2 sends ends at index 39 at the latest.
constexpr int kGerichtTextEnde = 39;

std::string OhneBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The one-letter nationality marks of a domestic party.
bool Inland(const std::string& land) {
  return land == "D" || land == "O" || land == "W";
}

// Court kinds by digit; another digit is its own name.
std::string GerichtsartName(const std::string& ziffer) {
  static const char* const kNamen[][2] = {{"1", "AG"}, {"2", "LG"},   {"3", "LGKFH"},
                                          {"4", "KG"}, {"6", "AGFG"}, {"8", "SOZG"}};
  for (const auto& [z, name] : kNamen)
    if (ziffer == z) return name;
  return ziffer;
}

// The libraries loaded for one look-up. Each load is released by its module name when the
// look-up ends, whatever path it takes.
class Bibliotheken {
 public:
  Bibliotheken() = default;
  Bibliotheken(const Bibliotheken&) = delete;
  Bibliotheken& operator=(const Bibliotheken&) = delete;
  ~Bibliotheken() {
    for (auto it = geladen_.rbegin(); it != geladen_.rend(); ++it)
      if (HMODULE modul = GetModuleHandleA(it->c_str())) FreeLibrary(modul);
  }
  HMODULE Laden(const char* modul) {
    HMODULE geladen = LoadLibraryA((std::string(modul) + ".dll").c_str());
    if (geladen) geladen_.push_back(modul);
    return geladen;
  }

 private:
  std::vector<std::string> geladen_;
};

// The function of a loaded library; null after the box that names it, which refuses the call.
template <class Function>
Function Binden(CKVI_Window* mask, HMODULE modul, const char* name) {
  auto function = reinterpret_cast<Function>(GetProcAddress(modul, name));
  if (!function)
    VerweigernAn(Owner(mask), std::string("Funktion >") + name + "< nicht gefunden", kFailed, "",
                 MB_OK);
  return function;
}

// One look-up: its mode, the party and the result buffer.
class Suche {
 public:
  Suche(CKVI_Window* mask, const Args& args, int modus) : mask_(mask), args_(args), modus_(modus) {}

  int Ausfuehren() {
    // Step 1: what the mode reads first; a domestic nationality mark is cleared.
    double wert = 0;
    if (modus_ != 3) katalog_ = ReadText(mask_, 0, args_.Field(6), 4);
    if (modus_ == 2) {
      if (!FeldZahl(mask_, args_.Field(7), "Der Wert", kJederBetrag, wert)) return kFailed;
    }
    std::string land = OhneBlanks(ReadText(mask_, 0, args_.Field(3), 5));
    if (Inland(land)) {
      WriteText(mask_, 0, args_.Field(3), "");
      land.clear();
    }
    // Step 2: a foreign opponent goes to the central dunning court, without any look-up.
    const char rolle = args_.Text(4)[0];
    if (rolle == 'p' && !land.empty()) {
      WriteText(mask_, 0, args_.Field(2), kAuslandGericht);
      WriteText(mask_, 0, args_.Field(1), kAuslandPlz);
      return kDone;
    }
    // Step 3: the postal code, and the libraries of the mode.
    const int plzFeld = args_.Field(1);
    plz_ = ReadText(mask_, 0, plzFeld, FeldLength(mask_, 0, plzFeld) + 1);
    if (OhneBlanks(plz_).empty()) return kDone;
    const Geprueft<long> plzZahl = AnzahlLesen(plz_, "Die Postleitzahl", {0, 99999});
    if (!plzZahl) return AblehnungMelden(mask_, plzZahl.Fehler());
    groesse_ = static_cast<std::size_t>(
        std::max(0, 2 * mask_->KVI_GetRecordLng(kvi::tabelle::kGERICHTE, kvi::tabelle::kGERSA)));
    puffer_.assign(groesse_ + 1, '\0');
    Bibliotheken bibliotheken;
    HMODULE postleitzahlen = bibliotheken.Laden("postcodes32");
    if (!postleitzahlen) return kFailed;
    HMODULE gerichte = nullptr;
    if (modus_ == 3) {
      gerichte = bibliotheken.Laden("courtsbyplace32");
    } else if (bibliotheken.Laden("dunningdir32")) {
      gerichte = bibliotheken.Laden("dunningcourts32");
    }
    if (!gerichte) return kFailed;

    // Step 4: the look-up of the mode.
    const int plz = static_cast<int>(*plzZahl);
    CKVI_IsamKavi* db = mask_->KVI_ReturnDatabasePointer();
    HWND owner = Owner(mask_);
    std::string art;
    if (modus_ == 1 && OhneBlanks(katalog_) == "90") {
      HMODULE zweite = bibliotheken.Laden("postcodes32");
      if (!zweite) return kFailed;
      auto f = Binden<KVI_StartGetMahnCourtFromNeuortPostalcodeFunction>(
          mask_, zweite, "KVI_StartGetMahnCourtFromNeuortPostalcode");
      if (!f) return kFailed;
      f(db, plz, puffer_.data());
    } else if (modus_ == 1) {
      auto f = Binden<KVI_StartGetSpezialMahnFromPostalCodeFunction>(
          mask_, gerichte, "KVI_StartGetSpezialMahnFromPostalCode");
      if (!f) return kFailed;
      // A role not yet fixed is asked as applicant, then as opponent.
      const bool offen = rolle == ' ' || rolle == '\0';
      char text[2] = {offen ? 'a' : rolle, '\0'};
      f(owner, db, puffer_.data(), plz, text);
      if (offen && Fehler()) {
        std::fill(puffer_.begin(), puffer_.end(), '\0');
        text[0] = 'p';
        f(owner, db, puffer_.data(), plz, text);
      }
    } else if (modus_ == 2) {
      auto f = Binden<KVI_StartGetMGVFromAgFunction>(mask_, gerichte, "KVI_StartGetMGVFromAg");
      if (!f) return kFailed;
      GerichtstextLesen();
      f(owner, db, katalog_.c_str(), static_cast<int>(wert), plz_.c_str(), 0, puffer_.data());
    } else {
      auto f = Binden<KVI_StartGetCourtFromPostalCodeFunction>(mask_, gerichte,
                                                               "KVI_StartGetCourtFromPostalCode");
      if (!f) return kFailed;
      art = OhneBlanks(ReadText(mask_, 0, args_.Field(8), 3));
      if (art.empty()) {
        art = "1";
        WriteText(mask_, 0, args_.Field(8), art);
      }
      const int gesucht = art[0] == '2' || art[0] == '3' ? 2 : art[0] == '8' ? 7 : 1;
      f(owner, db, puffer_.data(), plz, gesucht);
    }

    // Step 5: a failed look-up shows the caller's error text, when it gives one, and empties
    // the court it would have written: no court of a look-up before stands beside a postal code
    // that found none. The postal code, the court's record text of mode 2 and the kind asked for
    // in mode 3 are what the clerk gave, and stay.
    if (Fehler()) {
      const std::string meldung = args_.Text(5);
      if (!meldung.empty()) SystemMessage(mask_, meldung.c_str());
      if (args_.Field(2) != 0) {
        if (modus_ != 2) WriteText(mask_, 0, args_.Field(2), "");
        if (modus_ == 2) WriteText(mask_, 0, args_.Field(8), "");
        if (modus_ != 1) WriteText(mask_, 0, args_.Field(9), "");
      }
      return kDone;
    }
    // Step 6: the court into the mask.
    if (args_.Field(2) == 0) return kDone;
    const std::vector<std::string> felder = Felder();
    WriteText(mask_, 0, args_.Field(2), felder[3]);
    WriteText(mask_, 0, args_.Field(1), felder[1]);
    if (modus_ != 1) {
      std::string ziffer = modus_ == 2 ? OhneBlanks(felder[2]) : art;
      if (ziffer == "7") ziffer = "8";
      WriteText(mask_, 0, args_.Field(8), ziffer);
      WriteText(mask_, 0, args_.Field(9), GerichtsartName(ziffer));
    }
    return kDone;
  }

 private:
  // A result that begins with "Fehler", or that has no end inside the buffer.
  bool Fehler() const {
    if (!std::memchr(puffer_.data(), '\0', groesse_)) return true;
    return std::strncmp(puffer_.data(), "Fehler", 6) == 0;
  }

  // Mode 2 sends the court's record text as the court-name field holds it, with the blanks at
  // its end (from index 39 down) cut.
  void GerichtstextLesen() {
    const std::string text = ReadText(mask_, 0, args_.Field(2), static_cast<int>(groesse_ / 2) + 1);
    std::memcpy(puffer_.data(), text.c_str(), std::min(text.size(), groesse_));
    for (int i = std::min<int>(kGerichtTextEnde, static_cast<int>(groesse_) - 1); i >= 0; --i) {
      if (puffer_[i] != ' ' && puffer_[i] != '\0') break;
      puffer_[i] = '\0';
    }
  }

  // The fields 0 to 3 of a result, "" where it has fewer.
  std::vector<std::string> Felder() const {
    std::vector<std::string> felder;
    std::string text(puffer_.data());
    std::size_t beginn = 0;
    while (felder.size() < 4) {
      const std::size_t ende = text.find(';', beginn);
      felder.push_back(text.substr(beginn, ende == std::string::npos ? ende : ende - beginn));
      if (ende == std::string::npos) break;
      beginn = ende + 1;
    }
    felder.resize(4);
    return felder;
  }

  CKVI_Window* mask_;
  const Args& args_;
  int modus_;
  std::string katalog_;
  std::string plz_;
  std::size_t groesse_ = 0;
  std::vector<char> puffer_;
};

// A look-up whose buffer or error text could not be made reports 14236; its libraries are
// released all the same.
int Nachschlagen(CKVI_Window* mask, const Args& args, int modus) {
  try {
    return Suche(mask, args, modus).Ausfuehren();
  } catch (const std::bad_alloc&) {
    return Report(mask, kMsgNoTableMapping, " ");
  }
}

}  // namespace

// Mode 1: the dunning court for the party's postal code; catalogue "90" asks postcodes32,
// every other dunningcourts32 with the party's role.
int Mahngericht(CKVI_Window* mask, const Args& args) {
  return Nachschlagen(mask, args, 1);
}

// Mode 2: the dunning-court data of the court named in the court-name field, for the claim's
// catalogue and value.
int Mahngerichtsdaten(CKVI_Window* mask, const Args& args) {
  return Nachschlagen(mask, args, 2);
}

// Mode 3: the ordinary court of the kind in the court-kind field (empty: a local court).
int OrdentlichesGericht(CKVI_Window* mask, const Args& args) {
  return Nachschlagen(mask, args, 3);
}

}  // namespace kvi::zv::gericht
