#include "setupaux32/content/content_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "setupaux32/exports.h"
#include "sheetcore/setup/setup_testing.h"

namespace {

using namespace kvi::setup;

constexpr char kDatei[] = "\\SETUP\\content.ini";

// A record as the installer script fills it: key, patch level, display name, deleted mark.
std::string Buch(const std::string& key, int32_t patch, const std::string& name,
                 bool deleted = false) {
  std::string record(kBuch, '\0');
  record.replace(0, key.size(), key);
  record.replace(100, 5, "frei ");  // a part the script owns
  record.replace(kPatchStand, 4, std::string(reinterpret_cast<const char*>(&patch), 4));
  record.replace(kAnzeigename, name.size(), name);
  record[kGeloescht] = deleted ? 1 : 0;
  return record;
}

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Zahl(uint32_t value) {
  return std::string(reinterpret_cast<const char*>(&value), 4);
}

// The list as a file holds it: the header with the time of the save, then the records.
std::string Liste(const std::vector<std::string>& records, uint32_t time) {
  std::string list = Zahl(static_cast<uint32_t>(records.size())) +
                     Zahl(static_cast<uint32_t>(kListenkopf + records.size() * kBuch)) + Zahl(time);
  for (const std::string& record : records) list += record;
  return list;
}

// Two lists alike, or where they differ first (binary records make poor failure messages).
::testing::AssertionResult Gleich(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << "length " << actual.size() << " instead of "
                                       << expected.size() << ", first difference at byte " << at;
}

std::string Inhalt(const char* file = kDatei) {
  unsigned char* data = nullptr;
  unsigned length = 0;
  if (!ReadDataFromFile(&data, &length, file)) return "<nicht lesbar>";
  std::string bytes(reinterpret_cast<char*>(data), length);
  std::free(data);
  return bytes;
}

class ContentList : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(desk_.Path() / "SETUP");
    kvi::SetClock(kvi::LocalTime{std::chrono::local_days{std::chrono::year{2025} / 3 / 1}});
  }
  void TearDown() override { DeInitContentBuffer(); }
  void Vorher(const std::vector<std::string>& records, const char* file = kDatei) {
    const std::string list = Liste(records, 1);
    ASSERT_EQ(WriteDataToFile(list.data(), static_cast<unsigned>(list.size()), file), 1);
  }
  kvi::testing::SetupDesk desk_;
  // The save's time stamp: 01.03.2025 00:00 CET is 28.02.2025 23:00 UTC.
  uint32_t jetzt_ = 1740783600;
};

TEST_F(ContentList, EveryChangeIsSavedAtOnce) {
  const std::string a = Buch("BGB", 3, "Kommentar BGB"), b = Buch("ZPO", 1, "Kommentar ZPO");
  Vorher({a});
  ASSERT_EQ(InitContentBuffer("\\SETUP\\CONTENT.INI"), 1);  // opened under its lower-case name
  EXPECT_EQ(AddBook(Bytes(b)), 1);
  EXPECT_TRUE(Gleich(Inhalt(), Liste({a, b}, jetzt_)));
  const std::string b2 = Buch("ZPO", 2, "Kommentar ZPO, 2. Auflage");
  EXPECT_EQ(SetBook(Bytes(b2)), 1);
  EXPECT_TRUE(Gleich(Inhalt(), Liste({a, b2}, jetzt_)));
  const std::string c = Buch("StPO", 1, "Kommentar StPO");
  EXPECT_EQ(SetBook(Bytes(c)), 1);  // a new key: added
  EXPECT_TRUE(Gleich(Inhalt(), Liste({a, b2, c}, jetzt_)));
  EXPECT_EQ(DeleteBook("ZPO"), 1);
  EXPECT_TRUE(Gleich(Inhalt(), Liste({a, c}, jetzt_)));
  unsigned char record[kBuch];
  EXPECT_EQ(GetBook("StPO", record), 1);
  EXPECT_TRUE(Gleich(std::string(reinterpret_cast<char*>(record), kBuch), c));
  EXPECT_EQ(GetBook("ZPO", record), 0);
  EXPECT_EQ(GetBook("StP", record), 0);  // keys compare whole
  unsigned char* books = nullptr;
  int count = 0;
  GetAllBooks(&books, &count);
  ASSERT_EQ(count, 2);
  EXPECT_TRUE(Gleich(std::string(reinterpret_cast<char*>(books), 2 * kBuch), a + c));
  std::free(books);
}

