// The follow-up jobs of an enforcement file: the open automatic jobs of a file found through the
// office core's list filler (ToDoAutoHolen with its three record sequences), closed when a new
// job is stored (KaViZvWVSpeichern).
#pragma once

#include <cstdint>

#include "common/visibility.h"
#include "officecore3/list_source.h"

// The start key of the jobs of a file: the whole key of the index (the file number).
class ToDoIndex : public CKVI_TUebSeq {
 public:
  KVI_VISIBLE void KVI_UebSEQINDEX(char* key) override;
};

// A line of the list: the job's number.
class ToDoListe : public CKVI_TUebSeq {
 public:
  KVI_VISIBLE void KVI_UebSEQSTRING(char* text) override;
};

// The open automatic jobs of one file: the file's jobs (D_TODO_CM_AUTO equal to the file
// number), with a status up to 4 but not 2, of type 21.
class ToDoBedi : public CKVI_TUebSeq {
 public:
  explicit ToDoBedi(int32_t file = 0) : file_(file) {}
  KVI_VISIBLE void KVI_UebSEQBEDI(char* condition) override;

 private:
  int32_t file_;
};
