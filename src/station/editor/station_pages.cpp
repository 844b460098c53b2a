/*
 * Moves the current station between Record_Buffer_Station and the pages of the editor. show()
 * hands one fetched copy to the pages that take a record and lets the others fill themselves;
 * read() goes the opposite way, partly inside a change of the buffered record. Between the two, a
 * change of tab stores the pages being left through leaveTab() and refills the entered ones
 * through enterTab(), so that their lists follow edits made elsewhere. ShipView_Enable(), called
 * back by the general page, switches between ship and standard operation.
 */
#include "station/editor/station_pages.h"

#include "model/keepers.h"
#include "sensors/details/details_window.h"

namespace keldra {

StationPages::StationPages(Form& editor, Tabs& tabs) : editor_(editor), tabs_(tabs) {
    // The pages go in before the callback is attached, so building the strip runs neither
    // leaveTab() nor enterTab().
    addTabs();
    tabs_.onChanged([this](int left, int entered) {
        tabs_.setFocus();
        // Storing comes before refilling: what enterTab() lists may depend on what the left page
        // still holds.
        leaveTab(left);
        enterTab(entered);
    });

    communication.needsIp(ntp.chkNTPaktiv);
    communication.needsIp(ftp.chkFTPaktiv);
    communication.focusOnEntry(exportFormat.grdExport.cells);
    communication.focusOnEntry(valueNames.grdDatensatz.cells);
}

// The order of the pages is a contract: the Tab enumeration and the topic tables in helpContext()
// are indexed with the position in the strip. The ship page is the eighth, so it has index 7,
// which is both Tab::Ship and the place of topic 1180. A page that is inserted or moved has to be
// followed in both.
void StationPages::addTabs() {
    tabs_.page(general, "Allgemein ")
        .page(interfaces, " Schnittstellen ")
        .page(channels1To40, " Messkanäle  1...40 ")
        .page(channels41To60, " Messkanäle  41...60 ")
        .page(wind, " Winddaten ")
        .page(outputs, " Ausgänge ")
        .page(communication, " IP-Kommunikation ")
        .page(ship, " Schiff ");
    outputs.tabOut.page(switching, "Schaltkanal ")
        .page(relays, " Modbus Relais ")
        .page(nmea.page(NmeaPart::One), " NMEA Teil 1 ")
        .page(nmea.page(NmeaPart::Two), " NMEA Teil 2 ")
        .page(nmea.page(NmeaPart::Three), " NMEA Teil 3 ")
        .page(dac, " DAC ");
    communication.tabKomm.page(modem, "Mobilfunk ")
        .page(ntp, " NTP ")
        .page(ftp, " FTP ")
        .page(eMail, " EMail ")
        .page(exportFormat, " Export Format  FTP / EMail ")
        .page(mqtt, " MQTT ")
        .page(httpsPost, " HTTPS Post ")
        .page(valueNames, " Datensatz MQTT /HTTPS Post ")
        .page(sms, " SMS ");
}

void StationPages::show(bool stationProtected) {
    const Station_Record station = Record_Buffer_Station.fetch();
    // Has to precede the pages, because ShipView_Enable() tests the flag set here before it
    // discards any data.
    Lock_Unlock_Controls(stationProtected);

    channels1To40.SetKanal_Liste(); // before the general page, which may mark some of the labels
    channels41To60.SetKanal_Liste();
    general.showRecord(station);
    interfaces.showRecord(station);
    channels1To40.showRecord(station);
    channels41To60.showRecord(station);
    wind.showRecord(station);
    relays.showRecord(station); // after the interfaces, whose protocols it lists

    modem.showRecord(station);
    ntp.showRecord(station);
    ftp.showRecord(station);
    communication.showRecord(station); // after NTP and FTP, which it may switch off
    eMail.showRecord(station);
    sms.showRecord(station);
    mqtt.showRecord(station);
    httpsPost.showRecord(station);
    exportFormat.Show_Export_Page();
    valueNames.Show_MQTT_Datensatz();

    switching.showFirstChannel();
    dac.Show_DAC_Page();
    nmea.Show_NMEA_Pages();
    ship.Show_Ship_Page();

    // The DAC page makes the same call through its callback; here option and mode come from the
    // fetched record.
    interfaces.Set_DAC_Enable(station.DAC_Block.DAC_Option != 0, station.DAC_Block.DAC_Mode);
}

void StationPages::read() {
    switching.READ_OC();

    Record_Buffer_Station.change([this](Station_Record& station) {
        general.readRecord(station);
        interfaces.readRecord(station);
        wind.readRecord(station);
        relays.readRecord(station);

        communication.readRecord(station);
        modem.readRecord(station); // after the general page, for the station number
        ntp.readRecord(station);
        ftp.readRecord(station);
        eMail.readRecord(station);
        sms.readRecord(station);
        mqtt.readRecord(station);
        httpsPost.readRecord(station);
    });

    // These pages are given no record to write into, so they are read outside the change above.
    dac.Read_Tem_DAC();
    exportFormat.Read_Export_Page();
    valueNames.Read_MQTT_Datensatz();
    nmea.Read_Tem_NMEA();
    ship.Read_Tem_Schiff();

    // Stays last, so that a text which one of the reads above put into OC_Text does not remain in
    // the buffered station.
    Record_Buffer_Station.change([](Station_Record& station) {
        for (int channel = 0; channel < switchingChannelCount; ++channel)
            switchingChannel(station, channel).OC_Text = QString();
    });
}

CheckResult StationPages::checkConfiguration(Station_Record& station) {
    const ListedChannels listed{.nmea = nmea.listedChannels(),
                                .ship = ship.listedChannels(),
                                .dac = dac.listedChannels(),
                                .wind = wind.listedChannels()};
    const CheckResult result = Check_Configuration(&editor_, station, listed);
    if (result == CheckResult::Passed)
        interfaces.showPortPower(station);
    return result;
}

// The pages behind these tabs list the station's channels, so they are filled anew on every visit.
void StationPages::enterTab(int tab) {
    if (tab == Outputs) {
        switching.SHOW_OC();
        nmea.Show_NMEA_Pages();
        dac.Show_DAC_Page();
        // leaveTab() has no counterpart for the relays; their entries reach the station through
        // relays.readRecord() in read().
        relays.Show_Aktor_Liste();
    } else if (tab == Communication) {
        exportFormat.Show_Export_Page();
        valueNames.Show_MQTT_Datensatz();
    } else if (tab == Ship) {
        ship.Show_Ship_Page();
    }
}

// Without this the next enterTab() would refill the pages from the buffer and lose what the user
// had entered. It also means that leaving a tab can overwrite a station that was put into the
// buffer while the tab was open.
void StationPages::leaveTab(int tab) {
    if (tab == Outputs) {
        switching.READ_OC();
        dac.Read_Tem_DAC();
        nmea.Read_Tem_NMEA();
    } else if (tab == Communication) {
        exportFormat.Read_Export_Page();
        valueNames.Read_MQTT_Datensatz();
    } else if (tab == Ship) {
        ship.Read_Tem_Schiff();
    }
}

void StationPages::ShipView_Enable(bool shipMode, bool windVane) {
    switching.setShipNoticeVisible(shipMode);
    ship.setStandardNoticeVisible(!shipMode);
    // For a protected station only the two notices change; its data, the enabling of the ship page
    // and the wind vane marks stay as they are.
    if (Station_Protected)
        return;

    if (shipMode) {
        // Each mode discards the data of the other: ship mode resets OC1_Block, standard mode
        // erases the ship data. SHOW_OC() follows the reset, so that the page does not keep the
        // old values and store them again.
        Record_Buffer_Station.change([](Station_Record& station) { Init_Relais_Record(station.OC1_Block); });
        switching.SHOW_OC();
    } else {
        ship.Erase_Ship_Data();
    }
    ship.setEnabled(shipMode);
    // Outside ship mode this passes false even with a wind vane chosen.
    channels1To40.markWindVaneChannels(shipMode && windVane);
}

void StationPages::showDetails(Owner channelPage) {
    KPDETAILS_SHOW(channelPage, interfaces.protocols());
}

// The strips themselves stay enabled, so that every page of a protected station can be looked at.
void StationPages::Lock_Unlock_Controls(bool locked) {
    Station_Protected = locked;
    // The two inner strips are pages of the editor and hosts of pages themselves. They are skipped
    // as pages, but the pages inside them are locked when their own host has its turn.
    for (const Form* host : std::initializer_list<const Form*>{&editor_, &outputs, &communication}) {
        for (Page* page : host->pages())
            page->setEnabled(!locked || page == &outputs || page == &communication);
    }
    // The list sits beside the inner strip, on a page that stays enabled, so it needs a lock of
    // its own.
    communication.cboLanWan.setEnabled(!locked);
}

int StationPages::helpContext() {
    // The two zeros only hold the places of the outputs and communication tabs, which the switch
    // below answers from their inner strips.
    constexpr std::array byTab{1010, 1030, 1040, 1050, 1060, 0, 0, 1180};
    constexpr std::array byOutputPage{1110, 1120, 1130, 1140, 1150, 1160};
    constexpr std::array byCommunicationPage{1210, 1220, 1230};

    std::optional<int> topic;
    switch (tabs_.index()) {
    case Outputs: topic = entryAt(byOutputPage, outputs.tabOut.index()); break;
    case Communication: topic = entryAt(byCommunicationPage, communication.tabKomm.index()); break;
    default: topic = entryAt(byTab, tabs_.index());
    }
    // A page without an entry keeps the topic of the last call. If F1 on the FTP page (index 2)
    // gave 1230, F1 on the EMail page (index 3, past the end of the table) gives 1230 again.
    return Station_Help_Context = topic.value_or(Station_Help_Context);
}

} // namespace keldra
