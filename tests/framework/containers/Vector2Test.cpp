/*
 * Checks a two-component vector's arithmetic, its normalising, and which scalar types each
 * operator accepts. The Can... templates turn the question of whether an expression compiles into
 * a constant, so a forbidden operation can be tested without breaking the build. The
 * static_asserts use them at compile time, and the remaining checks compare values at run time.
 */
#include "containers/Vector2.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

namespace
{
// The general form answers false. The specialisation below is chosen only if V * S is a valid
// expression, since otherwise void_t has no type and the compiler drops it without an error. The
// other three templates work the same way.
template <typename V, typename S, typename = void> struct CanMultiply : std::false_type
{
};
template <typename V, typename S>
struct CanMultiply<V, S, std::void_t<decltype(std::declval<V>() * std::declval<S>())>> : std::true_type
{
};
template <typename V, typename S, typename = void> struct CanDivide : std::false_type
{
};
template <typename V, typename S>
struct CanDivide<V, S, std::void_t<decltype(std::declval<V>() / std::declval<S>())>> : std::true_type
{
};
template <typename V, typename S, typename = void> struct CanScaleInPlace : std::false_type
{
};
// Takes V& because scaling in place changes an existing variable, unlike the other forms, which
// give a new value.
template <typename V, typename S>
struct CanScaleInPlace<V, S, std::void_t<decltype(std::declval<V&>() *= std::declval<S>())>> : std::true_type
{
};
template <typename V, typename S, typename = void> struct CanScaleFromTheLeft : std::false_type
{
};
template <typename V, typename S>
struct CanScaleFromTheLeft<V, S, std::void_t<decltype(std::declval<S>() * std::declval<V>())>>
    : std::true_type
{
};
} // namespace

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

    // Traced through: (3, 4) becomes (4, 5), then (2, 5), then (6, 15). Integer division by 2
    // drops the fraction of 7.5 and leaves (3, 7).
    Vector2<int> tile(3, 4);
    tile += Vector2<int>(1, 1);
    tile -= Vector2<int>(2, 0);
    tile *= 3;
    EXPECT_EQ(Vector2<int>(6, 15), tile);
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
    // The zero vector has no direction and must come back unchanged instead of being divided by
    // its length of 0. For (3, 4) the length is 5, which gives (0.6, 0.8).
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
        // The returned reference must be the vector itself, not a copy, so that calls can be
        // chained.
        EXPECT_EQ(&v, &result);
        EXPECT_FLOAT_EQ(c.myOut.x, v.x);
        EXPECT_FLOAT_EQ(c.myOut.y, v.y);
    }
}

TEST(Vector2, AnIntegerVectorIsNeverScaledByAFraction)
{
    // (3, 4) * 0.5 would be (0, 0): refused when compiled, in every form.
    static_assert(!CanMultiply<Vector2<int>, float>::value, "int vector times float");
    static_assert(!CanMultiply<Vector2<int>, double>::value, "int vector times double");
    static_assert(!CanDivide<Vector2<int>, float>::value, "int vector divided by float");
    static_assert(!CanScaleInPlace<Vector2<int>, float>::value, "int vector scaled in place by float");
    static_assert(!CanScaleFromTheLeft<Vector2<int>, float>::value, "float times int vector");
    static_assert(CanMultiply<Vector2<int>, int>::value && CanDivide<Vector2<int>, int>::value, "");
    // A float vector takes int and double factors as well, since its components can hold
    // fractions.
    static_assert(CanMultiply<Vector2<float>, int>::value && CanMultiply<Vector2<float>, double>::value, "");

    EXPECT_EQ(Vector2<float>(1.5f, 2.0f), Vector2<float>(3.0f, 4.0f) * 0.5);
    EXPECT_EQ(Vector2<float>(6.0f, 8.0f), Vector2<float>(3.0f, 4.0f) * 2);
    EXPECT_EQ(Vector2<float>(6.0f, 8.0f), Vector2<float>(3.0f, 4.0f) / 0.5f);
    EXPECT_EQ(Vector2<int>(6, 8), 2 * Vector2<int>(3, 4));
}

TEST(Vector2, AnIntegerVectorDividedByZeroStops)
{
    // Makes each death test start the test program afresh and run this test up to the dying
    // statement, instead of only forking. Googletest restores the flag after the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Vector2<int> tile(3, 4);
    EXPECT_DEATH(tile = tile / 0, "Vector2 divided by zero");
    EXPECT_DEATH(tile /= 0, "Vector2 divided by zero");
    // A float vector follows the floating-point rules.
    const Vector2<float> far = Vector2<float>(1.0f, -1.0f) / 0.0f;
    EXPECT_TRUE(std::isinf(far.x) && std::isinf(far.y));
}
