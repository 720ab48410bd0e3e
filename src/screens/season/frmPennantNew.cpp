/*
 * Lets the player put together a new season from team files and writes it to a season file. The
 * dialog edits its own list, teams_, and ShowTeams redraws the visible list from it after each
 * change, so the two stay row for row alike. The current row decides which team the park field and
 * the move and remove buttons act on. Nothing is made until cmdOK_Click has read every field, had
 * the shape checked and been given a file name; it then leaves the season in created_ and accepts.
 * Any refusal along the way keeps the dialog open with its entries intact.
 */
#include "frmPennantNew.hpp"

#include <QKeyEvent>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/team_save.hpp"
#include "match/match_key.hpp"
#include "platform/file_filter.hpp"
#include "season/season_play.hpp"
#include "season_views.hpp"

namespace korvanne {

namespace {

using NewRow = Row<frmPennantNew>;

// Left: the teams in their order, with the park of the one chosen; middle: the buttons that
// change the list, the matches a pair and the seed; right: the leagues, their names, how many of
// the first teams form the first, 交流戦 and the クライマックスシリーズ.
constexpr NewRow kRows[] = {
    {KORVANNE_MEMBER(frmPennantNew, lblTeams),
     {.left = 120, .top = 120, .width = 3840, .height = 255}},
    {KORVANNE_MEMBER(frmPennantNew, lstTeams),
     {.left = 120, .top = 420, .width = 3840, .height = 3075}},
    {KORVANNE_MEMBER(frmPennantNew, cmdAddTeams),
     {.left = 4080, .top = 420, .width = 1800, .height = 435, .text = "チーム追加"}},
    {KORVANNE_MEMBER(frmPennantNew, cmdRemoveTeam),
     {.left = 4080, .top = 960, .width = 1800, .height = 435, .text = "チーム削除"}},
    {KORVANNE_MEMBER(frmPennantNew, cmdTeamUp),
     {.left = 4080, .top = 1500, .width = 870, .height = 435, .text = "上へ"}},
    {KORVANNE_MEMBER(frmPennantNew, cmdTeamDown),
     {.left = 5010, .top = 1500, .width = 870, .height = 435, .text = "下へ"}},
    {{.name = "Label1",
      .left = 4080,
      .top = 2100,
      .width = 1800,
      .height = 255,
      .text = "各カードの試合数"}},
    {KORVANNE_MEMBER(frmPennantNew, txtGames),
     {.left = 4080,
      .top = 2400,
      .width = 615,
      .height = 315,
      .text = "24",
      .align = Align::Right,
      .max_length = 2}},
    {{.name = "Label2",
      .left = 4755,
      .top = 2430,
      .width = 1125,
      .height = 255,
      .text = "試合（2～50）"}},
    {{.name = "Label3",
      .left = 4080,
      .top = 2880,
      .width = 1800,
      .height = 255,
      .text = "シード（空欄は時計）"}},
    {KORVANNE_MEMBER(frmPennantNew, txtSeed),
     {.left = 4080, .top = 3180, .width = 1800, .height = 315, .max_length = 10}},
    {{.name = "Label4",
      .left = 120,
      .top = 3675,
      .width = 975,
      .height = 255,
      .text = "本拠地球場"}},
    {KORVANNE_MEMBER(frmPennantNew, txtParkName),
     {.left = 1140, .top = 3615, .width = 2820, .height = 315, .max_length = 16}},
    {KORVANNE_MEMBER(frmPennantNew, chkTwoLeagues),
     {.left = 6120, .top = 458, .width = 195, .height = 180}},
    {{.name = "Label5",
      .left = 6375,
      .top = 420,
      .width = 2505,
      .height = 255,
      .text = "2リーグ制"}},
    {{.name = "Label6",
      .left = 6120,
      .top = 840,
      .width = 2760,
      .height = 255,
      .text = "リーグ名"}},
    {KORVANNE_MEMBER(frmPennantNew, txtLeagueName),
     {.index = 0, .left = 6120, .top = 1140, .width = 1740, .height = 315, .max_length = 8}},
    {KORVANNE_MEMBER(frmPennantNew, txtLeagueName),
     {.index = 1, .left = 6120, .top = 1530, .width = 1740, .height = 315, .max_length = 8}},
    {KORVANNE_MEMBER(frmPennantNew, lblSplit),
     {.left = 6120, .top = 2100, .width = 2760, .height = 255}},
    {KORVANNE_MEMBER(frmPennantNew, txtSplit),
     {.left = 6120,
      .top = 2400,
      .width = 615,
      .height = 315,
      .align = Align::Right,
      .max_length = 2}},
    {{.name = "Label7",
      .left = 6795,
      .top = 2430,
      .width = 2085,
      .height = 255,
      .text = "チーム（リストの上から）"}},
    {{.name = "Label8",
      .left = 6120,
      .top = 2880,
      .width = 2760,
      .height = 255,
      .text = "交流戦の各カードの試合数"}},
    {KORVANNE_MEMBER(frmPennantNew, txtInterleague),
     {.left = 6120,
      .top = 3180,
      .width = 615,
      .height = 315,
      .text = "3",
      .align = Align::Right,
      .max_length = 1}},
    {{.name = "Label9",
      .left = 6795,
      .top = 3210,
      .width = 2085,
      .height = 255,
      .text = "試合（0～6）"}},
    {KORVANNE_MEMBER(frmPennantNew, chkClimax),
     {.left = 6120, .top = 3683, .width = 195, .height = 180}},
    {{.name = "Label10",
      .left = 6375,
      .top = 3645,
      .width = 2505,
      .height = 255,
      .text = "クライマックスシリーズ"}},
    {KORVANNE_MEMBER(frmPennantNew, cmdCancel),
     {.left = 120, .top = 4200, .width = 1755, .height = 495, .text = "キャンセル"}},
    {KORVANNE_MEMBER(frmPennantNew, cmdOK),
     {.left = 7125, .top = 4200, .width = 1755, .height = 495, .text = "作成"}},
};

constexpr Table<frmPennantNew> kTable{.form = {.name = "frmPennantNew",
                                               .caption = "新しいシーズン",
                                               .width = 9000,
                                               .height = 4815,
                                               .title_bar = TitleBar::Dialog},
                                      .rows = kRows};

// The second argument to Warning for every refusal of the typed entries in cmdOK_Click; a failure
// to create the file is told without it.
constexpr std::u32string_view kCannotMake = U"作成できません";

}  // namespace

const Table<frmPennantNew>& frmPennantNew::Layout() {
  return kTable;
}

// Reads a whole number of one or two plain digits: "24" goes 2, then 2 × 10 + 4 = 24, and "07" is
// 7. Empty text, a sign, a space or a full-width digit gives no value, as does a number outside
// low to high, both ends allowed. The two-character limit also keeps the sum from overflowing.
std::optional<int> CountText(std::u32string_view text, int low, int high) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int count = 0;
  for (const char32_t c : text) {
    if (c < U'0' || c > U'9') return std::nullopt;
    count = count * 10 + static_cast<int>(c - U'0');
  }
  if (count < low || count > high) return std::nullopt;
  return count;
}

