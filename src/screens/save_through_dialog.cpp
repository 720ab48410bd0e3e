/*
 * Asks for a file name, hands it to the caller's save function and tells the outcome in one
 * message, or in none when the user backed out of the dialog or the replacement.
 */
#include "save_through_dialog.hpp"

#include <string>

#include "data/team_file.hpp"

namespace korvanne {

void SaveThroughDialog(QWidget* owner, FileDialogs& dialogs, MessageBoxes& messages,
                       std::u32string_view filter, const QString& initial_folder,
                       std::u32string_view what, const SaveToChosen& save) {
  const QString chosen = dialogs.ShowSaveDialog(owner, filter, initial_folder);
  if (chosen.isEmpty()) return;
  // The question captures this call's locals by reference, so save may call it only until save
  // returns.
  const FileSave saved = save(FilePath(chosen), [&](const std::filesystem::path& target) {
    return messages.Ask(owner, ReplaceQuestion(FromQString(ShownPath(target.filename()))));
  });
  switch (saved.outcome) {
    case SaveOutcome::NotReplaced:
      return;
    case SaveOutcome::Failed:
      messages.Show(owner,
                    SaveFailureMessage(what, saved.problem, FromQString(ShownPath(saved.target))));
      return;
    case SaveOutcome::Saved:
      messages.Show(owner, Message{std::u32string(what) + U"を保存しました", U"保存完了",
                                   MessageIcon::Information});
      return;
  }
}

}  // namespace korvanne
