#include "window/main_window.h"

namespace orv {
Form1::Form1(QWidget* parent) : QWidget(parent) {}
bool Form1::Load(const QString&) {
  show();
  return true;
}
}  // namespace orv
