#pragma once

// The real main window on the offscreen platform, in a copy of the program
// folder, with the standard skin loaded.
#include "fakes.h"
#include "mainf.h"
#include "xsession.h"

#include "archiveunpacker.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class TSilentArchiveBox final : public IArchiveErrorBox {
public:
    void ShowError(const QString& caption, const QString& text) override
    {
        ADD_FAILURE() << caption.toStdString() << ": " << text.toStdString();
    }
};

class MainFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.Ready());
        OpenForm();
        Settle();
        ASSERT_EQ(Form->width(), 400) << "the standard skin gives the window its picture's width";
    }

    // A main window of its own in the folder, shown and activated as at a
    // start of the program.
    void OpenForm()
    {
        Form = std::make_unique<TMainForm>(TMainFormParts { Folder.Path(), Dialogs, SkinArchive,
            PictureArchive, QStringLiteral("quobvadlemp"), QStringLiteral("zarmouflickteap"),
            TPosixWrite::Instance(), TSystemClock::Instance() });
        Form->show();
        Form->FormActivate();
    }

    void TearDown() override
    {
        Form.reset();
        EXPECT_TRUE(Dialogs.Errors.empty()) << Dialogs.Errors.front();
    }

    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    void Press(int key)
    {
        QTest::keyClick(Form.get(), static_cast<Qt::Key>(key));
        Settle();
    }

    void ClickStart()
    {
        const TSkinLayout& l = Form->Skin().SkinLayout();
        Form->ClickAt(l.ButtonsX + l.StartX + 8, l.ButtonsY + l.StartY + 8);
        Settle();
    }

    TGameFolder Folder;
    TScriptedDialogs Dialogs;
    TSilentArchiveBox Box;
    TSkinArchiveReader SkinArchive { Box, QStringLiteral("libunrar.so"), Folder.Path() };
    TArchiveUnpacker PictureArchive { Box, QStringLiteral("libunrar.so"), Folder.Path(), Folder.Path() };
    std::unique_ptr<TMainForm> Form;
};
