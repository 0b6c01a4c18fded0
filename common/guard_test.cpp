#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "common/mask_function.h"
#include "common/modes.h"
#include "common/record_access.h"
#include "common/testing/declaration_findings.h"
#include "isamdb/engine.h"
#include "maskwin3/maskwin3.h"
#include "officecore3/testing.h"
#include "winapi/files.h"
#include "winapi/journal.h"
#include "winapi/profile.h"

namespace {

using kvi::Erklaerung;
using kvi::Nahme;

// An archive record of the office database: the ten characters of its key and nothing else.
int Ablegen(CKVI_Window* mask, const char* schluessel, const char* pfad = "") {
  std::vector<char> satz(256, ' ');
  std::memcpy(satz.data(), schluessel, std::strlen(schluessel));
  int laenge = 256;
  char key[11] = {};
  return mask->KVI_isamkavi(ISAM_INSERT, pfad, "ABLAG", satz.data(), &laenge, key, 0);
}

// A mask with a list (field 1), an amount field (2) and a text field (3), opened by a parent
// mask with a list of its own (field 1), which the sheet mask (oben) opened.
struct Masken {
  explicit Masken(CKVI_IsamKavi* db)
      : oben(db, nullptr, "Kostenblatt"), parent(db, &oben), mask(db, &parent) {
    parent.AddField(1, FieldKind::List);
    mask.AddField(1, FieldKind::MultiList);
    mask.AddField(2, FieldKind::Double);
    mask.AddField(3, FieldKind::Text, 20);
    Liste(mask).AddString("Zeile 1");
    Liste(mask).AddString("Zeile 2");
    Liste(mask).SetSelIndexes(std::vector<int>{1}.data(), 1, true);
    Liste(parent).AddString("Summe 100,00");
    Liste(parent).SetSelIndex(0);
    kvi::WriteDouble(&mask, 0, 2, 100.0);
    kvi::WriteText(&mask, 0, 3, "alt");
  }
  static TListBox& Liste(CKVI_Window& m) {
    return *dynamic_cast<TListBox*>(m.Field(1)->control.get());
  }
  // What a call may change, as one text.
  std::string Stand() {
    std::string text;
    for (CKVI_Window* m : {&parent, &mask}) {
      for (const std::string& zeile : Liste(*m).Items()) text += zeile + "|";
      text += "sel " + std::to_string(Liste(*m).GetSelIndex()) + " " +
              std::to_string(Liste(*m).GetSelCount()) + "; ";
    }
    const MaskField& feld = *mask.Field(3);
    return text + std::to_string(kvi::ReadDouble(&mask, 0, 2)) + " " +
           kvi::ReadText(&mask, 0, 3, 21) + (feld.control->IsWindowEnabled() ? " frei" : "") +
           (feld.control->IsWindowVisible() ? " sichtbar" : "") + " [" + oben.GetWindowText() +
           "] " + std::to_string(parent.GetMaskState());
  }
  // Changes every list and field of both masks.
  void Aendern() {
    Liste(mask).InsertString("neu", 0);
    Liste(mask).SetSelIndexes(nullptr, -1, true);
    Liste(parent).DeleteString(0);
    Liste(parent).AddString("Summe 200,00");
    kvi::WriteDouble(&mask, 0, 2, 200.0);
    kvi::WriteText(&mask, 0, 3, "neu");
    mask.Field(3)->control->EnableWindow(false);
    mask.Field(3)->control->ShowWindow(SW_HIDE);
    oben.SetWindowText("Kostenblatt für Schmidt GmbH");
    parent.SetMaskState(2);
  }
  CKVI_Window oben;
  CKVI_Window parent;
  CKVI_Window mask;
};

// The argument string of the calls of these tests: items 1 to 3 name fields 1 to 3.
constexpr const char* kFelder = "0,1,2,3";
// What Masken::Aendern changes: the lists and fields of the mask, the parent's list and state and
// the caption of the mask above it.
constexpr Erklaerung kSchreibt{Nahme::Eingabe, "L1 F2 F3 ^L1 ^M ^^M"};

// However a call is refused, whatever it answers, the database, the mask and the parent mask are
// as before it, and the call answers its failure value.
TEST(Frame, ARefusedCallChangesNothing) {
  struct Case {
    const char* name;
    std::function<int(CKVI_Window*)> ablehnen;  // after the writes; the handler's answer
    int antwort = -1000;  // the call's: a failure value of the handler's own stays
  };
  const Case cases[] = {
      {"a refusal thrown",
       [](CKVI_Window*) -> int {
         throw kvi::Verweigert(kvi::Ablehnung{kvi::Mangel::kKeineZahl, "Die Zahl", "x5,00"});
       }},
      {"the gate's refusal reported, 0 answered",
       [](CKVI_Window* m) {
         kvi::AblehnungMelden(m, kvi::Ablehnung{kvi::Mangel::kKeineZahl, "Die Zahl", "x5,00"});
         return kvi::kDone;
       }},
      {"an amount out of range",
       [](CKVI_Window* m) { return kvi::ZahlImBereich(m, "Betrag", -1, 0, 10) ? 0 : 7; }, 7},
      {"a size refused",
       [](CKVI_Window* m) { return kvi::GroesseAbgelehnt(m, "Zeilen", 9, 3, kvi::kDone); }},
      {"a message of the host's table that answers a failure",
       [](CKVI_Window* m) { return kvi::Report(m, kvi::kMsgNoMemory); }, kvi::kFailed},
      {"a refusing report that answers 0",
       [](CKVI_Window* m) { return kvi::Abweisen(m, kvi::kMsgNoMemory, nullptr, kvi::kDone); }},
      {"a box of its own", [](CKVI_Window* m) { return kvi::Verweigern(m, "Nicht möglich.", 0); }},
      {"a refusing box captioned Fehler",
       [](CKVI_Window* m) {
         kvi::Verweigern(m, "Falsch.", kvi::kDone, "Fehler");
         return kvi::kDone;
       }},
      {"a refusing box to a window of its own",
       [](CKVI_Window* m) {
         return kvi::VerweigernAn(nullptr, "Datei konnte nicht geöffnet werden", 0, "Error", MB_OK);
       }},
      {"an allocation failure", [](CKVI_Window*) -> int { throw std::bad_alloc(); }},
      {"nothing new found, the handler's answer kept",
       [](CKVI_Window* m) {
         kvi::NichtsGeaendertMelden(m,
                                    "Die Zeilen stehen bereits im Kostenblatt. Es wurde "
                                    "nichts geändert.");
         return kvi::kDone;
       },
       kvi::kDone},
      {"a transaction aborted without a start of its own",
       [](CKVI_Window* m) {
         m->KVI_AbortTransaction();
         return kvi::kDone;
       }},
  };
  for (const Case& c : cases) {
    kvi::testing::TestOffice office("table ABLAG\nD_ABAKTKE=A D_ABLAJAHR=2020\n");
    Masken m(office.Db());
    const std::string vorher = m.Stand();
    const std::string tabelle = office.Dump("ABLAG");
    const int ergebnis = kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
      EXPECT_EQ(Ablegen(&m.mask, "B2021"), ISAM_OK);
      // A step that commits its own transaction inside the call.
      kvi::MaskenTransaktion transaktion(&m.mask);
      EXPECT_EQ(Ablegen(&m.mask, "C2022"), ISAM_OK);
      EXPECT_EQ(transaktion.Abschliessen(), ISAM_OK);
      m.Aendern();
      return c.ablehnen(&m.mask);
    });
    EXPECT_EQ(ergebnis, c.antwort) << c.name;
    EXPECT_EQ(office.Dump("ABLAG"), tabelle) << c.name;
    EXPECT_EQ(m.Stand(), vorher) << c.name;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << c.name;
    EXPECT_EQ(kvi::LetzterAufruf().erklaerung, &kSchreibt) << c.name;
    EXPECT_FALSE(office.Db()->Engine().InTransaction()) << c.name;
  }
}

