// GoogleTest main for widget tests: one QApplication for the whole run, on whatever
// platform QT_QPA_PLATFORM names, offscreen when it names none (CTest's test listing runs
// without the test environment).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
