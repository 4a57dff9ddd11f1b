/*
 * Finds the program's folders from the environment, the running program's link in /proc and the
 * file system, falling back step by step. homeFolder is worked out again, and the disk checked
 * again, on each call. sharedFolder and resolveProgramPath build on it, so a change of VANTOR_HOME
 * takes effect at once.
 */
#include "base/paths.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace vantor {
namespace fs = std::filesystem;

namespace {
fs::path fromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? fs::path(value) : fs::path();
}
} // namespace

fs::path executableFolder() {
    std::error_code ec;
    // Without a readable /proc link, the current working folder stands in for the program's
    // folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path homeFolder() {
    if (fs::path env = fromEnv("VANTOR_HOME"); !env.empty()) return env;
    const fs::path exeDir = executableFolder();
    std::error_code ec;
    // A file that cannot be checked counts as absent here, because exists with an error code
    // returns false on error.
    if (fs::exists(exeDir / kSettingsFileName, ec) || fs::exists(exeDir / "Vantor4.clb", ec))
        return exeDir;
    fs::path data = fromEnv("XDG_DATA_HOME");
    if (data.empty()) {
        const fs::path home = fromEnv("HOME");
        // With HOME=/home/a and no XDG_DATA_HOME this gives /home/a/.local/share/zov/vantor4; with
        // neither set, the temp folder is the base.
        data = (home.empty() ? fs::temp_directory_path() : home) / ".local" / "share";
    }
    return data / "zov" / "vantor4";
}

fs::path sharedFolder() {
    fs::path home = homeFolder();
    // A home such as "/x/vantor4/" has an empty file name, so the trailing separator is stripped
    // first and the result is "/x", not "/x/vantor4".
    if (!home.has_filename()) home = home.parent_path();
    return home.parent_path();
}

std::vector<fs::path> programDataFolders(const fs::path& programFolder) {
    const fs::path installed = programFolder.parent_path() / "share" / "vantor-lumora";
    const fs::path beside = programFolder / "share" / "vantor-lumora";
    // The prefix folder comes first in the list, the folder beside the program second.
    return {installed.lexically_normal(), beside.lexically_normal()};
}

std::vector<fs::path> programDataFolders() {
    return programDataFolders(executableFolder());
}

fs::path resolveProgramPath(std::string_view name) {
    std::string n(name);
    for (char& c : n)
        if (c == '\\') c = '/';
    // "..\packs\a.dll" becomes "../packs/a.dll", then sharedFolder()/"packs/a.dll"; only one
    // leading "../" is taken off.
    if (n.rfind("../", 0) == 0) return sharedFolder() / n.substr(3);
    return homeFolder() / n;
}

} // namespace vantor
