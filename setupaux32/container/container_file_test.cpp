/*
 * Checks the container format in memory first, scrambling and keys, and then through the exports
 * that write and read files below a SetupDesk folder. Most file tests write or place a container,
 * then read it back through `Payload`, which turns a refused read into a marker text. The key
 * generator is shared by the whole process, so the test that compares keys seeds it itself.
 */
#include "setupaux32/container/container_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "setupaux32/exports.h"
#include "sheetcore/setup/setup_testing.h"

namespace {

using namespace kvi::setup;

// Reads a container back through the export and frees the block it hands over. The string is built
// with the reported length, so zero bytes inside the payload survive the comparison.
std::string Payload(const std::string& file) {
  unsigned char* data = nullptr;
  unsigned length = 99;
  if (!ReadDataFromFile(&data, &length, file.c_str())) return "<nicht lesbar>";
  EXPECT_EQ(data[length], 0);  // one zero byte beyond the payload
  std::string bytes(reinterpret_cast<char*>(data), length);
  std::free(data);
  return bytes;
}

TEST(Container, ScramblingIsItsOwnInverseForAnyKey) {
  std::vector<unsigned char> original(600);
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<unsigned char>(i * 7);
  // The step counts modulo key[3] + 1, here 2, 3, 32 and 128: 32 runs level with the key's own
  // length, and 127 is the largest byte MakeKey produces.
  for (unsigned char fourth : {1, 2, 31, 127}) {
    unsigned char key[32];
    for (int i = 0; i < 32; ++i) key[i] = static_cast<unsigned char>(1 + (i * 13) % 127);
    key[3] = fourth;
    std::vector<unsigned char> bytes = original;
    Verwuerfeln(bytes.data(), bytes.size(), key);
    EXPECT_NE(bytes, original);
    Verwuerfeln(bytes.data(), bytes.size(), key);
    EXPECT_EQ(bytes, original);
  }
  // Byte i: XOR key[i mod 32], then XOR (i mod (key[3] + 1)).
  unsigned char key[32] = {'K', 'V', 'I', 4};
  // XOR with zero bytes leaves the bare key stream. With key[3] = 4 the counter runs modulo 5, so
  // byte 3 becomes 4 ^ 3 = 7 and byte 5 starts again at 0.
  unsigned char bytes[6] = {0, 0, 0, 0, 0, 0};
  Verwuerfeln(bytes, 6, key);
  const unsigned char expected[6] = {'K', 'V' ^ 1, 'I' ^ 2, 4 ^ 3, 0 ^ 4, 0};
  EXPECT_EQ(std::memcmp(bytes, expected, 6), 0);
}

TEST(Container, KeysFromTheSeedWithTheirPrefix) {
  SchluesselStart(7);
  unsigned char first[32], second[32];
  EXPECT_EQ(MakeKey(first), 0);
  EXPECT_EQ(MakeKey(second), 0);
  EXPECT_EQ(std::memcmp(first, "KVI", 3), 0);
  // The second key continues the same random sequence, so it differs behind the shared prefix.
  EXPECT_NE(std::memcmp(first, second, 32), 0);
  for (int i = 3; i < 32; ++i) {
    EXPECT_GE(first[i], 1);
    EXPECT_LE(first[i], 127);
  }
  // The same seed restarts the sequence, and the first key comes out again.
  SchluesselStart(7);
  unsigned char again[32];
  MakeKey(again);
  EXPECT_EQ(std::memcmp(first, again, 32), 0);
  EXPECT_EQ(MakeKey(nullptr), -1);
}

TEST(Container, WrittenTwiceDifferentFilesTheSamePayload) {
  kvi::testing::SetupDesk desk;
  std::filesystem::create_directories(desk.Path() / "SETUP");
  // Both spellings are used below. Where the file system ignores case, the second call simply
  // finds the folder there.
  std::filesystem::create_directories(desk.Path() / "Setup");
  // The length is given because of the inner zero byte: 25 characters and the literal's closing
  // zero make 26.
  const std::string payload("Inhalt\0mit Nullbyte und \xE4", 26);
  std::vector<unsigned char> container(kKopf + payload.size(), 0);
  const uint32_t length = static_cast<uint32_t>(container.size());
  std::memcpy(container.data() + kLaengeBei, &length, 4);
  std::memcpy(container.data() + kKopf, payload.data(), payload.size());
  const std::vector<unsigned char> before = container;
  ASSERT_EQ(WriteToFile(container.data(), "\\SETUP\\Erste.Dat"), 1);
  ASSERT_EQ(WriteToFile(container.data(), "\\SETUP\\zweite.dat"), 1);
  EXPECT_EQ(container, before);  // the caller's container is not scrambled
  const std::string erste = desk.Read("SETUP/erste.dat"), zweite = desk.Read("SETUP/zweite.dat");
  ASSERT_EQ(erste.size(), kKopf + payload.size());
  // Each write draws a new key for its copy, so equal payloads give different files.
  EXPECT_NE(erste, zweite);
  // The header stays unscrambled, since the reader needs key and length before it can unscramble
  // the rest.
  EXPECT_EQ(erste.substr(36, 4), std::string(reinterpret_cast<const char*>(&length), 4));
  EXPECT_EQ(erste.find("Inhalt"), std::string::npos);
  EXPECT_EQ(Payload("\\SETUP\\ERSTE.DAT"), payload);
  EXPECT_EQ(Payload("\\SETUP\\zweite.dat"), payload);
  unsigned char* whole = nullptr;
  ASSERT_EQ(ReadFromFile(&whole, "\\SETUP\\erste.dat"), 1);
  EXPECT_EQ(std::memcmp(whole + kKopf, payload.data(), payload.size()), 0);
  std::free(whole);
  // Folders keep their case: only the file's own name is lower case.
  ASSERT_EQ(WriteDataToFile("x", 1, "\\Setup\\DATEI.DAT"), 1);
  EXPECT_EQ(desk.Read("Setup/datei.dat").size(), kKopf + 1);
  EXPECT_EQ(KleinerDateiname("C:\\KVI\\Daten\\ABC.INI"), "C:\\KVI\\Daten\\abc.ini");
}

TEST(Container, AnUnreadableContainerReadsAsNone) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A header filled with 'k' in which only the four length bytes at 36 are set, so the length
  // alone decides the case.
  auto header = [](uint32_t length) {
    std::string bytes(44, 'k');
    bytes.replace(36, 4, std::string(reinterpret_cast<const char*>(&length), 4));
    return bytes;
  };
  // The third case names 60 bytes, but the file has 44 + 10 = 54. The first is too short to hold a
  // length at all, which the reader treats as length 0.
  const Case cases[] = {
      {"shorter than its header", std::string(43, 'k')},
      {"length below 44", header(43)},
      {"length beyond the file", header(60) + "zehn Bytes"},
      {"length far beyond", header(0xFFFFFFFF)},
  };
  for (const Case& c : cases) {
    kvi::testing::SetupDesk desk;
    desk.Put("kaputt.dat", c.bytes);
    EXPECT_EQ(Payload("\\kaputt.dat"), "<nicht lesbar>") << c.name;
    // Starts from a pointer that is not null, to show that a failed read resets it.
    unsigned char* whole = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ReadFromFile(&whole, "\\kaputt.dat"), 0) << c.name;
    EXPECT_EQ(whole, nullptr);
  }
  kvi::testing::SetupDesk desk;
  // Length 45 leaves one payload byte: the 'a' counts, the 'b' behind it is cut off.
  desk.Put("laenger.dat", std::string(44, '\0').replace(36, 1, 1, 45) + "ab");
  EXPECT_EQ(Payload("\\laenger.dat").size(), 1u);  // bytes beyond the length do not count
  EXPECT_EQ(Payload("\\fehlt.dat"), "<nicht lesbar>");
}