std::optional<int> GamesPerPairText(std::u32string_view text) {
  return CountText(text, kMinGamesPerPair, kMaxGamesPerPair);
}

// Also supplies the words for fields that cannot be read at all, so that unreadable text and a
// number out of range are told alike. Only the team count's text depends on two_leagues. The
// limits are written out in the texts, and some again in the form's labels, so they must change
// together with the constants that are checked.
std::u32string SeasonShapeText(SeasonShapeProblem problem, bool two_leagues) {
  switch (problem) {
    case SeasonShapeProblem::None:
      break;
    case SeasonShapeProblem::TeamCount:
      return two_leagues ? U"2リーグ制のチームは4から24までにしてください"
                         : U"チームは2から12までにしてください";
    case SeasonShapeProblem::LeagueSize:
      return U"各リーグのチームは2から12までにしてください";
    case SeasonShapeProblem::GamesPerPair:
      return U"各カードの試合数は2から50までの数にしてください";
    case SeasonShapeProblem::InterleaguePerPair:
      return U"交流戦の試合数は0から6までの数にしてください";
    case SeasonShapeProblem::LeagueName:
      return U"リーグ名は1文字から8文字までにしてください";
  }
  return {};
}

frmPennantNew::frmPennantNew(ScreenContext& context, QWidget* owner)
    : QDialog(owner), context_(context) {
  BuildForm(*this, kTable);
  // No button answers Enter: a dialog's buttons would otherwise take it by default.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // The default names go in before the signals are connected, so they cause no redraw; Form_Load
  // does the first one.
  for (int league = 0; league < kMaxLeagues; ++league) {
    txtLeagueName[static_cast<std::size_t>(league)]->setText(
        ToQString(std::u32string(kDefaultLeagueNames[league])));
  }
  chkClimax->setChecked(true);
  connect(cmdAddTeams, &QPushButton::clicked, this, [this] { cmdAddTeams_Click(); });
  connect(cmdRemoveTeam, &QPushButton::clicked, this, [this] { cmdRemoveTeam_Click(); });
  connect(cmdTeamUp, &QPushButton::clicked, this, [this] { MoveTeam(-1); });
  connect(cmdTeamDown, &QPushButton::clicked, this, [this] { MoveTeam(1); });
  connect(lstTeams, &QListWidget::currentRowChanged, this, [this] { lstTeams_Click(); });
  connect(txtParkName, &QLineEdit::textChanged, this, [this] { txtParkName_Change(); });
  connect(chkTwoLeagues, &QCheckBox::toggled, this, [this] { chkTwoLeagues_Click(); });
  // The list names each team's league as the names and the count are typed.
  for (QLineEdit* name : txtLeagueName)
    connect(name, &QLineEdit::textChanged, this, [this] { ShowTeams(); });
  // textEdited comes only from the player's typing, not from setText, so the number ShowTeams
  // fills in does not count as typed.
  connect(txtSplit, &QLineEdit::textEdited, this, [this] {
    split_typed_ = true;
    ShowTeams();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Last, because it redraws the list and relies on the widgets and connections above.
  Form_Load();
}

void frmPennantNew::Form_Load() {
  // Called as though the box had been clicked, to bring the league fields into line with its
  // starting state and show the empty list.
  chkTwoLeagues_Click();
  cmdAddTeams->setFocus();
}

void frmPennantNew::Tell(Message message) {
  context_.messages.Show(this, message);
}

// A number larger than the present list is still accepted here, since teams may yet be added; only
// cmdOK_Click puts the division to the shape check.
std::optional<int> frmPennantNew::Split() const {
  return CountText(FromQString(txtSplit->text()), 0, kMaxSeasonTeams);
}

void frmPennantNew::chkTwoLeagues_Click() {
  const bool two = TwoLeagues();
  for (QLineEdit* name : txtLeagueName) name->setEnabled(two);
  txtSplit->setEnabled(two);
  txtInterleague->setEnabled(two);
  ShowTeams();
}

// Rebuilds the list, its labels and the suggested split from teams_, keeping the current row where
// it can. Must follow every change to teams_, because the other methods use the list's row as an
// index into it.
void frmPennantNew::ShowTeams() {
  const int count = static_cast<int>(teams_.size());
  const bool two = TwoLeagues();
  // Until the player types a split, it follows the list as half the teams rounded up: five teams
  // give 3 and six also give 3. Once typed, it is left alone when teams come and go.
  if (!split_typed_) {
    const QSignalBlocker quiet(txtSplit);
    txtSplit->setText(QString::number((count + 1) / 2));
  }
  const QString first = txtLeagueName[0]->text();
  lblSplit->setText(first + QStringLiteral("のチーム数"));
  // An unreadable split shows all the teams in the first league for now; making the season is
  // refused until it can be read.
  const int split = Split().value_or(count);
  // Read before the list is cleared, which would lose it.
  const int row = lstTeams->currentRow();
  {
    // Kept silent while it is rebuilt, so that lstTeams_Click does not run on a half-filled list
    // and refill the park field from it.
    const QSignalBlocker quiet(lstTeams);
    lstTeams->clear();
    for (int i = 0; i < count; ++i) {
      const SeasonTeam& team = teams_[static_cast<std::size_t>(i)];
      // With two leagues each line begins with its team's league.
      const QString league =
          two ? txtLeagueName[i < split ? 0 : 1]->text() + QStringLiteral("　") : QString();
      AddListLine(*lstTeams, league + ToQString(team.name) + QStringLiteral("（") +
                                 ToQString(team.initial) + QStringLiteral("）"));
    }
  }
  lblTeams->setText(QStringLiteral("チーム（%1／%2）").arg(count).arg(MostTeams()));
  // Holds the row within the new list: removing the last of three teams leaves row 2, which
  // becomes 1. With no row chosen the first is taken, and an empty list has none.
  lstTeams->setCurrentRow(count == 0 ? -1 : std::min(std::max(row, 0), count - 1));
  // Needed besides the signal, which comes only when the row changes: once the only team is
  // removed the row is already -1, and the buttons would otherwise stay enabled.
  lstTeams_Click();
}

// Returns true only when the team has been added to the end of teams_; otherwise the player is
// told why and the list is unchanged. The caller checks the limit beforehand and redraws
// afterwards.
bool frmPennantNew::AddTeam(const QString& path) {
  TeamFileLoad load = LoadTeamFile(FilePath(path));
  if (load.problem != TeamFileProblem::None) {
    Tell(TeamFileProblemMessage(load.problem, FromQString(path)));  // as the match setup tells it
    return false;
  }
  // The checks of a match, as korvanne-sim league and season take a team: as the visitors.
  const MessageSink tell = [this](const Message& message) { Tell(message); };
  // Anything but 0 refuses the team. The reason reaches the player through tell, so no further
  // message is shown here. The loaded values are moved out only after this check has used them.
  if (CheckCard(0, load.line, load.name, load.initial, context_.module1.PlayerData, tell) != 0) {
    return false;
  }
  teams_.push_back(SeasonTeam{.line = std::move(load.line),
                              .name = std::move(load.name),
                              .initial = std::move(load.initial),
                              .park = std::u32string(kDefaultParkName)});
  return true;
}

void frmPennantNew::cmdAddTeams_Click() {
  const QStringList chosen = context_.dialogs.ShowOpenFilesDialog(this, kTeamFileFilter, QString());
  bool added = false;
  for (const QString& path : chosen) {
    // Tested before each file, not once for the whole choice: with 11 teams and a limit of 12,
    // three good files give one team, then the warning, and the third is not tried. A file that
    // AddTeam refuses is passed over and the rest go on.
    if (static_cast<int>(teams_.size()) >= MostTeams()) {
      Tell(
          Warning(TwoLeagues() ? U"チームは24までです" : U"チームは12までです", U"追加できません"));
      break;
    }
    if (AddTeam(path)) {
      added = true;
      // The new team is not in the visible list yet. Leaving no row current empties and disables
      // the park field until ShowTeams has caught up; afterwards the newest team is chosen.
      lstTeams->setCurrentRow(-1);
    }
  }
  if (!added) return;
  ShowTeams();
  lstTeams->setCurrentRow(static_cast<int>(teams_.size()) - 1);
}

void frmPennantNew::cmdRemoveTeam_Click() {
  const int row = lstTeams->currentRow();
  if (row < 0 || row >= static_cast<int>(teams_.size())) return;
  // The row number is left as it was, and ShowTeams brings it back within the shorter list.
  teams_.erase(teams_.begin() + row);
  ShowTeams();
}

void frmPennantNew::MoveTeam(int by) {
  const int row = lstTeams->currentRow();
  const int to = row + by;
  const int count = static_cast<int>(teams_.size());
  // Covers both ends of the list and the case of no current row, where -1 + 1 would otherwise
  // point at the first team.
  if (row < 0 || row >= count || to < 0 || to >= count) return;
  // Swapped before the row moves, so that the change of row loads the park of the team being moved
  // and the choice stays with it.
  std::swap(teams_[static_cast<std::size_t>(row)], teams_[static_cast<std::size_t>(to)]);
  lstTeams->setCurrentRow(to);
  ShowTeams();
}

void frmPennantNew::lstTeams_Click() {
  const int row = lstTeams->currentRow();
  const int count = static_cast<int>(teams_.size());
  const bool chosen = row >= 0 && row < count;
  txtParkName->setEnabled(chosen);
  cmdRemoveTeam->setEnabled(chosen);
  cmdTeamUp->setEnabled(chosen && row > 0);
  cmdTeamDown->setEnabled(chosen && row < count - 1);
  // Setting the text calls txtParkName_Change, which stores it in the same row it came from. With
  // no row chosen the field is emptied and that method returns without storing, so no team loses
  // its park.
  txtParkName->setText(chosen ? ToQString(teams_[static_cast<std::size_t>(row)].park) : QString());
}

void frmPennantNew::txtParkName_Change() {
  const int row = lstTeams->currentRow();
  if (row < 0 || row >= static_cast<int>(teams_.size())) return;
  // Stored at each change of the text, so there is nothing to save when another team is chosen.
  teams_[static_cast<std::size_t>(row)].park = FromQString(txtParkName->text());
}

void frmPennantNew::cmdOK_Click() {
  const bool two = TwoLeagues();
  const auto refuse = [this](std::u32string text) {
    Tell(Warning(std::move(text), std::u32string(kCannotMake)));
  };
  if (static_cast<int>(teams_.size()) < kMinSeasonTeams) {
    refuse(U"チームを2つ以上選んでください");
    return;
  }
  const std::optional<int> games = GamesPerPairText(FromQString(txtGames->text()));
  if (!games) {
    refuse(SeasonShapeText(SeasonShapeProblem::GamesPerPair, two));
    return;
  }
  SeasonSettings settings{.games_per_pair = *games, .climax = chkClimax->isChecked()};
  // The leagues are assigned in a copy, so a refusal or a cancelled file choice leaves the
  // dialog's own teams as they were.
  std::vector<SeasonTeam> teams = teams_;
  if (two) {
    const std::optional<int> split = Split();
    if (!split) {
      refuse(SeasonShapeText(SeasonShapeProblem::LeagueSize, two));
      return;
    }
    // Read only with two leagues; in a single league the field is disabled and the settings keep
    // their default.
    const std::optional<int> interleague = CountText(
        FromQString(txtInterleague->text()), kMinInterleaguePerPair, kMaxInterleaguePerPair);
    if (!interleague) {
      refuse(SeasonShapeText(SeasonShapeProblem::InterleaguePerPair, two));
      return;
    }
    settings.interleague_per_pair = *interleague;
    settings.league_names = {FromQString(txtLeagueName[0]->text()),
                             FromQString(txtLeagueName[1]->text())};
    for (std::size_t i = 0; i < teams.size(); ++i)
      teams[i].league = static_cast<int>(i) < *split ? 0 : 1;
  }
  // Judges the season as a whole, which the single fields cannot: a split of 9 with only 6 teams
  // can be read, yet puts every team in the first league.
  if (const SeasonShapeProblem shape = CheckSeasonShape(teams, settings);
      shape != SeasonShapeProblem::None) {
    refuse(SeasonShapeText(shape, two));
    return;
  }
  if (two && settings.league_names[0] == settings.league_names[1]) {
    refuse(U"2つのリーグには別の名前をつけてください");
    return;
  }
  // Kept optional so that a typed 0 is a seed of its own and is not taken for an empty field. The
  // field's ten characters are just enough for 4294967295.
  std::optional<std::uint32_t> seed;
  if (const QString typed = txtSeed->text(); !typed.isEmpty()) {
    seed = ParseSeed(typed.toStdString());
    if (!seed) {
      refuse(U"シードは0から4294967295までの数にしてください");
      return;
    }
  }
  // Into the player's folder, as the teams go.
  const QString chosen = context_.dialogs.ShowSaveDialog(this, kSeasonFileFilter, QString());
  if (chosen.isEmpty()) return;
  // The season goes to target, not to the path as chosen, so the question about replacing a file
  // names target. A refusal there ends the click and leaves the dialog open.
  const std::filesystem::path target = WithExtension(FilePath(chosen), kSeasonExtension);
  if (AsksToReplace(FilePath(chosen), target) &&
      !context_.messages.Ask(this, ReplaceQuestion(FromQString(ShownPath(target.filename()))))) {
    return;
  }
  // A park left empty is the default park.
  for (SeasonTeam& team : teams) {
    if (team.park == kDefaultParkName) team.park.clear();
  }
  // Drawn only for a season that is made, so that a refusal or a cancel leaves the game's
  // sequence where it was.
  settings.seed = seed ? *seed : DrawSeasonSeed(context_.rnd);
  SeasonFileError problem;
  created_ = SeasonFile::Create(target, NewSeason(std::move(teams), std::move(settings)),
                                context_.module1.PlayerData, problem);
  // The dialog closes only with a season in created_; after a failure the player can try again,
  // for instance under another name.
  if (!created_) {
    Tell(Warning(SeasonFileProblemMessage(problem)));
    return;
  }
  accept();
}

void frmPennantNew::cmdCancel_Click() {
  reject();
}

// Escape is taken here because QDialog would close the dialog on it and the entries would be lost.
// Other keys go on to QDialog as usual.
void frmPennantNew::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace korvanne
