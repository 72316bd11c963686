// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke through the real window, offscreen (QT_QPA_PLATFORM=offscreen is set here when
// no platform is chosen), the door-in page shown and the box focused:
//
//   Keystroke/Edit8        a key in the door-in nominative: the model derives the five case forms
//                          and the short description, and the window mirrors all six boxes
//   Keystroke/Edit15       a key in the weight box, which nothing reacts to: the baseline
//   .../painted            the same, with the events that follow the key processed too, so the
//                          repaint of every changed box is counted
//   .../generated          the same after a generation of all three blocks: every change also
//                          checks whether the script on show is still the one the pages give
//   Keystroke/Edit8/lines/before/<n>   a key in the door-in nominative while both doors hold full
//                          descriptions of n lines, no script on show
//   Keystroke/Edit8/lines/after/<n>    the same after a generation of all three blocks
//
// The keys alternate between a letter and Backspace, so the text stays five or six letters long
// and every key changes it.

#include "BenchFixtures.h"

#include "model/Cp1251.h"
#include "ui/Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

namespace
{

TForm1* window = nullptr;

// A key with its text, as the keyboard sends it; QTest's character helpers know ASCII only.
void TypeLetter(QWidget* box, QChar letter)
{
    QTest::sendKeyEvent(QTest::Click, box, static_cast<Qt::Key>(letter.toUpper().unicode()),
                        QString(letter), Qt::NoModifier);
}

QLineEdit* ShowBox(const char* name, const QString& start)
{
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!pages || !box)
        return nullptr;
    pages->setCurrentIndex(1);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    for (const QChar c : start) // typed, so the model holds it and the derived boxes follow
        TypeLetter(box, c);
    QApplication::processEvents();
    return box;
}

// Every field the generator asks for, then a generation: the script on show has all three blocks.
void GenerateWholeScript()
{
    WizardModel& model = window->model();
    model.setText(Page::Location, Field::Id, "square_01");
    model.setText(Page::Location, Field::Nominative, Cp1251FromUtf8("площадь"));
    for (Page door : {Page::DoorIn, Page::DoorOut}) {
        if (model.text(door, Field::Nominative).empty())
            model.setText(door, Field::Nominative, Cp1251FromUtf8("люк"));
        model.userPicked(door, Field::Material, 1);
        model.setText(door, Field::Weight, "20");
        model.setText(door, Field::Volume, "100");
        model.setListText(door, Field::FromRoom, "bridge");
        model.setListText(door, Field::ToRoom, "yard");
        model.setText(door, Field::DoorCode, "bridgeyard");
    }
    model.Generate();
}

// Full descriptions of `lines` lines in both doors, as a builder may paste them.
void DescribeDoors(int lines)
{
    std::string description;
    for (int i = 0; i < lines; ++i)
        description += Cp1251FromUtf8("Тяжелая дубовая дверь, строка ") + std::to_string(i) + '\n';
    for (Page door : {Page::DoorIn, Page::DoorOut})
        window->model().setText(door, Field::FullDescription, description);
}

void Keystroke(benchmark::State& state, const char* name, const QString& start, bool painted,
               bool generated = false, int descriptionLines = -1)
{
    QLineEdit* box = ShowBox(name, start);
    if (!box) {
        state.SkipWithError("no such box");
        return;
    }
    if (descriptionLines >= 0) {
        DescribeDoors(descriptionLines);
        window->model().clearResult(); // no script of the cases before on show
    }
    if (generated)
        GenerateWholeScript();
    QApplication::processEvents();
    const QChar letter = start.back();
    QTest::keyClick(box, Qt::Key_Backspace);
    QApplication::processEvents();
    bool typeLetter = true;
    for (auto _ : state) {
        if (typeLetter)
            TypeLetter(box, letter);
        else
            QTest::keyClick(box, Qt::Key_Backspace);
        if (painted)
            QApplication::processEvents();
        typeLetter = !typeLetter;
    }
    // Every key went through: the model holds the box's text.
    const auto* binding = window->findChild<QLineEdit*>(QStringLiteral("Edit9"));
    const DoorRecord& door = window->model().doorIn();
    const std::string typed = ToCp1251(box->text());
    if (typed != door.names.nominative && typed != door.weight)
        state.SkipWithError("the model missed a key");
    if (std::string(name) == "Edit8" &&
        (!binding || ToCp1251(binding->text()) != door.names.genitive))
        state.SkipWithError("the genitive box does not mirror the model");
}

// "дверь": the door name whose last letter picks the first row of the endings.
const QString kDoorName = QStringLiteral("\u0434\u0432\u0435\u0440\u044c");

void Edit8(benchmark::State& state)
{
    Keystroke(state, "Edit8", kDoorName, false);
}
void Edit15(benchmark::State& state)
{
    Keystroke(state, "Edit15", QStringLiteral("12345"), false);
}
void Edit8Painted(benchmark::State& state)
{
    Keystroke(state, "Edit8", kDoorName, true);
}
void Edit15Painted(benchmark::State& state)
{
    Keystroke(state, "Edit15", QStringLiteral("12345"), true);
}

void Edit8Generated(benchmark::State& state)
{
    Keystroke(state, "Edit8", kDoorName, false, true);
}
void Edit15Generated(benchmark::State& state)
{
    Keystroke(state, "Edit15", QStringLiteral("12345"), false, true);
}

BENCHMARK(Edit8)->Name("Keystroke/Edit8")->Unit(benchmark::kMicrosecond);
BENCHMARK(Edit15)->Name("Keystroke/Edit15")->Unit(benchmark::kMicrosecond);
BENCHMARK(Edit8Painted)->Name("Keystroke/Edit8/painted")->Unit(benchmark::kMicrosecond);
BENCHMARK(Edit15Painted)->Name("Keystroke/Edit15/painted")->Unit(benchmark::kMicrosecond);
BENCHMARK(Edit8Generated)->Name("Keystroke/Edit8/generated")->Unit(benchmark::kMicrosecond);
BENCHMARK(Edit15Generated)->Name("Keystroke/Edit15/generated")->Unit(benchmark::kMicrosecond);

void Edit8Lines(benchmark::State& state, bool generated)
{
    Keystroke(state, "Edit8", kDoorName, false, generated, static_cast<int>(state.range(0)));
}
BENCHMARK_CAPTURE(Edit8Lines, before, false)
    ->Name("Keystroke/Edit8/lines/before")
    ->Apply(DescriptionLineCounts);
BENCHMARK_CAPTURE(Edit8Lines, after, true)
    ->Name("Keystroke/Edit8/lines/after")
    ->Apply(DescriptionLineCounts);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto form = std::make_unique<TForm1>();
    window = form.get();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    QApplication::setActiveWindow(window);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
