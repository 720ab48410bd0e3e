// How the game data tells the user things without knowing about windows: the screens pass a sink
// that shows a message box, tests and the simulator pass one that records or prints.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace korvanne {

// Message box icons, by their message-box style values.
enum class MessageIcon : int { Warning = 48, Information = 64 };

struct Message {
  std::u32string text;  // line breaks inside a message are CR LF
  std::u32string title;
  MessageIcon icon = MessageIcon::Warning;
  friend bool operator==(const Message&, const Message&) = default;
};

// A problem the user can fix: the warning icon, and the title "エラー" unless another is given.
inline Message Warning(std::u32string text, std::u32string title = U"エラー") {
  return Message{std::move(text), std::move(title), MessageIcon::Warning};
}

// Shows one message and returns when the user has closed it.
using MessageSink = std::function<void(const Message&)>;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace korvanne
