#pragma once

#include "live/live_window.h"
#include "shell/program.h"
#include "shell/workspace.h"
#include "support/logger_test.h"
#include "support/window_driver.h"

namespace keldra::test {

inline constexpr Rgb green{128, 255, 128};
inline constexpr Rgb darkGreen{0, 128, 0};
inline constexpr Rgb darkRed{128, 0, 0};
inline constexpr Rgb paleYellow{252, 254, 211};

/// A live-value answer: the logger's time and a value for each channel in use.
inline QByteArray liveAnswer(std::uint32_t time, std::initializer_list<double> values) {
    QByteArray answer = bytesOf(UInt32(time)).toByteArray();
    for (const double value : values)
        answer.append(bytesOf(Double(value)));
    return answer;
}

/// A cycle does not return while it runs, so what the user does and sees is laid out beforehand, with `after`, and
/// happens inside the cycle's waits. The PC's clock and the logger's start at 14:07:09.
class LiveTest : public LoggerTest {
protected:
    /// Adds a step, that long after the one before.
    void after(Milliseconds span, std::function<void()> step) { steps_.emplace_back(span, std::move(step)); }
    void clickAfter(Milliseconds span, const QString& button) {
        after(span, [this, button] { ui->click(button); });
    }

    /// Stores the station, opens the window on it and takes the steps. Then it closes the window, if that is open.
    void play() {
        installStation();
        WorkspaceRecord.Current_Station = station.Name.text();
        after(0ms, [this] { ui->window().requestClose(); });
        windows.whenOpens("KPMOMENTAN", [this](WindowDriver& driver) {
            ui = &driver;
            Milliseconds end{0};
            for (const auto& [span, step] : std::exchange(steps_, {}))
                clock.schedule(end += span, step);
            clock.advance(end + 1s);
        });
        KPMOMENTAN_SHOW(nullptr);
        EXPECT_FALSE(Komm_Busy_Flag);
        EXPECT_FALSE(Abbruch_Flag);
        EXPECT_EQ(logger.openTcpConnections(), 0);
    }

    Label& cell(const QString& name, int index, const QString& page = "TMMOMENTAN") const {
        const Page& form = **std::ranges::find(ui->window().pages(), page, &Page::name);
        return dynamic_cast<Label&>(**std::ranges::find(form.controls(), indexed(name, index), &Control::name));
    }
    Label& windCell(const QString& name, int group) const { return cell(name, group, "TMWINDDATEN"); }

    /// Name, value and unit of a channel: "Rain|0.25|mm".
    QString row(int channel) const {
        return cell("SENSOR", channel - 1).text() + u'|' + value(channel) + u'|' + cell("EINHEIT", channel - 1).text();
    }
    QString value(int channel) const { return cell("WERT", channel - 1).text(); }
    std::optional<Rgb> valueColor(int channel) const { return cell("WERT", channel - 1).backgroundColor(); }
    std::optional<Rgb> activityColor() const { return ui->find("BLINK").backgroundColor(); }
    QString time() const { return ui->text("DATUMZEIT"); }
    QString title() const { return ui->window().title(); }

    WindowDriver* ui = nullptr;

private:
    std::vector<std::pair<Milliseconds, std::function<void()>>> steps_;
};

} // namespace keldra::test
