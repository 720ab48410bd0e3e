// The window tests run in one QApplication on the offscreen platform, with the game's fonts and
// Qt's Japanese texts as the game sets them up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTranslator>

#include "platform/desktop.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Layouts are checked pixel for pixel: no display, and no scaling from the desktop's settings.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  for (const char* scaling : {"QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS",
                              "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR"}) {
    qunsetenv(scaling);
  }
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  QTranslator translator;
  if (!korvanne::SetUpJapaneseDesktop(app, translator)) {
    std::fprintf(stderr, "Qt's Japanese translation is missing\n");
    return 1;
  }
  QTranslator own_texts;
  if (!korvanne::LoadOwnTexts(app, own_texts)) {
    std::fprintf(stderr, "the game's own Japanese texts are missing\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
