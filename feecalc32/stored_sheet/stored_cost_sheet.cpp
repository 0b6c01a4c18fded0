// Storing and loading the lines of a cost sheet as chunk records (KostenBlattAblage) and as the
// invoice form of an issued invoice.
#include "feecalc32/stored_sheet/stored_cost_sheet.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/gate.h"
#include "common/record_access.h"
#include "common/table_names.h"
#include "sheetcore/sheet_line/cost_sheet_line.h"

namespace kvi {
namespace {

// Chunk number and count are one ASCII digit each.
constexpr int kHoechstensAbschnitte = 9;

constexpr const char* kNichtUpgedatet = ".KVI kann nicht upgedatet werden. Fehlerstatus: ";
constexpr const char* kNichtGeschrieben = ".KVI kann nicht geschrieben werden. Fehlerstatus: ";
constexpr const char* kNichtGefunden = ".KVI wurde nicht gefunden. Fehlerstatus: ";
constexpr const char* kNichtGeloescht = ".KVI kann nicht gelöscht werden. Fehlerstatus: ";
constexpr const char* kWurdeNichtGeloescht = ".KVI wurde nicht gelöscht. Fehlerstatus: ";
constexpr const char* kNichtGelesen = ".KVI kann nicht gelesen werden. Fehlerstatus: ";

// The line that tells a clerk what a status means (wait, free disk space, call the
// administrator), after a line break; "" for the statuses that need none.
std::string Ursache(int status) {
  const char* cause = isam::StatusCause(status);
  return *cause ? std::string("\n") + cause : std::string();
}

// "Datensatz KORE.KVI kann nicht ... Fehlerstatus: 5" as a system-modal warning; 1000.
int DatensatzMeldung(CKVI_Window* mask, const std::string& table, const char* text, int status) {
  std::string message = "Datensatz " + table + text + std::to_string(status) + Ursache(status);
  return Verweigern(mask, message);
}

int Hinweis(CKVI_Window* mask, const std::string& text) {
  return Verweigern(mask, text);
}

char Ziffer(int k) {
  return static_cast<char>('0' + k);
}

// The chunk count of a stored first chunk; 0 for a byte that is no digit 1 to 9 (a damaged
// record).
int AnzahlAusZiffer(char digit) {
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

// The byte at an offset of the record ('\0' outside it).
char ByteAn(const Record& satz, int offset) {
  std::string_view b = satz.Bytes(offset, 1);
  return b.empty() ? '\0' : b[0];
}

// The lines of the list, each 150 characters.
std::vector<std::string> ListenZeilen(const TListBox& list) {
  std::vector<std::string> lines;
  KostenBlattZeile zeile;
  for (int i = 0; i < list.GetCount(); ++i)
    if (ZeileLesen(list, i, zeile)) lines.emplace_back(zeile.Sicht());
  return lines;
}

// Where the lines of a chunk lie in the record: the field's offset and L slots of 150.
struct ZeilenFeld {
  int offset = 0;
  int slots = 0;  // lines per chunk
};

// L = the field's length / 150; the characters of a last, partial slot stay unused, so that no
// line ever reaches beyond the field.
std::optional<ZeilenFeld> ZeilenFeldAus(const TRECORDFIELD& field) {
  int slots = field.length / kZeilenLaenge;
  if (slots < 1) return std::nullopt;
  return ZeilenFeld{field.offset, slots};
}

int KeinZeilenFeld(CKVI_Window* mask, const std::string& table) {
  return Hinweis(mask, "Datensatz " + table +
                           ".KVI hat kein Feld für die Zeilen des Kostenblatts. Das Kostenblatt "
                           "wurde nicht gespeichert.");
}

int FeldFehlt(CKVI_Window* mask, const std::string& table, const char* field) {
  return Hinweis(mask, "Datensatz " + table + ".KVI hat kein Feld " + field + ".");
}

int Abschnitte(std::size_t lines, int slots) {
  return static_cast<int>((lines + slots - 1) / slots);
}

// A sheet longer than 9 chunks would give its tenth chunk the key of the first: refused.
bool PasstInAbschnitte(CKVI_Window* mask, const std::string& table, std::size_t lines, int slots) {
  if (Abschnitte(lines, slots) <= kHoechstensAbschnitte) return true;
  Hinweis(mask, "Das Kostenblatt hat " + std::to_string(lines) + " Zeilen; im Datensatz " + table +
                    ".KVI können höchstens " + std::to_string(kHoechstensAbschnitte * slots) +
                    " Zeilen gespeichert werden. Das Kostenblatt wurde nicht gespeichert.");
  return false;
}

// A line without a line code would end the sheet on loading, and every line after it would be
// lost with the next save: such a list is refused before anything is written.
bool ZeilenMitKennung(CKVI_Window* mask, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    char c = lines[i][kSpalteKennung.start];
    if (c != ' ' && c != '\0') continue;
    Hinweis(mask, "Zeile " + std::to_string(i + 1) +
                      " des Kostenblatts hat keine Zeilenkennung. Das Kostenblatt wurde nicht "
                      "gespeichert.");
    return false;
  }
  return true;
}

// Lines (k - 1)·L to min(n, k·L) - 1 into the slots of chunk k, each padded to 150 characters.
void AbschnittFuellen(Record& satz, const ZeilenFeld& feld, const std::vector<std::string>& lines,
                      int k) {
  std::size_t first = static_cast<std::size_t>(k - 1) * feld.slots;
  for (int slot = 0; slot < feld.slots && first + slot < lines.size(); ++slot)
    satz.SetBytes(feld.offset + slot * kZeilenLaenge, lines[first + slot]);
}

// A slot whose line code begins with a blank or a zero byte ends the sheet.
bool EndetBlatt(std::string_view slot) {
  char c = slot[kSpalteKennung.start];
  return c == ' ' || c == '\0';
}

// A slot that holds nothing: all blanks, or all zero bytes where a first chunk was inserted.
bool LeererPlatz(std::string_view slot) {
  return slot.find_first_not_of(' ') == std::string_view::npos ||
         slot.find_first_not_of('\0') == std::string_view::npos;
}

// A stored sheet that can not be loaded whole is not loaded at all: a save after a shortened
// load would overwrite the lines that are still stored. `blatt` names the sheet.
int NichtGeladen(CKVI_Window* mask, const std::string& table, const std::string& blatt,
                 int status) {
  return Hinweis(mask, "Das gespeicherte Kostenblatt " + blatt + " (Datensatz " + table +
                           ".KVI) kann nicht geladen werden. Fehlerstatus: " +
                           std::to_string(status) + Ursache(status));
}

int Beschaedigt(CKVI_Window* mask, const std::string& table, const std::string& blatt,
                const std::string& grund) {
  return Hinweis(mask, "Das gespeicherte Kostenblatt " + blatt + " (Datensatz " + table +
                           ".KVI) ist beschädigt: " + grund +
                           ". Es wurde nicht geladen; bitte wenden Sie sich an Ihren "
                           "Systembetreuer.");
}

// Reads the chunks of a sheet whose first chunk stands in `satz` and whose count digit is
// `count`; `setzeZiffer` puts the digit of a chunk into the key. The sheet ends at the first slot
// without a line code, which must lie in the last chunk and be followed by empty slots only.
// The lines go to `lines`; kFailed after a reported failure or damage.
template <class SetzeZiffer>
int AbschnitteLesen(CKVI_Window* mask, Record& satz, const ZeilenFeld& feld, int count,
                    SetzeZiffer setzeZiffer, const std::string& blatt,
                    std::vector<std::string>& lines) {
  const std::string& table = satz.Table();
  if (count < 1) return Beschaedigt(mask, table, blatt, "die Zahl seiner Abschnitte fehlt");
  bool ende = false;
  for (int j = 1; j <= count; ++j) {
    const std::string abschnitt = "Abschnitt " + std::to_string(j);
    if (j > 1) {
      setzeZiffer(Ziffer(j));
      int status = satz.Read(ISAM_GET_EQUAL);
      if (status == ISAM_KEY_NOT_FOUND)
        return Beschaedigt(mask, table, blatt,
                           abschnitt + " von " + std::to_string(count) + " fehlt");
      if (status != ISAM_OK) return NichtGeladen(mask, table, blatt, status);
    }
    for (int slot = 0; slot < feld.slots; ++slot) {
      std::string_view line = satz.Bytes(feld.offset + slot * kZeilenLaenge, kZeilenLaenge);
      if (!ende && !EndetBlatt(line)) {
        lines.emplace_back(line);
        continue;
      }
      if (!ende && j < count)
        return Beschaedigt(mask, table, blatt,
                           abschnitt + " endet vor dem letzten von " + std::to_string(count));
      if (!ende && slot == 0) return Beschaedigt(mask, table, blatt, abschnitt + " ist leer");
      ende = true;
      if (!LeererPlatz(line))
        return Beschaedigt(mask, table, blatt,
                           "in " + abschnitt + " steht eine Zeile ohne Zeilenkennung");
    }
  }
  return kDone;
}

// The extra values of the sheet form: two numbers, as 5-character texts at 6 and 11 for most
// tables, as two doubles for "KORE_ST", none for "KONO".
enum class Zusatz { Keine, Texte, Doubles };

Zusatz ZusatzDerTabelle(const std::string& table) {
  if (table == kvi::tabelle::kKONO) return Zusatz::Keine;
  if (table == kvi::tabelle::kKORE_ST) return Zusatz::Doubles;
  return Zusatz::Texte;
}

constexpr int kZahlBreite = 5;
constexpr int kErsteZahl = 6;
constexpr int kZweiteZahl = 11;
constexpr int kAnzahlByte = 5;

struct ZusatzWerte {
  std::string text1, text2;
  double wert1 = 0, wert2 = 0;
};

// A number written into a 5-character field: refused (nullopt) when its text is longer, never
// cut to a different number.
std::optional<std::string> FuenfStellen(double value) {
  std::string text = DoubleText(value, kZahlBreite, 2);
  if (text.size() > kZahlBreite) return std::nullopt;
  return text;
}

void ZusatzSchreiben(Record& satz, Zusatz zusatz, const ZusatzWerte& werte) {
  if (zusatz == Zusatz::Texte) {
    satz.SetBytes(kErsteZahl, werte.text1);
    satz.SetBytes(kZweiteZahl, werte.text2);
  } else if (zusatz == Zusatz::Doubles) {
    TRECORDFIELD f;
    if (satz.FieldByName("D_AUSL_P_ST", f) && f.length == 8) satz.SetDouble(f.offset, werte.wert1);
    if (satz.FieldByName("D_AUSL_B_ST", f) && f.length == 8) satz.SetDouble(f.offset, werte.wert2);
  }
}

// What modes 0 and 1 share: the table of items 2 to 4, its lines field (item 5) and count
// field (item 6), and the sheet number of the integer field of item 7, which with a chunk digit
// makes the key.
struct BlattForm {
  BlattForm(CKVI_Window* mask, const Args& a)
      : satz(mask, a.Text(2), a.Text(3), static_cast<int>(a.Long(4))),
        nummer(MaskenKennzahl(mask, 0, a.Field(7))) {
    TRECORDFIELD linesField, countField;
    if (satz.FieldByNumber(a.Field(5), linesField)) feld = ZeilenFeldAus(linesField);
    anzahlAn = satz.FieldByNumber(a.Field(6), countField) ? countField.offset : kAnzahlByte;
    satz.FillKey(' ');
    satz.SetKey(0, std::string_view(reinterpret_cast<const char*>(&nummer), 4));
  }
  // The key of chunk k.
  void Abschnitt(int k) {
    char digit = Ziffer(k);
    satz.SetKey(4, std::string_view(&digit, 1));
  }