// A call that is not refused keeps its writes and its mask; a box that only informs refuses
// nothing.
TEST(Frame, ACallThatIsNotRefusedKeepsItsWork) {
  kvi::testing::TestOffice office;
  Masken m(office.Db());
  const int ergebnis = kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
    EXPECT_EQ(Ablegen(&m.mask, "B2021"), ISAM_OK);
    m.Aendern();
    kvi::HinweisMelden(&m.mask, "Es gibt nichts Neues.");
    kvi::Report(&m.mask, kvi::kMsgNoMemory, nullptr, kvi::kDone);
    // A box's caption decides nothing: only a refusing reporter refuses.
    kvi::MessageWithCaption(&m.mask, "Falsch.", "Fehler");
    kvi::MessageWithCaption(&m.mask, "Datei konnte nicht geöffnet werden", "Error", MB_OK);
    kvi::SystemMessage(&m.mask, "Achtung.");
    return 5;
  });
  EXPECT_EQ(ergebnis, 5);
  EXPECT_NE(office.Dump("ABLAG").find("D_ABAKTKE=B"), std::string::npos);
  EXPECT_NE(m.Stand().find("neu"), std::string::npos);
  EXPECT_FALSE(kvi::LetzterAufruf().abgelehnt);
  EXPECT_FALSE(office.Db()->Engine().InTransaction());
}

// Inside a transaction of the host the call's unit is a savepoint: a refusal undoes the call's
// writes only, and the host's transaction runs on; a call that is not refused leaves its writes
// to the host's commit.
TEST(Frame, InsideTheHostsTransactionTheUnitIsASavepoint) {
  for (bool ablehnen : {true, false}) {
    kvi::testing::TestOffice office;
    Masken m(office.Db());
    ASSERT_EQ(office.Db()->KVI_StartTransaction(), ISAM_OK);
    ASSERT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
    kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
      EXPECT_EQ(Ablegen(&m.mask, "B2021"), ISAM_OK);
      // A step that would end the host's transaction ends nothing.
      EXPECT_EQ(m.mask.KVI_EndTransaction(), ISAM_OK);
      return ablehnen ? kvi::Report(&m.mask, kvi::kMsgNoMemory) : 0;
    });
    EXPECT_TRUE(office.Db()->Engine().HostTransaction()) << ablehnen;
    ASSERT_EQ(office.Db()->KVI_EndTransaction(), ISAM_OK);
    const std::string tabelle = office.Dump("ABLAG");
    EXPECT_NE(tabelle.find("D_ABAKTKE=A"), std::string::npos) << ablehnen;
    EXPECT_EQ(tabelle.find("D_ABAKTKE=B") == std::string::npos, ablehnen) << ablehnen;
  }
}

// A transaction of a step inside the call that it aborts itself undoes its own writes at once;
// the rest of the call stays when the call is not refused.
TEST(Frame, AStepsOwnAbortUndoesItsOwnWrites) {
  kvi::testing::TestOffice office;
  Masken m(office.Db());
  kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
    EXPECT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
    kvi::MaskenTransaktion transaktion(&m.mask);
    EXPECT_EQ(Ablegen(&m.mask, "B2021"), ISAM_OK);
    EXPECT_EQ(transaktion.Verwerfen(), ISAM_OK);
    return 0;
  });
  const std::string tabelle = office.Dump("ABLAG");
  EXPECT_NE(tabelle.find("D_ABAKTKE=A"), std::string::npos);
  EXPECT_EQ(tabelle.find("D_ABAKTKE=B"), std::string::npos);
}

