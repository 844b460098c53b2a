/*
 * Builds the expected bytes of a record from offsets and values. The writing methods all end in
 * put and can be chained; bytes that are not written keep the filler.
 */
#pragma once

#include "platform/fields.h"

namespace keldra::test {

/// A record's bytes, written by offset so that they owe nothing to the struct under test.
class RecordImage {
public:
    explicit RecordImage(qsizetype size, char filler = 0) : bytes_(size, filler) {}

    // The bytes must fit into the image: four of them put at offset 8 of a 10-byte image would
    // make it 12 bytes long.
    RecordImage& put(int offset, QByteArrayView bytes) {
        bytes_.replace(offset, bytes.size(), bytes);
        return *this;
    }
    RecordImage& fill(int offset, int count, char filler) { return put(offset, QByteArray(count, filler)); }
    // Pads with spaces but does not cut, so a text longer than the width runs into the next field.
    RecordImage& padded(int offset, int width, const QByteArray& text = {}) {
        return put(offset, text.leftJustified(width));
    }
    RecordImage& terminated(int offset, const QByteArray& text = {}) { return put(offset, text + '\0'); }
    RecordImage& ints(int offset, std::int32_t value, int count = 1) { return repeat(offset, Int32(value), count); }
    RecordImage& doubles(int offset, double value, int count = 1) { return repeat(offset, Double(value), count); }

    // The view points into this object and must not outlive it.
    operator QByteArrayView() const { return bytes_; }

private:
    template <Record Field>
    RecordImage& repeat(int offset, Field field, int count) {
        return put(offset, bytesOf(field).toByteArray().repeated(count));
    }

    QByteArray bytes_;
};

template <Record T>
T recordFilledWith(char filler) {
    return recordFrom<T>({}, filler);
}

} // namespace keldra::test
