// The modes of KaViZvPfad. Fields are field numbers of the calling mask; literals are texts of
// the argument string itself.
#include "enforce32/report_folders/paths.h"

#include <string>

#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/table_names.h"
#include "enforce32/attachment/attachment_file.h"
#include "enforce32/report_folders/report_folder.h"
#include "officecore3/officecore3.h"
#include "winapi/paths.h"

namespace kvi::zv::pfad {

namespace {

constexpr const char* kMonatsTabelle = kvi::tabelle::kCRWMA3SO;

// A part of a folder name from the argument string: letters and digits only.
bool OrdnerteilGueltig(CKVI_Window* mask, const std::string& teil) {
  if (anlage::NamensteilGueltig(teil)) return true;
  NichtsGeaendert(mask,
                  "Der Ordnername \"" + teil + "\" darf nur Buchstaben und Ziffern enthalten.");
  return false;
}

// A name below a folder that a mask field gives: a plain file name.
bool NameGueltig(CKVI_Window* mask, const std::string& name) {
  if (IsPlainFileName(name)) return true;
  NichtsGeaendert(mask, "Der Name \"" + name + "\" ist kein einfacher Datei- oder Ordnername.");
  return false;
}

int KeinDatum(CKVI_Window* mask) {
  return NichtsGeaendert(mask, "Es ist kein gültiges Datum angegeben.");
}

std::string Buchhaltungspfad(CKVI_Window* mask) {
  char pfad[260] = {};
  KVI_GetBookKeepingPath(mask->KVI_ReturnDatabasePointer(), pfad, 0, 0);
  return pfad;
}

}  // namespace

int NichtsGeaendert(CKVI_Window* mask, const std::string& text) {
  return Verweigern(mask, text + " Es wurde nichts geändert.", kFailed, "Fehler");
}

// Mode 0: the bookkeeping data path. Items: 1 target field.
int Buchhaltung(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(1), Buchhaltungspfad(mask));
  return kDone;
}

// Mode 1: the bookkeeping data path followed by a text. Items: 1 target field, 3 text field (up
// to 127 characters).
int BuchhaltungMitText(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(1), Buchhaltungspfad(mask) + ReadText(mask, 0, args.Field(3), 128));
  return kDone;
}

// Mode 2: makes the folder of the dunning attachment files followed by a name part. Items: 1
// the name part (literal).
int MahnOrdnerAnlegen(CKVI_Window* mask, const Args& args) {
  const std::string teil = args.Text(1);
  if (!OrdnerteilGueltig(mask, teil)) return kFailed;
  OrdnerAnlegen(KVI_GetPath(2) + teil);
  return kDone;
}

// Mode 3: makes the user's report folder and names a subfolder of it (not made). Items: 1 kind
// (literal: 1 "brief", 2 "ford", 3 "kost", 4 "besch", 5 the text of field 3, 6 the folder itself
// without closing separator, any other the folder with it), 2 target field, 3 name field (up to
// 8 characters).
int BenutzerUnterordner(CKVI_Window* mask, const Args& args) {
  const long art = args.Long(1);
  std::string name;
  switch (art) {
    case 1:
      name = "brief";
      break;
    case 2:
      name = "ford";
      break;
    case 3:
      name = "kost";
      break;
    case 4:
      name = "besch";
      break;
    case 5:
      name = ReadText(mask, 0, args.Field(3), 9);
      if (!NameGueltig(mask, name)) return kFailed;
      break;
    default:
      break;
  }
  const std::string ordner = BenutzerOrdner();
  OrdnerAnlegen(ordner);
  WriteText(mask, 0, args.Field(2), art == 6 ? ordner : ordner + '\\' + name);
  return kDone;
}

// Mode 4: a name in the user's report folder. Items: 1 name field (up to 19 characters), 2
// target field.
int BenutzerDatei(CKVI_Window* mask, const Args& args) {
  const std::string name = ReadText(mask, 0, args.Field(1), 20);
  if (!NameGueltig(mask, name)) return kFailed;
  WriteText(mask, 0, args.Field(2), BenutzerOrdnerMitTrenner() + name);
  return kDone;
}

// Mode 5: the user's report folder. Items: 1 target field.
int BenutzerOrdnerFeld(CKVI_Window* mask, const Args& args) {
  WriteText(mask, 0, args.Field(1), BenutzerOrdner());
  return kDone;
}

// Mode 6: a text followed by the month text of a date. Items: 1 target field, 2 the text
// (literal), 3 date field, 4 flag (literal; 1 the month after the date's).
int MonatstextFeld(CKVI_Window* mask, const Args& args) {
  const auto monat = Monatstext(ReadDate(mask, 0, args.Field(3)), args.Long(4) == 1);
  if (!monat) return KeinDatum(mask);
  WriteText(mask, 0, args.Field(1), args.Text(2) + *monat);
  return kDone;
}

