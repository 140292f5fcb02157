/*
 * Measures how far apart two colours look to a given kind of eye. A translucent colour goes
 * through Over first, because Seen ignores alpha; Seen's result goes to Lab, and two Lab results
 * go to DeltaE2000. Colours pass between these steps as gamma-encoded sRGB, and linear light is
 * used only inside Seen and Lab. The functions keep no state.
 */
#pragma once
#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>

// Colour science for the tests of what colour-blind eyes tell apart: the simulation of
// protanopia and deuteranopia (Machado, Oliveira and Fernandes 2009, severity 1, applied in
// linear RGB) and the CIEDE2000 colour difference.
namespace kvorn::test {

// Seen treats whatever is neither Normal nor Protanopia as deuteranopia, so a new value needs its
// own branch there.
enum class Vision { Normal, Protanopia, Deuteranopia };

inline double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double FromLinear(double c) {
    // The matrices can leave the range: pure blue gives a red of -0.204868 under protanopia, which
    // becomes 0.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// The colour as the given eyes see it, in sRGB from 0 to 1.
inline std::array<double, 3> Seen(const QColor& colour, Vision vision) {
    // Each row of both matrices sums to 1 within rounding, so greys stay grey.
    static constexpr double Protan[3][3] = {{0.152286, 1.052583, -0.204868},
                                            {0.114503, 0.786281, 0.099216},
                                            {-0.003882, -0.048116, 1.051998}};
    static constexpr double Deutan[3][3] = {{0.367322, 0.860646, -0.227968},
                                            {0.280085, 0.672501, 0.047413},
                                            {-0.011820, 0.042940, 0.968881}};
    const double rgb[3] = {colour.redF(), colour.greenF(), colour.blueF()};
    if (vision == Vision::Normal) return {rgb[0], rgb[1], rgb[2]};
    const auto& m = vision == Vision::Protanopia ? Protan : Deutan;
    const double lin[3] = {ToLinear(rgb[0]), ToLinear(rgb[1]), ToLinear(rgb[2])};
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = FromLinear(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
    return out;
}

// sRGB (0 to 1) to CIELAB under D65.
inline std::array<double, 3> Lab(const std::array<double, 3>& rgb) {
    const double r = ToLinear(rgb[0]), g = ToLinear(rgb[1]), b = ToLinear(rgb[2]);
    // Dividing by the white point brings white to about 1 on each axis, hence L near 100 and a and
    // b near 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        // The straight piece near zero makes black come out at L = 0: f(0) = 16/116, and 116 *
        // f(0) - 16 = 0.
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double Radians(double degrees) { return degrees * M_PI / 180; }

// CIEDE2000 between two CIELAB colours.
inline double DeltaE2000(const std::array<double, 3>& lab1, const std::array<double, 3>& lab2) {
    const auto [l1, a1, b1] = lab1;
    const auto [l2, a2, b2] = lab2;
    const double cBar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    // Stretches the a axis for dull colours: g is 0.5 at zero chroma and approaches 0 as chroma
    // grows.
    const double g =
        0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    auto hue = [](double b, double a) {
        const double h = std::atan2(b, a) * 180 / M_PI;
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    const double dLp = l2 - l1, dCp = c2p - c1p;
    // A grey has no hue, so the difference stays 0 when either chroma is 0. Otherwise it takes the
    // short way round: from 350 to 10 degrees is -340, which becomes 20.
    double dhp = 0;
    if (c1p * c2p != 0) {
        dhp = h2p - h1p;
        if (dhp > 180) dhp -= 360;
        if (dhp < -180) dhp += 360;
    }
    const double dHp = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2));
    const double lBar = (l1 + l2) / 2, cBarP = (c1p + c2p) / 2;
    // With a grey the plain sum stands, which leaves the other colour's hue. Otherwise the mean
    // lies on the shorter arc: 350 and 10 give (360 - 360) / 2 = 0, not 180.
    double hBar = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180)
            hBar = (h1p + h2p) / 2;
        else if (h1p + h2p < 360)
            hBar = (h1p + h2p + 360) / 2;
        else
            hBar = (h1p + h2p - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hBar - 30)) + 0.24 * std::cos(Radians(2 * hBar)) +
                     0.32 * std::cos(Radians(3 * hBar + 6)) -
                     0.20 * std::cos(Radians(4 * hBar - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double rc =
        2 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    const double sc = 1 + 0.045 * cBarP, sh = 1 + 0.015 * cBarP * t;
    // Couples the chroma and hue differences, mainly for strong blues: dTheta peaks at a mean hue
    // of 275 degrees, and rc grows with chroma.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dLp / sl, 2) + std::pow(dCp / sc, 2) + std::pow(dHp / sh, 2) +
                     rt * (dCp / sc) * (dHp / sh));
}

// A colour drawn with its alpha over `background`, as the eye sees it on the screen.
inline QColor Over(const QColor& colour, const QColor& background) {
    // Blends the encoded sRGB values, not linear light: black at alpha 0.25 over white gives 0.75.
    // The result is opaque, and the background's own alpha is not used.
    const float a = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * a + background.redF() * (1 - a),
                            colour.greenF() * a + background.greenF() * (1 - a),
                            colour.blueF() * a + background.blueF() * (1 - a));
}

}  // namespace kvorn::test
