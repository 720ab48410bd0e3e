// Window layouts as data. Each window keeps one table in its .cpp file: a row for the window
// itself and one per control, in the order the game describes them, with positions and sizes in
// twips. A row that the window's code works with binds the member it fills, so a control is named
// once, by its member. One builder turns a table into widgets with one rule, 15 twips to a
// logical pixel.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <array>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/desktop.hpp"

class QWidget;

namespace korvanne {

constexpr int kTwipsPerPixel = 15;
constexpr int Px(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

enum class Kind {
  Label,
  Button,
  TextBox,   // one line, with a maximum length
  TextArea,  // multi-line, vertical scroll bar only
  Frame,     // a captioned frame; rows naming it as their frame are placed inside it
  Picture,   // a bitmap from the program's resources, drawn unscaled or stretched
  Line,      // one pixel wide, from (left, top) to (left + width, top + height)
  Shape,     // a rectangle outline one pixel wide, no fill
  ListBox,
  CheckBox,
  ProgressBar,  // how far a long task has come
};

enum class Align { Left, Center, Right };

struct Font {
  const char* family = nullptr;  // nullptr: the window's default font
  int points = 0;
  bool bold = false;
};

// The fonts the windows' layouts name, every one of them, by the names the desktop maps.
inline constexpr Font kGothic9{.family = kFixedGothic, .points = 9};
inline constexpr Font kGothic12Bold{.family = kFixedGothic, .points = 12, .bold = true};
inline constexpr Font kPGothic12{.family = kProportionalGothic, .points = 12};
inline constexpr Font kPGothic12Bold{.family = kProportionalGothic, .points = 12, .bold = true};

struct Control {
  const char* name = "";
  int index = -1;  // element of a control array; -1 for a single control
  Kind kind = Kind::Label;
  int left = 0, top = 0, width = 0, height = 0;  // twips, within the frame or the client area
  const char* text = "";                         // UTF-8; for a picture, its resource path
  Align align = Align::Left;
  bool border = false;
  bool opaque = false;  // labels: opaque background (else transparent)
  Font font{};
  int max_length = 0;           // text boxes: the most characters typed in; 0 is no limit
  bool stretch = false;         // pictures: stretched to the control's size
  const char* frame = nullptr;  // name of the frame row, earlier in the table, that holds it
};

enum class TitleBar {
  None,              // no border, no title bar, not in the task bar (the splash)
  CloseOnly,         // fixed single border, close box only
  MinimizeAndClose,  // fixed single border, minimize and close boxes
  Dialog,            // fixed dialog border, close box only, not in the task bar (a modal picker)
};

struct Form {
  const char* name = "";
  const char* caption = "";
  int width = 0, height = 0;  // client area, twips
  TitleBar title_bar = TitleBar::CloseOnly;
};

// The widget of each kind of control. Labels and pictures are both QLabel, lines and shapes
// QFrame; only the kinds that a window's code works with can be bound to a member.
QLabel* MakeLabel(const Control& row, QWidget* parent);
QPushButton* MakeButton(const Control& row, QWidget* parent);
QLineEdit* MakeTextBox(const Control& row, QWidget* parent);
QPlainTextEdit* MakeTextArea(const Control& row, QWidget* parent);
QListWidget* MakeListBox(const Control& row, QWidget* parent);
QCheckBox* MakeCheckBox(const Control& row, QWidget* parent);
QProgressBar* MakeProgressBar(const Control& row, QWidget* parent);
// Any kind, for a row that no member holds.
QWidget* MakeControl(const Control& row, QWidget* parent);

namespace layout_detail {

template <typename T>
struct MemberOf;
template <typename W, typename T>
struct MemberOf<T W::*> {
  using Window = W;
  using Type = T;
};

template <typename T>
struct ArrayOf {
  static constexpr bool kIsArray = false;
  using Element = T;
};
template <typename T, std::size_t N>
struct ArrayOf<std::array<T, N>> {
  static constexpr bool kIsArray = true;
  using Element = T;
};

template <typename>
constexpr bool kNoSuchKind = false;

template <typename Widget>
Widget* Make(const Control& row, QWidget* parent) {
  if constexpr (std::is_same_v<Widget, QLabel>) {
    return MakeLabel(row, parent);
  } else if constexpr (std::is_same_v<Widget, QPushButton>) {
    return MakeButton(row, parent);
  } else if constexpr (std::is_same_v<Widget, QLineEdit>) {
    return MakeTextBox(row, parent);
  } else if constexpr (std::is_same_v<Widget, QPlainTextEdit>) {
    return MakeTextArea(row, parent);
  } else if constexpr (std::is_same_v<Widget, QListWidget>) {
    return MakeListBox(row, parent);
  } else if constexpr (std::is_same_v<Widget, QCheckBox>) {
    return MakeCheckBox(row, parent);
  } else if constexpr (std::is_same_v<Widget, QProgressBar>) {
    return MakeProgressBar(row, parent);
  } else {
    static_assert(kNoSuchKind<Widget>, "a member of a kind of control that no row builds");
  }
}

template <typename Widget>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<Widget, QPushButton>) return Kind::Button;
  if constexpr (std::is_same_v<Widget, QLineEdit>) return Kind::TextBox;
  if constexpr (std::is_same_v<Widget, QPlainTextEdit>) return Kind::TextArea;
  if constexpr (std::is_same_v<Widget, QListWidget>) return Kind::ListBox;
  if constexpr (std::is_same_v<Widget, QCheckBox>) return Kind::CheckBox;
  if constexpr (std::is_same_v<Widget, QProgressBar>) return Kind::ProgressBar;
  return Kind::Label;
}

}  // namespace layout_detail

