/*
 * Saves and deletes records that another PC may have changed since they were read, and checks the
 * outcome, the question to the user and what the database then holds. A test reads a record as its
 * base, changes the stored one through a second connection, and then calls the save or delete with
 * that base. Three tests go below the dialogue, to updateIf and eraseIf, whose condition covers a
 * change that comes after the look-up. The whole suite runs on both engines.
 */
#include "model/engine_test.h"

#include <future>
#include <thread>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Two PCs on one database: this one read the records, the other changes them through a connection of its own.
class SavesOver : public EngineTest {
protected:
    Station_Record mast() {
        Station_Record station = stationNamed("Mast");
        station.Station_Number = 7;
        station.Link_Address = 8;
        return station;
    }

    // What an editor holds: the name and the record as read. It has to be taken before the other
    // PC writes, or the change would already be part of the base.
    StoredBase<Station_Record> readMast() { return {"Mast", Read_Record_Station("Mast").value()}; }

    // A new connection for each call, which ends with the statement that uses it.
    static SecondConnection otherPc() { return SecondConnection(DataFile::Station); }
};

INSTANTIATE_TEST_SUITE_P(, SavesOver, bothEngines, testing::PrintToStringParamName());

TEST_P(SavesOver, AStationChangedElsewhereIsOverwrittenDeletedOrTakenOnlyAsTheUserChooses) {
    struct Case {
        bool erase;
        Answer answer;
        Saved outcome;
        // Whether this PC's save or delete took effect, as opposed to the other PC's record
        // staying.
        bool mineDone;
    };
    // The answers mean the same for a save and a delete: Yes goes through with it, No takes the
    // stored record, Cancel leaves things as they are.
    for (const auto& [erase, answer, outcome, mineDone] : {Case{false, Answer::Yes, Saved::Written, true},
                                                           {false, Answer::No, Saved::TakeStored, false},
                                                           {false, Answer::Cancel, Saved::Declined, false},
                                                           {true, Answer::Yes, Saved::Written, true},
                                                           {true, Answer::No, Saved::TakeStored, false},
                                                           {true, Answer::Cancel, Saved::Declined, false}}) {
        // Puts the record back to 7 and 8, whatever the turn before left.
        store(mast());
        const StoredBase<Station_Record> base = readMast();
        Station_Record theirs = *base.record;
        // The two PCs change different fields, so a mixture would show: theirs is 7 and 222, mine
        // 111 and 8, and one of them must be stored whole.
        theirs.Link_Address = 222;
        otherPc().write(bytesOf(theirs));
        Station_Record mine = *base.record;
        mine.Station_Number = 111;

        // Set beforehand, because the question comes up during the call.
        user.willAnswer(answer);
        const SavedOver<Station_Record> result =
            erase ? eraseStationOver(nullptr, "Mast", base) : saveStationOver(nullptr, mine, base);

        EXPECT_EQ(result.outcome, outcome) << erase;
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("'Mast' wurde inzwischen")));
        const auto stored = Read_Record_Station("Mast");
        if (erase && mineDone) {
            EXPECT_FALSE(stored);
        } else {
            EXPECT_TRUE(recordsEqual(stored.value(), mineDone ? mine : theirs)) << erase;
        }
        // The stored record comes back with the result, so the editor can show it without another
        // read.
        if (outcome == Saved::TakeStored) {
            EXPECT_TRUE(recordsEqual(result.stored.value(), theirs));
        }
    }
    // Unchanged, or already deleted elsewhere, it is erased without a question.
    store(mast());
    EXPECT_EQ(eraseStationOver(nullptr, "Mast", readMast()).outcome, Saved::Written);
    // The record is gone by now, so the base is made from mast() and not read.
    EXPECT_EQ(eraseStationOver(nullptr, "Mast", {"Mast", mast()}).outcome, Saved::Written);
    EXPECT_THAT(user.takeMessages(), IsEmpty());
    EXPECT_THAT(Read_List_Station(), IsEmpty());
}

TEST_P(SavesOver, TheDeleteItselfErasesOnlyTheRecordThatWasLookedUp) {
    store(aktorNamed("Horn"));
    // The bytes from the look-up, out of date as soon as the other PC writes.
    const QByteArray looked = storedBytes(DataFile::Aktor, "Horn");
    Aktor_Record theirs = aktorNamed("Horn");
    theirs.Aktor_Register = 40;
    SecondConnection(DataFile::Aktor).write(bytesOf(theirs));

    const QByteArray key = looked.first(RecordKeyLength);
    // The delete compares the whole record and not only the key. As the stored one now has
    // register 40, it matches nothing, which counts as NotFound.
    EXPECT_EQ(TRM_RUN(RecordOp::Delete, DataFile::Aktor, [&](RecordFile& file) { return file.eraseIf(key, looked); }),
              StoreResult::NotFound);
    EXPECT_TRUE(recordsEqual(Read_Record_Aktor("Horn").value(), theirs));
}

