#pragma once

namespace keldra {

struct StraightLine {
    double slope = 0;
    double offset = 0;
};

/// The line through (x1, y1) and (x2, y2); both coefficients are 0 when x1 equals x2.
constexpr StraightLine FormelErmitteln(double x1, double x2, double y1, double y2) {
    const double run = x2 - x1;
    if (run == 0)
        return {};
    return {(y2 - y1) / run, (y1 * x2 - y2 * x1) / run};
}

} // namespace keldra
