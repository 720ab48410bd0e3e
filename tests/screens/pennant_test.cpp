// The pennant race's windows: a new season with its checks, a match of the day watched through to
// the result screen and back to the season window with the day recorded, days played with a
// progress bar and a cancel, a played match's report, the season file opened again whole, and
// the standings copied as text. Real team files and real season files in a scratch folder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>
#include <string>

#include "common/built_in_roster.hpp"
#include "data/text.hpp"
#include "harness.hpp"
#include "match/match_key.hpp"
#include "screens/frmGame.hpp"
#include "screens/frmInit.hpp"
#include "screens/frmResult.hpp"
#include "screens/season/frmPennant.hpp"
#include "screens/season/frmPennantChart.hpp"
#include "screens/season/frmPennantLeaders.hpp"
#include "screens/season/frmPennantNew.hpp"
#include "screens/season/frmPennantSchedule.hpp"
#include "season/history.hpp"
#include "season/pennant_race.hpp"
#include "season/postseason.hpp"
#include "season/schedule.hpp"
#include "season/season_match.hpp"
#include "season/season_play.hpp"
#include "season/season_site.hpp"
#include "season/standings.hpp"
#include "teams_on_disk.hpp"
#include "watching.hpp"

namespace korvanne {
namespace {

using namespace std::string_view_literals;
using testing::Harness;
using testing::kAozora;
using testing::kKurenai;
using testing::Shown;
using testing::TeamsOnDisk;
using testing::WatchToTheEnd;
using testing::WhenModal;

constexpr std::u32string_view kMyTeam = U"0017001800190020002100230024002600270031マイチーム/Mt";
constexpr std::u32string_view kYamaneko = U"0051001200840071008700990107003800440014山猫団/Y";

// The four teams, as a season takes them; the first plays its home matches in a park of its own.
std::vector<SeasonTeam> FourTeams() {
  std::vector<SeasonTeam> teams;
  for (const std::u32string_view line : {kAozora, kKurenai, kMyTeam, kYamaneko}) {
    teams.push_back(SeasonTeam{.line = std::u32string(line),
                               .name = GetTeamName(line).value(),
                               .initial = GetTeamIni(line).value(),
                               .park = {}});
  }
  teams[0].park = U"青空球場";
  return teams;
}

// A one-league season of the four; climax: with its クライマックスシリーズ after it.
std::unique_ptr<SeasonFile> MakeSeasonFile(const QString& path, int games, std::uint32_t seed,
                                           bool climax = true) {
  SeasonFileError problem = SeasonFileProblem::None;
  auto file = SeasonFile::Create(
      FilePath(path),
      NewSeason(FourTeams(), {.games_per_pair = games, .seed = seed, .climax = climax}),
      BuiltInRoster(), problem);
  EXPECT_EQ(problem, SeasonFileProblem::None);
  return file;
}

frmPennant* OpenPennantWith(Harness& h, std::unique_ptr<SeasonFile> file) {
  h.module1->Pennant = std::move(file);
  h.flow.OpenPennant();
  return Shown<frmPennant>("frmPennant");
}

// The report as the result screen's box shows it.
QString Shown(const std::u32string& report) {
  return ToQString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A day's matches as the season window lists them: "visitors 3 - 2 home" once played.
std::vector<QString> DayLines(const Season& season, int day) {
  std::vector<QString> lines;
  for (const ScheduledMatch& m : MatchesOfDay(season, day)) {
    const auto& outcome = season.played[static_cast<std::size_t>(m.number - 1)];
    lines.push_back(ToQString(season.teams[static_cast<std::size_t>(m.visitors)].name) +
                    (outcome
                         ? QStringLiteral(" %1 - %2 ").arg(outcome->runs[0]).arg(outcome->runs[1])
                         : QStringLiteral(" - ")) +
                    ToQString(season.teams[static_cast<std::size_t>(m.home)].name));
  }
  return lines;
}

std::vector<QString> ListLines(const QListWidget& list) {
  std::vector<QString> lines;
  for (int row = 0; row < list.count(); ++row) lines.push_back(list.item(row)->text());
  return lines;
}

// The mark of a team beside its name: "優勝" once its league is won, the magic while lit.
QString ExpectedMark(const Season& season, int league, int team) {
  for (const LeagueRace& race : ComputeRace(season)) {
    if (race.league != league) continue;
    if (race.champion) return race.champion->team == team ? QStringLiteral("優勝") : QString();
    if (race.magic && race.magic->team == team)
      return QString::fromStdString(MagicText(race.magic));
  }
  return {};
}

// The standings as the season window's table copies them, worked out here from the rules: the
// one league's, one of two leagues', or (kInterleague) the 交流戦 table, which has no marks.
constexpr int kInterleague = -1;
QString ExpectedStandingsText(const Season& season, std::optional<int> league = std::nullopt) {
  QString text = QStringLiteral(
      "順位\tチーム\tM\t試合\t勝\t敗\t分\t勝率\t差\t首位差\t残り\t連続\t直近10試合\n");
  const bool interleague = league == kInterleague;
  for (const StandingsRow& row : interleague ? ComputeInterleagueStandings(season)
                                 : league    ? ComputeStandings(season, *league)
                                             : ComputeStandings(season)) {
    QStringList cells = {
        QString::number(row.rank),
        ToQString(season.teams[static_cast<std::size_t>(row.team)].name),
        interleague ? QString() : ExpectedMark(season, league.value_or(0), row.team),
        QString::number(row.games),
        QString::number(row.wins),
        QString::number(row.losses),
        QString::number(row.draws),
        QString::fromStdString(row.win_rate_text),
        QString::fromStdString(row.games_behind_above_text),
        QString::fromStdString(row.games_behind_text),
        QString::number(row.remaining),
        QString::fromStdString(row.streak_text),
        QString::fromStdString(row.last_ten_text)};
    text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text;
}

// The checks of a match for every team chosen, with their own messages; a refused file is not
// taken, and a season needs two teams, a count of matches from 2 to 50 and a seed that is one.
TEST(PennantNew, EveryTeamIsCheckedAsAMatchChecksItAndTheSettingsAreTold) {
  TeamsOnDisk disk;
  Harness h;
  frmPennant* pennant = OpenPennantWith(h, nullptr);
  ASSERT_NE(pennant, nullptr);
  EXPECT_FALSE(pennant->cmdWatch->isEnabled());
  EXPECT_FALSE(pennant->cmdSchedule->isEnabled());
  bool answered = false;
  WhenModal<frmPennantNew>([&](frmPennantNew& made) {
    answered = true;
    EXPECT_EQ(made.txtGames->text(), QStringLiteral("24"));
    EXPECT_EQ(made.txtSeed->text(), QString());
    struct Refused {
      QString path;
      Message message;
    };
    const Refused refused[] = {
        {disk.Team("hole.tdt", U"0098000500770021----00450094009700910999穴あき/An"),
         Warning(U"先攻チームの選手が全員登録されていません", U"試合できません")},
        {disk.Team("pitcher.tdt", U"0031000500770021004900450094009700910082投手団/P"),
         Warning(U"先攻チームで、野手が登録されるべき場所に投手が登録されています",
                 U"試合できません")},
        {disk.Team("noname.tdt", U"0098000500770021004900450094009700910082/Ao"),
         Warning(U"先攻チームはチーム名かチームイニシャルが設定されていないか、\r\n"
                 U"チームの登録が行われていません",
                 U"試合できません")},
    };
    for (const Refused& team : refused) {
      h.messages.shown.clear();
      h.dialogs.answers = {team.path};
      made.cmdAddTeams->click();
      EXPECT_EQ(h.messages.shown, std::vector<Message>{team.message});
      EXPECT_TRUE(made.Teams().empty());
    }
    // A file that holds no team line: the team file's own message, as the match setup shows it.
    h.messages.shown.clear();
    const QString empty = disk.Raw("empty.tdt", "");
    h.dialogs.answers = {empty};
    made.cmdAddTeams->click();
    EXPECT_EQ(h.messages.shown, std::vector<Message>{TeamFileProblemMessage(
                                    TeamFileProblem::NoTeamLine, FromQString(empty))});
    ASSERT_EQ(h.messages.shown.size(), 1U);
    EXPECT_EQ(h.messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(h.messages.shown[0].title, U"エラー");
    EXPECT_EQ(made.lstTeams->count(), 0);

    // One team is not a season; nothing is asked.
    h.messages.shown.clear();
    h.dialogs.answers = {disk.Team("aozora.tdt", kAozora)};
    made.cmdAddTeams->click();
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(made.lstTeams->count(), 1);
    EXPECT_EQ(made.lstTeams->item(0)->text(), QStringLiteral("青空クラブ（Ao）"));
    EXPECT_EQ(made.lblTeams->text(), QStringLiteral("チーム（1／12）"));
    const std::size_t dialogs_before = h.dialogs.calls.size();
    made.cmdOK->click();
    EXPECT_EQ(h.messages.shown,
              std::vector<Message>{Warning(U"チームを2つ以上選んでください", U"作成できません")});

    h.dialogs.answers = {disk.Team("kurenai.tdt", kKurenai)};
    made.cmdAddTeams->click();
    EXPECT_EQ(made.lstTeams->count(), 2);
    const struct {
      const char* games;
      const char* seed;
      std::u32string_view message;
    } settings[] = {
        {"1", "", U"各カードの試合数は2から50までの数にしてください"},
        {"51", "", U"各カードの試合数は2から50までの数にしてください"},
        {"", "", U"各カードの試合数は2から50までの数にしてください"},
        {"2", "4294967296", U"シードは0から4294967295までの数にしてください"},
        {"2", "12a", U"シードは0から4294967295までの数にしてください"},
    };
    for (const auto& setting : settings) {
      h.messages.shown.clear();
      made.txtGames->setText(QString::fromUtf8(setting.games));
      made.txtSeed->setText(QString::fromUtf8(setting.seed));
      made.cmdOK->click();
      EXPECT_EQ(h.messages.shown,
                std::vector<Message>{Warning(std::u32string(setting.message), U"作成できません")})
          << setting.games << " " << setting.seed;
    }
    EXPECT_EQ(h.dialogs.calls.size(), dialogs_before + 1) << "only the second team's dialog";
    made.cmdCancel->click();
  });
  pennant->cmdNew->click();
  EXPECT_TRUE(answered);
  EXPECT_EQ(h.module1->Pennant, nullptr) << "cancelled: no season";
  EXPECT_EQ(h.quits, 0);
}

// The new season's close box and Escape are no way to make a season: the close box cancels, as
// the picker's does, and ends nothing; Escape does nothing.
TEST(PennantNew, ItsCloseBoxCancelsAndEscapeDoesNothing) {
  TeamsOnDisk disk;
  Harness h;
  frmPennant* pennant = OpenPennantWith(h, nullptr);
  ASSERT_NE(pennant, nullptr);
  bool stayed = false;
  WhenModal<frmPennantNew>([&](frmPennantNew& made) {
    h.dialogs.answers = {disk.Team("aozora.tdt", kAozora), disk.Team("kurenai.tdt", kKurenai)};
    made.cmdAddTeams->click();
    made.cmdAddTeams->click();
    QTest::keyClick(&made, Qt::Key_Escape);
    stayed = made.isVisible();
    made.close();
  });
  pennant->cmdNew->click();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(h.module1->Pennant, nullptr);
  EXPECT_EQ(Harness::Shown("frmPennant"), pennant);
  EXPECT_EQ(h.quits, 0);
}

TEST(PennantNew, GamesPerPairAreDigitsFromTwoToFifty) {
  EXPECT_EQ(GamesPerPairText(U"2"), 2);
  EXPECT_EQ(GamesPerPairText(U"24"), 24);
  EXPECT_EQ(GamesPerPairText(U"50"), 50);
  EXPECT_EQ(GamesPerPairText(U"02"), 2);
  for (const std::u32string_view bad : {U"", U"1", U"51", U"99", U"-2", U"２４", U" 2", U"100"}) {
    EXPECT_EQ(GamesPerPairText(bad), std::nullopt);
  }
}

// A season whose seed is left blank takes it from the game's generator, which the clock seeds
// unless the player gave --seed: the same run makes the same season. A cancel draws nothing.
TEST(PennantNew, ABlankSeedIsDrawnFromTheGamesGenerator) {
  constexpr std::uint32_t kRunSeed = 4242;
  std::vector<std::uint32_t> seeds;
  for (int run = 0; run < 2; ++run) {
    TeamsOnDisk disk;
    QTemporaryDir seasons;
    Harness h(kRunSeed);
    frmPennant* pennant = OpenPennantWith(h, nullptr);
    ASSERT_NE(pennant, nullptr);
    WhenModal<frmPennantNew>([&](frmPennantNew& made) {
      h.dialogs.answers = {disk.Team("aozora.tdt", kAozora), disk.Team("kurenai.tdt", kKurenai),
                           QString()};
      made.cmdAddTeams->click();
      made.cmdAddTeams->click();
      made.cmdOK->click();  // the save dialog cancelled
      h.dialogs.answers = {seasons.filePath(QStringLiteral("blank"))};
      made.cmdOK->click();
    });
    pennant->cmdNew->click();
    ASSERT_NE(h.module1->Pennant, nullptr);
    seeds.push_back(h.module1->Pennant->Contents().settings.seed);
  }
  MtRandom fresh(kRunSeed);
  const std::uint32_t first_draw = DrawSeasonSeed(fresh);
  EXPECT_EQ(seeds, (std::vector<std::uint32_t>{first_draw, first_draw}));
}

// Two leagues: the first teams of the list form the first league, as many as the count says
// (half the teams until the player types one); the list names each team's league; the order is
// changed with 上へ and 下へ; what cannot be made is told and nothing is asked; what is made is
// the season of those teams, leagues, names, 交流戦 and climax.
TEST(PennantNew, TwoLeaguesTakeTheirNamesTheFirstTeamsOfTheListAndInterleague) {
  TeamsOnDisk disk;
  QTemporaryDir seasons;
  Harness h;
  frmPennant* pennant = OpenPennantWith(h, nullptr);
  ASSERT_NE(pennant, nullptr);
  const std::vector<SeasonTeam> four = FourTeams();
  const auto line = [&](const char* league, int team) {
    const SeasonTeam& t = four[static_cast<std::size_t>(team)];
    return QString::fromUtf8(league) + ToQString(t.name) + QStringLiteral("（") +
           ToQString(t.initial) + QStringLiteral("）");
  };
  WhenModal<frmPennantNew>([&](frmPennantNew& made) {
    EXPECT_FALSE(made.chkTwoLeagues->isChecked());
    EXPECT_TRUE(made.chkClimax->isChecked());
    EXPECT_FALSE(made.txtSplit->isEnabled());
    EXPECT_EQ(made.txtLeagueName[0]->text(), QStringLiteral("東リーグ"));
    EXPECT_EQ(made.txtLeagueName[1]->text(), QStringLiteral("西リーグ"));
    EXPECT_EQ(made.txtInterleague->text(), QStringLiteral("3"));
    made.chkTwoLeagues->click();
    EXPECT_TRUE(made.txtSplit->isEnabled());
    h.dialogs.answers = {disk.Team("aozora.tdt", kAozora), disk.Team("kurenai.tdt", kKurenai),
                         disk.Team("myteam.tdt", kMyTeam), disk.Team("yamaneko.tdt", kYamaneko)};
    for (int i = 0; i < 4; ++i) made.cmdAddTeams->click();
    EXPECT_EQ(made.lblTeams->text(), QStringLiteral("チーム（4／24）"));
    EXPECT_EQ(made.txtSplit->text(), QStringLiteral("2"));
    EXPECT_EQ(made.lblSplit->text(), QStringLiteral("東リーグのチーム数"));
    EXPECT_EQ(ListLines(*made.lstTeams),
              (std::vector<QString>{line("東リーグ　", 0), line("東リーグ　", 1),
                                    line("西リーグ　", 2), line("西リーグ　", 3)}));
    // 山猫団 up into the first league, named anew.
    made.lstTeams->setCurrentRow(3);
    EXPECT_FALSE(made.cmdTeamDown->isEnabled());
    made.cmdTeamUp->click();
    made.cmdTeamUp->click();
    EXPECT_EQ(made.lstTeams->currentRow(), 1);
    made.txtLeagueName[1]->setText(QStringLiteral("北リーグ"));
    QTest::keyClick(made.txtSplit, Qt::Key_Backspace);
    QTest::keyClicks(made.txtSplit, QStringLiteral("3"));
    EXPECT_EQ(ListLines(*made.lstTeams),
              (std::vector<QString>{line("東リーグ　", 0), line("東リーグ　", 3),
                                    line("東リーグ　", 1), line("北リーグ　", 2)}));
    made.txtGames->setText(QStringLiteral("2"));
    made.txtSeed->setText(QStringLiteral("99"));
    const struct {
      const char* split;
      const char* interleague;
      const char* second_name;
      std::u32string_view message;
    } refused[] = {
        {"3", "3", "北リーグ", U"各リーグのチームは2から12までにしてください"},
        {"", "3", "北リーグ", U"各リーグのチームは2から12までにしてください"},
        {"2", "7", "北リーグ", U"交流戦の試合数は0から6までの数にしてください"},
        {"2", "", "北リーグ", U"交流戦の試合数は0から6までの数にしてください"},
        {"2", "3", "", U"リーグ名は1文字から8文字までにしてください"},
        {"2", "3", "東リーグ", U"2つのリーグには別の名前をつけてください"},
    };
    const std::size_t dialogs_before = h.dialogs.calls.size();
    for (const auto& refusal : refused) {
      h.messages.shown.clear();
      made.txtSplit->setText(QString::fromUtf8(refusal.split));
      made.txtInterleague->setText(QString::fromUtf8(refusal.interleague));
      made.txtLeagueName[1]->setText(QString::fromUtf8(refusal.second_name));
      made.cmdOK->click();
      EXPECT_EQ(h.messages.shown,
                std::vector<Message>{Warning(std::u32string(refusal.message), U"作成できません")})
          << refusal.split << " " << refusal.interleague << " " << refusal.second_name;
    }
    EXPECT_EQ(h.dialogs.calls.size(), dialogs_before) << "nothing asked";
    h.messages.shown.clear();
    made.txtSplit->setText(QStringLiteral("2"));
    made.txtInterleague->setText(QStringLiteral("2"));
    made.txtLeagueName[1]->setText(QStringLiteral("北リーグ"));
    made.chkClimax->click();
    h.dialogs.answers = {seasons.filePath(QStringLiteral("two"))};
    made.cmdOK->click();
  });
  pennant->cmdNew->click();
  EXPECT_TRUE(h.messages.shown.empty());
  ASSERT_NE(h.module1->Pennant, nullptr);
  std::vector<SeasonTeam> teams = {four[0], four[3], four[1], four[2]};
  teams[0].park.clear();  // no park typed: the default park
  teams[2].league = teams[3].league = 1;
  const Season expected = NewSeason(teams, {.games_per_pair = 2,
                                            .seed = 99,
                                            .league_names = {U"東リーグ", U"北リーグ"},
                                            .interleague_per_pair = 2,
                                            .climax = false});
  EXPECT_EQ(h.module1->Pennant->Contents(), expected);
  EXPECT_EQ(pennant->lblLeague[0]->text(), QStringLiteral("東リーグ"));
  EXPECT_EQ(pennant->lblLeague[1]->text(), QStringLiteral("北リーグ"));
  EXPECT_TRUE(pennant->grdStandings2->isVisible());
  EXPECT_EQ(GridCopyText(*pennant->grdStandings), ExpectedStandingsText(expected, 0));
  EXPECT_EQ(GridCopyText(*pennant->grdStandings2), ExpectedStandingsText(expected, 1));
}

// What a season's shape that cannot be made is told as, with two leagues or one.
TEST(PennantNew, EveryShapeProblemIsToldInJapanese) {
  const struct {
    SeasonShapeProblem problem;
    bool two_leagues;
    std::u32string_view text;
  } cases[] = {
      {SeasonShapeProblem::None, false, U""},
      {SeasonShapeProblem::TeamCount, false, U"チームは2から12までにしてください"},
      {SeasonShapeProblem::TeamCount, true, U"2リーグ制のチームは4から24までにしてください"},
      {SeasonShapeProblem::LeagueSize, true, U"各リーグのチームは2から12までにしてください"},
      {SeasonShapeProblem::GamesPerPair, true, U"各カードの試合数は2から50までの数にしてください"},
      {SeasonShapeProblem::InterleaguePerPair, true,
       U"交流戦の試合数は0から6までの数にしてください"},
      {SeasonShapeProblem::LeagueName, true, U"リーグ名は1文字から8文字までにしてください"},
  };
  for (const auto& one : cases) {
    EXPECT_EQ(SeasonShapeText(one.problem, one.two_leagues), one.text)
        << static_cast<int>(one.problem);
  }
  EXPECT_EQ(CountText(U"12", 0, 12), 12);
  EXPECT_EQ(CountText(U"13", 0, 12), std::nullopt);
  EXPECT_EQ(CountText(U"0", 0, 6), 0);
  EXPECT_EQ(CountText(U"", 0, 6), std::nullopt);
  EXPECT_EQ(CountText(U"１", 0, 6), std::nullopt);
}

// A season made in the window, with its settings and a park, saved through the save dialog with
// ".kvs" appended; one match of the first day watched to its report and back; the day recorded.
TEST(Pennant, AWatchedMatchEndsOnTheResultScreenWithItsDayRecorded) {
  TeamsOnDisk disk;
  QTemporaryDir seasons;
  Harness h;
  frmPennant* pennant = OpenPennantWith(h, nullptr);
  ASSERT_NE(pennant, nullptr);
  const QString chosen = seasons.filePath(QStringLiteral("mine"));
  WhenModal<frmPennantNew>([&](frmPennantNew& made) {
    h.dialogs.answers = {disk.Team("aozora.tdt", kAozora), disk.Team("kurenai.tdt", kKurenai),
                         disk.Team("myteam.tdt", kMyTeam), disk.Team("yamaneko.tdt", kYamaneko),
                         chosen};
    for (int i = 0; i < 4; ++i) made.cmdAddTeams->click();
    made.lstTeams->setCurrentRow(0);
    EXPECT_EQ(made.txtParkName->text(), QStringLiteral("ユニヴァーススタジアム"));
    made.txtParkName->setText(QStringLiteral("青空球場"));
    made.lstTeams->setCurrentRow(1);
    EXPECT_EQ(made.txtParkName->text(), QStringLiteral("ユニヴァーススタジアム"));
    made.txtGames->setText(QStringLiteral("2"));
    made.txtSeed->setText(QStringLiteral("20261231"));
    made.cmdOK->click();
  });
  pennant->cmdNew->click();
  EXPECT_TRUE(h.messages.shown.empty());
  ASSERT_NE(h.module1->Pennant, nullptr);
  ASSERT_EQ(h.dialogs.calls.back().kind, U"save");
  EXPECT_EQ(h.dialogs.calls.back().filter, U"シーズンデータ(*.kvs)|*.kvs");
  const std::filesystem::path saved = FilePath(chosen + QStringLiteral(".kvs"));
  EXPECT_EQ(h.module1->Pennant->Path(), saved);
  const Season expected = NewSeason(FourTeams(), {.games_per_pair = 2, .seed = 20261231});
  EXPECT_EQ(h.module1->Pennant->Contents(), expected) << "the teams, the park, the settings";

  EXPECT_EQ(pennant->lblSeason->text(), QStringLiteral("mine.kvs"));
  EXPECT_EQ(pennant->lblDay->text(), QStringLiteral("第1日／全%1日").arg(LastDay(expected)));
  const std::vector<ScheduledMatch> first_day = MatchesOfDay(expected, 1);
  ASSERT_EQ(pennant->lstMatches->count(), static_cast<int>(first_day.size()));
  EXPECT_EQ(pennant->grdStandings->rowCount(), 4);
  ASSERT_TRUE(pennant->cmdWatch->isEnabled());

  // The last match of the day, watched.
  const ScheduledMatch& watched = first_day.back();
  pennant->lstMatches->setCurrentRow(static_cast<int>(first_day.size()) - 1);
  pennant->cmdWatch->click();
  EXPECT_EQ(Harness::Shown("frmPennant"), nullptr) << "one main window at a time";
  frmResult* result = WatchToTheEnd();
  ASSERT_NE(result, nullptr);
  const std::u32string report = SeasonMatchReport(h.module1->PlayerData, expected, watched);
  EXPECT_EQ(result->ResultText, report) << "the match of its key, as korvanne-sim plays it";
  EXPECT_EQ(result->txtKey->text(), QStringLiteral("%1-0").arg(watched.seed));
  // The day is in the file as the match ends, however the player leaves the result screen.
  const Season& now = h.module1->Pennant->Contents();
  MatchState scratch;
  for (const ScheduledMatch& match : first_day) {
    EXPECT_EQ(now.played[static_cast<std::size_t>(match.number - 1)],
              PlaySeasonMatch(h.module1->PlayerData, expected, match, scratch))
        << "match " << match.number;
  }
  {
    SeasonFileError problem = SeasonFileProblem::None;
    const auto read = SeasonFile::Open(saved, BuiltInRoster(), problem);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Contents(), now);
  }

  result->cmdTitle->click();
  pennant = Shown<frmPennant>("frmPennant");
  ASSERT_NE(pennant, nullptr) << "タイトル画面へ leads back to the season window";
  EXPECT_EQ(Harness::Shown("frmTitle"), nullptr);
  EXPECT_EQ(NextDay(now), 2);
  EXPECT_EQ(pennant->lblDay->text(), QStringLiteral("第2日／全%1日").arg(LastDay(expected)));
  EXPECT_EQ(GridCopyText(*pennant->grdStandings), ExpectedStandingsText(now));
  // The day just played, with its scores, beside the next day's matches.
  EXPECT_EQ(pennant->lblResults->text(), QStringLiteral("第1日の結果"));
  EXPECT_EQ(ListLines(*pennant->lstResults), DayLines(now, 1));
  EXPECT_EQ(ListLines(*pennant->lstMatches), DayLines(now, 2));
  EXPECT_TRUE(ListLines(*pennant->lstResults)[0].contains(QStringLiteral(" - ")));
  EXPECT_TRUE(h.messages.shown.empty());

  // The file holds the day: opened again, it is the season as the window has it.
  SeasonFileError problem = SeasonFileProblem::None;
  const auto reopened = SeasonFile::Open(saved, BuiltInRoster(), problem);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Contents(), now);
  EXPECT_EQ(h.quits, 0);
}

// Days played at once from the event loop: the progress bar counts them, the cancel stops after
// the day in play, and the season ends as one played headless day by day.
TEST(Pennant, PlayingToTheEndShowsItsProgressAndStopsOnCancel) {
  QTemporaryDir seasons;
  Harness h;
  frmPennant* pennant =
      OpenPennantWith(h, MakeSeasonFile(seasons.filePath(QStringLiteral("a.kvs")), 4, 77, false));
  ASSERT_NE(pennant, nullptr);
  const int days = LastDay(h.module1->Pennant->Contents());
  ASSERT_GE(days, 6);
  EXPECT_FALSE(pennant->cmdCancelPlay->isEnabled());

  pennant->cmdPlayToEnd->click();
  EXPECT_TRUE(pennant->Playing());
  EXPECT_TRUE(pennant->cmdCancelPlay->isEnabled());
  for (QPushButton* idle : {pennant->cmdWatch, pennant->cmdPlayDay, pennant->cmdPlayToEnd,
                            pennant->cmdNew, pennant->cmdOpen, pennant->cmdSchedule}) {
    EXPECT_FALSE(idle->isEnabled()) << idle->objectName().toStdString();
  }
  EXPECT_EQ(pennant->prgPlay->maximum(), days);
  const auto played = [&] { return NextDay(h.module1->Pennant->Contents()) - 1; };
  ASSERT_TRUE(QTest::qWaitFor([&] { return played() >= 2; }, 5000));
  // The window answers between days: the click is taken while the days play.
  QTest::mouseClick(pennant->cmdCancelPlay, Qt::LeftButton);
  const int played_at_cancel = played();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pennant->Playing(); }, 5000));
  EXPECT_EQ(played(), played_at_cancel) << "no day after the cancel";
  EXPECT_EQ(pennant->prgPlay->value(), played_at_cancel) << "the bar counts them all";
  EXPECT_LT(played_at_cancel, days);
  EXPECT_EQ(NextDay(h.module1->Pennant->Contents()), played_at_cancel + 1);
  EXPECT_EQ(pennant->lblDay->text(),
            QStringLiteral("第%1日／全%2日").arg(played_at_cancel + 1).arg(days));
  EXPECT_TRUE(pennant->cmdPlayToEnd->isEnabled());

