#include "form/input_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "form/inputs_snapshot.h"
#include "test_session.h"

namespace kvorn {
namespace {

// The keys in the order a save writes them, as every stored settings file has them.
TEST(InputFields, TheElevenKeysInTheOrderOfWriting) {
    std::vector<std::string> keys;
    for (const InputField& field : InputFields()) keys.emplace_back(field.Key);
    EXPECT_EQ(keys, (std::vector<std::string>{"GAME", "TURN", "PLANET", "PLANET_NAME", "VARIANT",
                                              "SIZE", "RES", "POP", "COL", "IND", "CAP"}));
}

// Each row is a control of its own, and a spin edit's row reaches the same control both ways.
TEST(InputFields, EachRowIsItsOwnControl) {
    test::TestSession t;
    std::set<const TextControl*> controls;
    for (const InputField& field : InputFields()) {
        SCOPED_TRACE(field.Control);
        const TextControl* control = &field.Of(t.form);
        controls.insert(control);
        ASSERT_EQ(field.SpinOf != nullptr, field.Kind == FieldKind::SpinNumber);
        if (field.SpinOf) {
            EXPECT_EQ(static_cast<const TextControl*>(&field.SpinOf(t.form)), control);
        }
    }
    EXPECT_EQ(controls.size(), InputFieldCount);
    EXPECT_EQ(&InputFields()[0].Of(t.form), &t.form.Edit2());
    EXPECT_EQ(&InputFields()[3].Of(t.form), &t.form.EditNameP());
    EXPECT_EQ(&InputFields()[4].Of(t.form), &t.form.SEVar());
    EXPECT_EQ(&InputFields()[10].Of(t.form), &t.form.EditCAP());
}

// The window asks before throwing typed work away: a change of any one field shows.
TEST(TakeInputs, TellsAChangeOfAnyField) {
    for (const InputField& field : InputFields()) {
        SCOPED_TRACE(field.Control);
        test::TestSession t;
        const InputsSnapshot before = TakeInputs(t.form);
        field.Of(t.form).SetText(field.Of(t.form).Text() + "7");
        EXPECT_NE(TakeInputs(t.form), before);
    }
}

}  // namespace
}  // namespace kvorn
