#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"
#include "sensors/details/decimal_edit.h"

namespace keldra {

/// One of the station's two look-up tables, which all channels share. It is stored sorted by its signals.
class TCSLOOKUP final : public RecordPage<Station_Record> {
public:
    explicit TCSLOOKUP(Form& host);

    /// The table 1 or 2 that `showRecord` and `readRecord` move from now on.
    void setTable(int number);

private:
    struct Row {
        DecimalEdit signal;
        DecimalEdit value;

        void show(double newSignal, double newValue);
        void clear() { show(noLookupPoint, noLookupPoint); }
    };

    void declareRow(int index);
    void showTable(const Station_Record& station);
    void readTable(Station_Record& station) const;
    void erase();

    Label& tableNumber_;
    std::vector<Row> rows_;
    int table_ = 0;
};

} // namespace keldra
