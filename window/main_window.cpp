#include "window/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <optional>

#include "window/conversion_dispatch.h"
#include "window/limited_text_edit.h"

// Resources compiled into a static library must be registered by hand, outside any namespace.
static void InitIconResource() { Q_INIT_RESOURCE(icons); }

namespace orv {
namespace {

// The layout is given in twips; at 96 dots per inch 15 twips make one device-independent
// pixel, and every position and size below is a whole number of pixels.
constexpr int kTwipsPerPixel = 15;

struct Twips {
  int left, top, width, height;
};

void Place(QWidget* widget, Twips t) {
  Q_ASSERT(t.left % kTwipsPerPixel == 0 && t.top % kTwipsPerPixel == 0 &&
           t.width % kTwipsPerPixel == 0 && t.height % kTwipsPerPixel == 0);
  widget->setGeometry(t.left / kTwipsPerPixel, t.top / kTwipsPerPixel, t.width / kTwipsPerPixel,
                      t.height / kTwipsPerPixel);
}

constexpr int kClientWidth = 7830 / kTwipsPerPixel;
constexpr int kClientHeight = 6885 / kTwipsPerPixel;

// The controls' own font. The boxes are small (a push button is 17 pixels high), so the
// size is fixed in pixels: every caption fits its box whatever the screen's logical DPI.
constexpr int kDefaultFontPixels = 11;

// For Text1, Label2 and Label3, which show Japanese. The first family is the one the layout
// was made for; the others are its metric look-alikes and the Japanese fonts Linux
// distributions ship, so that kana always render.
QFont JapaneseFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("Noto Sans JP"), QStringLiteral("VL PGothic"),
                    QStringLiteral("TakaoPGothic")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(12);
  font.setWeight(QFont::Normal);
  return font;
}

QFont TitleFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(13.5);
  font.setWeight(QFont::Bold);
  return font;
}

QIcon ApplicationIcon() {
  InitIconResource();
  QSvgRenderer svg(QStringLiteral(":/icons/orv-language-center.svg"));
  QIcon icon;
  for (int size : {16, 32, 48, 128}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// Labels show user text and fixed captions alike as plain text: "<b>" is never markup.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, Twips place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  Place(label, place);
  return label;
}

QRadioButton* MakeOption(QGroupBox* group, const QString& name, const QString& text,
                         Twips place) {
  auto* button = new QRadioButton(text, group);
  button->setObjectName(name);
  Place(button, place);
  return button;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, Twips place) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);  // Enter in the text box presses no button
  button->setDefault(false);
  Place(button, place);
  return button;
}

// Each group of option buttons is one tab stop, as users of such groups expect: Tab enters
// the group at its checked button (the first button while none is checked) and leaves it at
// the next; the arrow keys move the choice inside the group.
void MakeOneTabStop(const std::array<QRadioButton*, 3>& group) {
  auto update = [group] {
    QRadioButton* stop = group[0];
    for (QRadioButton* button : group) {
      if (button->isChecked()) stop = button;
    }
    for (QRadioButton* button : group)
      button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
  };
  for (QRadioButton* button : group) QObject::connect(button, &QRadioButton::toggled, update);
  update();
}

