// The byte positions of a claims-account entry (table MAND3, record definition MAND3SA, 128
// bytes; the dictionary names each field). Every step that reads or writes an entry at a fixed
// offset names the offset here: the claims-account functions, the claim transfer, the claim
// posting, the settlement with the client, the dunning side's reading and the mark that a claim
// transfer leaves on the entries it booked.
#pragma once

#include <string_view>

namespace kvi::zv::eintrag {

constexpr int kKonto = 0;        // 32-bit account number
constexpr int kTag = 4;          // 16-bit day number, 0 in the header
constexpr int kZaehler = 6;      // 16-bit counter, 0 in the header
constexpr int kKopfLaenge = 8;   // account, day number and counter: the key of an entry
constexpr int kKopfZaehler = 8;  // the header's highest counter (record definition MAND3INC)
constexpr int kBuchSymb = 8;     // three characters: "KLA", "STO", ...
constexpr int kBuchStat = 11;    // "1": taken over
constexpr int kBuchSto = 12;     // the cancellation mark
constexpr int kSchuldner = 13;   // 32-bit debtor
constexpr int kGegenkonto = 17;  // five characters
// Four amounts of 8 bytes (D_BSTFRA to D_BSTFRA4). An interest entry keeps its minimum rate in
// the second and its principal in the fourth.
constexpr int kBetrag1 = 22, kBetrag2 = 30, kBetrag3 = 38, kBetrag4 = 46;
constexpr int kUstSatz = 54;    // 16-bit VAT rate; an interest entry's rate in hundredths
constexpr int kBuchDatum = 56;  // 16-bit day number; the end of an interest entry's period
constexpr int kFordStat = 58;   // state of the entry ('1' of a dunning application's account)
constexpr int kFordKonto = 59;  // two characters: the claim account within the file
constexpr int kKlasse = 61;     // D_FORDKESA: 'F' a claim, 'Z' an interest entry
constexpr int kSymbol = 62;     // two characters (D_ZINSSYMB)
constexpr int kPartner = 64;    // 16-bit counter of the entry a "Z" half belongs to
// The text of 20 characters (D_TEXT); an interest entry's kind, period and mark are its first
// three characters.
constexpr int kText = 66, kTextLaenge = 20;
constexpr int kZinsArt = kText, kZinsPeriode = kText + 1, kZinsMarke = kText + 2;
// The invoice number of 10 characters (D_BRECHNR). An entry that a claim transfer booked
// carries "ERLEDIG " in it from its second character on, and the transfer puts the sign of its
// mask into the last.
constexpr int kRechnungsNr = 86, kRechnungsNrLaenge = 10;
constexpr int kErledigt = kRechnungsNr + 1;
constexpr std::string_view kErledigtMarke = "ERLEDIG ";
constexpr int kMaskenZeichen = kRechnungsNr + kRechnungsNrLaenge - 1;
// The copy of a taken-over entry that such a booking leaves behind under a counter of its own
// carries "KOPIE" and the counter of its booked entry in five digits in the invoice number.
constexpr std::string_view kKopieMarke = "KOPIE";
// Four fee amounts of 8 bytes (D_HONGEBMA to D_HONGEBMA4): of an entry split into net and VAT
// the net, the taxable net, the VAT and a further amount.
constexpr int kHonorar = 96;
constexpr int kNetto = kHonorar, kNettoOffen = kHonorar + 8, kUst = kHonorar + 16,
              kWeiterer = kHonorar + 24;

}  // namespace kvi::zv::eintrag
