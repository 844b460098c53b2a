/*
 * Drives windows built from the form layer's controls as a user would and checks what is shown,
 * what the program reads back and which handlers run. The Forms fixture gives each test a new
 * Sample window and a driver that finds controls by name. Calls on the window stand for the
 * program and calls on ui for the user, and many expectations rest on that difference: a choice,
 * tick or page set by the program fires no handler, and a text it stores is not held to the typing
 * limits. Later tests build windows of their own for drawing and height, and the last ones need no
 * window.
 */
#include "platform/forms/bindings.h"
#include "platform/forms/placement.h"
#include "support/program_test.h"
#include "support/window_driver.h"
#include "support/window_faults.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QScrollArea>
#include <QTableView>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The members are made in the order they stand here, after the Window base and before the
// constructor's body. Many tests rely on the names, places and limits given here, and one expects
// this layout to have no faults at all.
class Sample final : public Window {
public:
    explicit Sample(Owner owner = nullptr) : Window(owner, "SAMPLE") { setSize(400, 420); }

    using Window::onCloseRequest;

    Edit& line = edit("line").at(5, 5, 150, 21);
    // Three digits before the point and two after it: 12345.678 typed here ends as 123.67.
    NumberField& number = numberField("number", {3, 2}).at(5, 30, 150, 21);
    IpAddressField& address = ipAddressField("address").at(5, 55, 150, 21);
    // The second item differs from the first in its case and a trailing blank, which the search
    // test needs. Valid indexes are 0 to 2.
    List& choice = list("choice").items({"Nord", "nord ", "Süd"}).at(5, 80, 150, 21);
    Button& press = fixedButton("press", "Press").at(5, 105, 150, 24);
    // The last number of the typed column is its limit: abcd typed there ends as abc.
    Grid& cells = grid("cells", {{Grid::Column::Ticked, "On", 40},
                                 {Grid::Column::Chosen, "Which", 90, 0, {"a", "b"}},
                                 {Grid::Column::Typed, "Name", 90, 3}})
                      .at(5, 135, 390, 140);
    // Both pages must stand before the strip, whose initialiser takes references to them.
    Page first{*this, "FIRST"};
    Page second{*this, "SECOND"};
    Tabs& strip = tabs("strip").at(5, 280, 390, 130).page(first, "One").page(second, "Two");
};

class Forms : public ProgramTest {
protected:
    // The handler reads the index when it fires, not when it is made, so each entry shows what the
    // program would see at that moment, such as chosen2.
    Handler noting(const QString& event) {
        return [this, event] { events << event + QString::number(window.choice.index()); };
    }

    // The window stands before its driver because the driver is built from it and must go first at
    // the end.
    Sample window;
    WindowDriver ui{window};
    QStringList events;
};

TEST_F(Forms, OnlyTheUserFiresAListsHandlersAndClosedUpSeesTheNewIndex) {
    // Index 3 is one past the last item and clears the choice. Of the user's three steps, choosing
    // item 2 fires both handlers, cancelling fires only the closing one with the old index 2, and
    // Up on the closed list moves from 2 to 1 without a closing.
    window.choice.onChosen(noting("chosen")).onClosedUp(noting("closed"));
    EXPECT_EQ(window.choice.index(), NoSelection);
    window.choice.select(1);
    window.choice.select(3);
    EXPECT_EQ(window.choice.index(), NoSelection);
    EXPECT_THAT(events, IsEmpty());

    ui.choose("choice", 2);
    ui.dropDownAndCancel("choice");
    ui.press(Qt::Key_Up);
    EXPECT_THAT(events, ElementsAre("chosen2", "closed2", "closed2", "chosen1"));
}

TEST_F(Forms, ASearchPrefersTheExactItem) {
    // Both of the first two items match when case is ignored, so 1 shows that case decides between
    // them and the trailing blank does not count. Without an exact item case is ignored, also for
    // Ü, but the beginning of an item is not enough.
    EXPECT_EQ(window.choice.find("nord"), 1);
    EXPECT_EQ(window.choice.find("SÜD"), 2);
    EXPECT_EQ(window.choice.find("Nor"), NoSelection);
}

