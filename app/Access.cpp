// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "Access.h"

#include "AccessibleLineEdit.h"
#include "AccessibleSlider.h"
#include "Announcer.h"
#include "TScrollBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>
#include <memory>

void PrepareForEveryone(QApplication &application)
{
    LoadQtGermanTranslations(application);
    KeepLightPalette(application);
    InstallAccessibleWindows();
    InstallAccessibleControls();
}

void InstallAccessibleWindows()
{
    QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
        if (className == QLatin1String("TForm") && object && object->isWidgetType())
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
        return nullptr;
    });
}

void InstallAccessibleControls()
{
    QAccessible::installFactory(AccessibleLineEdit::Create);
    QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
        if (className == QLatin1String("TScrollBar"))
            return new AccessibleSlider(static_cast<TScrollBar *>(object));
        if (className == QLatin1String("Announcer"))
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
        return nullptr;
    });
}

bool LoadQtGermanTranslations(QApplication &application)
{
    auto translator = std::make_unique<QTranslator>(&application);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    application.installTranslator(translator.release());
    return true;
}

void KeepLightPalette(QApplication &application)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(fusion ? fusion->standardPalette() : application.style()->standardPalette());
}

QIcon TintoraIcon()
{
    // The window icon proper, drawn for 32 pixels, comes first: a desktop that reads only the
    // start of the list still finds it.
    QIcon icon(QStringLiteral(":/icons/tintora.png"));
    for (const int size : {16, 22, 24, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/tintora.png").arg(size), QSize(size, size));
    return icon;
}

void BindClick(QWidget *window, const QKeySequence &key, QWidget *control)
{
    auto *shortcut = new QShortcut(key, window);
    QObject::connect(shortcut, &QShortcut::activated, control, [control] {
        if (control->isVisible())
            QMetaObject::invokeMethod(control, "click");
    });
    control->setProperty("accessibleShortcut", key.toString(QKeySequence::PortableText));
    const QString hint = QStringLiteral("Taste: ") + key.toString(QKeySequence::NativeText);
    const QString description = control->accessibleDescription();
    if (!description.contains(hint))
        control->setAccessibleDescription(description.isEmpty() ? hint : description + QStringLiteral(". ") + hint);
}

QString ColourDescription(int red, int green, int blue)
{
    const QString code = QStringLiteral("#%1%2%3")
                             .arg(red, 2, 16, QLatin1Char('0'))
                             .arg(green, 2, 16, QLatin1Char('0'))
                             .arg(blue, 2, 16, QLatin1Char('0'))
                             .toUpper();
    return QStringLiteral("Farbe %1: Rot %2, Grün %3, Blau %4").arg(code).arg(red).arg(green).arg(blue);
}

QString ColourDescription(TColor color)
{
    const QColor rgb = toQColor(color);
    return ColourDescription(rgb.red(), rgb.green(), rgb.blue());
}
