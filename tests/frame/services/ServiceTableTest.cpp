/*
 * Tests the lookup of a service by its interface type, using a small interface made for the
 * purpose. Service gives the installed object or, without one, the interface's NullService, while
 * Installed gives the bare pointer, which may be null. The table holds pointers to objects of the
 * tests and does not own them, so each must be taken out again; ScopedService does that at the end
 * of its scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/services/ServiceTable.h"

namespace {

class Greeting {
public:
    virtual ~Greeting() = default;
    virtual std::string Text() = 0;
    // Service<Greeting>() falls back on this, so callers get a usable object without a null check.
    static Greeting& NullService();
};

class Named : public Greeting {
public:
    explicit Named(std::string text) : _text(std::move(text)) {}
    std::string Text() override { return _text; }

private:
    std::string _text;
};

Greeting& Greeting::NullService() {
    // One object for the whole program, which is why the test can compare addresses.
    static Named none("none");
    return none;
}

// Every case starts and ends with nothing installed.
class ServiceTableTest : public ::testing::Test {
protected:
    void SetUp() override { ServiceTable::Install<Greeting>(nullptr); }
    void TearDown() override { ServiceTable::Install<Greeting>(nullptr); }
};

TEST_F(ServiceTableTest, TheNullServiceAnswersUntilOneIsInstalled) {
    EXPECT_EQ(ServiceTable::Installed<Greeting>(), nullptr);
    EXPECT_EQ(&Service<Greeting>(), &Greeting::NullService());
    Named game("game");
    ServiceTable::Install<Greeting>(&game);
    EXPECT_EQ(Service<Greeting>().Text(), "game");
    ServiceTable::Install<Greeting>(nullptr);
    EXPECT_EQ(Service<Greeting>().Text(), "none");
}

TEST_F(ServiceTableTest, AScopedServicePutsBackWhatWasThereEvenWhenNested) {
    // Declared outside the scopes below, so each object outlives the override that points to it.
    Named game("game"), fake("fake"), inner("inner");
    ServiceTable::Install<Greeting>(&game);
    {
        ScopedService<Greeting> outer(&fake);
        EXPECT_EQ(Service<Greeting>().Text(), "fake");
        {
            ScopedService<Greeting> nested(&inner);
            EXPECT_EQ(Service<Greeting>().Text(), "inner");
        }
        EXPECT_EQ(Service<Greeting>().Text(), "fake");
        {
            // A null override gives the null service for its scope, though the game's is installed.
            ScopedService<Greeting> none(nullptr);
            EXPECT_EQ(Service<Greeting>().Text(), "none");
        }
        EXPECT_EQ(Service<Greeting>().Text(), "fake");
    }
    // After all scopes the pointer from before is back, not null.
    EXPECT_EQ(ServiceTable::Installed<Greeting>(), &game);
}

}  // namespace
