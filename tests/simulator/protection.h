#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace keldra::test::sim {

/// A logger's access protection. It knows each code by its CRC-32 only.
class Protection {
public:
    struct Codes {
        std::int32_t policy = 0;
        std::int64_t menuPassword = 0;
        std::int64_t masterKey = 0;
        std::int64_t fusionCode = 0;
    };

    /// Present while the protection is on.
    std::optional<Codes> codes;

    bool isLocked() const { return codes && !loggedIn_; }
    void logOut() { loggedIn_ = false; }

    // Each takes its command's block and answers whether it was accepted.
    bool switchOn(QByteArrayView securityBlock);
    bool switchOff(QByteArrayView codeBlock);
    bool logIn(QByteArrayView codeBlock);
    bool setMenuPassword(QByteArrayView codeBlock);

private:
    bool loggedIn_ = false;
};

} // namespace keldra::test::sim
