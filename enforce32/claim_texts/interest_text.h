// The interest text of a court form (the garnishment order, the dunning application): one item
// per interest entry of the claims account, "zzgl. 5,00%-Punkte ü. Basiszinssatz aus 1234,56
// EUR Re.Nr. 4711 ab 01.02.20, ...", in a line of 150 characters. What does not fit goes into a
// long text for the supplementary attachment, and the line then reads "s.Anlage".
#pragma once

#include <optional>
#include <string>

namespace kvi::zv::zinstext {

// One interest entry as the text lists it.
struct Zinsposten {
  double satz = 0;                 // rate in percent
  double kapital = 0;              // principal, in the form's currency
  unsigned short beginn = 0xFFFF;  // start date; none: "ab Zustellung des MB"
  char art = 'N';                  // ZinsArt letter
  double mindestsatz = 0;          // minimum rate (letters M, m, G and g)
  unsigned short ende = 0xFFFF;    // end date; 0 and 0xFFFF: open
  std::string rechnung;            // invoice number of its claim, "" for none
};

// The 64-character item of an entry: rate (0-4), principal (5-16), start date (17-26), the
// letter (28), minimum rate (29-33), end date (34-43), invoice number (44-63). None when the rate
// or the principal does not fit its column.
std::optional<std::string> Zinseintrag(const Zinsposten& posten);

// The interest text, built item by item.
class Zinstext {
 public:
  static constexpr std::size_t kZeile = 150;

  // `waehrung`: the form's currency, three characters ("EUR", "DM ").
  explicit Zinstext(std::string waehrung) : waehrung_(std::move(waehrung)) {}

  // Adds one item; past 130 characters the line so far moves into the long text.
  void Eintrag(const std::string& eintrag);
  // After the last item: a line of more than 120 characters moves into the long text.
  void Abschliessen();
  // Today as the start of every period: the date after each " ab " of the line's first 130
  // characters, and of the whole long text (the periods of the attachment start today too).
  void HeuteEinsetzen(unsigned short heute);
  // "zzgl aufgel.Zinsen", the amount text (10 characters), a blank and the currency: one blank
  // behind a line of 1 to 119 characters that has room for it, else after a blank into the long
  // text. From a line of 93 characters on, an (empty) long text is opened.
  void AufgelaufeneZinsen(const std::string& betrag);
  // " u. ", the additional text and a blank at N when N lies between 1 and 124 (also behind
  // "s.Anlage" when the finished line moved into the long text), else into the long text.
  void Zusatz(const std::string& text);

  // The line, 150 characters.
  std::string Zeile() const;
  // The long text exists once something went there (or the arrears opened it).
  bool HatLangtext() const { return langtextDa_; }
  const std::string& Langtext() const { return langtext_; }
  bool HatEintraege() const { return eintraege_ > 0; }

 private:
  void Schreiben(const std::string& text);  // to the line at N, or to the long text
  void InLangtext(const std::string& text, std::size_t bis);
  void ZeileInLangtext();

  std::string waehrung_;
  std::string zeile_;
  std::size_t n_ = 0;
  std::string langtext_;
  bool langtextDa_ = false;
  bool uebergelaufen_ = false;
  int eintraege_ = 0;
};

}  // namespace kvi::zv::zinstext