  Record satz;
  int32_t nummer;
  std::optional<ZeilenFeld> feld;
  int anzahlAn = kAnzahlByte;
};

}  // namespace

// Mode 0: save the list in the sheet form. A sheet too long for 9 chunks or a number that does
// not fit its 5 characters is refused and nothing is written; an empty list writes nothing and
// deletes nothing, so a stored sheet stays whole; chunks are written before surplus chunks are
// deleted, all in one transaction when the caller runs none.
// Items: 1 cost-sheet field, 2 table, 3 record layout, 4 key number, 5 lines field and 6 count
// field (numbers within the layout), 7 integer field of the sheet number, 8 and 9 double fields
// of the two numbers (tables other than "KONO" and "KORE_ST"), 10 and 11 double fields of
// D_AUSL_P_ST and D_AUSL_B_ST ("KORE_ST").
int BlattSpeichern(CKVI_Window* mask, const Args& a) {
  FieldInfo info(mask, 0, a.Field(1));
  TListBox* list = info.List();
  if (!list) return kDone;
  BlattForm form(mask, a);
  Record& satz = form.satz;
  if (!form.feld) return KeinZeilenFeld(mask, satz.Table());
  const ZeilenFeld* feld = &*form.feld;

  std::vector<std::string> lines = ListenZeilen(*list);
  // An empty list writes nothing and deletes nothing: a mask that never loaded its sheet, or
  // whose load failed, must not destroy the lines that are still stored.
  if (lines.empty()) return kDone;
  if (!ZeilenMitKennung(mask, lines)) return kFailed;
  if (!PasstInAbschnitte(mask, satz.Table(), lines.size(), feld->slots)) return kFailed;
  const int chunks = Abschnitte(lines.size(), feld->slots);

  Zusatz zusatz = ZusatzDerTabelle(satz.Table());
  ZusatzWerte werte;
  if (zusatz == Zusatz::Texte) {
    for (int item : {8, 9}) {
      double value = MaskenZahl(mask, 0, a.Field(item), "Der Wert", kJedeEndlicheZahl).Wert();
      std::optional<std::string> text = FuenfStellen(value);
      if (!text) {
        return Hinweis(mask, "Der Wert " + DoubleText(value, 1, 2) +
                                 " hat mehr als 5 Stellen und kann mit dem Kostenblatt nicht "
                                 "gespeichert werden. Das Kostenblatt wurde nicht gespeichert.");
      }
      (item == 8 ? werte.text1 : werte.text2) = *text;
    }
  } else if (zusatz == Zusatz::Doubles) {
    werte.wert1 = MaskenZahl(mask, 0, a.Field(10), "Der Wert").Wert();
    werte.wert2 = MaskenZahl(mask, 0, a.Field(11), "Der Wert").Wert();
  }

  MaskenTransaktion transaktion(mask);
  if (int status = transaktion.Fehler())
    return DatensatzMeldung(mask, satz.Table(), kNichtGeschrieben, status);
  // The count of the sheet stored so far, for its surplus chunks; a damaged count digit leaves
  // every chunk up to the ninth to be looked for. Only "not found" means that none is stored.
  form.Abschnitt(1);
  int alteAnzahl = 0;
  int status = satz.Read(ISAM_GET_EQUAL);
  if (status == ISAM_OK) {
    alteAnzahl = AnzahlAusZiffer(ByteAn(satz, form.anzahlAn));
    if (alteAnzahl == 0) alteAnzahl = kHoechstensAbschnitte;
  } else if (status != ISAM_KEY_NOT_FOUND) {
    return DatensatzMeldung(mask, satz.Table(), kNichtGelesen, status);
  }

  // Chunks are written first and surplus chunks deleted last, so that no failure leaves a
  // shorter sheet than before.
  for (int k = 1; k <= chunks; ++k) {
    // A first chunk that is inserted keeps zero bytes where nothing is written.
    const char leer = k == 1 ? '\0' : ' ';
    satz.Fill(leer);
    form.Abschnitt(k);
    status = satz.Read(ISAM_GET_EQUAL);
    if (status != ISAM_OK && status != ISAM_KEY_NOT_FOUND)
      return DatensatzMeldung(mask, satz.Table(), kNichtGelesen, status);
    bool vorhanden = status == ISAM_OK;
    if (vorhanden) {
      // A stored first chunk that was inserted keeps zero bytes behind its lines: the same sheet
      // saved again writes the same bytes. Old lines behind the new ones are blanked.
      const int inChunk = static_cast<int>(
          std::min<std::size_t>(feld->slots, lines.size() - (k - 1) * std::size_t(feld->slots)));
      const int behind = feld->offset + inChunk * kZeilenLaenge;
      const char rest =
          k == 1 && behind < satz.Length() && ByteAn(satz, behind) == '\0' ? '\0' : ' ';
      satz.SetBytes(feld->offset, std::string(satz.Length() - feld->offset, rest));
    } else {
      satz.Fill(leer);
      satz.SetBytes(0, std::string_view(satz.Key(), satz.KeyLength()));
    }
    AbschnittFuellen(satz, *feld, lines, k);
    if (k == 1) satz.SetBytes(kAnzahlByte, std::string(1, Ziffer(chunks)));
    ZusatzSchreiben(satz, zusatz, werte);
    status = vorhanden ? satz.Update() : satz.Insert();
    if (status != ISAM_OK)
      return DatensatzMeldung(mask, satz.Table(), vorhanden ? kNichtUpgedatet : kNichtGeschrieben,
                              status);
  }
  for (int k = chunks + 1; k <= alteAnzahl; ++k) {
    form.Abschnitt(k);
    status = satz.Read(ISAM_GET_EQUAL);
    if (status == ISAM_KEY_NOT_FOUND) continue;  // nothing left to delete
    if (status != ISAM_OK) return DatensatzMeldung(mask, satz.Table(), kNichtGefunden, status);
    status = satz.Delete();
    if (status != ISAM_OK) return DatensatzMeldung(mask, satz.Table(), kNichtGeloescht, status);
  }
  status = transaktion.Abschliessen();
  if (status != ISAM_OK) return DatensatzMeldung(mask, satz.Table(), kNichtGeschrieben, status);
  return kDone;
}

namespace {

// The numeral of the instance of a legal-aid sheet: the first "aGEBU" line tells with '1' or
// '2' at column 81 whether it belongs to the first or the second instance.
std::string InstanzZiffer(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (std::string_view(line).substr(kSpalteKennung.start, kSpalteKennung.breite) !=
        kennung::kGebuehr)
      continue;
    char c = line[kSpalteGebuehrCode.start];
    return c == '1' ? "I" : c == '2' ? "II" : "";
  }
  return "";
}

void ListeFuellen(TListBox& list, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) list.AddString(line.c_str());
}

}  // namespace

