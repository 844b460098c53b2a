#pragma once

#include "platform/forms/control.h"

#include <QStringList>

#include <vector>

namespace keldra {

/// The index of a list in which nothing is selected.
constexpr int NoSelection = -1;

/// Items of which at most one is selected. They may repeat and keep their blanks. Each stands for a value, which is
/// its index unless it was given another.
class Choice : public Control {
public:
    int count() const { return static_cast<int>(texts_.size()); }
    const QStringList& texts() const { return texts_; }

    /// Leaves nothing selected.
    void setItems(const QStringList& texts);
    void setItems(const QStringList& texts, std::vector<int> values);
    /// The selected index stays, if it still has an item.
    void replaceItems(const QStringList& texts);
    void clear() { setItems({}); }

    virtual int index() const = 0;
    /// An index without an item leaves nothing selected.
    void select(int index);

    /// Empty without a selection.
    QString text() const { return texts_.value(index()); }
    /// The first item that equals the text, else the first that does so when case is ignored, else `NoSelection`.
    /// Blanks at the ends do not count.
    int find(const QString& text) const;
    /// Selects what `find` finds, and answers whether that is an item.
    bool selectText(const QString& text);

    std::optional<int> value() const;
    /// Selects the first item with the value, or nothing.
    void selectValue(int value);

protected:
    using Control::Control;

private:
    virtual void showItems(const QStringList& texts) = 0;
    virtual void showSelection(int index) = 0;

    QStringList texts_;
    std::vector<int> values_;
};

/// A drop-down list.
class List final : public Declared<List, Choice> {
public:
    List(Form& form, const QString& name);

    int index() const override;

    List& items(const QStringList& texts) { return setItems(texts), *this; }

    /// One item for each number of the table, which is its value.
    template <typename Table>
    List& values(const Table& table, const QString& suffix = {}) {
        setItems(numberTexts(table, suffix), {std::begin(table), std::end(table)});
        return *this;
    }

    /// The texts of a table of numbers, for a list that stores the index and not the number.
    template <typename Table>
    static QStringList numberTexts(const Table& table, const QString& suffix = {}) {
        QStringList texts;
        for (const auto number : table)
            texts << QString::number(number) + suffix;
        return texts;
    }

    /// A bound field whose value no item has shows the first item, and not none.
    List& unknownSelectsFirst() { return unknownSelectsFirst_ = true, *this; }
    void showStored(int value);

    /// What a bound field gets while nothing is selected. Without this it keeps what it holds.
    List& withoutSelectionStores(int value) { return fallback_ = value, *this; }
    std::optional<int> valueToStore() const { return value() ? value() : fallback_; }

    /// Keys, type-ahead and the wheel do not move the selection while the list is closed.
    List& onlyByDropDown();

    /// The user picked an item, be it the selected one, or moved the selection of the closed list.
    List& onChosen(Handler handler);
    /// The opened list closed, with or without a pick; `index` is already the new one.
    List& onClosedUp(Handler handler);

private:
    void showItems(const QStringList& texts) override;
    void showSelection(int index) override;

    std::optional<int> fallback_;
    bool unknownSelectsFirst_ = false;
};

/// A list that is always open.
class ListBox final : public Declared<ListBox, Choice> {
public:
    ListBox(Form& form, const QString& name);

    int index() const override;

    ListBox& onChosen(Handler handler);
    ListBox& onDoubleClicked(Handler handler);

private:
    void showItems(const QStringList& texts) override;
    void showSelection(int index) override;

    bool setByProgram_ = false;
};

} // namespace keldra
