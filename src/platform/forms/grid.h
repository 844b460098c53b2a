#pragma once

#include "platform/forms/control.h"

#include <QStringList>

#include <vector>

namespace keldra {

/// A table of numbered rows. Rows and columns count from 0; the titles and the row numbers are not cells.
class Grid final : public Declared<Grid> {
public:
    struct Column {
        enum Kind { Shown, Typed, Ticked, Chosen };

        Kind kind = Shown;
        QString title;
        int width = 100; ///< the last column also takes what is left
        int maxTyped = 255;
        QStringList choices;
    };

    Grid(Form& form, const QString& name, std::vector<Column> columns);

    int rowCount() const;
    /// Empties all cells and drops an open edit.
    void resetRows(int count);
    /// Shows these in place of 1, 2, 3 ...
    void setRowNumbers(const QStringList& numbers);
    void setTitle(int column, const QString& title);
    void setChoices(int column, const QStringList& choices);

    /// A cell that is open for typing is committed first.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    void setCellColor(int row, int column, Rgb text);
    bool isTicked(int row, int column) const;
    void setTicked(int row, int column, bool ticked);
    /// After the user ticked a cell or cleared its tick.
    Grid& onTicked(Handler handler);

    Grid& titleHeight(int height);
    Grid& withoutRowNumbers();
    Grid& withoutTitles();
};

} // namespace keldra
