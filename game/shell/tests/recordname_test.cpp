// The new-record window as the field asks for a name: made at the first
// record, not at start, and kept, so that the next record offers the name
// typed for the one before.
#include "mainsides.h"
#include "recf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Once the window is up, `type` fills its name box (or leaves it) and the
// window is closed, as the player would close it.
void AnswerWith(std::function<void(TFormRec&)> type)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, type] {
        auto* form = dynamic_cast<TFormRec*>(QApplication::activeModalWidget());
        if (form == nullptr)
            return;
        type(*form);
        form->close();
        poll->deleteLater();
    });
    poll->start(10);
}

TEST(NewRecordName, TheWindowIsMadeAtTheFirstRecordAndKeptForTheNext)
{
    QTemporaryDir work;
    int made = 0;
    TNewRecordName names;
    names.SetMaker([&] {
        ++made;
        return std::make_unique<TFormRec>(work.path(), [] { return TRecordFormSkin {}; });
    });
    EXPECT_EQ(made, 0) << "no window before a record";

    AnswerWith([](TFormRec& form) { form.NameEdit.setText(QStringLiteral("Ann")); });
    EXPECT_EQ(names.AskName(500), "Ann");
    AnswerWith([](TFormRec&) {});
    EXPECT_EQ(names.AskName(400), "Ann") << "the second record offers the first one's name";
    EXPECT_EQ(made, 1);
}

TEST(NewRecordName, WithoutAWindowTheRecordKeepsTheFirstName)
{
    TNewRecordName names;
    EXPECT_EQ(names.AskName(500), "noname");
}

} // namespace
