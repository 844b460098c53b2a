/*
 * Runs one set of typed tests for both the sensor and the relay library by driving the matching
 * editor window with scripts. The fixture stores a factory definition and an own one, and a test
 * then opens the editor through `inEditor`, types and clicks. It compares the database, the window
 * texts and the messages collected in `user` with what it expects. Answers to questions and
 * scripts for further windows are queued before the click that brings them up.
 */
#include "sensors/library_test.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <Record R>
class BothEditors : public LibraryTest<R> {
protected:
    using LibraryTest<R>::ofSensors;
    // The two windows name their free text field differently, so choosing it here spares the tests
    // a branch on the record type.
    static constexpr auto description = ofSensors ? "TXTBEZEICHNUNG" : "TXTINFO";

    // `factory` and `own` are declared further down but have default initialisers, so both are
    // complete when this body runs.
    BothEditors() {
        store(factory);
        store(own);
    }

    // Starts from the default record, so that comparing whole records also covers the fields that
    // no test touches. `Library<R>::name` and `Library<R>::factory` are pointers to members, which
    // lets one line serve both record types.
    static R definition(const QString& name, const QString& text, int factoryFlag = 0) {
        R record = defaultDefinition<R>();
        record.*Library<R>::name = name;
        record.*Library<R>::factory = factoryFlag;
        if constexpr (ofSensors) {
            record.Sensor_Description = text;
        } else {
            record.Aktor_Info = text;
            // A new relay is saved with command 5, so the expected record must carry it or the
            // comparison after a first save would fail.
            record.Aktor_Command = 5;
        }
        return record;
    }

    // The script is registered first because the copy window opens and runs it while the click is
    // still being handled. Callers can check the result as soon as this returns.
    void copyIn(const WindowDriver& ui, ModalWindows::Script script) {
        this->windows.whenOpens(ofSensors ? "KPSENSORCOPY" : "KPAKTORCOPY", std::move(script));
        ui.click("CMDCOPY");
    }

    // The list of names shows a definition that was added or removed, and the record comparisons
    // show one whose contents changed.
    void expectLibraryUnchanged() {
        EXPECT_THAT(Library<R>::names(), ElementsAre("Factory", "Own"));
        EXPECT_TRUE(recordsEqual(this->stored("Factory"), factory));
        EXPECT_TRUE(recordsEqual(this->stored("Own"), own));
    }

    const R factory = definition("Factory", "from the maker", 1);
    const R own = definition("Own", "mine");
};

using Definitions = testing::Types<Sensor_Record, Aktor_Record>;
TYPED_TEST_SUITE(BothEditors, Definitions);

// The steps share one window and build on each other: a blank name, two taken names, a refused
// copy, and then a name that is free.
TYPED_TEST(BothEditors, SaveANewDefinitionUnderAFreeNameOnly) {
    this->inEditor([&](WindowDriver& ui) {
        this->startNew(ui, "  ");
        ui.type(this->description, "fresh");
        ui.click("CMDSAVE");
        // A name of blanks counts as empty. The save is dropped without a message, and the focus
        // goes to the name field.
        EXPECT_TRUE(ui.find("TXTNAME").hasFocus());
        EXPECT_THAT(this->user.takeMessages(), IsEmpty());

        // Both count as taken: " Own " is compared without its outer blanks, and "ÿFactory" is
        // treated as "Factory".
        for (const QString taken : {" Own ", "ÿFactory"}) {
            ui.type("TXTNAME", taken);
            ui.click("CMDSAVE");
            EXPECT_THAT(this->user.takeMessages(), ElementsAre(HasText("existiert bereits")));
        }
        // The new definition is not stored yet, so there is nothing to copy and a message appears
        // in place of the copy window.
        ui.click("CMDCOPY");
        EXPECT_THAT(this->user.takeMessages(), ElementsAre(HasText("nur gespeicherte")));
        this->expectLibraryUnchanged();

        ui.type("TXTNAME", " New ");
        ui.click("CMDSAVE");
        // A successful save ends the entry of a new definition: the name field and both labels
        // disappear, and the list shows "New" in its sorted place and selected.
        EXPECT_FALSE(ui.isShown("TXTNAME") || ui.isShown("LBLNEU") || ui.isShown("LBLSAVE"));
        EXPECT_THAT(ui.find<List>(this->names).texts(), ElementsAre("Factory", "New", "Own"));
        EXPECT_EQ(ui.text(this->names), "New");
    });
    EXPECT_TRUE(recordsEqual(this->stored("New"), this->definition("New", "fresh")));
}

