#include <QApplication>
#include <cstdlib>

#include "window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  orv::Form1 form;
  if (!form.Load()) return EXIT_FAILURE;
  return app.exec();
}