  // Three days, then the rest.
  pennant->txtDays->setText(QStringLiteral("3"));
  pennant->cmdPlayDays->click();
  EXPECT_EQ(pennant->prgPlay->maximum(), 3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pennant->Playing(); }, 5000));
  EXPECT_EQ(NextDay(h.module1->Pennant->Contents()), played_at_cancel + 4);
  pennant->cmdPlayToEnd->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pennant->Playing(); }, 10000));
  EXPECT_EQ(NextDay(h.module1->Pennant->Contents()), 0);
  EXPECT_EQ(pennant->prgPlay->value(), pennant->prgPlay->maximum());
  EXPECT_EQ(pennant->lblDay->text(), QStringLiteral("全%1日 終了").arg(days));
  for (QPushButton* over : {pennant->cmdWatch, pennant->cmdPlayDay, pennant->cmdPlayDays,
                            pennant->cmdPlayToEnd, pennant->cmdCancelPlay}) {
    EXPECT_FALSE(over->isEnabled()) << over->objectName().toStdString();
  }
  EXPECT_TRUE(pennant->cmdSchedule->isEnabled());
  EXPECT_TRUE(ListLines(*pennant->lstMatches).empty()) << "no day to come";
  EXPECT_EQ(pennant->lblResults->text(), QStringLiteral("第%1日の結果").arg(days));
  EXPECT_EQ(ListLines(*pennant->lstResults), DayLines(h.module1->Pennant->Contents(), days));

  // The same season played headless, one day at a time, ends the same.
  auto headless = MakeSeasonFile(seasons.filePath(QStringLiteral("b.kvs")), 4, 77, false);
  MatchState scratch;
  while (NextDay(headless->Contents()) != 0) {
    ASSERT_EQ(PlayNextDay(*headless, h.module1->PlayerData, scratch), SeasonFileProblem::None);
  }
  EXPECT_EQ(headless->Contents().played, h.module1->Pennant->Contents().played);
  EXPECT_EQ(GridCopyText(*pennant->grdStandings), ExpectedStandingsText(headless->Contents()));
  EXPECT_TRUE(h.messages.shown.empty());

  // A count of days that is none.
  for (const char* bad : {"0", "", "x"}) {
    h.messages.shown.clear();
    pennant->txtDays->setText(QString::fromUtf8(bad));
    pennant->txtDays->setEnabled(true);
    pennant->cmdPlayDays->setEnabled(true);
    pennant->cmdPlayDays->click();
    EXPECT_EQ(h.messages.shown, std::vector<Message>{Warning(
                                    U"日数は1から999までの数にしてください", U"進められません")})
        << bad;
  }
  EXPECT_EQ(h.quits, 0);

  // Another season opened: nothing of this one's progress is left showing.
  ASSERT_TRUE(pennant->prgPlay->isTextVisible());
  const QString other = seasons.filePath(QStringLiteral("c.kvs"));
  MakeSeasonFile(other, 4, 78).reset();
  h.dialogs.answers = {other};
  pennant->cmdOpen->click();
  ASSERT_EQ(h.module1->Pennant->Path(), FilePath(other));
  EXPECT_EQ(pennant->prgPlay->value(), pennant->prgPlay->minimum() - 1);
  EXPECT_FALSE(pennant->prgPlay->isTextVisible());
  EXPECT_EQ(pennant->lblResults->text(), QStringLiteral("結果"));
  EXPECT_TRUE(ListLines(*pennant->lstResults).empty());
  EXPECT_EQ(ListLines(*pennant->lstMatches), DayLines(h.module1->Pennant->Contents(), 1));
}

