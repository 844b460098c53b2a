#pragma once

#include "platform/fields.h"

namespace keldra {

inline constexpr std::int64_t hashNotSet = -1;

/// The password policy and this installation's codes. A hash is the CRC-32 of its code plus the fingerprint.
struct Security_Parameter_Record {
    Int32 Policy_Flag; ///< 0: the program starts without a login
    Int32 Minimum_Password_Length;
    Int32 Validity_Days;
    Int32 Required_Groups;
    Int32 Maximum_Failed_Logins;
    UInt32 Machine_Fingerprint;
    Int64 Master_Key_Hash = hashNotSet;
    Int64 Fusion_Code_Hash = hashNotSet;
};
static_assert(sizeof(Security_Parameter_Record) == 40 && offsetof(Security_Parameter_Record, Master_Key_Hash) == 24);

/// Filled from the user store; the link only reads it.
inline Security_Parameter_Record Security_Parameter;

} // namespace keldra
