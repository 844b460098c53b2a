#include "model/record_import.h"

#include "model/database_report.h"
#include "model/record_access.h"
#include "model/stores.h"
#include "platform/files.h"
#include "shell/messages.h"

#include <QFile>

#include <array>
#include <map>
#include <set>

namespace keldra {
namespace {

constexpr Message Msg_Import_Unreadable{
    "Msg_Import_Unreadable", BoxIcon::Error,
    "Die Datei kann nicht gelesen werden, ist unvollständig oder keine Exportdatei dieser Art:"};
constexpr Message Msg_Import_Left_Out{"Msg_Import_Left_Out", BoxIcon::Warning,
                                      "Nicht jeder Datensatz der Datei kann importiert werden:"};
constexpr Message Msg_Import_Nothing{"Msg_Import_Nothing", BoxIcon::Information, "Es wurde kein Datensatz importiert."};
constexpr Message Msg_Import_Incomplete{"Msg_Import_Incomplete", BoxIcon::Warning,
                                        "Nicht alle ausgewählten Datensätze wurden importiert."};

constexpr Message Msg_Import_Unconfirmed{"Msg_Import_Unconfirmed", BoxIcon::Warning,
                                         "Der Server hat nicht jedes Speichern rechtzeitig bestätigt."};
constexpr Message Msg_Import_Stopped{"Msg_Import_Stopped", BoxIcon::Warning, "Der Import wurde abgebrochen."};
constexpr Question Msg_Import_Go_On{"Msg_Import_Go_On", BoxButtons::YesNo,
                                    "Der Datensatz '%1' konnte nicht gespeichert werden.\n\nWollen Sie den Import "
                                    "fortsetzen? Weitere Fehler werden dann nur noch im Bericht am Ende genannt.",
                                    BoxIcon::Warning};

// The lines of the reports, in no box of their own
constexpr Message Msg_Import_Stored{"Msg_Import_Stored", BoxIcon::None, "Gespeicherte Datensätze:"};
constexpr Message Msg_Import_Missing{"Msg_Import_Missing", BoxIcon::None, "Nicht mehr in der Datei"};
constexpr Message Msg_Import_Not_Stored{"Msg_Import_Not_Stored", BoxIcon::None, "Nicht gespeichert"};
constexpr Message Msg_Import_Perhaps_Stored{"Msg_Import_Perhaps_Stored", BoxIcon::None,
                                            "Nicht bestätigt, vielleicht trotzdem gespeichert"};
constexpr Message Msg_Import_Left_Out_Numbers{"Msg_Import_Left_Out_Numbers", BoxIcon::None,
                                              "Ausgelassen (Nummern in der Datei):"};
constexpr Message Msg_Import_No_Name{"Msg_Import_No_Name", BoxIcon::None, "Ohne Namen"};
constexpr Message Msg_Import_Control_Character{"Msg_Import_Control_Character", BoxIcon::None, "Steuerzeichen im Namen"};

/// Far more than any database holds. A larger file is something else, and would block the program for minutes.
constexpr qint64 mostRecords = 100'000;
/// A report names this many records of a kind, and counts the rest.
constexpr qsizetype namedInReport = 10;

/// Why a record of the file cannot be imported. A record is chosen by its name, and stored under it.
enum class Fault { None, Unmarked, NoName, ControlCharacter };

struct SensorImport {
    using Type = Sensor_Record;
    static constexpr DataFile file = DataFile::Sensor;
    static constexpr auto name = &Sensor_Record::Sensor_Name;
    static constexpr auto factory = &Sensor_Record::Sensor_Factory;
    static constexpr auto read = Read_Record_Sensor;
    static constexpr auto write = Write_Record_Sensor;

    static constexpr bool asksToReplace = false;
    static bool isMarked(const Sensor_Record&) { return true; }
    static bool mayReplace(Owner, const QString&) { return true; }
};

struct StationImport {
    using Type = Station_Record;
    static constexpr DataFile file = DataFile::Station;
    static constexpr auto name = &Station_Record::Name;
    static constexpr auto factory = &Station_Record::Factory_Definition;
    static constexpr auto read = Read_Record_Station;
    static constexpr auto write = Write_Record_Station;

