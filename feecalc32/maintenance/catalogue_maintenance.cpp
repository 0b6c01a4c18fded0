// Catalogue and table maintenance.
#include "feecalc32/maintenance/catalogue_maintenance.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/gate.h"
#include "common/list_line.h"
#include "common/record.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "feecalc32/exports.h"
#include "feecalc32/messages.h"
#include "winapi/profile.h"

namespace kvi {

namespace {

// ---------------------------------------------------------------------------------------------
// DAV fees.

// The values of the limits of a DAV fee by currency: lowest fees of the older tables and of
// the EUR table, flat rate for post and telecommunication in percent and its highest amount.
struct DavGrenze {
  const char* feld;
  double dm;
  double eur;
  bool nurEur;
};
constexpr DavGrenze kDavGrenzen[] = {
    {"D_MINGEB", 12.0, 6.14, false},  {"D_MINEU", 15.0, 7.67, false},
    {"D_HOEGEB", 20.0, 10.23, false}, {"D_MINEUR", 0, 10.0, true},
    {"D_AUSLA", 15.0, 15.0, false},   {"D_HOBETR", 40.0, 20.45, false},
    {"D_HOEEUR", 0, 0.0, true},       {"D_GPUFF", 0, 20.0, true},
};
constexpr const char* kDavNullFelder[] = {"D_PAUSBET", "D_HOENEU", "D_HOENEU2", "D_HOENEU3",
                                          "D_MIWERT",  "D_HOWERT", "D_EQUOT1"};

// ---------------------------------------------------------------------------------------------
// Report lists.

struct Berichtszeile {
  std::string rechnungsNummer;  // columns 1-11
  char ziffer;                  // column 12
  long nummer;                  // columns 13-24
  unsigned short datum;         // columns 52-61
};

// Reads a line of a report list into `b`. Answers why it can not be handed over (no invoice
// number, a number or date that does not read), or "" when it can.
std::string BerichtszeileLesen(const std::string& zeile, Berichtszeile& b) {
  std::string nr = LineFieldPadded(zeile, {1, 11});
  b.rechnungsNummer = nr.substr(0, nr.find_last_not_of(' ') + 1);
  if (b.rechnungsNummer.empty()) return "Sie hat keine Rechnungsnummer.";
  b.ziffer = LineFieldPadded(zeile, {12, 1})[0];
  const Geprueft<long> nummer =
      ZeilenAnzahl(zeile, {13, 12}, "Die Nummer des Beteiligten", kJedeNummer);
  if (!nummer) return nummer.Fehler().Grund();
  b.nummer = *nummer;
  const Geprueft<unsigned short> datum = ZeilenDatum(zeile, {52, 10}, "Das Datum");
  if (!datum) return datum.Fehler().Grund();
  b.datum = *datum;
  return "";
}

constexpr int kBerichtSatz = 415;

// The report record of a list line: 4 zero bytes for the automatic number, the rest blank
// except the fields taken from the line.
void BerichtSatzBilden(Record& s, const std::string& zeile) {
  s.Clear();
  s.SetBytes(0, std::string(4, '\0'));
  TRECORDFIELD f{};
  auto text = [&](const char* name, std::size_t spalte, std::size_t breite) {
    if (s.FieldByName(name, f))
      s.Overwrite(name, LineFieldPadded(zeile, {static_cast<int>(spalte),
                                                static_cast<int>(breite ? breite : f.length)}));
  };
  text("D_CRWRNR", 1, 0);
  text("D_CRWSTO", 12, 0);
  s.SetNumber("D_CRWBETEI",
              ZeilenAnzahl(zeile, {13, 12}, "Die Nummer des Beteiligten", kJedeNummer).Wert());
  s.SetNumber("D_CRWSTNR",
              ZeilenAnzahl(zeile, {25, 12}, "Die Nummer der Stornierung", kJedeNummer).Wert());
  s.SetDouble("D_CRWBETR", ZeilenZahl(zeile, {37, 15}, "Der Betrag").Wert());
  text("D_CRWDATUM", 52, 10);
  text("D_CRWNR2000", 62, 0);
  text("D_CRWGUT", 75, 0);
  text("D_CRWGRUND", 85, 0);
}

// "Systemmeldung" box of the report file: the text formatted into 200 characters. The report
// file is written whole or not at all: the box refuses the call, and the guard rolls back every
// block written before.
void BerichtMeldung(CKVI_Window* mask, const char* format, const std::string& table, int status) {
  char text[201] = {};
  std::snprintf(text, sizeof text, format, table.c_str(), status);
  VerweigernAn(Owner(mask), text, kFailed, "Systemmeldung", MB_OK);
}

// The report file needs a folder of its own below the root. With item 5 = 0 the table is made
// anew, so a folder of the office or bookkeeping database, or a table that lives there, would
// lose that database's records: refused with a message before anything is touched.
bool BerichtOrdnerZulaessig(CKVI_Window* mask, const std::string& ordner,
                            const std::string& table) {
  CKVI_IsamKavi* db = mask->KVI_ReturnDatabasePointer();
  if (!db) return true;  // every record operation answers "not open"
  std::string text;
  if (OnlyBlanks(ordner)) {
    text = "Für die Berichtsdatei " + table + " ist kein Ordner angegeben.";
  } else {
    switch (db->FolderOf(ordner.c_str())) {
      case CKVI_IsamKavi::Folder::Refused:
        text = "Der Ordner " + ordner + " der Berichtsdatei liegt nicht im Datenverzeichnis.";
        break;
      case CKVI_IsamKavi::Folder::Office:
      case CKVI_IsamKavi::Folder::Bookkeeping:
      case CKVI_IsamKavi::Folder::Month:
        text = "Der Ordner " + ordner +
               " gehört zur Bürodatenbank. Die Berichtsdatei braucht einen eigenen Ordner.";
        break;
      case CKVI_IsamKavi::Folder::Other:
        if (db->IsDatabaseTable(table.c_str()))
          text = "Die Tabelle " + table +
                 " gehört zur Bürodatenbank und kann nicht als Berichtsdatei geschrieben werden.";
        break;
    }
  }
  if (text.empty()) return true;
  VerweigernAn(Owner(mask), text, kFailed, "Systemmeldung", MB_OK);
  return false;
}

// ---------------------------------------------------------------------------------------------
// Indexes.

int IndexBilden(CKVI_Window* mask, const char* table, int schluessel) {
  char pfad[261] = {};
  KVI_GetDataDB(mask->KVI_ReturnDatabasePointer(), pfad, sizeof pfad);
  return Record(mask, table, "", schluessel, pfad).CreateIndex();
}

struct NeuerIndex {
  const char* table;
  int schluessel;
};
constexpr NeuerIndex kNeueIndizes[] = {{kvi::tabelle::kSTPFL, 4},
                                       {kvi::tabelle::kTBTBILL, 9},
                                       {kvi::tabelle::kHONO, 6},
                                       {kvi::tabelle::kRENO, 6}};

}  // namespace

// A value of the workstation's own tuning: one that is no number of bytes an extended insert
// can take serves no better than the standard, which takes its place.
long GroessterEinfuegePuffer() {
  const Geprueft<long> wert =
      ProfilAnzahl("Datenbank", "MaxInsertPuffer", kStandardEinfuegePuffer, kArbeitsplatzProfil,
                   "Der größte Einfügepuffer", {1, UINT16_MAX});
  return wert ? *wert : kStandardEinfuegePuffer;
}

long SaetzeJeEinfuegen(long zeilen, long satzLaenge, long grenze) {
  long noetig = (satzLaenge + 2) * zeilen + 2;
  long saetze = grenze < noetig ? (grenze - 2) / (satzLaenge + 6) : zeilen;
  return std::clamp(saetze, 1L, 65535L);
}

}  // namespace kvi

