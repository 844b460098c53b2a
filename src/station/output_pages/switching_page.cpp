/*
 * Builds the page for the station's logic switching channels and moves one channel at a time
 * between the controls and `Record_Buffer_Station`. The constructor declares the controls and
 * binds them to members of `OC_Entry`; from then on `entry_` carries the values both ways.
 * `SHOW_OC` notes the shown channel in the station record, and `READ_OC` writes to the channel
 * noted there, not to the one the list has selected. A change of channel therefore has to read
 * first and show afterwards.
 */
#include "station/output_pages/switching_page.h"

#include "model/keepers.h"
#include "shell/language.h"
#include "shell/messages.h"

namespace keldra {
namespace {

constexpr int timeDigits = 2;
constexpr int largestHourOfDay = 24;
constexpr int largestDelayHour = 99;
constexpr int largestMinuteOrSecond = 59;
constexpr int timeColumnStep = 30;
constexpr int timeFieldWidth = 26;
constexpr int limitDecimals = 2;

// An index outside 0 to `switchingChannelCount` - 1, such as that of a list without a selection,
// falls back to the first channel, so that the result can be used as an index without a further
// check.
int channelOrFirst(int index) {
    return index >= 0 && index < switchingChannelCount ? index : 0;
}

// The channels that have a relay carry its number as well: with the German texts, number 1 gives
// "Schaltkanal 1   (Relais 1)", while a number above `relaySwitchingChannelCount` gives the plain
// channel text.
QStringList channelTexts(const QString& channel, const QString& relay) {
    QStringList texts;
    for (int number = 1; number <= switchingChannelCount; ++number) {
        texts << channel + u' ' + QString::number(number);
        if (number <= relaySwitchingChannelCount)
            texts.back() += "   (" + relay + u' ' + QString::number(number) + u')';
    }
    return texts;
}

// Replaces the typed character rather than refusing it: "," becomes "." and anything else passes
// unchanged, so a limit can be typed with either decimal separator.
std::optional<QChar> commaAsPoint(const QString&, QChar typed) {
    return typed == u',' ? u'.' : typed;
}

} // namespace

TMOC1::TMOC1(Form& host) : Page(host, "TMOC1") {
    setHelpContext(1104);
    entry_.bind(fixedCheckBox("Active", "aktiv").at(336, 9, 56, 21).hidden().disabled(), &OC_Entry::OC_Active);
    iconButton("Erase", "clear")
        .at(874, 494, 80, 46)
        .tooltip("TT_Erase_OC", "Alle Logik-Kanäle löschen")
        .onClicked([this] { erase(); });
    channel_ = &list("Channel")
                    .at(111, 9, 200, 21)
                    .items(channelTexts(text("Kanal", "Schaltkanal"), text("Relais", "Relais")))
                    .onChosen([this] { channelChosen(); });
    label("Label6", "Schaltkanal:").at(20, 9, 81, 20);

    declareTimeControl();
    declareErrorMonitoring();
    declareRangeMonitoring();
    shipNotice_ =
        &label("lblInfo", "Betriebsart Schiff:   Die beiden Kanäle 1 & 2 (Relais) können nicht genutzt werden!")
             .at(20, 516, 777, 20)
             .font(10, Weight::Bold)
             .centered()
             .hidden();
}

void TMOC1::declareTimeControl() {
    // `index` numbers the label from 1 and the time fields from 0, so each row needs its own.
    const auto timeRow = [this](int index, const QString& german, Time time, int y) {
        label("Label" + QString::number(index + 1), german).at(60, y, 93, 20);
        declareTime({}, index, time, 160, y, largestHourOfDay);
    };
    frame("frOC11", "OC Teil 1").at(20, 41, 364, 320);
    entry_.bind(checkBox("chkProzess", "Prozessteuerung aktiv").at(48, 65, 240, 22), &OC_Entry::OC_Process_Active);
    declareTimeHeadings("lblProcessTime", 160, 93);
    timeRow(0, "Start Zeit:", &OC_Entry::OC_Start_Time, 113);
    timeRow(1, "Ende Zeit:", &OC_Entry::OC_End_Time, 145);
    entry_.bind(checkBox("chkZyklus", "Zyklussteuerung aktiv").at(48, 201, 240, 22), &OC_Entry::OC_Cycle_Active);
    declareTimeHeadings("lblCycleTime", 160, 229);
    timeRow(2, "Zykluszeit:", &OC_Entry::OC_Cycle_Time, 249);
    timeRow(3, "Vorlauf:", &OC_Entry::OC_Pre_Run, 281);
    timeRow(4, "Nachlauf:", &OC_Entry::OC_Post_Run, 313);
}

void TMOC1::declareErrorMonitoring() {
    frame("frOC12", "OC  Teil 2").at(20, 369, 364, 132);
    entry_.bind(checkBox("chkError", "Fehlerüberwachung  aktiv").at(48, 401, 240, 22), &OC_Entry::OC_Error_Active);
    label("Label6", "Messkanal:").named("lblErrorChannel").at(60, 433, 93, 20);
    entry_.bind(errorChannel_.add(list("Error_Channel").at(160, 433, 216, 21)), &OC_Entry::OC_Error_Channel);
    label("Label7", "Verzögerung:").at(60, 465, 93, 20);
    // The delay is a single number of seconds from 0 to 59, so it is bound directly and not
    // through `declareTime`, which needs a member with hours, minutes and seconds.
    entry_.bind(timeField("Error_Delay", largestMinuteOrSecond).at(160, 465, 28, 20), &OC_Entry::OC_Error_Delay);
    fixedLabel("lblSeconds", "sec.").at(200, 465, 79, 20);
}

void TMOC1::declareRangeMonitoring() {
    frame("frOC13", "OC Teil 3").at(409, 41, 388, 460);
    entry_.bind(checkBox("chkBereichAktiv", "Bereichsüberwachung aktiv").at(425, 65, 240, 22),
                &OC_Entry::OC_Range_Active);
    declareTimeHeadings("lblDelayTime", 561, 93);
    label("Label8", "Einschaltverzögerung:").at(425, 113, 130, 20);
    declareTime("Delay_", 0, &OC_Entry::OC_On_Delay, 561, 113, largestDelayHour);
    label("Label9", "Ausschaltverzögerung").at(425, 145, 130, 20);
    declareTime("Delay_", 1, &OC_Entry::OC_Off_Delay, 561, 145, largestDelayHour);
    for (int range = 0; range < rangeConditionCount; ++range)
        declareRange(range);
}

void TMOC1::declareRange(int range) {
    // Each condition takes a block 104 high: range 0 starts at 193 and range 1 at 297. The limits
    // are 30 and the check boxes 58 below the start of the block.
    const int y = 193 + 104 * range;
    // The controls of all blocks are declared by the same code, so the range number has to go into
    // their names to tell them apart.
    const auto name = [range](const char* control) { return indexed(control, range); };

    label("Label6", "Messkanal:").named(name("lblRangeChannel")).at(425, y, 79, 20);
    auto& channel = rangeChannels_.add(list(name("Range_Channel")).at(509, y, 272, 21));
    entry_.bind(channel, &OC_Entry::OC_Range, range, &RangeCondition::Channel);

    label("Label11", "Minimum:").named(name("Label11")).at(425, y + 30, 79, 20);
    declareRangeLimit(edit(name("Range_Min")).at(509, y + 30, 80, 20), range, &RangeCondition::Minimum);
    label("Label12", "Maximum:").named(name("Label12")).at(617, y + 30, 79, 20);
    auto& maximum = edit(name("Range_Max")).at(701, y + 30, 80, 20);
    declareRangeLimit(maximum, range, &RangeCondition::Maximum);
    if (range == rangeConditionCount - 1)
        maximum.typingRule(std::bind_front(&NumberMask::type, NumberMask{10, 4}));

    auto& inside = checkBox("chkOnInnerhalb", "ON innerhalb").named(name("chkOnInnerhalb")).at(425, y + 58, 152, 20);
    auto& outside = checkBox("chkOnAusserhalb", "ON außerhalb").named(name("chkOnAusserhalb")).at(617, y + 58, 152, 20);
    // The record holds only `On_Outside`; the inside box is its mirror image and has no binding. A
    // click on either box sets the other to the opposite, and showing a record sets the inside box
    // from the outside one. Without that last step it would keep the state of the channel shown
    // before.
    const auto followOutside = [&inside, &outside] { inside.setChecked(!outside.isChecked()); };
    inside.onClicked([&inside, &outside] { outside.setChecked(!inside.isChecked()); });
    entry_.bind(outside.onClicked(followOutside), &OC_Entry::OC_Range, range, &RangeCondition::On_Outside);
    entry_.onShow([followOutside](const OC_Entry&) { followOutside(); });
}

// The limits are not bound like the other fields, because reading them back depends on whether the
// user has edited them.
void TMOC1::declareRangeLimit(Edit& field, int range, Double RangeCondition::*limit) {
    field.filter(commaAsPoint).selectOnFocus().focusColor(focusedNumberColor);
    field.onEdited([this, &field] { editedLimits_.insert(&field); });
    entry_.onShow([&field, range, limit](const OC_Entry& entry) {
        field.setText(formatFixed(entry.OC_Range[range].*limit, limitDecimals));
    });
    // A field shows two decimals. If an untouched field were read back, a stored 0.125 would be
    // replaced by its two-decimal text merely because the user looked at the channel.
    entry_.onRead([this, &field, range, limit](OC_Entry& entry) {
        if (editedLimits_.contains(&field))
            entry.OC_Range[range].*limit = numericValue(field.text());
    });
}

void TMOC1::declareTimeHeadings(const QString& name, int x, int y) {
    int column = 0;
    for (const char* unit : {"HH", "MM", "SS"}) {
        fixedLabel(indexed(name, column), unit).at(x + timeColumnStep * column, y, timeFieldWidth, 18).centered();
        ++column;
    }
}

// The prefix "Delay_" keeps rows 0 and 1 of the delays apart from rows 0 and 1 of the time
// control, whose fields are otherwise named alike.
void TMOC1::declareTime(const QString& prefix, int index, Time time, int x, int y, int largestHour) {
    // Captures the parameter `x` by reference and moves it on after each field, so the order of
    // the calls decides the columns: from 160 the fields stand at 160, 190 and 220, under the
    // headings that `declareTimeHeadings` places with the same step.
    const auto part = [&](const char* name, Int32 HoursMinutesSeconds::*field, int largest) {
        entry_.bind(timeField(indexed(prefix + name, index), largest).at(x, y, timeFieldWidth, 20), time, field);
        x += timeColumnStep;
    };
    part("Hour", &HoursMinutesSeconds::Hours, largestHour);
    part("Minute", &HoursMinutesSeconds::Minutes, largestMinuteOrSecond);
    part("Second", &HoursMinutesSeconds::Seconds, largestMinuteOrSecond);
}

// The mask admits two digits without a sign, thus up to 99; the range narrows this to `largest`,
// for example 59 for minutes.
Edit& TMOC1::timeField(const QString& name, int largest) {
    return edit(name)
        .typingRule(std::bind_front(&NumberMask::type, NumberMask{timeDigits, 0, Sign::Unsigned}))
        .range({0, largest})
        .stopAtMost()
        .minDigits(timeDigits)
        .selectOnFocus()
        .centered();
}

void TMOC1::showFirstChannel() {
    channel_->select(0);
    // Called directly and not through `channelChosen`, whose `READ_OC` would write the old content
    // of the page into the station that is now in the buffer.
    SHOW_OC();
}

void TMOC1::SHOW_OC() {
    const int index = channelOrFirst(channel_->index());
    Station_Record station = Record_Buffer_Station.fetch();
    // This is the link to `READ_OC`: when the user picks another channel the list has already
    // moved on, and only this member still tells where the shown values belong.
    station.OC_Selected_Channel = index;
    Record_Buffer_Station.store(station);

    // The lists get the channels of this station before `showRecord` puts the record's values on
    // the page.
    errorChannel_.refill(station, messageText("KPSTATION", "msgText_99", "alle Kanäle"));
    rangeChannels_.refill(station);
    // The marks belong to the channel shown until now. `READ_OC` leaves them alone, so they are
    // dropped here; otherwise limits of the next channel would count as edited.
    editedLimits_.clear();
    entry_.showRecord(switchingChannel(station, index));
}

void TMOC1::READ_OC() const {
    Record_Buffer_Station.change([this](Station_Record& station) {
        OC_Entry& entry = switchingChannel(station, channelOrFirst(station.OC_Selected_Channel));
        entry_.readRecord(entry);
        entry.OC_Text.assign({});
    });
}

void TMOC1::setShipNoticeVisible(bool visible) {
    shipNotice_->setVisible(visible);
}

// `READ_OC` has to come first: `SHOW_OC` overwrites both the noted channel and the controls, and
// the user's input would be lost.
void TMOC1::channelChosen() {
    READ_OC();
    SHOW_OC();
}

void TMOC1::erase() {
    if (Msg_Ask_Erase_OC(this) != Answer::Yes)
        return;
    Record_Buffer_Station.change([](Station_Record& station) { INIT_OC(station.OC1_Block, station.OC2_Block); });
    // Shows the erased record without a `READ_OC` before it, which would write the values still on
    // the page back into the selected channel.
    SHOW_OC();
}

} // namespace keldra
