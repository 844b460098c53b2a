#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// The tab strip of the output pages.
class TCOUT final : public Page {
public:
    explicit TCOUT(Form& host);

    Tabs& tabOut;
};

/// How the logger reaches an IP network, above the tab strip of the communication pages.
class TCKOMM final : public RecordPage<Station_Record> {
public:
    explicit TCKOMM(Form& host);

    /// The box switches on a service that needs IP: it is cleared and disabled while IP is off.
    void needsIp(CheckBox& active) { ipServices_.push_back(&active); }
    /// The control gets the focus when the user turns to its page.
    void focusOnEntry(Control& control) { entryFocus_.push_back(&control); }

    List& cboLanWan;
    Label& lblLanWan;
    Tabs& tabKomm;

private:
    void showIpServices();
    void focusEnteredPage();

    std::vector<CheckBox*> ipServices_;
    std::vector<Control*> entryFocus_;
};

} // namespace keldra
