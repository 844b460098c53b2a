/*
 * Declares the modem page, whose constructor creates the controls and registers all handlers; the
 * view methods then only switch controls that already exist. The pointers below are set while the
 * page is laid out and must not be used before that.
 */
#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// How the logger uses its mobile modem. Read it after the general page: the login follows the station number.
class TCCGPRS final : public RecordPage<Station_Record> {
public:
    explicit TCCGPRS(Form& host);

private:
    // Member pointers to the four access texts of one modem, so that declareAccessRow can serve
    // both modems with the same code.
    struct AccessFields {
        ZeroText<64> GprsBlock::*apn;
        ZeroText<32> GprsBlock::*user;
        ZeroText<16> GprsBlock::*password;
        ZeroText<8> GprsBlock::*pin;
    };

    Frame& declareAccess();
    std::vector<Layout> declareAccessRow(Label& title, const QString& suffix, const AccessFields& fields);
    Frame& declareSupply();
    Frame& declareLeasedLine();
    Layout declareRebootRow();
    TextBox& infoBox(const QString& name, const QString& keyPrefix, const QString& german);

    // Meant for a record just shown, as it may change the selected contact before it calls
    // View_GPRS_Mode.
    void showMode(const GprsBlock& modem);
    void Show_GPRS_Login(int stationNumber);
    void View_GPRS_Mode(bool leasedLine);
    void View_Modem_Switch(bool switched);
    void DataRelay_View(bool shown);

    List* CBMODUS = nullptr;
    List* CBPOWER = nullptr;
    List* CBPINS = nullptr;
    List* CBREBOOT = nullptr;
    Edit* TXTRELAYID = nullptr;
    Edit* TXTLOGIN = nullptr;
    Edit* TXTKEEPALIVE = nullptr;
    Label* pinsLabel_ = nullptr;
    Label* relayIdLabel_ = nullptr;
    std::array<Label*, 2> rebootLabels_{};
};

} // namespace keldra
