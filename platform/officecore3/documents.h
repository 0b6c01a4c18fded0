// Stored documents of the office: document stores that keep the bytes of files under a number
// (the document store DOCDB under the document head, the mail-body store EMBODY under the job
// relation), and the document heads (DOCHEAD) that name a stored document and its history
// entry.
//
// Calls that store or hand out a document are recorded in the user-interface journal; a status
// answered by the service script (services.h) under the call's name makes the call fail with it.
#pragma once

#include <cstdint>
#include <string>

#include "officecore3/database.h"

class CKVI_DocDB {
 public:
  // The store `table` (DOCDB, EMBODY) in the folder of `dataPath` ("" or null: the table's home
  // folder). A store table that the folder lacks is created by the first document stored.
  CKVI_DocDB(CKVI_IsamKavi* database, const char* table, const char* dataPath = nullptr);

  // Stores the bytes of the file `fileName` (a Windows path below the root) under `number` with
  // the two-character `kind`, in place of what was stored under that number, all in one step.
  // Returns 0, 12 when the file can not be read, or the status of a failed write.
  int WriteDoc(const char* fileName, int32_t number, const char* kind, void* reserved,
               bool replace);
  // Stores `content` under `number` (what WriteDoc does with a file's bytes, without the
  // journal line). Returns 0 or the status of a failed write.
  int Put(int32_t number, const std::string& content, const char* kind, const std::string& name);
  // Writes the document stored under `number` to `fileName`: an existing file is overwritten
  // when `overwrite`, else refused (80). Returns 0, 4 when nothing is stored under the number,
  // or a status when the file can not be written.
  int ReadDoc(int32_t number, const char* fileName, bool overwrite);
  // The bytes stored under `number`; false when nothing is stored.
  bool Content(int32_t number, std::string& content);
  // Removes the document stored under `number` (nothing stored is no failure).
  int DeleteDoc(int32_t number);

  const std::string& Table() const { return table_; }

 private:
  CKVI_IsamKavi* database_;
  std::string table_;
  std::string path_;
};

// A document head (DOCHEAD) as record object, with the document store its documents lie in.
class CKVI_Doc : public CKVI_ClassBase {
 public:
  CKVI_Doc(CKVI_IsamKavi* database, const char* storeTable, const char* storeRecord);

  // Reads the document head whose `indexName` key (I_DH_AUTO the head's number, I_DH_HISTO the
  // history number) is `number`, with get equal. Returns the status.
  int ReadDocHeader(int32_t number, const char* indexName = "I_DH_AUTO");
  // The stored file name of the head read last (D_DH_FILENAME, without trailing blanks) into
  // `buffer` of `size` characters.
  char* GetFilename(char* buffer, int size);
  // Writes the document of head `number` to `fileName` (see CKVI_DocDB::ReadDoc).
  int ReadDoc(int32_t number, const char* fileName, bool overwrite);
  // The title of the head read last (D_DH_HE_NAME), stored by WriteDocHeader.
  void SetHITEMSName(const char* title);
  // Stores the head read last; returns the status.
  int WriteDocHeader();

  CKVI_DocDB& Store() { return store_; }

 private:
  CKVI_IsamKavi* database_;
  CKVI_DocDB store_;
};

namespace kvi {
// The bytes of the file `fileName` (a Windows path below the root); false when it is no file or
// can not be read.
bool ReadDocumentFile(const char* fileName, std::string& content);
}  // namespace kvi
