#pragma once

#include "sensors/library/definition_bindings.h"
#include "shell/windows/window.h"

namespace keldra {

/// The window of a library: the list of its definitions, and New, Save, Delete and Copy. A derived window places the
/// controls declared here and adds its own. The list always names the definition that the library's keeper holds.
template <Record R>
class LibraryEditor : public Window, protected DefinitionBindings<R> {
protected:
    LibraryEditor(Owner owner, const QString& name, const QString& germanCaption, const QString& listName);

    /// Puts the definition into the controls.
    virtual void Show_Data(const R& definition) { this->showRecord(definition); }
    /// The shown definition with the user's changes. Nothing when it is refused; the user has then been told why.
    virtual std::optional<R> Read_Data(const R& shown) const = 0;
    /// A further check before saving, which also tells the user what is wrong.
    virtual bool maySave(const R&) const { return true; }
    /// The New button was pressed a second time.
    virtual void newRecordAbandoned() {}

    void showDefaults() { show(defaultDefinition<R>()); }
    bool isNewRecord() const { return New_Record_Flag; }

private:
    List& declareToolbarAndList(const QString& listName);
    Handler exclusive(void (LibraryEditor::*action)());

    void showChosen();
    void toggleNewRecord();
    void save();
    void erase();
    void copy();

    void show(const R& definition);
    /// Shows what is stored, where the user chose it over the change, and expects it there from now on.
    void takeStored(const R& stored);
    void selectKeptName();
    void reloadNames();
    void setNewRecordMode(bool on);
    bool acceptNewName(R& definition);
    bool Save_Data(R& definition);

    bool New_Record_Flag = false;
    bool Form_Busy_Flag = false;
    /// The stored definition as this window read or last saved it, which a save expects to find.
    StoredBase<R> stored_;
    StoredBase<R> chosenBeforeNew_;

protected:
    List& names_;
    Edit& TXTNAME;
    CheckBox& CHKWLMASTER;
    Label& LBLSAVE;
    Label& LBLNEU;
};

extern template class LibraryEditor<Sensor_Record>;
extern template class LibraryEditor<Aktor_Record>;

} // namespace keldra
