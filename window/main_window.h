#pragma once

#include <QCoreApplication>
#include <QWidget>

namespace orv {

class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);
  bool Load(const QString& programFolder = QCoreApplication::applicationDirPath());
};

}  // namespace orv
