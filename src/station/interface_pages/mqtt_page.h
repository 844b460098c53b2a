/*
 * Declares the MQTT page, which keeps hold of just those controls that the mode or the identifier
 * check touches later.
 */
#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

namespace keldra {

/// Where and how often the logger publishes its measured values.
class TCCMQTT final : public RecordPage<Station_Record> {
public:
    explicit TCCMQTT(Form& host);

private:
    Layout declareBroker();
    Layout declareMode();
    Layout declareTopics();
    Layout declareIntervals();
    Edit& clientIdEdit(const QString& name);

    void Update_MQTT_Mode(int mode);
    void warnOfIdenticalClientIds();

    // Bound in the constructor's initialiser list; the pointers below are filled by declareTopics.
    CheckBox& chkAktiv;
    Edit* txtClientIDMomentan = nullptr;
    Edit* txtTopicMomentan = nullptr;
    Edit* txtClientIDMittel = nullptr;
    Frame* averagesFrame_ = nullptr;
};

} // namespace keldra
