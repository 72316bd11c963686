// SPDX-License-Identifier: GPL-3.0-or-later
// A single-line box takes no more than a template or project file gives back in one value, and
// its tooltip says so: nothing typed is cut without a word when the file is opened again.
#include "WindowFixture.h"

#include "files/ProjectFile.h"

#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>

namespace
{

using LengthLimitTest = WindowTest;

const QString kLimitSentence =
    QText("Не более 2047 знаков: столько файл шаблона или проекта хранит в одной строке.");

} // namespace

TEST_F(LengthLimitTest, EverySingleLineBoxTakes2047CharactersAndSaysSoInItsTooltip)
{
    // Text boxes of each page, and the editable lists: their own box, the tooltip on the list.
    for (const char* name : {"Edit1", "Edit2", "Edit7", "Edit8", "Edit14", "Edit15", "Edit17",
                             "Edit18", "Edit19", "Edit22", "Edit23", "Edit32", "Edit37"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(edit(name)->maxLength(), 2047);
        EXPECT_TRUE(edit(name)->toolTip().endsWith(kLimitSentence));
    }
    for (const char* name : {"ComboBox1", "ComboBox6", "ComboBox7", "ComboBox14", "ComboBox15"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(combo(name)->lineEdit()->maxLength(), 2047);
        EXPECT_TRUE(combo(name)->toolTip().endsWith(kLimitSentence));
    }
}

TEST_F(LengthLimitTest, ALongerPasteIsCutAtTheBoxAndTheProjectKeepsWhatItShows)
{
    pages()->setCurrentIndex(1);
    QLineEdit* message = edit("Edit19");
    message->setFocus();
    message->selectAll();
    QApplication::clipboard()->setText(QString(3000, QLatin1Char('x')));
    QTest::keyClick(message, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(bytes("Edit19"), std::string(2047, 'x'));
    QTest::keyClick(message, Qt::Key_Y);
    EXPECT_EQ(bytes("Edit19"), std::string(2047, 'x'));

    // Saved and opened again, the box shows the same text.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("limit.ini"));
    ASSERT_EQ(SaveProject(form->model(), path), std::nullopt);
    WizardModel opened;
    ASSERT_EQ(LoadProject(opened, path), std::nullopt);
    EXPECT_EQ(opened.doorIn().entryTemplate, std::string(2047, 'x'));
}