// Six teams in two leagues of three with 交流戦 and the postseason, from the four and two more.
Season TwoLeagueSeason(std::uint32_t seed) {
  std::vector<SeasonTeam> teams = FourTeams();
  for (const std::u32string_view line : {U"0017001800190020002100230024002600270031北斗団/Hk"sv,
                                         U"0051001200840071008700990107003800440014南風団/Nf"sv}) {
    teams.push_back(SeasonTeam{.line = std::u32string(line),
                               .name = GetTeamName(line).value(),
                               .initial = GetTeamIni(line).value(),
                               .park = {}});
  }
  for (std::size_t t = 3; t < teams.size(); ++t) teams[t].league = 1;
  return NewSeason(teams, {.games_per_pair = 2,
                           .seed = seed,
                           .league_names = {U"東リーグ", U"西リーグ"},
                           .interleague_per_pair = 1});
}

std::unique_ptr<SeasonFile> MakeSeasonFile(const QString& path, const Season& season) {
  SeasonFileError problem = SeasonFileProblem::None;
  auto file = SeasonFile::Create(FilePath(path), season, BuiltInRoster(), problem);
  EXPECT_EQ(problem, SeasonFileProblem::None);
  return file;
}

// A two-league season played in the window: each league's standings under its name, the days
// going on past the regular season into the postseason, its matches named by their series, the
// pennants told once, the season over with its 日本一, the same as played headless; and from it
// the next season, in a new file.
TEST(Pennant, TwoLeaguesPlayOnThroughThePostseasonAndTheNextSeasonFollows) {
  QTemporaryDir seasons;
  Harness h;
  const Season fresh = TwoLeagueSeason(314);
  frmPennant* pennant =
      OpenPennantWith(h, MakeSeasonFile(seasons.filePath(QStringLiteral("t.kvs")), fresh));
  ASSERT_NE(pennant, nullptr);
  EXPECT_EQ(pennant->lblLeague[0]->text(), QStringLiteral("東リーグ"));
  EXPECT_EQ(pennant->lblLeague[1]->text(), QStringLiteral("西リーグ"));
  EXPECT_EQ(pennant->grdStandings->rowCount(), 3);
  EXPECT_EQ(pennant->grdStandings2->rowCount(), 3);
  EXPECT_FALSE(pennant->cmdNextSeason->isEnabled());
  EXPECT_FALSE(pennant->cmdTeam->isEnabled()) << "no team chosen";
  const int regular = LastDay(fresh);

  // The regular season, then the first day of the postseason.
  pennant->txtDays->setText(QString::number(regular));
  pennant->cmdPlayDays->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pennant->Playing(); }, 10000));
  const Season& now = h.module1->Pennant->Contents();
  ASSERT_EQ(NextDay(now), regular + 1);
  EXPECT_EQ(pennant->lblDay->text(), QStringLiteral("ポストシーズン 第%1日").arg(regular + 1));
  const std::vector<QString> first_stage = ListLines(*pennant->lstMatches);
  ASSERT_EQ(first_stage.size(), 2U) << "each league's first stage";
  for (const QString& match : first_stage)
    EXPECT_TRUE(match.startsWith(QStringLiteral("CSファースト 第1戦 "))) << match.toStdString();
  EXPECT_EQ(pennant->lblNews->text(), ChampionNews(now, {}));
  for (int league = 0; league < 2; ++league) {
    EXPECT_EQ(GridCopyText(*pennant->Grids()[static_cast<std::size_t>(league)]),
              ExpectedStandingsText(now, league));
  }

  // The rest, to the 日本シリーズ's last match.
  pennant->cmdPlayToEnd->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pennant->Playing(); }, 10000));
  const Season finished = h.module1->Pennant->Contents();
  ASSERT_EQ(NextDay(finished), 0);
  const Postseason postseason = ComputePostseason(finished);
  ASSERT_TRUE(postseason.champion.has_value());
  EXPECT_EQ(postseason.series.back().stage, MatchStage::JapanSeries);
  EXPECT_EQ(
      pennant->lblDay->text(),
      QStringLiteral("全%1日 終了　日本一：%2")
          .arg(LastDay(finished))
          .arg(ToQString(finished.teams[static_cast<std::size_t>(*postseason.champion)].name)));
  EXPECT_EQ(pennant->prgPlay->value(), pennant->prgPlay->maximum());
  for (const QString& match : ListLines(*pennant->lstResults))
    EXPECT_TRUE(match.startsWith(QStringLiteral("日本シリーズ 第"))) << match.toStdString();
  EXPECT_TRUE(ListLines(*pennant->lstMatches).empty());
  EXPECT_EQ(pennant->lblNews->text(), ChampionNews(finished, {})) << "told once, and kept";
  EXPECT_TRUE(pennant->cmdNextSeason->isEnabled());
  auto headless = MakeSeasonFile(seasons.filePath(QStringLiteral("h.kvs")), fresh);
  ASSERT_EQ(PlayDays(*headless, h.module1->PlayerData, 0), SeasonFileProblem::None);
  EXPECT_EQ(headless->Contents(), finished) << "the same season, however played";

  // The 交流戦 table in place of the leagues', and back.
  pennant->cmdInterleague->click();
  EXPECT_EQ(pennant->lblLeague[0]->text(), QStringLiteral("交流戦"));
  EXPECT_FALSE(pennant->grdStandings2->isVisible());
  EXPECT_EQ(pennant->grdStandings->rowCount(), 6);
  EXPECT_EQ(GridCopyText(*pennant->grdStandings), ExpectedStandingsText(finished, kInterleague));
  pennant->cmdInterleague->click();
  EXPECT_EQ(pennant->lblLeague[0]->text(), QStringLiteral("東リーグ"));
  EXPECT_TRUE(pennant->grdStandings2->isVisible());

  // A team chosen in either table; its page opens over the window.
  pennant->grdStandings2->selectRow(1);
  EXPECT_TRUE(pennant->cmdTeam->isEnabled());
  EXPECT_EQ(pennant->ChosenTeam(), ComputeStandings(finished, 1)[1].team);
  EXPECT_TRUE(pennant->grdStandings->selectionModel()->selectedRows().isEmpty());

  // Opened again, the pennants are no news; the standings keep their marks.
  h.dialogs.answers = {seasons.filePath(QStringLiteral("h.kvs"))};
  pennant->cmdOpen->click();
  EXPECT_EQ(pennant->lblNews->text(), QString());
  EXPECT_EQ(GridCopyText(*pennant->grdStandings), ExpectedStandingsText(finished, 0));

  // The season as web pages, into a folder of its own; a folder of other files is refused.
  const QString site = seasons.filePath(QStringLiteral("site"));
  h.dialogs.answers = {site};
  pennant->cmdSite->click();
  const std::u32string index = FromQString(ShownPath(FilePath(site) / "index.html"));
  EXPECT_EQ(h.messages.shown, (std::vector<Message>{{U"Webページを書き出しました。ブラウザで " +
                                                         index + U" を開いてください。",
                                                     U"書き出し完了", MessageIcon::Information}}));
  for (const SitePage& page : SeasonSitePages(h.module1->PlayerData, finished)) {
    std::ifstream written(FilePath(site) / PathFromUtf8(page.path), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), page.bytes) << page.path;
  }
  h.messages.shown.clear();
  h.dialogs.answers = {seasons.path()};  // holds the season files
  pennant->cmdSite->click();
  EXPECT_EQ(h.messages.shown,
            std::vector<Message>{
                Warning(SiteProblemMessage({SiteProblem::NotOurSite, FilePath(seasons.path()), ""}),
                        U"書き出せません")});
  h.messages.shown.clear();

  // The next season, in a file of its own: never over the season that is over.
  h.dialogs.answers = {seasons.filePath(QStringLiteral("h"))};
  pennant->cmdNextSeason->click();
  EXPECT_EQ(h.messages.shown,
            std::vector<Message>{Warning(
                U"次のシーズンは今のシーズンとは別のファイルにしてください", U"作成できません")});
  EXPECT_EQ(h.module1->Pennant->Contents(), finished);
  h.messages.shown.clear();
  const QString next_path = seasons.filePath(QStringLiteral("next"));
  h.dialogs.answers = {next_path};
  pennant->cmdNextSeason->click();
  EXPECT_TRUE(h.messages.shown.empty());
  ASSERT_EQ(h.module1->Pennant->Path(), FilePath(next_path + QStringLiteral(".kvs")));
  EXPECT_EQ(h.module1->Pennant->Contents(), NextSeason(h.module1->PlayerData, finished));
  EXPECT_EQ(NextDay(h.module1->Pennant->Contents()), 1);
  EXPECT_FALSE(pennant->cmdNextSeason->isEnabled());
  EXPECT_EQ(h.quits, 0);
}

