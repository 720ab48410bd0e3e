// The windows' collaborators for tests: the real program-wide state, generator and windows, with
// message boxes that record, file dialogs that answer from a script and an end that only records.
#pragma once

#include <gtest/gtest.h>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/built_in_roster.hpp"
#include "match/pacer.hpp"
#include "match/random.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/wait_time.hpp"
#include "screens/context.hpp"
#include "screens/flow.hpp"
#include "screens/module1.hpp"

namespace korvanne::testing {

class RecordingMessageBoxes final : public MessageBoxes {
 public:
  void Show(QWidget* owner, const Message& message) override {
    shown.push_back(message);
    owners.push_back(owner);
  }
  // A question is recorded with the boxes and answered from answers; No once they run out.
  bool Ask(QWidget* owner, const Message& message) override {
    Show(owner, message);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  std::vector<Message> shown;
  std::vector<QWidget*> owners;
  std::deque<bool> answers;
};

class ScriptedFileDialogs final : public FileDialogs {
 public:
  QString ShowOpenDialog(QWidget* owner, std::u32string_view filter,
                         const QString& initial_folder) override {
    return Answer(U"open", owner, filter, initial_folder);
  }
  QString ShowSaveDialog(QWidget* owner, std::u32string_view filter,
                         const QString& initial_folder) override {
    return Answer(U"save", owner, filter, initial_folder);
  }
  QString ShowFolderDialog(QWidget* owner, const QString& initial_folder) override {
    return Answer(U"folder", owner, U"", initial_folder);
  }
  struct Call {
    std::u32string kind, filter;
    QWidget* owner;
    QString initial_folder;
  };
  std::deque<QString> answers;  // an empty answer is a cancel
  std::vector<Call> calls;

 private:
  QString Answer(std::u32string kind, QWidget* owner, std::u32string_view filter,
                 const QString& initial_folder) {
    calls.push_back({std::move(kind), std::u32string(filter), owner, initial_folder});
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Uniform values from a list, then from a seeded generator. The key is that generator's: the
// listed values stand outside the sequence.
class ScriptedRandom final : public KeyedSource {
 public:
  explicit ScriptedRandom(std::uint32_t seed) : rest_(seed) {}
  double Rnd() override {
    if (next_ < values.size()) return values[next_++];
    return rest_.Rnd();
  }
  MatchKey Key() const override { return rest_.Key(); }
  std::vector<double> values;

 private:
  std::size_t next_ = 0;
  MtRandom rest_;
};

// The pacer the windows see; a test chooses which one answers, and may change it mid-match.
struct SwitchPacer final : Pacer {
  explicit SwitchPacer(Pacer& first) : use(&first) {}
  bool WaitTime(std::int32_t ms) override { return use->WaitTime(ms); }
  Pacer* use;
};

// One program's worth of state and services, with no pauses unless a test sets pacer.use (to
// wait_time, the real one, or to a probe of its own). The generator draws the scripted values
// first, then from MtRandom(seed).
struct Harness {
  explicit Harness(std::uint32_t seed = 1)
      : module1(std::make_unique<Module1>()),
        rnd(seed),
        end([this] { ++quits; }),
        wait_time(end),
        pacer(no_pacer),
        flow(*module1, rnd, pacer, messages, dialogs, end),
        context(flow.Context()) {
    LoadBuiltInRoster();
  }
  ~Harness() { CloseAll(); }

  void LoadBuiltInRoster() { module1->PlayerData = korvanne::BuiltInRoster(); }

  // The main window that is open now (one at a time), by its object name; nullptr when none.
  static QWidget* Shown(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    }
    return nullptr;
  }
  static std::vector<QString> ShownNames() {
    std::vector<QString> names;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && !w->objectName().isEmpty()) names.push_back(w->objectName());
    }
    return names;
  }
  // Deletes every window: deferred deletes of closed windows, then those still open.
  static void CloseAll() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets()) delete w;
  }

  std::unique_ptr<Module1> module1;
  ScriptedRandom rnd;
  NoPacer no_pacer;
  int quits = 0;
  ProgramEnd end;
  QtWaitTime wait_time;
  SwitchPacer pacer;
  RecordingMessageBoxes messages;
  ScriptedFileDialogs dialogs;
  ScreenFlow flow;
  ScreenContext& context;
};

// The main window that is open now, by its object name, as the window it is; nullptr when none.
template <typename Window>
Window* Shown(const char* name) {
  return static_cast<Window*>(Harness::Shown(name));
}

// Runs answer on the modal window of type W once it is up; a window of another type, or none,
// fails the test and is closed so that the test does not hang.
template <typename W>
void WhenModal(std::function<void(W&)> answer) {
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* window = dynamic_cast<W*>(modal);
    if (!window) {
      ADD_FAILURE() << "no such modal window is open";
      if (modal) modal->close();
      return;
    }
    answer(*window);
  });
}

// The processor time this process has used, user and system, in seconds.
inline double CpuSeconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto ticks = [](const FILETIME& t) {  // 100 ns each
    return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) / 1e7;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#endif
}

// The controls that Tab visits, in order, starting from the window.
inline std::vector<QString> TabOrder(QWidget& window) {
  std::vector<QString> order;
  for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) order.push_back(w->objectName());
  }
  return order;
}

}  // namespace korvanne::testing
