// Frame fees of the BRAGO: in criminal and fine proceedings, clemency matters, private
// prosecutions and before the social courts the law gives no fee of a matter value but a frame,
// the lowest and the highest fee of a court and stage, within which the lawyer determines the
// fee (§ 12 BRAGO). This header holds the frames as data, by the version of the fee law, and the
// steps that every frame computation of the fee masks shares: the increase for several clients,
// the share of the reduced-fee region and the conversion of DM frames into EUR.
#pragma once

#include <optional>
#include <string_view>

namespace kvi {

// A frame: the lowest and the highest fee, in the currency of its table.
struct Rahmen {
  double min = 0;
  double max = 0;
};

inline Rahmen operator*(Rahmen r, double faktor) {
  return {r.min * faktor, r.max * faktor};
}
inline Rahmen Halb(Rahmen r) {
  return r * 0.5;
}

// The version of a frame table, named by the letter of the fee-table code that selects it: A (DM,
// until 12/1986), N (DM, until 06/1994), J (DM, from 07/1994) and the EUR tables (from 2002).
enum class RahmenFassung { A, N, J, EUR };

// The version of the letters A, N and J; any other letter gives `sonst`.
RahmenFassung FassungDesBuchstabens(char buchstabe, RahmenFassung sonst);

// The letter of a fee-table code that chooses the frames: its first letter, but 'J' for "PKN",
// the legal-aid table from 07/1994, whose frames are those of the J version (the fee kind Q that
// "PKN" gives is priced in DM beside J): in a DM office as in an EUR office, where its DM frames
// are converted like J's.
char RahmenBuchstabe(std::string_view tabellenCode);
inline bool FassungInDM(RahmenFassung fassung) {
  return fassung != RahmenFassung::EUR;
}

// ---------------------------------------------------------------------------------------------
// Criminal and fine proceedings (StrafGebuehrenRahmen)

// The three columns of the criminal frames, by the rank of the court: the lower (Schöffengericht,
// Strafrichter, kleine Strafkammer, fine proceedings), the middle (große Strafkammer, appeal, OLG
// in revision) and the upper (OLG and Schwurgericht in the first instance, BGH).
enum class RahmenSpalte { Unten, Mitte, Oben };

// A criminal frame and its maximum when the accused is not at liberty.
struct StrafRahmen {
  Rahmen rahmen;
  double maxHaft;
};

// The frame of a version and column (§§ 83 I, 85 I, 86 I BRAGO); the maximum in custody is the
// maximum raised by a quarter (§ 83 III BRAGO).
const StrafRahmen& StrafGebuehrenRahmen(RahmenFassung fassung, RahmenSpalte spalte);

// The column of a court class ('1' to '8' of the court lists; 'S' fine proceedings, first stage;
// 'O' fine proceedings before the higher regional court): none for any other class, and none for
// 'O' when the fee-kind letter is not A, N, J or E.
std::optional<RahmenSpalte> SpalteDerKlasse(char klasse, char art);

// ---------------------------------------------------------------------------------------------
// Other proceedings

// Clemency matters (§ 93 BRAGO): the J version and the EUR version have frames of their own, the
// older DM versions share one.
Rahmen GnadenRahmen(RahmenFassung fassung);

// Social courts (§ 116 I BRAGO) by court letter: 'S' social court, 'L' higher social court, 'B'
// federal social court; none for any other letter.
std::optional<Rahmen> SozialRahmen(bool inDM, char gericht);

// The frames of the private prosecution's own fees (§ 94 III to V BRAGO): frame I (§ 94 IV) and
// frame II (§§ 94 III, 94 V); A and N share their amounts.
Rahmen PrivatklageRahmenI(RahmenFassung fassung);
Rahmen PrivatklageRahmenII(RahmenFassung fassung);

// ---------------------------------------------------------------------------------------------
// Steps of every frame computation

// § 6 I 3 BRAGO: for every further client the amount rises by 3/10; the increases together may
// not exceed the double of the amount, which is so at most trebled (eight clients reach it). It
// was once held at twice the amount, five clients and more priced as four.
double FuerAuftraggeber(double betrag, long auftraggeber);
Rahmen FuerAuftraggeber(Rahmen rahmen, long auftraggeber);

// A DM amount (or frame) in EUR, rounded to cents (Betrag_DM, "DE").
double InEuro(double dm);
Rahmen InEuro(Rahmen dm);

// ---------------------------------------------------------------------------------------------
// Postage flat rate (§ 26 BRAGO)

// The flat rate of a kind of proceedings: a percentage of the fees up to a highest amount.
struct PostPauschale {
  double prozent;
  double hoechstDM;
  double hoechstEUR;
};
// Criminal, fine, clemency and private-prosecution matters: 15 %, at most 30 DM or 15 EUR.
constexpr PostPauschale kStrafPostPauschale{15, 30, 15};
// Social-court matters: 15 %, at most 40 DM or 20 EUR.
constexpr PostPauschale kSozialPostPauschale{15, 40, 20};

// The highest flat rate in an office: the DM amount in a "DM" office, the EUR amount for the
// fee-table codes "EUR" and "PKR", else the DM amount converted into EUR.
double PauschaleHoechstbetrag(const PostPauschale& pauschale, std::string_view waehrung,
                              std::string_view tabellenCode);

}  // namespace kvi
