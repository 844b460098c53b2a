#pragma once

#include "shell/windows/window.h"

namespace keldra {

/// A list of records to tick, with buttons to tick all or none, to act on the ticks, and to leave.
class TickListWindow : public Window {
protected:
    struct Row {
        int number = 0;
        QString name;
        bool ticked = false;
    };

    TickListWindow(Owner owner, const QString& name);

    /// Titles the window and its list by the keys for stations or for sensors.
    void setSubject(bool stations, const QString& germanTitle);
    void setNameTitle(const QString& title);

    void showRows(std::vector<Row> rows);
    /// The rows as they are ticked now.
    std::vector<Row> rows() const;
    bool anyTicked() const;
    /// After the user ticked or cleared one row or all of them.
    void onTicksChanged(Handler handler);
    /// What the action button does. The window gives that button its icon and tooltip.
    void onAction(Handler handler);

    Button& leaveButton() const { return *leave_; }
    Button& actionButton() const { return *action_; }

private:
    void tickAll(bool ticked);

    Grid& grid_;
    Button* leave_;
    Button* action_;
    std::vector<Row> rows_;
    Handler ticksChanged_ = [] {};
};

} // namespace keldra
