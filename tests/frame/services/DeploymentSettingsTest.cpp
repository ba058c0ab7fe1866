/*
 * Checks where a deployment setting comes from: the environment first, then a file in the app data
 * folder, and nothing if neither has a non-empty value. Tests write the file with a chosen content
 * and mode and then read settings through DeploymentSettings. What it has read or reported is kept
 * until Reset, so each change of the environment or the file ends with one.
 */
#include <sys/stat.h>

#include <fstream>

#include "tests/frame/services/ServicesFixture.h"

namespace ServicesTest {
namespace {

class DeploymentSettingsTest : public Fixture {
protected:
    // The mode is set by chmod after writing, so neither the umask nor the mode of an earlier file
    // decides it.
    void WriteFile(const std::string& text, ::mode_t mode) {
        std::filesystem::create_directories(folder);
        const auto path = folder / DeploymentSettings::FILE_NAME;
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
        DeploymentSettings::Reset();
    }
};

TEST_F(DeploymentSettingsTest, TheEnvironmentWinsOverTheFileAndEmptyMeansUnset) {
    WriteFile(R"({"ANALYTICS_URL": "https://file.example/", "SIGNIN_DOMAIN": "file.example", "ATTRIBUTION_KEY": ""})", 0600);
    Set("ANALYTICS_URL", "https://env.example//");
    EXPECT_EQ(DeploymentSettings::Get("ANALYTICS_URL"), "https://env.example//");
    // GetUrl takes off both trailing slashes, so a path can be added directly; Get returns the
    // text as it stands.
    EXPECT_EQ(DeploymentSettings::GetUrl("ANALYTICS_URL"), "https://env.example");
    EXPECT_EQ(DeploymentSettings::Get("SIGNIN_DOMAIN"), "file.example");
    EXPECT_EQ(DeploymentSettings::Get("ATTRIBUTION_KEY"), std::nullopt);
    EXPECT_EQ(DeploymentSettings::Get("DATABASE_URL"), std::nullopt);
    // An empty variable counts as unset and uncovers the file's value. The empty ATTRIBUTION_KEY
    // in the file likewise gives nothing.
    Set("SIGNIN_DOMAIN", "");
    EXPECT_EQ(DeploymentSettings::Get("SIGNIN_DOMAIN"), "file.example");
}

TEST_F(DeploymentSettingsTest, AFileOthersMayReadOrChangeIsRefusedWithOneErrorLine) {
    // One read or write bit for group or others is enough for a refusal: 0640 and 0620 open the
    // file to the group, 0604 and 0602 to others.
    for (::mode_t mode : {0644, 0640, 0604, 0620, 0602}) {
        WriteFile(R"({"SIGNIN_DOMAIN": "file.example"})", mode);
        ::Test::LogRecorder log(true);
        EXPECT_EQ(DeploymentSettings::Get("SIGNIN_DOMAIN"), std::nullopt) << std::oct << mode;
        EXPECT_EQ(DeploymentSettings::Get("ERROR_LOG_URL"), std::nullopt);
        ASSERT_EQ(log.Errors().size(), 1u) << std::oct << mode;
        EXPECT_NE(log.Errors()[0].find("deployment.json is readable or writable by others"), std::string::npos);
        // The error line names the file but must not quote its contents.
        EXPECT_EQ(log.Errors()[0].find("file.example"), std::string::npos);
    }
}

TEST_F(DeploymentSettingsTest, AMalformedFileIsReportedOnceAndIgnored) {
    // The first text is no JSON at all; the other two are valid JSON but not an object.
    for (const char* text : {"{not json", "[1, 2]", "\"x\""}) {
        WriteFile(text, 0600);
        ::Test::LogRecorder log(true);
        EXPECT_EQ(DeploymentSettings::Get("SIGNIN_DOMAIN"), std::nullopt);
        EXPECT_EQ(DeploymentSettings::Get("SIGNIN_URL"), std::nullopt);
        EXPECT_EQ(log.Errors().size(), 1u) << text;
    }
}

TEST_F(DeploymentSettingsTest, AMissingSettingIsSaidOncePerService) {
    ::Test::LogRecorder log(true);
    EXPECT_FALSE(DeploymentSettings::Require("ANALYTICS", "ANALYTICS_URL"));
    // The second call is refused like the first but adds no line.
    EXPECT_FALSE(DeploymentSettings::Require("ANALYTICS", "ANALYTICS_URL"));
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"DEBUG - ANALYTICS - STRATA_ANALYTICS_URL is not set: nothing is sent"});
    Set("ANALYTICS_URL", "http://x");
    EXPECT_TRUE(DeploymentSettings::Require("ANALYTICS", "ANALYTICS_URL"));
}

}  // namespace
}  // namespace ServicesTest