TEST_F(Forms, AClosedListCanBeDeafToKeysAndTheWheel) {
    window.choice.select(0);
    // The focus is put elsewhere first: the wheel over a list without the focus must leave it at
    // 0.
    ui.focus("line");
    ui.turnWheel("choice");
    EXPECT_EQ(window.choice.index(), 0);

    ui.focus("choice");
    // This switch is not a member of the window, so it has to be set back or it would stay off for
    // what runs later. Of the two turns only the second counts, which gives index 1 and not 2.
    MouseWheelEnabled = false;
    ui.turnWheel("choice");
    MouseWheelEnabled = true;
    ui.turnWheel("choice");
    EXPECT_EQ(window.choice.index(), 1);

    // Each of the three inputs would otherwise move the list from 1 to 2: one notch down, the End
    // key, and the first letter of the last item.
    window.choice.onlyByDropDown();
    ui.turnWheel("choice");
    ui.press(Qt::Key_End);
    ui.typeOn("S");
    EXPECT_EQ(window.choice.index(), 1);
}

TEST_F(Forms, LimitsAndFiltersBindTypingAndPastingButNotAStoredText) {
    window.line.maxTyped(3).digitsOnly();
    window.line.setText("too long");
    // With the whole text selected, an accepted character would replace it. The refused x must
    // therefore leave both text and selection alone, so that the digits typed next start from
    // nothing.
    window.line.selectAll();
    ui.focus("line");
    ui.typeOn("x");
    EXPECT_EQ(ui.text("line"), "too long");
    ui.typeOn("1a234");
    EXPECT_EQ(ui.text("line"), "123");

    // The filter has to work before the limit: 9x876 becomes 9876 and is cut to 987. Cutting first
    // would leave 9x8 and end as 98.
    QApplication::clipboard()->setText("9x876");
    ui.type("line", "");
    ui.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui.text("line"), "987");
}

TEST_F(Forms, ARangeTellsWhetherTheNumberFitsAndStopsTypingAtItsTopOnlyWhenAsked) {
    // A range alone only reports: 30 stays in the field and inRange is false. An empty field does
    // not fit either.
    window.line.digitsOnly().range({1, 24});
    const std::pair<QString, bool> fits[] = {{"30", false}, {"24", true}, {"1", true}, {"", false}};
    for (const auto& [typed, inRange] : fits) {
        ui.type("line", typed);
        EXPECT_EQ(ui.text("line"), typed);
        EXPECT_EQ(window.line.inRange(), inRange) << typed.toStdString();
    }

    // From here typing past the top leaves the top itself: 3 is kept, but 30 becomes 24. In 2x5
    // the x is dropped first, so 25 is what gets stopped.
    window.line.stopAtMost();
    const std::pair<QString, QString> stops[] = {{"30", "24"}, {"2x5", "24"}, {"19", "19"}, {"240", "24"}};
    for (const auto& [typed, shown] : stops) {
        ui.type("line", typed);
        EXPECT_EQ(ui.text("line"), shown) << typed.toStdString();
    }
    // The stop binds typing only, so a stored 99 stays and is merely reported as outside the
    // range.
    window.line.setText("99");
    EXPECT_EQ(ui.text("line"), "99");
    EXPECT_FALSE(window.line.inRange());

    // The bound call keeps its own copy of the mask, so the temporary may end here. The stop still
    // applies after the added rule: without decimals the comma adds nothing, 7 and 5 make 75, and
    // 24 remains.
    window.line.typingRule(std::bind_front(&NumberMask::type, NumberMask{2, 0, Sign::Unsigned}));
    ui.type("line", "7,5");
    EXPECT_EQ(ui.text("line"), "24");
}

TEST_F(Forms, ANumberFieldKeepsToItsMask) {
    // A comma counts as the point, and a second point is dropped while its digits go on. A minus
    // typed at any place turns the sign, so two of them cancel out: -4-2 gives 42.00. Nothing
    // typed stays empty, but a lone minus becomes 0.00.
    const std::pair<QString, QString> cases[] = {{"1,5", "1.50"},   {"12345.678", "123.67"}, {"4-2", "-42.00"},
                                                 {"-4-2", "42.00"}, {"1.2.3x", "1.23"},      {"", ""},
                                                 {"-", "0.00"}};
    for (const auto& [typed, left] : cases) {
        ui.type("number", typed);
        // Leaving the field is what fills up the decimals, so the text is compared only after the
        // focus has moved.
        ui.focus("line");
        EXPECT_EQ(ui.text("number"), left) << typed.toStdString();
    }
}

