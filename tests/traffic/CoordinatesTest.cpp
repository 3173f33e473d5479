/*
 * Checks that readCoordinate accepts degree-minute, degree-minute-second and decimal texts, signed
 * by a hemisphere letter or a minus, and refuses empty, out-of-range or trailing text. It also
 * checks that distanceNm gives great-circle nautical miles and that distanceBoundNm never falls
 * below it.
 */
#include "traffic/Coordinates.h"

#include "traffic/Schedule.h"

#include <gtest/gtest.h>

namespace quillby::traffic {
namespace {

TEST(ReadCoordinateTest, ReadsTheCompilersFormAndDecimalDegrees) {
    struct Case {
        std::string_view text;
        char positive;
        char negative;
        double degrees;
    };
    // Each expected value is built from its parts, so 'N64* 11.44'' is 64 + 11.44/60 degrees; the
    // negative letter (S or W) and a leading minus both make the result negative.
    const Case cases[] = {
        {"N64* 11.44'", 'N', 'S', 64 + 11.44 / 60},
        {"W51* 40.68'", 'E', 'W', -(51 + 40.68 / 60)},
        {"S33*56.84'", 'N', 'S', -(33 + 56.84 / 60)},
        {"E151* 10' 39.0\"", 'E', 'W', 151 + 10.0 / 60 + 39.0 / 3600},
        {"n41\xB0 48.00'", 'N', 'S', 41.8},
        {"N64.1907", 'N', 'S', 64.1907},
        {"-51.678", 'E', 'W', -51.678},
    };
    for (const Case& c : cases) {
        // The last argument is the limit in degrees: 90 when the positive letter is N and 180
        // otherwise.
        const auto value =
            readCoordinate(c.text, c.positive, c.negative, c.positive == 'N' ? 90 : 180);
        ASSERT_TRUE(value) << c.text;
        EXPECT_NEAR(*value, c.degrees, 1e-9) << c.text;
    }
    // The refused texts are empty input, a letter with no number, a letter that is neither one
    // given, 95 degrees past the 90 limit, 61 minutes, trailing words, and a W text read with only
    // N and S allowed.
    for (const std::string_view bad :
         {"", "N", "X64* 11.44'", "N95* 00.00'", "N64* 61.00'", "N64* 11.44' junk", "W190* 0'"}) {
        EXPECT_FALSE(readCoordinate(bad, 'N', 'S', 90)) << bad;
    }
}

TEST(DistanceTest, GivesGreatCircleNauticalMiles) {
    // Heathrow to Fiumicino: about 780 nm.
    const Position egll{51.4706, -0.4619};
    const Position lirf{41.8003, 12.2389};
    EXPECT_NEAR(distanceNm(egll, lirf), 780, 5);
    // A point measured to itself must give exactly zero, with no rounding residue.
    EXPECT_EQ(distanceNm(egll, egll), 0);
}

TEST(DistanceTest, BoundIsNeverShorterThanTheGreatCircle) {
    struct Case {
        Position a, b;
    };
    // The pairs cross the 180th meridian, pass near a pole, lie half the way round, or span wide
    // latitudes and longitudes.
    const Case cases[] = {
        {{51.4706, -0.4619}, {41.8003, 12.2389}},     // Heathrow, Fiumicino
        {{-33.9461, 151.1772}, {21.3187, -157.9225}}, // Sydney, Honolulu: across the date line
        {{89.9, 0}, {89.9, 180}},                     // over the pole
        {{0, 0}, {0, 180}},                           // half the way round
        {{10, 20}, {-30, 20}},                        // along a meridian: the same way
        {{-45, -170}, {45, 170}},
    };
    for (const Case& c : cases) {
        EXPECT_GE(distanceBoundNm(c.a, c.b), distanceNm(c.a, c.b))
            << c.a.latitude << "," << c.a.longitude;
    }
    // Along one meridian the bound must match the great-circle distance within 0.001 nm, so it
    // cannot be a loose overestimate.
    EXPECT_NEAR(distanceBoundNm({10, 20}, {-30, 20}), distanceNm({10, 20}, {-30, 20}), 1e-3);
}

} // namespace
} // namespace quillby::traffic
