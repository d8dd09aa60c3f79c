// Small shell utilities every dialog uses: message boxes, opening files and web pages, file names.
#pragma once

#include <QMessageBox>
#include <QString>

namespace Shell {


// Message-box kinds: an information icon for refusals, a question with Yes/No/Cancel where the
// user may also step back (save changes?), a question with Yes/No for a plain confirmation, an
// error icon for fatal conditions.
enum class MessageKind { Information, Question, Error, Confirmation };

// Shows a modal box owned by the active window; its caption is that window's caption, or the
// product name for the main window. Returns the button pressed.
QMessageBox::StandardButton showMessageBox(const QString& text, MessageKind kind);

// Opens a web address or a local file with the desktop's handler; an empty target does nothing.
// A target without a scheme is taken as a local path.
bool openInShell(const QString& target);

// The file name of path without folder and without its last extension.
QString fileNameWithoutExtension(const QString& path);

// folder + base + extension, or the first of folder + base + "_0" + extension, "_1", ... that
// does not exist yet. extension includes its dot.
QString uniqueFileName(const QString& folder, const QString& base, const QString& extension);

}  // namespace Shell
