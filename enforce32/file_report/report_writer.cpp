/*
 * Gathers finished report lines into one block, so that many lines cost a single insert. The
 * constructor resolves the transfer definition to table and record type and sizes the working
 * buffers; each failure is reported and returns before ok_ is set. Append then adds lines, Block
 * completes the header for writing, and ClearBlock must follow before the next block is collected.
 */
#include "enforce32/file_report/report_writer.h"

#include <cstring>
#include <new>

#include "common/mask_function.h"
#include "common/table_names.h"
#include "maskwin3/maskwin3.h"

namespace {

constexpr const char* kZusatz = kvi::tabelle::kMAND3ZU1;
constexpr const char* kZusatzSatz = kvi::tabelle::kMAND3ZS1;

}  // namespace

CKVI_CRYSTALLSCHREIBEN::CKVI_CRYSTALLSCHREIBEN(CKVI_Window* mask, const char* name)
    : transfer(name ? name : "") {
  char tabelle[12] = {};
  char satzart[33] = {};
  if (!CKVI_Rdm_KalvintaWnd::KVI_GetUebDe(mask, transfer.c_str(), tabelle, satzart)) {
    kvi::Report(mask, kvi::kMsgNoTableMapping, transfer.c_str());
    return;
  }
  table = tabelle;
  layout = satzart;
  const int laenge = mask->KVI_GetRecordLng(tabelle, satzart);
  const int zusatz = mask->KVI_GetRecordLng(kZusatz, kZusatzSatz);
  // A shorter record would end before the file master's fixed places.
  if (laenge < kStammMindestlaenge || zusatz <= 0) {
    kvi::Report(mask, kvi::kMsgSecondBuffer, laenge < kStammMindestlaenge ? tabelle : kZusatz);
    return;
  }
  try {
    record.assign(static_cast<std::size_t>(laenge) + 1, '\0');
    key.assign(kSchluesselLaenge + 1, '\0');
    supplement.assign(static_cast<std::size_t>(zusatz) + 1, '\0');
    line.assign(kSatzLaenge, ' ');
    dateText.assign(10, ' ');
    block_.assign(2, '\0');
  } catch (const std::bad_alloc&) {
    kvi::Verweigern(mask, "Nicht genug Speicher fuer Variable", kvi::kFailed, "Error", MB_OK);
    return;
  }
  ok_ = true;
}

void CKVI_CRYSTALLSCHREIBEN::Append(const char* satz) {
  // Length prefix, low byte first: 460 gives 204, 1.
  const unsigned char laenge[2] = {kSatzLaenge & 0xFF, kSatzLaenge >> 8};
  block_.insert(block_.end(), laenge, laenge + 2);
  block_.insert(block_.end(), satz, satz + kSatzLaenge);
  ++count_;
}

// Fills in the two bytes reserved at the front, low byte first, so 109 lines give 109, 0. The
// reference is good only until the next Append or ClearBlock.
const std::vector<char>& CKVI_CRYSTALLSCHREIBEN::Block() {
  block_[0] = static_cast<char>(count_ & 0xFF);
  block_[1] = static_cast<char>((count_ >> 8) & 0xFF);
  return block_;
}

void CKVI_CRYSTALLSCHREIBEN::ClearBlock() {
  block_.assign(2, '\0');
  block_.shrink_to_fit();
  count_ = 0;
}
