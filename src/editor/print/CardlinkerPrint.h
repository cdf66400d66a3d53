#pragma once
// One printed page of a cardlinker: its picture enlarged across the page, an optional cut line with
// the print comment, and the main texts below. Positions are in the printer's device pixels.

#include "document/CardlinkerRecord.h"

#include <QImage>
#include <QStringList>

class QPagedPaintDevice;
class QPrinter;

namespace cl {

// How many times the picture is enlarged: the whole part of (W - W/80) / picture width.
int PrintScale(int pageWidth, int pictureWidth);

// Breaks `text` into lines of at most `columns` characters, at spaces where it can.
QStringList WrapText(const QString& text, int columns);

// The text lines under the picture: the empty lines that clear it, then the labelled fields.
QStringList PrintTextLines(const CardlinkerRecord& record, int columns);

// How many characters of Arial 8 points fit across a field as wide as the page, on the screen.
int ScreenColumnsForPage(double pageWidthInches);

// Draws the page on `printer` (already set up, job not yet begun). False when the printer refused.
bool PrintCardlinkerPage(QPrinter& printer, const QImage& picture, const CardlinkerRecord& record);

// Prints plain text lines in Arial 8 points, page after page.
bool PrintTextPages(QPrinter& printer, const QStringList& lines);

} // namespace cl
