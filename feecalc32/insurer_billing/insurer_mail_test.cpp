#include "feecalc32/insurer_billing/insurer_mail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "feecalc32/exports.h"
#include "feecalc32/insurer_billing/history_document.h"
#include "feecalc32/insurer_billing/outbox.h"
#include "feecalc32/testing/record_testing.h"
#include "isamdb/engine.h"
#include "officecore3/testing.h"
#include "winapi/profile.h"
#include "winapi/services.h"

namespace kvi {
namespace {

namespace fs = std::filesystem;
using testing::BillingOffice;
using testing::SatzWerte;

// The invoice document of history entry 12 (file 100, head 40, "Rechnung.doc" stored), the
// insurer link 5 of address 20 and the invoice header 38; the outbox's last mail is number 25.
const char* kVersichererRechnung =
    "table HISTORY\n"
    "D_HI_AUTO=12 D_HI_ACCOUNTNO=R0000038 D_HI_ST_AUTO=100 D_HI_M2_AUTO=20 D_HI_TEXT=Rechnung\n"
    "table DOCHEAD\n"
    "D_DH_AUTO=40 D_DH_HISTO=12 D_DH_FILENAME=Rechnung.doc D_DH_HE_NAME=Rechnung "
    "D_DH_CH_DATE=01.12.2026 D_DH_CH_TIME=3330000\n"
    "table CMTOGDV\n"
    "D_CMGDV_AUTO=5 D_CMGDV_AZ_AUTO=100 D_CMGDV_M2_AUTO=20\n"
    "table RVGTOGDV\n"
    "D_RVGGDV_AUTO=38 D_RVGGDV_CMGDV_AUTO=5 D_RVGGDV_BODY=\"Rechnung 0000038/26\"\n"
    "table TAMAILOUT\n"
    "D_MO_AUTO=25\n"
    "table STAMM\n"
    "D_LFDNR=100 D_AZ=17/26\n";

const std::string kText = "Rechnung 0000038/26";
const std::string kNotiz = "\r\n\r\nDas Dokument 'Rechnung 0000038/26' wurde beigefügt:\r\n" +
                           std::string(54, '=') + "\r\n";

struct Versand : ::testing::Test {
  BillingOffice office{kVersichererRechnung, {}, "feecalc32/testing/records"};
  CKVI_Window mask{office.Db()};
  fs::path root = office.Root() / "office";

  Versand() {
    using namespace std::chrono;
    SetClock(
        LocalTime(local_days(year(2026) / 12 / 14).time_since_epoch() + hours(10) + minutes(30)));
    CKVI_DocDB(office.Db(), "DOCDB")
        .Put(40, "Rechnung Nr. 38\r\nSumme 1.190,00\r\n", "1", "Rechnung.doc");
    ServiceScript::Instance().Clear();
    Journal::Instance().Clear();
  }
  ~Versand() override {
    ResetClock();
    ServiceScript::Instance().Clear();
  }