using namespace kvi;

KVI_EXPORT int KaViKorDAV_Gebuehr(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Eingabe, ""};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    std::string table = args.Text(0), satzart = args.Text(1);
    int schluessel = static_cast<int>(args.Long(2));
    if (int status = TabellenStatus(mask, table.c_str(), satzart.c_str(), schluessel))
      return TabelleUnbekannt(mask, table.c_str(), satzart.c_str(), schluessel, status, kFailed);
    Record s(mask, table, satzart, schluessel);

    std::string code = ReadText(mask, 0, args.Field(3), 6);
    std::string waehrung = ReadText(mask, 0, args.Field(4), 4);
    std::string kuerzel = "N" + code;
    kuerzel.resize(std::max<std::size_t>(kuerzel.size(), 6), ' ');
    s.SetKey(0, kuerzel);
    if (s.Read(ISAM_GET_EQUAL) == ISAM_OK)
      return kDone;  // an agreed fee of that code exists already

    s.Clear();
    // "17" and "22" are the half rates 17,5/10 and 22,5/10 of the DAV agreement.
    std::string satzText = code.substr(0, 2);
    bool halb = satzText == "17" || satzText == "22";
    std::string kommentar = satzText + (halb ? ",5" : "") + "/10 Gebühr gem. DAV-Abkommen";
    s.Overwrite("D_KUERZ1", kuerzel);
    s.Overwrite("D_KOMM1", kommentar);
    TRECORDFIELD komm{};
    if (s.FieldByName("D_KOMM1", komm)) s.Overwrite("D_BEZEI1", std::string(s.Text(komm)));
    s.FillField("D_GEBU", 1);
    s.SetDouble("D_QUOTE1",
                static_cast<double>(AnzahlLesen(satzText, "Der Satz der Gebühr", {0, 99}).Wert()) +
                    (halb ? 0.5 : 0.0));
    s.SetNumber("D_QUOTE2", 10);
    s.FillField("D_PAUS", 0);
    for (const char* feld : kDavNullFelder) s.SetDouble(feld, 0.0);
    s.SetNumber("D_EQUOT2", 10);
    bool dm = waehrung == "DM";
    for (const DavGrenze& g : kDavGrenzen)
      if (!dm || !g.nurEur) s.SetDouble(g.feld, dm ? g.dm : g.eur);

    if (s.Insert() != ISAM_OK) Report(mask, kMsgNotInserted, table.c_str());
    return kDone;
  });
}

