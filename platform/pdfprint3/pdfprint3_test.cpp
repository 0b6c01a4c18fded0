/*
 * Drives the converter through the library loader, binding its functions by name, and checks the
 * PDF, the returned status and the journal lines. The fixture keeps the loaded library in a member
 * and frees it after the test, so each test loads its own. Answers and settings in the service
 * script bring about the failures. The last test needs no fixture, as it only checks which names
 * the loader accepts.
 */
#include "pdfprint3/pdfprint3.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "officecore3/testing.h"
#include "winapi/journal.h"
#include "winapi/library.h"
#include "winapi/services.h"

namespace {

// The converter as the mailing uses it: loaded by file name for one call and freed after it.
class Converter : public kvi::testing::ServiceTest {
 protected:
  // Runs even when an ASSERT ended the test early, so the library is freed in that case too, and
  // before the base class takes down its own set-up.
  void TearDown() override {
    if (library_) FreeLibrary(library_);
    ServiceTest::TearDown();
  }
  HMODULE library_ = nullptr;
};

TEST_F(Converter, WritesARecognisablePdfOfTheSource) {
  // The name and the first line hold parentheses, which a PDF string must escape. The byte 0x80 is
  // the euro sign in the Windows encoding and must not be taken for a control byte.
  office_.Put("Rechnung(0-1).doc", "Rechnung Nr. 17 (Entwurf)\r\nSumme: 1.190,00 \x80\r\n");
  library_ = LoadLibraryA("PDFPRINT3.DLL");
  ASSERT_NE(library_, nullptr);
  auto load = reinterpret_cast<KVI_LoadKviBlackIceFunction>(
      GetProcAddress(library_, "KVI_LoadKviBlackIce"));
  auto convert =
      reinterpret_cast<KVI_FileToFORMATExFunction>(GetProcAddress(library_, "KVI_FileToFORMATEx"));
  auto release = reinterpret_cast<KVI_FreeKviBlackIceFunction>(
      GetProcAddress(library_, "KVI_FreeKviBlackIce"));
  ASSERT_TRUE(load && convert && release);
  int handle = load(1);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(convert(handle, 0, nullptr, 1, 1, "\\Rechnung(0-1).doc", "\\Rechnung(0-1).pdf", 1), 0);
  EXPECT_EQ(release(handle), 0);

  std::string pdf = office_.Read("Rechnung(0-1).pdf");
  EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_NE(pdf.find("(Rechnung\\(0-1\\).doc) Tj"), std::string::npos);
  // The closing parenthesis follows the text directly, which shows that the carriage return of the
  // line end was removed and not turned into a blank.
  EXPECT_NE(pdf.find("(Rechnung Nr. 17 \\(Entwurf\\)) Tj"), std::string::npos);
  EXPECT_NE(pdf.find("(Summe: 1.190,00 \x80) Tj"), std::string::npos);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
  // The cross-reference table points at the objects.
  std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
  // The number after startxref is the byte offset of the table; stoul stops at the line break
  // behind it.
  EXPECT_EQ(pdf.compare(xref, 4, "xref"), 0);

  std::vector<std::string> lines = kvi::Journal::Instance().Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Dienst KVI_LoadKviBlackIce(1) -> 1");
  EXPECT_EQ(lines[1],
            "Dienst KVI_FileToFORMATEx(1, \"\\Rechnung(0-1).doc\", \"\\Rechnung(0-1).pdf\") -> 0");
  // The release is recorded with an empty result, so the line has no arrow.
  EXPECT_EQ(lines[2], "Dienst KVI_FreeKviBlackIce(1)");
}

TEST_F(Converter, AScenarioLeavesItOutDropsAFunctionOrKeepsItFromStarting) {
  kvi::ServiceScript& script = kvi::ServiceScript::Instance();
  // A setting holds until it is unset, unlike an answer, which serves one call.
  script.Set("absent pdfprint3", "");
  EXPECT_EQ(LoadLibraryA("pdfprint3.dll"), nullptr);
  script.Unset("absent pdfprint3");

  // The library still loads; only the look-up of this one function gives null, so a caller has to
  // check each pointer.
  script.Set("missing pdfprint3 KVI_FileToFORMATEx", "");
  library_ = LoadLibraryA("pdfprint3.dll");
  ASSERT_NE(library_, nullptr);
  EXPECT_EQ(GetProcAddress(library_, "KVI_FileToFORMATEx"), nullptr);
  auto load = reinterpret_cast<KVI_LoadKviBlackIceFunction>(
      GetProcAddress(library_, "KVI_LoadKviBlackIce"));
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(GetProcAddress(library_, "NoSuchFunction"), nullptr);

  script.Answer("KVI_LoadKviBlackIce", {{"handle", "0"}});
  EXPECT_EQ(load(1), 0);
  EXPECT_EQ(load(1), 1);  // the answer held for one call
}

TEST_F(Converter, NoPdfWithoutHandleOrSource) {
  library_ = LoadLibraryA("pdfprint3.dll");
  ASSERT_NE(library_, nullptr);
  auto convert =
      reinterpret_cast<KVI_FileToFORMATExFunction>(GetProcAddress(library_, "KVI_FileToFORMATEx"));
  office_.Put("a.doc", "x");
  // The source exists, so the handle 0 alone is the reason for the refusal; in the next call the
  // handle is good and the source is absent.
  EXPECT_NE(convert(0, 0, nullptr, 1, 1, "\\a.doc", "\\a.pdf", 1), 0);
  EXPECT_NE(convert(1, 0, nullptr, 1, 1, "\\b.doc", "\\b.pdf", 1), 0);
  EXPECT_NE(convert(1, 0, nullptr, 1, 1, "", ".pdf", 1), 0);
  // A scripted status other than 0 is returned unchanged and skips the conversion, although handle
  // and source are good.
  kvi::ServiceScript::Instance().Answer("KVI_FileToFORMATEx", {{"status", "5"}});
  EXPECT_EQ(convert(1, 0, nullptr, 1, 1, "\\a.doc", "\\a.pdf", 1), 5);
  EXPECT_FALSE(std::filesystem::exists(office_.Root() / "a.pdf"));
  EXPECT_FALSE(std::filesystem::exists(office_.Root() / "b.pdf"));
}

// A plain name is lowercased and loses its .dll ending; a name with any path part, an empty one
// and null all give the empty string, and the path is then refused by LoadLibraryA.
TEST(LibraryNames, OnlyPlainNamesInTheSystemFolder) {
  struct Case {
    const char* name;
    const char* plain;
  } cases[] = {{"pdfprint3.dll", "pdfprint3"},
               {"PdfPrint3.DLL", "pdfprint3"},
               {"pdfprint3", "pdfprint3"},
               {"C:\\bin\\pdfprint3.dll", ""},
               {"..\\pdfprint3.dll", ""},
               {"./pdfprint3.dll", ""},
               {"", ""},
               {nullptr, ""}};
  // A null name can not be streamed as a C string, so the message prints a word for it.
  for (const Case& c : cases)
    EXPECT_EQ(kvi::LibraryName(c.name), c.plain) << (c.name ? c.name : "null");
  EXPECT_EQ(LoadLibraryA("..\\pdfprint3.dll"), nullptr);
  EXPECT_TRUE(kvi::SystemLibraryFolder().is_absolute());
}

}  // namespace
