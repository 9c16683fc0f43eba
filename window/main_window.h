#pragma once

// Form1 is the program's one window. The user types into Text1, checks a script in the
// "From" group (Option1) and one in the "To" group (Option2), and clicks "Convert it!"
// (Command1) or presses Ctrl+Return in Text1. That runs RunConversion, which reads the
// buttons' checked state at that moment, hands Text1's text exactly as the box holds it, as
// code points, to orv::Convert (window/conversion_dispatch.h, free of Qt, the same dispatch
// that orv-convert uses) and shows the returned text in Label3, a read-only view that wraps
// and scrolls. Nothing carries over from one click to the next.

#include <QColor>
#include <QCoreApplication>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orv {

class LimitedTextEdit;
class ResultView;

// The window's background. The text drawn on it is black or white, whichever contrasts more
// (black: above 8:1).
inline constexpr QRgb kDesktopColour = qRgb(0x5F, 0xAF, 0xAF);

// Text1 holds at most this many characters (code points).
inline constexpr qsizetype kMaxInputLength = 500;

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
};

}  // namespace orv
