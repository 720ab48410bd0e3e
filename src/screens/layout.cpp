#include "layout.hpp"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QValidator>
#include <QWidget>
#include <cstring>

namespace korvanne {

QString ControlName(const char* name, int index) {
  QString text = QString::fromUtf8(name);
  if (index >= 0) text += QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
  return text;
}

namespace {

// A text box's limit: typing and pasting stop at max characters, but a text that the window puts
// in is shown whole (a loaded team's long name, which the save rule then refuses with its reason),
// and a text already longer can still be shortened.
class TypingLimit final : public QValidator {
 public:
  TypingLimit(QLineEdit& box, int max) : QValidator(&box), max_(max), held_(box.text()) {
    connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
  }

  State validate(QString& input, int&) const override {
    const qsizetype length = Characters(input);
    return length <= max_ || length <= Characters(held_) ? Acceptable : Invalid;
  }

 private:
  static qsizetype Characters(const QString& text) { return text.toUcs4().size(); }

  int max_;
  QString held_;  // the text before the edit under way
};

Qt::Alignment HorizontalAlignment(Align align) {
  switch (align) {
    case Align::Center:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

void ApplyFont(QWidget& widget, const Font& font) {
  if (!font.family) return;
  QFont f(QString::fromUtf8(font.family), font.points);
  f.setBold(font.bold);
  widget.setFont(f);
}

// A single-line border drawn in the window-text color, inside the control's own rectangle.
void ApplyBorder(QFrame& frame, bool border) {
  frame.setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  frame.setLineWidth(1);
}

// A label's border is a frame of its own on top of it: Qt draws a label's frame in the color of
// its text, and a colored name keeps a plain border.
void AddBorder(QWidget& label) {
  auto* border = new QFrame(&label);
  border->setObjectName(QStringLiteral("border"));
  ApplyBorder(*border, true);
  border->setGeometry(label.rect());
  border->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QGroupBox* MakeFrame(const Control& row, QWidget* parent) {
  return new QGroupBox(QString::fromUtf8(row.text), parent);
}

QLabel* MakePicture(const Control& row, QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setPixmap(QPixmap(QString::fromUtf8(row.text)));
  picture->setScaledContents(row.stretch);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return picture;
}

QFrame* MakeLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setAutoFillBackground(true);
  line->setBackgroundRole(QPalette::WindowText);
  line->setAttribute(Qt::WA_TransparentForMouseEvents);
  return line;
}

QFrame* MakeShape(QWidget* parent) {
  auto* shape = new QFrame(parent);
  ApplyBorder(*shape, true);
  shape->setAttribute(Qt::WA_TransparentForMouseEvents);
  return shape;
}

QRect Geometry(const Control& row) {
  if (row.kind == Kind::Line) {
    // The line covers both end points.
    return QRect(Px(row.left), Px(row.top), Px(row.width) + 1, Px(row.height) + 1);
  }
  return QRect(Px(row.left), Px(row.top), Px(row.width), Px(row.height));
}

// A fixed window's frame. X11 desktops learn the fixed size from the window's size hints; Windows
// gives every Qt window a resizing frame, which also lets it be maximised, unless it is asked for
// the fixed dialog frame.
#ifdef Q_OS_WIN
constexpr Qt::WindowFlags kFixedFrame = Qt::MSWindowsFixedSizeDialogHint;
#else
constexpr Qt::WindowFlags kFixedFrame = {};
#endif

Qt::WindowFlags WindowFlags(TitleBar title_bar) {
  constexpr Qt::WindowFlags kTitleBar =
      Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | kFixedFrame;
  switch (title_bar) {
    case TitleBar::None:
      return Qt::SplashScreen | Qt::FramelessWindowHint;
    case TitleBar::MinimizeAndClose:
      return Qt::Window | kTitleBar | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    case TitleBar::Dialog:
      return Qt::Dialog | kTitleBar | Qt::WindowCloseButtonHint;
    case TitleBar::CloseOnly:
      break;
  }
  return Qt::Window | kTitleBar | Qt::WindowCloseButtonHint;
}

}  // namespace

QLabel* MakeLabel(const Control& row, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(row.text), parent);
  // Labels show their text from the top, wrap at their width and clip what does not fit.
  label->setAlignment(HorizontalAlignment(row.align) | Qt::AlignTop);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(row.opaque);
  // Text in its own palette role, so that a colored text leaves the border as it is.
  label->setForegroundRole(QPalette::Text);
  if (row.border) label->setContentsMargins(1, 1, 1, 1);  // the text keeps clear of it
  return label;
}

QPushButton* MakeButton(const Control& row, QWidget* parent) {
  return new QPushButton(QString::fromUtf8(row.text), parent);
}

QLineEdit* MakeTextBox(const Control& row, QWidget* parent) {
  auto* box = new QLineEdit(QString::fromUtf8(row.text), parent);
  if (row.max_length > 0) box->setValidator(new TypingLimit(*box, row.max_length));
  box->setAlignment(HorizontalAlignment(row.align) | Qt::AlignVCenter);
  // Qt keeps 2 pixels inside the frame on either side; the game's boxes are laid out for text
  // that runs up to the frame, as five digits in the attendance box do.
  box->setTextMargins(-2, 0, -2, 0);
  return box;
}

QPlainTextEdit* MakeTextArea(const Control& row, QWidget* parent) {
  auto* area = new QPlainTextEdit(QString::fromUtf8(row.text), parent);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab goes on to the next control, as the keyboard order of the windows says; the box holds
  // the report's tabs but takes none from the keyboard.
  area->setTabChangesFocus(true);
  return area;
}

QListWidget* MakeListBox(const Control&, QWidget* parent) {
  // One entry selected at a time; a vertical scroll bar when the entries need it, none across.
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

QCheckBox* MakeCheckBox(const Control& row, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(row.text), parent);
  // The style's box is 14 x 14, larger than the game's 13 x 12 marks: drawn at its size it loses
  // its right and bottom edges. The box is drawn to the control's own size instead.
  box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %2px; }")
                         .arg(Px(row.width))
                         .arg(Px(row.height)));
  return box;
}