// Assistive technology sees Form1 as a top-level frame announced by its title, as it sees
// a main window; a plain top-level widget would be an anonymous client area.
QAccessibleInterface* Form1Accessible(const QString& className, QObject* object) {
  if (className == QLatin1String(Form1::staticMetaObject.className()) && object &&
      object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

// A context menu with Copy (the selection, or the whole text when nothing is selected) and
// Select All, so that a result can be taken elsewhere.
void AddCopyMenu(QLabel* label) {
  auto* copy = new QAction(QLabel::tr("&Copy"), label);
  QObject::connect(copy, &QAction::triggered, label, [label] {
    QApplication::clipboard()->setText(label->hasSelectedText() ? label->selectedText()
                                                                : label->text());
  });
  auto* selectAll = new QAction(QLabel::tr("Select &All"), label);
  QObject::connect(selectAll, &QAction::triggered, label,
                   [label] { label->setSelection(0, static_cast<int>(label->text().size())); });
  label->addAction(copy);
  label->addAction(selectAll);
  label->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Text1, Label3 and the push buttons keep the system's usual background for their kind
// instead of inheriting the window's.
void UseStandardBackground(QWidget* widget) {
  const QPalette standard = QApplication::palette(widget);
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    palette.setColor(role, standard.color(role));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Shrinks the label's font until its word-wrapped text fits the label's box, so that a long
// fixed text is read whole rather than clipped. Each measurement loads the font at another
// size, which is slow, so the first guess comes from the height the text needs: wrapped at
// a fixed width, that height grows with the square of the font size. From there the size
// goes down a pixel at a time until the text fits.
void FitTextToBox(QLabel* label) {
  QFont font = label->font();
  const QRect box = label->contentsRect();
  const auto needed = [&](int pixels) {
    font.setPixelSize(pixels);
    return QFontMetrics(font).boundingRect(box, Qt::TextWordWrap | label->alignment(),
                                           label->text());
  };
  const auto fits = [&](const QRect& r) {
    return r.height() <= box.height() && r.width() <= box.width();
  };
  constexpr int kSmallest = 8;
  int pixels = QFontInfo(font).pixelSize();
  QRect r = needed(pixels);
  if (!fits(r)) {
    const double scale = std::sqrt(double(box.height()) / std::max(r.height(), 1));
    pixels = std::clamp(static_cast<int>(pixels * scale), kSmallest, pixels - 1);
    for (r = needed(pixels); !fits(r) && pixels > kSmallest; r = needed(--pixels)) {
    }
  }
  font.setPixelSize(pixels);
  label->setFont(font);
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  static const bool accessible_installed = (QAccessible::installFactory(Form1Accessible), true);
  Q_UNUSED(accessible_installed);
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  setWindowIcon(ApplicationIcon());
  resize(kClientWidth, kClientHeight);

  QFont font = QApplication::font(this);
  font.setPixelSize(kDefaultFontPixels);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(kDesktopColour));
  setPalette(palette);
  setAutoFillBackground(true);

  Label1 = MakeLabel(this, "Label1", tr("Conversion Program"), {1440, 240, 4695, 495});
  Label1->setFont(TitleFont());
  Label1->setAlignment(Qt::AlignCenter);

  Label2 = MakeLabel(this, "Label2",
                     tr("Please type letters in the text-box, select \"From\" and \"To\", and "
                        "click \"Convert it!\" (PLEASE RUN IT ON JAPANESE OPERATING SYSTEM)."),
                     {360, 1080, 7215, 495});
  Label2->setFont(JapaneseFont());
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FitTextToBox(Label2);

  Text1 = new LimitedTextEdit(kMaxInputLength, this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAccessibleName(tr("Text to convert"));
  Text1->setFont(JapaneseFont());
  Text1->setTabChangesFocus(true);
  Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Text1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  UseStandardBackground(Text1);
  Place(Text1, {360, 1800, 7215, 1335});

  Label4 = MakeLabel(this, "Label4", tr("See the result in here:"), {240, 3600, 3015, 255});

  // The result: plain text that wraps in its box and is clipped where it does not fit. It
  // can be selected with the mouse and copied (the context menu has Copy and Select All);
  // it takes no keyboard focus, so the tab chain stays as it is. Its text is its accessible
  // name, so a screen reader reads the result; the description says what it is.
  Label3 = MakeLabel(this, "Label3", QString(), {360, 4080, 7215, 1215});
  Label3->setFont(JapaneseFont());
  Label3->setWordWrap(true);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label3->setAccessibleDescription(tr("Conversion result"));
  Label3->setMargin(2);
  UseStandardBackground(Label3);
  AddCopyMenu(Label3);

  const std::array<QString, 3> scripts = {tr("Hiragana"), tr("Katakana"), tr("Romaji")};

  Frame2 = new QGroupBox(tr("From"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Place(Frame2, {240, 5520, 1335, 1335});
  constexpr std::array<Twips, 3> kFromPlaces = {
      {{120, 240, 1455, 255}, {120, 480, 1455, 375}, {120, 840, 1095, 255}}};
  for (int i = 0; i < 3; ++i)
    Option1[i] = MakeOption(Frame2, QStringLiteral("Option1_%1").arg(i), scripts[i], kFromPlaces[i]);

  Frame1 = new QGroupBox(tr("To"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Place(Frame1, {2160, 5640, 1575, 1215});
  constexpr std::array<Twips, 3> kToPlaces = {
      {{120, 240, 1095, 255}, {120, 480, 1095, 255}, {120, 720, 1335, 255}}};
  for (int i = 0; i < 3; ++i)
    Option2[i] = MakeOption(Frame1, QStringLiteral("Option2_%1").arg(i), scripts[i], kToPlaces[i]);

  Command1 = MakeButton(this, "Command1", tr("Convert it!"), {3960, 5760, 1695, 255});
  ExitButton = MakeButton(this, "ExitButton", tr("Exit"), {6240, 6480, 1335, 375});
  UseStandardBackground(Command1);
  UseStandardBackground(ExitButton);

  setTabOrder(Text1, ExitButton);
  setTabOrder(ExitButton, Command1);
  setTabOrder(Command1, Option1[0]);
  setTabOrder(Option1[0], Option1[1]);
  setTabOrder(Option1[1], Option1[2]);
  setTabOrder(Option1[2], Option2[0]);
  setTabOrder(Option2[0], Option2[1]);
  setTabOrder(Option2[1], Option2[2]);
  MakeOneTabStop(Option1);
  MakeOneTabStop(Option2);
  Text1->setFocus();

  connect(Command1, &QPushButton::clicked, this, &Form1::RunConversion);
  connect(ExitButton, &QPushButton::clicked, qApp, &QCoreApplication::quit);
}

Form1::~Form1() = default;

bool Form1::Load(const QString& programFolder) {
  setWindowTitle(tr("Orv Language Center"));
  if (!QDir::setCurrent(programFolder)) {
    const QFileInfo folder(programFolder);
    const QString reason = !folder.exists() ? tr("it does not exist")
                           : !folder.isDir() ? tr("it is not a folder")
                                             : tr("it cannot be entered");
    QMessageBox::critical(this, windowTitle(),
                          tr("The program's folder %1 cannot be made the current directory: %2.")
                              .arg(QDir::toNativeSeparators(programFolder), reason));
    return false;
  }
  show();
  return true;
}

void Form1::RunConversion() {
  Label3->clear();

  // The first checked "From" button decides. The buttons are read now, not remembered from
  // their signals, so a button checked by mouse, keyboard or an assistive tool counts alike.
  std::optional<Script> from;
  for (int i = 0; i < 3 && !from; ++i) {
    if (Option1[i]->isChecked()) from = static_cast<Script>(i);
  }
  if (!from) {
    QMessageBox box(QMessageBox::NoIcon, QString(), tr("Choose From and To buttons, please."),
                    QMessageBox::Ok, this);
    box.exec();
    return;
  }

  // Only Hiragana and Katakana are tested; anything else, no choice included, means Romaji.
  std::optional<Script> to;
  if (Option2[0]->isChecked()) {
    to = Script::Hiragana;
  } else if (Option2[1]->isChecked()) {
    to = Script::Katakana;
  }

  const std::u32string result = Convert(*from, to, Text1->toPlainText().toStdU32String());
  Label3->setText(QString::fromStdU32String(result));
}

}  // namespace orv
