#include "level/tools/UidRepair.h"

#include <set>

namespace Game::Level::Tools {

std::vector<UidFix> FindUidFixes(const std::vector<std::optional<std::string>>& uids,
                                 const std::function<std::string()>& newUid) {
    std::vector<UidFix> missing, duplicates;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < uids.size(); ++i) {
        const auto& uid = uids[i];
        if (!uid || uid->empty()) {
            missing.push_back({i, uid, {}, false});
            continue;
        }
        if (!seen.insert(*uid).second) duplicates.push_back({i, uid, {}, true});
    }
    std::vector<UidFix> fixes = std::move(missing);
    fixes.insert(fixes.end(), duplicates.begin(), duplicates.end());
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
        const int shift = (15 - (i % 16)) * 4;
        text.push_back(digits[(word >> shift) & 0xFu]);
    }
    return text;
}

std::string UidFixReportLine(const std::string& sceneName, const std::string& objectName, const UidFix& fix) {
    return "<color=yellow>" + sceneName + "</color> - Fixed " + (fix.IsDuplicate ? "duplicite" : "missing") +
           " UID in <color=red>[" + objectName + "]</color>, old: <color=yellow>" + fix.OldUid.value_or("") +
           "</color> -> new: <color=yellow>" + fix.NewUid + "</color>\n";
}

std::string UidRepairLog(const std::string& sceneName, const std::vector<UidFix>& fixes,
                         const std::vector<std::string>& objectNames) {
    std::size_t missing = 0, duplicates = 0;
    std::string report = "\n";
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        (fixes[i].IsDuplicate ? duplicates : missing)++;
        report += UidFixReportLine(sceneName, i < objectNames.size() ? objectNames[i] : std::string(), fixes[i]);
    }
    return "<color=yellow>" + sceneName + "</color> - Fixed missing:<color=red>" + std::to_string(missing) +
           "</color>, fixed duplicates: <color=red>" + std::to_string(duplicates) + "</color>\n" + report;
}

}  // namespace Game::Level::Tools