  // eConsultSend as the host calls it, inside a transaction it ends after a result of 0 and
  // drops after any other.
  int Senden(int32_t kopf = 40, int32_t rechnung = 38) {
    EXPECT_EQ(office.Db()->KVI_StartTransaction(), 0);
    int ergebnis = eConsultSend(&mask, 12, kopf, rechnung, 100);
    if (ergebnis == 0) {
      EXPECT_EQ(office.Db()->KVI_EndTransaction(), 0);
    } else if (office.Db()->Engine().HostTransaction()) {
      office.Db()->KVI_AbortTransaction();
    }
    EXPECT_FALSE(office.Db()->Engine().InTransaction());
    return ergebnis;
  }
  std::vector<std::string> Ausgang() {
    std::vector<std::string> namen;
    std::error_code fehler;
    for (const auto& e : fs::directory_iterator(root / "sys" / "PoBox" / "OUT", fehler))
      namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  // The box of a mailing inside the host's transaction: its files wait for the host's commit.
  static constexpr const char* kWartend =
      "Box [Hinweis] Die Dateien \"\\sys\\PoBox\\OUT\\Rechnung(0-1).doc\", "
      "\"\\sys\\PoBox\\OUT\\Rechnung(0-1).pdf\", \"\\sys\\PoBox\\OUT\\B1a-1.txt\" werden "
      "geändert, sobald die Arbeit gespeichert ist. -> OK";
  // The boxes shown so far.
  static std::vector<std::string> Boxen() {
    std::vector<std::string> boxen;
    for (const std::string& zeile : Journal::Instance().Lines())
      if (zeile.starts_with("Box")) boxen.push_back(zeile);
    return boxen;
  }
  // No history copy and no folder of one is left in the temporary folder.
  bool TempLeer() {
    std::error_code fehler;
    return !fs::exists(root / "TEMP", fehler) || fs::is_empty(root / "TEMP", fehler);
  }
  std::string Datei(const fs::path& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The stored mail of number `nummer` as its 5,614 bytes ("" when there is none).
  std::string Mail(int32_t nummer) {
    CKVI_ClassBase satz(office.Db(), "TAMAILOUT", "TAMAILOUTSA");
    char schluessel[8] = {};
    std::memcpy(schluessel, &nummer, sizeof nummer);
    if (satz.DoRecord(schluessel, "I_MO_AUTO", ISAM_GET_EQUAL) != 0) return "";
    return std::string(satz.Record(), kMailRecordSize);
  }
  std::string Gespeichert(const char* ablage, int32_t nummer, const char* pfad = nullptr) {
    std::string inhalt;
    CKVI_DocDB(office.Db(), ablage, pfad).Content(nummer, inhalt);
    return inhalt;
  }
};

int32_t ZahlBei(const std::string& block, std::size_t at) {
  int32_t zahl = 0;
  std::memcpy(&zahl, block.data() + at, sizeof zahl);
  return zahl;
}
std::string TextBei(const std::string& block, std::size_t at) {
  return std::string(block.c_str() + at);
}

// Header 38 and mail 26: the document copied and converted in the outgoing folder, the body file
// B1a-1.txt, the mail with both attachments, its journal entry, job relation and stored body,
// and the history document of the body with the note on the attached document.
TEST_F(Versand, MailWithBodyAndPdf) {
  ASSERT_EQ(Senden(), 0);
  EXPECT_EQ(Ausgang(),
            (std::vector<std::string>{"B1a-1.txt", "Rechnung(0-1).doc", "Rechnung(0-1).pdf"}));
  const fs::path ausgang = root / "sys" / "PoBox" / "OUT";
  EXPECT_EQ(Datei(ausgang / "B1a-1.txt"), kText);
  EXPECT_EQ(Datei(ausgang / "Rechnung(0-1).doc"), "Rechnung Nr. 38\r\nSumme 1.190,00\r\n");
  EXPECT_EQ(Datei(ausgang / "Rechnung(0-1).pdf").substr(0, 8), "%PDF-1.4");

  const std::string mail = Mail(26);
  ASSERT_EQ(mail.size(), static_cast<std::size_t>(kMailRecordSize));
  EXPECT_EQ(TextBei(mail, 4), "Elektronische Ruzodiridozidoroz");
  EXPECT_EQ(mail[55], '7');
  EXPECT_EQ(mail[57], '1');
  EXPECT_EQ(ZahlBei(mail, 59), 1);  // the journal entry
  EXPECT_EQ(TextBei(mail, 432), "text/html");
  EXPECT_EQ(TextBei(mail, 483), kText);
  EXPECT_EQ(TextBei(mail, 3782), "ADMIN");
  EXPECT_EQ(ZahlBei(mail, 3791), 38);
  EXPECT_EQ(TextBei(mail, 3795), "1");
  EXPECT_EQ(ZahlBei(mail, 4143), 20);

  EXPECT_EQ(office.Dump("TAMAILATT"),
            "D_MA_AUTO=1 D_MA_MO_AUTO=26 D_MA_PATH=\\sys\\PoBox\\OUT\\B1a-1.txt "
            "D_MA_CONTENTTYPE=\"text/plain;\n\tname=body.txt\" D_MA_FLAG=9\n"
            "D_MA_AUTO=2 D_MA_MO_AUTO=26 D_MA_PATH=\\sys\\PoBox\\OUT\\Rechnung(0-1).pdf "
            "D_MA_CONTENTTYPE=\"application/pdf;\n\tname=Rechnung(0-1).pdf\" D_MA_FLAG=1\n");
  EXPECT_EQ(office.Dump("JOURNAL"),
            "D_JO_AUTO=1 D_JO_KIND=2 D_JO_MAIL_AUTO=26 D_JO_ST_AUTO=100 D_JO_M2_AUTO=20 "
            "D_JO_DATE=14.12.2026 D_JO_TIME=3780000 D_JO_USER=1 D_JO_ART=15 D_JO_STATE=1 "
            "D_JO_FLAG=2 D_JO_SUBJECT=\"Rechnung 0000038/26\" D_JO_TEXT=\"Rechnung 0000038/26\"\n");
  // The history document of the body (entry 13, head 41) in the job relation of the journal.
  EXPECT_EQ(office.Dump("JOURREL"),
            "D_JOREL_AUTO=1 D_JOREL_JO_AUTO=1 D_JOREL_HI_AUTO=13 D_JOREL_DH_AUTO=41 "
            "D_JOREL_KIND=9\n");
  EXPECT_EQ(Gespeichert("EMBODY", 1, "\\DATA\\DOC\\"), kText);
  EXPECT_EQ(Gespeichert("DOCDB", 41), kText + kNotiz);
  SatzWerte kopf = office.Record("DOCHEAD", "D_DH_AUTO", "41");
  EXPECT_EQ(kopf["D_DH_HISTO"], "13");
  EXPECT_EQ(kopf["D_DH_FILENAME"], "body.txt");
  EXPECT_EQ(kopf["D_DH_HE_NAME"], kText);
  SatzWerte eintrag = office.Record("HISTORY", "D_HI_AUTO", "13");
  EXPECT_EQ(eintrag["D_HI_ART"], "13");
  EXPECT_EQ(eintrag["D_HI_ST_AUTO"], "100");
  EXPECT_EQ(eintrag["D_HI_M2_AUTO"], "20");
  // The history copy and its folder are gone; the files of the outgoing post box take their places
  // when the host saves, and the call says so.
  EXPECT_TRUE(TempLeer());
  EXPECT_EQ(Boxen(), std::vector<std::string>{kWartend});
}

// The converter: loaded from the system's folder or refused; a converter that does not start,
// lacks its function or makes no file gives a mail without PDF, as does a missing document.
TEST_F(Versand, PdfConverterCases) {
  struct Case {
    const char* name;
    const char* einstellung;  // a setting of the service script
    const char* dienst;       // a service answered
    const char* antwort;
    int32_t kopf;
    int ergebnis;
    std::vector<std::string> ausgang;
  };
  const std::vector<Case> cases = {
      {"library absent", "absent pdfprint3", "", "", 40, -1000, {}},
      {"converter not ready", "", "KVI_LoadKviBlackIce", "handle", 40, 0, {"B1a-1.txt"}},
      {"converter function missing",
       "missing pdfprint3 KVI_FileToFORMATEx",
       "",
       "",
       40,
       0,
       {"B1a-1.txt"}},
      {"conversion makes no file",
       "",
       "KVI_FileToFORMATEx",
       "status",
       40,
       0,
       {"B1a-1.txt", "Rechnung(0-1).doc"}},
      {"no document head", "", "", "", 77, 0, {"B1a-1.txt"}},
  };
  for (const Case& c : cases) {
    ServiceScript::Instance().Clear();
    Journal::Instance().Clear();
    fs::remove_all(root / "sys" / "PoBox" / "OUT");
    if (*c.einstellung) ServiceScript::Instance().Set(c.einstellung, "");
    if (*c.dienst)
      ServiceScript::Instance().Answer(c.dienst, {{c.antwort, *c.antwort == 'h' ? "0" : "3"}});
    const std::string vorher = office.Dump("TAMAILOUT");
    EXPECT_EQ(Senden(c.kopf), c.ergebnis) << c.name;
    EXPECT_EQ(Ausgang(), c.ausgang) << c.name;
    if (c.ergebnis != 0) {
      EXPECT_EQ(Boxen(),
                (std::vector<std::string>{
                    "Box [Systemmeldung] Die PDF-Komponente konnte nicht geladen werden. -> OK"}))
          << c.name;
      EXPECT_EQ(office.Dump("TAMAILOUT"), vorher) << c.name;
      continue;
    }
    // One attachment only: the body.
    std::string anhaenge = office.Dump("TAMAILATT");
    EXPECT_EQ(anhaenge.find("application/pdf"), std::string::npos) << c.name;
    EXPECT_NE(anhaenge.find("B1a-1.txt"), std::string::npos) << c.name;
    office.Load("table TAMAILOUT\nD_MO_AUTO=25\n");  // the next mail is 26 again
    for (const char* tabelle : {"TAMAILATT", "JOURNAL", "JOURREL"}) {
      CKVI_ClassBase satz(office.Db(), tabelle, "");
      char schluessel[256] = {};
      while (satz.DoRecord(schluessel, "", ISAM_GET_FIRST) == 0)
        satz.DoRecord(schluessel, "", ISAM_DELETE);
    }
    CKVI_ClassBase mail(office.Db(), "TAMAILOUT", "TAMAILOUTSA");
    int32_t nummer = 26;
    char schluessel[8] = {};
    std::memcpy(schluessel, &nummer, sizeof nummer);
    if (mail.DoRecord(schluessel, "I_MO_AUTO", ISAM_GET_EQUAL) == 0)
      mail.DoRecord(schluessel, "I_MO_AUTO", ISAM_DELETE);
  }
}

// A stored name without a point gets "(0-1).doc" behind the whole name; a name with a folder is
// refused before any file is made.
TEST_F(Versand, StoredFileNames) {
  office.Load("table DOCHEAD\nD_DH_AUTO=40 D_DH_FILENAME=Rechnung\n");
  ASSERT_EQ(Senden(), 0);
  EXPECT_EQ(Ausgang(),
            (std::vector<std::string>{"B1a-1.txt", "Rechnung(0-1).doc", "Rechnung(0-1).pdf"}));

  office.Load("table DOCHEAD\nD_DH_AUTO=40 D_DH_FILENAME=..\\..\\sys\\sys.ini\n");
  Journal::Instance().Clear();
  fs::remove_all(root / "sys" / "PoBox" / "OUT");
  EXPECT_EQ(Senden(), -1000);
  EXPECT_EQ(Boxen(),
            (std::vector<std::string>{
                "Box [Systemmeldung] Das gespeicherte Dokument \"..\\..\\sys\\sys.ini\" kann nicht "
                "in den Postausgang kopiert werden. -> OK"}));
  EXPECT_TRUE(Ausgang().empty());
}

// Every failure after the outgoing folder is known: shown, the transaction aborted, no mail,
// journal entry or job relation stays, the files put into the outgoing folder go again.
TEST_F(Versand, FailuresLeaveNothingBehind) {
  struct Case {
    const char* name;
    int32_t rechnung;
    std::vector<std::pair<std::string, std::string>> dienste;  // service, status
    std::string meldung;
  };
  const std::vector<Case> cases = {
      {"header missing", 39, {}, "RVGTOGDV konnte nicht gefunden werden.\r\nErrorcode: 4"},
      {"first mail write",
       38,
       {{"CKVI_AmailOUT::Write", "3"}},
       "TAMAILOUT konnte nicht geschrieben werden.\r\nErrorcode: 3"},
      {"mail with attachments",
       38,
       {{"CKVI_AmailOUT::Write", "0"}, {"CKVI_AmailOUT::Write", "5"}},
       "TAMAILOUT konnte nicht geschrieben werden.\r\nErrorcode: 5"},
      {"journal entry",
       38,
       {{"PutMailToJournal", "1"}},
       "JOURNAL konnte nicht geschrieben werden."},
      {"job relation",
       38,
       {{"InsertOnlyOneJobRel", "1"}},
       "JOURREL konnte nicht geschrieben werden."},
      {"stored body",
       38,
       {{"CKVI_DocDB::WriteDoc", "18"}},
       "EMBODY konnte nicht geschrieben werden.\r\nErrorcode: 18"},
      {"job relation linked to the history",
       38,
       {{"CKVI_ToDoJournalRel::WriteRecord", "80"}},
       "JOURREL konnte nicht upgedatet werden.\r\nErrorcode: 80"},
  };
  const std::string vorher = office.Dump("TAMAILOUT");
  for (const Case& c : cases) {
    ServiceScript::Instance().Clear();
    Journal::Instance().Clear();
    for (const auto& [dienst, status] : c.dienste)
      ServiceScript::Instance().Answer(dienst, {{"status", status}});
    EXPECT_EQ(Senden(40, c.rechnung), -1000) << c.name;
    EXPECT_EQ(Boxen(), (std::vector<std::string>{"Box [Systemmeldung] " + c.meldung + " -> OK"}))
        << c.name;
    EXPECT_EQ(office.Dump("TAMAILOUT"), vorher) << c.name;
    for (const char* tabelle : {"TAMAILATT", "JOURNAL", "JOURREL"})
      EXPECT_EQ(office.Dump(tabelle), "") << c.name << ": " << tabelle;
    EXPECT_EQ(office.Record("HISTORY", "D_HI_AUTO", "13"), SatzWerte{}) << c.name;
    EXPECT_TRUE(Ausgang().empty()) << c.name;
    EXPECT_TRUE(TempLeer()) << c.name;
  }
}

// A second mailing of the same document after a committed one: a failing one leaves the
// first mail's files as they were (its PDF is the first mail's attachment), and a successful one
// takes the next free counter instead of writing over them. A file that no mail made but that
// bears the name the second mail's body would take (B1b-1.txt) stays as well.
TEST_F(Versand, ASecondMailingLeavesTheFilesOfTheFirst) {
  const fs::path ausgang = root / "sys" / "PoBox" / "OUT";
  const std::vector<std::string> erste = {"B1a-1.txt", "Rechnung(0-1).doc", "Rechnung(0-1).pdf"};
  struct Case {
    const char* name;
    const char* dienst;  // a service that fails in the second mailing, or none
    std::vector<std::string> danach;
  };
  const std::vector<Case> cases = {
      {"the second fails",
       "PutMailToJournal",
       {"B1a-1.txt", "B1b-1.txt", "Rechnung(0-1).doc", "Rechnung(0-1).pdf"}},
      {"the second succeeds",
       "",
       {"B1a-1.txt", "B1b-1.txt", "B1b-2.txt", "Rechnung(0-1).doc", "Rechnung(0-1).pdf",
        "Rechnung(0-2).doc", "Rechnung(0-2).pdf"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(ausgang);
    for (const char* tabelle : {"TAMAILOUT", "TAMAILATT", "JOURNAL", "JOURREL"}) {
      CKVI_ClassBase satz(office.Db(), tabelle, "");
      char schluessel[256] = {};
      while (satz.DoRecord(schluessel, "", ISAM_GET_FIRST) == 0)
        satz.DoRecord(schluessel, "", ISAM_DELETE);
    }
    office.Load("table TAMAILOUT\nD_MO_AUTO=25\n");
    CKVI_DocDB(office.Db(), "DOCDB")
        .Put(40, "Rechnung Nr. 38\r\nSumme 1.190,00\r\n", "1", "Rechnung.doc");
    ServiceScript::Instance().Clear();
    ASSERT_EQ(Senden(), 0) << c.name;
    ASSERT_EQ(Ausgang(), erste) << c.name;
    const std::string pdf = Datei(ausgang / "Rechnung(0-1).pdf");
    std::ofstream(ausgang / "B1b-1.txt") << "fremd";

    // The document changed before the second mailing.
    CKVI_DocDB(office.Db(), "DOCDB").Put(40, "Rechnung Nr. 38 neu\r\n", "1", "Rechnung.doc");
    Journal::Instance().Clear();
    if (*c.dienst) ServiceScript::Instance().Answer(c.dienst, {{"status", "1"}});
    EXPECT_EQ(Senden(), *c.dienst ? -1000 : 0) << c.name;

    EXPECT_EQ(Ausgang(), c.danach) << c.name;
    EXPECT_EQ(Datei(ausgang / "B1b-1.txt"), "fremd") << c.name;
    EXPECT_EQ(Datei(ausgang / "Rechnung(0-1).doc"), "Rechnung Nr. 38\r\nSumme 1.190,00\r\n")
        << c.name;
    EXPECT_EQ(Datei(ausgang / "Rechnung(0-1).pdf"), pdf) << c.name;
    EXPECT_EQ(Datei(ausgang / "B1a-1.txt"), kText) << c.name;
    if (!*c.dienst) {
      EXPECT_EQ(Datei(ausgang / "Rechnung(0-2).doc"), "Rechnung Nr. 38 neu\r\n") << c.name;
      EXPECT_EQ(Datei(ausgang / "B1b-2.txt"), kText) << c.name;
      EXPECT_NE(office.Dump("TAMAILATT").find("\\sys\\PoBox\\OUT\\Rechnung(0-2).pdf"),
                std::string::npos)
          << c.name;
    }
    // The first mail still lists its own PDF.
    EXPECT_NE(office.Dump("TAMAILATT")
                  .find("D_MA_MO_AUTO=26 D_MA_PATH=\\sys\\PoBox\\OUT\\"
                        "Rechnung(0-1).pdf"),
              std::string::npos)
        << c.name;
  }
}

// KaViKorProvider finds the invoice document's history entry and head and mails the invoice;
// what the mailing answers is its answer too.
TEST_F(Versand, ProviderFindsTheDocumentAndSends) {
  mask.AddField(1, FieldKind::Text, 10);
  mask.AddField(4, FieldKind::Long);
  mask.AddField(5, FieldKind::Long);
  WriteLong(&mask, 0, 4, 38);
  WriteLong(&mask, 0, 5, 100);
  office.Load("table HISTORY\nD_HI_AUTO=11 D_HI_ACCOUNTNO=R0000037 D_HI_ST_AUTO=100\n");
  struct Case {
    const char* konto;
    bool ohnePdf;
    int ergebnis;
    std::vector<std::string> boxen;
  };
  const std::vector<Case> cases = {
      {"R0000099",
       false,
       -1000,
       {"Box [Systemmeldung] HISTORY konnte nicht gefunden werden. -> OK"}},
      {"R0000037",
       false,
       -1000,
       {"Box [Systemmeldung] DOCHEAD konnte nicht gefunden werden. -> OK"}},
      {"R0000038",
       true,
       -1000,
       {"Box [Systemmeldung] Die PDF-Komponente konnte nicht geladen werden. -> OK"}},
      {"R0000038", false, 0, {kWartend}},
  };
  for (const Case& c : cases) {
    Journal::Instance().Clear();
    ServiceScript::Instance().Clear();
    if (c.ohnePdf) ServiceScript::Instance().Set("absent pdfprint3", "");
    WriteText(&mask, 0, 1, c.konto);
    ASSERT_EQ(office.Db()->KVI_StartTransaction(), 0);
    EXPECT_EQ(KaViKorProvider(&mask, 0, "0,1,2,3,4,5"), c.ergebnis) << c.konto;
    if (c.ergebnis == 0) {
      EXPECT_EQ(office.Db()->KVI_EndTransaction(), 0);
    } else if (office.Db()->Engine().HostTransaction()) {
      office.Db()->KVI_AbortTransaction();
    }
    EXPECT_FALSE(office.Db()->Engine().InTransaction()) << c.konto;
    EXPECT_EQ(Boxen(), c.boxen) << c.konto;
  }
  EXPECT_EQ(ZahlBei(Mail(26), 3791), 38);
}

// The outgoing folder: the post box of the system parameters, or the system folder's "PoBox"
// recorded in the locale ini, written with the share that the ini maps its drive to.
TEST(PostausgangPfadBestimmen, PostBoxSystemFolderAndMapping) {
  struct Case {
    const char* name;
    std::string sysIni;
    std::string localeIni;
    const char* ordner;
    const char* gemacht;  // below the root
    const char* eintrag;  // PoBoxDB afterwards
  };
  const std::vector<Case> cases = {
      {"post box", "[SystemParameter]\r\nPoBoxPath=\\POST\\Kanzlei\r\n", "",
       "\\POST\\Kanzlei\\OUT\\", "POST/Kanzlei/OUT", ""},
      {"system folder", "[SystemParameter]\r\nSystemPath=K:\\data\\sys\\\r\n", "",
       "K:\\data\\sys\\PoBox\\OUT\\", "data/sys/PoBox/OUT", "K:\\data\\sys\\PoBox"},
      {"mapped drive", "[SystemParameter]\r\nSystemPath=K:\\data\\sys\r\n",
       "[MAPPINGS]\r\nK:\\=\\\\server\\share\r\n", "\\\\server\\share\\data\\sys\\PoBox\\OUT\\",
       "server/share/data/sys/PoBox/OUT", "K:\\data\\sys\\PoBox"},
  };
  for (const Case& c : cases) {
    testing::TestOffice office;
    office.Put("sys/sys.ini", c.sysIni);
    office.Put("WINDOWS/KVILOCAL.INI", c.localeIni);
    std::string ordner;
    EXPECT_TRUE(PostausgangPfadBestimmen(ordner)) << c.name;
    EXPECT_EQ(ordner, c.ordner) << c.name;
    EXPECT_TRUE(fs::is_directory(office.Root() / c.gemacht)) << c.name;
    char eintrag[256] = "";
    GetPrivateProfileStringA("SystemDB", "PoBoxDB", "", eintrag, sizeof eintrag, "KVILOCAL.INI");
    EXPECT_STREQ(eintrag, c.eintrag) << c.name;
  }
}

TEST(HexKennungBilden, NumbersInHexadecimal) {
  EXPECT_EQ(HexKennungBilden(0, 1, "-"), "0-1");
  EXPECT_EQ(HexKennungBilden(26, 1, "-"), "1a-1");
  EXPECT_EQ(HexKennungBilden(255, 16, ""), "ff10");
}

// The history entry of an account: the entry at the key position counts whatever its file; for
// the account of every file only while the entries belong to the file.
TEST(HistorieSuchen, EntryOfTheAccount) {
  BillingOffice office(
      "table HISTORY\n"
      "D_HI_AUTO=1 D_HI_ACCOUNTNO=R0000038 D_HI_ST_AUTO=100\n"
      "D_HI_AUTO=2 D_HI_ACCOUNTNO=~~~~~~~~~~ D_HI_ST_AUTO=200\n"
      "D_HI_AUTO=3 D_HI_ACCOUNTNO=~~~~~~~~~~ D_HI_ST_AUTO=100\n"
      "table DOCHEAD\n"
      "D_DH_AUTO=40 D_DH_HISTO=3\n",
      {}, "feecalc32/testing/records");
  CKVI_Window mask(office.Db());
  struct Case {
    const char* konto;
    int32_t akte;
    int32_t historie;
  };
  const std::vector<Case> cases = {
      {"R0000038", 999, 1}, {"R0000037", 100, 0}, {"~~~~~~~~~~", 100, 3}, {"~~~~~~~~~~", 200, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(HistorieSuchen(&mask, c.konto, c.akte), c.historie) << c.konto << " " << c.akte;
  EXPECT_EQ(DokumentKopfSuchen(&mask, 3), 40);
  EXPECT_EQ(DokumentKopfSuchen(&mask, 1), 0);
}

// The list of attached documents: every relation whose document head exists, with the file
// reference where its history entry's file is found; the mail body's own relation is no
// document of the list.
TEST_F(Versand, DocumentListOfTheHistoryCopy) {
  office.Load(
      "table HISTORY\n"
      "D_HI_AUTO=14 D_HI_ST_AUTO=555\n"
      "table DOCHEAD\n"
      "D_DH_AUTO=42 D_DH_HISTO=14 D_DH_HE_NAME=Anlage D_DH_CH_DATE=02.12.2026 "
      "D_DH_CH_TIME=3600000\n");
  tMTJRel relationen;
  relationen.Add(0, 0, 1, 0, "9", nullptr);
  relationen.Add(40, 12, 1, 0, "1", nullptr);
  relationen.Add(42, 14, 1, 0, "1", nullptr);
  relationen.Add(77, 12, 1, 0, "1", nullptr);  // a head that is gone
  const int32_t liste = CarryRef(&relationen);
  struct Case {
    const char* name;
    int32_t relationen;
    std::string angehaengt;
  };
  const std::vector<Case> cases = {
      {"documents attached", liste,
       "\r\n\r\nEs wurden folgende Dokumente beigefügt:\r\n" + std::string(39, '=') +
           "\r\n - 17/26 01.12.26 09:15 Rechnung\r\n02.12.26 10:00 Anlage\r\n"},
      {"no relations", 0, kNotiz},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(TextDateiSchreiben(kText, "\\kopie.txt")) << c.name;
    std::vector<char> journal(kMailJournalBlockSize, '\0');
    std::memcpy(journal.data() + kJournalRelationsAt, &c.relationen, 4);
    const int32_t akte = 100, adresse = 20;
    std::memcpy(journal.data() + kJournalFileAt, &akte, 4);
    std::memcpy(journal.data() + kJournalAddressAt, &adresse, 4);
    int32_t kopf = -1, historie = 12;
    const int32_t neu =
        DokumentListeAnhaengen(&mask, journal, "\\kopie.txt", kopf, historie, kText);
    EXPECT_EQ(Datei(root / "kopie.txt"), kText + c.angehaengt) << c.name;
    EXPECT_EQ(neu, historie) << c.name;
    EXPECT_NE(neu, 12) << c.name;
    EXPECT_EQ(Gespeichert("DOCDB", kopf), kText + c.angehaengt) << c.name;
  }
  ReleaseCarried(liste);
}

// A copy that can not be appended to, or not stored: shown; the history number stays, no head is
// given back, and the invoice document's head keeps its title.
TEST_F(Versand, HistoryCopyNotAppendedOrNotStored) {
  struct Case {
    const char* name;
    bool datei;
    std::string meldung;
  };
  const std::vector<Case> cases = {
      {"copy missing", false,
       "Box [Systemmeldung] Die Liste versendeter Dokumente konnte nicht dem E-Mail-Body angehängt "
       "werden! -> OK"},
      {"not stored", true,
       "Box [Systemmeldung] Der E-Mail-Body konnte nicht in der Historie gespeichert werden! -> "
       "OK"},
  };
  for (const Case& c : cases) {
    Journal::Instance().Clear();
    ServiceScript::Instance().Answer("KVI_WriteHistoDocSilent", {{"status", "1"}});
    if (c.datei) TextDateiSchreiben(kText, "\\kopie.txt");
    std::vector<char> journal(kMailJournalBlockSize, '\0');
    int32_t kopf = -1, historie = 12;
    EXPECT_EQ(DokumentListeAnhaengen(&mask, journal, c.datei ? "\\kopie.txt" : "\\fehlt.txt", kopf,
                                     historie, kText),
              12)
        << c.name;
    EXPECT_EQ(historie, 12) << c.name;
    EXPECT_EQ(kopf, 0) << c.name;
    EXPECT_EQ(Boxen(), std::vector<std::string>{c.meldung}) << c.name;
    EXPECT_EQ(office.Record("DOCHEAD", "D_DH_AUTO", "40")["D_DH_HE_NAME"], "Rechnung") << c.name;
    ServiceScript::Instance().Clear();
  }
}

}  // namespace
}  // namespace kvi
