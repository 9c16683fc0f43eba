#pragma once

// Form1 is the program's one window. The user types into Text1, checks a script in the
// "From" group (Option1) and one in the "To" group (Option2), and clicks "Convert it!"
// (Command1) or presses Ctrl+Return in Text1. That runs RunConversion, which reads the
// buttons' checked state at that moment, hands Text1's text exactly as the box holds it, as
// UTF-8, to an orv::StreamConverter (convert/stream_converter.h, free of Qt, what orv-convert
// runs; it gives what orv::Convert of convert/convert.h gives) and shows the
// result in Label3, a read-only view that wraps and scrolls. Nothing carries over from one
// click to the next.
//
// Below "Convert it!" the user picks how romaji is read and written (StyleBox: classic,
// hepburn, ime) and whether kanji are read first ("Read kanji", ReadKanji). Both are read at
// the click like the buttons and handed to the converter as its Options; both are kept in the
// user's configuration folder (QSettings) and shown as they were on the next start. The
// kanji reader is opened once, when Form1 is made; without it (no MeCab dictionary, or a
// build without MeCab) the box is disabled and its tooltip says what to install. While kanji
// are read, "Furigana" (CheckFurigana, kept like them) keeps the text as written and shows
// it with each kanji word's reading, in the To script, above it (ResultView::setFurigana).
//
// Nothing is lost unseen: a paste or a drop cut short at the limit of Text1, or an input
// method's commit that does not fit, is told in the notice line (NoticeLine, right of "See
// the result in here:") and in Text1's accessible description; the count of characters
// (CharCount) shows once Text1 is more than nine tenths full. The notice also says when the
// choices cannot be saved. Alt+S moves the focus into the result and Ctrl+Shift+C copies all
// of it from anywhere in the window.
//
// At its starting size the window holds every control at the place of the layout table in
// main_window.cpp; it cannot be made smaller. Made larger, each control follows the edges its
// row of the table names (Text1 and Label3 take the extra width, Label3 the extra height, the
// controls under them keep their distance from the bottom edge). The size is kept like the
// choices. Each row of controls shares one type size, the largest at which all of its
// captions fit.

#include <QColor>
#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QVariant;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace reading {
class Reader;
}

namespace orv {

class LimitedTextEdit;
class ResultView;

// The window's background. The text drawn on it is black or white, whichever contrasts more
// (black: above 8:1).
inline constexpr QRgb kDesktopColour = qRgb(0x5F, 0xAF, 0xAF);

// Text1 holds at most this many characters (code points).
inline constexpr qsizetype kMaxInputLength = 500;

// Where the style and the "Read kanji" choice are kept: QSettings with these names, which on
// Linux is ~/.config/orv-language-center/orv-language-center.conf.
inline constexpr char kSettingsOrganisation[] = "orv-language-center";
inline constexpr char kSettingsApplication[] = "orv-language-center";

class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  // Sets the title, makes `programFolder` the current directory and shows the window, not
  // modal. If the folder cannot be made current, says so in a message box and returns false;
  // the caller then ends the program.
  bool Load(const QString& programFolder = QCoreApplication::applicationDirPath());

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A control's place at the starting size, in twips, and the edges it follows when the
  // window grows (a set of Follow bits).
  struct Placement {
    QWidget* widget;
    int left, top, width, height;
    unsigned follow;
  };

  void Put(QWidget* widget, Placement place);
  void RunConversion();
  // Shows `brief` in the notice line, and `full` as its tooltip and as Text1's description.
  void ShowNotice(const QString& brief, const QString& full);
  void ClearNotice();
  void ShowCount();
  // Keeps `value` under `key`; says once per run when the settings cannot be written.
  void Keep(const char* key, const QVariant& value);

  QLabel* Label1;
  QLabel* Label2;
  LimitedTextEdit* Text1;
  QLabel* Label4;
  ResultView* Label3;
  QGroupBox* Frame2;  // "From"
  std::array<QRadioButton*, 3> Option1;
  QGroupBox* Frame1;  // "To"
  std::array<QRadioButton*, 3> Option2;
  QPushButton* Command1;
  QPushButton* ExitButton;
  QLabel* StyleLabel;  // "Romaji:", the buddy that names StyleBox
  QComboBox* StyleBox;
  QCheckBox* ReadKanji;
  QCheckBox* CheckFurigana;  // "Furigana", enabled while ReadKanji is checked
  QLabel* NoticeLine;        // what was left out of Text1, or why the choices were not kept
  QLabel* CharCount;         // "480 / 500", once Text1 is nearly full

  std::unique_ptr<reading::Reader> reader_;  // null when kanji cannot be read
  std::vector<Placement> placements_;
  QSize kept_size_;             // the size kept by the last run, or the starting size
  bool told_not_kept_ = false;  // the notice said that the choices cannot be saved
  QString noticed_text_;        // Text1's text when the notice was shown
};

}  // namespace orv