// Mode 7: makes the month folder of the dunning attachment files: the folder, a name part and
// the month text of a date. Items: 1 name part (literal), 2 date field.
int MahnMonatsordner(CKVI_Window* mask, const Args& args) {
  const std::string teil = args.Text(1);
  if (!OrdnerteilGueltig(mask, teil)) return kFailed;
  const auto monat = Monatstext(ReadDate(mask, 0, args.Field(2)));
  if (!monat) return KeinDatum(mask);
  OrdnerAnlegen(KVI_GetPath(2) + teil + *monat);
  return kDone;
}

// Mode 8: the month of a date, and the date moved to the same day in January. Items: 1 date
// field (read and written), 2 month field (32-bit), 3 field that receives 1 (32-bit).
int Januar(CKVI_Window* mask, const Args& args) {
  const KVI_Datum datum;
  int tag = 0, monat = 0, jahr = 0;
  if (!datum.KVI_JulianToDate(ReadDate(mask, 0, args.Field(1)), &tag, &monat, &jahr))
    return KeinDatum(mask);
  WriteLong(mask, 0, args.Field(2), monat);
  WriteDate(mask, 0, args.Field(1), datum.KVI_DateToJulian(tag, 1, jahr));
  WriteLong(mask, 0, args.Field(3), 1);
  return kDone;
}

// Mode 9: the last day of a month in the year of a date. Items: 1 list field (optional; receives
// the first day of the month as a new, selected line; a first day that the list holds already is
// selected where it stands, so that a repeated call adds no second line), 2 date field (read and
// written), 3 month field (32-bit).
int MonatsendeDesMonats(CKVI_Window* mask, const Args& args) {
  const Geprueft<long> monat = MaskenAnzahl(mask, 0, args.Field(3), "Der Monat", kMonatImJahr);
  if (!monat) return AblehnungMelden(mask, monat.Fehler());
  const auto letzter =
      Monatsletzter(ReadDate(mask, 0, args.Field(2)), static_cast<int32_t>(*monat));
  if (!letzter) return KeinDatum(mask);
  WriteDate(mask, 0, args.Field(2), *letzter);
  if (args.Field(1) == 0) return kDone;
  const FieldInfo feld(mask, 0, args.Field(1));
  TListBox* liste = feld ? feld.List() : nullptr;
  if (!liste) return kDone;
  int tag = 0, m = 0, jahr = 0;
  const KVI_Datum datum;
  datum.KVI_JulianToDate(*letzter, &tag, &m, &jahr);
  char erster[16] = {};
  JulianDateToString(erster, 10, datum.KVI_DateToJulian(1, m, jahr));
  for (int i = 0; i < liste->GetCount(); ++i)
    if (ReadListLine(*liste, i) == erster) {
      liste->SetSelIndex(i);
      return kDone;
    }
  liste->AddString(erster);
  liste->SetSelIndex(liste->GetCount() - 1);
  return kDone;
}

// Mode 10: the last day of the month of a date text. Items: 1 field with the date text, 2
// target date field.
int MonatsendeDesTextes(CKVI_Window* mask, const Args& args) {
  const Geprueft<unsigned short> gelesen =
      MaskenTextDatum(mask, 0, args.Field(1), 11, "Das Datum", WennLeer::Fehlt);
  if (!gelesen) return KeinDatum(mask);
  const unsigned short tag = *gelesen;
  int t = 0, monat = 0, jahr = 0;
  if (!KVI_Datum().KVI_JulianToDate(tag, &t, &monat, &jahr)) return KeinDatum(mask);
  // The month's last day can lie beyond the last day a day number holds.
  const auto letzter = Monatsletzter(tag, monat);
  if (!letzter) return KeinDatum(mask);
  WriteDate(mask, 0, args.Field(2), *letzter);
  return kDone;
}

// Mode 11: makes the user's report folder and the report-data table CRWMA3SO in it, and names
// the folder (with its closing separator). Items: 1 not read (the table is always CRWMA3SO),
// 2 target field.
int BerichtstabelleAnlegen(CKVI_Window* mask, const Args& args) {
  const std::string ordner = BenutzerOrdnerMitTrenner();
  OrdnerAnlegen(ordner);
  if (Record(mask, kMonatsTabelle, "", 0, ordner).CreateTable() != ISAM_OK) {
    Verweigern(mask, "Datei konnte nicht kreieren werden", kFailed, "Error", MB_OK);
    return kFailed;
  }
  WriteText(mask, 0, args.Field(2), ordner);
  return kDone;
}

// Mode 12: closes a report-data table in the user's report folder. Items: 1 the table name
// (literal). A failed close is shown; the call still answers 0.
int BerichtstabelleSchliessen(CKVI_Window* mask, const Args& args) {
  const std::string ordner = BenutzerOrdnerMitTrenner();
  if (Record(mask, args.Text(1), "", 0, ordner).CloseTable() != ISAM_OK)
    Verweigern(mask, "Datei konnte nicht geschlossen werden", kFailed, "Error", MB_OK);
  return kDone;
}

}  // namespace kvi::zv::pfad
