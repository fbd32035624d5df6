#pragma once
// The game's two-component vector: Vector2<float> for screen and world positions, offsets and
// directions, Vector2<int> for tile coordinates (x the column, y the row). A plain value.
#include <cmath>

template <typename Type> class Vector2
{
public:
    Vector2() : x(0), y(0) {}

    Vector2(Type aX, Type aY) : x(aX), y(aY) {}

    Vector2 operator+(const Vector2& aOther) const { return Vector2(x + aOther.x, y + aOther.y); }
    Vector2 operator-(const Vector2& aOther) const { return Vector2(x - aOther.x, y - aOther.y); }
    Vector2 operator*(Type aScalar) const { return Vector2(x * aScalar, y * aScalar); }
    Vector2 operator/(Type aScalar) const { return Vector2(x / aScalar, y / aScalar); }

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

    Vector2& operator*=(Type aScalar)
    {
        x *= aScalar;
        y *= aScalar;
        return *this;
    }

    Vector2& operator/=(Type aScalar)
    {
        x /= aScalar;
        y /= aScalar;
        return *this;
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

template <typename Type> Vector2<Type> operator*(Type aScalar, const Vector2<Type>& aVector)
{
    return aVector * aScalar;
}