// An export that calls another joins the outermost call: the inner refusal refuses the whole
// call, the report names the outermost call, and both calls' masks are put back. The outermost
// call's declaration stands for both: a mask outside its chain of parents is none it declares.
TEST(Frame, AnInnerCallJoinsTheOutermost) {
  kvi::testing::BefundeSammeln befunde;
  kvi::testing::TestOffice office;
  Masken m(office.Db());
  CKVI_Window andere(office.Db());
  andere.AddField(1, FieldKind::Text, 10);
  kvi::WriteText(&andere, 0, 1, "vorher");
  const std::string vorher = m.Stand();
  static constexpr Erklaerung kInnen{Nahme::Nichts, "F1"};
  bool innenAbgelehnt = false;
  const int ergebnis = kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
    EXPECT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
    m.Aendern();
    const int innen = kvi::Guarded(&andere, kFelder, kInnen, 1000, [&] {
      kvi::WriteText(&andere, 0, 1, "nachher");
      EXPECT_EQ(Ablegen(&andere, "B2021"), ISAM_OK);
      return kvi::Report(&andere, kvi::kMsgNoMemory);
    });
    innenAbgelehnt = innen == 1000;
    return 0;  // the outer call goes on as if nothing happened
  });
  EXPECT_TRUE(innenAbgelehnt);
  EXPECT_EQ(ergebnis, -1000);
  EXPECT_EQ(kvi::LetzterAufruf().erklaerung, &kSchreibt);
  EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt);
  EXPECT_EQ(office.Dump("ABLAG"), "");
  EXPECT_EQ(m.Stand(), vorher);
  EXPECT_EQ(kvi::ReadText(&andere, 0, 1, 11), "vorher");
  ASSERT_EQ(befunde.befunde.size(), 1u);
  EXPECT_TRUE(befunde.befunde[0].ends_with(
      ": änderte Feld 1 der Maske außerhalb der Kette des Aufrufs (erklärt \"L1 F2 F3 ^L1 ^M "
      "^^M\")"))
      << befunde.befunde[0];
}

// Declared exceptions: each answers what its handler answered after the report (here 0). A call
// that answers 0 after its report is still rolled back; one unit per item keeps each item that its
// own transaction committed; a call that keeps its work up to the failure commits it; one that sets
// fields on failure keeps its mask.
TEST(Frame, DeclaredExceptionsKeepWhatTheyDeclare) {
  struct Case {
    kvi::Ausnahme ausnahme;
    int ergebnis;
    bool satzBleibt;
    bool maskeBleibt;
  };
  const Case cases[] = {
      {kvi::Ausnahme::MeldetUndGibtNull, 0, false, false},
      {kvi::Ausnahme::EineEinheitJePosten, 0, true, true},
      {kvi::Ausnahme::BehaeltBisFehler, 0, true, true},
      {kvi::Ausnahme::SetztBeiFehler, 0, false, true},
  };
  for (const Case& c : cases) {
    const Erklaerung erklaerung{Nahme::Eingabe, kSchreibt.aendert, "", c.ausnahme, "Grund"};
    kvi::testing::TestOffice office;
    Masken m(office.Db());
    const std::string vorher = m.Stand();
    const int ergebnis = kvi::Guarded(&m.mask, kFelder, erklaerung, -1000, [&] {
      {
        kvi::MaskenTransaktion posten(&m.mask);
        EXPECT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
        EXPECT_EQ(posten.Abschliessen(), ISAM_OK);
      }
      m.Aendern();
      kvi::Report(&m.mask, kvi::kMsgNoMemory);
      return 0;
    });
    const int art = static_cast<int>(c.ausnahme);
    EXPECT_EQ(ergebnis, c.ergebnis) << art;
    EXPECT_EQ(office.Dump("ABLAG").find("D_ABAKTKE=A") != std::string::npos, c.satzBleibt) << art;
    EXPECT_EQ(m.Stand() != vorher, c.maskeBleibt) << art;
    if (c.ausnahme == kvi::Ausnahme::SetztBeiFehler) {
      // It keeps the selection and the fields it set, not the lines it put in.
      EXPECT_EQ(Masken::Liste(m.mask).Items(), (std::vector<std::string>{"Zeile 1", "Zeile 2"}));
      EXPECT_EQ(Masken::Liste(m.mask).GetSelCount(), 2);
      EXPECT_EQ(kvi::ReadText(&m.mask, 0, 3, 21), "neu");
    }
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << art;
    // Its 0 after its report is its answer by design, not a body that contradicts its report.
    EXPECT_TRUE(kvi::LetzterAufruf().eigenesErgebnis) << art;
    EXPECT_FALSE(kvi::LetzterAufruf().erledigtNachAblehnung) << art;
  }
}

