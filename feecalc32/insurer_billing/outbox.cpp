// The outgoing folder and the files of a mail to an insurer.
#include "feecalc32/insurer_billing/outbox.h"

#include <cstdio>

#include "common/blanks.h"
#include "officecore3/parameters.h"
#include "winapi/profile.h"

namespace kvi {
namespace {

constexpr DWORD kIniWert = 256;       // a value of the locale ini: up to 255 characters
constexpr int kVersuche = 9999;       // folders tried for a history copy
constexpr std::size_t kLaufwerk = 3;  // "K:\"

// An empty folder also gets its backslash, so the result is "\" and never an empty string.
std::string MitRueckstrich(std::string_view ordner) {
  std::string mit(ordner);
  if (mit.empty() || mit.back() != '\\') mit += '\\';
  return mit;
}

}  // namespace

std::string HexKennungBilden(uint32_t erste, uint32_t zweite, const char* trenner) {
  char text[32];
  std::snprintf(text, sizeof text, "%x", erste);
  std::string kennung = text;
  // A null separator counts as an empty one: 26 and 1 then give "1a1".
  kennung += trenner ? trenner : "";
  std::snprintf(text, sizeof text, "%x", zweite);
  return kennung + text;
}

bool PostausgangPfadBestimmen(std::string& ordner) {
  const TSYSTEMPARAMETER* system = GetSystemParameter();
  const std::string_view postfach = UpToNul({system->poBoxPath, sizeof system->poBoxPath});
  const char* ini = GetLocaleParameter();
  if (!postfach.empty()) {
    ordner = MitRueckstrich(postfach) + "OUT\\";
  } else {
    const std::string datenbank =
        MitRueckstrich(UpToNul({system->systemPath, sizeof system->systemPath})) + "PoBox";
    WritePrivateProfileStringA("SystemDB", "PoBoxDB", datenbank.c_str(), ini);
    ordner = datenbank + "\\OUT\\";
  }
  // A path that already begins with a backslash is not looked up. Otherwise the first three
  // characters are the key: "K:\KVI\OUT\" with the value "\\srv\daten" for "K:\" becomes
  // "\\srv\daten\KVI\OUT\".
  if (ordner.size() >= kLaufwerk && ordner[0] != '\\') {
    char freigabe[kIniWert] = "";
    GetPrivateProfileStringA("MAPPINGS", ordner.substr(0, kLaufwerk).c_str(), "", freigabe,
                             kIniWert, ini);
    if (freigabe[0] != '\0') ordner = MitRueckstrich(freigabe) + ordner.substr(kLaufwerk);
  }
  return MakeDir(ordner.c_str()) == 0;
}

bool TextDateiSchreiben(const std::string& text, const std::string& pfad, DWORD anlage) {
  HANDLE datei = CreateFileA(pfad.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, anlage,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (datei == INVALID_HANDLE_VALUE) return false;
  DWORD geschrieben = 0;
  // A write that reports success but stores fewer bytes than the text has also counts as failed.
  const bool ganz =
      WriteFile(datei, text.data(), static_cast<DWORD>(text.size()), &geschrieben, nullptr) &&
      geschrieben == text.size();
  // CloseHandle stands first in the condition, so that the handle is closed after a failed write
  // too.
  return CloseHandle(datei) && ganz;
}

bool VerlaufsKopie::Anlegen(const std::string& text) {
  char temp[MAX_PATH] = "";
  const DWORD laenge = GetTempPathA(MAX_PATH, temp);
  // When the buffer is too small, GetTempPathA returns the size it needs, so a length of MAX_PATH
  // or more means that `temp` holds no path.
  if (laenge == 0 || laenge >= MAX_PATH) return false;
  for (int i = 1; i <= kVersuche && ordner_.empty(); ++i) {
    const std::string ordner = std::string(temp) + "eConsult" + std::to_string(i);
    // A successful CreateDirectoryA need not reset the last error. Without this line,
    // ERROR_ALREADY_EXISTS from the round before could make the loop pass over a folder it has
    // just made.
    SetLastError(0);
    const BOOL gemacht = CreateDirectoryA(ordner.c_str(), nullptr);
    if (GetLastError() == ERROR_ALREADY_EXISTS) continue;  // another mailing's, or a leftover
    if (!gemacht) return false;
    // The name is kept once the folder is made, so the destructor never removes a folder of
    // another mailing.
    ordner_ = ordner;
  }
  if (ordner_.empty()) return false;
  // Set before the write, so that the destructor also deletes a file that was written in part.
  pfad_ = ordner_ + "\\body.txt";
  return TextDateiSchreiben(text, pfad_, CREATE_NEW);
}

VerlaufsKopie::~VerlaufsKopie() {
  // The file goes first, because RemoveDirectoryA removes empty folders only.
  if (!pfad_.empty()) DeleteFileA(pfad_.c_str());
  if (!ordner_.empty()) RemoveDirectoryA(ordner_.c_str());
}

AusgangsDateien::~AusgangsDateien() {
  for (const std::string& pfad : pfade_) DeleteFileA(pfad.c_str());
}

bool DateiMitInhalt(const std::string& pfad) {
  WIN32_FIND_DATAA daten{};
  HANDLE suche = FindFirstFileA(pfad.c_str(), &daten);
  if (suche == INVALID_HANDLE_VALUE) return false;
  FindClose(suche);
  // Both halves of the size count: a file of exactly 4 GiB has a low half of 0.
  return daten.nFileSizeLow > 0 || daten.nFileSizeHigh > 0;
}

bool DateiVorhanden(const std::string& pfad) {
  WIN32_FIND_DATAA daten{};
  HANDLE suche = FindFirstFileA(pfad.c_str(), &daten);
  if (suche == INVALID_HANDLE_VALUE) return false;
  FindClose(suche);
  return true;
}

uint32_t FreierZaehler(const std::function<std::vector<std::string>(uint32_t)>& pfade) {
  for (uint32_t n = 1; n <= kVersuche; ++n) {
    bool frei = true;
    // One counter has to be free for all paths of a mail together; after the first path that
    // exists, the others of that counter are no longer looked up.
    for (const std::string& pfad : pfade(n)) frei = frei && !DateiVorhanden(pfad);
    if (frei) return n;
  }
  return 0;
}

}  // namespace kvi