/// Another PC stores the definition between the editor's read and its save.
TYPED_TEST(BothEditors, AskBeforeSavingOverADefinitionChangedOrDeletedElsewhere) {
    const TypeParam theirs = this->definition("Own", "theirs");
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, "Own");
        store(theirs);
        ui.type(this->description, "mine");
        // Cancel leaves both sides alone: the database keeps their record and the window keeps the
        // typed text, so the user can decide again.
        this->user.willAnswer(Answer::Cancel);
        ui.click("CMDSAVE");
        EXPECT_TRUE(recordsEqual(this->stored("Own"), theirs));
        EXPECT_EQ(ui.text(this->description), "mine");

        // No gives up the typed text and loads the stored record. The two messages below come from
        // the two attempts to save.
        this->user.willAnswer(Answer::No);
        ui.click("CMDSAVE");
        EXPECT_EQ(ui.text(this->description), "theirs");
        EXPECT_THAT(this->user.takeMessages(), ElementsAre(HasText("'Own' wurde"), HasText("'Own' wurde")));

        // Now the record is gone instead of different. The question speaks of the deletion, and No
        // does not bring "Own" back.
        ASSERT_EQ(Library<TypeParam>::erase("Own"), StoreResult::Done);
        ui.type(this->description, "again");
        this->user.willAnswer(Answer::No);
        ui.click("CMDSAVE");
        EXPECT_THAT(this->user.takeMessages(), ElementsAre(HasText("gelöscht")));
    });
    EXPECT_THAT(Library<TypeParam>::names(), ElementsAre("Factory"));
}

/// A character that the code page lacks would be stored as "?".
TYPED_TEST(BothEditors, TakeOnlyANameThatTheCodePageHolds) {
    this->inEditor([&](WindowDriver& ui) {
        // Ż, Ł and ę are dropped as they are typed, while the blank between the words stays, which
        // gives "uraw g".
        this->startNew(ui, "Żuraw Łęg");
        EXPECT_EQ(ui.text("TXTNAME"), "uraw g");
        // Saved first because the copy button works on stored definitions.
        ui.click("CMDSAVE");
        this->copyIn(ui, [](WindowDriver& copy) {
            copy.type("TXTTARGET", "Żuraw Łęg €");
            // The target field filters in the same way, but the code page has the euro sign, so
            // that one stays.
            EXPECT_EQ(copy.text("TXTTARGET"), "uraw g €");
            copy.click("CMDOK");
        });
    });
    EXPECT_THAT(Library<TypeParam>::names(), ElementsAre("Factory", "Own", "uraw g", "uraw g €"));
}

TYPED_TEST(BothEditors, TouchNothingWhileNoDefinitionIsChosen) {
    this->inEditor([&](WindowDriver& ui) {
        const auto pressAll = [&] {
            EXPECT_EQ(ui.text(this->names), "");
            // With Yes waiting, a button that did ask would go ahead and change the library, which
            // the comparison at the end would reveal.
            this->user.willAnswer(Answer::Yes);
            for (const char* button : {"CMDSAVE", "CMDCOPY", "CMDERASE"})
                ui.click(button);
        };
        pressAll();

        ui.choose(this->names, "Factory");
        // "Factory" was chosen before, and after New no button may still act on it.
        ui.click("CMDNEW");
        ui.click("CMDNEW");
        pressAll();

        ui.choose(this->names, "Own");
        this->startNew(ui, "Discarded");
        // "Own" was chosen before New was pressed. The delete must go to the unsaved definition
        // and not fall back to "Own".
        ui.click("CMDERASE");
        pressAll();
    });
    this->expectLibraryUnchanged();
}

TYPED_TEST(BothEditors, DoNotSaveDefaultsOverADefinitionThatCouldNotBeRead) {
    this->inEditor([&](WindowDriver& ui) {
        // The read fails because the files are closed, and they are open again before the save, so
        // a write could succeed. An editor that kept default values under the name "Own" would
        // overwrite the stored record here.
        TRM_Close_Files();
        ui.choose(this->names, "Own");
        ASSERT_EQ(TRM_Open_Files(), StoreResult::Done);
        ui.click("CMDSAVE");
    });
    this->expectLibraryUnchanged();
}