// A body that reports its refusal and answers 0 (done) all the same is answered for with the
// failure value, and the call's report notes it for the check of every call; a body that
// answers its failure value, throws, is not refused, or is refused only at its end by that check
// is not noted.
TEST(Frame, ABodyThatAnswersDoneAfterItsRefusalIsNoted) {
  struct Case {
    const char* name;
    bool amEnde;
    std::function<int(CKVI_Window*)> body;
    int antwort;
    bool abgelehnt;
    bool vermerkt;
  };
  const Case cases[] = {
      {"meldet und antwortet 0", false,
       [](CKVI_Window* mask) {
         kvi::Verweigern(mask, "Das Datum fehlt. Es wurde nichts geändert.", 1000, "Fehler");
         return kvi::kDone;
       },
       1000, true, true},
      {"meldet und antwortet 1000", false,
       [](CKVI_Window* mask) {
         return kvi::Verweigern(mask, "Das Datum fehlt. Es wurde nichts geändert.", 1000, "Fehler");
       },
       1000, true, false},
      {"wirft", false, [](CKVI_Window*) -> int { throw std::bad_alloc(); }, 1000, true, false},
      {"nicht abgelehnt", false, [](CKVI_Window*) { return kvi::kDone; }, 0, false, false},
      {"am Ende abgelehnt", true, [](CKVI_Window*) { return kvi::kDone; }, 1000, true, false},
  };
  for (const Case& c : cases) {
    kvi::testing::TestOffice office;
    Masken m(office.Db());
    kvi::AmEndeAblehnenSetzen(c.amEnde);
    const int ergebnis =
        kvi::Guarded(&m.mask, kFelder, kSchreibt, 1000, [&] { return c.body(&m.mask); });
    kvi::AmEndeAblehnenSetzen(false);
    EXPECT_EQ(ergebnis, c.antwort) << c.name;
    EXPECT_EQ(kvi::LetzterAufruf().abgelehnt, c.abgelehnt) << c.name;
    EXPECT_EQ(kvi::LetzterAufruf().erledigtNachAblehnung, c.vermerkt) << c.name;
    EXPECT_FALSE(kvi::LetzterAufruf().eigenesErgebnis) << c.name;
  }
}

// The work of the end: NachAbschluss after the commit, NachAblehnung after a refusal; outside a
// guarded call the one runs at once and the other never.
TEST(Frame, WorkOfTheEndFollowsTheOutcome) {
  for (bool ablehnen : {false, true}) {
    kvi::testing::TestOffice office;
    Masken m(office.Db());
    std::string getan;
    kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
      EXPECT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
      kvi::NachAbschluss([&] {
        // After the commit: the unit has ended and the record stands.
        getan += office.Db()->Engine().InTransaction() ? "Abschluss in Einheit " : "Abschluss ";
      });
      kvi::NachAblehnung([&] { getan += "Ablehnung1 "; });
      kvi::NachAblehnung([&] { getan += "Ablehnung2 "; });
      return ablehnen ? kvi::Report(&m.mask, kvi::kMsgNoMemory) : 0;
    });
    EXPECT_EQ(getan, ablehnen ? "Ablehnung2 Ablehnung1 " : "Abschluss ");
  }
  std::string ausserhalb;
  kvi::NachAbschluss([&] { ausserhalb += "Abschluss"; });
  kvi::NachAblehnung([&] { ausserhalb += "Ablehnung"; });
  EXPECT_EQ(ausserhalb, "Abschluss");
}