TEST_F(ContentList, DeletedRecordsAreDroppedByTheSave) {
  const std::string a = Buch("A", 1, "eins"), b = Buch("B", 2, "zwei");
  Vorher({a, b});
  ASSERT_EQ(InitContentBuffer(kDatei), 1);
  EXPECT_EQ(SetBook(Bytes(Buch("A", 1, "eins", true))), 1);  // the first one marked deleted
  const std::string saved = Inhalt();
  EXPECT_TRUE(Gleich(saved, Liste({b}, jetzt_)));
  EXPECT_EQ(saved.size(), 1847u);
  EXPECT_EQ(AddBook(Bytes(Buch("C", 3, "drei", true))), 1);  // dropped by its own save
  EXPECT_TRUE(Gleich(Inhalt(), Liste({b}, jetzt_)));
}

TEST_F(ContentList, AKnownKeyLeavesTheFileAlone) {
  const std::string a = Buch("A", 1, "eins");
  Vorher({a});
  const std::string file = desk_.Read("SETUP/content.ini");
  ASSERT_EQ(InitContentBuffer(kDatei), 1);
  EXPECT_EQ(AddBook(Bytes(Buch("A", 9, "anders"))), 1);
  EXPECT_TRUE(desk_.Read("SETUP/content.ini") == file);
  EXPECT_EQ(DeleteBook("fehlt"), 1);  // nothing marked: saved and loaded unchanged
  EXPECT_TRUE(Gleich(Inhalt(), Liste({a}, jetzt_)));
}

TEST_F(ContentList, ImportSkipsKnownKeys) {
  const std::string a = Buch("A", 1, "aus der Quelle"), b = Buch("B", 2, "aus der Quelle");
  const std::string bZiel = Buch("B", 5, "im Ziel");
  Vorher({a, b}, "\\SETUP\\quelle.ini");
  Vorher({bZiel}, "\\SETUP\\ziel.ini");
  ImportBooks("\\SETUP\\quelle.ini", "\\SETUP\\ziel.ini");
  EXPECT_TRUE(Gleich(Inhalt("\\SETUP\\ziel.ini"), Liste({bZiel, a}, jetzt_)));
  EXPECT_TRUE(
      Gleich(Inhalt("\\SETUP\\quelle.ini"), Liste({a, b}, 1)));  // the source stays as it was
  unsigned char header[kListenkopf];
  EXPECT_EQ(GetBookParameter(header), 0);  // no list stays loaded
}

TEST_F(ContentList, SingleFieldsByKey) {
  const std::string a = Buch("A", 1, "eins"), b = Buch("B", 2, "zwei");
  Vorher({a, b});
  ISPutPatchLevelToContentIni(kDatei, "B", -4);
  ISChangeDisplayNameInContentIni(kDatei, "A", std::string(300, 'n').c_str());
  std::string b2 = b, a2 = a;
  const int32_t patch = -4;
  b2.replace(kPatchStand, 4, std::string(reinterpret_cast<const char*>(&patch), 4));
  a2.replace(kAnzeigename, 260, std::string(259, 'n') + '\0');  // cut to 259 characters
  EXPECT_TRUE(Gleich(Inhalt(), Liste({a2, b2}, jetzt_)));
  const std::string file = desk_.Read("SETUP/content.ini");
  ISPutPatchLevelToContentIni(kDatei, "C", 7);  // no such key: nothing written
  EXPECT_TRUE(desk_.Read("SETUP/content.ini") == file);
}