TEST_F(Forms, ANumberThatWasNotEditedKeepsAllItsDigits) {
    // The shown 0.00 has fewer digits than the stored value. Passing through the field must not
    // read that text back, or 0.0004 would turn into 0. A typed 0 is an edit and does replace the
    // value.
    window.number.setValue(0.0004);
    ui.focus("number");
    ui.focus("line");
    EXPECT_EQ(ui.text("number"), "0.00");
    EXPECT_EQ(window.number.value(), 0.0004);
    ui.type("number", "2.5");
    EXPECT_EQ(window.number.value(), 2.5);
    ui.type("number", "0");
    EXPECT_EQ(window.number.value(), 0);
}

// The same eight bytes of room in both encodings, so that one table of cases can serve both.
struct Texts {
    ZeroText<8> ansi;
    Utf8Text<8> utf8;
};

TEST_F(Forms, AStoredTextThatFillsItsFieldKeepsItsLastByteUntilItIsEdited) {
    const auto full = [](QByteArrayView bytes) {
        // The braces clear both fields, so a shorter text such as ABC is followed by zeros. The
        // stored bytes must not exceed eight, as the copy does not check.
        Texts texts{};
        std::copy(bytes.begin(), bytes.end(), texts.ansi.bytes.begin());
        std::copy(bytes.begin(), bytes.end(), texts.utf8.bytes.begin());
        return texts;
    };
    struct Case {
        const char* name;
        QByteArrayView stored;
        QString typed; // empty: left as shown
        QByteArrayView ansi, utf8;
    };
    // An edited text needs one byte for its ending zero, so of ABCDEFGX seven letters are kept. An
    // untouched one is returned with all eight bytes. The last case fills the field with four
    // letters in UTF-8 but eight characters in Windows-1252.
    const Case cases[] = {
        {"full, untouched", "ABCDEFGH", "", "ABCDEFGH", "ABCDEFGH"},
        {"full, edited", "ABCDEFGH", "ABCDEFGX", "ABCDEFG", "ABCDEFG"},
        {"short, untouched", "ABC", "", "ABC", "ABC"},
        {"full of two-byte letters", "\xC3\x84\xC3\x84\xC3\x84\xC3\x84", "", "\xC3\x84\xC3\x84\xC3\x84\xC3\x84",
         "\xC3\x84\xC3\x84\xC3\x84\xC3\x84"},
    };
    for (const Case& c : cases) {
        for (const bool utf8 : {false, true}) {
            // New bindings for each pass tie the line to one field of the record at a time,
            // although the control itself is shared by all passes.
            Bindings<Texts> page;
            if (utf8)
                page.bind(window.line, &Texts::utf8);
            else
                page.bind(window.line, &Texts::ansi);
            Texts record = full(c.stored);
            page.showRecord(record);
            if (!c.typed.isEmpty())
                ui.type("line", c.typed);
            page.readRecord(record);
            const QByteArrayView kept = utf8 ? record.utf8.untilZero() : record.ansi.untilZero();
            EXPECT_EQ(kept.toByteArray(), (utf8 ? c.utf8 : c.ansi).toByteArray())
                << c.name << (utf8 ? " (UTF-8)" : " (Windows-1252)");
        }
    }
}

TEST_F(Forms, AnAddressHasFourPartsUpTo255) {
    EXPECT_EQ(window.address.text(), "0.0.0.0");
    // The longest address stands in the field first, so the typed one has to replace it. In the
    // second part 25 is kept and the 6 refused, since 256 is over 255, and 007 loses its zeros.
    window.address.setText("255.255.255.255");
    ui.type("address", "10.256.007.1");
    EXPECT_EQ(window.address.text(), "10.25.7.1");
}

TEST_F(Forms, RadioButtonsCanAllBeOff) {
    RadioGroup& options = window.radioGroup();
    options.fixedOption("a", "A");
    options.fixedOption("b", "B");
    options.select(1);
    EXPECT_EQ(options.index(), 1);
    // An index beyond the two options clears the choice instead of keeping the last one.
    options.select(7);
    EXPECT_EQ(options.index(), NoSelection);
}

