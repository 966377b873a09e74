#pragma once

#include "postdialogs.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

// Records every box instead of showing it.
class TFakeMessageBoxes final : public IMessageBoxes {
public:
    void Information(QWidget*, const QString& text) override { Informations << text; }
    void Error(QWidget*, const QString& text) override { Errors << text; }
    bool Question(QWidget*, const QString& text) override
    {
        Questions << text;
        return Answer;
    }
    QStringList Informations;
    QStringList Errors;
    QStringList Questions;
    bool Answer = true;
};

class TFakeUrlOpener final : public IUrlOpener {
public:
    void OpenUrl(const QUrl& url) override { Opened.push_back(url); }
    std::vector<QUrl> Opened;
};

// Per-user settings in a fresh folder of their own, so a test never sees or
// touches the real user's settings, and a working folder of its own.
class TScorePostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Settings.isValid());
        ASSERT_TRUE(Work.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
        ASSERT_TRUE(QDir::setCurrent(Work.path()));
    }
    void TearDown() override { QDir::setCurrent(QDir::tempPath()); }

    QTemporaryDir Settings;
    QTemporaryDir Work;
    TFakeMessageBoxes Boxes;
    TFakeUrlOpener Urls;
};
