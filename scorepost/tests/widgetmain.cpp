#include <QApplication>

#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole run. They run offscreen,
// also when CTest lists them before the run.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
