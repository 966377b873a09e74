#pragma once

#include "postdialogs.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The window's widget of that type and name: windows keep their widgets to
// themselves and name them for tests.
template <typename TWidget> TWidget* Child(const QWidget& window, const char* name)
{
    auto* widget = window.findChild<TWidget*>(QLatin1String(name));
    if (!widget)
        throw std::logic_error(std::string("the window has no widget ") + name);
    return widget;
}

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
