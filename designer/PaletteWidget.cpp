// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "PaletteWidget.h"

#include <QFile>
#include <QMetaProperty>
#include <QWidget>

PaletteWidget::PaletteWidget(ComponentRegistration registration,
                             void (*registerExtensions)(QDesignerFormEditorInterface *))
    : m_registration(std::move(registration)), m_registerExtensions(registerExtensions)
{}

QString PaletteWidget::name() const
{
    return m_registration.className();
}

QString PaletteWidget::group() const
{
    return m_registration.palette.page;
}

QString PaletteWidget::toolTip() const
{
    return m_registration.palette.toolTip;
}

QString PaletteWidget::whatsThis() const
{
    return m_registration.palette.whatsThis;
}

QString PaletteWidget::includeFile() const
{
    return m_registration.palette.includeFile;
}

// The palette image, with the drawings for the Widget Box's other sizes and for scaled screens where the plugin
// has them, named after it: ":/TANZEIGE.png" comes with ":/TANZEIGE-16.png", ":/TANZEIGE-32.png" and so on.
QIcon PaletteWidget::icon() const
{
    const QString image = m_registration.palette.icon;
    QIcon icon(image);
    for (const int size : {16, 22, 32, 44, 48, 64}) {
        QString sized = image;
        sized.insert(image.lastIndexOf(u'.'), QStringLiteral("-%1").arg(size));
        if (QFile::exists(sized))
            icon.addFile(sized);
    }
    return icon;
}

bool PaletteWidget::isContainer() const
{
    return false;
}

QWidget *PaletteWidget::createWidget(QWidget *parent)
{
    return m_registration.create(parent);
}

bool PaletteWidget::isInitialized() const
{
    return m_initialized;
}

void PaletteWidget::initialize(QDesignerFormEditorInterface *core)
{
    if (m_initialized)
        return;
    if (m_registerExtensions)
        m_registerExtensions(core);
    m_initialized = true;
}

// The first object is named after the class without its leading T (numericEdit for TNumericEdit); Designer
// numbers further ones itself (numericEdit_2, ...). The class's own text properties hold data, not words of the
// user interface (the numeric edit's Seperator): Designer stores them untranslatable, so uic never passes them to
// a translation.
QString PaletteWidget::domXml() const
{
    QString objectName = name().mid(1);
    objectName[0] = objectName[0].toLower();

    QString untranslatable;
    const QMetaObject *metaObject = m_registration.metaObject;
    for (int index = metaObject->propertyOffset(); index < metaObject->propertyCount(); ++index) {
        const QMetaProperty property = metaObject->property(index);
        if (property.metaType() == QMetaType::fromType<QString>())
            untranslatable += QStringLiteral("                <stringpropertyspecification name=\"%1\" notr=\"true\" "
                                             "type=\"singleline\"/>\n")
                                  .arg(QLatin1String(property.name()));
    }
    if (!untranslatable.isEmpty())
        untranslatable = QStringLiteral("    <customwidgets>\n"
                                        "        <customwidget>\n"
                                        "            <class>%1</class>\n"
                                        "            <propertyspecifications>\n"
                                        "%2"
                                        "            </propertyspecifications>\n"
                                        "        </customwidget>\n"
                                        "    </customwidgets>\n")
                             .arg(name(), untranslatable);
    return QStringLiteral("<ui language=\"c++\">\n"
                          "    <widget class=\"%1\" name=\"%2\"/>\n"
                          "%3"
                          "</ui>\n")
        .arg(name(), objectName, untranslatable);
}
