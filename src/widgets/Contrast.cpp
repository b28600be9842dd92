#include "widgets/Contrast.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace blotix {

namespace {

// An sRGB component, 0 to 1, as a share of light.
double linear(double component)
{
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

struct Lab {
    double lightness;
    double a;
    double b;
};

// The colour in CIE L*a*b*, under daylight (D65) as sRGB assumes.
Lab toLab(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    const double r = linear(rgb.redF());
    const double g = linear(rgb.greenF());
    const double b = linear(rgb.blueF());
    // sRGB to XYZ, each over the white point's value.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double Edge = 216.0 / 24389.0;
        return t > Edge ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

}  // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& one, const QColor& other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double colourDifference(const QColor& one, const QColor& other)
{
    const Lab p = toLab(one);
    const Lab q = toLab(other);
    return std::hypot(p.lightness - q.lightness, p.a - q.a, p.b - q.b);
}

}  // namespace blotix
