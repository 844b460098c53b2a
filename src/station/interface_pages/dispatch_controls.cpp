#include "station/interface_pages/dispatch_controls.h"

#include "model/value_tables.h"
#include "shell/dates.h"
#include "shell/input_checks.h"
#include "station/trigger_list.h"

#include <span>

namespace keldra {
namespace {

QString sendIntervalText(int interval) {
    if (interval > 0)
        return QString::number(interval) + " min";
    return UT_FORMAT_DATE(-interval * 60 * DaysPerSecond, "HH:NN") + " h";
}

List& publishingIntervalList(Form& page, const QString& name, std::span<const int> intervals, const QString& unit) {
    constexpr int never = 0;
    std::vector values{never};
    values.insert(values.end(), intervals.begin(), intervals.end());
    List& list = page.list(name).unknownSelectsFirst().withoutSelectionStores(never).width(172);
    list.setItems(QStringList{noEntryName} + List::numberTexts(intervals, unit), std::move(values));
    return list;
}

} // namespace

Edit& utf8Edit(Form& page, const QString& name, int maximumBytes) {
    return page.edit(name).trimmed().maxTyped(maximumBytes).filter([maximumBytes](const QString& text, QChar typed) {
        return UT_CHECK_Numeric(text, maximumBytes, typed);
    });
}

List& sendIntervalList(Form& page, const QString& name) {
    QStringList texts;
    std::ranges::transform(C_Sendeintervall, std::back_inserter(texts), sendIntervalText);
    List& list = page.list(name);
    list.setItems(texts, {C_Sendeintervall.begin(), C_Sendeintervall.end()});
    return list;
}

List& momentaryIntervalList(Form& page) {
    return publishingIntervalList(page, "cbIntervallMomentan", C_IOT_Intervall_Sek, " sec");
}

List& averageIntervalList(Form& page) {
    return publishingIntervalList(page, "cbIntervallMittel", C_IOT_Intervall_Min, " min");
}

TriggeredMessage triggeredMessage(Form& page, int index, int top, const QString& textKey, const QString& triggerKey) {
    const int number = index + 1;
    const int textY = top + 50 * index;
    const int triggerY = textY + 24;
    page.label(textKey, QString("Mitteilung  %1:").arg(number)).named(indexed(textKey, number)).at(16, textY, 87, 21);
    page.label(triggerKey, "Auslöser:").named(indexed(triggerKey, number)).at(16, triggerY, 87, 21);
    Edit& text = page.edit(indexed("TXTMSG", number)).at(112, textY, 799, 21);
    List& trigger = page.list(indexed("CBTRIGGER", number)).at(112, triggerY, 210, 21);
    return {text, trigger.items(triggerTexts()).withoutSelectionStores(NoSelection)};
}

} // namespace keldra
