// What the game sets up on the desktop before its first window: the Japanese fonts by the names
// the windows use, the windows' default font, Qt's own texts in Japanese, and the one instance.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class QApplication;
class QTranslator;

namespace korvanne {

inline constexpr char kFixedGothic[] = "ＭＳ ゴシック";           // fixed pitch
inline constexpr char kProportionalGothic[] = "ＭＳ Ｐゴシック";  // proportional

// Maps the two font names onto the IPA gothics where the Windows fonts are missing, makes the
// proportional gothic at 9 points the default, and loads Qt's Japanese translation into
// translator (kept alive by the caller). false when the translation could not be loaded.
bool SetUpJapaneseDesktop(QApplication& app, QTranslator& translator);

// Loads the game's own Japanese texts for Qt's dialogs (those qtbase_ja lacks, such as the file
// dialogs' "Folder") into translator, kept alive by the caller. false when they could not be.
bool LoadOwnTexts(QApplication& app, QTranslator& translator);

// Whether any font on the machine draws Japanese: without one every text is a row of boxes.
bool HasJapaneseFont();
inline constexpr char kJapaneseFontPackage[] = "fonts-ipafont-gothic";

// Held for the whole run: a second start finds it taken and ends. A lock left by a run that
// crashed is recognised by its process id and taken over.
class SingleInstance {
 public:
  explicit SingleInstance(QString lockPath = DefaultLockPath());
  bool TryAcquire();
  static QString DefaultLockPath();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace korvanne
