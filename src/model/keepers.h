#pragma once

#include "model/aktor_record.h"
#include "model/sensor_record.h"
#include "model/station_record.h"

namespace keldra {

/// Holds a private copy of a record, all zero bytes until the first store. For the window thread only.
template <Record T>
class Keeper {
public:
    void store(const T& record) { kept_ = record; }
    T fetch() const { return kept_; }
    /// Whether the kept copy equals the record in every byte, reserved ones included.
    bool holds(const T& record) const { return sameBytes(kept_, record); }

    /// Fetches the record, lets `edit` change it and stores it back.
    template <std::invocable<T&> Edit>
    void change(Edit edit) {
        T record = fetch();
        edit(record);
        store(record);
    }

private:
    T kept_{};
};

/// The current station, on which every station page and every logger operation works.
inline Keeper<Station_Record> Record_Buffer_Station;
/// The station as last loaded or saved in the station editor; a difference leads to the save question.
inline Keeper<Station_Record> Record_Buffer_Station_Snapshot;
/// The station as it was when the channel sensor window opened, which its cancel button goes back to.
inline Keeper<Station_Record> Record_Buffer_Station_Work;
/// The sensor shown in the sensor editor.
inline Keeper<Sensor_Record> Record_Buffer_Sensor;
/// The relay shown in the relay editor.
inline Keeper<Aktor_Record> Record_Buffer_Aktor;

/// Makes the station the current one, with no changes to save.
inline void Buffer_Station_Record(const Station_Record& station) {
    Record_Buffer_Station_Snapshot.store(station);
    Record_Buffer_Station.store(station);
}

} // namespace keldra