// A file that is there but holds no content list is refused and left as it is: the record of
// the installed modules must not become an empty list. Only a missing file gives a new list.
TEST_F(ContentList, ADamagedOrForeignFileIsRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    std::string payload;  // wrapped into a container
    std::string raw;      // or the file's bytes as they are
  };
  const std::string a = Buch("A", 1, "eins");
  const Case cases[] = {
      {"count and length disagree", Zahl(2) + Zahl(12 + kBuch) + Zahl(1) + a, ""},
      {"length beyond the payload", Zahl(1) + Zahl(12 + kBuch) + Zahl(1) + a.substr(0, 100), ""},
      {"shorter than the header", "kurz", ""},
      {"count that overflows", Zahl(0x80000000u) + Zahl(12) + Zahl(1), ""},
      {"no container: a text file", "", "[Inhalt]\r\nBGB=3\r\n"},
      {"a container cut short", "", std::string(44, 'k').replace(36, 1, 1, 100) + "abc"},
  };
  for (const Case& c : cases) {
    if (c.raw.empty())
      ASSERT_EQ(WriteDataToFile(c.payload.data(), static_cast<unsigned>(c.payload.size()), kDatei),
                1);
    else
      desk_.Put("SETUP/content.ini", c.raw);
    const std::string vorher = desk_.Read("SETUP/content.ini");
    EXPECT_EQ(InitContentBuffer(kDatei), 0) << c.name;
    unsigned char header[kListenkopf];
    EXPECT_EQ(GetBookParameter(header), 0) << c.name;  // no list loaded
    EXPECT_EQ(AddBook(Bytes(a)), 0) << c.name;
    ISPutPatchLevelToContentIni(kDatei, "A", 5);
    ImportBooks(kDatei, "\\SETUP\\ziel.ini");
    Vorher({a}, "\\SETUP\\quelle.ini");
    ImportBooks("\\SETUP\\quelle.ini", kDatei);
    EXPECT_TRUE(desk_.Read("SETUP/content.ini") == vorher) << c.name;
    EXPECT_FALSE(std::filesystem::exists(desk_.Path() / "SETUP" / "ziel.ini")) << c.name;
    DeInitContentBuffer();
  }
  ASSERT_EQ(InitContentBuffer("\\SETUP\\neu.ini"), 1);  // a missing file gives a new list
  EXPECT_TRUE(Gleich(Inhalt("\\SETUP\\neu.ini"), Zahl(0) + Zahl(12) + Zahl(0)));
}

// The books of an import come in with one save: a save that fails at any of its steps (the new
// file beside the target not created, not written, not put in its place) leaves the target as it
// was, a missing one missing, and no list loaded; the next import brings every book once. A
// source record marked deleted is no book, and does not hide a later one of its key.
TEST_F(ContentList, AFailedImportLeavesTheTargetAsItWas) {
  const std::string a = Buch("A", 1, "aus der Quelle"), b = Buch("B", 2, "aus der Quelle"),
                    c = Buch("C", 3, "aus der Quelle");
  const std::string cGeloescht = Buch("C", 9, "gelöscht", true);
  const std::string bZiel = Buch("B", 5, "im Ziel");
  struct Schritt {
    const char* name;
    kvi::FileCall aufruf;
    int nummer;  // the source and the target are read first
  } const schritte[] = {
      {"nicht angelegt", kvi::FileCall::Create, 3},
      {"nicht geschrieben", kvi::FileCall::Write, 1},
      {"nicht an seinen Platz gebracht", kvi::FileCall::Move, 1},
  };
  for (const bool zielDa : {true, false}) {
    for (const Schritt& schritt : schritte) {
      SCOPED_TRACE(std::string(zielDa ? "Ziel da, " : "kein Ziel, ") + schritt.name);
      std::filesystem::remove(desk_.Path() / "SETUP" / "ziel.ini");
      Vorher({a, cGeloescht, b, c}, "\\SETUP\\quelle.ini");
      if (zielDa) Vorher({bZiel}, "\\SETUP\\ziel.ini");
      const std::string ziel = desk_.Read("SETUP/ziel.ini");
      kvi::FailFileCall(schritt.aufruf, ERROR_WRITE_FAULT, schritt.nummer);
      ImportBooks("\\SETUP\\quelle.ini", "\\SETUP\\ziel.ini");
      kvi::ClearFileFaults();
      EXPECT_EQ(std::filesystem::exists(desk_.Path() / "SETUP" / "ziel.ini"), zielDa);
      EXPECT_TRUE(desk_.Read("SETUP/ziel.ini") == ziel);
      std::vector<std::string> dateien;
      for (const auto& eintrag : std::filesystem::directory_iterator(desk_.Path() / "SETUP"))
        dateien.push_back(eintrag.path().filename().string());
      EXPECT_EQ(dateien.size(), zielDa ? 2u : 1u);  // nothing left beside the target
      unsigned char header[kListenkopf];
      EXPECT_EQ(GetBookParameter(header), 0);

      ImportBooks("\\SETUP\\quelle.ini", "\\SETUP\\ziel.ini");
      const std::vector<std::string> erwartet =
          zielDa ? std::vector<std::string>{bZiel, a, c} : std::vector<std::string>{a, b, c};
      EXPECT_TRUE(Gleich(Inhalt("\\SETUP\\ziel.ini"), Liste(erwartet, jetzt_)));
      ImportBooks("\\SETUP\\quelle.ini", "\\SETUP\\ziel.ini");
      EXPECT_TRUE(Gleich(Inhalt("\\SETUP\\ziel.ini"), Liste(erwartet, jetzt_)));
    }
  }
}

