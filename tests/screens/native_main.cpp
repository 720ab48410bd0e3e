// The window tests that need the system's own windows and fonts: on Windows the windows platform
// (under Wine, on its null display, which draws nothing but measures and frames as Windows does),
// with the game's fonts and texts as the game sets them up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include "platform/desktop.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (const char* setting : {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_FONT_DPI",
                              "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"}) {
    qunsetenv(setting);
  }
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  if (QGuiApplication::platformName() != QStringLiteral("windows")) {
    std::fprintf(stderr, "these tests need the windows platform, not %s\n",
                 qPrintable(QGuiApplication::platformName()));
    return 1;
  }
  QTranslator translator;
  korvanne::SetUpJapaneseDesktop(app, translator);
  return RUN_ALL_TESTS();
}