KVI_EXPORT int KaViKorKonv1(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Einmal, "F0",
                                          "N-Code des RVG-Katalogs -> Code ohne N"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    Record satz(mask, kvi::tabelle::kGEBRVG, kvi::tabelle::kGEBRVGSA, 1);
    if (satz.Length() <= 0 || satz.KeyLength() <= 0) return Report(mask, kMsgNoMemory);

    // The "N" records are collected first and inserted after the walk, so that the converted
    // records never join the key path being walked.
    std::vector<std::string> nSaetze;
    for (int status = satz.Read(ISAM_GET_FIRST); status == ISAM_OK;
         status = satz.Read(ISAM_GET_NEXT))
      if (satz.Data()[0] == 'N') nSaetze.emplace_back(satz.Data(), satz.Length());

    for (std::string& neu : nSaetze) {
      // The code loses its leading "N".
      std::memmove(neu.data(), neu.data() + 1, 5);
      neu[5] = ' ';
      WriteText(mask, 0, args.Field(0), neu.substr(1, 5));
      // A code that exists already without "N" keeps its record.
      satz.SetBytes(0, neu);
      satz.Insert();
    }
    return kDone;
  });
}

KVI_EXPORT int KaViKorKonv(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F0"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    CKVI_ClassBase blatt(mask->KVI_ReturnDatabasePointer(), kvi::tabelle::kTBSHEET,
                         kvi::tabelle::kTBSHEETSA);
    if (!blatt.Record()) return kDone;
    // The walk is one step: a time sheet that can not be read or reset is reported, and every
    // sheet reset before it is reset no longer (1000).
    MaskenTransaktion transaktion(mask);
    const std::string tabelle = kvi::tabelle::kTBSHEET;
    if (int start = transaktion.Fehler())
      return Report(mask, kMsgNotUpdated, TabelleMitUrsache(tabelle, start).c_str());
    const char* index = "I_TBSH_AUTO";
    int status = blatt.DoRecord(nullptr, index, ISAM_GET_FIRST);
    while (status == ISAM_OK) {
      long nummer = 0;
      blatt.GetLongField(&nummer, "D_TBSH_AUTO");
      blatt.SetDoubleField(0.0, "D_TBSH_COST_RATE");
      blatt.SetDoubleField(0.0, "D_TBSH_COST_AMOUNT");
      blatt.SetLongField(0, "D_TBSH_BWORK");
      blatt.SetLongField(0, "D_TBSH_EWORK");
      blatt.SetDoubleField(0.0, "D_TBSH_BREAK");
      blatt.SetLongField(0, "D_TBSH_WORK_MAIN");
      WriteText(mask, 0, args.Field(0), std::to_string(nummer));
      status = blatt.DoRecord(nullptr, index, ISAM_UPDATE);
      if (status != ISAM_OK) {
        transaktion.Verwerfen();
        return Report(mask, kMsgNotUpdated, TabelleMitUrsache(tabelle, status).c_str());
      }
      status = blatt.DoRecord(nullptr, index, ISAM_GET_NEXT);
    }
    // No time sheets at all (an empty table, or none made yet) is no failure.
    if (status != ISAM_END_OF_FILE && status != ISAM_KEY_NOT_FOUND &&
        status != ISAM_FILE_NOT_FOUND) {
      transaktion.Verwerfen();
      return Report(mask, kMsgNotFound, TabelleMitUrsache(tabelle, status).c_str());
    }
    if (int ende = transaktion.Abschliessen(); ende != ISAM_OK)
      return Report(mask, kMsgNotUpdated, TabelleMitUrsache(tabelle, ende).c_str());
    return kDone;
  });
}

