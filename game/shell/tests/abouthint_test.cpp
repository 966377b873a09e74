// The about window's hint under the game's application-wide hint style.
#include "hintstyle.h"
#include "splashf.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

void MoveTo(QWidget& widget, QPoint at)
{
    QMouseEvent move(
        QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// What the hint style shows when the pointer rests at `at`.
QString HintShownAt(QWidget& widget, QPoint at)
{
    MoveTo(widget, at);
    QHelpEvent rest(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The hint style answers every hint request from the widget's own hint, so
// the picture's hint must be the window's hint while the pointer is on it;
// before, the window's own tooltip handling never ran and the hint never
// showed.
TEST(AboutHint, TheSkinPictureSaysGetMoreSkinsAndNothingElseDoes)
{
    THintStyle::Install();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TSplashForm form(folder.path());
    form.SetLinks(QStringLiteral("http://site.test/brikavo"), QStringLiteral("help@site.test"));
    form.show();
    EXPECT_EQ(HintShownAt(form, TSplashForm::SkinPictureRect.center()), QStringLiteral("Get more skins!"));
    EXPECT_EQ(HintShownAt(form, TSplashForm::SkinPictureRect.topLeft()), QStringLiteral("Get more skins!"));
    // Elsewhere the window has no hint, so the style shows none there.
    for (const QPoint elsewhere : { QPoint(20, 20), form.HomePageRect().center() }) {
        MoveTo(form, elsewhere);
        EXPECT_EQ(form.toolTip(), QString());
    }
    QToolTip::hideText();
}

} // namespace
