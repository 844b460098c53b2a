#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// The settings of a channel that its sensor does not bring along. It shows and reads back only those that the
/// channel's kind and sensor type have.
class TCSSTANDARD final : public RecordPage<Station_Record> {
public:
    /// `portProtocols` are the protocols of COM1 to COM6.
    TCSSTANDARD(Form& host, int slot, const PerComPort<int>& portProtocols);

private:
    using Condition = bool (*)(const Station_Record& station, int slot);

    template <typename C, typename Field>
    C& bindWhen(Condition applies, C& control, PerChannel<Field> Station_Record::*field);
    void showWhen(Condition applies, std::vector<Control*> controls);

    void declareOffset();
    void declareRadiation();
    void declareVectorPartner();
    void declareInterface(const PerComPort<int>& portProtocols);
    void declareBusAddresses();
    void declareProtocol();
    Label& rowLabel(const char* key, const char* german, int y);
    void Set_MB_Interface();

    int slot_;
    List* interface_ = nullptr;
    std::vector<Control*> modbusTcpControls_;
};

} // namespace keldra
