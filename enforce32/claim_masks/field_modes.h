// KaViZvTListErstellen, the field functions of the claim and enforcement masks: conversions
// between numbers, dates and texts, sums and differences, letter switches, the packed date pair,
// ".MAK" names, the payment allocation, the next sequence number of a register, the notice box
// and the mask states. Amounts that enter from a field are checked where they enter: one that is
// not finite or lies beyond 999.999.999,99 (or below 0 where no negative amount exists) is
// refused with a message and nothing is written.
#pragma once

#include <string>

#include "common/mask_function.h"

namespace kvi::zv::felder {

// The first character of a one-character mask field ('\0' when it is empty).
inline char Zeichen(CKVI_Window* mask, int field) {
  const std::string text = ReadText(mask, 0, field, 2);
  return text.empty() ? '\0' : text[0];
}

// In list_modes.cpp: the list row into fields, the check boxes, the amount of a host record,
// closing and beep, joined texts.
int ZeileInFelder(CKVI_Window* mask, const Args& args);   // mode 1
int Ankreuzen(CKVI_Window* mask, const Args& args);       // mode 7
int Satzbetrag(CKVI_Window* mask, const Args& args);      // mode 38
int Schliessen(CKVI_Window* mask, const Args& args);      // mode 43
int Piepen(CKVI_Window* mask, const Args& args);          // mode 44
int TexteVerbinden(CKVI_Window* mask, const Args& args);  // mode 57

int HeuteInFeld(CKVI_Window* mask, const Args& args);          // mode 2
int TextNachDouble(CKVI_Window* mask, const Args& args);       // mode 3
int TextNachZahl(CKVI_Window* mask, const Args& args);         // mode 4
int FuenfSummieren(CKVI_Window* mask, const Args& args);       // mode 5
int ZahlPlusEins(CKVI_Window* mask, const Args& args);         // mode 6
int DatumAchtStellen(CKVI_Window* mask, const Args& args);     // mode 8
int Addieren(CKVI_Window* mask, const Args& args);             // mode 10
int BetragAlsText(CKVI_Window* mask, const Args& args);        // mode 11
int Buchstabe(CKVI_Window* mask, const Args& args);            // mode 12
int DatumAlsText(CKVI_Window* mask, const Args& args);         // mode 13
int Subtrahieren(CKVI_Window* mask, const Args& args);         // mode 15
int EinsOderZ(CKVI_Window* mask, const Args& args);            // mode 16
int ZWennGesetzt(CKVI_Window* mask, const Args& args);         // mode 17
int NummerText(CKVI_Window* mask, const Args& args);           // mode 18
int AnZeilenende(CKVI_Window* mask, const Args& args);         // mode 19
int EWennBeideEins(CKVI_Window* mask, const Args& args);       // mode 20
int Nichts(CKVI_Window* mask, const Args& args);               // mode 23
int TypSubtrahieren(CKVI_Window* mask, const Args& args);      // mode 24
int TypAddieren(CKVI_Window* mask, const Args& args);          // mode 25
int Multiplizieren(CKVI_Window* mask, const Args& args);       // mode 26
int ZahlungVerteilen(CKVI_Window* mask, const Args& args);     // mode 27
int DatumspaarLesen(CKVI_Window* mask, const Args& args);      // mode 29
int DatumspaarPacken(CKVI_Window* mask, const Args& args);     // mode 30
int MaskenzustandZwei(CKVI_Window* mask, const Args& args);    // mode 31
int MakEndung(CKVI_Window* mask, const Args& args);            // mode 32
int ZeichenMerken(CKVI_Window* mask, const Args& args);        // mode 41
int ZeichenPaarMerken(CKVI_Window* mask, const Args& args);    // mode 45
int MaskenzustandEins(CKVI_Window* mask, const Args& args);    // mode 47
int DreissigTageZurueck(CKVI_Window* mask, const Args& args);  // mode 48
int ZeilenendenLeeren(CKVI_Window* mask, const Args& args);    // mode 49
int Dividieren(CKVI_Window* mask, const Args& args);           // mode 50
int Differenztext(CKVI_Window* mask, const Args& args);        // mode 51
int EineStelle(CKVI_Window* mask, const Args& args);           // mode 52
int NulLeeren(CKVI_Window* mask, const Args& args);            // mode 53
int Codezeile(CKVI_Window* mask, const Args& args);            // mode 54 (code_line.cpp)
int Folgenummer(CKVI_Window* mask, const Args& args);          // mode 55
int TageAddieren(CKVI_Window* mask, const Args& args);         // mode 56
int DividierenText(CKVI_Window* mask, const Args& args);       // mode 58
int Voranstellen(CKVI_Window* mask, const Args& args);         // mode 59
int AchtStellen(CKVI_Window* mask, const Args& args);          // mode 60
int Uebergabewert(CKVI_Window* mask, const Args& args);        // mode 61
int Hinweis(CKVI_Window* mask, const Args& args);              // mode 62

}  // namespace kvi::zv::felder