// A pennant won on the day of a watched match is told in the season window when the result
// screen leads back to it, with the day; opened again later, the season tells it no more, and
// its standings keep the mark.
TEST(Pennant, APennantWonOnAWatchedDayIsToldBackInTheSeasonWindowOnce) {
  QTemporaryDir seasons;
  Harness h;
  const Season fresh = TwoLeagueSeason(2718);
  // The first day on which a pennant is won, played headless.
  auto headless = MakeSeasonFile(seasons.filePath(QStringLiteral("h.kvs")), fresh);
  MatchState scratch;
  int day = 0;
  while (ChampionNews(headless->Contents(), {}).isEmpty()) {
    day = NextDay(headless->Contents());
    ASSERT_NE(day, 0) << "a pennant is won by the season's end";
    ASSERT_EQ(PlayNextDay(*headless, h.module1->PlayerData, scratch), SeasonFileProblem::None);
  }
  const QString path = seasons.filePath(QStringLiteral("w.kvs"));
  auto file = MakeSeasonFile(path, fresh);
  while (NextDay(file->Contents()) < day)
    ASSERT_EQ(PlayNextDay(*file, h.module1->PlayerData, scratch), SeasonFileProblem::None);
  frmPennant* pennant = OpenPennantWith(h, std::move(file));
  ASSERT_NE(pennant, nullptr);
  EXPECT_EQ(pennant->lblNews->text(), QString());
  pennant->cmdWatch->click();
  frmResult* result = WatchToTheEnd();
  ASSERT_NE(result, nullptr);
  result->cmdTitle->click();
  pennant = Shown<frmPennant>("frmPennant");
  ASSERT_NE(pennant, nullptr);
  ASSERT_EQ(h.module1->Pennant->Contents().played, headless->Contents().played);
  const QString news = ChampionNews(headless->Contents(), {});
  EXPECT_TRUE(news.contains(QStringLiteral(" 優勝："))) << news.toStdString();
  EXPECT_TRUE(news.endsWith(QStringLiteral("（第%1日）").arg(day))) << news.toStdString();
  EXPECT_EQ(pennant->lblNews->text(), news);
  // Another day played: the news stays, and nothing is told twice.
  pennant->cmdPlayDay->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pennant->Playing(); }, 5000));
  EXPECT_TRUE(pennant->lblNews->text().startsWith(news));
  EXPECT_EQ(pennant->lblNews->text().count(news), 1);

  h.dialogs.answers = {path};
  pennant->cmdOpen->click();
  EXPECT_EQ(pennant->lblNews->text(), QString());
  EXPECT_TRUE(GridCopyText(*pennant->grdStandings).contains(QStringLiteral("\t優勝\t")) ||
              GridCopyText(*pennant->grdStandings2).contains(QStringLiteral("\t優勝\t")));
  EXPECT_EQ(h.quits, 0);
}