// Work that can not be committed (another workstation reads the office file and does not let
// go) stays nowhere, whatever the call declares: the guard says so (and the step's report of its
// success is not shown), the call answers its failure value, its mask goes back, and only the
// work of a refusal runs.
TEST(Frame, WorkThatCanNotBeCommittedIsRefused) {
  for (kvi::Ausnahme ausnahme :
       {kvi::Ausnahme::Keine, kvi::Ausnahme::FestVorMeldung, kvi::Ausnahme::MeldetUndGibtNull}) {
    const int art = static_cast<int>(ausnahme);
    const Erklaerung erklaerung{Nahme::Eingabe, kSchreibt.aendert, "", ausnahme, "Grund"};
    kvi::testing::TestOffice office;
    Masken m(office.Db());
    const std::string vorher = m.Stand(), satzVorher = office.Dump("ABLAG");
    kvi::Journal::Instance().Clear();
    sqlite3* leser = nullptr;
    sqlite3_stmt* lesen = nullptr;
    ASSERT_EQ(sqlite3_open_v2((office.Root() / "DATA" / "KVI.DB").c_str(), &leser,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_exec(leser, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(leser, "SELECT count(*) FROM sqlite_master", -1, &lesen, nullptr);
    ASSERT_EQ(sqlite3_step(lesen), SQLITE_ROW) << art;
    std::string getan;
    const int ergebnis = kvi::Guarded(&m.mask, kFelder, erklaerung, -1000, [&] {
      EXPECT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
      kvi::NachAbschluss([&] { getan += "Abschluss"; });
      kvi::NachAblehnung([&] { getan += "Ablehnung"; });
      m.Aendern();
      // A report of the step's own: the failed commit shows the refusal, never the report.
      kvi::HinweisMelden(&m.mask, "Die Arbeit wurde erfolgreich gespeichert.");
      return 0;
    });
    sqlite3_finalize(lesen);
    sqlite3_exec(leser, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(leser);
    EXPECT_EQ(ergebnis, -1000) << art;
    EXPECT_EQ(getan, "Ablehnung") << art;
    EXPECT_EQ(m.Stand(), vorher) << art;
    EXPECT_EQ(office.Dump("ABLAG"), satzVorher) << art;
    EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt) << art;
    ASSERT_EQ(kvi::Journal::Instance().Lines().size(), 1u) << art;
    EXPECT_NE(kvi::Journal::Instance().Lines()[0].find("konnten nicht gespeichert werden"),
              std::string::npos)
        << art;
  }
}

// A box with one button that a step shows while its unit holds the office's write lock (every
// other workstation would wait for the clerk who reads it, and on a server the unit would end
// at its bound) waits for the unit's end: shown after the commit, outside the unit, in the order
// the step showed it. A report of the step's own (a notice, a success, a message that answers
// done) is shown only when the unit committed; a refusal, and a box a library shows itself,
// also after the rollback. A box shown before the step's first write, and a question, are shown
// where they come.
TEST(Frame, ABoxWaitsForTheEndOfTheUnit) {
  struct Case {
    const char* name;
    std::function<int(CKVI_Window*)> schritt;  // after the step's first write
    std::vector<std::string> kaesten;          // the boxes, as the journal has them at the end
  };
  const std::string erfolg = "Box [Systemmeldung] Es wurden alle Gebührenkürzel übernommen. -> OK";
  const Case cases[] = {
      {"a success",
       [](CKVI_Window* m) {
         kvi::HinweisMelden(m, "Es wurden alle Gebührenkürzel übernommen.");
         return kvi::kDone;
       },
       {erfolg}},
      {"a message that answers done, then a warning of the step's",
       [](CKVI_Window* m) {
         kvi::Report(m, kvi::kMsgNoMemory, nullptr, kvi::kDone);
         return kvi::MessageWithCaption(m, "Zaehler ist in Ordnung", "Gute Nachrichten", MB_OK);
       },
       {"Meldung 14232: Nicht genügend Arbeitsspeicher.",
        "Box [Gute Nachrichten] Zaehler ist in Ordnung -> OK"}},
      {"a success, then a refusal: the refusal alone",
       [](CKVI_Window* m) {
         kvi::HinweisMelden(m, "Es wurden alle Gebührenkürzel übernommen.");
         return kvi::Verweigern(m, "Nicht möglich.", -1000);
       },
       {"Box [Systemmeldung] Nicht möglich. -> OK"}},
      {"nothing new found",
       [](CKVI_Window* m) {
         kvi::NichtsGeaendertMelden(m, "Die Zeilen stehen bereits. Es wurde nichts geändert.");
         return kvi::kDone;
       },
       {"Box [Systemmeldung] Die Zeilen stehen bereits. Es wurde nichts geändert. -> OK"}},
      {"a library's own box, then a refusing message",
       [](CKVI_Window* m) {
         MessageBoxExA(kvi::Owner(m), "RVGTOGDV konnte nicht gefunden werden.", "Fehler", MB_OK, 0);
         return kvi::Abweisen(m, kvi::kMsgNoMemory, nullptr, kvi::kDone);
       },
       {"Box [Fehler] RVGTOGDV konnte nicht gefunden werden. -> OK",
        "Meldung 14232: Nicht genügend Arbeitsspeicher."}},
      {"a question stands where it is asked",
       [](CKVI_Window* m) {
         kvi::SystemMessage(m, "Weiter?", MB_YESNO);
         kvi::HinweisMelden(m, "Es wurden alle Gebührenkürzel übernommen.");
         return kvi::kDone;
       },
       {"Box [Systemmeldung] Weiter? -> Ja", erfolg}},
  };
  for (const Case& c : cases) {
    kvi::testing::TestOffice office;
    Masken m(office.Db());
    kvi::Journal::Instance().Clear();
    kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
      EXPECT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
      return c.schritt(&m.mask);
    });
    std::vector<std::string> kaesten;
    for (const kvi::JournalEntry& e : kvi::Journal::Instance().Entries()) {
      // Each box with one button was shown with the office free: no unit of the call held its
      // write lock then.
      if ((e.style & 0xF) == MB_OK) {
        EXPECT_FALSE(e.heldOffice) << c.name << ": " << e.text;
      }
    }
    for (const std::string& zeile : kvi::Journal::Instance().Lines()) kaesten.push_back(zeile);
    EXPECT_EQ(kaesten, c.kaesten) << c.name;
  }
  // Before the step's first write the office is free: the box is shown where it comes.
  kvi::testing::TestOffice office;
  Masken m(office.Db());
  kvi::Journal::Instance().Clear();
  kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
    kvi::HinweisMelden(&m.mask, "Vorher.");
    EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
    EXPECT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
    kvi::HinweisMelden(&m.mask, "Nachher.");
    EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 1u);
    return kvi::kDone;
  });
  EXPECT_EQ(kvi::Journal::Instance().Entries().size(), 2u);
}

// A unit that would need more month folders at once than the engine attaches is refused with
// the engine's status, and nothing of it is written.
TEST(Frame, AUnitBeyondTheFoldersTheEngineHoldsIsRefused) {
  kvi::testing::TestOffice office;
  Masken m(office.Db());
  kvi::Journal::Instance().Clear();
  int letzter = ISAM_OK;
  const int ergebnis = kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
    std::vector<char> satz(64, ' ');
    for (int monat = 1; monat <= 12 && letzter == ISAM_OK; ++monat) {
      char pfad[20];
      std::snprintf(pfad, sizeof pfad, "\\FIBU\\GB%02d21\\", monat);
      int laenge = 64;
      char key[11] = {};
      letzter = m.mask.KVI_isamkavi(ISAM_INSERT, pfad, "BUPARA", satz.data(), &laenge, key, 0);
    }
    return 0;  // the handler does not look at the status
  });
  EXPECT_EQ(letzter, ISAM_FILE_TABLE_FULL);
  EXPECT_EQ(ergebnis, -1000);
  EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt);
  EXPECT_EQ(office.Dump("BUPARA", "\\FIBU\\GB0121\\"), "");
  std::string zeilen;
  for (const std::string& zeile : kvi::Journal::Instance().Lines()) zeilen += zeile + "\n";
  EXPECT_NE(zeilen.find("Fehlerstatus 86"), std::string::npos) << zeilen;
}

