#include "pennant_views.hpp"

#include "frmPennantChart.hpp"
#include "frmPennantLeaders.hpp"
#include "frmPennantSchedule.hpp"

namespace korvanne {

std::optional<int> ShowPennantSchedule(ScreenContext& context, const Season& season,
                                       QWidget* parent) {
  // The report is shown once the schedule has closed: the result screen replaces the season
  // window, which must not go while its modal schedule is still open over it.
  std::optional<int> asked;
  QDialog* shown = nullptr;
  frmPennantSchedule schedule(context, season, parent, [&](int number) {
    asked = number;
    if (shown) shown->accept();
  });
  shown = &schedule;
  schedule.exec();
  return asked;
}

void ShowPennantLeaders(ScreenContext& context, const Season& season, QWidget* parent) {
  frmPennantLeaders leaders(context, season, parent);
  leaders.exec();
}

void ShowPennantChart(ScreenContext& context, const Season& season, QWidget* parent) {
  frmPennantChart chart(context, season, parent);
  chart.exec();
}

}  // namespace korvanne

namespace korvanne {

// TODO(views): the team's page, the bracket, the titles and the history.
std::optional<int> ShowPennantTeam(ScreenContext&, const Season&, int, QWidget*) {
  return std::nullopt;
}
std::optional<int> ShowPennantPostseason(ScreenContext&, const Season&, QWidget*) {
  return std::nullopt;
}
void ShowPennantTitles(ScreenContext&, const Season&, QWidget*) {}
void ShowPennantHistory(ScreenContext&, const Season&, QWidget*) {}

}  // namespace korvanne