// Mode 1: load a sheet-form sheet into the list; the list changes only when the whole sheet was
// read, all chunks in one read snapshot, and a sheet that is not stored is no failure (its line
// count and its two values are 0).
// Items: 1 cost-sheet field, 2 table, 3 record layout, 4 key number, 5 lines field and 6 count
// field (numbers within the layout), 7 integer field of the sheet number, 8 integer field that
// receives the number of lines, 9 and 10 double fields of the two numbers (other tables), 11 and
// 12 double fields of D_AUSL_P_ST and D_AUSL_B_ST ("KORE_ST"); for "KORE_PKH" item 11 is the
// optional text field of the instance numeral.
int BlattLaden(CKVI_Window* mask, const Args& a) {
  FieldInfo info(mask, 0, a.Field(1));
  TListBox* list = info.List();
  if (!list) return ListeFehlt(mask, 1, 0, kFailed);
  BlattForm form(mask, a);
  Record& satz = form.satz;
  if (!form.feld) return KeinZeilenFeld(mask, satz.Table());
  const ZeilenFeld* feld = &*form.feld;

  form.Abschnitt(1);
  const std::string blatt = std::to_string(form.nummer);
  // Every chunk from one state of the table: a save that another workstation commits meanwhile
  // waits, and is never seen half.
  LeseSchnappschuss schnappschuss(mask);
  if (int fehler = schnappschuss.Fehler()) return NichtGeladen(mask, satz.Table(), blatt, fehler);
  int status = satz.Read(ISAM_GET_EQUAL);
  const Zusatz zusatz = ZusatzDerTabelle(satz.Table());
  if (status == ISAM_KEY_NOT_FOUND) {
    // No sheet, no values of one: the fields of the two stored values are 0 (and the instance
    // numeral empty), not the values of the sheet loaded before. The list keeps its lines.
    WriteLong(mask, 0, a.Field(8), 0);
    if (zusatz == Zusatz::Texte) {
      WriteDouble(mask, 0, a.Field(9), 0);
      WriteDouble(mask, 0, a.Field(10), 0);
    } else if (zusatz == Zusatz::Doubles) {
      WriteDouble(mask, 0, a.Field(11), 0);
      WriteDouble(mask, 0, a.Field(12), 0);
    }
    if (satz.Table() == kvi::tabelle::kKORE_PKH && a.Has(11))
      WriteText(mask, 0, a.Field(11), std::string());
    return kDone;
  }
  if (status != ISAM_OK) return NichtGeladen(mask, satz.Table(), blatt, status);
  int count = AnzahlAusZiffer(ByteAn(satz, form.anzahlAn));
  double wert1 = 0, wert2 = 0;
  // The two stored values go through the gate: a damaged one is refused before the sheet loads.
  Geprueft<double> erster = 0.0, zweiter = 0.0;
  if (zusatz == Zusatz::Texte) {
    erster = ZahlLesen(satz.Bytes(kErsteZahl, kZahlBreite), "Der gespeicherte Prozentsatz");
    zweiter = ZahlLesen(satz.Bytes(kZweiteZahl, kZahlBreite), "Der gespeicherte Betrag");
  } else if (zusatz == Zusatz::Doubles) {
    const std::string welcher = "Kostenblatt " + blatt;
    TRECORDFIELD f;
    if (satz.FieldByName("D_AUSL_P_ST", f) && f.length == 8)
      erster = SatzZahl(satz, f.offset, "Der gespeicherte Prozentsatz", kJederBetrag, welcher);
    if (satz.FieldByName("D_AUSL_B_ST", f) && f.length == 8)
      zweiter = SatzZahl(satz, f.offset, "Der gespeicherte Betrag", kJederBetrag, welcher);
  }
  for (const Geprueft<double>* g : {&erster, &zweiter})
    if (!*g) return AblehnungMelden(mask, g->Fehler());
  wert1 = *erster;
  wert2 = *zweiter;

  std::vector<std::string> lines;
  auto ziffer = [&](char digit) { form.Abschnitt(digit - '0'); };
  if (AbschnitteLesen(mask, satz, *feld, count, ziffer, blatt, lines) != kDone) return kFailed;

  if (zusatz == Zusatz::Texte) {
    WriteDouble(mask, 0, a.Field(9), wert1);
    WriteDouble(mask, 0, a.Field(10), wert2);
  } else if (zusatz == Zusatz::Doubles) {
    WriteDouble(mask, 0, a.Field(11), wert1);
    WriteDouble(mask, 0, a.Field(12), wert2);
  }
  if (satz.Table() == kvi::tabelle::kKORE_PKH && a.Has(11))
    WriteText(mask, 0, a.Field(11), InstanzZiffer(lines));
  list->ClearList();
  ListeFuellen(*list, lines);
  if (list->GetCount() > 0) list->SetSelIndex(list->GetCount() - 1);
  WriteLong(mask, 0, a.Field(8), list->GetCount());
  return kDone;
}