// A source that is not there (a mistyped name) imports nothing and creates no file.
TEST_F(ContentList, AnImportFromAMissingSourceCreatesNothing) {
  const std::string b = Buch("B", 5, "im Ziel");
  Vorher({b}, "\\SETUP\\ziel.ini");
  const std::string ziel = desk_.Read("SETUP/ziel.ini");
  ImportBooks("\\SETUP\\qeulle.ini", "\\SETUP\\ziel.ini");
  EXPECT_FALSE(std::filesystem::exists(desk_.Path() / "SETUP" / "qeulle.ini"));
  EXPECT_TRUE(desk_.Read("SETUP/ziel.ini") == ziel);
  ImportBooks("\\SETUP\\qeulle.ini", "\\SETUP\\neu.ini");
  EXPECT_FALSE(std::filesystem::exists(desk_.Path() / "SETUP" / "qeulle.ini"));
  EXPECT_FALSE(std::filesystem::exists(desk_.Path() / "SETUP" / "neu.ini"));
}

// Copies that earlier runs left beside the file (killed between writing and renaming) go with the
// next save, which they do not block; a copy that a save on another workstation holds at the
// moment stays, and so do names that a save does not make.
TEST_F(ContentList, LeftoverCopiesGoWithTheNextSave) {
  const std::string a = Buch("A", 1, "eins"), b = Buch("B", 2, "zwei");
  Vorher({a});
  for (int n = 1; n <= 5; ++n) desk_.Put("SETUP/content.ini.neu" + std::to_string(n), "Rest");
  desk_.Put("SETUP/content.ini.neuX", "fremd");
  kvi::testing::OtherProcess andere;
  ASSERT_TRUE(andere.Start([] {
    CreateFileA("\\SETUP\\content.ini.neu3", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }));
  ASSERT_EQ(InitContentBuffer(kDatei), 1);
  EXPECT_EQ(AddBook(Bytes(b)), 1);
  EXPECT_TRUE(Gleich(Inhalt(), Liste({a, b}, jetzt_)));
  std::set<std::string> namen;
  for (const auto& entry : std::filesystem::directory_iterator(desk_.Path() / "SETUP"))
    namen.insert(entry.path().filename().string());
  EXPECT_EQ(namen, (std::set<std::string>{"content.ini", "content.ini.neu3", "content.ini.neuX"}));
}

TEST_F(ContentList, TheHeaderOnlyAsTheRecordsAre) {
  const std::string a = Buch("A", 1, "eins");
  Vorher({a});
  ASSERT_EQ(InitContentBuffer(kDatei), 1);
  unsigned char header[kListenkopf];
  ASSERT_EQ(GetBookParameter(header), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 12), Zahl(1) + Zahl(1847) + Zahl(1));
  const std::string zuViele = Zahl(5) + Zahl(1847) + Zahl(1);
  EXPECT_EQ(SetBookParameter(Bytes(zuViele)), 0);  // would let the save read past the records
  const std::string neu = Zahl(1) + Zahl(1847) + Zahl(77);
  EXPECT_EQ(SetBookParameter(Bytes(neu)), 1);
  EXPECT_TRUE(Gleich(Inhalt(), Liste({a}, jetzt_)));  // the save dates a list with records
}

