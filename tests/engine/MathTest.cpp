/*
 * Checks rounding, quaternions, matrices and number text against values worked out by hand. Vector
 * results go through one helper that compares them component by component with a small tolerance,
 * so float rounding does not fail a test. The tests share no objects; the locale test changes a
 * setting of the whole process and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "engine/Math.h"
#include "engine/Numbers.h"

namespace EngineTest {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(MathTest, RoundingSendsExactHalvesToEven) {
    struct Case {
        float in, out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, -0.0f}, {-1.5f, -2}, {0.5f, 0}, {1.4999f, 1}, {2.5001f, 3}};
    for (auto c : cases) {
        float r = Engine::Mathf::RoundHalfEven(c.in);
        EXPECT_EQ(r, c.out) << c.in;
        // -0.0f == 0.0f holds, so the comparison above would accept a lost sign: -0.5f has to give
        // negative zero.
        EXPECT_EQ(std::signbit(r), std::signbit(c.out)) << c.in;
    }
    EXPECT_EQ(Engine::Mathf::RoundToInt(-2.5f), -2);
}

TEST(MathTest, YawTurnsClockwiseSeenFromAboveStartingAtPlusZ) {
    struct Case {
        float yaw;
        Vector3 forward, right;
    } cases[] = {
        {0, {0, 0, 1}, {1, 0, 0}},
        {90, {1, 0, 0}, {0, 0, -1}},
        {180, {0, 0, -1}, {-1, 0, 0}},
        {270, {-1, 0, 0}, {0, 0, 1}},
    };
    for (auto c : cases) {
        Quaternion q = Quaternion::Euler(0, c.yaw, 0);
        ExpectNear(q * Vector3::Forward(), c.forward, "forward");
        ExpectNear(q * Vector3::Right(), c.right, "right");
        ExpectNear(Quaternion::AngleAxis(c.yaw, Vector3::Up()) * Vector3::Forward(), c.forward, "angle-axis");
        ExpectNear(Quaternion::LookRotation(c.forward) * Vector3::Forward(), c.forward, "look rotation");
        // Yaw has to read back as 270, not as the equal turn -90. The tolerance here is in
        // degrees.
        EXPECT_NEAR(Quaternion::LookRotation(c.forward).EulerAngles().y, c.yaw, 1e-3f);
    }
}

TEST(MathTest, EulerAnglesApplyZThenXThenY) {
    // Roll 90 first turns right into up; pitch 90 then turns up into forward; yaw 90 turns
    // forward into right. In any other order the result differs.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    ExpectNear(q * Vector3::Right(), Vector3::Right(), "Z, X, Y");
    // The rightmost factor acts first, so roll stands last. (1, 2, 3) becomes (-2, 1, 3) after
    // roll, (-2, -3, 1) after pitch and (1, -3, 2) after yaw.
    Quaternion manual = Quaternion::AngleAxis(90, Vector3::Up()) * Quaternion::AngleAxis(90, Vector3::Right()) *
                        Quaternion::AngleAxis(90, Vector3::Forward());
    ExpectNear(manual * Vector3(1, 2, 3), q * Vector3(1, 2, 3), "composition");
    // Pitch 90 (positive x) tips forward down.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down(), "pitch");

    // Euler angles read back as given.
    Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {45, 135, 0}, {330, 10, 200}};
    // No pitch here is 90 or 270, where yaw and roll turn about the same axis and cannot be told
    // apart.
    for (Vector3 e : angles) ExpectNear(Quaternion::Euler(e).EulerAngles(), e, "round trip");
}

TEST(MathTest, NumbersFormatAndParseTheSameUnderAnyLocale) {
    // A null locale only queries. The name is copied because a later setlocale call may overwrite
    // the returned string.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    // A decimal-comma locale when the machine has one; the C locale otherwise.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "C");
    EXPECT_EQ(Engine::Numbers::Format(0.1f), "0.1");
    EXPECT_EQ(Engine::Numbers::Format(-2.5), "-2.5");
    EXPECT_EQ(Engine::Numbers::Format(3.0f), "3");
    EXPECT_EQ(Engine::Numbers::FormatFixed(3.14159, 2), "3.14");
    EXPECT_EQ(Engine::Numbers::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(Engine::Numbers::ParseFloat("+2"), 2.0f);
    EXPECT_EQ(Engine::Numbers::ParseInt("-17"), -17);
    // A parser that follows the locale could take "1,5" as one and a half here.
    for (const char* bad : {"1,5", "", " 1", "1 ", "abc", "++1", "0x10"}) {
        EXPECT_FALSE(Engine::Numbers::ParseFloat(bad)) << bad;
        EXPECT_FALSE(Engine::Numbers::ParseInt(bad)) << bad;
    }
    EXPECT_FALSE(Engine::Numbers::ParseInt("99999999999")) << "out of range";
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(MathTest, MatrixInverseUndoesTheTransform) {
    // With unequal scales, undoing the rotation and translation alone would not bring the point
    // back.
    auto m = Engine::Matrix4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint({5, -6, 7})), {5, -6, 7}, "inverse");
}

}  // namespace
}  // namespace EngineTest
