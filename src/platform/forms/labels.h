#pragma once

#include "platform/forms/control.h"

namespace keldra {

class Layout;

/// Plain text or a picture that the user cannot change.
class Label final : public Declared<Label> {
public:
    Label(Form& form, const QString& name, const QString& text);

    QString text() const;
    void setText(const QString& text);
    /// Shows the number with its decimals, or with as many as fit the label's width; a number too long even without
    /// them is shown in powers of ten.
    void setNumber(double value, int decimals);

    Label& sunken();
    Label& bordered();
    Label& centered();
    Label& rightAligned();
    /// Breaks the text into lines, starting at the top.
    Label& wrapped();
    /// Shows the icon in place of a text, as large as fits into the size.
    Label& icon(const QString& name, int width, int height);

    Label& onClicked(Handler handler);
    Label& onDoubleClicked(Handler handler);
};

/// A captioned frame. With a fixed place it only lies behind its siblings.
class Frame final : public Declared<Frame> {
public:
    Frame(Form& form, const QString& name, const QString& caption);

    QString text() const;
    void setText(const QString& caption);

    /// Takes the layout's controls inside; they are then hidden and disabled with the frame.
    Frame& around(const Layout& layout);
};

class ProgressBar final : public Declared<ProgressBar> {
public:
    ProgressBar(Form& form, const QString& name);

    void setRange(int first, int last);
    /// A position outside the range counts as its nearest end.
    void setPosition(int position);
    int position() const;
};

} // namespace keldra
