// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

namespace
{

// Closing and destroying the window in every order, with the focus where leaving it runs the most:
// an editable list whose text is an entry other than its current one, and a full-description box.
// Run under the sanitizers, a call into a half-destroyed window fails here.
class TeardownTest : public WindowTest
{
protected:
    void focusWhereLeavingReacts(const char* where)
    {
        typeInto("Edit1", QText("arena_001      арена"));
        click("Button1"); // carried into "Куда" as text: no entry is current
        ASSERT_EQ(bytes("ComboBox7"), W("arena_001      арена"));
        focus(where);
        ASSERT_EQ(focusName(), QString::fromLatin1(where));
    }
};

TEST_F(TeardownTest, EveryOrderOfClosingAndDestroyingIsSafe)
{
    enum class Order { DestroyShown, CloseThenDestroy, ExitThenDestroy, DeactivateThenDestroy };
    const struct {
        Order order;
        const char* focus;
    } rows[] = {
        {Order::DestroyShown, "ComboBox7"},     {Order::DestroyShown, "Memo2"},
        {Order::CloseThenDestroy, "ComboBox7"}, {Order::CloseThenDestroy, "Memo2"},
        {Order::ExitThenDestroy, "ComboBox7"},  {Order::DeactivateThenDestroy, "ComboBox7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.order) << " " << row.focus);
        if (!form)
            SetUp();
        focusWhereLeavingReacts(row.focus);
        switch (row.order) {
        case Order::DestroyShown:
            break;
        case Order::CloseThenDestroy:
            form->close();
            break;
        case Order::ExitThenDestroy:
            form->Button7Click(); // "Выход" as code presses it, the focus left in the list
            break;
        case Order::DeactivateThenDestroy:
            visitAnotherWindow();
            break;
        }
        EXPECT_EQ(bytes("Edit18"), "arena_001"); // no leaving changed the carried room's code
        form.reset();
        QApplication::processEvents();
    }
}

} // namespace
