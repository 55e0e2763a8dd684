#pragma once
// A record line: the ordered field texts of one project or pupil.
// Split from a text line at every ";" (blanks after a ";" dropped, text
// after the last ";" ignored, no quoting); joined with "; " after every
// field.

#include "data/UGlobals.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The general list of field texts a record is filled from: a record line or
// a row of the editor's grid.
using TStrings = QStringList;

// A control character: below 0x20 (CR, LF, NUL, TAB, ESC among them), DEL
// and U+0080 to U+009F (what the bytes Windows-1252 leaves undefined
// decode to).
bool IsControlChar(QChar c);
// Whether a text field can travel in a record line, a data file and every
// export: no ";", no control character, and every character in
// Windows-1252. The record parsers refuse every name and department typed
// or imported that does not fit.
bool FitsZeile(const QString& text);
// The message of a refused text: message, and when text holds a control
// character or a character outside Windows-1252, ": " and what names the
// first of them ("Steuerzeichen U+0081 ist nicht erlaubt", "Zeichen Ω
// (U+03A9) kann nicht gespeichert werden").
QString WithUnfitChar(const QString& message, QStringView text);
// A text field of a data file as the record parsers take it: every control
// character turned into a blank, so that older files holding one still
// read whole.
QString BlankControls(const QString& text);
// Whether a line of a data file holds nothing but blanks and control
// characters (IsControlChar; the DOS end-of-file byte 0x1A among them):
// such a line is an empty line, the empty text too.
bool IsBlankLine(const QString& line);
// A text field after the first as a record line gives it back: without its
// leading blanks. The record parsers store names and departments in this
// form, so that a record reads back from its file as it was stored.
QString LaterField(const QString& text);

class TZeile : public QStringList {
public:
    TZeile();
    explicit TZeile(const QString& st);   // empty, then ReadFromString(st)

    // Appends the fields of st after those already held; returns the
    // position of the last field appended, -1 when st holds no ";".
    int ReadFromString(const QString& st);

    // Every field followed by "; "; the file kind does not change the form.
    QString AsString() const;
    QString AsString(TFileType FormatAs) const;
};
