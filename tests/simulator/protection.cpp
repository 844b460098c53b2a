/*
 * Unpacks the sealed blocks of the protection commands and keeps the codes they bring. Each
 * command goes through the same check of size and seal before a field is read, and one that fails
 * changes no stored code. The stored codes double as the switch: protection is on exactly while
 * they are present.
 */
#include "simulator/protection.h"

#include "simulator/configuration.h"

namespace keldra::test::sim {
namespace {

// Every code travels with the block's random number added.
struct SecurityBlock {
    Int32 random;
    Int32 policy;
    Int64 menuPassword;
    Int64 masterKey;
    Int64 fusionCode;
    UInt32 check;
};

struct CodeBlock {
    Int64 code;
    Int32 random;
    UInt32 check;
};

template <Record Block>
std::optional<Block> intact(QByteArrayView bytes) {
    if (bytes.size() != sizeof(Block) || !isSealed(bytes))
        return std::nullopt;
    return recordFrom<Block>(bytes);
}

std::optional<std::int64_t> codeIn(QByteArrayView bytes) {
    const auto block = intact<CodeBlock>(bytes);
    // A code of 1234 sent with the random number 100 arrives as 1334 and leaves here as 1234.
    return block ? std::optional(block->code - block->random) : std::nullopt;
}

} // namespace

bool Protection::switchOn(QByteArrayView securityBlock) {
    const auto block = intact<SecurityBlock>(securityBlock);
    if (!block)
        return false;
    // The policy is no code and is taken as it comes.
    codes = {block->policy, block->menuPassword - block->random, block->masterKey - block->random,
             block->fusionCode - block->random};
    loggedIn_ = true;
    return true;
}

bool Protection::switchOff(QByteArrayView codeBlock) {
    if (!logIn(codeBlock))
        return false;
    codes.reset();
    loggedIn_ = false;
    return true;
}

bool Protection::logIn(QByteArrayView codeBlock) {
    const auto code = codeIn(codeBlock);
    // With protection off, any intact block is accepted; with it on, only the fusion code is.
    const bool accepted = code && (!codes || code == codes->fusionCode);
    // A refused code also ends an earlier login.
    loggedIn_ = accepted && codes;
    return accepted;
}

bool Protection::setMenuPassword(QByteArrayView codeBlock) {
    const auto code = codeIn(codeBlock);
    if (!code || !codes)
        return false;
    codes->menuPassword = *code;
    return true;
}

} // namespace keldra::test::sim