TYPED_TEST(BothEditors, DeleteAfterAskingButProtectFactoryDefinitions) {
    const auto erase = [&](WindowDriver& ui, const QString& name, Answer answer) {
        ui.choose(this->names, name);
        this->user.willAnswer(answer);
        ui.click("CMDERASE");
    };
    this->inEditor([&](WindowDriver& ui) {
        erase(ui, "Own", Answer::No);
        EXPECT_EQ(ui.text(this->description), "mine");
        erase(ui, "Factory", Answer::Yes);
        // The question from the first delete is still in the list, so the last message is the one
        // to check.
        EXPECT_THAT(this->user.takeMessages().last(), HasText("können nicht gelöscht werden"));
        this->expectLibraryUnchanged();

        erase(ui, "Own", Answer::Yes);
        EXPECT_THAT(ui.find<List>(this->names).texts(), ElementsAre("Factory"));
        EXPECT_EQ(ui.text(this->description), "");
    });
    // The extended mode lifts the protection. "Factory" is the one definition left, so the library
    // ends up empty.
    ExtendedMode = true;
    this->inEditor([&](WindowDriver& ui) { erase(ui, "Factory", Answer::Yes); });
    EXPECT_THAT(Library<TypeParam>::names(), IsEmpty());
}

TYPED_TEST(BothEditors, ARowThatOnlyReadsAsANameRefusesSavesAndGoesWithDelete) {
    const DataFile file = this->ofSensors ? DataFile::Sensor : DataFile::Aktor;
    // The key is "Odd" padded with blanks to 33 characters, and the data is a single byte, too
    // short for a record. The name can therefore be listed while the record cannot be read.
    changeAsAnotherProgram(file, {"INSERT INTO records VALUES (CAST(printf('%-33s', 'Odd') AS BLOB), x'00')"});
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, "Odd");
        ui.type(this->description, "typed");
        ui.click("CMDSAVE");
        const QStringList messages = this->user.takeMessages();
        ASSERT_FALSE(messages.isEmpty());
        // A save may raise several messages. The line breaks directly after "Odd" show that the
        // padding of the key is cut off.
        EXPECT_THAT(messages, testing::Each(HasText("Key: Odd\n\n")));
        EXPECT_EQ(Library<TypeParam>::exists("Odd"), Existence::Exists);
        this->user.takeMessages();

        // The row can be deleted although its record is unreadable, so a user can get rid of it
        // from the editor.
        this->user.willAnswer(Answer::Yes);
        ui.click("CMDERASE");
        EXPECT_THAT(ui.find<List>(this->names).texts(), ElementsAre("Factory", "Own"));
    });
    this->user.takeMessages();
    EXPECT_EQ(Library<TypeParam>::exists("Odd"), Existence::Missing);
    this->expectLibraryUnchanged();
}

TYPED_TEST(BothEditors, ADeleteOfADefinitionChangedElsewhereAsksAsASaveDoes) {
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, "Own");
        store(this->definition("Own", "theirs")); // another PC, after the editor read it
        // Yes answers the usual question. No answers a second one, which comes up because the
        // stored record no longer matches what the editor read.
        this->user.willAnswer(Answer::Yes);
        this->user.willAnswer(Answer::No);
        ui.click("CMDERASE");
        const auto asked = HasText("wirklich löschen");
        EXPECT_THAT(this->user.takeMessages(), ElementsAre(asked, HasText("'Own' wurde inzwischen")));
        EXPECT_EQ(ui.text(this->description), "theirs");
        EXPECT_TRUE(recordsEqual(this->stored("Own"), this->definition("Own", "theirs")));

        this->user.willAnswer(Answer::Yes); // now over what it took
        ui.click("CMDERASE");
        // One question is enough now: the No above made the editor load the stored record, so the
        // two match again.
        EXPECT_THAT(this->user.takeMessages(), ElementsAre(asked));
        EXPECT_THAT(Library<TypeParam>::names(), ElementsAre("Factory"));
    });
}

