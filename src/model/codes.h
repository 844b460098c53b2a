#pragma once

#include <cstdint>

// The codes that records store. They are plain enums, so that they compare with and assign to a record's fields.
// A stored field can hold any other number as well.

namespace keldra {

/// `Sensor_Channel_Type`, `Kanal_Channel_Type`; the rows of `C_KanalTyp`.
struct ChannelKind {
    enum : std::int32_t {
        Analog = 0,
        Digital = 1,
        Status = 2,
        Modbus = 3,
        Sdi12 = 4,
        Serial = 5,
        Virtual = 6,
    };
};

/// `Sensor_Type`, `Kanal_Sensor_Type`; the rows of `C_PC_Sensor_Typ`, whose spare rows go by their letters.
struct SensorType {
    enum : std::int32_t {
        None = 0,
        SpareA = 1,
        Battery = 2,
        CloudHeight = 3,
        DewPoint = 4,
        Evaporation = 5,
        FreeScale = 6,
        WindSpeed = 7,
        Humidity = 8,
        Current = 9,
        Solar = 10,
        SpareK = 11,
        Frequency = 12,
        SpareM = 13,
        Precipitation = 14,
        SpareO = 15,
        AirPressure = 16,
        PresentWeather = 17,
        WindDirection = 18,
        Radiation = 19,
        Temperature = 20,
        Voltage = 21,
        Visibility = 22,
        Resistance = 23,
        LeafWetness = 24,
        Other = 25,
        State = 26,
    };
};

/// `COM_Protocol`, `Sensor_Protocol`, `Kanal_Protocol`; the rows of `C_Protokoll`.
struct Protocol {
    enum : std::int32_t {
        Snap = 0,
        Nmea = 1,
        Rpt350 = 2,
        Ptb330 = 3,
        Ldwhm12 = 4,
        Ld40 = 5,
        Cl31 = 6,
        Fs11 = 7,
        NimboSdi12 = 8,
        Pluvio1 = 9,
        Pluvio2 = 10,
        X81 = 11,
        Vpf730 = 12,
        Sensor72641 = 13,
        LpmDistrometer = 14,
        NimboDwd = 15,
        Hmp155 = 16,
        Adam4051 = 17,
        SeaBirdSbe37 = 18,
        HmVoltmeter = 19,
        IceSight5433 = 20,
        M7033 = 21,
        VesselWindMonitor = 22,
        ModbusRelay = 23,
        ModbusSensor = 24,
        Sdi12 = 25,
        Unused = 26,
        MobileModem = 27,
        Dac = 28,
        TavRec = 29,
        Pwd = 30,
        Sws = 31,
        LeuzeOd = 32,
    };
};

/// `Kanal_Interface`, `Relay_Interface`.
struct Interface {
    enum : std::int32_t {
        None = 0,
        Com1 = 1,
        Com2 = 2,
        Com3 = 3,
        Com4 = 4,
        Com5 = 5,
        Com6 = 6,
        ModbusTcp = 7,
    };
};

/// `Sensor_Processing`, `Kanal_Processing`; the rows of `C_Verarbeitung`.
struct Processing {
    enum : std::int32_t {
        Sum = 0,
        ScalarAverage = 1,
        VectorAverageDirection = 2,
        VectorAverageSpeed = 3,
        LastValue = 4,
        LastValidValue = 5,
        Maximum = 8,
        Minimum = 9,
        PrecipitationSum = 10,
        CorrectedPrecipitationSum = 11,
        Variance = 12,
        StandardDeviation = 13,
        HarmonicAverage = 14,
        StandardDeviationDirection = 15,
        StandardDeviationSpeed = 16,
        VarianceDirection = 17,
        VarianceSpeed = 18,
        SumAsFlag = 19,
    };
};

/// `Sensor_Formula_Code`, `Formula_Code`; the rows of `C_Formel`.
struct Formula {
    enum : std::int32_t {
        Free = 0,
        DewPointPsychrometer = 1,
        HumidityPsychrometer = 2,
        DewPointHygrometer = 3,
        HumidityFromDewPoint = 4,
        AbsoluteHumidity = 5,
        Qfe = 6,
        Qff = 7,
        Qnh = 8,
        DirectionFromThreeVoltages = 9,
        Variance = 10,
        StandardDeviation = 11,
        PtStbSelector = 12,
        SetNoValue = 13,
        DirectionFromThreeVoltagesN18 = 14,
        RedundantSensor = 15,
        MeteorologicalVisibility = 16,
        HorizontalVisibility = 17,
        RunwayVisualRange = 18,
        StandardDeviationDirection = 19,
        StandardDeviationSpeed = 20,
        VarianceDirection = 21,
        VarianceSpeed = 22,
        DirectionFromSinCos = 23,
        CompassCorrectedDirection = 24,
        DerivedValue = 25,
        VapourPressure = 26,
        WetBulbTemperature = 27,
        SwitchingOutputState = 28,
    };
};

/// `Sensor_Scaling`; the rows of `C_Skalierung`.
struct Scaling {
    enum : std::int32_t {
        Standard = 0,
        Pt100 = 1,
        Pt1000 = 2,
        Polynomial = 3,
        Biral = 4,
        LookupTable1 = 5,
        LookupTable2 = 6,
    };
};

/// `Sensor_Range` of an analogue sensor.
struct AnalogRange {
    enum : std::int32_t {
        None = 0,
        Ohm500 = 1,
        Ohm5000 = 2,
        Volt5Unipolar = 3,
        Volt5Bipolar = 4,
        Millivolt50Bipolar = 5,
        Milliampere20 = 6,
    };
};

/// `Sensor_Range` of a digital or status sensor.
struct DigitalRange {
    enum : std::int32_t { None = 0, Pulse = 1, Frequency = 2, StatusActiveLow = 3, StatusActiveHigh = 4 };
};

/// `Sensor_Wind_Unit`; the rows of `C_Einheit_WG`.
struct WindUnit {
    enum : std::int32_t { None = 0, MetresPerSecond = 1, Knots = 2, KilometresPerHour = 3, MilesPerHour = 4 };
};

/// `Sensor_SDI_Data_Type`.
struct SdiDataType {
    enum : std::int32_t { SingleValue = 0, ValueGroup = 1 };
};

/// `Operating_Mode`.
struct OperatingMode {
    enum : std::int32_t { Standard1Hz = 0, Standard2Hz = 1, Ship1Hz = 2, Ship2Hz = 3 };
};

/// `Transfer_Mode`: all configuration records are transferred, or only the changed ones.
struct TransferMode {
    enum : std::int32_t { Clean = 0, Smart = 1 };
};

/// `WAN_Mode`.
struct WanMode {
    enum : std::int32_t { Off = 0, Ethernet = 1, Mobile = 2 };
};

/// `COM_Data_Bits`.
struct ComDataBits {
    enum : std::int32_t { Seven = 0, Eight = 1 };
};

/// `COM_Stop_Bits`.
struct ComStopBits {
    enum : std::int32_t { One = 0, Two = 1 };
};

/// `COM_Parity`.
struct ComParity {
    enum : std::int32_t { None = 0, Odd = 1, Even = 2 };
};

/// `COM_Norm`.
struct ComNorm {
    enum : std::int32_t { Rs232 = 0, Rs422 = 1, Rs485 = 2 };
};

/// The rows of `g_Baud_Table` that `Baud_Index` and `COM_Baud` are preset to.
struct BaudIndex {
    enum : std::int32_t { Baud38400 = 8, Baud115200 = 10 };
};

/// `Ship_Function`.
struct ShipFunction {
    enum : std::int32_t { OneSensor = 0, TwoSensors = 1 };
};

/// `DAC_Mode`: the logger's own outputs on COM3, or an external module.
struct DacMode {
    enum : std::int32_t { Standard = 0, Com6 = 1 };
};

/// `DAC_Data_Type`; the averages exist for the channels of a wind pair only.
struct DacDataType {
    enum : std::int32_t { Momentary = 0, Average10Minutes = 1, Average2Minutes = 2, Raw = 3 };
};

/// `GPRS_Power`.
struct ModemPower {
    enum : std::int32_t { NotSwitched = -1, SwitchedByRelay1 = 0 };
};

/// `GPRS_Mode`.
struct ModemMode {
    enum : std::int32_t { OnDemand = 0, LeasedLine = 1 };
};

/// `FTP_Security`.
struct FtpSecurity {
    enum : std::int32_t { None = 0, ImplicitTls = 1, ExplicitTls = 2, Sftp = 3 };
};

/// `EMail_Security`.
struct MailSecurity {
    enum : std::int32_t { None = 0, Ssl = 1, Tls = 2 };
};

/// `FTP_Format`, `EMail_Format`; the rows of `C_Export_Format`.
struct ExportFormat {
    enum : std::int32_t { Binary64 = 0, Binary32 = 1, CsvDecimalPoint = 2, CsvDecimalComma = 3 };
};

/// The bits of `Export_Values`.
struct ExportValue {
    enum : std::int32_t { Average = 1, Minimum = 2, Maximum = 4 };
};

/// `MQTT_Mode`: whether momentary values and averages each have their own topic and client identifier.
struct MqttMode {
    enum : std::int32_t { SeparateTopics = 0, CommonTopic = 1 };
};

} // namespace keldra