// The check of every call: a call that would be kept ends refused at its end, rolled back and
// put back without a box; a call is stopped before its first command that leaves the process.
TEST(Frame, TheCheckRefusesEveryCallAtItsEnd) {
  kvi::testing::TestOffice office;
  Masken m(office.Db());
  const std::string vorher = m.Stand();
  kvi::AmEndeAblehnenSetzen(true);
  kvi::Journal::Instance().Clear();
  const int ergebnis = kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
    EXPECT_EQ(Ablegen(&m.mask, "A2020"), ISAM_OK);
    m.Aendern();
    return 0;
  });
  bool gesendet = false;
  const int gestoppt = kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
    EXPECT_EQ(Ablegen(&m.mask, "B2021"), ISAM_OK);
    kvi::AusgangPruefen();
    gesendet = true;
    return 0;
  });
  kvi::AmEndeAblehnenSetzen(false);
  EXPECT_EQ(ergebnis, -1000);
  EXPECT_EQ(gestoppt, -1000);
  EXPECT_FALSE(gesendet);
  EXPECT_TRUE(kvi::LetzterAufruf().abgelehnt);
  EXPECT_EQ(office.Dump("ABLAG"), "");
  EXPECT_EQ(m.Stand(), vorher);
  EXPECT_TRUE(kvi::Journal::Instance().Entries().empty());
  // Without the check the command leaves as usual.
  kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
    kvi::AusgangPruefen();
    gesendet = true;
    return 0;
  });
  EXPECT_TRUE(gesendet);
}

// A carried object goes only at the end of the call, and only the one its field no longer holds:
// replaced, the old one when the call is kept and the new one when it is refused; released where
// the field keeps its handle, only when the call is kept; a call that keeps the fields it set on
// failure (SetztBeiFehler) loses the old object with its refusal. No field names a freed object.
TEST(Frame, ACarriedObjectGoesOnlyAtTheEndOfTheCall) {
  enum class Schritt { Ersetzen, ErsetzenDurchNull, Freigeben };
  struct Case {
    const char* name;
    Schritt schritt;
    kvi::Ausnahme ausnahme;
    bool ablehnen;
    const char* feldDanach;  // what the field's object holds after the call ("" none)
    bool altDa;              // the old object still alive
  };
  const Case cases[] = {
      {"replaced, kept", Schritt::Ersetzen, kvi::Ausnahme::Keine, false, "neu", false},
      {"replaced, refused", Schritt::Ersetzen, kvi::Ausnahme::Keine, true, "alt", true},
      {"replaced by none, refused", Schritt::ErsetzenDurchNull, kvi::Ausnahme::Keine, true, "alt",
       true},
      {"replaced by none, refused keeping its fields", Schritt::ErsetzenDurchNull,
       kvi::Ausnahme::SetztBeiFehler, true, "", false},
      {"replaced, refused keeping its fields", Schritt::Ersetzen, kvi::Ausnahme::SetztBeiFehler,
       true, "neu", false},
      {"released, kept", Schritt::Freigeben, kvi::Ausnahme::Keine, false, "", false},
      {"released, refused", Schritt::Freigeben, kvi::Ausnahme::Keine, true, "alt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvi::testing::TestOffice office;
    CKVI_Window mask(office.Db());
    mask.AddField(4, FieldKind::Long);
    const int32_t alt = kvi::Carry(std::string("alt"));
    kvi::ReplaceFieldObject(&mask, 0, 4, alt);
    const Erklaerung erklaerung{Nahme::Eingabe, "#4", "", c.ausnahme, "Grund"};
    int32_t neu = 0;
    kvi::Guarded(&mask, kFelder, erklaerung, -1000, [&] {
      if (c.schritt == Schritt::Freigeben) {
        kvi::ReleaseWhenKept(alt);
        EXPECT_NE(kvi::CarriedObject(alt), nullptr);  // alive to the end of the call
      } else {
        if (c.schritt == Schritt::Ersetzen) neu = kvi::Carry(std::string("neu"));
        kvi::ReplaceFieldObject(&mask, 0, 4, neu);
      }
      return c.ablehnen ? kvi::Report(&mask, kvi::kMsgNoMemory) : kvi::kDone;
    });
    const std::string* objekt = kvi::FieldObject<std::string>(&mask, 0, 4);
    EXPECT_EQ(objekt ? *objekt : "", c.feldDanach);
    EXPECT_EQ(kvi::CarriedObject(alt) != nullptr, c.altDa);
    if (neu && std::string(c.feldDanach) != "neu") {
      EXPECT_EQ(kvi::CarriedObject(neu), nullptr);
    }
    kvi::ReplaceFieldObject(&mask, 0, 4, 0);
  }
}

}  // namespace

