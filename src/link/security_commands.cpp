#include "link/security_commands.h"

#include "link/exchange.h"
#include "shell/crc32.h"

#include <QRandomGenerator>

// A code travels as its CRC-32 plus a random number R, which the block carries too.

namespace keldra {
namespace {

struct SecurityBlock {
    Int32 R;
    Int32 policyFlag;
    Number<std::uint64_t> menuPassword;
    Number<std::uint64_t> masterKey;
    Number<std::uint64_t> fusionCode;
};
static_assert(sizeof(SecurityBlock) == 32);

struct CodeBlock {
    Number<std::uint64_t> code;
    Int32 R;
};
static_assert(sizeof(CodeBlock) == 12);

std::int32_t drawR() {
    constexpr int bound = 1'000'000;
    return QRandomGenerator::global()->bounded(bound);
}

std::uint64_t crcOfCode(const QString& code) {
    return UT_CRC32(toAnsi(code));
}

std::uint64_t crcInHash(std::uint64_t hash, const Security_Parameter_Record& security) {
    return hash - security.Machine_Fingerprint;
}

/// Every block is closed by the CRC-32 of its bytes.
Reply sendBlock(KPKommunikationsStruktur& link, const Command& command, QByteArrayView block) {
    return sendRefusable(link, command, block.toByteArray().append(bytesOf(UInt32(UT_CRC32(block)))));
}

Reply sendCode(KPKommunikationsStruktur& link, const Command& command, std::uint64_t crc) {
    const std::int32_t R = drawR();
    return sendBlock(link, command, bytesOf(CodeBlock{R + crc, R}));
}

} // namespace

Reply switchProtectionOn(KPKommunikationsStruktur& link, const Security_Parameter_Record& security,
                         const QString& menuPassword) {
    const std::int32_t R = drawR();
    const SecurityBlock block{.R = R,
                              .policyFlag = security.Policy_Flag,
                              .menuPassword = R + crcOfCode(trimBlanks(menuPassword)),
                              .masterKey = R + crcInHash(security.Master_Key_Hash, security),
                              .fusionCode = R + crcInHash(security.Fusion_Code_Hash, security)};
    return sendBlock(link, command::Set_Security, bytesOf(block));
}

bool KP_Set_Security(KPKommunikationsStruktur& link, const Security_Parameter_Record& security,
                     const QString& menuPassword) {
    return switchProtectionOn(link, security, menuPassword) == Reply::Confirmed;
}

bool KP_Set_FusionsCode(KPKommunikationsStruktur& link, const Security_Parameter_Record& security) {
    return sendCode(link, command::Set_FusionsCode, crcInHash(security.Fusion_Code_Hash, security)) == Reply::Confirmed;
}

bool KP_Set_Operator_Password(KPKommunikationsStruktur& link, const QString& menuPassword) {
    return sendCode(link, command::Set_Operator_Password, crcOfCode(menuPassword)) == Reply::Confirmed;
}

Reply switchProtectionOff(KPKommunikationsStruktur& link, const QString& fusionCode) {
    return sendCode(link, command::Reset_Security, crcOfCode(trimBlanks(fusionCode)));
}

bool KP_Reset_Security(KPKommunikationsStruktur& link, const QString& fusionCode) {
    return switchProtectionOff(link, fusionCode) == Reply::Confirmed;
}

int KP_Get_Critical_Error(KPKommunikationsStruktur& link) {
    const std::optional<QByteArray> answer = exchange(link, command::Get_Critical_Error);
    if (!answer)
        return loggerState::noAnswer;
    const std::optional<int> code = errorCodeIn(*answer);
    if (!code)
        return loggerState::unknownAnswer;
    return *code == 0 ? loggerState::noError : *code;
}

OpeningCheck KP_Hallo_Login(KPKommunikationsStruktur& link, const Security_Parameter_Record& security) {
    switch (const int state = KP_Get_Critical_Error(link)) {
    case loggerState::unknownAnswer: return {.stateUnreadable = true};
    case loggerState::noError: return {};
    case loggerState::protectionActive:
        return {.stopCode = KP_Set_FusionsCode(link, security) ? 0 : loggerState::fusionCodeRefused,
                .securityActive = true};
    default: return {.stopCode = state};
    }
}

} // namespace keldra
