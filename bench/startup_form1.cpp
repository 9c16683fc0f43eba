// The program's own start-up, Form1 shown by its Load, ending at the first paint.
// bench/run.sh sets it beside startup_bare.

#include <QApplication>

#include "quit_on_first_paint.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  orv::Form1 form;
  QuitOnFirstPaint quit;
  form.installEventFilter(&quit);
  if (!form.Load()) return 1;
  return app.exec();
}
