#pragma once

#include "model/keepers.h"
#include "model/stores.h"
#include "shell/messages.h"
#include "shell/program.h"

namespace keldra {

/// What the sensor library and the relay library have in common, by the record of their definitions.
template <Record R>
struct Library;

template <>
struct Library<Sensor_Record> {
    static constexpr auto name = &Sensor_Record::Sensor_Name;
    static constexpr auto factory = &Sensor_Record::Sensor_Factory;
    static constexpr auto& keeper = Record_Buffer_Sensor;
    static constexpr auto init = Init_Sensor;
    static constexpr auto read = Read_Record_Sensor;
    static constexpr auto write = Write_Record_Sensor;
    static constexpr auto saveOver = saveSensorOver;
    static constexpr auto erase = Erase_Record_Sensor;
    static constexpr auto eraseOver = eraseSensorOver;
    static constexpr auto exists = Exist_Record_Sensor;
    static constexpr auto names = Read_List_Sensor;
    static constexpr auto& nameIsTaken = Msg_SensorExists;
    static constexpr auto copyWindow = "KPSENSORCOPY";
    static constexpr auto copyCaption = "Datensatz kopieren";
    static constexpr bool extendedModeCopiesFactoryFlag = false;
};

template <>
struct Library<Aktor_Record> {
    static constexpr auto name = &Aktor_Record::Aktor_Name;
    static constexpr auto factory = &Aktor_Record::Aktor_Factory;
    static constexpr auto& keeper = Record_Buffer_Aktor;
    static constexpr auto init = Init_Aktor;
    static constexpr auto read = Read_Record_Aktor;
    static constexpr auto write = Write_Record_Aktor;
    static constexpr auto saveOver = saveAktorOver;
    static constexpr auto erase = Erase_Record_Aktor;
    static constexpr auto eraseOver = eraseAktorOver;
    static constexpr auto exists = Exist_Record_Aktor;
    static constexpr auto names = Read_List_Aktor;
    static constexpr auto& nameIsTaken = Msg_AktorExists;
    static constexpr auto copyWindow = "KPAKTORCOPY";
    static constexpr auto copyCaption = "Modbus Relais kopieren";
    static constexpr bool extendedModeCopiesFactoryFlag = true;
};

inline constexpr int definitionNameLength = decltype(Sensor_Record::Sensor_Name)::width;

template <Record R>
R defaultDefinition() {
    R definition;
    Library<R>::init(definition);
    return definition;
}

/// The name under which the definition is stored, which can be shorter than the one it was given.
template <Record R>
QString nameOf(const R& definition) {
    return storedName(definition.*Library<R>::name);
}

/// Factory definitions can be changed in the extended mode only.
template <Record R>
bool isLocked(const R& definition) {
    return definition.*Library<R>::factory != 0 && !ExtendedMode;
}

/// Stores the definition under a new name, and asks before it replaces another. Answers the copy if it was written.
template <Record R>
std::optional<R> copyDefinition(Owner owner, R definition, const QString& newName) {
    definition.*Library<R>::name = trimBlanks(newName);
    if (!(ExtendedMode && Library<R>::extendedModeCopiesFactoryFlag))
        definition.*Library<R>::factory = 0;
    const QString name = nameOf(definition);
    if (name.isEmpty())
        return std::nullopt;

    const Fetched<R> target = Library<R>::read(name);
    if (target && isLocked(*target)) {
        Msg_Factory_Definition(owner, name);
        return std::nullopt;
    }
    if (target.failed || (target && Msg_Ask_Overwrite(owner, name) != Answer::Yes))
        return std::nullopt;
    return Library<R>::write(definition) == StoreResult::Done ? std::optional(definition) : std::nullopt;
}

} // namespace keldra
