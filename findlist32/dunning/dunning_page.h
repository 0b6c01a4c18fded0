// The dunning page: the receivables of MAHN of one file, from an invoice of the host's start
// text on (invoice number, two-digit year widened by the office's pivot, file reference), the
// invoice number shown and returned with its two-digit year and the identifier.
#pragma once

#include <string>

#include "findlist32/page/page_base.h"

// The file reference (second comma field) and the invoice typed (first field) on.
KVI_BEDINGUNGSKLASSE(TMahnlistBedi);

// The row loses the century of the invoice's four-digit year (its ninth and tenth characters).
void MahnlistZeilenFormat(int columns, char** row);

// MAHNLIST: the start text holds the invoice number (1-8), its two-digit year (9-10) and the
// file reference (11-22); a text beginning with a blank names no invoice. No tab caption.
class CKVI_Mahnlist : public CKVI_AltF1TabCtrl {
 public:
  CKVI_Mahnlist(KVI_SEITE_PARAMETER);
  void InitDbList() override;
  void SetupColumns() override;
  void StartList() override;
  void TakeSelection(const char* row) override;

  // Invoice number (8), four-digit year (4), file reference (12).
  const std::string& Bedingung() const { return bedingung_; }

 private:
  std::string bedingung_;
};
