#pragma once

#include "platform/forms/bindings.h"
#include "security/user_store.h"

namespace keldra {

class PolicyPage final : public RecordPage<PasswordPolicy> {
public:
    explicit PolicyPage(Form& host);

    bool hasUnsavedChanges() const { return !sameBytes(entered(), userStore().policy); }
    /// False: the user has been told why not.
    bool save();

private:
    PasswordPolicy entered() const;

    std::vector<Edit*> fields_; // in the order of the rules
    Button* save_ = nullptr;
};

} // namespace keldra