// The season window's way to a played match's report: the result screen with the report of
// korvanne-sim season report and the match's key, and back.
TEST(Pennant, APlayedMatchsReportShowsOnTheResultScreenWithItsKey) {
  QTemporaryDir seasons;
  Harness h;
  frmPennant* pennant =
      OpenPennantWith(h, MakeSeasonFile(seasons.filePath(QStringLiteral("r.kvs")), 2, 9));
  ASSERT_NE(pennant, nullptr);
  pennant->cmdPlayDay->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pennant->Playing(); }, 5000));
  const Season season = h.module1->Pennant->Contents();
  ASSERT_EQ(NextDay(season), 2);
  const ScheduledMatch match = MatchesOfDay(season, 1).front();

  pennant->ShowReport(match.number);
  auto* result = Shown<frmResult>("frmResult");
  ASSERT_NE(result, nullptr);
  const std::u32string report = SeasonMatchReport(h.module1->PlayerData, season, match);
  EXPECT_EQ(result->ResultText, report);
  EXPECT_EQ(result->txtResult->toPlainText(), Shown(report));
  EXPECT_EQ(result->txtKey->text(), QStringLiteral("%1-0").arg(match.seed));

  // Watched again from its key, the same match.
  result->cmdReplay->click();
  result = WatchToTheEnd();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ResultText, report);
  result->cmdTitle->click();
  pennant = Shown<frmPennant>("frmPennant");
  ASSERT_NE(pennant, nullptr);
  EXPECT_EQ(h.module1->Pennant->Contents(), season) << "a report plays nothing into the season";

  // A match not yet played has no report.
  pennant->ShowReport(static_cast<int>(season.schedule.size()));
  EXPECT_EQ(Shown<frmPennant>("frmPennant"), pennant);

  // From the schedule: the match asked for, once the schedule has closed.
  bool asked = false;
  WhenModal<frmPennantSchedule>([&](frmPennantSchedule& schedule) {
    asked = true;
    schedule.grdSchedule->selectRow(0);
    ASSERT_EQ(schedule.SelectedMatch(), 1);
    schedule.cmdReport->click();
  });
  pennant->cmdSchedule->click();
  EXPECT_TRUE(asked);
  result = Shown<frmResult>("frmResult");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the schedule has closed";
  EXPECT_EQ(result->ResultText,
            SeasonMatchReport(h.module1->PlayerData, season, season.schedule.front()));
  EXPECT_EQ(result->txtKey->text(), QStringLiteral("%1-0").arg(season.schedule.front().seed));
  EXPECT_EQ(h.quits, 0);
}

