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
// build without MeCab) the box is disabled and its tooltip says what to install.

#include <QColor>
#include <QCoreApplication>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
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

 private:
  void RunConversion();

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

  std::unique_ptr<reading::Reader> reader_;  // null when kanji cannot be read
};

}  // namespace orv
