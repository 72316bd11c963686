// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestText.h"

#include "wizard/WizardModel.h"

#include <gtest/gtest.h>

#include <memory>

// Whoever watches the model may go before it or after it; under the sanitizers a call into what
// is gone fails here.

namespace
{

// A watcher whose state dies with it, as a window's members do.
struct Watcher {
    QObject context;
    std::unique_ptr<int> seen = std::make_unique<int>(0);
    std::unique_ptr<int> reacted = std::make_unique<int>(0);

    void watch(WizardModel& model)
    {
        QObject::connect(&model, &WizardModel::fieldChanged, &context,
                         [this](Page, Field) { ++*seen; });
        QObject::connect(&model, &WizardModel::changeCompleted, &context, [this] { ++*reacted; });
    }
};

} // namespace

TEST(NotificationLifetime, AWatcherGoneBeforeTheModelIsNeverCalled)
{
    WizardModel model;
    {
        Watcher watcher;
        watcher.watch(model);
        model.setText(Page::Location, Field::Nominative, W("площадь"));
        EXPECT_GT(*watcher.seen, 0);
        EXPECT_GT(*watcher.reacted, 0);
    }
    // The model goes on reacting by itself: the case forms fill in.
    model.setText(Page::Location, Field::Nominative, W("арена"));
    EXPECT_EQ(model.location().names.genitive, W("арены"));
}

TEST(NotificationLifetime, AModelGoneBeforeItsWatcherLeavesItAlone)
{
    Watcher watcher;
    {
        WizardModel model;
        watcher.watch(model);
        model.setFlag(Page::DoorIn, Field::HasLock, true);
    }
    const int seen = *watcher.seen;
    EXPECT_GT(seen, 0);
    // The context's connections ended with the model; destroying it later touches nothing.
}

TEST(NotificationLifetime, AMovedModelCarriesNoConnections)
{
    Watcher watcher;
    WizardModel model;
    watcher.watch(model);
    model.setText(Page::DoorIn, Field::Nominative, W("дверь"));
    const int seen = *watcher.seen;
    const int reacted = *watcher.reacted;

    WizardModel moved(std::move(model));
    EXPECT_EQ(moved.doorIn().names.nominative, W("дверь"));
    moved.setText(Page::DoorIn, Field::Nominative, W("люк"));
    EXPECT_EQ(*watcher.seen, seen);
    EXPECT_EQ(*watcher.reacted, reacted);
    EXPECT_EQ(moved.doorIn().shortDescription, W("Люк.")); // it reacts by itself
}