TEST_F(Forms, AGridTakesTicksChoicesAndAnOpenText) {
    int ticks = 0;
    window.cells.onTicked([&] { ++ticks; });
    window.cells.resetRows(30);
    // The click ticks the cell, the program unticks it without a call, and Space ticks it again.
    // That makes two calls and a ticked cell at the end.
    ui.clickCell("cells", 25, 0);
    window.cells.setTicked(25, 0, false);
    ui.press(Qt::Key_Space);
    EXPECT_EQ(ticks, 2); // what the user did, not what the program set
    ui.chooseInCell("cells", 25, 1, "b");
    ui.typeInCell("cells", 25, 2, "abcd");
    EXPECT_TRUE(window.cells.isTicked(25, 0));
    EXPECT_EQ(window.cells.text(25, 1), "b");
    EXPECT_EQ(window.cells.text(25, 2), "abc");
    ui.inspect();

    // The typed cell is still open here. Its text must not be written into the new rows when the
    // focus moves away and the editor closes.
    window.cells.resetRows(30);
    ui.focus("line");
    EXPECT_EQ(window.cells.text(25, 2), "");
}

TEST_F(Forms, ScrollingOverACellThatIsStillOpenDoesNotChangeItsChoice) {
    window.cells.resetRows(30);
    ui.chooseInCell("cells", 0, 1, "a");
    QWidget* openCell = window.widget().focusWidget();
    // If the focus were on the grid itself, the event below would not reach an open cell and the
    // test would prove nothing, so it stops here.
    ASSERT_NE(openCell, &window.cells.widget());
    // An angle delta of -120 is one notch towards the user, which would take a list from a to b.
    QWheelEvent notchDown({}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(openCell, &notchDown);
    EXPECT_EQ(window.cells.text(0, 1), "a");
    EXPECT_FALSE(notchDown.isAccepted()); // so it goes on to the grid
}

TEST_F(Forms, AGridCellThatCutsItsTextShowsItWholeUnderThePointer) {
    window.cells.resetRows(2);
    const QString whole = "a text far too long for a column of ninety pixels";
    window.cells.setText(0, 2, whole);
    window.cells.setText(1, 2, "fits");
    auto& table = dynamic_cast<QTableView&>(window.cells.widget());
    // The cell's rectangle is in the viewport's coordinates, so the event goes to the viewport and
    // not to the table.
    const auto tooltipOver = [&](int row) {
        const QPoint middle = table.visualRect(table.model()->index(row, 2)).center();
        QHelpEvent hovering(QEvent::ToolTip, middle, table.viewport()->mapToGlobal(middle));
        QApplication::sendEvent(table.viewport(), &hovering);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The fitting cell is asked first: the application has one tooltip, and that of the cut text
    // might still be visible.
    EXPECT_EQ(tooltipOver(1), "");
    EXPECT_EQ(tooltipOver(0), whole);
}

TEST_F(Forms, TabsTellWhichPageTheUserLeft) {
    window.strip.onChanged([&](int left, int entered) { events << QString("%1>%2").arg(left).arg(entered); });
    // The program's own change to the second page is not reported, so the user's return from 1 to
    // 0 is the single entry.
    window.strip.select(1);
    ui.page("FIRST");
    EXPECT_THAT(events, ElementsAre("1>0"));
}

TEST_F(Forms, AButtonIsNotEnteredAgainFromItsOwnWait) {
    // The handler clicks its own button while it is still running. If that click got through, it
    // would call itself without end.
    window.press.onClicked([&] {
        events << "pressed";
        ui.click("press");
    });
    ui.click("press");
    EXPECT_EQ(events.size(), 1);
}

TEST_F(Forms, TheFramesCloseButtonAsksTheWindowAndAModalWindowAnswersItsResult) {
    Sample modal(&window);
    // The first request only notes the refusal and leaves the window open. The second finds the
    // list filled and closes with 7, which showModal then returns.
    modal.onCloseRequest([&] { events.isEmpty() ? events.append("refused") : modal.close(7); });
    // The steps must be set up before showModal, which does not return until the dialog is closed.
    windows.whenOpens("SAMPLE", [](WindowDriver& dialog) {
        dialog.closeFrame();
        EXPECT_TRUE(dialog.isOpen());
        dialog.closeFrame();
    });
    EXPECT_EQ(modal.showModal(), 7);
}

TEST_F(Forms, TheInspectionSeesClippedAndOverlappingControls) {
    EXPECT_THAT(faultsOf(window), IsEmpty());
    // Sixty wide letters cannot fit into 150 pixels. The number field, moved to 10, covers the
    // line's lower part from 10 to 26 but ends at 31, clear of the address at 55. The faults are
    // expected in this order.
    window.press.setText(QString(60, u'W'));
    window.number.at(5, 10, 150, 21);
    EXPECT_THAT(faultsOf(window), ElementsAre(HasText("number overlaps line"), HasText("press clips")));
}

TEST_F(Forms, TheInspectionSeesAPictureWithoutTooltipAndAnInputThatTabMisses) {
    window.press.setText({});
    window.press.icon("exit");
    window.line.widget().setFocusPolicy(Qt::ClickFocus);
    EXPECT_THAT(faultsOf(window),
                ElementsAre(HasText("line cannot be reached by Tab"), HasText("press is a picture without a tooltip"),
                            HasText("press is a picture without an accessible name")));
    // One tooltip clears both faults of the picture, so it also serves as the accessible name.
    window.press.setTooltip("Exit");
    EXPECT_THAT(faultsOf(window), ElementsAre(HasText("line cannot be reached by Tab")));
}

/// Fields whose frame the form layer draws, at places that begin between two pixels of the screen at scales such as
/// 125 % and 175 %.
class FramedFields final : public Window {
public:
    FramedFields() : Window(nullptr, "FRAMED") {
        setSize(980, 280);
        for (int row = 0; row < 7; ++row) {
            // The remainder makes the distance between rows 28 or 25, so fields 21 high never
            // touch, while their edges fall on different fractions of a pixel: 41 becomes 51.25 at
            // 125 %.
            const int y = 13 + 27 * row + row % 3;
            ipAddressField(QString("address%1").arg(row)).at(111 + row, y, 134, 20);
            display(QString("a%1").arg(row)).at(818 + row % 2, y, 68, 21);
            fixedLabel(QString("box%1").arg(row)).bordered().at(362 + row % 4, y, 97, 21);
        }
    }
};

/// The sides of the control along which the window shows no line, in its picture at the screen's scale.
QStringList missingSides(const QImage& picture, const QWidget& control) {
    const qreal scale = picture.devicePixelRatio();
    const QRectF place = QRectF(control.mapTo(control.window(), QPointF()), control.size());
    // Rounds outwards to every pixel the control touches. At 125 % a field from 111 to 245 covers
    // 138.75 to 306.25, so its first pixel is 138 and its last 306.
    const QRect onScreen(QPoint(int(std::floor(place.left() * scale)), int(std::floor(place.top() * scale))),
                         QPoint(int(std::ceil(place.right() * scale)) - 1, int(std::ceil(place.bottom() * scale)) - 1));
    const auto dark = [&picture](int x, int y) { return qGray(picture.pixel(x, y)) < 215; };
    // A side has a line where each pixel along it has a dark one within two pixels of the edge.
    const auto lined = [&](bool vertical, int edge, int inward) {
        // Four pixels at either end are left out, so the corners do not decide. A side shorter
        // than nine pixels would leave nothing to look at and count as lined.
        const int first = (vertical ? onScreen.top() : onScreen.left()) + 4;
        const int last = (vertical ? onScreen.bottom() : onScreen.right()) - 4;
        for (int along = first; along <= last; ++along) {
            bool found = false;
            for (int depth = 0; depth < 3 && !found; ++depth)
                found = vertical ? dark(edge + depth * inward, along) : dark(along, edge + depth * inward);
            if (!found)
                return false;
        }
        return true;
    };
    QStringList missing;
    // The last number is the step from the edge into the control, hence -1 at the right and
    // bottom.
    const std::tuple<const char*, bool, int, int> sides[] = {{"left", true, onScreen.left(), 1},
                                                             {"right", true, onScreen.right(), -1},
                                                             {"top", false, onScreen.top(), 1},
                                                             {"bottom", false, onScreen.bottom(), -1}};
    for (const auto& [side, vertical, edge, inward] : sides) {
        if (!lined(vertical, edge, inward))
            missing << control.objectName() + ' ' + side;
    }
    return missing;
}

/// The test runs at 100 % and once more at each of 125, 150, 175 and 200 %.
TEST_F(Forms, FramedFieldsAreDrawnWholeAtEveryScale) {
    FramedFields fields;
    fields.open();
    UT_DOEVENTS();
    // The picture is in pixels of the screen and carries its scale, by which missingSides converts
    // the places of the controls.
    const QImage picture = fields.widget().grab().toImage();
    QStringList missing;
    for (const auto& control : fields.controls())
        missing << missingSides(picture, control->widget());
    EXPECT_THAT(missing, IsEmpty()) << "at a scale of " << picture.devicePixelRatio();
}

/// A window a little higher than the laptop's free area, most of it one frame.
class TallFrame final : public Window {
public:
    explicit TallFrame(int height) : Window(nullptr, "TALL") {
        setSize(400, height);
        setPosition(QPoint(1920, 0));
        // The frame is made first, and the test relies on finding it at the front of the controls.
        // It ends 8 pixels above the window's lower edge.
        frame("box", "Box").at(5, 5, 390, height - 13);
        for (int row = 0; row < 3; ++row)
            edit(QString("inside%1").arg(row)).at(15, 30 + row * 200, 200, 21);
    }
};

/// What is too high by less than a button closes the empty strips between its rows, also inside a frame, and
/// scrolls nothing.
TEST_F(Forms, AWindowALittleTooHighClosesItsGaps) {
    const QRect area = freeAreaAt({1920, 0});
    TallFrame tall(area.height() + 20);
    tall.open();
    UT_DOEVENTS();
    const QWidget& window = tall.widget();
    EXPECT_THAT(window.findChildren<QScrollArea*>(), IsEmpty());
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    const QRect box = tall.controls().front()->widget().geometry();
    EXPECT_LE(box.bottom(), window.height() - 1);
    int lastBottom = box.top() + 16; // below the caption
    for (const auto& control : tall.controls()) {
        if (control->name().startsWith("inside")) {
            const QRect place = control->widget().geometry();
            // Only the gaps may shrink: each field keeps its height, stays in order below the one
            // before and lies within the frame.
            EXPECT_EQ(place.height(), 21);
            EXPECT_GT(place.top(), lastBottom) << control->name().toStdString();
            EXPECT_TRUE(box.contains(place)) << control->name().toStdString();
            lastBottom = place.bottom();
        }
    }
}

TEST(ErrorTail, LogsTheProcedureAndReturns) {
    // Qt takes a plain function as message handler, so the lambda cannot capture and the line has
    // to be static.
    static QString logged;
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) { logged = line; });
    // withErrorTail returns a callable, which the last parentheses run at once. The exception must
    // end inside it, or the earlier message handler would not be put back.
    withErrorTail("SAMPLE_press", [] { throw std::out_of_range("index"); })();
    qInstallMessageHandler(previous);
    EXPECT_THAT(logged, HasText("***  Runtime Error : 1 in KELDRA_Q7_Plt procedure: SAMPLE_press"));
}

