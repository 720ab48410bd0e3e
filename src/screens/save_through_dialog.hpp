// A save through the save dialog, as the team editor and the result screen make it: the dialog,
// the question before a file is replaced under a name that the extension rule appended, and the
// outcome's message.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string_view>

#include "data/team_save.hpp"
#include "platform/dialogs.hpp"

class QWidget;

namespace korvanne {

// The save to the path as chosen: replace(target) is asked first where a file would be replaced
// that the dialog did not ask about.
using SaveToChosen = std::function<FileSave(
    const std::filesystem::path& chosen,
    const std::function<bool(const std::filesystem::path& target)>& replace)>;

// Modal over owner. `what` names what is saved in the messages ("チームデータ", "試合結果"):
// "<what>を保存しました" (title "保存完了") once saved, SaveFailureMessage when the save failed,
// nothing when the user cancelled the dialog or would not replace the file.
void SaveThroughDialog(QWidget* owner, FileDialogs& dialogs, MessageBoxes& messages,
                       std::u32string_view filter, const QString& initial_folder,
                       std::u32string_view what, const SaveToChosen& save);

}  // namespace korvanne
