/*
 * Starts the window program: prints the help or version text when asked, and otherwise creates the
 * Qt application, loads the window and runs the event loop, whose result is the exit status.
 */
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "window/main_window.h"

namespace {

constexpr char kHelp[] =
    "usage: orv-language-center [--help | --version] [Qt options]\n"
    "Opens the Orv Language Center window, which converts Japanese text between romaji,\n"
    "hiragana and katakana; see orv-language-center(1). orv-convert(1) converts on the\n"
    "command line.\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "      --version   show the version and exit\n"
    "Every other option is one of Qt's (-platform, -style, -reverse ...).\n";

// ORV_VERSION has to be a string literal, since it is joined to its neighbours at compile time.
constexpr char kVersion[] =
    "orv-language-center " ORV_VERSION
    "\n"
    "Copyright (c) 2026 The Orv Language Center authors\n"
    "License: MIT <https://opensource.org/license/mit>. This is free software: you are free\n"
    "to change and redistribute it. There is NO WARRANTY, to the extent permitted by law.\n";

// Writes `text` to standard output; 0 when all of it was written, 1 otherwise.
int Print(const char* text) {
  const std::size_t size = std::strlen(text);
  const bool written = std::fwrite(text, 1, size, stdout) == size;
  // Closing comes first in the condition, so it happens even after a short write, and an error in
  // flushing the buffer still reaches the exit status.
  return std::fclose(stdout) == 0 && written ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that they need no display.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Print(kHelp);
    if (arg == "--version") return Print(kVersion);
  }
  // Created before the window and, as a local, destroyed after it.
  QApplication app(argc, argv);
  orv::Form1 form;
  if (!form.Load()) return EXIT_FAILURE;
  return app.exec();
}