namespace {

// The fields of the invoice form.
struct RechnungsFelder {
  TRECORDFIELD rnr, m2nr, stnr, rlfd, anzsatz, koblat;
};

// The invoice form's key: the invoice number (11 characters), the 32-bit number, the digit.
constexpr int kRechnungsNummerLaenge = 11;
constexpr int kRechnungsZiffer = 15;

void RechnungsSchluessel(Record& satz, const std::string& invoice, int32_t number) {
  satz.FillKey(' ');
  satz.SetKey(0, std::string_view(invoice).substr(0, kRechnungsNummerLaenge));
  satz.SetKey(kRechnungsNummerLaenge, std::string_view(reinterpret_cast<const char*>(&number), 4));
  satz.SetKey(kRechnungsZiffer, "1");
}

}  // namespace

// Mode 3: save the list in the invoice form.
// Items: 1 cost-sheet field, 2 table, 3 record layout, 4 key number, 5 text field of the first
// character of the invoice number, 6 text field of its other 10 characters, 7 integer field for
// D_STNR_AV, 8 integer field for D_M2NR_AV.
int RechnungSpeichern(CKVI_Window* mask, const Args& a) {
  FieldInfo info(mask, 0, a.Field(1));
  TListBox* list = info.List();
  if (!list) return kDone;
  Record satz(mask, a.Text(2), a.Text(3), static_cast<int>(a.Long(4)));
  RechnungsFelder f;
  const std::pair<const char*, TRECORDFIELD*> names[] = {
      {"D_RNR_AV", &f.rnr},   {"D_M2NR_AV", &f.m2nr},       {"D_STNR_AV", &f.stnr},
      {"D_RLFD_AV", &f.rlfd}, {"D_ANZSATZ_AV", &f.anzsatz}, {"D_KOBLAT_AV", &f.koblat}};
  for (const auto& [name, field] : names)
    if (!satz.FieldByName(name, *field)) return FeldFehlt(mask, satz.Table(), name);
  std::optional<ZeilenFeld> feld = ZeilenFeldAus(f.koblat);
  if (!feld) return KeinZeilenFeld(mask, satz.Table());

  std::vector<std::string> lines = ListenZeilen(*list);
  if (lines.empty()) return kDone;
  if (!ZeilenMitKennung(mask, lines)) return kFailed;
  if (!PasstInAbschnitte(mask, satz.Table(), lines.size(), feld->slots)) return kFailed;
  const int chunks = Abschnitte(lines.size(), feld->slots);

  std::string invoice = ReadText(mask, 0, a.Field(5), 2) + ReadText(mask, 0, a.Field(6), 11);
  satz.Fill('\0');
  satz.SetText(f.rnr, std::string_view(invoice).substr(0, f.rnr.length));
  if (f.m2nr.length == 4) satz.SetLong(f.m2nr.offset, MaskenKennzahl(mask, 0, a.Field(8)));
  if (f.stnr.length == 4) satz.SetLong(f.stnr.offset, MaskenKennzahl(mask, 0, a.Field(7)));
  satz.FillKey(' ');

  MaskenTransaktion transaktion(mask);
  if (int status = transaktion.Fehler())
    return DatensatzMeldung(mask, satz.Table(), kNichtGeschrieben, status);
  for (int k = 1; k <= chunks; ++k) {
    satz.SetLong(0, 0);
    satz.SetBytes(f.rlfd.offset, std::string(1, Ziffer(k)));
    if (k == 1) satz.SetBytes(f.anzsatz.offset, std::string(1, Ziffer(chunks)));
    AbschnittFuellen(satz, *feld, lines, k);
    int status = satz.Insert();
    if (status != ISAM_OK) return DatensatzMeldung(mask, satz.Table(), kNichtGeschrieben, status);
    satz.SetBytes(f.anzsatz.offset, std::string(satz.Length() - f.anzsatz.offset, ' '));
  }
  int status = transaktion.Abschliessen();
  if (status != ISAM_OK) return DatensatzMeldung(mask, satz.Table(), kNichtGeschrieben, status);
  return kDone;
}

