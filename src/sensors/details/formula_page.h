/*
 * Declares the page of one channel slot, whose controls are created by the declare methods and
 * then arranged by a `FormulaLayout` for a type number.
 */
#pragma once

#include "platform/forms/bindings.h"
#include "sensors/details/decimal_edit.h"
#include "sensors/details/formula_layouts.h"

namespace keldra {

/// A virtual channel: what it is called, and the inputs and constants of the formula that its sensor names.
class TCSVIRTUELL final : public RecordPage<Station_Record> {
public:
    TCSVIRTUELL(Form& host, int slot);

private:
    // The reference members rule out assignment, here as in `Constant`: vector entries can be
    // added, but not overwritten by others.
    struct Input {
        Label& caption;
        List& channel;
    };
    struct Constant {
        Label& caption;
        DecimalEdit number;
        QString numberedCaption;
    };

    void declareChannel();
    void declareInput(int index);
    void declareSwitchingOutput();
    void declareConstant(int index);
    void declareFormula();

    void Switch_Typ_Virtuell(std::int32_t Typ_Virtuell);
    void arrangeInputs(const FormulaLayout& layout);
    void arrangeConstants(const FormulaLayout& layout);
    void arrangeFormula(FormulaField field);

    int slot_;
    // Null at first, like the other control pointers below, so it must be set before use.
    List* sensorType_ = nullptr;
    List* processing_ = nullptr;
    std::vector<Input> inputs_;
    List* switchingOutput_ = nullptr;
    std::vector<Constant> constants_;
    Label* formulaCaption_ = nullptr;
    Edit* formula_ = nullptr;
};

} // namespace keldra
