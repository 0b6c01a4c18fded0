// The PDF converter stand-in: writes a small, valid PDF of the source document, one page that
// names the source and shows its first lines, so that a mailing's attachment can be recognised.
#include "pdfprint3/pdfprint3.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "officecore3/session.h"
#include "winapi/files.h"
#include "winapi/services.h"

namespace {

constexpr int kHandle = 1;
constexpr int kLinesShown = 40;
constexpr int kNotReady = 3;     // no converter behind the handle
constexpr int kNoSource = 12;    // the source document is not there
constexpr int kNotWritten = 29;  // the target could not be written

// A text as a PDF string: parentheses and backslashes escaped, control bytes as blanks.
std::string PdfString(const std::string& text) {
  std::string out = "(";
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return out + ")";
}

std::string PdfOf(const std::string& sourceName, const std::string& content) {
  std::string stream = "BT /F1 10 Tf 56 790 Td 12 TL\n" + PdfString(sourceName) + " Tj T*\n";
  std::istringstream lines(content);
  std::string line;
  for (int n = 0; n < kLinesShown && std::getline(lines, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    stream += PdfString(line) + " Tj T*\n";
  }
  stream += "ET\n";

  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// The last part of a Windows path.
std::string FileNameOf(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

extern "C" {

int KVI_LoadKviBlackIce(int mode) {
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("KVI_LoadKviBlackIce");
  int handle = static_cast<int>(kvi::AnswerNumber(answer, "handle", kHandle));
  kvi::RecordServiceCall("KVI_LoadKviBlackIce", {std::to_string(mode)}, std::to_string(handle));
  return handle;
}

int KVI_FileToFORMATEx(int handle, int, CKVI_IsamKavi*, int, int, const char* source,
                       const char* target, int) {
  kvi::ServiceAnswer answer = kvi::ServiceScript::Instance().Next("KVI_FileToFORMATEx");
  int status = static_cast<int>(kvi::AnswerNumber(answer, "status", 0));
  std::filesystem::path from = kvi::MapBelowRoot(source ? source : "");
  std::filesystem::path to = kvi::MapBelowRoot(target ? target : "");
  std::ifstream in(from, std::ios::binary);
  if (status == 0 && handle != kHandle) status = kNotReady;
  if (status == 0 && (from.empty() || !in)) status = kNoSource;
  if (status == 0) {
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string pdf = PdfOf(FileNameOf(source), content);
    // Through the file stand-in: inside a guarded call the target is journaled and held for the
    // call (calljournal/file_journal.h).
    HANDLE out = to.empty() ? INVALID_HANDLE_VALUE
                            : CreateFileA(target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok = out != INVALID_HANDLE_VALUE &&
                    WriteFile(out, pdf.data(), static_cast<DWORD>(pdf.size()), &written, nullptr) &&
                    written == pdf.size();
    if ((out != INVALID_HANDLE_VALUE && !CloseHandle(out)) || !ok) status = kNotWritten;
  }
  kvi::RecordServiceCall("KVI_FileToFORMATEx",
                         {std::to_string(handle), kvi::Quoted(source), kvi::Quoted(target)},
                         std::to_string(status));
  return status;
}

int KVI_FreeKviBlackIce(int handle) {
  kvi::RecordServiceCall("KVI_FreeKviBlackIce", {std::to_string(handle)}, "");
  return 0;
}

}  // extern "C"