// Mode 4: append the lines of an invoice-form sheet to the list, its chunks read in one read
// snapshot.
// Items: 1 cost-sheet field, 2 table, 3 record layout, 4 key number, 5 text field of the invoice
// number (11 characters), 6 integer field of the 32-bit key part.
int RechnungLaden(CKVI_Window* mask, const Args& a) {
  FieldInfo info(mask, 0, a.Field(1));
  TListBox* list = info.List();
  if (!list) return kDone;
  Record satz(mask, a.Text(2), a.Text(3), static_cast<int>(a.Long(4)));
  TRECORDFIELD anzsatz, koblat;
  if (!satz.FieldByName("D_ANZSATZ_AV", anzsatz))
    return FeldFehlt(mask, satz.Table(), "D_ANZSATZ_AV");
  std::optional<ZeilenFeld> feld;
  if (satz.FieldByName("D_KOBLAT_AV", koblat)) feld = ZeilenFeldAus(koblat);
  if (!feld) return KeinZeilenFeld(mask, satz.Table());

  const std::string rechnung = ReadText(mask, 0, a.Field(5), 12);
  RechnungsSchluessel(satz, rechnung, MaskenKennzahl(mask, 0, a.Field(6)));
  const std::string blatt = "zur Rechnung " + rechnung;
  LeseSchnappschuss schnappschuss(mask);
  if (int fehler = schnappschuss.Fehler()) return NichtGeladen(mask, satz.Table(), blatt, fehler);
  int status = satz.Read(ISAM_GET_EQUAL);
  if (status == ISAM_KEY_NOT_FOUND)
    return DatensatzMeldung(mask, satz.Table(), kNichtGefunden, status);
  if (status != ISAM_OK) return NichtGeladen(mask, satz.Table(), blatt, status);
  int count = AnzahlAusZiffer(ByteAn(satz, anzsatz.offset));
  std::vector<std::string> lines;
  auto ziffer = [&](char digit) { satz.SetKey(kRechnungsZiffer, std::string_view(&digit, 1)); };
  if (AbschnitteLesen(mask, satz, *feld, count, ziffer, blatt, lines) != kDone) return kFailed;
  ListeFuellen(*list, lines);
  return kDone;
}

