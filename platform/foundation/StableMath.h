#pragma once
// Sine, cosine and arc tangent that give the same bits on every build of the game.
//
// The C library's std::sin, std::cos and std::atan2 differ in their last bit between
// libraries (the desktop's glibc, the browser's libc), and a direction one bit apart
// sends a volley elsewhere after a few bounces. These use only additions,
// multiplications and divisions of doubles, which every build rounds alike (the build
// turns off their fusion into multiply-adds), so whatever feeds the game's play gives one
// game everywhere. Accurate to well within a float's precision for the angles a game
// uses (|x| below a few thousand radians).
#include <cmath>

namespace platform::stable {

namespace detail {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
// pi/2 in two parts: the first exact in 33 bits, so k * kHalfPiHigh is exact for the k
// of any angle we take, and the rest.
constexpr double kHalfPiHigh = 1.5707963267341256e+00;
constexpr double kHalfPiLow = 6.0771005065061922e-11;

// sin and cos of r in [-pi/4, pi/4] by their series, far enough for a double.
inline double SinSeries(double r) {
    const double r2 = r * r;
    return r * (1.0 + r2 * (-1.0 / 6 +
                            r2 * (1.0 / 120 +
                                  r2 * (-1.0 / 5040 +
                                        r2 * (1.0 / 362880 + r2 * (-1.0 / 39916800 +
                                                                   r2 * (1.0 / 6227020800.0 +
                                                                         r2 * (-1.0 / 1307674368000.0))))))));
}
inline double CosSeries(double r) {
    const double r2 = r * r;
    return 1.0 + r2 * (-1.0 / 2 +
                       r2 * (1.0 / 24 +
                             r2 * (-1.0 / 720 +
                                   r2 * (1.0 / 40320 + r2 * (-1.0 / 3628800 +
                                                             r2 * (1.0 / 479001600.0 +
                                                                   r2 * (-1.0 / 87178291200.0 +
                                                                         r2 * (1.0 / 20922789888000.0))))))));
}

// x = k * pi/2 + r with r in [-pi/4, pi/4]; the quadrant is k mod 4.
inline int Reduce(double x, double& r) {
    const double k = std::nearbyint(x / kHalfPi);
    r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    return static_cast<int>(static_cast<long long>(k) & 3);
}

// atan of t in [0, 1]: about tan(pi/8) the argument moves to atan((t-1)/(t+1)) + pi/4,
// leaving |u| <= 0.4143, where the series has converged below a double's precision.
inline double AtanUnit(double t) {
    double offset = 0;
    if (t > 0.41421356237309503) {
        t = (t - 1.0) / (t + 1.0);
        offset = kPi / 4;
    }
    const double t2 = t * t;
    double sum = 0;
    for (int n = 41; n >= 3; n -= 2) sum = t2 * (1.0 / n - sum);
    return offset + t * (1.0 - sum);
}

}  // namespace detail

inline double Sin(double x) {
    if (!std::isfinite(x)) return std::nan("");
    double r;
    switch (detail::Reduce(x, r)) {
        case 0:
            return detail::SinSeries(r);
        case 1:
            return detail::CosSeries(r);
        case 2:
            return -detail::SinSeries(r);
        default:
            return -detail::CosSeries(r);
    }
}

inline double Cos(double x) {
    if (!std::isfinite(x)) return std::nan("");
    double r;
    switch (detail::Reduce(x, r)) {
        case 0:
            return detail::CosSeries(r);
        case 1:
            return -detail::SinSeries(r);
        case 2:
            return -detail::CosSeries(r);
        default:
            return detail::SinSeries(r);
    }
}

inline double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::nan("");
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax == 0 && ay == 0) return std::signbit(x) ? std::copysign(detail::kPi, y) : std::copysign(0.0, y);
    // The angle of (ax, ay) in [0, pi/2], from the smaller over the larger.
    double a = ay <= ax ? detail::AtanUnit(ay / ax) : detail::kHalfPi - detail::AtanUnit(ax / ay);
    if (std::signbit(x)) a = detail::kPi - a;
    return std::copysign(a, y);
}

inline float Sin(float x) {
    return static_cast<float>(Sin(static_cast<double>(x)));
}
inline float Cos(float x) {
    return static_cast<float>(Cos(static_cast<double>(x)));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace platform::stable