// The save's time stamp in seconds since 1970, UTC: a set clock's time is German legal time, CET
// or CEST (the hour that October repeats as CEST); the system's clock is taken as it is.
TEST_F(ContentList, TheSaveIsStampedInSecondsSince1970Utc) {
  using namespace std::chrono;
  const std::string a = Buch("A", 1, "eins");
  auto stempel = [&] {
    Vorher({});
    EXPECT_EQ(InitContentBuffer(kDatei), 1);
    EXPECT_EQ(AddBook(Bytes(a)), 1);
    DeInitContentBuffer();
    const std::string liste = Inhalt();
    uint32_t zeit = 0;
    if (liste.size() >= kListenkopf) std::memcpy(&zeit, liste.data() + 8, 4);
    return zeit;
  };
  struct Fall {
    local_days tag;
    seconds uhrzeit;
    uint32_t utc;
  } const faelle[] = {
      {local_days{year{2025} / 3 / 1}, seconds{0}, 1740783600},        // CET
      {local_days{year{2025} / 7 / 1}, hours{12}, 1751364000},         // CEST
      {local_days{year{2025} / 3 / 30}, seconds{7199}, 1743296399},    // 01:59:59 CET
      {local_days{year{2025} / 3 / 30}, hours{3}, 1743296400},         // 03:00 CEST
      {local_days{year{2025} / 10 / 26}, seconds{10799}, 1761440399},  // 02:59:59 CEST
      {local_days{year{2025} / 10 / 26}, hours{3}, 1761444000},        // 03:00 CET
  };
  for (const Fall& f : faelle) {
    kvi::SetClock(kvi::LocalTime{f.tag + f.uhrzeit});
    EXPECT_EQ(stempel(), f.utc) << f.utc;
  }
  kvi::ResetClock();
  const auto vorher = static_cast<uint32_t>(std::time(nullptr));
  const uint32_t zeit = stempel();
  EXPECT_LE(vorher, zeit);
  EXPECT_LE(zeit, static_cast<uint32_t>(std::time(nullptr)));
}

TEST_F(ContentList, AFailedSaveLeavesFileAndListAsBefore) {
  const std::string a = Buch("A", 1, "eins"), b = Buch("B", 2, "zwei");
  Vorher({a});
  ASSERT_EQ(InitContentBuffer(kDatei), 1);
  const std::string file = desk_.Read("SETUP/content.ini");
  struct Step {
    const char* name;
    std::function<int()> run;
  };
  const Step steps[] = {
      {"AddBook", [&] { return AddBook(Bytes(b)); }},
      {"SetBook", [&] { return SetBook(Bytes(Buch("A", 9, "neu"))); }},
      {"DeleteBook", [&] { return DeleteBook("A"); }},
  };
  for (const Step& step : steps) {
    kvi::FailFileCall(kvi::FileCall::Move, ERROR_ACCESS_DENIED);
    EXPECT_EQ(step.run(), 0) << step.name;
    kvi::ClearFileFaults();
    EXPECT_TRUE(desk_.Read("SETUP/content.ini") == file) << step.name;
    unsigned char header[kListenkopf];
    ASSERT_EQ(GetBookParameter(header), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header), 4), Zahl(1)) << step.name;
    unsigned char record[kBuch];
    ASSERT_EQ(GetBook("A", record), 1);
    EXPECT_TRUE(Gleich(std::string(reinterpret_cast<char*>(record), kBuch), a)) << step.name;
  }
}

}  // namespace
