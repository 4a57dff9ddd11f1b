#pragma once
// The word-table entries of the records' texts, for every window that shows them.

#include "i18n/word.h"
#include "records/record_text.h"

#include <string>

namespace vantor {

const WordEntry& recordWordEntry(RecordText code);

// The text of a code in the current language.
std::string recordWord(RecordText code);

} // namespace vantor
