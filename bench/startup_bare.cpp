// The start-up that Form1 is measured against: a plain window with the same widgets, texts,
// fonts and places, built with nothing of the project's own, ending at the first paint.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "quit_on_first_paint.h"

namespace {

// Qt tries the families in the order listed and takes the next when one is not installed, so the
// list holds a face for more than one system.
QFont Japanese() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("Noto Sans CJK JP")});
  font.setPointSizeF(12);
  return font;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Orv Language Center"));
  window.resize(522, 459);

  auto* title = new QLabel(QStringLiteral("Conversion Program"), &window);
  title->setGeometry(96, 16, 313, 33);
  // No family is set here, so the title keeps the application's default one and differs only in
  // size and weight.
  QFont bold;
  bold.setPointSizeF(13.5);
  bold.setBold(true);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);

  auto* instruction = new QLabel(
      QStringLiteral("Please type letters in the text-box, select \"From\" and \"To\", and click "
                     "\"Convert it!\" (PLEASE RUN IT ON JAPANESE OPERATING SYSTEM)."),
      &window);
  instruction->setGeometry(24, 72, 481, 33);
  instruction->setFont(Japanese());
  instruction->setWordWrap(true);

  auto* input = new QPlainTextEdit(&window);
  input->setGeometry(24, 120, 481, 89);
  input->setFont(Japanese());

  (new QLabel(QStringLiteral("See the result in here:"), &window))->setGeometry(16, 240, 201, 17);
  auto* result = new QLabel(&window);
  result->setGeometry(24, 272, 481, 81);
  result->setFont(Japanese());

  // Both groups take their buttons from this one array, so the order is the same in From and To.
  const char* scripts[] = {"Hiragana", "Katakana", "Romaji"};
  auto* from = new QGroupBox(QStringLiteral("From"), &window);
  from->setGeometry(16, 368, 89, 89);
  auto* to = new QGroupBox(QStringLiteral("To"), &window);
  to->setGeometry(144, 376, 105, 81);
  // The rows of From are 24 pixels apart (y = 16, 40, 64) and those of To 16 (y = 16, 32, 48).
  // Each button's parent is its group, so the places count from the group's corner and the two
  // sets are exclusive separately.
  for (int i = 0; i < 3; ++i) {
    (new QRadioButton(QString::fromLatin1(scripts[i]), from))->setGeometry(8, 16 + 24 * i, 97, 17);
    (new QRadioButton(QString::fromLatin1(scripts[i]), to))->setGeometry(8, 16 + 16 * i, 89, 17);
  }
  (new QPushButton(QStringLiteral("Convert it!"), &window))->setGeometry(264, 384, 113, 17);
  (new QPushButton(QStringLiteral("Exit"), &window))->setGeometry(416, 432, 89, 25);
  input->setFocus();

  QuitOnFirstPaint quit;
  // The filter goes in before show(), so that the first paint cannot come before it. The widgets
  // made with new belong to the window, which deletes them when main returns.
  window.installEventFilter(&quit);
  window.show();
  return app.exec();
}
