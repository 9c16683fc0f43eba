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
#include <QSettings>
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
#include "convert/stream_converter.h"
#include "kana/styles/romaji_style.h"
#include "reading/reader.h"
#include "window/limited_text_edit.h"
#include "window/result_view.h"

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

QRadioButton* MakeOption(QGroupBox* group, const QString& name, const QString& text, Twips place) {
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
};

// The keys under which the choices are kept.
constexpr char kStyleKey[] = "romajiStyle";
constexpr char kReadKanjiKey[] = "readKanji";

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
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                   QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, standard.color(role));
  if (labelBackground) {
    palette.setColor(QPalette::Base, standard.color(QPalette::Window));
    palette.setColor(QPalette::Text, standard.color(QPalette::WindowText));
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

// The group boxes' captions are drawn on the frame's top border, with the border broken
// behind them; the frame's line runs through the middle of the caption, so the option
// buttons placed below the caption lie wholly inside the frame.
class GroupFrameStyle : public QProxyStyle {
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

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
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
void SetFontWhereItDiffers(std::initializer_list<QWidget*> widgets, const QFont& font) {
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

  // Text on the desktop colour is black or white, whichever contrasts more with it, whatever
  // the palette's own text colour.
  const QColor desktop(kDesktopColour);
  const QColor ink = Contrast(Qt::black, desktop) >= Contrast(Qt::white, desktop)
                         ? QColor(Qt::black)
                         : QColor(Qt::white);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, desktop);
  palette.setColor(QPalette::WindowText, ink);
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
  UseStandardColours(Text1);
  Place(Text1, {360, 1800, 7215, 1335});
  Text1->installEventFilter(this);

  Label4 = MakeLabel(this, "Label4", tr("See the result in here:"), {240, 3600, 3015, 255});

  // The result, on a label's background. It takes the focus only from a click, so the tab
  // chain stays as it is. Its text is its accessible name; the description says what it is.
  Label3 = new ResultView(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setFont(JapaneseFont());
  Label3->setAccessibleDescription(tr("Conversion result"));
  UseStandardColours(Label3, /*labelBackground=*/true);
  Place(Label3, {360, 4080, 7215, 1215});

  const std::array<QString, 3> scripts = {tr("Hiragana"), tr("Katakana"), tr("Romaji")};
  auto* frameStyle = new GroupFrameStyle;
  frameStyle->setParent(this);

  Frame2 = new QGroupBox(tr("From"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setStyle(frameStyle);
  Place(Frame2, {240, 5520, 1335, 1335});
  constexpr std::array<Twips, 3> kFromPlaces = {
      {{120, 240, 1455, 255}, {120, 480, 1455, 375}, {120, 840, 1095, 255}}};
  for (int i = 0; i < 3; ++i)
    Option1[i] =
        MakeOption(Frame2, QStringLiteral("Option1_%1").arg(i), scripts[i], kFromPlaces[i]);

  Frame1 = new QGroupBox(tr("To"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setStyle(frameStyle);
  Place(Frame1, {2160, 5640, 1575, 1215});
  constexpr std::array<Twips, 3> kToPlaces = {
      {{120, 240, 1095, 255}, {120, 480, 1095, 255}, {120, 720, 1335, 255}}};
  for (int i = 0; i < 3; ++i)
    Option2[i] = MakeOption(Frame1, QStringLiteral("Option2_%1").arg(i), scripts[i], kToPlaces[i]);

  Command1 = MakeButton(this, "Command1", tr("Convert it!"), {3960, 5760, 1695, 255});
  Command1->setToolTip(tr("Convert the text (Ctrl+Return in the text box)"));
  ExitButton = MakeButton(this, "ExitButton", tr("Exit"), {6240, 6480, 1335, 375});
  UseStandardColours(Command1);
  UseStandardColours(ExitButton);

  // The style choice and "Read kanji" stand in the free space under "Convert it!", aligned
  // with its left edge, the check box level with "Exit": no control of the layout moves.
  StyleBox = new QComboBox(this);
  StyleBox->setObjectName(QStringLiteral("StyleBox"));
  for (const StyleChoice& choice : kStyleChoices) {
    StyleBox->addItem(tr(choice.caption), static_cast<int>(choice.style));
    StyleBox->setItemData(StyleBox->count() - 1, tr(choice.tip), Qt::ToolTipRole);
  }
  StyleBox->setToolTip(tr("How romaji is read and written"));
  UseStandardColours(StyleBox);
  Place(StyleBox, {4680, 6120, 1440, 330});
  // The label names the drop-down for assistive technology and gives it Alt+R.
  StyleLabel = MakeLabel(this, "StyleLabel", tr("&Romaji:"), {3960, 6120, 720, 330});
  StyleLabel->setBuddy(StyleBox);

  ReadKanji = new QCheckBox(tr("Read &kanji"), this);
  ReadKanji->setObjectName(QStringLiteral("ReadKanji"));
  Place(ReadKanji, {3960, 6540, 2160, 300});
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

  // Shown as the user left them; classic and off when nothing is kept yet or what is kept is
  // not understood. The box stays off while kanji cannot be read, and what is kept stays.
  {
    const auto settings = UserSettings();
    const std::optional<kana::RomajiStyle> style = kana::ParseRomajiStyle(
        settings->value(QString::fromLatin1(kStyleKey)).toString().toStdString());
    StyleBox->setCurrentIndex(std::max(
        0, StyleBox->findData(static_cast<int>(style.value_or(kana::RomajiStyle::Classic)))));
    ReadKanji->setChecked(reader_ && settings->value(QString::fromLatin1(kReadKanjiKey)).toBool());
  }
  connect(StyleBox, &QComboBox::currentIndexChanged, this, [this] {
    const auto style = static_cast<kana::RomajiStyle>(StyleBox->currentData().toInt());
    const std::string_view name = kana::RomajiStyleName(style);
    UserSettings()->setValue(QString::fromLatin1(kStyleKey),
                             QString::fromLatin1(name.data(), qsizetype(name.size())));
  });
  connect(ReadKanji, &QCheckBox::toggled, this,
          [](bool on) { UserSettings()->setValue(QString::fromLatin1(kReadKanjiKey), on); });

  // Every caption in the default font fits its box, or its box's font shrinks until it does.
  // A group's caption stays above its first option button; the options' captions stay left
  // of their group's right border.
  SetFontWhereItDiffers({Label4}, FittingFont(font(), [this](const QFontMetrics& metrics) {
                          return TextFits(Label4, metrics);
                        }));
  // The style's label and drop-down read as one line and share a size.
  SetFontWhereItDiffers({StyleLabel, StyleBox},
                        FittingFont(font(), [this](const QFontMetrics& metrics) {
                          return TextFits(StyleLabel, metrics) && ItemsFit(StyleBox, metrics);
                        }));
  for (QGroupBox* group : {Frame2, Frame1}) {
    const int room = group->width() - 2 * GroupFrameStyle::kTitleLeft;
    const int above = (group == Frame2 ? Option1 : Option2)[0]->y();
    SetFontWhereItDiffers({group}, FittingFont(font(), [&](const QFontMetrics& metrics) {
                            return metrics.horizontalAdvance(group->title()) <= room &&
                                   metrics.height() <= above;
                          }));
  }
  // The options of a group share the largest size at which all of their captions fit.
  for (const auto& options : {Option1, Option2}) {
    const QFont shared = FittingFont(font(), [&options](const QFontMetrics& metrics) {
      return std::all_of(options.begin(), options.end(), [&metrics](QRadioButton* option) {
        const int visible =
            option->parentWidget()->width() - GroupFrameStyle::kFrameLines - option->x();
        return CaptionFits(option, metrics, visible);
      });
    });
    SetFontWhereItDiffers({options[0], options[1], options[2]}, shared);
  }
  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{Command1, ExitButton, ReadKanji}) {
    SetFontWhereItDiffers({button}, FittingFont(font(), [button](const QFontMetrics& metrics) {
                            return CaptionFits(button, metrics, button->width());
                          }));
  }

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
  MakeOneTabStop(Option1);
  MakeOneTabStop(Option2);
  Text1->setFocus();

  connect(Command1, &QPushButton::clicked, this, &Form1::RunConversion);
  connect(ExitButton, &QPushButton::clicked, qApp, &QCoreApplication::quit);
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

Form1::~Form1() = default;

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
  const QByteArray text = Text1->rawText().toUtf8();
  std::string result;
  StreamConverter(*from, to, options)
      .FeedUtf8(std::string_view(text.constData(), text.size()), true, result);
  Label3->setText(QString::fromUtf8(result.data(), static_cast<qsizetype>(result.size())));
}

}  // namespace orv
