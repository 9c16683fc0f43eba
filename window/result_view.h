#pragma once

#include <memory>
#include <optional>

#include "convert/furigana_format.h"
#include "window/text_box.h"

namespace orv {

// Shows a conversion result as read-only plain text. Lines break at blanks and, inside a word
// longer than a line, at any character, so a romaji sentence uses every line of the box; a
// vertical scroll bar appears when the text does not fit. The text can be selected with the
// mouse; Copy (Ctrl+C and the context menu) gives the selection, or the whole result when
// nothing is selected, with line feeds at its line breaks and every other character as it is
// in the result; copyWhole() puts the whole result there whatever is selected. A click, or
// the window's shortcut, gives the view the focus, after which the arrow keys and Page Up/Down
// scroll it; Tab never stops here. Assistive technology reads the view's name: what it is,
// the shortcut that reaches it (setShortcutName) and the result.
class ResultView : public TextBox {
  Q_OBJECT
 public:
  explicit ResultView(QWidget* parent = nullptr);

  // The result exactly as it was set.
  const QString& text() const { return text_; }
  void setText(const QString& text);
  void clear() { setText(QString()); }

  // Shows the text of `read` as written, each kanji word with its reading drawn small above
  // it (window/ruby_text.h), the readings in `to` (romaji in `style`). text() is then the anki
  // form; Copy puts the anki form of the selection (or of all) on the clipboard as text and
  // the html form as HTML, so that a rich-text paste keeps the ruby.
  void setFurigana(FuriganaText read, std::optional<Script> to, kana::RomajiStyle style);

  // The selected part of the result with line feeds at its line breaks; empty when nothing
  // is selected.
  QString selectedText() const;

  // Puts the selection, or the whole result when nothing is selected, on the clipboard.
  void copyResult() const;
  // Puts the whole result on the clipboard; with no result, leaves the clipboard as it is.
  void copyWhole() const;

  // The shortcut that moves the focus here, as a screen reader should say it ("Alt+S").
  void setShortcutName(const QString& name) { shortcut_name_ = name; }
  const QString& shortcutName() const { return shortcut_name_; }

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Furigana;
  // The pieces of the furigana shown that the selection covers, or all of them when nothing
  // is selected, and the clipboard's data for them (or for all of them, `whole`).
  std::vector<reading::Ruby> SelectedPieces() const;
  QMimeData* FuriganaMimeData(bool whole) const;

  QString text_;
  QString shortcut_name_;
  std::shared_ptr<const Furigana> furigana_;  // set while furigana is shown
};

}  // namespace orv
