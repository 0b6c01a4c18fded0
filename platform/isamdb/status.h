// The record operations of the ISAM engine and the statuses they answer, with the classic
// numbers that callers test (0 done, 4 key not found, 9 end of file, anything else failed).
#pragma once

#include <string>

// Operation codes.
enum IsamOp : int {
  ISAM_OPEN = 0,
  ISAM_CLOSE = 1,
  ISAM_INSERT = 2,
  ISAM_UPDATE = 3,
  ISAM_DELETE = 4,
  ISAM_GET_EQUAL = 5,
  ISAM_GET_NEXT = 6,
  ISAM_GET_PREVIOUS = 7,
  ISAM_GET_GREATER = 8,
  ISAM_GET_GREATER_OR_EQUAL = 9,
  ISAM_GET_LESS = 10,
  ISAM_GET_LESS_OR_EQUAL = 11,
  ISAM_GET_FIRST = 12,
  ISAM_GET_LAST = 13,
  ISAM_CREATE = 14,
  ISAM_CREATE_INDEX = 31,
  ISAM_INSERT_EXTENDED = 40,
};

// Statuses.
enum IsamStatus : int {
  ISAM_OK = 0,
  ISAM_INVALID_OPERATION = 1,
  ISAM_IO_ERROR = 2,  // a read or write of the file failed, or the file is damaged
  ISAM_FILE_NOT_OPEN = 3,
  ISAM_KEY_NOT_FOUND = 4,
  ISAM_DUPLICATE_KEY = 5,
  ISAM_INVALID_KEY_NUMBER = 6,
  ISAM_INVALID_POSITIONING = 8,
  ISAM_END_OF_FILE = 9,
  ISAM_FILE_NOT_FOUND = 12,
  ISAM_OFFICE_MOVED = 20,  // the store holds the office no more: a move took it elsewhere (kvimove)
  ISAM_DISK_FULL = 18,
  ISAM_DATA_BUFFER_TOO_SHORT = 22,
  ISAM_INVALID_RECORD_LENGTH = 28,
  ISAM_DIRECTORY_ERROR = 35,              // the folder of the data path is missing
  ISAM_TRANSACTION_ERROR = 37,            // a transaction is already running
  ISAM_END_ABORT_TRANSACTION_ERROR = 39,  // end or abort without a running transaction
  ISAM_ACCESS_DENIED = 46,                // the file or folder may not be written
  ISAM_RECORD_IN_USE = 84,                // another workstation holds the record
  ISAM_FILE_IN_USE = 85,                  // another workstation holds the file
  ISAM_FILE_TABLE_FULL = 86,              // too many folders in use at once
  ISAM_UNKNOWN_NAME = 90,  // a table, record definition or index the dictionary does not know
  ISAM_TIMEOUT = 91,       // the database server stopped a statement at its time bound
  ISAM_UNIT_IDLE = 92,  // the database server ended a unit that waited for its workstation too long
  ISAM_SESSION_INVALID = 95,  // the connection to the database server is lost
};

namespace isam {

// What a clerk should know about a failure status, in a sentence that says whether to wait, to
// free disk space or to call the administrator; "" for the statuses that need no explanation
// (done, not found, end of file) and for the callers' own mistakes.
const char* StatusCause(int status);
// The status as the clerk reads it, with its cause where it has one: "(Fehlerstatus 18). Der
// Datenträger ...".
std::string StatusWithCause(int status);
// The same inside a sentence that goes on or ends after it: "(Fehlerstatus 86)" without a cause,
// "(Fehlerstatus 18). Der Datenträger ... noch einmal." with one.
std::string StatusInSentence(int status);

// Whether a read's status is a failure: anything but done, not found and end of file, which are
// answers. A step that takes a failed read for "no record" would write on a guess.
inline bool ReadFailed(int status) {
  return status != ISAM_OK && status != ISAM_KEY_NOT_FOUND && status != ISAM_END_OF_FILE;
}

}  // namespace isam
