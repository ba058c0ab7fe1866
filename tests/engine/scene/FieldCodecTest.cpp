// Field kinds read and write through their codecs, and bad values name the nested path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/scene/Fields.h"

namespace {
namespace FieldCodecs {


using Engine::Json;

// The values are spelled out because files may give a side by number as well as by name.
enum class Side { Front = 0, Right = 1, Back = 2, Left = 3 };
ENGINE_REGISTER_ENUM(Side, {"FRONT", Side::Front}, {"RIGHT", Side::Right}, {"BACK", Side::Back}, {"LEFT", Side::Left});

// Vec2, Vec3 and Colour are not registered anywhere here, yet they read and write as JSON lists,
// so their codec goes by the float members alone. Renaming a member or changing its type would
// change how they are stored.
struct Vec2 {
    float x = 0, y = 0;
};
struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};
struct GridSpot {  // integer x/y: a record, not a vector
    int x = 0;
    int y = 0;
};
ENGINE_REGISTER_RECORD(GridSpot, "Tests.GridSpot", field("x", &GridSpot::x), field("y", &GridSpot::y));

// Brings together an optional text, a number, a list of records and an enumeration, so that one
// value exercises nested reading and nested error paths such as Spots[1].y.
struct Page {
    std::optional<std::string> Text;
    int Npc = 0;
    std::vector<GridSpot> Spots;
    Side Facing = Side::Front;
};
ENGINE_REGISTER_RECORD(Page, "Tests.Page", field("Text", &Page::Text), field("Npc", &Page::Npc),
                       field("Spots", &Page::Spots), field("Facing", &Page::Facing));

// Context for values that refer to no scene objects. Resolving an object or component throws, so a
// codec that tried to do so for a plain value would fail its test.
struct NoRefs : Engine::FieldReadContext, Engine::FieldWriteContext {
    bool Validating() const override { return false; }
    Engine::GameObject* ResolveObject(std::int64_t) override { throw Engine::FieldError("no objects here"); }
    Engine::Component* ResolveComponent(std::int64_t, const std::string&, int) override {
        throw Engine::FieldError("no components here");
    }
    std::optional<std::int64_t> ObjectId(const Engine::GameObject*) override { return std::nullopt; }
};

// Starts from a default value, so record fields that the JSON leaves out keep their initialisers.
// A FieldError thrown by the codec passes through to the caller.
template <class T>
T read(const Json& j) {
    NoRefs ctx;
    T value{};
    Engine::FieldCodec<T>::Read(j, value, ctx);
    return value;
}

template <class T>
Json write(const T& value) {
    NoRefs ctx;
    return Engine::FieldCodec<T>::Write(value, ctx);
}

// Every kind reads its text and writes the same text back.
TEST(FieldCodec, ValuesRoundTripThroughTheirKinds) {
    struct Case {
        const char* kind;
        const char* json;
        std::function<Json(const Json&)> roundTrip;
    };
    // The argument is only there to carry its type, as a lambda cannot be called with a plain type
    // name; its value is ignored.
    auto via = [](auto tag) {
        using T = decltype(tag);
        return [](const Json& j) { return write(read<T>(j)); };
    };
    // Several numbers sit on an edge. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // a detour through one would change it. A float 0.1 widened to double would print as
    // 0.10000000149011612. 3.4028235e+38 read as a double lies slightly above the largest float,
    // so the range check has to let it round down.
    const Case cases[] = {
        {"integer", "-42", via(int{})},
        {"64-bit integer", "9007199254740993", via(std::int64_t{})},
        {"float keeps its short form", "0.1", via(float{})},
        {"float infinity", "\"Infinity\"", via(float{})},
        {"double", "0.30000000000000004", via(double{})},
        {"double beyond a float", "1e+99", via(double{})},
        {"the largest float as its dump writes it", "3.4028235e+38", via(float{})},
        {"boolean", "true", via(bool{})},
        {"text", "\"hello\"", via(std::optional<std::string>{})},
        {"empty text", "\"\"", via(std::optional<std::string>{})},
        {"absent text", "null", via(std::optional<std::string>{})},
        {"enumeration by name", "\"BACK\"", via(Side{})},
        {"vector2", "[1.5, -2]", via(Vec2{})},
        {"vector3", "[1, 2, 3.25]", via(Vec3{})},
        {"colour", "[1, 0.5, 0.25, 1]", via(Colour{})},
        {"curve", R"([{"time":0,"value":0,"in":0,"out":1},{"time":1,"value":1,"in":1,"out":0}])", via(Engine::Curve{})},
        {"list of scalars", "[3, 1, 2]", via(std::vector<int>{})},
        {"list of texts with an absent one", R"(["a", null, ""])", via(std::vector<std::optional<std::string>>{})},
        {"record with a nested list", R"({"Text":"hi","Npc":3,"Spots":[{"x":1,"y":2}],"Facing":"LEFT"})", via(Page{})},
        {"template", R"({"template":"DynamicPrefabs/Others/X"})", via(Engine::TemplateRef{})},
        {"no template", "null", via(Engine::TemplateRef{})},
        {"asset", R"({"asset":"Sounds/door"})", via(Engine::AudioClipRef{})},
    };
    for (const Case& c : cases) {
        Json j = Json::parse(c.json);
        // Compares parsed values, so spacing in the text does not matter and -2 may come back as
        // -2.0.
        EXPECT_EQ(c.roundTrip(j), j) << c.kind;
    }
}

TEST(FieldCodec, EnumerationsReadNumbersAndWriteNames) {
    // Reading takes the number, but writing gives the name, so a file that uses numbers changes to
    // names when it is saved.
    EXPECT_EQ(read<Side>(Json(2)), Side::Back);
    EXPECT_EQ(write(Side::Right), Json("RIGHT"));
    EXPECT_EQ(write(static_cast<Side>(9)), Json(9));  // an unnamed value survives as its number
}

TEST(FieldCodec, AbsentAndEmptyTextStayApart) {
    EXPECT_FALSE(read<std::optional<std::string>>(Json(nullptr)).has_value());
    // An empty text has to arrive as a present value of length zero; only null or a missing field
    // means absent.
    auto empty = read<std::optional<std::string>>(Json(""));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
    // A record field missing from the file keeps its default (absent).
    Page page = read<Page>(Json::parse(R"({"Npc": 1})"));
    EXPECT_FALSE(page.Text.has_value());
}

TEST(FieldCodec, BadValuesNameTheirPath) {
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* path;
        const char* message;
    };
    auto reading = [](auto tag, const char* json) {
        using T = decltype(tag);
        // Only wraps the read, so that it throws later inside the try block. Keeping the bare
        // pointer is fine because the texts are string literals, which live as long as the
        // program.
        return [json] { read<T>(Json::parse(json)); };
    };
    // The path is empty when the value itself is wrong and otherwise leads to the culprit from the
    // outside in: an index in brackets for a list or curve entry, a name for a record field. In
    // the deep case the first spot is good and the second has a text for y, which gives
    // Spots[1].y.
    const Case cases[] = {
        {"text for an integer", reading(int{}, "\"3\""), "", "expected an integer"},
        {"fraction for an integer", reading(int{}, "1.5"), "", "expected an integer"},
        {"out of range", reading(std::int8_t{}, "300"), "", "out of range"},
        {"integer for a boolean", reading(bool{}, "1"), "", "expected a boolean"},
        {"number for a text", reading(std::optional<std::string>{}, "5"), "", "expected a text"},
        {"unknown enumeration name", reading(Side{}, "\"UP\""), "", "unknown enumeration name"},
        {"short vector", reading(Vec3{}, "[1, 2]"), "", "expected a vector"},
        {"colour as text", reading(Colour{}, "\"red\""), "", "expected a colour"},
        {"float beyond a float", reading(float{}, "1e+39"), "", "beyond a float"},
        {"vector member beyond a float", reading(Vec3{}, "[0, -1e99, 0]"), "", "beyond a float"},
        {"curve keys out of order", reading(Engine::Curve{}, R"([{"time":1},{"time":0}])"), "[1]", "time order"},
        {"object for a list", reading(std::vector<int>{}, "{}"), "", "expected a list"},
        {"bad list entry", reading(std::vector<int>{}, "[1, true]"), "[1]", "expected an integer"},
        {"unknown record field", reading(Page{}, R"({"Pages": 1})"), "Pages", "unknown field"},
        {"deep bad field", reading(Page{}, R"({"Spots":[{"x":1},{"y":"2"}]})"), "Spots[1].y", "expected an integer"},
        {"bad template", reading(Engine::TemplateRef{}, R"({"asset":"X"})"), "", "expected a template reference"},
        {"escaping template key", reading(Engine::TemplateRef{}, R"({"template":"../secret"})"), "", "refused"},
        {"absolute asset key", reading(Engine::SpriteRef{}, R"({"asset":"/etc/passwd"})"), "", "refused"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached only if the read did not throw; a bad value that is accepted counts as a
            // failure.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Engine::FieldError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(Curve, EvaluatesHermiteSegmentsScaledByTheKeyIntervalClampedAndStepped) {
    // Curves as a scene file writes them, so the field kind evaluates through the same code.
    const Engine::Curve linear = read<Engine::Curve>(
        Json::parse(R"([{"time":0,"value":0,"in":1,"out":1},{"time":1,"value":1,"in":1,"out":1}])"));
    // With flat tangents at both ends the curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, and at 0.75 it is 1.6875 - 0.84375 = 0.84375.
    const Engine::Curve easeInOut = read<Engine::Curve>(
        Json::parse(R"([{"time":0,"value":0,"in":0,"out":0},{"time":1,"value":1,"in":0,"out":0}])"));
    // Tangents are slopes per second: over a 2 s interval a slope of 1 stays a straight line.
    const Engine::Curve wide({{0, 0, 1, 1}, {2, 2, 1, 1}});
    // An infinite slope turns the segment into a step: 3 holds right up to the second key, and 7
    // applies from time 1 exactly.
    const Engine::Curve stepped = read<Engine::Curve>(
        Json::parse(R"([{"time":0,"value":3,"in":0,"out":"Infinity"},{"time":1,"value":7,"in":"Infinity","out":0}])"));
    const Engine::Curve empty;
    struct Case {
        const char* what;
        // A reference, so the curves above must be locals that outlive the table.
        const Engine::Curve& curve;
        float time, expected;
    };
    const Case cases[] = {
        {"linear at 0.5", linear, 0.5f, 0.5f},
        {"ease-in-out at 0.5", easeInOut, 0.5f, 0.5f},
        {"ease-in-out at 0.25", easeInOut, 0.25f, 0.15625f},
        {"ease-in-out at 0.75", easeInOut, 0.75f, 0.84375f},
        {"before the first key", easeInOut, -3.0f, 0.0f},
        {"after the last key", easeInOut, 9.0f, 1.0f},
        {"on a key", wide, 2.0f, 2.0f},
        {"wide interval", wide, 0.5f, 0.5f},
        {"wide interval, later", wide, 1.5f, 1.5f},
        {"infinite tangent holds the left value", stepped, 0.9f, 3.0f},
        {"infinite tangent, at the right key", stepped, 1.0f, 7.0f},
        {"empty curve", empty, 1.0f, 0.0f},
    };
    // Times outside the keys are clamped to the nearest one, so -3 gives the first value and 9 the
    // last; a curve without keys gives 0.
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.what;
}

}  // namespace FieldCodecs
}  // namespace
