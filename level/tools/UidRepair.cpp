/*
 * Plans fresh UIDs for a list of old ones and words the log, leaving it to the caller to write the
 * new values back. Each fix carries its position in the input list, but UidRepairLog matches
 * object names to fixes by position among the fixes, which are ordered differently.
 */
#include "level/tools/UidRepair.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Game::Level::Tools {

namespace {

// The game gives a record of such a UID no place in the save.
bool IsBlankUid(const std::optional<std::string>& uid) {
    // all_of is true for an empty range, so an empty string is blank too. The unsigned char
    // parameter keeps isspace defined for bytes above 127.
    return !uid || std::all_of(uid->begin(), uid->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::vector<UidFix> FindUidFixes(const std::vector<std::optional<std::string>>& uids,
                                 const std::function<std::string()>& newUid) {
    std::vector<UidFix> missing, duplicates;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < uids.size(); ++i) {
        const auto& uid = uids[i];
        if (IsBlankUid(uid)) {
            missing.push_back({i, uid, {}, false});
            continue;
        }
        // insert yields false for a UID already in the set: for A, B, A only the third entry is
        // listed, with Index 2.
        if (!seen.insert(*uid).second) duplicates.push_back({i, uid, {}, true});
    }
    std::vector<UidFix> fixes = std::move(missing);
    fixes.insert(fixes.end(), duplicates.begin(), duplicates.end());
    // Values are drawn after the two lists are joined, so they follow the order of the result.
    for (UidFix& fix : fixes) fix.NewUid = newUid();
    return fixes;
}

std::string NewUidText(std::mt19937_64& random) {
    static const char* digits = "0123456789abcdef";
    const std::uint64_t high = random(), low = random();
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text.push_back('-');
        const std::uint64_t word = i < 16 ? high : low;
        // Digit 0 takes the top four bits of high (shift 60), digit 15 its lowest (shift 0), and
        // digit 16 starts again at shift 60 in low.
        const int shift = (15 - (i % 16)) * 4;
        text.push_back(digits[(word >> shift) & 0xFu]);
    }
    return text;
}

std::string UidFixReportLine(const std::string& sceneName, const std::string& objectName, const UidFix& fix) {
    return sceneName + " - Fixed " + (fix.IsDuplicate ? "duplicite" : "missing") + " UID in [" + objectName +
           "], old: '" + fix.OldUid.value_or("") + "' -> new: '" + fix.NewUid + "'\n";
}

std::string UidRepairLog(const std::string& sceneName, const std::vector<UidFix>& fixes,
                         const std::vector<std::string>& objectNames) {
    std::size_t missing = 0, duplicates = 0;
    std::string report = "\n";
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        (fixes[i].IsDuplicate ? duplicates : missing)++;
        // A name list shorter than the fixes gives empty brackets instead of a read past its end.
        report += UidFixReportLine(sceneName, i < objectNames.size() ? objectNames[i] : std::string(), fixes[i]);
    }
    return sceneName + " - Fixed missing: " + std::to_string(missing) + ", fixed duplicates: " +
           std::to_string(duplicates) + "\n" + report;
}

}  // namespace Game::Level::Tools
