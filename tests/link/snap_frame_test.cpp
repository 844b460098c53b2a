/*
 * Tests both directions of the frame format: Build_SNAP() turns a SNAP_Frame into bytes, and
 * Decode_SNAP_Record() finds the next valid frame in a SNAP_Buffer. The buffer is filled piece by
 * piece, loses what cannot belong to a frame and keeps a found frame at its front. The tests run
 * from literal bytes through size limits and damage to floods and noise.
 */
#include "link/snap_frame.h"

#include "support/program_test.h"

namespace keldra::test {
namespace {

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

const SNAP_Frame clockRequest{.destination = 1, .payload = "\x0e"};

// The payload travels backwards, so RESTART is sent from its last letter. The last byte is the sum
// of the bytes after 54, modulo 256: A0 + 21 + 00 + 01 + FF + FF + 0E ends in CE. Fourteen bytes
// are padded with two blanks to 16, while thirteen would need three and get an explicit length,
// 000D, instead.
TEST(SnapFrame, IsBuiltByteForByte) {
    const std::pair<SNAP_Frame, const char*> cases[] = {
        {clockRequest, "54 A0 21 0001 FFFF 0E CE"},
        {{.destination = 1, .ack = Ack::Requested, .payload = hex("00") + "RESTART"},
         "54 A1 28 0001 FFFF 54 52 41 54 53 45 52 00 ED"},
        {{.destination = 1, .payload = hex("0102030405060708090A0B0C0D0E")},
         "54 A0 29 0001 FFFF 20 20 0E0D0C0B0A090807060504030201 71"},
        {{.destination = 1, .payload = hex("0102030405060708090A0B0C0D")},
         "54 A8 2F 0001 FFFF 000D 0D0C0B0A090807060504030201 3E"},
        {{.destination = 0x1234}, "54 A0 20 1234 FFFF 04"},
    };
    for (const auto& [frame, bytes] : cases)
        EXPECT_EQ(Build_SNAP(frame), hex(bytes));
    EXPECT_EQ(Build_SNAP(clockRequest, Edm::Crc16), hex("54 A0 41 0001 FFFF 0E B159"));
}

// The low four bits of the third byte give the size class, with 15 for an explicit length. 30
// bytes go into 32 with two blanks, but 29 would need three and 17 would need fifteen, so they
// keep their exact size.
TEST(SnapFrame, TakesASizeClassOnlyForTwoBlanksOfPaddingAtMost) {
    struct Case {
        int size, ndb, padding;
    };
    for (const auto [size, ndb, padding] : {Case{8, 8, 0},
                                            {9, 15, 0},
                                            {16, 9, 0},
                                            {17, 15, 0},
                                            {29, 15, 0},
                                            {30, 10, 2},
                                            {63, 11, 1},
                                            {126, 12, 2},
                                            {256, 13, 0},
                                            {509, 15, 0},
                                            {510, 14, 2},
                                            {513, 15, 0},
                                            {1025, 15, 0}}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = Build_SNAP({.payload = QByteArray(size, 'x')});
        EXPECT_EQ(bytes[2] & 15, ndb);
        // Start byte, two header bytes, four address bytes and the sum make 8; an explicit length
        // adds 2.
        EXPECT_EQ(bytes.size(), (ndb == 15 ? 10 : 8) + size + padding);
        SNAP_Buffer buffer(bytes);
        // The receiver cannot tell padding from data, so the blanks remain in the decoded payload.
        EXPECT_EQ(Decode_SNAP_Record(buffer).value().payload, QByteArray(size, 'x') + QByteArray(padding, ' '));
    }
}

TEST(SnapFrame, IsFoundBehindGarbageAndOnlyOnceItIsComplete) {
    // The second frame states a length of 0001 where a size class would do; it decodes to the same
    // request.
    for (const QByteArray& frame : {hex("54 A0 41 0001 FFFF 0E B159"), hex("54 A0 2F 0001 FFFF 0001 0E DD")}) {
        // The garbage ends in a start byte, so the decoder has to give up that start and try again
        // at the next byte.
        SNAP_Buffer buffer(hex("13 37 54"));
        for (const char byte : frame) {
            EXPECT_FALSE(Decode_SNAP_Record(buffer));
            buffer.append({&byte, 1});
        }
        EXPECT_EQ(Decode_SNAP_Record(buffer), clockRequest);
        EXPECT_EQ(buffer.bytes(), frame);
    }
}

TEST(SnapFrame, WithAWrongHeaderOrCheckIsSkipped) {
    // From the third entry on the sums are correct, so the header field named beside each one is
    // the sole reason for refusal.
    for (const char* wrong : {
             "54 A0 21 0001 FFFF 0E CF",   // sum
             "54 A0 41 0001 FFFF 0E 59B1", // CRC
             "54 A0 A1 0001 FFFF 0E 4E",   // CMD
             "54 A0 31 0001 FFFF 0E DE",   // EDM
             "54 60 21 0001 FFFF 0E 8E",   // DAB
             "54 B0 21 0001 FFFF 0E DE",   // SAB
             "54 A4 21 0001 FFFF 0E D2",   // PFB
         }) {
        SNAP_Buffer buffer(hex(wrong));
        EXPECT_FALSE(Decode_SNAP_Record(buffer)) << wrong;
        EXPECT_EQ(buffer.bytes(), QByteArray());
        // On the wire the destination FFFF precedes the source 0005, whereas the SNAP_Frame
        // initializer below lists the source first.
        buffer.append(hex(wrong) + hex("54 A2 20 FFFF 0005 C5"));
        EXPECT_EQ(Decode_SNAP_Record(buffer), (SNAP_Frame{5, 0xFFFF, Ack::Positive, {}})) << wrong;
    }
}

TEST(SnapFrame, IsRefusedWithAnyOneBitOfItsDataOrCheckTurned) {
    // The 100 bytes need an explicit length, so the data begin after start byte, header, addresses
    // and length: 1 + 2 + 4 + 2 = 9.
    constexpr int dataAt = 9;
    for (const Edm edm : {Edm::Sum, Edm::Crc16}) {
        const SNAP_Frame frame{.payload = QByteArray(100, '\xc3')};
        const QByteArray intact = Build_SNAP(frame, edm);
        SNAP_Buffer buffer;
        for (int bit = dataAt * 8; bit < intact.size() * 8; ++bit) {
            QByteArray damaged = intact;
            // The remainder is taken before the shift, so this turns bit 0 to 7 of the byte.
            damaged[bit / 8] ^= 1 << bit % 8;
            ASSERT_FALSE(Decode_SNAP_Record(buffer.append(damaged))) << bit;
        }
        EXPECT_EQ(Decode_SNAP_Record(buffer.append(intact)), frame);
    }
}

TEST(SnapFrame, IsFoundBehindAFloodOfFalseHeadersOfWhichNoMoreThanAFrameIsKept) {
    constexpr int longestPayload = 65'535;
    // Each of these headers announces the longest payload, so the decoder has to wait for 65'535
    // more bytes before it can reject one.
    const QByteArray falseHeaders = hex("54 A8 4F FFFF 0001 FFFF").repeated(200);
    std::mt19937 random(1);
    const SNAP_Frame frame{.payload = randomBytes(random, longestPayload)};
    for (const Edm edm : {Edm::Sum, Edm::Crc16}) {
        SNAP_Buffer buffer;
        for (int read = 0; read < 200; ++read)
            ASSERT_FALSE(Decode_SNAP_Record(buffer.append(falseHeaders)));
        // 11 is the overhead of the longest frame: 9 bytes before the data and 2 of CRC.
        EXPECT_LT(buffer.bytes().size(), longestPayload + 11);
        // The last false header needs 65'546 bytes to be judged. It gets its own 9 plus at least
        // 65'545 of the real frame, so it can be rejected at once.
        EXPECT_EQ(Decode_SNAP_Record(buffer.append(Build_SNAP(frame, edm))), frame);
    }
}

TEST(SnapFrame, NoiseYieldsOnlyFramesThatAreInIt) {
    // Random bytes alone would hardly ever get past the header.
    const QByteArray likely = hex("54 54 54 A0 A2 A8 20 21 29 2F 41 4F 00 00 00 FF");
    std::mt19937 random(1);
    int found = 0;
    for (int round = 0; round < 5000; ++round) {
        QByteArray noise = randomBytes(random, random() % 600);
        for (char& byte : noise)
            byte = random() % 8 == 0 ? byte : likely[byte & 15];
        SNAP_Buffer buffer(noise);
        const std::optional<SNAP_Frame> frame = Decode_SNAP_Record(buffer);
        // Bytes may be removed from the front of the buffer only, so what remains is the end of
        // the input.
        ASSERT_TRUE(noise.endsWith(buffer.bytes()));
        if (frame) {
            ++found;
            QByteArray dataField = frame->payload;
            std::ranges::reverse(dataField);
            ASSERT_TRUE(buffer.bytes().startsWith('T') && buffer.bytes().contains(dataField));
        }
    }
    // Without a single hit the checks inside the loop would have tested nothing.
    EXPECT_GT(found, 0);
}

} // namespace
} // namespace keldra::test
