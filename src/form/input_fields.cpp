/*
 * Describes the input fields as one constant table, so that code can walk over them instead of
 * naming each control. An entry ties a control's name and key to its kind, its fallback and plain
 * functions that fetch the control from whichever form they are given.
 */
#include "form/input_fields.h"

namespace kvorn {

namespace {

template <TextControl& (MainForm::*Control)()>
TextControl& TextOf(MainForm& form) {
    return (form.*Control)();
}

// SpinEdit derives from TextControl, so a spin edit can also be handled as text; the wrapper gives
// it the same function type as TextOf.
template <SpinEdit& (MainForm::*Control)()>
TextControl& SpinTextOf(MainForm& form) {
    return (form.*Control)();
}

template <SpinEdit& (MainForm::*Control)()>
SpinEdit& SpinOf(MainForm& form) {
    return (form.*Control)();
}

template <TextControl& (MainForm::*Control)()>
constexpr InputField Text(const char* control, const char* key, FieldKind kind,
                          const char* fallback) {
    // The last pointer is null because no SpinEdit stands behind a text field; test it before
    // calling.
    return {control, key, kind, fallback, 0, &TextOf<Control>, nullptr};
}

template <SpinEdit& (MainForm::*Control)()>
constexpr InputField Spin(const char* control, const char* key, std::int32_t fallback) {
    // The fallback is the number here and the text one stays empty: SEVar carries "" and 1.
    return {control, key, FieldKind::SpinNumber, "", fallback, &SpinTextOf<Control>,
            &SpinOf<Control>};
}

}  // namespace

// The table is shared by all calls, and its entries keep the order written here.
const std::array<InputField, InputFieldCount>& InputFields() {
    // A missing Pop is 0, not the 1000 the window starts with; a missing variant is 1.
    static const std::array<InputField, InputFieldCount> fields = {
        Text<&MainForm::Edit2>("Edit2", "GAME", FieldKind::Text, "EmptyGame"),
        Spin<&MainForm::SETurn>("SETurn", "TURN", 0),
        Spin<&MainForm::SEPlanet>("SEPlanet", "PLANET", 0),
        Text<&MainForm::EditNameP>("EditNameP", "PLANET_NAME", FieldKind::TrimmedName, "None"),
        Spin<&MainForm::SEVar>("SEVar", "VARIANT", 1),
        Text<&MainForm::EditSize>("EditSize", "SIZE", FieldKind::Text, "1000"),
        Text<&MainForm::EditRes>("EditRes", "RES", FieldKind::Text, "10"),
        Text<&MainForm::EditPop>("EditPop", "POP", FieldKind::Text, "0"),
        Text<&MainForm::EditCOL>("EditCOL", "COL", FieldKind::Text, "0"),
        Text<&MainForm::EditIND>("EditIND", "IND", FieldKind::Text, "0"),
        Text<&MainForm::EditCAP>("EditCAP", "CAP", FieldKind::Text, "0"),
    };
    return fields;
}

}  // namespace kvorn
