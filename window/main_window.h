#pragma once

// Form1 is the program's one window. The user types into Text1, checks a script in the
// "From" group (Option1) and one in the "To" group (Option2), and clicks "Convert it!"
// (Command1). That click runs RunConversion, which reads the buttons' checked state at that
// moment, hands Text1's text as code points to orv::Convert (window/conversion_dispatch.h,
// free of Qt, the same dispatch that orv-convert uses) and shows the returned text in Label3
// as plain text. Nothing carries over from one click to the next.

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

// The window's background. Black text on it has a contrast ratio above 8:1.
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

 private:
  void RunConversion();

  QLabel* Label1;
  QLabel* Label2;
  LimitedTextEdit* Text1;
  QLabel* Label4;
  QLabel* Label3;
  QGroupBox* Frame2;  // "From"
  std::array<QRadioButton*, 3> Option1;
  QGroupBox* Frame1;  // "To"
  std::array<QRadioButton*, 3> Option2;
  QPushButton* Command1;
  QPushButton* ExitButton;
};

}  // namespace orv
