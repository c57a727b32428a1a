// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// The floor Tintora is measured against: a bare Qt program that opens Qt's own colour dialog and nothing else.
// With --bare it opens a bare window instead, of the kind and size of the picker's loupe, the floor of
// `tintora --pick`.

#include <QApplication>
#include <QColorDialog>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (application.arguments().contains(QStringLiteral("--bare"))) {
        QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                    Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
        window.resize(90, 112);
        window.show();
        return application.exec();
    }
    QColorDialog dialog;
    dialog.show();
    return application.exec();
}