// Another program with the same season open plays on: a day it has played is told, taken from
// the file and not played twice, whether played at once or watched here.
TEST(Pennant, ADayThatAnotherProgramPlayedIsToldAndTakenFromTheFile) {
  QTemporaryDir seasons;
  const QString path = seasons.filePath(QStringLiteral("shared.kvs"));
  Harness h;
  frmPennant* pennant = OpenPennantWith(h, MakeSeasonFile(path, 2, 11));
  ASSERT_NE(pennant, nullptr);
  SeasonFileError problem = SeasonFileProblem::None;
  auto other = SeasonFile::Open(FilePath(path), BuiltInRoster(), problem);
  ASSERT_NE(other, nullptr);
  MatchState scratch;
  ASSERT_EQ(PlayNextDay(*other, h.module1->PlayerData, scratch), SeasonFileProblem::None);

  pennant->cmdPlayDay->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pennant->Playing(); }, 5000));
  const Message told = Warning(SeasonFileProblemMessage(SeasonFileProblem::AlreadyPlayed));
  EXPECT_EQ(h.messages.shown, std::vector<Message>{told});
  EXPECT_EQ(h.module1->Pennant->Contents(), other->Contents());
  EXPECT_EQ(pennant->lblDay->text(),
            QStringLiteral("第2日／全%1日").arg(LastDay(other->Contents())));

  // Watched here while the other program plays the same day.
  h.messages.shown.clear();
  pennant->cmdWatch->click();
  ASSERT_EQ(PlayNextDay(*other, h.module1->PlayerData, scratch), SeasonFileProblem::None);
  frmResult* result = WatchToTheEnd();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !h.messages.shown.empty(); }, 5000))
      << "told on the result screen, once it is up";
  EXPECT_EQ(h.messages.shown, std::vector<Message>{told});
  EXPECT_EQ(h.module1->Pennant->Contents(), other->Contents());
  EXPECT_EQ(NextDay(h.module1->Pennant->Contents()), 3);
  h.messages.shown.clear();
  result->cmdTitle->click();
  pennant = Shown<frmPennant>("frmPennant");
  ASSERT_NE(pennant, nullptr);
  EXPECT_EQ(pennant->lblDay->text(),
            QStringLiteral("第3日／全%1日").arg(LastDay(other->Contents())));
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_EQ(h.quits, 0);
}