KVI_EXPORT int KaViKorMultiLi(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::NeueNummer, "L0 F2-9"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    FieldInfo info(mask, 0, args.Field(0));
    TListBox* liste = info.List();
    if (!liste) return Report(mask, kMsgNoField);
    int fNahm = args.Field(7), fEndeGemeldet = args.Field(8);
    bool nahm = MaskenKennzahl(mask, 0, fNahm) == 1;
    bool endeGemeldet = MaskenKennzahl(mask, 0, fEndeGemeldet) == 1;

    // The line handed over by the previous call is done with now.
    if (nahm) liste->DeleteString(0);
    // A line that can not be handed over is named and leaves the list as a taken line does, so
    // that the run goes on with the next line instead of stopping at it on every call.
    Berichtszeile b{};
    for (;;) {
      // An empty list is exhausted whatever the least number of lines. No line is handed over:
      // the fields of a line are emptied and "a line was taken" is 0 (the last line's data and
      // its 1 stood beside the end); the end is signalled once, on the first call that finds it.
      if (liste->GetCount() < std::max(args.Long(1), 1L)) {
        WriteText(mask, 0, args.Field(2), "");
        WriteLong(mask, 0, args.Field(3), 0);
        WriteLong(mask, 0, args.Field(4), 0);
        WriteDate(mask, 0, args.Field(5), KVI_NO_DATE);
        WriteByte(mask, 0, args.Field(6), 0);
        WriteLong(mask, 0, fNahm, 0);
        if (!endeGemeldet) WriteLong(mask, 0, fEndeGemeldet, 1);
        WriteByte(mask, 0, args.Field(9), endeGemeldet ? 0 : 1);
        return kDone;
      }
      std::string zeile = liste->Items()[0];
      if (zeile.size() > 300) zeile.resize(300);
      const std::string grund = BerichtszeileLesen(zeile, b);
      if (grund.empty()) break;
      zeile.erase(zeile.find_last_not_of(' ') + 1);
      SystemMessage(
          mask,
          ("Die Zeile \"" + zeile + "\" der Berichtsliste wird übergangen: " + grund).c_str());
      liste->DeleteString(0);
    }
    WriteText(mask, 0, args.Field(2), b.rechnungsNummer);
    WriteLong(mask, 0, args.Field(3), static_cast<int32_t>(b.nummer));
    WriteLong(mask, 0, args.Field(4), b.ziffer >= '0' && b.ziffer <= '9' ? b.ziffer - '0' : 0);
    WriteDate(mask, 0, args.Field(5), b.datum);
    WriteByte(mask, 0, args.Field(6), 1);
    WriteLong(mask, 0, fNahm, 1);
    WriteByte(mask, 0, args.Field(9), 0);
    return kDone;
  });
}

