#pragma once
// What the start-up decides about the home folder before it reads anything: whether this is the
// program's first start there, and which leftovers of interrupted rewrites it clears away.

#include <filesystem>

namespace vantor {

struct THomeContents {
    bool settingsFile = false;
    bool computerClub = false;
    bool lanClub = false;
};

THomeContents homeContents(const std::filesystem::path& home);

// A home folder (missing or empty) without the settings file and without either club file has
// never been used: the start-up seeds both club files from the templates. Once any of them is
// there the program has run here before, and a missing club file is an error to report.
bool isFirstStart(const THomeContents& contents);

// Removes the temporaries that atomic rewrites of the club and history files left behind when
// the program was killed in the middle of one, in the home folder and in "History". Files of any
// other name are never touched. Returns how many were removed.
int removeStaleRecordTemporaries(const std::filesystem::path& home);

} // namespace vantor
