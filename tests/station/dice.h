#pragma once

#include "platform/fields.h"

#include <random>

namespace keldra::test {

/// Random settings. It uses no distribution of the standard library, as those differ from one library to the next.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}

    int between(int first, int last) { return first + static_cast<int>(engine_() % (last - first + 1)); }
    bool oneIn(int count) { return between(1, count) == 1; }
    int rowOf(const auto& table) { return between(0, static_cast<int>(std::size(table)) - 1); }
    auto oneOf(const auto& table) { return table[rowOf(table)]; }
    int oneOf(std::initializer_list<int> values) { return values.begin()[rowOf(values)]; }
    /// With two decimals.
    double number() { return between(-99'999, 99'999) / 100.0; }

    /// Sets each field to 0 or 1.
    void toss(auto&... flags) { ((flags = between(0, 1)), ...); }

    /// Often as long as it may be, and without blanks at its ends.
    QString text(int longest, QStringView alphabet = u"abcXYZ019 .,;:-_\"'%&(<äÖß°µ€") {
        QString result(oneIn(3) ? longest : between(1, longest), u' ');
        for (QChar& character : result)
            character = oneOf(alphabet);
        for (QChar* end : {&result.front(), &result.back()})
            *end = *end == u' ' ? alphabet.front() : *end;
        return result;
    }

    QString word(int longest) { return text(longest, u"abcdXYZ0189"); }
    QString digits(int count) { return QString::number(engine_()).repeated(count).left(count); }

    QString ipAddress() {
        QString address = "10";
        for (int part = 1; part < 4; ++part)
            address += '.' + QString::number(between(0, 255));
        return address;
    }

    /// Gives each field a text of up to its capacity.
    template <TextField... Fields>
    void write(Fields&... fields) {
        ((fields = textFor(fields)), ...);
    }

private:
    template <std::size_t N>
    QString textFor(const FixedText<N>&) {
        return text(N);
    }
    template <std::size_t N>
    QString textFor(const ZeroText<N>&) {
        return text(N - 1);
    }
    template <std::size_t N>
    QString textFor(const Utf8Text<N>&) {
        return text(N - 1, u"abcXYZ019/_äΩ€温");
    }

    std::mt19937 engine_;
};

} // namespace keldra::test