// Files that a call writes directly go back with a refusal: a file it made goes, a file it
// emptied, appended to, rewrote as an ini file, replaced by another or deleted gets its bytes and
// its time back, whatever the call did to it after its first change (also inside an inner call).
// A committed call keeps them all.
TEST(Frame, ARefusedCallPutsBackTheFilesItWrote) {
  for (bool ablehnen : {false, true}) {
    SCOPED_TRACE(ablehnen ? "refused" : "committed");
    kvi::testing::TestOffice office;
    Masken m(office.Db());
    office.Put("WINDOWS/UNFALL.INI", "[Zinsen]\r\nSatz=4\r\n");
    office.Put("DATA/PROTOKOLL.TXT", "Zeile 1\r\n");
    office.Put("DATA/LEER.TXT", "bleibt nicht");
    office.Put("DATA/ZIEL.DAT", "Ziel alt");
    office.Put("DATA/WEG.DAT", "weg");
    std::filesystem::create_directories(office.Root() / "DATA/MAHNANL");
    const auto zeit = std::filesystem::last_write_time(office.Root() / "WINDOWS/UNFALL.INI");
    auto schreiben = [](const char* name, DWORD art, DWORD zugriff, const std::string& bytes) {
      HANDLE datei = CreateFileA(name, zugriff, 0, nullptr, art, FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(datei, INVALID_HANDLE_VALUE) << name;
      DWORD geschrieben = 0;
      EXPECT_TRUE(
          WriteFile(datei, bytes.data(), static_cast<DWORD>(bytes.size()), &geschrieben, nullptr));
      CloseHandle(datei);
    };
    kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
      schreiben("\\DATA\\MAHNANL\\A0001.ANL", CREATE_NEW, GENERIC_WRITE, "Antrag");
      EXPECT_TRUE(WritePrivateProfileStringA("Zinsen", "Satz", "5", "UNFALL.INI"));
      EXPECT_TRUE(WritePrivateProfileStringA("Zinsen", "Basis", "1", "UNFALL.INI"));
      schreiben("\\DATA\\PROTOKOLL.TXT", OPEN_ALWAYS, FILE_APPEND_DATA, "Zeile 2\r\n");
      kvi::Guarded(&m.mask, kFelder, kSchreibt, -1000, [&] {
        schreiben("\\DATA\\LEER.TXT", TRUNCATE_EXISTING, GENERIC_WRITE, "");
        schreiben("\\DATA\\ZIEL.NEU", CREATE_NEW, GENERIC_WRITE, "Ziel neu");
        EXPECT_TRUE(MoveFileExA("\\DATA\\ZIEL.NEU", "\\DATA\\ZIEL.DAT", MOVEFILE_REPLACE_EXISTING));
        EXPECT_TRUE(DeleteFileA("\\DATA\\WEG.DAT"));
        return 0;
      });
      return ablehnen ? kvi::Report(&m.mask, kvi::kMsgNoMemory) : 0;
    });
    EXPECT_EQ(kvi::LetzterAufruf().abgelehnt, ablehnen);
    if (ablehnen) {
      EXPECT_FALSE(std::filesystem::exists(office.Root() / "DATA/MAHNANL/A0001.ANL"));
      EXPECT_EQ(office.Read("WINDOWS/UNFALL.INI"), "[Zinsen]\r\nSatz=4\r\n");
      EXPECT_EQ(std::filesystem::last_write_time(office.Root() / "WINDOWS/UNFALL.INI"), zeit);
      EXPECT_EQ(office.Read("DATA/PROTOKOLL.TXT"), "Zeile 1\r\n");
      EXPECT_EQ(office.Read("DATA/LEER.TXT"), "bleibt nicht");
      EXPECT_EQ(office.Read("DATA/ZIEL.DAT"), "Ziel alt");
      EXPECT_EQ(office.Read("DATA/WEG.DAT"), "weg");
      EXPECT_FALSE(std::filesystem::exists(office.Root() / "DATA/ZIEL.NEU"));
    } else {
      EXPECT_EQ(office.Read("DATA/MAHNANL/A0001.ANL"), "Antrag");
      EXPECT_EQ(office.Read("WINDOWS/UNFALL.INI"), "[Zinsen]\r\nSatz=5\r\nBasis=1\r\n");
      EXPECT_EQ(office.Read("DATA/PROTOKOLL.TXT"), "Zeile 1\r\nZeile 2\r\n");
      EXPECT_EQ(office.Read("DATA/LEER.TXT"), "");
      EXPECT_EQ(office.Read("DATA/ZIEL.DAT"), "Ziel neu");
      EXPECT_FALSE(std::filesystem::exists(office.Root() / "DATA/WEG.DAT"));
    }
  }
  // Outside a guarded call nothing is kept and nothing put back.
  kvi::testing::TestOffice office;
  EXPECT_TRUE(WritePrivateProfileStringA("Zinsen", "Satz", "6", "UNFALL.INI"));
  EXPECT_EQ(office.Read("WINDOWS/UNFALL.INI"), "[Zinsen]\r\nSatz=6\r\n");
}

namespace {

// A list as one text: its lines, its caret line and its selected lines.
std::string ListenStand(const TListBox& liste) {
  std::string text;
  for (const std::string& zeile : liste.Items()) text += zeile + "|";
  text += " caret " + std::to_string(liste.GetSelIndex()) + " marks";
  std::vector<int> marks(static_cast<std::size_t>(liste.GetCount()) + 1);
  const int n = liste.GetSelIndexes(marks.data(), static_cast<int>(marks.size()));
  for (int i = 0; i < n; ++i) text += " " + std::to_string(marks[static_cast<std::size_t>(i)]);
  return text;
}

}  // namespace

