// Window layouts as data. Each window keeps one constexpr table: a row for the window itself and
// one per control, in the order the game describes them, with positions and sizes in twips. One
// builder turns a table into widgets with one rule, 15 twips to a logical pixel.
#pragma once

#include <QHash>
#include <QString>
#include <span>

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
};

enum class Align { Left, Center, Right };

struct Font {
  const char* family = nullptr;  // nullptr: the window's default font
  int points = 0;
  bool bold = false;
};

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
  int maxLength = 0;            // text boxes: 0 is no limit
  bool stretch = false;         // pictures: stretched to the control's size
  const char* frame = nullptr;  // name of the frame that holds the control
};

enum class TitleBar {
  None,              // no border, no title bar, not in the task bar (the splash)
  CloseOnly,         // fixed single border, close box only
  MinimiseAndClose,  // fixed single border, minimise and close boxes
  Dialog,            // fixed dialog border, close box only, not in the task bar (a modal picker)
};

struct Form {
  const char* name = "";
  const char* caption = "";
  int width = 0, height = 0;  // client area, twips
  TitleBar titleBar = TitleBar::CloseOnly;
};

// The object name of a control: its name, with "(index)" for an element of an array.
QString ControlName(const char* name, int index);

// The widgets built for a table, found by object name.
class Built {
 public:
  template <typename W>
  W* Get(const char* name, int index = -1) const {
    return static_cast<W*>(widgets_.value(ControlName(name, index)));
  }
  void Add(QWidget* widget);

 private:
  QHash<QString, QWidget*> widgets_;
};

// Sets up window as the form row says (caption, fixed client size, title-bar boxes, centred on
// the screen) and creates the controls in table order as its children; a control's place in the
// tab order is its place among the focusable rows.
Built BuildForm(QWidget& window, const Form& form, std::span<const Control> controls);

// Whether a label has the single-line border of its row.
bool HasBorder(const QWidget& label);

// The text colour of a label. Its border keeps the window-text colour, as borders do.
void SetTextColour(QWidget& label, int r, int g, int b);

// Moves a top-level window so that its frame is centred on the screen it is on. Before the window
// manager has framed it the frame is not known yet: the window is then centred again once it is.
void CentreOnScreen(QWidget& window);

// Draws a control's text a little narrower in the same family and size. The gothics that stand
// in for the Windows ones on Linux have wider digits and capitals, and the game's longest texts
// (four-digit IDs, "25000", a name of 20 half-width characters) would not fit the controls that
// were laid out for them.
void DrawNarrower(QWidget& widget);

}  // namespace korvanne
