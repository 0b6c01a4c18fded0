#include "enforce32/claim_texts/interest_text.h"

#include <cstring>

#include "enforce32/amounts/amount_text.h"
#include "officecore3/dates.h"

namespace kvi::zv::zinstext {

namespace {

constexpr std::size_t kLangtext = 10000;
constexpr std::size_t kLangtextEintrag = 9950;
constexpr std::size_t kLangtextZinsen = 9940;
constexpr std::size_t kUeberlauf = 130;
constexpr std::size_t kZeileHoechstens = 120;
constexpr std::size_t kArrearsInZeile = 119;   // the arrears go behind a line up to here
constexpr std::size_t kArrearsLangtext = 125;  // a line that reaches here opens the long text
constexpr std::size_t kZusatzInZeile = 124;    // the additional text goes behind N up to here
constexpr char kAnlage[] = "s.Anlage";

// Columns of the 64-character item.
constexpr std::size_t kSatz = 0;
constexpr std::size_t kKapital = 5;
constexpr std::size_t kBeginn = 17;
constexpr std::size_t kArt = 28;
constexpr std::size_t kMindest = 29;
constexpr std::size_t kEnde = 34;
constexpr std::size_t kRechnung = 44;
constexpr std::size_t kEintrag = 64;

bool Betrag(char* text, int breite, double wert) {
  return BetragOhnePunkt(text, breite, wert, 2);
}

std::string OhneBlanks(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// "dd.mm.yy" of the date "dd.mm.yyyy" at `spalte` of an item.
std::string KurzesDatum(const std::string& eintrag, std::size_t spalte) {
  return eintrag.substr(spalte, 6) + eintrag.substr(spalte + 8, 2);
}

bool IstDatum(const std::string& text) {
  if (text.size() < 8) return false;
  for (std::size_t i = 0; i < 8; ++i) {
    const bool punkt = i == 2 || i == 5;
    if (punkt ? text[i] != '.' : (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

// The date after every " ab " whose "ab" stands before `bereich` becomes `kurz`: only an "ab"
// that introduces a date, not one inside an invoice number or a text.
void DatumNachAb(std::string& text, std::size_t bereich, const std::string& kurz) {
  for (std::size_t at = text.find(" ab "); at != std::string::npos && at + 1 < bereich;
       at = text.find(" ab ", at + 1))
    if (IstDatum(text.substr(at + 4, 8))) text.replace(at + 4, 8, kurz);
}

}  // namespace

std::optional<std::string> Zinseintrag(const Zinsposten& p) {
  std::string eintrag(kEintrag, ' ');
  char satz[6] = {};
  char kapital[13] = {};
  if (!Betrag(satz, 5, p.satz) || !Betrag(kapital, 12, p.kapital)) return std::nullopt;
  eintrag.replace(kSatz, 5, satz);
  eintrag.replace(kKapital, 12, kapital);
  char datum[11] = {};
  JulianDateToString(datum, 10, p.beginn);
  eintrag.replace(kBeginn, 10, datum);
  eintrag[kArt] = p.art;
  // Every letter with a minimum rate carries it, those above the DÜG rate (G, g) as well: the
  // text says "mindest." and the rate for each of them.
  if (std::strchr("MmGg", p.art) != nullptr && p.art != '\0') {
    char mindest[6] = {};
    if (!Betrag(mindest, 5, p.mindestsatz)) return std::nullopt;
    eintrag.replace(kMindest, 5, mindest);
  }
  if (p.ende != 0 && p.ende != KVI_NO_DATE) {
    JulianDateToString(datum, 10, p.ende);
    eintrag.replace(kEnde, 10, datum);
  }
  const std::string rechnung = p.rechnung.substr(0, 20);
  eintrag.replace(kRechnung, rechnung.size(), rechnung);
  return eintrag;
}

void Zinstext::InLangtext(const std::string& text, std::size_t bis) {
  langtextDa_ = true;
  if (langtext_.size() >= bis) return;
  langtext_ += text.substr(0, kLangtext - langtext_.size());
}

void Zinstext::Schreiben(const std::string& text) {
  if (uebergelaufen_) {
    InLangtext(text, kLangtextEintrag);
    return;
  }
  zeile_ += text;
  n_ = zeile_.size();
}

void Zinstext::ZeileInLangtext() {
  langtext_ = zeile_.substr(0, n_) + langtext_;
  langtextDa_ = true;
  zeile_ = kAnlage;
  n_ = 0;
  uebergelaufen_ = true;
}

void Zinstext::Eintrag(const std::string& e) {
  Schreiben(eintraege_++ == 0 ? "zzgl. " : ", ");
  if (!uebergelaufen_ && n_ > kUeberlauf) ZeileInLangtext();

  std::string text = e.substr(kSatz, 5);
  switch (e[kArt]) {
    case 'N':
    case 'n':
      text += "% aus ";
      break;
    case 'Z':
    case 'z':
    case 'D':
    case 'd':
      text += "%-Punkte ü. Basiszinssatz aus ";
      break;
    case 'M':
    case 'm':
    case 'G':
    case 'g':
      text += "%-Punkte ü. Basiszinssatz mindest." + e.substr(kMindest, 5) + "% aus ";
      break;
    default:
      break;
  }
  text += OhneBlanks(e.substr(kKapital, 12)) + " " + waehrung_ + " ";
  if (e[kRechnung] != ' ' || e[kRechnung + 1] != ' ')
    text += "Re.Nr. " + OhneBlanks(e.substr(kRechnung, 20));
  text += " ab " + (e[kBeginn] == ' ' ? std::string("Zustellung des MB") : KurzesDatum(e, kBeginn));
  if (e[kEnde] != ' ') text += " bis " + KurzesDatum(e, kEnde);
  Schreiben(text);
}

void Zinstext::Abschliessen() {
  if (!uebergelaufen_ && n_ > kZeileHoechstens) {
    const std::size_t n = n_;
    ZeileInLangtext();
    n_ = n;  // N keeps its value
  }
}

void Zinstext::HeuteEinsetzen(unsigned short heute) {
  char datum[11] = {};
  JulianDateToString(datum, 10, heute);
  const std::string kurz = std::string(datum, 6) + std::string(datum + 8, 2);
  DatumNachAb(zeile_, std::min(zeile_.size(), kUeberlauf), kurz);
  DatumNachAb(langtext_, langtext_.size(), kurz);
}

void Zinstext::AufgelaufeneZinsen(const std::string& betrag) {
  const std::string text = "zzgl aufgel.Zinsen" + betrag + " " + waehrung_;
  if (n_ >= 1 && n_ <= kArrearsInZeile && n_ + 1 + text.size() <= kZeile) {
    zeile_.resize(n_, ' ');
    zeile_ += " " + text;
    // The text's own end: the next text starts behind the currency, not on its last letter.
    if (n_ + text.size() >= kArrearsLangtext) langtextDa_ = true;
    n_ = zeile_.size();
  } else {
    InLangtext(" " + text, kLangtextZinsen);
  }
}

void Zinstext::Zusatz(const std::string& text) {
  if (text.empty()) return;
  if (n_ >= 1 && n_ <= kZusatzInZeile) {
    zeile_.resize(n_, ' ');
    zeile_ += " u. " + text + " ";
    n_ = zeile_.size();
  } else {
    InLangtext(" u. " + text, kLangtext);
  }
}

std::string Zinstext::Zeile() const {
  std::string zeile = zeile_.substr(0, std::min(zeile_.size(), kZeile));
  zeile.resize(kZeile, ' ');
  return zeile;
}

}  // namespace kvi::zv::zinstext
