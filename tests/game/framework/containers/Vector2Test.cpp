/*
 * Checks the vector's operators on float and int components, then normalising in place, against
 * hand-worked values.
 */
#include "containers/Vector2.h"

#include <gtest/gtest.h>

TEST(Vector2, Arithmetic)
{
    const Vector2<float> a(1.0f, 2.0f);
    const Vector2<float> b(3.0f, -4.0f);
    EXPECT_EQ(Vector2<float>(), Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(Vector2<float>(4.0f, -2.0f), a + b);
    EXPECT_EQ(Vector2<float>(-2.0f, 6.0f), a - b);
    EXPECT_EQ(Vector2<float>(2.5f, 5.0f), a * 2.5f);
    EXPECT_EQ(Vector2<float>(2.5f, 5.0f), 2.5f * a);
    EXPECT_EQ(Vector2<float>(0.5f, 1.0f), a / 2.0f);
    EXPECT_FLOAT_EQ(5.0f, b.Length());

    // The compound operators build on one another: (3, 4) goes to (4, 5), (2, 5) and then (6, 15).
    Vector2<int> tile(3, 4);
    tile += Vector2<int>(1, 1);
    tile -= Vector2<int>(2, 0);
    tile *= 3;
    EXPECT_EQ(Vector2<int>(6, 15), tile);
    // Integer division drops the remainder, so 15 / 2 gives 7.
    tile /= 2;
    EXPECT_EQ(Vector2<int>(3, 7), tile);
    EXPECT_NE(Vector2<int>(7, 3), tile);
}

TEST(Vector2, NormalizeInPlace)
{
    struct Case
    {
        Vector2<float> myIn;
        Vector2<float> myOut;
    };
    // The zero vector has no direction and must come back as zero, not as NaN from dividing by its
    // length.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{3.0f, 4.0f}, {0.6f, 0.8f}},
        {{0.0f, -2.0f}, {0.0f, -1.0f}},
        {{-5.0f, 0.0f}, {-1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        Vector2<float> v = c.myIn;
        Vector2<float>& result = v.Normalize();
        // Comparing addresses proves that the call returns the vector itself, not a copy.
        EXPECT_EQ(&v, &result);
        EXPECT_FLOAT_EQ(c.myOut.x, v.x);
        EXPECT_FLOAT_EQ(c.myOut.y, v.y);
    }
}
