#include "pennant_views.hpp"

#include <functional>
#include <memory>

#include "frmPennantChart.hpp"
#include "frmPennantHistory.hpp"
#include "frmPennantLeaders.hpp"
#include "frmPennantPostseason.hpp"
#include "frmPennantSchedule.hpp"
#include "frmPennantTeam.hpp"
#include "frmPennantTitles.hpp"
#include "season/history.hpp"
#include "season/postseason.hpp"
#include "season/titles.hpp"

namespace korvanne {

namespace {

// Shows a view that can ask for a match's report, and gives the number asked for once it has
// closed: the result screen replaces the season window, which must not go while a modal view is
// still open over it. make(ask) makes the view with ask as its way to a report.
template <typename Make>
std::optional<int> AskForReport(Make make) {
  std::optional<int> asked;
  QDialog* shown = nullptr;
  auto view = make([&](int number) {
    asked = number;
    if (shown) shown->accept();
  });
  shown = view.get();
  view->exec();
  return asked;
}

}  // namespace

std::optional<int> ShowPennantSchedule(ScreenContext& context, const Season& season,
                                       QWidget* parent) {
  return AskForReport([&](std::function<void(int)> ask) {
    return std::make_unique<frmPennantSchedule>(context, season, parent, std::move(ask));
  });
}

void ShowPennantLeaders(ScreenContext& context, const Season& season, QWidget* parent) {
  frmPennantLeaders leaders(context, season, parent);
  leaders.exec();
}

void ShowPennantChart(ScreenContext& context, const Season& season, QWidget* parent) {
  frmPennantChart chart(context, season, parent);
  chart.exec();
}

std::optional<int> ShowPennantTeam(ScreenContext& context, const Season& season, int team,
                                   QWidget* parent) {
  return AskForReport([&](std::function<void(int)> ask) {
    return std::make_unique<frmPennantTeam>(context, season, team, parent, std::move(ask));
  });
}

std::optional<int> ShowPennantPostseason(ScreenContext& context, const Season& season,
                                         QWidget* parent) {
  return AskForReport([&](std::function<void(int)> ask) {
    return std::make_unique<frmPennantPostseason>(context, season, ComputePostseason(season),
                                                  parent, std::move(ask));
  });
}

void ShowPennantTitles(ScreenContext& context, const Season& season, QWidget* parent) {
  frmPennantTitles titles(context, season, ComputeTitles(context.module1.PlayerData, season),
                          parent);
  titles.exec();
}

void ShowPennantHistory(ScreenContext& context, const Season& season, QWidget* parent) {
  frmPennantHistory history(context, season, ComputeHistory(context.module1.PlayerData, season),
                            parent);
  history.exec();
}

}  // namespace korvanne