// The leaders and the chart open modally over the season window and close back to it.
TEST(Pennant, TheLeadersAndTheChartOpenOverTheSeasonWindow) {
  QTemporaryDir seasons;
  Harness h;
  frmPennant* pennant =
      OpenPennantWith(h, MakeSeasonFile(seasons.filePath(QStringLiteral("v.kvs")), 2, 3));
  ASSERT_NE(pennant, nullptr);
  QWidget* parent = nullptr;
  WhenModal<frmPennantLeaders>([&](frmPennantLeaders& leaders) {
    parent = leaders.parentWidget();
    leaders.cmdClose->click();
  });
  pennant->cmdLeaders->click();
  EXPECT_EQ(parent, pennant);
  parent = nullptr;
  WhenModal<frmPennantChart>([&](frmPennantChart& chart) {
    parent = chart.parentWidget();
    chart.cmdClose->click();
  });
  pennant->cmdChart->click();
  EXPECT_EQ(parent, pennant);
  EXPECT_EQ(Harness::Shown("frmPennant"), pennant);
  EXPECT_EQ(h.quits, 0);
}

// A season opened through the open dialog is the season that was saved, whole; a file that is no
// season is told, and the season open stays.
TEST(Pennant, ASeasonOpensAgainWholeAndAFileThatIsNoneIsTold) {
  TeamsOnDisk disk;
  QTemporaryDir seasons;
  const QString path = seasons.filePath(QStringLiteral("whole.kvs"));
  Season played;
  {
    auto file = MakeSeasonFile(path, 2, 31);
    MatchState scratch;
    Harness h;
    for (int day = 0; day < 3; ++day) PlayNextDay(*file, h.module1->PlayerData, scratch);
    played = file->Contents();
  }
  Harness h;
  frmPennant* pennant = OpenPennantWith(h, nullptr);
  ASSERT_NE(pennant, nullptr);
  h.dialogs.answers = {path};
  pennant->cmdOpen->click();
  EXPECT_EQ(h.dialogs.calls.back().filter, U"シーズンデータ(*.kvs)|*.kvs");
  ASSERT_NE(h.module1->Pennant, nullptr);
  EXPECT_EQ(h.module1->Pennant->Contents(), played);
  EXPECT_EQ(pennant->lblSeason->text(), QStringLiteral("whole.kvs"));
  EXPECT_EQ(pennant->lblDay->text(),
            QStringLiteral("第%1日／全%2日").arg(NextDay(played)).arg(LastDay(played)));
  EXPECT_EQ(GridCopyText(*pennant->grdStandings), ExpectedStandingsText(played));

  h.dialogs.answers = {disk.Team("aozora.tdt", kAozora)};
  pennant->cmdOpen->click();
  ASSERT_EQ(h.messages.shown.size(), 1U);
  EXPECT_EQ(h.messages.shown[0], Warning(SeasonFileProblemMessage(SeasonFileProblem::NotASeason)));
  EXPECT_EQ(h.module1->Pennant->Contents(), played) << "the season open stays";
  EXPECT_EQ(h.quits, 0);

  // Seasons that another program changed: refused with what was found, left as they were.
  const std::pair<const char*, std::u32string> hostile[] = {
      {"CREATE TRIGGER sqliteXevil AFTER INSERT ON results BEGIN UPDATE teams SET park = 'x'; END",
       U"ペナントレースのファイルに、コルヴァンヌが書かないトリガーがあるため開けません："
       U"sqliteXevil"},
      {"UPDATE batting SET runs_batted_in = runs_batted_in + 1 WHERE number = 2 AND side = 0 AND "
       "slot = 4",
       U"ペナントレースのファイルの第2試合：先攻の5番打者の成績が試合キーの試合と違います"},
  };
  for (const auto& [sql, message] : hostile) {
    SCOPED_TRACE(sql);
    const QString changed = seasons.filePath(QStringLiteral("changed.kvs"));
    QFile::remove(changed);
    ASSERT_TRUE(QFile::copy(path, changed));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(changed.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const QByteArray bytes = [&] {
      QFile file(changed);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    h.messages.shown.clear();
    h.dialogs.answers = {changed};
    pennant->cmdOpen->click();
    ASSERT_EQ(h.messages.shown.size(), 1U);
    EXPECT_EQ(h.messages.shown[0], Warning(message));
    EXPECT_EQ(h.module1->Pennant->Contents(), played);
    QFile file(changed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
  }
}

// A team name of 20 full-width characters, as the editor allows: cut short in the standings and
// the day's list, it shows whole on hover, and the copy of the table holds it whole; a name
// that fits shows no hover text. The match screen keeps its name box and shows the name whole
// on hover.
TEST(Pennant, ALongTeamNameShowsWholeOnHoverAndInTheCopy) {
  QTemporaryDir seasons;
  Harness h;
  std::vector<SeasonTeam> teams = FourTeams();
  const std::u32string name = U"東西南北春夏秋冬松竹梅蘭菊桜桃梨柿栗林森";
  ASSERT_EQ(name.size(), 20u);
  teams[1].line = teams[1].line.substr(0, 40) + name + U"/Krn";
  teams[1].name = name;
  SeasonFileError problem;
  auto file = SeasonFile::Create(FilePath(seasons.filePath(QStringLiteral("long.kvs"))),
                                 NewSeason(teams, {.games_per_pair = 2, .seed = 5}),
                                 BuiltInRoster(), problem);
  ASSERT_NE(file, nullptr);
  frmPennant* pennant = OpenPennantWith(h, std::move(file));
  ASSERT_NE(pennant, nullptr);
  const QTableWidget& grid = *pennant->grdStandings;
  int shown = 0;
  for (int row = 0; row < grid.rowCount(); ++row) {
    const QTableWidgetItem* cell = grid.item(row, 1);
    const bool long_one = cell->text() == ToQString(name);
    EXPECT_EQ(cell->toolTip(), long_one ? ToQString(name) : QString()) << row;
    shown += long_one;
  }
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(GridCopyText(grid).contains(ToQString(name)));
  bool listed = false;
  for (int row = 0; row < pennant->lstMatches->count(); ++row) {
    const QListWidgetItem* line = pennant->lstMatches->item(row);
    if (!line->text().contains(ToQString(name))) continue;
    EXPECT_EQ(line->toolTip(), line->text());
    listed = true;
  }
  EXPECT_TRUE(listed) << "every team plays on the first day";

  // The chart's legend, which cuts the name short, tells it whole with its 貯金 on hover.
  frmPennantChart chart(h.context, h.module1->Pennant->Contents(), nullptr);
  chart.show();
  const SavingsChart& drawing = *chart.picChart;
  const std::vector<int> order = drawing.LegendOrder();
  const auto place = std::find(order.begin(), order.end(), 1) - order.begin();
  const QPoint at = drawing.Scale().LegendSwatch(static_cast<int>(place)) + QPoint(30, 0);
  EXPECT_EQ(drawing.LegendToolTip(at), ToQString(name) + QStringLiteral(" 0"));
  EXPECT_EQ(drawing.LegendToolTip(drawing.Scale().plot.center()), QString());

  frmGame game(h.context);
  game.SetText(Field::lblTeamName, 0, name);
  EXPECT_EQ(game.lblTeamName[0]->text(), ToQString(name));
  EXPECT_EQ(game.lblTeamName[0]->toolTip(), ToQString(name));
}

// Ctrl+C on the standings copies the visible columns as tab-separated text, headings first.
TEST(Pennant, TheStandingsCopyAsTabSeparatedText) {
  QTemporaryDir seasons;
  Harness h;
  auto file = MakeSeasonFile(seasons.filePath(QStringLiteral("c.kvs")), 2, 5);
  MatchState scratch;
  for (int day = 0; day < 4; ++day) PlayNextDay(*file, h.module1->PlayerData, scratch);
  const Season season = file->Contents();
  frmPennant* pennant = OpenPennantWith(h, std::move(file));
  ASSERT_NE(pennant, nullptr);
  QGuiApplication::clipboard()->clear();
  pennant->grdStandings->setFocus();
  QTest::keyClick(pennant->grdStandings, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_EQ(copied, ExpectedStandingsText(season));
  EXPECT_EQ(copied.count(QLatin1Char('\n')), 5);

  // A hidden column is left out.
  pennant->grdStandings->setColumnHidden(12, true);
  QTest::keyClick(pennant->grdStandings, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  EXPECT_EQ(lines[0],
            QStringLiteral("順位\tチーム\tM\t試合\t勝\t敗\t分\t勝率\t差\t首位差\t残り\t連続"));
  EXPECT_EQ(lines[1].count(QLatin1Char('\t')), 11);
}

// With --pennant the splash leads to the season window in place of the title, and the result
// screen's way back leads there; without it, to the title as ever.
TEST(Pennant, TheSplashLeadsToTheSeasonWindowWithPennantAndToTheTitleWithout) {
  for (const bool pennant : {true, false}) {
    Harness h;
    auto* splash = new frmInit(
        h.context, [] { return true; }, [] {});
    h.flow.Follow(*splash, pennant ? Screen::Pennant : Screen::Title);
    ASSERT_TRUE(splash->Form_Load());
    splash->Timer1.start(1);  // in place of its 3000 ms
    const char* shown = pennant ? "frmPennant" : "frmTitle";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Harness::Shown(shown) != nullptr; }, 5000)) << shown;
    EXPECT_EQ(Harness::Shown(pennant ? "frmTitle" : "frmPennant"), nullptr);
    EXPECT_EQ(h.module1->PennantRace, pennant);
    Harness::CloseAll();
  }
}

// The close rule holds for the season window: its close box ends the program.
TEST(Pennant, TheCloseBoxEndsTheProgramAndSoDoesItsExitButton) {
  {
    Harness h;
    frmPennant* pennant = OpenPennantWith(h, nullptr);
    ASSERT_NE(pennant, nullptr);
    pennant->close();
    EXPECT_EQ(h.quits, 1);
  }
  Harness h;
  frmPennant* pennant = OpenPennantWith(h, nullptr);
  ASSERT_NE(pennant, nullptr);
  pennant->cmdExit->click();
  EXPECT_EQ(h.quits, 1);
}

}  // namespace
}  // namespace korvanne