// How a bound row's widget is made and stored: the kind follows from the member's type, and an
// element of a member array is the row's index.
template <typename Window>
struct Binding {
  QWidget* (*build)(Window& window, const Control& row, QWidget* parent) = nullptr;
  Kind kind = Kind::Label;
  bool is_array = false;
};

template <auto member>
constexpr auto Into() {
  using Traits = layout_detail::MemberOf<decltype(member)>;
  using Window = typename Traits::Window;
  using Element = typename layout_detail::ArrayOf<typename Traits::Type>::Element;
  using Widget = std::remove_pointer_t<Element>;
  constexpr auto build = [](Window& window, const Control& row, QWidget* parent) -> QWidget* {
    Widget* widget = layout_detail::Make<Widget>(row, parent);
    if constexpr (layout_detail::ArrayOf<typename Traits::Type>::kIsArray) {
      (window.*member).at(static_cast<std::size_t>(row.index)) = widget;
    } else {
      window.*member = widget;
    }
    return widget;
  };
  return Binding<Window>{build, layout_detail::KindOf<Widget>(),
                         layout_detail::ArrayOf<typename Traits::Type>::kIsArray};
}

// One row of a window's table: the control, and the member it fills when the window's code works
// with it. KORVANNE_MEMBER(frmTitle, lblMsg) names the control after its member.
template <typename Window>
struct Row {
  constexpr Row() = default;
  // A row that no member holds: a heading, a line, a picture.
  constexpr Row(Control row) : control(row) {}
  // A bound row. In a constexpr table a row of a member array without an index, or of a single
  // member with one, does not compile.
  constexpr Row(const char* name, Binding<Window> binding, Control row)
      : control(row), build(binding.build) {
    control.name = name;
    control.kind = binding.kind;
    if (binding.is_array != (row.index >= 0)) throw "an array's rows have an index, no other has";
  }

  Control control{};
  QWidget* (*build)(Window& window, const Control& row, QWidget* parent) = nullptr;
};
// clang-format off
#define KORVANNE_MEMBER(Window, member) #member, ::korvanne::Into<&Window::member>()
// clang-format on

template <typename Window>
struct Table {
  Form form;
  std::span<const Row<Window>> rows;
};

// The object name of a control: its name, with "(index)" for an element of an array.
QString ControlName(const char* name, int index);

// The steps of building a table, around the making of each widget: the window set up as the form
// row says (caption, fixed client size, title-bar boxes), each control placed, in table order, as
// a child of the window or of its frame, with its place in the tab order its place among the
// focusable rows, and the window centered on the screen at the end.
void SetUpWindow(QWidget& window, const Form& form);
QWidget* ParentOf(QWidget& window, const Control& row, std::span<const Control> earlier,
                  std::span<QWidget* const> built);
void PlaceControl(QWidget& widget, const Control& row, QWidget*& previous_focusable);

// Moves a top-level window so that its frame is centered on the screen it is on. Before the window
// manager has framed it the frame is not known yet: the window is then centered again once it is.
void CenterOnScreen(QWidget& window);

// Draws a control's text a little narrower in the same family and size. The gothics that stand
// in for the Windows ones on Linux have wider digits and capitals, and the game's longest texts
// (four-digit IDs, "25000", a name of 20 half-width characters) would not fit the controls that
// were laid out for them.
void DrawNarrower(QWidget& widget);
// Draws a control's text narrower in the same family and size only as far as text then takes at
// most width pixels: not at all where it fits, else semi-condensed, condensed or extra-condensed,
// the first that fits. The gothics' widths differ between the systems' font engines (Windows
// draws the stand-in gothic's digits wider, and its synthetic bold wider still).
void DrawNarrowerToFit(QWidget& widget, const QString& text, int width);

// Builds the table into window, filling the members its rows bind.
template <typename Window>
void BuildForm(Window& window, const Table<Window>& table) {
  SetUpWindow(window, table.form);
  std::vector<Control> rows;
  std::vector<QWidget*> built;
  QWidget* previous = nullptr;
  for (const Row<Window>& row : table.rows) {
    QWidget* parent = ParentOf(window, row.control, rows, built);
    QWidget* widget =
        row.build ? row.build(window, row.control, parent) : MakeControl(row.control, parent);
    PlaceControl(*widget, row.control, previous);
    rows.push_back(row.control);
    built.push_back(widget);
  }
  CenterOnScreen(window);
}

// Whether a label has the single-line border of its row.
bool HasBorder(const QWidget& label);

// The text color of a label. Its border keeps the window-text color, as borders do.
void SetTextColor(QWidget& label, int r, int g, int b);

}  // namespace korvanne