TEST(Placement, WindowsStayOnTheDesktop) {
    // The place beside is one past the width, 100 + 130 + 1 = 231, at the same top. Negative
    // results become 0, and with 1199 both coordinates do. Centring gives 100 + (721 - 100) / 2 =
    // 410 rounded down, while the left side would be -135 and becomes 20.
    EXPECT_EQ(positionBeside({100, 50, 130, 720}, 1920), QPoint(231, 50));
    EXPECT_EQ(positionBeside({-300, -5, 130, 720}, 1920), QPoint(0, 0));
    EXPECT_EQ(positionBeside({100, 50, 130, 720}, 1199), QPoint(0, 0));
    EXPECT_EQ(positionCentered({0, 100, 130, 721}, {400, 100}), QPoint(20, 410));
}

TEST(Placement, AFrameIsMovedInsideTheFreeAreaByTheLeastThatBringsItIn) {
    // The area ends before 3286 and 768, so a frame of 400 by 300 can start at 2886 and 468 at
    // most.
    const QRect laptop(1920, 30, 1366, 738);
    const std::pair<QRect, QPoint> cases[] = {
        {{2000, 100, 400, 300}, {2000, 100}}, // inside: stays
        {{3000, 500, 400, 300}, {2886, 468}}, // over the right and bottom edges
        {{1800, 0, 400, 300}, {1920, 30}},    // left of the screen and under the panel
        {{2500, 40, 1500, 900}, {1920, 30}},  // larger than the area: its top left corner
    };
    for (const auto& [frame, kept] : cases)
        EXPECT_EQ(keptInside(frame, laptop), kept) << frame.x() << ", " << frame.y();
}

} // namespace
} // namespace keldra::test
