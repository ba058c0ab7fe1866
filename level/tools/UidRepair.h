#pragma once
// Repair of the level components' UIDs: blank ones (empty or only white space, which the game
// treats alike) and every later holder of a UID already seen get a fresh one; the first
// holder of a UID keeps it.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Game::Level::Tools {

struct UidFix {
    std::size_t Index = 0;  // position in the list given
    std::optional<std::string> OldUid;
    std::string NewUid;
    bool IsDuplicate = false;
};

// Missing ones first, then duplicates, each in list order; `newUid` makes each new value.
std::vector<UidFix> FindUidFixes(const std::vector<std::optional<std::string>>& uids,
                                 const std::function<std::string()>& newUid);

// 128 random bits as 32 lower-case hex digits in groups 8-4-4-4-12.
std::string NewUidText(std::mt19937_64& random);

// The report line of one fix, in plain text (a terminal shows no colour markup); the old UID
// is quoted so a blank one shows.
std::string UidFixReportLine(const std::string& sceneName, const std::string& objectName, const UidFix& fix);
// The summary line followed by the report text.
std::string UidRepairLog(const std::string& sceneName, const std::vector<UidFix>& fixes,
                         const std::vector<std::string>& objectNames);

}  // namespace Game::Level::Tools