    static constexpr bool asksToReplace = true;
    static bool isMarked(const Station_Record& station) { return station.Type_Marker == stationTypeMarker; }
    static bool mayReplace(Owner owner, const QString& name) { return Msg_Ask_Overwrite(owner, name) == Answer::Yes; }
};

/// A zero byte before the last byte of the name, where the text would end; those after it only fill the field.
bool zeroInside(QByteArrayView field) {
    const auto isFiller = [](char byte) { return byte == '\0' || byte == ' ' || byte == '\xFF'; };
    while (!field.isEmpty() && isFiller(field.back()))
        field.chop(1);
    return field.contains('\0');
}

template <typename Kind>
Fault faultOf(const typename Kind::Type& record) {
    if (!Kind::isMarked(record))
        return Fault::Unmarked;
    const QString name = storedName(record.*Kind::name);
    if (name.isEmpty())
        return Fault::NoName; // would be stored nowhere
    const auto isControl = [](QChar character) { return character.category() == QChar::Other_Control; };
    return std::ranges::any_of(name, isControl) || zeroInside((record.*Kind::name).view()) ? Fault::ControlCharacter
                                                                                           : Fault::None;
}

/// A message's text without its full stop, to head a line.
QString asCaption(const Message& message) {
    QString text = message.text();
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

/// A few of many, and how many there are: "1, 2, 3, ...".
class FirstFew {
public:
    void add(const QString& item) {
        if (first_.size() < namedInReport)
            first_ << item;
        ++count_;
    }
    qsizetype count() const { return count_; }
    /// "Label (count): first, few, ..."
    QString line(const QString& label) const {
        return label + " (" + QString::number(count_) + "): " + first_.join(", ") +
               (count_ > first_.size() ? ", ..." : "");
    }

private:
    QStringList first_;
    qsizetype count_ = 0;
};

/// The records of a file that cannot be imported, by their numbers in the file.
class LeftOut {
public:
    void add(Fault fault, int position) { faults_.at(static_cast<std::size_t>(fault)).add(QString::number(position)); }
    bool isEmpty() const {
        return std::ranges::all_of(faults_, [](const FirstFew& records) { return records.count() == 0; });
    }
    qsizetype badlyNamed() const { return of(Fault::NoName).count() + of(Fault::ControlCharacter).count(); }
    /// A heading and a line for each kind of fault.
    QString lines() const {
        QString lines = Msg_Import_Left_Out_Numbers.text();
        for (const auto& [fault, label] : {std::pair{Fault::Unmarked, &Msg_Wrong_STAT_Type},
                                           {Fault::NoName, &Msg_Import_No_Name},
                                           {Fault::ControlCharacter, &Msg_Import_Control_Character}}) {
            if (of(fault).count() > 0)
                lines += u'\n' + of(fault).line(asCaption(*label));
        }
        return lines;
    }

private:
    const FirstFew& of(Fault fault) const { return faults_.at(static_cast<std::size_t>(fault)); }

    std::array<FirstFew, 4> faults_; // by `Fault`; `None` stays empty
};

/// Hands over the records that can be imported, with their positions and the file's number of records, one at a time,
/// and answers those that cannot; nothing when the file could not be read to its end.
template <typename Kind, typename Visit>
std::optional<LeftOut> forEachInFile(const QString& path, Visit visit) {
    constexpr qint64 length = sizeof(typename Kind::Type);
    QFile file;
    if (!openOrdinaryFile(file, path))
        return std::nullopt;
    const qint64 count = file.size() / length;
    if (file.size() % length != 0 || count > mostRecords)
        return std::nullopt;

    LeftOut leftOut;
    for (int position = 1; position <= count; ++position) {
        const QByteArray bytes = file.read(length);
        if (bytes.size() != length)
            return std::nullopt;
        const auto record = recordFrom<typename Kind::Type>(bytes);
        if (const Fault fault = faultOf<Kind>(record); fault != Fault::None)
            leftOut.add(fault, position);
        else
            visit(position, static_cast<int>(count), record);
    }
    return leftOut;
}

template <typename Kind>
std::optional<ImportEntries> list(Owner owner, const QString& path) {
    ImportEntries entries;
    const auto leftOut = forEachInFile<Kind>(path, [&](int position, int, const auto& record) {
        entries.push_back({position, record.*Kind::name});
    });
    // Sensors have no marker, and many a foreign file is a multiple of their length; every station file is.
    if (!leftOut || 2 * leftOut->badlyNamed() > std::ssize(entries) + leftOut->badlyNamed()) {
        Msg_Import_Unreadable(owner, path);
        return std::nullopt;
    }
    if (!leftOut->isEmpty())
        showMessage(owner, Msg_Import_Left_Out.text() + u'\n' + path + "\n\n" + leftOut->lines(),
                    {Msg_Import_Left_Out.icon});
    return entries;
}

enum class Outcome { Stored, Kept, Failed, ToAsk };

/// Whether each stored name that the import met may be replaced: asked once, or known because the import wrote it.
/// What it learns while a batch is watched is forgotten again when that batch is rolled back.
class Replaceable {
public:
    std::optional<bool> of(const QString& name) const {
        const auto known = known_.find(name);
        return known == known_.end() ? std::nullopt : std::optional(known->second);
    }

    void learn(const QString& name, bool may) {
        if (watching_)
            before_.emplace_back(name, of(name));
        known_[name] = may;
    }

    void watch() {
        watching_ = true;
        before_.clear();
    }
    void keep() {
        watching_ = false;
        before_.clear();
    }
    /// Takes back what was learnt since `watch`, latest first.
    void forget() {
        for (auto undo = before_.rbegin(); undo != before_.rend(); ++undo) {
            if (undo->second)
                known_[undo->first] = *undo->second;
            else
                known_.erase(undo->first);
        }
        keep();
    }

private:
    std::map<QString, bool> known_;
    std::vector<std::pair<QString, std::optional<bool>>> before_; ///< each name's earlier answer, in learning order
    bool watching_ = false;
};

/// Without `mayAsk`, a record that the user must be told of or asked for first is `ToAsk`, and nothing is written.
template <typename Kind>
Outcome importRecord(Owner owner, typename Kind::Type record, Replaceable& replaceable, bool mayAsk) {
    const QString name = storedName(record.*Kind::name);
    const auto stored = Kind::read(name);
    if (stored.failed)
        return Outcome::Failed;
    const bool keepsFactoryDefinition = stored && (*stored).*Kind::factory != 0 && record.*Kind::factory == 0;
    const std::optional<bool> known = replaceable.of(name);
    const bool toAsk = keepsFactoryDefinition || (stored && Kind::asksToReplace && !known);
    if (toAsk && !mayAsk)
        return Outcome::ToAsk;
    if (keepsFactoryDefinition) {
        Msg_Factory_Definition(owner, name);
        return Outcome::Kept;
    }
    if (stored) {
        const bool may = known ? *known : Kind::mayReplace(owner, name);
        if (!known)
            replaceable.learn(name, may);
        if (!may)
            return Outcome::Kept;
    }
    if (Kind::write(record) != StoreResult::Done)
        return Outcome::Failed;
    replaceable.learn(name, true);
    return Outcome::Stored;
}

/// What an import did, for its report.
struct Imported {
    std::optional<LeftOut> leftOut; ///< nothing: the file could not be read
    std::set<QString> stored;       ///< by name: a second record of a name replaces the first
    FirstFew notStored;             ///< chosen, and not stored: failed, or not tried after a stop
    std::set<QString> namedNotStored;
    FirstFew unconfirmed; ///< sent, not confirmed, and not found as sent: the server may still store them
    bool stopped = false;
    FirstFew missing; ///< chosen, but not in the file as it is now

    void addNotStored(const QString& name) {
        if (namedNotStored.insert(name).second)
            notStored.add(name);
    }

    /// One box that says it all.
    void report(Owner owner, const QString& path) const {
        const bool failed = notStored.count() > 0;
        const bool unsure = unconfirmed.count() > 0;
        const Message& heading = !leftOut          ? Msg_Import_Unreadable
                                 : stopped         ? Msg_Import_Stopped
                                 : failed          ? Msg_Data_Save_Error
                                 : unsure          ? Msg_Import_Unconfirmed
                                 : stored.empty()  ? Msg_Import_Nothing
                                 : missing.count() ? Msg_Import_Incomplete
                                                   : Msg_Import_OK;
        QStringList parts{heading.text() + (leftOut ? "" : u'\n' + path)};
        QStringList details;
        if (!stored.empty() || failed || unsure)
            details << Msg_Import_Stored.text() + u' ' + QString::number(stored.size());
        if (failed)
            details << notStored.line(Msg_Import_Not_Stored.text());
        if (unsure)
            details << unconfirmed.line(Msg_Import_Perhaps_Stored.text());
        if (missing.count() > 0)
            details << missing.line(Msg_Import_Missing.text());
        if (!details.isEmpty())
            parts << details.join(u'\n');
        if (leftOut && !leftOut->isEmpty())
            parts << leftOut->lines();
        showMessage(owner, parts.join("\n\n"), {heading.icon});
    }
};

/// The import of the chosen records. Into a local file they go in batches, each one write of the disk; a record that
/// needs a question, or fails, ends its batch, and a batch that cannot be committed is imported again record by record,
/// which reports and asks as ever. Its counts are taken only once it is on the disk.
template <typename Kind>
class ChosenImport {
public:
    using Record = typename Kind::Type;

    ChosenImport(Owner owner, const ImportDisplay& display, Imported& imported)
        : owner_(owner), display_(display), imported_(imported) {}

    /// Between two batches, or on a server between two records, the window shows how far the import is, and the user
    /// can stop it.
    void take(int position, int count, Record record) {
        record.*Kind::name = storedName(record.*Kind::name); // as the write stores it
        count_ = count;
        if (!batch_ || !batch_->open() || batch_->due()) {
            settle();
            if (goesOn(position))
                begin();
        }
        if (!batch_ || !batch_->open())
            return alone(record);
        const Outcome outcome = importRecord<Kind>(owner_, record, replaceable_, false);
        if (outcome == Outcome::ToAsk || outcome == Outcome::Failed || batch_->broken()) {
            const bool firstOfBatch = batched_.empty(); // asked for already, as the batch began with it
            settle();
            if (!firstOfBatch)
                goesOn(position);
            return alone(record);
        }
        batched_.push_back({record, outcome, position});
    }

    /// A record that was not chosen. Reading on through many of them can take seconds, which a batch must not hold.
    void pass() {
        if (batch_ && batch_->due())
            settle();
    }

    /// Reads what the server holds of each write that it did not confirm in time, and counts those that it made. One
    /// not found as sent may still come: a server that was stopped makes it when it goes on.
    void finish() {
        settle();
        for (auto& [name, record] : unsure_) {
            if (imported_.stored.contains(name)) // a later record of the name was stored in its place
                continue;
            const auto stored = Kind::read(name);
            if (stored && sameBytes(*stored, record))
                imported_.stored.insert(name);
            else
                imported_.unconfirmed.add(name);
        }
        quiet_.reset();
    }

private:
    struct Batched {
        Record record;
        Outcome outcome;
        int position;
    };

    /// Asks the window whether to go on, as before each record that is written alone; once stopped, it stays so.
    bool goesOn(int position) {
        if (!imported_.stopped && display_.goOn && !display_.goOn(position, count_))
            imported_.stopped = true;
        return !imported_.stopped;
    }

    void begin() {
        batch_.emplace(Kind::file);
        if (batch_->open())
            replaceable_.watch();
    }

    /// Commits the batch and counts its records; where that fails, imports them again one at a time.
    void settle() {
        // A batch that could not begin holds nothing: the records went alone, and what they learnt stays.
        if (!batch_ || !batch_->open())
            return batch_.reset();
        const bool committed = batch_->commit() == StoreResult::Done;
        batch_.reset();
        const std::vector<Batched> batched = std::exchange(batched_, {});
        if (committed) {
            replaceable_.keep();
            for (const Batched& each : batched) {
                if (each.outcome == Outcome::Stored)
                    imported_.stored.insert(storedName(each.record.*Kind::name));
            }
            return;
        }
        replaceable_.forget(); // what the batch wrote is undone
        for (const Batched& each : batched) {
            // The first record was asked for as the batch began; each of the others waits and reports alone now.
            if (&each != &batched.front())
                goesOn(each.position);
            alone(each.record);
        }
    }

    void alone(const Record& record) {
        const QString name = storedName(record.*Kind::name);
        if (imported_.stopped)
            return imported_.addNotStored(name);
        switch (importRecord<Kind>(owner_, record, replaceable_, true)) {
        case Outcome::Stored: imported_.stored.insert(name); break;
        case Outcome::Kept:
        case Outcome::ToAsk: break;
        case Outcome::Failed: failed(name, record); break;
        }
    }

    /// The user is asked once whether to go on; after that, further failures are named only in the report.
    void failed(const QString& name, const Record& record) {
        if (mayStillBeMade(Kind::file, (record.*Kind::name).view().toByteArray()))
            unsure_.emplace_back(name, record);
        else
            imported_.addNotStored(name);
        if (std::exchange(asked_, true))
            return;
        if (Msg_Import_Go_On(owner_, name) == Answer::Yes)
            quiet_.emplace();
        else
            imported_.stopped = true;
    }

    Owner owner_;
    const ImportDisplay& display_;
    Imported& imported_;
    Replaceable replaceable_;
    std::optional<RecordBatch> batch_;
    std::vector<Batched> batched_;
    int count_ = 0; ///< of the records in the file, as the window shows it
    bool asked_ = false;
    std::optional<ReportsInLogOnly> quiet_;
    std::vector<std::pair<QString, Record>> unsure_;
};

template <typename Kind>
void importChosen(Owner owner, const QString& path, const ImportEntries& chosen, const ImportDisplay& display) {
    using Name = decltype(ImportEntry::name.bytes);
    std::set<Name> names;
    for (const ImportEntry& entry : chosen)
        names.insert(entry.name.bytes);

    Imported imported;
    ChosenImport<Kind> import(owner, display, imported);
    std::set<Name> found;
    imported.leftOut = forEachInFile<Kind>(path, [&](int position, int count, const auto& record) {
        const Name& name = (record.*Kind::name).bytes;
        if (!names.contains(name))
            return import.pass();
        found.insert(name);
        import.take(position, count, record);
    });
    import.finish();
    if (imported.leftOut) {
        for (const ImportEntry& entry : chosen) {
            if (found.insert(entry.name.bytes).second) // and named once
                imported.missing.add(storedName(entry.name));
        }
    }
    imported.report(owner, path);
}

} // namespace

std::optional<QString> Import_Select_File(Owner owner, Exchange_Mode mode) {
    if (mode == Exchange_Mode::Stations)
        return UT_OPENFILE_Dialog(owner, {"Station import file", {}, {}, "Station import files (*.KEL)|*.KEL", "KEL"});
    return UT_OPENFILE_Dialog(owner, {"Sensor import file", {}, {}, "Sensor import files (*.SLS)|*.SLS", "SLS"});
}

std::optional<ImportEntries> Load_Lst_Import_File(Owner owner, Exchange_Mode mode, const QString& path) {
    return mode == Exchange_Mode::Stations ? list<StationImport>(owner, path) : list<SensorImport>(owner, path);
}

void Do_Import(Owner owner, Exchange_Mode mode, const QString& path, const ImportEntries& chosen,
               const ImportDisplay& display) {
    if (mode == Exchange_Mode::Stations)
        importChosen<StationImport>(owner, path, chosen, display);
    else
        importChosen<SensorImport>(owner, path, chosen, display);
}

} // namespace keldra