TYPED_TEST(BothEditors, ProtectADefinitionThatAnyFactoryFlagLocks) {
    // The flag is 2 and not the usual 1, so a check for exactly 1 would leave this definition
    // unlocked.
    const TypeParam odd = this->definition("Odd", "from a file", 2);
    store(odd);
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, "Odd");
        EXPECT_FALSE(ui.isEnabled(this->description));
        this->user.willAnswer(Answer::Yes);
        ui.click("CMDERASE");
        EXPECT_THAT(this->user.takeMessages().last(), HasText("können nicht gelöscht werden"));
    });
    EXPECT_TRUE(recordsEqual(this->stored("Odd"), odd));
}

TYPED_TEST(BothEditors, UnlockFactoryDefinitionsInTheExtendedMode) {
    for (const bool extended : {false, true}) {
        ExtendedMode = extended;
        this->inEditor([&](WindowDriver& ui) {
            ui.choose(this->names, "Factory");
            EXPECT_EQ(ui.isEnabled(this->description), extended);
            EXPECT_EQ(ui.isEnabled("CHKWLMASTER"), extended);
            // Saving without an edit must leave the record as it was, whether its fields are
            // locked or not.
            ui.click("CMDSAVE");
            EXPECT_EQ(ui.text(this->names), "Factory");
        });
        this->expectLibraryUnchanged();
    }
}

TYPED_TEST(BothEditors, CopyWhatIsStoredAsADefinitionOfTheUser) {
    // The name has 30 characters, so "Kopie " in front makes 36. The proposal is cut to 32 and
    // loses the last four, "s ..".
    const QString longName = "A name of thirty characters ..";
    store(this->definition(longName, "long", 1));
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, longName);
        this->copyIn(ui, [](WindowDriver& copy) { copy.click("CMDOK"); });
        const QString proposed = "Kopie A name of thirty character";
        // The source has factory flag 1, but the expected copy has 0: outside the extended mode a
        // copy belongs to the user.
        EXPECT_TRUE(recordsEqual(this->stored(proposed), this->definition(proposed, "long")));
        EXPECT_EQ(ui.text(this->names), proposed);

        // The copy is made from the stored record and not from the window. "Own" receives "long",
        // and the unsaved text is gone afterwards.
        ui.type(this->description, "not saved");
        this->copyIn(ui, [&](WindowDriver& copy) {
            copy.type("TXTTARGET", "Own");
            this->user.willAnswer(Answer::Yes);
            copy.click("CMDOK");
        });
        EXPECT_EQ(ui.text(this->description), "long");
    });
    EXPECT_TRUE(recordsEqual(this->stored("Own"), this->definition("Own", "long")));
}

TYPED_TEST(BothEditors, KeepTheCopyWindowOpenWhenTheNameWillNotDo) {
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, "Own");
        this->copyIn(ui, [&](WindowDriver& copy) {
            // One No is enough for three names: the blank one is refused silently, "Own" asks
            // about overwriting, and "Factory" is refused outright. The window stays open after
            // each of them.
            this->user.willAnswer(Answer::No);
            for (const QString name : {" ", "Own", "Factory"}) {
                copy.type("TXTTARGET", name);
                copy.click("CMDOK");
            }
            EXPECT_THAT(this->user.takeMessages(), ElementsAre(HasText("überschreiben"), HasText("Werks")));
            copy.click("CMDCANCEL");
        });
    });
    this->expectLibraryUnchanged();
}

TYPED_TEST(BothEditors, OnlyARelayCopiedInTheExtendedModeStaysAFactoryDefinition) {
    ExtendedMode = true;
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, "Factory");
        this->copyIn(ui, [](WindowDriver& copy) { copy.click("CMDOK"); });
    });
    // A sensor copy gets flag 0 even here, while a relay copy keeps the 1 of its source.
    EXPECT_EQ(this->stored("Kopie Factory").*Library<TypeParam>::factory, this->ofSensors ? 0 : 1);
}

