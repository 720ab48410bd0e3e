#include "frmPennantNew.hpp"

#include <QKeyEvent>

#include "data/team_checks.hpp"
#include "data/team_file.hpp"
#include "data/team_save.hpp"
#include "match/match_key.hpp"
#include "platform/file_filter.hpp"
#include "season/season_play.hpp"

namespace korvanne {

namespace {

using NewRow = Row<frmPennantNew>;

constexpr NewRow kRows[] = {
    {KORVANNE_MEMBER(frmPennantNew, lblTeams),
     {.left = 120, .top = 120, .width = 3840, .height = 255}},
    {KORVANNE_MEMBER(frmPennantNew, lstTeams),
     {.left = 120, .top = 420, .width = 3840, .height = 2655}},
    {KORVANNE_MEMBER(frmPennantNew, cmdAddTeams),
     {.left = 4080, .top = 420, .width = 1800, .height = 435, .text = "チーム追加"}},
    {KORVANNE_MEMBER(frmPennantNew, cmdRemoveTeam),
     {.left = 4080, .top = 960, .width = 1800, .height = 435, .text = "チーム削除"}},
    {{.name = "Label1",
      .left = 4080,
      .top = 1560,
      .width = 1800,
      .height = 255,
      .text = "各カードの試合数"}},
    {KORVANNE_MEMBER(frmPennantNew, txtGames),
     {.left = 4080,
      .top = 1860,
      .width = 615,
      .height = 315,
      .text = "24",
      .align = Align::Right,
      .max_length = 2}},
    {{.name = "Label2",
      .left = 4755,
      .top = 1890,
      .width = 1125,
      .height = 255,
      .text = "試合（2～50）"}},
    {{.name = "Label3",
      .left = 4080,
      .top = 2340,
      .width = 1800,
      .height = 255,
      .text = "シード（空欄は時計）"}},
    {KORVANNE_MEMBER(frmPennantNew, txtSeed),
     {.left = 4080, .top = 2640, .width = 1800, .height = 315, .max_length = 10}},
    {{.name = "Label4",
      .left = 120,
      .top = 3195,
      .width = 975,
      .height = 255,
      .text = "本拠地球場"}},
    {KORVANNE_MEMBER(frmPennantNew, txtParkName),
     {.left = 1140, .top = 3135, .width = 2820, .height = 315, .max_length = 16}},
    {KORVANNE_MEMBER(frmPennantNew, cmdCancel),
     {.left = 120, .top = 3720, .width = 1755, .height = 495, .text = "キャンセル"}},
    {KORVANNE_MEMBER(frmPennantNew, cmdOK),
     {.left = 4125, .top = 3720, .width = 1755, .height = 495, .text = "作成"}},
};

constexpr Table<frmPennantNew> kTable{.form = {.name = "frmPennantNew",
                                               .caption = "新しいシーズン",
                                               .width = 6000,
                                               .height = 4335,
                                               .title_bar = TitleBar::Dialog},
                                      .rows = kRows};

constexpr std::u32string_view kCannotMake = U"作成できません";

}  // namespace

const Table<frmPennantNew>& frmPennantNew::Layout() {
  return kTable;
}

std::optional<int> GamesPerPairText(std::u32string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int games = 0;
  for (const char32_t c : text) {
    if (c < U'0' || c > U'9') return std::nullopt;
    games = games * 10 + static_cast<int>(c - U'0');
  }
  if (games < kMinGamesPerPair || games > kMaxGamesPerPair) return std::nullopt;
  return games;
}

frmPennantNew::frmPennantNew(ScreenContext& context, QWidget* owner)
    : QDialog(owner), context_(context) {
  BuildForm(*this, kTable);
  // No button answers Enter: a dialog's buttons would otherwise take it by default.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  connect(cmdAddTeams, &QPushButton::clicked, this, [this] { cmdAddTeams_Click(); });
  connect(cmdRemoveTeam, &QPushButton::clicked, this, [this] { cmdRemoveTeam_Click(); });
  connect(lstTeams, &QListWidget::currentRowChanged, this, [this] { lstTeams_Click(); });
  connect(txtParkName, &QLineEdit::textChanged, this, [this] { txtParkName_Change(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  Form_Load();
}

void frmPennantNew::Form_Load() {
  ShowTeams();
  cmdAddTeams->setFocus();
}

void frmPennantNew::Tell(Message message) {
  context_.messages.Show(this, message);
}

void frmPennantNew::ShowTeams() {
  const int row = lstTeams->currentRow();
  {
    const QSignalBlocker quiet(lstTeams);
    lstTeams->clear();
    for (const SeasonTeam& team : teams_) {
      lstTeams->addItem(ToQString(team.name) + QStringLiteral("（") + ToQString(team.initial) +
                        QStringLiteral("）"));
    }
  }
  lblTeams->setText(QStringLiteral("チーム（%1／%2）").arg(teams_.size()).arg(kMaxLeagueTeams));
  const int count = static_cast<int>(teams_.size());
  lstTeams->setCurrentRow(count == 0 ? -1 : std::min(std::max(row, 0), count - 1));
  lstTeams_Click();
}

bool frmPennantNew::AddTeam(const QString& path) {
  TeamFileLoad load = LoadTeamFile(FilePath(path));
  if (load.problem != TeamFileProblem::None) {
    Tell(TeamFileProblemMessage(load.problem, FromQString(path)));  // as the match setup tells it
    return false;
  }
  // The checks of a match, as korvanne-sim league and season take a team: as the visitors.
  const MessageSink tell = [this](const Message& message) { Tell(message); };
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
    if (static_cast<int>(teams_.size()) >= kMaxLeagueTeams) {
      Tell(Warning(U"チームは12までです", U"追加できません"));
      break;
    }
    if (AddTeam(path)) {
      added = true;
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
  teams_.erase(teams_.begin() + row);
  ShowTeams();
}

void frmPennantNew::lstTeams_Click() {
  const int row = lstTeams->currentRow();
  const bool chosen = row >= 0 && row < static_cast<int>(teams_.size());
  txtParkName->setEnabled(chosen);
  cmdRemoveTeam->setEnabled(chosen);
  txtParkName->setText(chosen ? ToQString(teams_[static_cast<std::size_t>(row)].park) : QString());
}

void frmPennantNew::txtParkName_Change() {
  const int row = lstTeams->currentRow();
  if (row < 0 || row >= static_cast<int>(teams_.size())) return;
  teams_[static_cast<std::size_t>(row)].park = FromQString(txtParkName->text());
}

void frmPennantNew::cmdOK_Click() {
  if (static_cast<int>(teams_.size()) < kMinSeasonTeams) {
    Tell(Warning(U"チームを2つ以上選んでください", std::u32string(kCannotMake)));
    return;
  }
  const std::optional<int> games = GamesPerPairText(FromQString(txtGames->text()));
  if (!games) {
    Tell(Warning(U"各カードの試合数は2から50までの数にしてください", std::u32string(kCannotMake)));
    return;
  }
  std::optional<std::uint32_t> seed;
  if (const QString typed = txtSeed->text(); !typed.isEmpty()) {
    seed = ParseSeed(typed.toStdString());
    if (!seed) {
      Tell(Warning(U"シードは0から4294967295までの数にしてください", std::u32string(kCannotMake)));
      return;
    }
  }
  // Into the player's folder, as the teams go.
  const QString chosen = context_.dialogs.ShowSaveDialog(this, kSeasonFileFilter, QString());
  if (chosen.isEmpty()) return;
  const std::filesystem::path target = WithExtension(FilePath(chosen), kSeasonExtension);
  if (AsksToReplace(FilePath(chosen), target) &&
      !context_.messages.Ask(this, ReplaceQuestion(FromQString(ShownPath(target.filename()))))) {
    return;
  }
  // A park left empty is the default park.
  std::vector<SeasonTeam> teams = teams_;
  for (SeasonTeam& team : teams) {
    if (team.park == kDefaultParkName) team.park.clear();
  }
  // Drawn only for a season that is made, so that a refusal or a cancel leaves the game's
  // sequence where it was.
  if (!seed) seed = DrawSeasonSeed(context_.rnd);
  SeasonFileError problem;
  created_ = SeasonFile::Create(
      target, NewSeason(std::move(teams), SeasonSettings{.games_per_pair = *games, .seed = *seed}),
      context_.module1.PlayerData, problem);
  if (!created_) {
    Tell(Warning(SeasonFileProblemMessage(problem)));
    return;
  }
  accept();
}

void frmPennantNew::cmdCancel_Click() {
  reject();
}

void frmPennantNew::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace korvanne