KVI_EXPORT int KaViKorTList(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Eingabe, ""};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    // The folder lies below the office's root (symbolic links followed): a text that would leave
    // it creates nothing.
    std::string ordner = ReadText(mask, 0, args.Field(0), 129);
    if (!BerichtOrdnerZulaessig(mask, ordner, args.Text(1))) return kFailed;
    if (CKVI_IsamKavi* db = mask->KVI_ReturnDatabasePointer()) db->MakeFolder(ordner.c_str());

    FieldInfo info(mask, 0, args.Field(4));
    TListBox* liste = info.List();
    if (!liste) return Report(mask, kMsgNoField);
    std::string table = args.Text(1), satzart = args.Text(2);
    int schluessel = static_cast<int>(args.Long(3));
    bool neu = args.Long(5) == 0;
    // The report record as the dictionary lays it out, in the report folder; the file takes
    // records of 415 bytes, blank behind a shorter layout.
    Record s(mask, table, satzart, schluessel, ordner);

    long zeilen = liste->GetCount();
    if (zeilen == 0) {
      if (neu) {
        s.CreateTable();
        s.CloseTable();
      }
      return kDone;
    }

    long jeEinfuegen = SaetzeJeEinfuegen(zeilen, kBerichtSatz, GroessterEinfuegePuffer());
    std::vector<char> puffer;
    try {
      puffer.assign(2 + (2 + kBerichtSatz) * jeEinfuegen, '\0');
    } catch (const std::bad_alloc&) {
      return Report(mask, kMsgNoLineBuffer);
    }

    // Every line goes through the gate before the table is made or a record is written.
    for (long i = 0; i < zeilen; ++i) {
      std::string zeile = liste->Items()[i];
      if (zeile.size() > 300) zeile.resize(300);
      BerichtSatzBilden(s, zeile);
    }

    if (neu) {
      int status = s.CreateTable();
      if (status != ISAM_OK) {
        BerichtMeldung(
            mask, "Die Datenbank %s konnte nicht erzeugt werden. Pervasive.SQL Fehlercode (%d)",
            table, status);
        return kFailed;
      }
    }

    std::string satz(kBerichtSatz, ' ');
    bool blockFehlt = false;
    for (long erste = 0; erste < zeilen;) {
      long anzahl = std::min(jeEinfuegen, zeilen - erste);
      std::size_t at = 2;
      for (long i = erste; i < erste + anzahl; ++i) {
        std::string zeile = liste->Items()[i];
        if (zeile.size() > 300) zeile.resize(300);
        BerichtSatzBilden(s, zeile);
        const std::size_t n = std::min<std::size_t>(s.Length(), kBerichtSatz);
        satz.assign(kBerichtSatz, ' ');
        satz.replace(0, n, s.Data(), n);
        satz.replace(0, 4, 4, '\0');
        puffer[at] = static_cast<char>(kBerichtSatz & 0xFF);
        puffer[at + 1] = static_cast<char>(kBerichtSatz >> 8);
        std::memcpy(puffer.data() + at + 2, satz.data(), kBerichtSatz);
        at += 2 + kBerichtSatz;
      }
      puffer[0] = static_cast<char>(anzahl & 0xFF);
      puffer[1] = static_cast<char>((anzahl >> 8) & 0xFF);
      int status = s.InsertBlock(puffer.data(), static_cast<int>(at));
      if (status != ISAM_OK) {
        BerichtMeldung(mask,
                       "In die Datenbank %s konnten keine Datensätze eingefügt werden. "
                       "Pervasive.SQL Fehlercode (%d)",
                       table, status);
        blockFehlt = true;
        break;
      }
      erste += anzahl;
    }

    int status = s.CloseTable();
    if (status != ISAM_OK) {
      BerichtMeldung(
          mask, "Die Datenbank %s konnten nicht geschlossen werden. Pervasive.SQL Fehlercode (%d)",
          table, status);
      return kFailed;
    }
    // A block that could not be inserted refuses the call: the guard takes back the blocks before.
    return blockFehlt ? kFailed : kDone;
  });
}

KVI_EXPORT int KaViKorBuildIndex(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F0"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    int status = IndexBilden(mask, kvi::tabelle::kHONO, 5);
    if (status == ISAM_OK) status = IndexBilden(mask, kvi::tabelle::kRENO, 5);
    WriteLong(mask, 0, args.Field(0), status);
    return kDone;
  });
}

KVI_EXPORT int KaViKorBuildIndexSTPFL(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F0"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    int status = IndexBilden(mask, kvi::tabelle::kSTPFL, 4);
    if (status != ISAM_OK) SystemMessage(mask, "Der Index I_STPFRNR konnte nicht gebildet werden");
    WriteLong(mask, 0, args.Field(0), status);
    return kDone;
  });
}

KVI_EXPORT int KaViKorBuildNewIndex(CKVI_Window* mask, int, const char* argString) {
  static constexpr Erklaerung kErklaerung{Nahme::Nichts, "F1"};
  return Guarded(mask, argString, kErklaerung, kFailed, [&] {
    Args args(argString);
    std::string table = args.Text(0);
    const NeuerIndex* neu = std::find_if(std::begin(kNeueIndizes), std::end(kNeueIndizes),
                                         [&](const NeuerIndex& n) { return table == n.table; });
    // A table without a key number of its own is refused: no index is built.
    int status = neu != std::end(kNeueIndizes) ? IndexBilden(mask, neu->table, neu->schluessel)
                                               : ISAM_INVALID_KEY_NUMBER;
    if (status != ISAM_OK) SystemMessage(mask, "Der Index konnte nicht gebildet werden");
    WriteLong(mask, 0, args.Field(1), status);
    return kDone;
  });
}
