#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace keldra {

/// The standard CRC-32 (ISO-HDLC) of configuration records and password hashes.
std::uint32_t UT_CRC32(QByteArrayView bytes);

} // namespace keldra
