/*
 * Sends random configuration records to the simulated logger, fetches them back and compares both
 * the bytes and the requests that carried them. A table describes each kind of record, and one
 * loop runs the matching set and get functions through it; channel records are handled separately
 * because they take a channel number. Further tests make the logger refuse, stay silent or answer
 * with a wrong length, and check what is left in the caller's image.
 */
#include "link/record_commands.h"

#include "open_link_test.h"

namespace keldra::test {
namespace {

class RecordCommands : public OpenLinkTest {
protected:
    // Random bytes hold no valid check values, so every record is sealed before it is sent.
    RecordCommands() {
        for (int slot = 0; slot < cfgRecordCount; ++slot)
            sealRecord(sent, slot);
    }

    // Must be declared before the image, whose initializer draws from it. The fixed seed gives the
    // same bytes on every run.
    std::mt19937 random{3};
    Cfg_Image sent = randomRecord<Cfg_Image>(random);
    Cfg_Image received;
};

// The offset is the place of the first part in Cfg_Image, and the parts follow one another there,
// each with the given size.
struct KindCase {
    SetRecords set;
    GetRecords get;
    int setCode, getCode, imageOffset, size, parts = 1;
};

// The rows join up: Open_Collector starts at 1536 and has two parts of 1024, which ends at 3584,
// where NMEA begins. What they leave open, 14464 to 52863, is room for 60 channels of 640 bytes.
constexpr KindCase kindCases[] = {
    {KP_Set_Station, KP_Get_Station, 3, 4, 512, 1024},
    {KP_Set_Open_Collector, KP_Get_Open_Collector, 5, 6, 1536, 1024, 2},
    {KP_Set_NMEA, KP_Get_NMEA, 7, 8, 3584, 1024},
    {KP_Set_DAC, KP_Get_DAC, 11, 12, 4608, 512},
    {KP_Set_NMEA_2, KP_Get_NMEA_2, 19, 20, 52864, 1024},
    {KP_Set_Kunde, KP_Get_Kunde, 25, 26, 0, 512},
    {KP_Set_Export, KP_Get_Export, 29, 30, 5120, 512},
    {KP_Set_GPRS, KP_Get_GPRS, 31, 32, 5632, 512},
    {KP_Set_FTP, KP_Get_FTP, 33, 34, 6144, 640},
    {KP_Set_SMS, KP_Get_SMS, 35, 36, 6784, 512},
    {KP_Set_EMail, KP_Get_EMail, 37, 38, 7296, 1024},
    {KP_Set_Modbus, KP_Get_Modbus, 39, 40, 8320, 1024, 4},
    {KP_Set_SDI, KP_Get_SDI, 41, 42, 12416, 1024, 2},
    {KP_Set_PDP, KP_Get_PDP, 60, 61, 53888, 1024, 3},
    {KP_Set_AUX1, KP_Get_AUX1, 64, 65, 56960, 1024},
    {KP_Set_AUX2, KP_Get_AUX2, 66, 67, 57984, 1024},
};

TEST_F(RecordCommands, CarryEveryRecordThereAndBack) {
    reopen(Transport::Serial); // every byte value must pass the terminal
    for (const KindCase& kind : kindCases) {
        SCOPED_TRACE(kind.setCode);
        ASSERT_TRUE(kind.set(link, sent));
        ASSERT_TRUE(kind.get(link, received));
        // The set requests for all parts come first, then the get requests, which is why a get is
        // found at kind.parts + part.
        ASSERT_EQ(std::ssize(logger.requests), 2 * kind.parts);
        for (int part = 0; part < kind.parts; ++part) {
            // Records with a single part are sent without a part number.
            const QByteArray partByte(kind.parts > 1 ? 1 : 0, char(part));
            const QByteArrayView record = bytesOf(sent).sliced(kind.imageOffset + part * kind.size, kind.size);
            const sim::Request& set = logger.requests[part];
            const sim::Request& get = logger.requests[kind.parts + part];
            EXPECT_EQ(std::tuple(set.command, set.wantsAcknowledgement), std::tuple(kind.setCode, true));
            EXPECT_EQ(std::tuple(get.command, get.wantsAcknowledgement), std::tuple(kind.getCode, false));
            EXPECT_TRUE(bytesEqual(set.data, partByte + record.toByteArray()));
            // The two AUX gets send along the caller's present record, which is still all zeros
            // here.
            EXPECT_EQ(get.data, kind.getCode >= 65 ? QByteArray(1024, 0) : partByte);
        }
        logger.requests.clear();
    }
    for (int channel = 0; channel < 60; ++channel) {
        ASSERT_TRUE(KP_Set_Kanal(link, sent, channel));
        ASSERT_TRUE(KP_Get_Kanal(link, received, channel));
        EXPECT_EQ(logger.requests.back().data, QByteArray(1, char(channel)));
    }
    // AUX2 ends at 57984 + 1024 = 59008, so the comparison takes in everything that was sent.
    EXPECT_TRUE(bytesEqual(logger.configuration.image(), bytesOf(sent).first(59008)));
    EXPECT_TRUE(bytesEqual(bytesOf(received).first(59008), bytesOf(sent).first(59008)));
    // Four bytes for each of 83 records make 332: 23 parts from the table and 60 channels.
    EXPECT_TRUE(
        bytesEqual(bytesOf(KP_Get_CFG_Records_CRC(link).value()).first(332), bytesOf(checkValuesOf(sent)).first(332)));
}

TEST_F(RecordCommands, StopAtThePartThatFails) {
    // Without retries a single fault is enough to make a call fail.
    link.Retries = 0;
    logger.misbehave(fault::refusal(), atRequest(2));
    EXPECT_FALSE(KP_Set_Modbus(link, sent));
    // Two of the four parts were requested; the refusal of the second ends the call.
    EXPECT_EQ(logger.takeCommands(), std::vector(2, 39));

    // Gives the third part known contents, so that a change to it would be noticed.
    received = sent;
    logger.misbehave(fault::silence(), atRequest(3));
    EXPECT_FALSE(KP_Get_PDP(link, received));
    EXPECT_TRUE(bytesEqual(bytesOf(received.PDP2), logger.configuration.record(code::GetPdp, 1)));
    EXPECT_TRUE(recordsEqual(received.PDP3, sent.PDP3));

    logger.requests.clear();
    // Channels run from 0 to 59. Others are refused before anything is sent.
    EXPECT_FALSE(KP_Set_Kanal(link, sent, 60));
    EXPECT_FALSE(KP_Get_Kanal(link, received, -1));
    EXPECT_TRUE(logger.requests.empty());
}

TEST_F(RecordCommands, RefuseAShortRecordAndCutALongOne) {
    Cfg_Image expected = received = sent;
    logger.misbehave(fault::answerWith(QByteArray(1023, 'x')));
    // One byte short of the 1024 needed: the call fails and the image stays as it was.
    EXPECT_FALSE(KP_Get_AUX1(link, received));
    EXPECT_TRUE(bytesEqual(logger.requests.back().data, bytesOf(sent.AX1)));
    EXPECT_TRUE(recordsEqual(received, expected));

    // The six surplus bytes are dropped and must not run into the record that follows.
    logger.misbehave(fault::answerWith(QByteArray(1030, 'x')));
    EXPECT_TRUE(KP_Get_AUX1(link, received));
    assignBytes(expected.AX1, {}, 'x');
    EXPECT_TRUE(recordsEqual(received, expected));

    logger.misbehave(fault::answerWith(QByteArray(125, 'x')));
    EXPECT_FALSE(KP_Get_Identitat(link));
}

} // namespace
} // namespace keldra::test
