// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "StartUp.h"

#include "AccessibleForm.h"
#include "AccessibleLineEdit.h"
#include "AccessibleSlider.h"
#include "Announcer.h"
#include "TScrollBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <memory>

void PrepareForEveryone(QApplication &application)
{
    LoadQtGermanTranslations(application);
    KeepLightPalette(application);
    InstallAccessibleInterfaces();
}

void InstallAccessibleInterfaces()
{
    QAccessible::installFactory(AccessibleForm::Create);
    QAccessible::installFactory(AccessibleLineEdit::Create);
    QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
        if (className == QLatin1String(TScrollBar::staticMetaObject.className()))
            return new AccessibleSlider(static_cast<TScrollBar *>(object));
        if (className == QLatin1String(Announcer::staticMetaObject.className()))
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