// Mode 5: delete the invoice-form sheet of one invoice, all chunks or none.
// Items: 1 table, 2 record layout, 3 key number, 4 text field of the invoice number (11
// characters), 5 integer field of the 32-bit key part.
int RechnungLoeschen(CKVI_Window* mask, const Args& a) {
  Record satz(mask, a.Text(1), a.Text(2), static_cast<int>(a.Long(3)));
  TRECORDFIELD anzsatz;
  if (!satz.FieldByName("D_ANZSATZ_AV", anzsatz))
    return FeldFehlt(mask, satz.Table(), "D_ANZSATZ_AV");
  RechnungsSchluessel(satz, ReadText(mask, 0, a.Field(4), 12), MaskenKennzahl(mask, 0, a.Field(5)));

  MaskenTransaktion transaktion(mask);
  if (int status = transaktion.Fehler())
    return DatensatzMeldung(mask, satz.Table(), kWurdeNichtGeloescht, status);
  int status = satz.Read(ISAM_GET_EQUAL);
  if (status != ISAM_OK) return DatensatzMeldung(mask, satz.Table(), kNichtGefunden, status);
  // A damaged count digit: every chunk up to the ninth that is there goes.
  int count = AnzahlAusZiffer(ByteAn(satz, anzsatz.offset));
  const bool bekannt = count > 0;
  if (!bekannt) count = kHoechstensAbschnitte;
  for (int k = 1; k <= count; ++k) {
    if (k > 1) {
      satz.SetKey(kRechnungsZiffer, std::string(1, Ziffer(k)));
      status = satz.Read(ISAM_GET_EQUAL);
      if (!bekannt && status == ISAM_KEY_NOT_FOUND) break;
      if (status != ISAM_OK)
        return DatensatzMeldung(mask, satz.Table(), kWurdeNichtGeloescht, status);
    }
    status = satz.Delete();
    if (status != ISAM_OK)
      return DatensatzMeldung(mask, satz.Table(), kWurdeNichtGeloescht, status);
  }
  status = transaktion.Abschliessen();
  if (status != ISAM_OK) return DatensatzMeldung(mask, satz.Table(), kWurdeNichtGeloescht, status);
  return kDone;
}

}  // namespace kvi
