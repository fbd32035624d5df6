#pragma once
// The game's two-component vector: Vector2<float> for screen and world positions, offsets and
// directions, Vector2<int> for tile coordinates (x the column, y the row). A plain value.
//
// Scaling takes any arithmetic scalar that the component type holds without loss of kind: a
// Vector2<int> times or divided by a float would silently cut the float, so it does not compile
// (convert one side first). An integer vector divided by zero is an assertion.
#include "Assert.h"

#include <cmath>
#include <type_traits>

namespace vector2
{
// Whether a Vector2<Type> may be scaled by a Scalar.
template <typename Type, typename Scalar>
struct IsScalarFor
    : std::integral_constant<bool,
                             std::is_arithmetic<Scalar>::value &&
                                 !(std::is_integral<Type>::value && std::is_floating_point<Scalar>::value)>
{
};

template <typename Type, typename Scalar>
using EnableScalar = std::enable_if_t<IsScalarFor<Type, Scalar>::value>;

template <typename Type, typename Scalar> void CheckDivisor(Scalar aScalar)
{
    if constexpr (std::is_integral<Type>::value)
    {
        ASSERT(aScalar != 0 && "Vector2 divided by zero");
    }
    (void)aScalar;
}
} // namespace vector2

template <typename Type> class Vector2
{
public:
    Vector2() : x(0), y(0) {}

    Vector2(Type aX, Type aY) : x(aX), y(aY) {}

    Vector2 operator+(const Vector2& aOther) const { return Vector2(x + aOther.x, y + aOther.y); }
    Vector2 operator-(const Vector2& aOther) const { return Vector2(x - aOther.x, y - aOther.y); }
    template <typename Scalar, typename = vector2::EnableScalar<Type, Scalar>>
    Vector2 operator*(Scalar aScalar) const
    {
        return Vector2(static_cast<Type>(x * aScalar), static_cast<Type>(y * aScalar));
    }
    template <typename Scalar, typename = vector2::EnableScalar<Type, Scalar>>
    Vector2 operator/(Scalar aScalar) const
    {
        vector2::CheckDivisor<Type>(aScalar);
        return Vector2(static_cast<Type>(x / aScalar), static_cast<Type>(y / aScalar));
    }

    Vector2& operator+=(const Vector2& aOther)
    {
        x += aOther.x;
        y += aOther.y;
        return *this;
    }

    Vector2& operator-=(const Vector2& aOther)
    {
        x -= aOther.x;
        y -= aOther.y;
        return *this;
    }

    template <typename Scalar, typename = vector2::EnableScalar<Type, Scalar>>
    Vector2& operator*=(Scalar aScalar)
    {
        return *this = *this * aScalar;
    }

    template <typename Scalar, typename = vector2::EnableScalar<Type, Scalar>>
    Vector2& operator/=(Scalar aScalar)
    {
        return *this = *this / aScalar;
    }

    bool operator==(const Vector2& aOther) const { return x == aOther.x && y == aOther.y; }
    bool operator!=(const Vector2& aOther) const { return !(*this == aOther); }

    // Single precision, as everything on the map is.
    float Length() const
    {
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        return std::sqrt(fx * fx + fy * fy);
    }

    // In place; a zero vector stays zero rather than becoming NaN.
    Vector2& Normalize()
    {
        const float length = Length();
        if (length != 0.0f)
        {
            x = static_cast<Type>(x / length);
            y = static_cast<Type>(y / length);
        }
        return *this;
    }

    Type x;
    Type y;
};

template <typename Scalar, typename Type, typename = vector2::EnableScalar<Type, Scalar>>
Vector2<Type> operator*(Scalar aScalar, const Vector2<Type>& aVector)
{
    return aVector * aScalar;
}