TYPED_TEST(BothEditors, LeaveEverythingAsItWasAfterAFailedWrite) {
    // Writes fail for as long as this object lives, which is the whole test. Reads still work, so
    // "Own" can be chosen.
    const RefusedWrites refused(this->ofSensors ? DataFile::Sensor : DataFile::Aktor);
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, "Own");
        ui.type(this->description, "changed");
        ui.click("CMDSAVE");
        // The failed copy leaves its window open, so the script has to cancel it.
        this->copyIn(ui, [](WindowDriver& copy) {
            copy.click("CMDOK");
            copy.click("CMDCANCEL");
        });
        EXPECT_EQ(ui.text(this->description), "changed");
        // The keeper must go on holding the record as it is stored, not the edit that could not be
        // written.
        EXPECT_TRUE(Library<TypeParam>::keeper.holds(this->own));

        this->startNew(ui, "New");
        ui.click("CMDSAVE");
        // The new definition remains in entry with its name, so the user can try again, and the
        // saving notice is gone.
        EXPECT_TRUE(ui.isShown("LBLNEU") && !ui.isShown("LBLSAVE"));
        EXPECT_EQ(ui.text("TXTNAME"), "New");
    });
    // One message for each refused write: the changed "Own", its copy, and "New".
    EXPECT_EQ(this->user.takeMessages().size(), 3);
}

TYPED_TEST(BothEditors, IgnoreTheUserWhileSaving) {
    this->inEditor([&](WindowDriver& ui) {
        ui.choose(this->names, "Own");
        bool noticeSeen = false;
        // Runs while the save is in progress. `noticeSeen` proves that timing; without it the test
        // would also pass if the callback came too late to disturb anything.
        this->clock.schedule(Milliseconds(100), [&] {
            noticeSeen = ui.isShown("LBLSAVE");
            ui.click("CMDNEW");
            ui.choose(this->names, "Factory");
        });
        ui.click("CMDSAVE");
        EXPECT_TRUE(noticeSeen);
        EXPECT_EQ(ui.text(this->names), "Own");
        EXPECT_EQ(ui.text(this->description), "mine");
    });
}

TYPED_TEST(BothEditors, FinishASaveThatTheUserClosedTheWindowDuring) {
    // Opened by hand because `inEditor` ends with a click on CMDEXIT, and here the window is
    // already closed by then.
    this->windows.whenOpens(this->ofSensors ? "KPSENSOR" : "KPAKTOR", [&](WindowDriver& ui) {
        ui.choose(this->names, "Own");
        ui.type(this->description, "changed");
        this->clock.schedule(Milliseconds(100), [&] { ui.click("CMDEXIT"); });
        ui.click("CMDSAVE");
        EXPECT_FALSE(ui.isOpen());
    });
    (this->ofSensors ? KPSENSOR_SHOW : KPAKTOR_SHOW)(nullptr);
    EXPECT_TRUE(recordsEqual(this->stored("Own"), this->definition("Own", "changed")));
}

TYPED_TEST(BothEditors, ShowAnyStoredBytes) {
    // The fixed seed produces the same records in each run, so a failure can be repeated.
    std::mt19937 random(6);
    constexpr int count = 40;
    for (int index = 0; index < count; ++index) {
        // The first character runs from '0' to 'W' (48 + 39 = 87), which keeps the forty names
        // apart.
        auto record = randomRecord<TypeParam>(random);
        (record.*Library<TypeParam>::name).bytes[0] = static_cast<char>('0' + index); // no name is empty or taken
        // A random number would hardly ever be a real channel kind. The remainder runs through 0
        // to 7, and forty records give each kind five times.
        if constexpr (TestFixture::ofSensors)
            record.Sensor_Channel_Type = index % 8;
        store(record);
    }
    this->inEditor([&](WindowDriver& ui) {
        // The fixture's two definitions are in the list as well, hence 42 entries.
        for (int index = 0; index < count + 2; ++index) {
            ui.choose(this->names, index);
            EXPECT_EQ(ui.find<List>(this->names).index(), index);
        }
    });
}

TYPED_TEST(BothEditors, AreTidyInBothLanguages) {
    const auto inspect = [&](WindowDriver& ui) {
        ui.inspect("empty");
        ui.choose(this->names, "Factory");
        ui.inspect("factory");
        this->copyIn(ui, [](WindowDriver& copy) {
            copy.inspect();
            copy.click("CMDCANCEL");
        });
        this->startNew(ui, "New");
        // Scheduled before the click because the saving state exists only while the save runs.
        this->clock.schedule(Milliseconds(100), [&] { ui.inspect("saving"); });
        ui.click("CMDSAVE");
        // Removed so that the second run, in English, finds the name "New" free again.
        Library<TypeParam>::erase("New");
    };
    this->inEditor(inspect);
    this->folder.useEnglish();
    this->inEditor(inspect);
}

} // namespace
} // namespace keldra::test
