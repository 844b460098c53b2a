#pragma once

#include "station/channel_pages/channel_page.h"
#include "station/channel_pages/ship_page.h"
#include "station/channel_pages/wind_page.h"
#include "station/editor/general_page.h"
#include "station/editor/tab_strips.h"
#include "station/interface_pages/email_page.h"
#include "station/interface_pages/export_page.h"
#include "station/interface_pages/ftp_page.h"
#include "station/interface_pages/https_post_page.h"
#include "station/interface_pages/interface_page.h"
#include "station/interface_pages/modem_page.h"
#include "station/interface_pages/mqtt_page.h"
#include "station/interface_pages/ntp_page.h"
#include "station/interface_pages/sms_page.h"
#include "station/interface_pages/value_names_page.h"
#include "station/output_pages/dac_page.h"
#include "station/output_pages/nmea_pages.h"
#include "station/output_pages/relay_page.h"
#include "station/output_pages/switching_page.h"
#include "transfer/configuration_check.h"

namespace keldra {

/// The pages of the station editor, and the order in which the current station moves into them and back.
class StationPages {
public:
    StationPages(Form& editor, Tabs& tabs);

    /// Fills every page from the current station. The pages of a protected station take no input.
    void show(bool stationProtected);
    /// Stores what the pages hold into the current station.
    void read();
    /// `Check_Configuration` of the station that was just read, against the lists as they stand on the pages.
    [[nodiscard]] CheckResult checkConfiguration(Station_Record& station);

    /// The help topic of the page in front, for an F1 that no page answered itself.
    int helpContext();

private:
    enum Tab { General, Interfaces, Channels1To40, Channels41To60, Wind, Outputs, Communication, Ship };

    void addTabs();
    void Lock_Unlock_Controls(bool locked);
    void ShipView_Enable(bool shipMode, bool windVane);
    void showDetails(Owner channelPage);
    void leaveTab(int tab);
    void enterTab(int tab);

    Form& editor_;
    Tabs& tabs_;
    bool Station_Protected = false;
    int Station_Help_Context = 0;

public:
    TCCALLGEMEIN general{editor_, [this](bool shipMode, bool windVane) { ShipView_Enable(shipMode, windVane); }};

    TCINTERFACE interfaces{editor_};
    TMWIND wind{editor_};
    TMMESSEN channels1To40{editor_, TMMESSEN::Channels::From1To40, wind, [this](Owner page) { showDetails(page); }};
    TMMESSEN channels41To60{editor_, TMMESSEN::Channels::From41To60, wind, [this](Owner page) { showDetails(page); }};

    TCOUT outputs{editor_};
    TMOC1 switching{outputs};
    TMAKTOR relays{outputs, [this] { return interfaces.protocols(); }};
    TMDAC dac{outputs, [this](bool active, int mode) { interfaces.Set_DAC_Enable(active, mode); }};
    NmeaPages nmea{outputs, [this] { return interfaces.protocols(); }};

    TMSCHIFF ship{editor_};

    TCKOMM communication{editor_};
    TCCGPRS modem{communication};
    TCCNTP ntp{communication};
    TCCFTP ftp{communication};
    TCCEMAIL eMail{communication};
    TCCEXPORT exportFormat{communication};
    TCCMQTT mqtt{communication};
    TCCHTTPSPOST httpsPost{communication};
    TCCMHPSATZ valueNames{communication};
    TCCSMS sms{communication};
};

} // namespace keldra
