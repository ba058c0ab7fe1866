// The playthrough's visit to the summoning circle and the energy lab, played by the strata
// executable: the lab's first-visit tutorial once, a basic spirit summoned and placed in a
// slot, all saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/InputScriptRun.h"

namespace {
namespace energy_lab_journey {

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(EnergyLabJourney, TheTutorialShowsOnceASummonedSpiritIsPlacedInTheLabAndItIsSaved) {
    const ::Test::InputScriptRun script("playthrough");
    const std::string& output = script.run.output;
    ASSERT_EQ(script.run.exitCode, 0) << output;

    EXPECT_EQ(Occurrences(output, "Tutorial started 'TUTORIAL_CAMP'"), 1) << output;
    const std::size_t bought = output.find("CampSummonCardBuyCommand,.. spiritId:");
    ASSERT_NE(bought, std::string::npos) << output;
    const int spirit = std::stoi(output.substr(bought + std::string("CampSummonCardBuyCommand,.. spiritId:").size()));
    EXPECT_NE(output.find(", newSpiritId:" + std::to_string(spirit) + "\n", bought),
              std::string::npos)
        << "the summoned spirit went into a slot";

    const auto camp = script.Save("data_camp");
    ASSERT_TRUE(camp.is_object());
    const auto& placed = camp["Spirits"];
    EXPECT_NE(std::find(placed.begin(), placed.end(), spirit), placed.end()) << placed;
    const auto player = script.Save("data_player");
    const auto& finished = player["TutorialIdsFinished"];
    EXPECT_NE(std::find(finished.begin(), finished.end(), 1), finished.end()) << finished;
}

}  // namespace energy_lab_journey
}  // namespace
