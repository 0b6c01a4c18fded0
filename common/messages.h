// Numbers of the host's message table that the mask-function frame and every deliverable
// report; their texts are in platform/officecore3/messages.txt. A deliverable names its own
// numbers in its folder's messages.h and keeps their texts in its messages.txt, so that it adds
// its range without touching the platform. The messages test of each folder checks that every
// number named here has a text.
#pragma once

// One entry a message, `M(name, number)`, with what it reports (and its detail text).
#define KVI_COMMON_MESSAGES(M)                                                                     \
  M(kMsgFieldNotInRecord, 10404) /* a field of the arguments is not in the record definition */    \
  M(kMsgNoKeyBuffer, 12033)      /* a key buffer can not be made (also: a key number, no index) */ \
  M(kMsgNoLineBuffer, 14207)     /* a list-line or transfer buffer can not be allocated */         \
  M(kMsgFileNotCreated, 14210)   /* a file can not be created (detail: path) */                    \
  M(kMsgNoField, 14228)          /* the mask has no field with a number named in the arguments */  \
  M(kMsgNotUpdated, 14230)       /* a record can not be updated (detail: table) */                 \
  M(kMsgNoMemory, 14232)         /* a working, record or key buffer can not be allocated */        \
  M(kMsgNoTableMapping, 14236)   /* a transfer definition is missing */                            \
  M(kMsgNotFound, 14237)         /* a record is not found (detail: table or record) */             \
  M(kMsgSecondBuffer, 14249)     /* a second record buffer can not be allocated */                 \
  M(kMsgNoValueLine, 21001)      /* no value line stands above the line of a cost sheet */         \
  M(kMsgNotDeleted, 21003)       /* a record can not be deleted (detail: table) */                 \
  M(kMsgNotInserted, 21004)      /* a record can not be inserted (detail: table) */                \
  M(kMsgLineNotDeletable, 21005) /* the selected cost-sheet line can not be removed */             \
  M(kMsgExcludedCode, 21006)     /* a code that excludes the new one is in the instance */         \
  M(kMsgSumNotAtSelection, 21007) /* a sum does not belong at the selected cost-sheet line */      \
  M(kMsgShareMissing, 21008)      /* a participant of the list has no share */                     \
  M(kMsgCodeInInstance, 21009)    /* the fee code (or the first of its group) is in the instance */

// An enumerator of a message list, and its number alone (for the tests).
#define KVI_MESSAGE_ENUMERATOR(name, number) name = number,
#define KVI_MESSAGE_NUMBER(name, number) number,

namespace kvi {

enum Message : int { KVI_COMMON_MESSAGES(KVI_MESSAGE_ENUMERATOR) };

}  // namespace kvi
