#pragma once

#include "platform/forms/form.h"

namespace keldra {

/// This installation's fusion code and master key.
class CodesPage final : public Page {
public:
    explicit CodesPage(Form& host);

private:
    void save();
    void showState();

    Edit& fusionCode_;
    Edit& fusionCodeRepeated_;
    Edit& masterKey_;
    Edit& masterKeyRepeated_;
    Label& state_;
};

} // namespace keldra