TEST_P(SavesOver, ADeleteThatWaitsForAChangeElsewhereErasesNothingOnceTheChangeIsMade) {
    store(aktorNamed("Horn"));
    const QByteArray looked = storedBytes(DataFile::Aktor, "Horn");
    Aktor_Record theirs = aktorNamed("Horn");
    theirs.Aktor_Register = 40;
    // The other PC's save holds the row while the delete comes, and ends well within the wait for a locked row.
    std::promise<void> changing;
    std::thread otherPc([&] {
        SecondConnection other(DataFile::Aktor);
        other.run("BEGIN");
        other.update(bytesOf(theirs));
        // Signalled after the update, so the delete cannot come before the row is held.
        changing.set_value();
        // Time for the delete to arrive and wait for the lock before the change is committed.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.run("COMMIT");
    });
    changing.get_future().wait();
    const QByteArray key = looked.first(RecordKeyLength);
    // Having waited, the delete must judge the row as committed. If it went by what it saw before
    // the wait, it would erase the other PC's change.
    const StoreResult erased =
        TRM_RUN(RecordOp::Delete, DataFile::Aktor, [&](RecordFile& file) { return file.eraseIf(key, looked); });
    otherPc.join();

    EXPECT_EQ(erased, StoreResult::NotFound);
    EXPECT_TRUE(recordsEqual(Read_Record_Aktor("Horn").value(), theirs));
}

TEST_P(SavesOver, AStationThatNobodyChangedIsWrittenWithoutAQuestionAndAgainAfterItsOwnSave) {
    store(mast());
    StoredBase<Station_Record> base = readMast();
    for (const int number : {111, 112}) {
        Station_Record mine = *base.record;
        mine.Station_Number = number;
        EXPECT_EQ(saveStationOver(nullptr, mine, base).outcome, Saved::Written);
        EXPECT_EQ(Read_Record_Station("Mast")->Station_Number, number);
        // After a save the editor's base is what it wrote. With the old base, the second turn
        // would find 111 where it expects 7 and ask about its own change.
        base.record = mine;
    }
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

TEST_P(SavesOver, AStationRenamedElsewhereIsStoredAgainOnlyWhenTheUserSaysSo) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        store(mast());
        const StoredBase<Station_Record> base = readMast();
        Station_Record renamed = *base.record;
        renamed.Name = "Mast-2";
        // A rename is a write under the new name and an erase of the old one, so the save finds no
        // "Mast".
        otherPc().write(bytesOf(renamed));
        otherPc().erase("Mast");
        Station_Record mine = *base.record;
        mine.Station_Number = 111;

        user.willAnswer(answer);
        // No is a plain Declined here, not TakeStored, since there is no stored record left to
        // take.
        EXPECT_EQ(saveStationOver(nullptr, mine, base).outcome,
                  answer == Answer::Yes ? Saved::Written : Saved::Declined);

        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("'Mast' wurde inzwischen")));
        const QStringList expected = answer == Answer::Yes ? QStringList{"Mast", "Mast-2"} : QStringList{"Mast-2"};
        EXPECT_EQ(Read_List_Station(), expected);
        // Otherwise the second turn would start with the first one's renamed record.
        otherPc().erase("Mast-2");
    }
}

TEST_P(SavesOver, ANewNameThatAnotherPcStoredMeanwhileIsNotOverwrittenUnasked) {
    const Sensor_Record theirs = sensorNamed("Pt100");
    SecondConnection(DataFile::Sensor).write(bytesOf(theirs));
    Sensor_Record mine = sensorNamed("Pt100");
    mine.Sensor_Decimals = 3;

    user.willAnswer(Answer::Cancel);
    // A base without a record stands for a new one, so a record found under that name has to be
    // another PC's.
    EXPECT_EQ(saveSensorOver(nullptr, mine, {"Pt100", std::nullopt}).outcome, Saved::Declined);
    EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Pt100").value(), theirs));

    user.willAnswer(Answer::Yes);
    EXPECT_EQ(saveSensorOver(nullptr, mine, {"Pt100", std::nullopt}).outcome, Saved::Written);
    EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Pt100").value(), mine));
    // One question for each of the two saves.
    EXPECT_EQ(user.takeMessages().size(), 2);
}

TEST_P(SavesOver, TheUpdateItselfWritesOnlyOverTheRecordThatWasLookedUp) {
    store(aktorNamed("Horn"));
    const QByteArray looked = storedBytes(DataFile::Aktor, "Horn");
    Aktor_Record theirs = aktorNamed("Horn");
    theirs.Aktor_Register = 40;
    SecondConnection(DataFile::Aktor).write(bytesOf(theirs));
    Aktor_Record mine = aktorNamed("Horn");
    mine.Aktor_Register = 41;
    const QByteArray mineBytes = bytesOf(mine).toByteArray();

    // Three states meet here: the one looked up, theirs with register 40 and mine with 41. The
    // update expects the first and finds the second, so it writes nothing.
    EXPECT_EQ(
        TRM_RUN(RecordOp::Update, DataFile::Aktor, [&](RecordFile& file) { return file.updateIf(mineBytes, looked); }),
        StoreResult::NotFound);
    EXPECT_TRUE(recordsEqual(Read_Record_Aktor("Horn").value(), theirs));
    // NotFound is an ordinary answer to the caller and brings up no message.
    EXPECT_THAT(user.takeMessages(), IsEmpty());
}

} // namespace
} // namespace keldra::test
