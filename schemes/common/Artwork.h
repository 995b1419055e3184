// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, drawn at run time.
#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's icon ("ICON0"): a transmitter mast sending on a blue tile.
QIcon ProgramIcon();
// The same picture at size x size (the desktop icons of the installed program are drawn from it).
QPixmap ProgramIconPicture(int size);

// The tray pictures "1" to "5": 1 shows all three waves (the link is up), 2 to 4 one wave travelling
// outwards, 5 none (the link is down). Played in order they show a text going out.
QPixmap TrayPicture(int number);

// The pictures of the title-bar buttons.
enum class TitleGlyph { Help, HideToTray, Close };
QPixmap TitleGlyphPicture(TitleGlyph glyph);

// Paint the main window's surface (width x height), with its title strip and the caption as it shows
// while the window is inactive; and the title laid over it at (left, 0) while the window is active, in
// the title's own coordinates. Drawn at each paint: the window keeps no picture of them.
void PaintWindowBackground(QPainter &painter, int width, int height, const QString &caption);
void PaintTitle(QPainter &painter, int left, int width, const QString &caption);

// Paints the logo (size x size); and its shape: the mask's white is cut away.
void PaintLogo(QPainter &painter, int size);
QPixmap LogoMask(int size);
