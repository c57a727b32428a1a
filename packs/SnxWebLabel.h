// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A link: its caption is a web address without the scheme, shown underlined in blue under a hand cursor. A left
// click asks the desktop to open "http://" followed by the caption; whether that succeeds is not reported.
class TSnxWebLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TSnxWebLabel(QWidget *parent = nullptr);

public Q_SLOTS:
    // What a left click runs, for the keyboard and for assistive technology: opens the address.
    void click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
