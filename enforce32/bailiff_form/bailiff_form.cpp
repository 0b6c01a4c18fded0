#include "enforce32/bailiff_form/bailiff_form.h"

#include <new>
#include <string>

#include "officecore3/dates.h"

namespace kvi::zv::gvauftrag {

const char kVorlageVermoegensauskunft[] =
    "Der Schuldner hat die Vermögensauskunft bereits am .......... beim Amtsgericht "
    "..........zum Aktenzeichen .......... abgegeben.\r\n"
    "Die Vermögensauskunft ist erneut abzugeben, da...................";

namespace {

// The euro sign of the Windows code page.
constexpr char kEuro = '\x80';

// The text of a field read with `size` bytes (at most size - 1 characters).
std::string Feld(CKVI_Window* mask, const Args& args, int item, int size) {
  return ReadText(mask, 0, args.Field(item), size);
}

}  // namespace

// Mode 0: the template. Items: 1 the text field that receives it.
int Vorlage(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(1), kVorlageVermoegensauskunft);
  return kDone;
}

// Mode 1: the warning question, answered Yes (6) or No (7). Items: 1 the integer field that
// receives the answer. Whether the main claim lies below 500.00 the host has decided; this only
// asks.
int Warnfrage(CKVI_Window* mask, const Args& args) {
  std::string frage;
  try {
    frage = std::string("Achtung, die Höhe der Hauptsache beträgt weniger als 500,00 ") + kEuro +
            ".\r\n" + "Soll der Gerichtsvollzieher trotzdem beauftragt werden,\r\n" +
            "die Auskunft/Auskünfte einzuholen.";
  } catch (const std::bad_alloc&) {
    return Report(mask, kMsgNoLineBuffer, " ");
  }
  const int antwort = MessageBoxExA(Owner(mask), frage.c_str(), "Systemmeldung",
                                    MB_SYSTEMMODAL | MB_ICONWARNING | MB_YESNO, 0);
  WriteLong(mask, 0, args.Field(1), antwort);
  return kDone;
}

// Mode 0: a name or address line joined from two or three fields. Items: 1 target field,
// 2 kind (0 form of address, 26-character field and name; 1 postal code and place; 2 place and
// postal code), 3 to 5 the source fields. Any other kind empties the target field.
int ZeileVerbinden(CKVI_Window* mask, const Args& args) {
  std::string zeile;
  switch (args.Long(2)) {
    case 0: {
      const std::string erster = Feld(mask, args, 3, 21);
      const std::string zweiter = Feld(mask, args, 4, 26);
      if (!erster.empty()) zeile += erster + ' ';
      if (!zweiter.empty()) zeile += zweiter + ' ';
      zeile += Feld(mask, args, 5, 116);
      break;
    }
    case 1:
    case 2: {
      const bool plzZuerst = args.Long(2) == 1;
      zeile = Feld(mask, args, 3, plzZuerst ? 11 : 51);
      const std::string zweiter = Feld(mask, args, 4, plzZuerst ? 51 : 11);
      if (!zweiter.empty()) zeile += ' ' + zweiter;
      break;
    }
    default:
      break;
  }
  WriteText(mask, 0, args.Field(1), zeile);
  return kDone;
}

// Mode 1: a date as "TT.MM.JJJJ". Items: 1 date field, 2 text field that receives the text.
int DatumText(CKVI_Window* mask, const Args& args) {
  char text[11] = {};
  JulianDateToString(text, 10, ReadDate(mask, 0, args.Field(1)));
  WriteText(mask, 0, args.Field(2), text);
  return kDone;
}

// Mode 2: the title line "<title>, <date> in <place>", each part only when given. Items: 1 text
// field of the title (up to 115 characters), 2 date field, 3 text field (up to 50 characters),
// 4 target field.
int TitelZeile(CKVI_Window* mask, const Args& args) {
  std::string zeile = Feld(mask, args, 1, 116);
  const unsigned short datum = ReadDate(mask, 0, args.Field(2));
  if (datum != KVI_NO_DATE) {
    char text[11] = {};
    JulianDateToString(text, 10, datum);
    if (!zeile.empty()) zeile += ", ";
    zeile += text;
  }
  const std::string ort = Feld(mask, args, 3, 51);
  if (!ort.empty()) zeile += " in " + ort;
  WriteText(mask, 0, args.Field(4), zeile);
  return kDone;
}

}  // namespace kvi::zv::gvauftrag
