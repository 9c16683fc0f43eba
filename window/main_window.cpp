#include "window/main_window.h"

#include <qdrawutil.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "convert/convert.h"
#include "convert/furigana_format.h"
#include "convert/stream_converter.h"
#include "kana/styles/romaji_style.h"
#include "reading/reader.h"
#include "window/limited_text_edit.h"
#include "window/result_view.h"

// Resources compiled into a static library must be registered by hand, outside any namespace.
static void InitIconResource() { Q_INIT_RESOURCE(icons); }

namespace orv {
namespace {

// The layout is given in twips, 1440 to the inch, and drawn at the screen's logical dots per
// inch, the one fonts are drawn at: at 96, where 15 twips make one device-independent pixel
// and every position and size below is a whole number of pixels, and at any other, so that
// the boxes grow with the text when the desktop's font resolution is raised without Qt's
// scaling.
constexpr int kTwipsPerInch = 1440;

struct Twips {
  int left, top, width, height;
};

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

int ToPixels(int twips) {
  return static_cast<int>(std::lround(twips * LogicalDpi() / kTwipsPerInch));
}

// The box from the left and top edges to the right and bottom ones, each rounded alike, so
// that boxes that meet in twips meet in pixels.
QRect Pixels(Twips t) {
  const int left = ToPixels(t.left), top = ToPixels(t.top);
  return {left, top, ToPixels(t.left + t.width) - left, ToPixels(t.top + t.height) - top};
}

void Place(QWidget* widget, Twips t) { widget->setGeometry(Pixels(t)); }

// The edges a control follows when the window grows past its starting size.
enum Follow : unsigned {
  kStays = 0,
  kWider = 1,    // its right edge follows the window's
  kTaller = 2,   // its bottom edge follows the window's
  kRight = 4,    // it moves with the window's right edge
  kCentred = 8,  // it stays centred in the window
  kDown = 16,    // it moves with the window's bottom edge
};

// The window's client area at its starting size.
QSize StartingSize() { return {ToPixels(7830), ToPixels(6885)}; }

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
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

QRadioButton* MakeOption(QGroupBox* group, const QString& name, const QString& text, Twips place) {
  auto* button = new QRadioButton(text, group);
  button->setObjectName(name);
  Place(button, place);
  return button;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);  // Enter in the text box presses no button
  button->setDefault(false);
  return button;
}

// The romaji styles in the order StyleBox offers them, with the caption and the tooltip that
// say what each is for.
struct StyleChoice {
  kana::RomajiStyle style;
  const char* caption;
  const char* tip;
};
constexpr StyleChoice kStyleChoices[] = {
    {kana::RomajiStyle::Classic, QT_TRANSLATE_NOOP("orv::Form1", "Classic"),
     QT_TRANSLATE_NOOP("orv::Form1", "Romaji as this program has always read and written it")},
    {kana::RomajiStyle::Hepburn, QT_TRANSLATE_NOOP("orv::Form1", "Hepburn"),
     QT_TRANSLATE_NOOP("orv::Form1",
                       "Romaji as textbooks and dictionaries print it: shi, tsu, fu, Tōkyō")},
    {kana::RomajiStyle::Ime, QT_TRANSLATE_NOOP("orv::Form1", "IME"),
     QT_TRANSLATE_NOOP("orv::Form1",
                       "Romaji as a Japanese input method reads typing: wo, nn, xa, - for ー")},
    {kana::RomajiStyle::Kunrei, QT_TRANSLATE_NOOP("orv::Form1", "Kunrei"),
     QT_TRANSLATE_NOOP("orv::Form1", "Romaji as Japanese schools teach it: si, tu, hu, Tôkyô")},
    {kana::RomajiStyle::Nihon, QT_TRANSLATE_NOOP("orv::Form1", "Nihon-shiki"),
     QT_TRANSLATE_NOOP("orv::Form1", "Kunrei's strict form: di, du, wo, kwa for ぢ づ を くゎ")},
    {kana::RomajiStyle::Passport, QT_TRANSLATE_NOOP("orv::Form1", "Passport"),
     QT_TRANSLATE_NOOP("orv::Form1", "Hepburn as passports write it: Tokyo, Ono, Namba")},
};

// The keys under which the choices are kept.
constexpr char kStyleKey[] = "romajiStyle";
constexpr char kReadKanjiKey[] = "readKanji";
constexpr char kFuriganaKey[] = "furigana";
constexpr char kSizeKey[] = "windowSize";

// True or false as this program writes them; anything else is false.
bool StrictBool(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  return value.typeId() == QMetaType::QString && value.toString() == QLatin1String("true");
}

const QKeySequence kCopyResult(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

std::unique_ptr<QSettings> UserSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QString::fromLatin1(kSettingsOrganisation),
                                     QString::fromLatin1(kSettingsApplication));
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

// Text1, Label3 and the push buttons keep the system's usual colours for their kind instead
// of inheriting the window's. Label3 is a text view drawn on the usual background of a label.
void UseStandardColours(QWidget* widget, bool labelBackground = false) {
  const QPalette standard = QApplication::palette(widget);
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                     QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(group, role, standard.color(group, role));
    if (labelBackground) {
      palette.setColor(group, QPalette::Base, standard.color(group, QPalette::Window));
      palette.setColor(group, QPalette::Text, standard.color(group, QPalette::WindowText));
    }
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The relative luminance and contrast ratio of WCAG 2.
double Luminance(QColor c) {
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `ink` moved towards `background` as far as it goes while it still contrasts with it by
// kDimmedContrast: plainly dimmer than the ink, and still readable.
constexpr double kDimmedContrast = 3.5;
QColor Dimmed(QColor ink, QColor background) {
  QColor dimmed = ink;
  for (int step = 1; step <= 100; ++step) {
    const double t = step / 100.0;
    const QColor next =
        QColor::fromRgbF(float(ink.redF() + t * (background.redF() - ink.redF())),
                         float(ink.greenF() + t * (background.greenF() - ink.greenF())),
                         float(ink.blueF() + t * (background.blueF() - ink.blueF())));
    if (Contrast(next, background) < kDimmedContrast) break;
    dimmed = next;
  }
  return dimmed;
}

// The window's style. The group boxes' captions are drawn on the frame's top border, with the
// border broken behind them; the frame's line runs through the middle of the caption, so the
// option buttons placed below the caption lie wholly inside the frame. A focus ring is a
// solid line in the highlight colour, or in the text colour where the highlight does not
// stand out from the background by 3:1, for push buttons and drop-downs too.
class Form1Style : public QProxyStyle {
 public:
  static constexpr int kTitleLeft = 6;   // from the frame's left edge to the caption
  static constexpr int kTitleGap = 2;    // border left out on each side of the caption
  static constexpr int kFrameLines = 2;  // the etched border's width

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box)
      return QProxyStyle::subControlRect(control, option, sub, widget);
    const QFontMetrics& metrics = box->fontMetrics;
    const QRect title(box->rect.left() + kTitleLeft, box->rect.top(),
                      metrics.horizontalAdvance(box->text) + 1, metrics.height());
    switch (sub) {
      case SC_GroupBoxLabel:
        return title;
      case SC_GroupBoxFrame:
        return box->rect.adjusted(0, metrics.height() / 2, 0, 0);
      case SC_GroupBoxContents:
        return box->rect.adjusted(0, metrics.height(), 0, 0);
      default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameFocusRect) {
      if (option->state & State_KeyboardFocusChange)
        DrawRing(painter, option->rect, option->palette, QPalette::Window);
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A push button's own focus line is too faint: the ring goes just inside its frame.
    if (element == PE_PanelButtonCommand && HasKeyboardFocus(option))
      DrawRing(painter, option->rect.adjusted(1, 1, -1, -1), option->palette, QPalette::Button);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      if (control == CC_ComboBox && HasKeyboardFocus(option))
        DrawRing(painter, option->rect.adjusted(1, 1, -1, -1), option->palette, QPalette::Button);
      return;
    }
    const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    // An etched line, a shade darker and a shade lighter than the background it is drawn on.
    const QPalette shades(box->palette.color(QPalette::Window));
    painter->save();
    painter->setClipRegion(
        QRegion(box->rect).subtracted(title.adjusted(-kTitleGap, 0, kTitleGap, 0)));
    qDrawShadeRect(painter, frame, shades, /*sunken=*/true, kFrameLines / 2);
    painter->restore();
    proxy()->drawItemText(painter, title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic,
                          box->palette, box->state & State_Enabled, box->text,
                          QPalette::WindowText);
  }

 private:
  static bool HasKeyboardFocus(const QStyleOption* option) {
    return (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
  }

  // A one-pixel ring around `rect` in the highlight colour, or in the text colour where the
  // highlight does not stand out from the `background` role by 3:1.
  static void DrawRing(QPainter* painter, const QRect& rect, const QPalette& palette,
                       QPalette::ColorRole background) {
    const QPalette::ColorRole text =
        background == QPalette::Button ? QPalette::ButtonText : QPalette::WindowText;
    QColor ring = palette.color(QPalette::Highlight);
    if (Contrast(ring, palette.color(background)) < 3) ring = palette.color(text);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(ring, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

// `start`, made smaller half a point at a time until `fits` holds.
QFont FittingFont(const QFont& start, const std::function<bool(const QFontMetrics&)>& fits) {
  constexpr qreal kSmallest = 6;
  QFont font = start;
  qreal points = QFontInfo(font).pointSizeF();
  while (!fits(QFontMetrics(font)) && points > kSmallest) {
    points -= 0.5;
    font.setPointSizeF(points);
  }
  return font;
}

// Gives each widget the font, unless it is the one the widget inherits.
void SetFontWhereItDiffers(const std::vector<QWidget*>& widgets, const QFont& font) {
  for (QWidget* widget : widgets) {
    if (font != widget->font()) widget->setFont(font);
  }
}

// Whether the button's caption, in `metrics`, fits the room its style leaves it beside the
// indicator or inside the button's frame, within `visibleWidth` pixels from the button's left
// edge (a button can reach past the right edge of its group box).
bool CaptionFits(const QAbstractButton* button, const QFontMetrics& metrics, int visibleWidth) {
  const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
  const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.fontMetrics = metrics;
  QRect room = button->style()->subElementRect(radio   ? QStyle::SE_RadioButtonContents
                                               : check ? QStyle::SE_CheckBoxContents
                                                       : QStyle::SE_PushButtonContents,
                                               &option, button);
  room.setRight(std::min(room.right(), visibleWidth - 1));
  const int height = radio || check ? button->height() : button->height() - 2;
  const int width = metrics.size(Qt::TextShowMnemonic, button->text()).width();
  return width <= room.width() && metrics.height() <= height;
}

// Whether the label's text, wrapped in `metrics`, fits the label's box.
bool TextFits(const QLabel* label, const QFontMetrics& metrics) {
  const QRect box = label->contentsRect();
  const QRect needed =
      metrics.boundingRect(box, Qt::TextWordWrap | Qt::TextShowMnemonic, label->text());
  return needed.width() <= box.width() && needed.height() <= box.height();
}

// Whether every item of the drop-down, in `metrics`, fits the field that shows the chosen one.
bool ItemsFit(const QComboBox* box, const QFontMetrics& metrics) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.fontMetrics = metrics;
  const QRect field =
      box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  for (int i = 0; i < box->count(); ++i) {
    if (metrics.horizontalAdvance(box->itemText(i)) > field.width() - 2) return false;
  }
  return metrics.height() <= field.height();
}

// Whether the caption of `widget` fits its box in `metrics`: a button's the room its style
// leaves it (an option button's, the part of it inside its group's frame), a label's its box,
// a group's the room above its first option button, a drop-down's every item.
bool CaptionFits(const QWidget* widget, const QFontMetrics& metrics) {
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
    int firstOption = group->height();
    for (const QRadioButton* option : group->findChildren<QRadioButton*>())
      firstOption = std::min(firstOption, option->y());
    return metrics.horizontalAdvance(group->title()) <=
               group->width() - 2 * Form1Style::kTitleLeft &&
           metrics.height() <= firstOption;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    const int visible =
        qobject_cast<const QGroupBox*>(button->parentWidget())
            ? button->parentWidget()->width() - Form1Style::kFrameLines - button->x()
            : button->width();
    return CaptionFits(button, metrics, visible);
  }
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return TextFits(label, metrics);
  if (const auto* box = qobject_cast<const QComboBox*>(widget)) return ItemsFit(box, metrics);
  return true;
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
  setMinimumSize(StartingSize());
  resize(StartingSize());

  // Text on the desktop colour is black or white, whichever contrasts more with it, whatever
  // the palette's own text colour; a disabled control's caption is that colour dimmed.
  const QColor desktop(kDesktopColour);
  const QColor ink = Contrast(Qt::black, desktop) >= Contrast(Qt::white, desktop)
                         ? QColor(Qt::black)
                         : QColor(Qt::white);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, desktop);
  palette.setColor(QPalette::WindowText, ink);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, Dimmed(ink, desktop));
  setPalette(palette);
  setAutoFillBackground(true);

  // The layout table: each control's place at the starting size and the edges it follows.
  Label1 = MakeLabel(this, "Label1", tr("Conversion Program"));
  Put(Label1, {Label1, 1440, 240, 4695, 495, kCentred});
  Label1->setFont(TitleFont());
  Label1->setAlignment(Qt::AlignCenter);

  Label2 = MakeLabel(this, "Label2",
                     tr("Please type letters in the text-box, select \"From\" and \"To\", and "
                        "click \"Convert it!\" (PLEASE RUN IT ON JAPANESE OPERATING SYSTEM)."));
  Put(Label2, {Label2, 360, 1080, 7215, 495, kWider});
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
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  UseStandardColours(Text1);
  Put(Text1, {Text1, 360, 1800, 7215, 1335, kWider});
  Text1->installEventFilter(this);

  Label4 = MakeLabel(this, "Label4", tr("See the result in here:"));
  Put(Label4, {Label4, 240, 3600, 3015, 255, kStays});
  // The free space right of Label4 holds the notice and, at its right end, the count.
  NoticeLine = MakeLabel(this, "NoticeLine", QString());
  Put(NoticeLine, {NoticeLine, 3480, 3600, 2895, 255, kWider});
  CharCount = MakeLabel(this, "CharCount", QString());
  CharCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Put(CharCount, {CharCount, 6600, 3600, 975, 255, kRight});

  // The result, on a label's background. It takes the focus from a click or its shortcut,
  // so the tab chain stays as it is. Its name says what it is and holds the result; the
  // description says what it is.
  Label3 = new ResultView(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setFont(JapaneseFont());
  Label3->setAccessibleDescription(tr("Conversion result"));
  UseStandardColours(Label3, /*labelBackground=*/true);
  Put(Label3, {Label3, 360, 4080, 7215, 1215, kWider | kTaller});

  const std::array<QString, 3> scripts = {tr("Hiragana"), tr("Katakana"), tr("Romaji")};
  auto* style = new Form1Style;
  style->setParent(this);

  Frame2 = new QGroupBox(tr("From"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Put(Frame2, {Frame2, 240, 5520, 1335, 1335, kDown});
  constexpr std::array<Twips, 3> kFromPlaces = {
      {{120, 240, 1455, 255}, {120, 480, 1455, 375}, {120, 840, 1095, 255}}};
  for (int i = 0; i < 3; ++i)
    Option1[i] =
        MakeOption(Frame2, QStringLiteral("Option1_%1").arg(i), scripts[i], kFromPlaces[i]);

  Frame1 = new QGroupBox(tr("To"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Put(Frame1, {Frame1, 2160, 5640, 1575, 1215, kDown});
  constexpr std::array<Twips, 3> kToPlaces = {
      {{120, 240, 1095, 255}, {120, 480, 1095, 255}, {120, 720, 1335, 255}}};
  for (int i = 0; i < 3; ++i)
    Option2[i] = MakeOption(Frame1, QStringLiteral("Option2_%1").arg(i), scripts[i], kToPlaces[i]);

  Command1 = MakeButton(this, "Command1", tr("Convert it!"));
  Put(Command1, {Command1, 3960, 5760, 1695, 255, kDown});
  Command1->setToolTip(tr("Convert the text (Ctrl+Return in the text box)"));
  ExitButton = MakeButton(this, "ExitButton", tr("Exit"));
  Put(ExitButton, {ExitButton, 6240, 6480, 1335, 375, kDown | kRight});
  UseStandardColours(Command1);
  UseStandardColours(ExitButton);

  // The new controls stand in the free space of the first layout, no nearer to its controls
  // than they are to each other (15 pixels): the style right of "Convert it!", its label
  // above it, both right-aligned with "Exit" as the window grows, and "Read kanji" under
  // "Convert it!", with room below it for one more.
  StyleBox = new QComboBox(this);
  StyleBox->setObjectName(QStringLiteral("StyleBox"));
  for (const StyleChoice& choice : kStyleChoices) {
    StyleBox->addItem(tr(choice.caption), static_cast<int>(choice.style));
    StyleBox->setItemData(StyleBox->count() - 1, tr(choice.tip), Qt::ToolTipRole);
  }
  StyleBox->setToolTip(tr("How romaji is read and written"));
  UseStandardColours(StyleBox);
  Put(StyleBox, {StyleBox, 5880, 5850, 1695, 330, kDown | kRight});
  // The label names the drop-down for assistive technology and gives it Alt+R.
  StyleLabel = MakeLabel(this, "StyleLabel", tr("&Romaji:"));
  Put(StyleLabel, {StyleLabel, 5880, 5550, 1695, 270, kDown | kRight});
  StyleLabel->setBuddy(StyleBox);

  ReadKanji = new QCheckBox(tr("Read &kanji"), this);
  ReadKanji->setObjectName(QStringLiteral("ReadKanji"));
  Put(ReadKanji, {ReadKanji, 3960, 6240, 2055, 300, kDown});
  // Under "Read kanji", in the room left for it; it counts only while kanji are read.
  CheckFurigana = new QCheckBox(tr("&Furigana"), this);
  CheckFurigana->setObjectName(QStringLiteral("CheckFurigana"));
  Put(CheckFurigana, {CheckFurigana, 3960, 6540, 2055, 300, kDown});
  CheckFurigana->setToolTip(
      tr("With Read kanji: keep the text as written and show each kanji word's reading above "
         "it"));
  std::string why;
  reader_ = reading::Reader::Open(&why);
  const QString package = QString::fromLatin1(reading::kDictionaryPackage.data(),
                                              qsizetype(reading::kDictionaryPackage.size()));
  if (reader_) {
    ReadKanji->setToolTip(
        tr("Read the kanji of Japanese text before converting it (From Hiragana or Katakana)"));
  } else if (reading::CompiledIn()) {
    ReadKanji->setEnabled(false);
    ReadKanji->setToolTip(tr("Needs the MeCab dictionary: install the package %1\n%2")
                              .arg(package, QString::fromStdString(why)));
  } else {
    ReadKanji->setEnabled(false);
    ReadKanji->setToolTip(
        tr("Needs MeCab and its dictionary (the package %1): this build was made without MeCab")
            .arg(package));
  }

  // Shown as the user left them. Only what this program writes counts: a style's own name,
  // true or false, a size; anything else, or nothing kept yet, is the default (classic, off,
  // the starting size). The box stays off while kanji cannot be read, and what is kept stays.
  {
    const auto settings = UserSettings();
    const QVariant style = settings->value(QString::fromLatin1(kStyleKey));
    const std::optional<kana::RomajiStyle> kept =
        style.typeId() == QMetaType::QString
            ? kana::ParseRomajiStyle(style.toString().toStdString())
            : std::nullopt;
    StyleBox->setCurrentIndex(std::max(
        0, StyleBox->findData(static_cast<int>(kept.value_or(kana::RomajiStyle::Classic)))));
    ReadKanji->setChecked(reader_ &&
                          StrictBool(settings->value(QString::fromLatin1(kReadKanjiKey))));
    CheckFurigana->setChecked(StrictBool(settings->value(QString::fromLatin1(kFuriganaKey))));
    const QVariant size = settings->value(QString::fromLatin1(kSizeKey));
    kept_size_ = size.typeId() == QMetaType::QSize ? size.toSize() : QSize();
    if (kept_size_.isValid()) resize(kept_size_.expandedTo(minimumSize()));
  }
  connect(StyleBox, &QComboBox::currentIndexChanged, this, [this] {
    const auto style = static_cast<kana::RomajiStyle>(StyleBox->currentData().toInt());
    const std::string_view name = kana::RomajiStyleName(style);
    Keep(kStyleKey, QString::fromLatin1(name.data(), qsizetype(name.size())));
  });
  connect(ReadKanji, &QCheckBox::toggled, this, [this](bool on) { Keep(kReadKanjiKey, on); });
  CheckFurigana->setEnabled(ReadKanji->isChecked());
  connect(ReadKanji, &QCheckBox::toggled, CheckFurigana, &QWidget::setEnabled);
  connect(CheckFurigana, &QCheckBox::toggled, this, [this](bool on) { Keep(kFuriganaKey, on); });

  // One type size for each row of controls, the largest at which every caption of the row
  // fits its box, in the default font or smaller; the notice is fitted to its line when shown.
  // A group's caption stays above its first option button; the options' captions stay left
  // of their group's right border.
  CharCount->setText(tr("%1 / %2").arg(kMaxInputLength).arg(kMaxInputLength));
  const std::vector<std::vector<QWidget*>> rows = {
      {Label4, CharCount, NoticeLine},
      {Frame2, Frame1, Option1[0], Option1[1], Option1[2], Option2[0], Option2[1], Option2[2]},
      {StyleLabel, StyleBox, Command1, ExitButton, ReadKanji, CheckFurigana},
  };
  for (const auto& row : rows) {
    const QFont shared = FittingFont(font(), [&row](const QFontMetrics& metrics) {
      return std::all_of(row.begin(), row.end(),
                         [&metrics](QWidget* widget) { return CaptionFits(widget, metrics); });
    });
    SetFontWhereItDiffers(row, shared);
  }
  CharCount->clear();
  CharCount->hide();
  NoticeLine->hide();

  setTabOrder(Text1, ExitButton);
  setTabOrder(ExitButton, Command1);
  setTabOrder(Command1, Option1[0]);
  setTabOrder(Option1[0], Option1[1]);
  setTabOrder(Option1[1], Option1[2]);
  setTabOrder(Option1[2], Option2[0]);
  setTabOrder(Option2[0], Option2[1]);
  setTabOrder(Option2[1], Option2[2]);
  setTabOrder(Option2[2], StyleBox);
  setTabOrder(StyleBox, ReadKanji);
  setTabOrder(ReadKanji, CheckFurigana);
  MakeOneTabStop(Option1);
  MakeOneTabStop(Option2);
  Text1->setFocus();

  // The group frames and the focus rings of every control are drawn by the window's style.
  for (QWidget* widget : findChildren<QWidget*>()) widget->setStyle(style);

  // Alt+S, for "See the result", moves into the result; Ctrl+Shift+C copies all of it.
  const QKeySequence toResult(Qt::ALT | Qt::Key_S);
  Label3->setShortcutName(toResult.toString(QKeySequence::NativeText));
  Label3->setToolTip(tr("%1 moves here; %2 copies the whole result")
                         .arg(toResult.toString(QKeySequence::NativeText),
                              kCopyResult.toString(QKeySequence::NativeText)));
  connect(new QShortcut(toResult, this), &QShortcut::activated, this,
          [this] { Label3->setFocus(Qt::ShortcutFocusReason); });
  connect(new QShortcut(kCopyResult, this), &QShortcut::activated, Label3, &ResultView::copyWhole);

  connect(Text1, &LimitedTextEdit::leftOut, this, [this](qsizetype characters) {
    ShowNotice(characters == 1 ? tr("1 character left out")
                               : tr("%L1 characters left out").arg(characters),
               tr("%L1 of the characters pasted or dropped were left out: the box holds at "
                  "most %L2 characters.")
                   .arg(characters)
                   .arg(kMaxInputLength));
  });
  connect(Text1, &LimitedTextEdit::commitRefused, this,
          [this](const QString& commit, qsizetype room) {
            const QString tail = tr("not entered: no room");
            const QFontMetrics metrics(NoticeLine->font());
            const QString shown = metrics.elidedText(
                commit, Qt::ElideMiddle,
                NoticeLine->width() - metrics.horizontalAdvance(QStringLiteral("“” ") + tail));
            ShowNotice(QStringLiteral("“%1” %2").arg(shown, tail),
                       tr("“%1” was not entered: it does not fit whole in the %L2 characters "
                          "left (the box holds at most %L3).")
                           .arg(commit)
                           .arg(room)
                           .arg(kMaxInputLength));
          });
  connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
    ClearNotice();
    ShowCount();
  });

  connect(Command1, &QPushButton::clicked, this, &Form1::RunConversion);
  connect(ExitButton, &QPushButton::clicked, qApp, &QCoreApplication::quit);
}

void Form1::Put(QWidget* widget, Placement place) {
  Q_ASSERT(place.widget == widget);
  Place(widget, {place.left, place.top, place.width, place.height});
  placements_.push_back(place);
}

void Form1::resizeEvent(QResizeEvent* event) {
  const int wider = std::max(0, width() - StartingSize().width());
  const int taller = std::max(0, height() - StartingSize().height());
  for (const Placement& p : placements_) {
    QRect r = Pixels({p.left, p.top, p.width, p.height});
    if (p.follow & kWider) r.setWidth(r.width() + wider);
    if (p.follow & kTaller) r.setHeight(r.height() + taller);
    if (p.follow & kRight) r.translate(wider, 0);
    if (p.follow & kCentred) r.translate(wider / 2, 0);
    if (p.follow & kDown) r.translate(0, taller);
    p.widget->setGeometry(r);
  }
  QWidget::resizeEvent(event);
}

void Form1::ShowNotice(const QString& brief, const QString& full) {
  NoticeLine->setText(brief);
  NoticeLine->setToolTip(full);
  NoticeLine->show();
  noticed_text_ = Text1->rawText();
  Text1->setAccessibleDescription(full);
}

void Form1::ClearNotice() {
  // A paste or a drop may tell the document it changed once more after its notice.
  if (NoticeLine->text().isEmpty() || Text1->rawText() == noticed_text_) return;
  NoticeLine->clear();
  NoticeLine->setToolTip(QString());
  NoticeLine->hide();
  Text1->setAccessibleDescription(QString());
}

void Form1::ShowCount() {
  const qsizetype used = Text1->length();
  const bool nearlyFull = used * 10 > kMaxInputLength * 9;
  CharCount->setText(nearlyFull ? tr("%1 / %2").arg(used).arg(kMaxInputLength) : QString());
  CharCount->setVisible(nearlyFull);
}

void Form1::Keep(const char* key, const QVariant& value) {
  const auto settings = UserSettings();
  settings->setValue(QString::fromLatin1(key), value);
  settings->sync();
  if (settings->status() == QSettings::NoError || told_not_kept_) return;
  told_not_kept_ = true;
  const QString file = QDir::toNativeSeparators(settings->fileName());
  ShowNotice(tr("Choices cannot be saved"),
             settings->status() == QSettings::AccessError
                 ? tr("Your choices cannot be saved: %1 cannot be written.").arg(file)
                 : tr("Your choices cannot be saved: %1 is not a settings file.").arg(file));
}

// Ctrl+Return (or Ctrl+Enter on the keypad) in the text box converts, as a click on
// "Convert it!" does; Return alone still breaks the line.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1 &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      if (event->type() == QEvent::KeyPress) Command1->click();
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The size is kept when the user made it another than the one kept; a maximised window keeps
// the size it returns to.
Form1::~Form1() {
  const QSize size = isMaximized() || isFullScreen() ? normalGeometry().size() : this->size();
  if (size.isValid() && size != (kept_size_.isValid() ? kept_size_ : StartingSize()))
    UserSettings()->setValue(QString::fromLatin1(kSizeKey), size);
}

bool Form1::Load(const QString& programFolder) {
  setWindowTitle(tr("Orv Language Center"));
  if (!QDir::setCurrent(programFolder)) {
    const QFileInfo folder(programFolder);
    const QString reason = !folder.exists()  ? tr("it does not exist")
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

  // The style and the reader count only where the conversion has a romaji side or starts
  // from kana; Convert knows which.
  Options options;
  options.style = static_cast<kana::RomajiStyle>(StyleBox->currentData().toInt());
  if (ReadKanji->isChecked()) options.reader = reader_.get();
  // The text goes through the conversions as UTF-8, as orv-convert's does: one converter fed
  // the whole text gives what Convert gives.
  // With furigana the text stays as written and each kanji word gets its reading above it.
  if (options.reader != nullptr && CheckFurigana->isChecked() && ReadsKanji(*from, options)) {
    Label3->setFurigana(ReadFurigana(*options.reader, Text1->rawText().toStdU32String()), to,
                        options.style);
    return;
  }
  const QByteArray text = Text1->rawText().toUtf8();
  std::string result;
  StreamConverter(*from, to, options)
      .FeedUtf8(std::string_view(text.constData(), text.size()), true, result);
  Label3->setText(QString::fromUtf8(result.data(), static_cast<qsizetype>(result.size())));
}

}  // namespace orv