// A container whose header names more than the largest container (64 MiB) is refused before a
// byte behind its header is read: no copy of 4 GiB out of a caller's buffer of 44 bytes, no
// file. The largest length itself is written.
TEST(Container, AHeaderBeyondTheLargestContainerIsRefused) {
  kvi::testing::SetupDesk desk;
  for (const uint32_t laenge :
       {static_cast<uint32_t>(kHoechsteLaenge + 1), 0x80000000u, 0xFFFFFFFFu}) {
    std::vector<unsigned char> kopf(kKopf, 0);
    std::memcpy(kopf.data() + kLaengeBei, &laenge, 4);
    EXPECT_EQ(WriteToFile(kopf.data(), "\\gross.dat"), 0) << laenge;
    EXPECT_FALSE(std::filesystem::exists(desk.Path() / "gross.dat")) << laenge;
  }
  // With its header this payload would be one byte over the limit. The length must be refused
  // before copying, as the source holds far fewer bytes.
  EXPECT_EQ(WriteDataToFile("x", static_cast<unsigned>(kHoechsteLaenge - kKopf + 1), "\\gross.dat"),
            0);
  // Exactly 64 MiB passes on both ways, because writer and reader refuse only what is larger.
  std::vector<unsigned char> groesste(kHoechsteLaenge, 0);
  const auto laenge = static_cast<uint32_t>(kHoechsteLaenge);
  std::memcpy(groesste.data() + kLaengeBei, &laenge, 4);
  EXPECT_EQ(WriteToFile(groesste.data(), "\\gross.dat"), 1);
  EXPECT_EQ(desk.Read("gross.dat").size(), kHoechsteLaenge);
  EXPECT_EQ(Payload("\\gross.dat").size(), kHoechsteLaenge - kKopf);
}

TEST(Container, AFailedWriteLeavesTheOldFile) {
  kvi::testing::SetupDesk desk;
  ASSERT_EQ(WriteDataToFile("alt", 3, "\\c.dat"), 1);
  const std::string old = desk.Read("c.dat");
  // A denied create ends the save at once, since only ERROR_FILE_EXISTS leads on to another name.
  // A failed move comes after the copy is fully written, so that copy has to be deleted again.
  for (kvi::FileCall call : {kvi::FileCall::Create, kvi::FileCall::Move}) {
    kvi::FailFileCall(call, ERROR_ACCESS_DENIED);
    EXPECT_EQ(WriteDataToFile("neu", 3, "\\c.dat"), 0);
    EXPECT_EQ(desk.Read("c.dat"), old);
    // Cleared in each round, so that neither the next round nor the read below meets a leftover
    // fault.
    kvi::ClearFileFaults();
  }
  EXPECT_EQ(Payload("\\c.dat"), "alt");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(desk.Path()))
    files += !entry.is_directory();
  EXPECT_EQ(files, 1u);  // no half-written copy left beside it
}

}  // namespace
