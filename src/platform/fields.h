#pragma once

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

// The field types of stored and transmitted records. All are byte-aligned, so a struct of them has no padding and is
// its own file and wire format. All start as zero bytes.

namespace keldra {

/// A little-endian number at any address. It reads and assigns like a plain `T`.
template <typename T>
class Number {
public:
    using Value = T;

    constexpr Number() = default;
    constexpr Number(T value) : bytes_(swappedIfBigEndian(std::bit_cast<Raw>(value))) {}

    constexpr T value() const { return std::bit_cast<T>(swappedIfBigEndian(bytes_)); }
    constexpr operator T() const { return value(); }

private:
    using Raw = std::array<std::uint8_t, sizeof(T)>;

    static constexpr Raw swappedIfBigEndian(Raw bytes) {
        if constexpr (std::endian::native == std::endian::big)
            std::reverse(bytes.begin(), bytes.end());
        return bytes;
    }

    Raw bytes_{};
};

using UInt8 = Number<std::uint8_t>;
using Int16 = Number<std::int16_t>;
using UInt16 = Number<std::uint16_t>;
using Int32 = Number<std::int32_t>;
using UInt32 = Number<std::uint32_t>;
using Int64 = Number<std::int64_t>;
using Float = Number<float>;
using Double = Number<double>;

/// `N` bytes that are no text in their own right, such as a scrambled password.
template <std::size_t N>
struct Bytes {
    static constexpr qsizetype width = N;

    std::array<char, N> bytes{};

    QByteArrayView view() const { return {bytes.data(), width}; }
    /// The bytes before the first zero byte, or all of them.
    QByteArrayView untilZero() const {
        return {bytes.data(), std::find(bytes.begin(), bytes.end(), 0) - bytes.begin()};
    }

    /// Copies what fits and sets the rest to `filler`.
    void assign(QByteArrayView source, char filler = 0) { std::fill(copyIn(source, width), bytes.end(), filler); }
    /// Copies what fits before a zero byte. The bytes behind that stay as they are: they count in check values.
    void assignTerminated(QByteArrayView source) { *copyIn(source, width - 1) = 0; }

    bool operator==(const Bytes&) const = default;

private:
    auto copyIn(QByteArrayView source, qsizetype limit) {
        return std::copy_n(source.begin(), std::min(source.size(), limit), bytes.begin());
    }
};

/// Bytes without a meaning here. They are stored and sent as they are.
template <std::size_t N>
using Reserved = Bytes<N>;

/// Windows-1252 text of exactly `N` bytes, filled with blanks.
template <std::size_t N>
struct FixedText : Bytes<N> {
    /// The text up to any zero byte, without its trailing blanks.
    QString text() const { return trimTrailingBlanks(fromAnsi(this->untilZero())); }

    FixedText& operator=(const QString& text) {
        this->assign(toAnsi(text), ' ');
        return *this;
    }
};

/// Windows-1252 text of at most `N` - 1 characters and a zero byte.
template <std::size_t N>
struct ZeroText : Bytes<N> {
    QString text() const { return fromAnsi(this->untilZero()); }

    ZeroText& operator=(const QString& text) {
        this->assignTerminated(toAnsi(text));
        return *this;
    }
};

/// UTF-8 text of at most `N` - 1 bytes and a zero byte; a longer one is cut between characters.
template <std::size_t N>
struct Utf8Text : Bytes<N> {
    QString text() const { return QString::fromUtf8(this->untilZero()); }

    Utf8Text& operator=(const QString& text) {
        this->assignTerminated(toUtf8(text, N - 1));
        return *this;
    }
};

template <typename T>
concept TextField = requires(T field, const QString& text) {
    { field.text() } -> std::same_as<QString>;
    field = text;
};

/// A field, an array of fields or a struct of them.
template <typename T>
concept Record = std::is_trivially_copyable_v<T> && alignof(T) == 1;

template <Record T>
QByteArrayView bytesOf(const T& record) {
    return {reinterpret_cast<const char*>(&record), sizeof(T)};
}

template <Record T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Overwrites the record with as many of the bytes as fit, and its rest with `filler`.
template <Record T>
void assignBytes(T& record, QByteArrayView bytes, char filler = 0) {
    char* const begin = reinterpret_cast<char*>(&record);
    std::fill(std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), sizeof(T)), begin), begin + sizeof(T),
              filler);
}

template <Record T>
T recordFrom(QByteArrayView bytes, char filler = 0) {
    T record;
    assignBytes(record, bytes, filler);
    return record;
}

/// Whether a number that came from a record can index the table.
template <typename Table>
constexpr bool isIndexOf(const Table& table, std::int64_t index) {
    return index >= 0 && index < static_cast<std::int64_t>(std::size(table));
}

/// The table's entry at an index that came from a record, if there is one.
template <typename Table>
constexpr std::optional<typename Table::value_type> entryAt(const Table& table, std::int64_t index) {
    if (!isIndexOf(table, index))
        return std::nullopt;
    return table[index];
}

/// The index of the table's first entry that equals the value, or -1.
template <typename Table, typename Value>
constexpr int indexOf(const Table& table, const Value& value) {
    const auto found = std::find(std::begin(table), std::end(table), value);
    return found == std::end(table) ? -1 : static_cast<int>(found - std::begin(table));
}

} // namespace keldra