// Each kind of change of a list's lines and selection, alone and mixed, on a single- and a
// multiple-selection list: a refused call leaves the list exactly as before; a call that is not
// refused keeps what it did; the check of the declaration names the list only where its end state
// differs.
TEST(Frame, TheJournalTakesBackEveryChangeOfAList) {
  struct Case {
    const char* name;
    std::function<void(TListBox&)> aendern;
    bool geaendert = true;  // the list differs at the end
  };
  const Case cases[] = {
      {"a line inserted before the caret", [](TListBox& l) { l.InsertString("neu", 1); }},
      {"a line appended", [](TListBox& l) { l.AddString("neu"); }},
      {"the caret line deleted", [](TListBox& l) { l.DeleteString(2); }},
      {"a selected line deleted", [](TListBox& l) { l.DeleteString(0); }},
      {"the last line deleted", [](TListBox& l) { l.DeleteString(4); }},
      {"cleared", [](TListBox& l) { l.ClearList(); }},
      {"cleared and filled again with the same lines",
       [](TListBox& l) {
         std::vector<std::string> zeilen = l.Items();
         const int caret = l.GetSelIndex();
         l.ClearList();
         for (const std::string& z : zeilen) l.AddString(z.c_str());
         l.SetSelIndex(caret);
         if (l.IsMultipleSelection()) {
           const int alle[] = {0, 2, 3};
           l.SetSelIndexes(alle, 3, true);
         }
       },
       false},
      {"the caret moved", [](TListBox& l) { l.SetSelIndex(4); }},
      {"every line selected, the caret on the first",
       [](TListBox& l) {
         l.SetSelIndexes(nullptr, -1, true);
         l.SetSelIndex(0);
       }},
      {"no line selected", [](TListBox& l) { l.ClearSelection(); }},
      {"some lines unselected",
       [](TListBox& l) {
         const int zeilen[] = {0, 3, 3, 4};
         l.SetSelIndexes(zeilen, 4, false);
         l.SetSelIndex(-1);
       }},
      {"mixed: inserted, selected, deleted, cleared and filled",
       [](TListBox& l) {
         l.InsertString("a", 0);
         l.SetSelIndex(0);
         l.DeleteString(3);
         l.ClearList();
         l.AddString("b");
         l.InsertString("c", 0);
         l.SetSelIndex(1);
         l.DeleteString(0);
       }},
      {"a line deleted and put back as it was",
       [](TListBox& l) {
         l.DeleteString(1);
         l.InsertString("Zeile 1", 1);
       },
       false},
  };
  static constexpr Erklaerung kNichts{Nahme::Eingabe, ""};
  for (const bool mehrfach : {false, true})
    for (const Case& c : cases)
      for (const bool ablehnen : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (mehrfach ? ", multiple" : ", single") +
                     (ablehnen ? ", refused" : ", kept"));
        CKVI_Window mask(nullptr);
        mask.AddField(1, mehrfach ? FieldKind::MultiList : FieldKind::List);
        TListBox& liste = *dynamic_cast<TListBox*>(mask.Field(1)->control.get());
        for (int i = 0; i < 5; ++i) liste.AddString(("Zeile " + std::to_string(i)).c_str());
        if (mehrfach) {
          const int gewaehlt[] = {0, 3};
          liste.SetSelIndexes(gewaehlt, 2, true);
        }
        liste.SetSelIndex(2);
        const std::string vorher = ListenStand(liste);
        std::string danach;
        kvi::testing::BefundeSammeln befunde;
        kvi::AmEndeAblehnenSetzen(ablehnen);
        kvi::Guarded(&mask, kFelder, kNichts, kvi::kFailed, [&] {
          c.aendern(liste);
          danach = ListenStand(liste);
          return kvi::kDone;
        });
        kvi::AmEndeAblehnenSetzen(false);
        EXPECT_EQ(ListenStand(liste), ablehnen ? vorher : danach);
        EXPECT_EQ(befunde.befunde.size(), c.geaendert ? 1u : 0u);
      }
}

// A field changed only once kept: a refused call that writes one field many times, changes its
// enabled state and visibility and changes it back, gets its first state back; the check of the
// declaration names the fields and masks whose state differs at the end, each once, and not one
// changed and changed back.
TEST(Frame, TheJournalKeepsAFieldsFirstStateAndReportsWhatDiffers) {
  kvi::testing::TestOffice office;
  Masken m(office.Db());
  const std::string vorher = m.Stand();
  kvi::testing::BefundeSammeln befunde;
  static constexpr Erklaerung kNichts{Nahme::Eingabe, ""};
  kvi::Guarded(&m.mask, kFelder, kNichts, -1000, [&] {
    for (int i = 0; i < 3; ++i) kvi::WriteDouble(&m.mask, 0, 2, 300.0 + i);
    kvi::WriteText(&m.mask, 0, 3, "zwischen");
    m.mask.Field(3)->control->EnableWindow(false);
    kvi::WriteText(&m.mask, 0, 3, "alt");
    m.mask.Field(3)->control->EnableWindow(true);
    kvi::WriteText(&m.parent, 0, 1, "ein Text der Liste");
    m.parent.SetMaskState(5);
    m.mask.AddInput(3, "getippt");
    return kvi::Verweigern(&m.mask, "Nicht möglich.");
  });
  EXPECT_EQ(m.Stand(), vorher);
  EXPECT_TRUE(m.mask.Inputs().empty());
  std::vector<std::string> aenderungen;
  for (const std::string& befund : befunde.befunde)
    aenderungen.push_back(befund.substr(befund.find(": ") + 2));
  EXPECT_EQ(aenderungen, (std::vector<std::string>{
                             "änderte Feld 2 (erklärt \"\")",
                             "änderte Feld 1 der Elternmaske (erklärt \"\")",
                             "änderte Titel oder Zustand der Elternmaske (M) (erklärt \"\")",
                             "änderte Titel oder Zustand der Maske (M) (erklärt \"\")",
                         }));
  EXPECT_EQ(kvi::LetzterAufruf().befunde, befunde.befunde);
}