QProgressBar* MakeProgressBar(const Control&, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, 1);
  bar->setValue(0);
  bar->setTextVisible(true);
  return bar;
}

QWidget* MakeControl(const Control& row, QWidget* parent) {
  switch (row.kind) {
    case Kind::Label:
      return MakeLabel(row, parent);
    case Kind::Button:
      return MakeButton(row, parent);
    case Kind::TextBox:
      return MakeTextBox(row, parent);
    case Kind::TextArea:
      return MakeTextArea(row, parent);
    case Kind::Frame:
      return MakeFrame(row, parent);
    case Kind::Picture:
      return MakePicture(row, parent);
    case Kind::Line:
      return MakeLine(parent);
    case Kind::Shape:
      return MakeShape(parent);
    case Kind::ListBox:
      return MakeListBox(row, parent);
    case Kind::CheckBox:
      return MakeCheckBox(row, parent);
    case Kind::ProgressBar:
      return MakeProgressBar(row, parent);
  }
  return nullptr;
}

void SetUpWindow(QWidget& window, const Form& form) {
  window.setObjectName(QString::fromUtf8(form.name));
  window.setWindowFlags(WindowFlags(form.title_bar));
  window.setWindowTitle(QString::fromUtf8(form.caption));
  window.setFixedSize(Px(form.width), Px(form.height));
}

QWidget* ParentOf(QWidget& window, const Control& row, std::span<const Control> earlier,
                  std::span<QWidget* const> built) {
  if (!row.frame) return &window;
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    if (earlier[i].kind == Kind::Frame && std::strcmp(earlier[i].name, row.frame) == 0) {
      return built[i];
    }
  }
  return &window;
}

void PlaceControl(QWidget& widget, const Control& row, QWidget*& previous_focusable) {
  widget.setObjectName(ControlName(row.name, row.index));
  widget.setGeometry(Geometry(row));
  if (row.kind == Kind::Label && row.border) AddBorder(widget);
  ApplyFont(widget, row.font);
  widget.raise();  // later rows lie above earlier ones, as a frame's neighbors do
  if (widget.focusPolicy() != Qt::NoFocus) {
    if (previous_focusable) QWidget::setTabOrder(previous_focusable, &widget);
    previous_focusable = &widget;
  }
}

bool HasBorder(const QWidget& label) {
  return label.findChild<QFrame*>(QStringLiteral("border"), Qt::FindDirectChildrenOnly) != nullptr;
}

void SetTextColor(QWidget& label, int r, int g, int b) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::Text, QColor(r, g, b));
  label.setPalette(palette);
}

namespace {

// Centers the frame: move() places the frame's top-left corner.
void MoveFrameToCenter(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = window.frameGeometry().size();
  window.move(area.x() + (area.width() - frame.width()) / 2,
              area.y() + (area.height() - frame.height()) / 2);
}

// Centers a window again as soon as its frame is known, once.
class CenterWhenFramed final : public QObject {
 public:
  explicit CenterWhenFramed(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool framed = window_.frameGeometry().size() != window_.size();
    if (watched == &window_ && window_.isVisible() && framed &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Show)) {
      window_.removeEventFilter(this);
      MoveFrameToCenter(window_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void CenterOnScreen(QWidget& window) {
  MoveFrameToCenter(window);
  if (!window.isVisible() && !(window.windowFlags() & Qt::FramelessWindowHint)) {
    new CenterWhenFramed(window);
  }
}

void DrawNarrower(QWidget& widget) {
  QFont font = widget.font();
  font.setStretch(QFont::SemiCondensed);
  widget.setFont(font);
}

void DrawNarrowerToFit(QWidget& widget, const QString& text, int width) {
  QFont font = widget.font();
  for (const int stretch : {QFont::SemiCondensed, QFont::Condensed, QFont::ExtraCondensed}) {
    if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
    font.setStretch(stretch);
  }
  widget.setFont(font);
}

}  // namespace korvanne
