// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// A Qt Designer plugin for the end-to-end check only: once Designer is up, it writes what Designer itself made
// of the installed widget plugins to the file named by TINTORA_PROBE_OUTPUT:
//   widget<TAB>Widget Box group<TAB>class       one line per widget of the Widget Box
//   sheet<TAB>object<TAB>property<TAB>type       what Designer's property editor shows of the form's widgets
//   saved<TAB>form as Designer saves it          the form of TINTORA_PROBE_FORM, loaded and saved by Designer
//                                                after the edits of TINTORA_PROBE_EDITS
//   form<TAB>file<TAB>class<TAB>object          without TINTORA_PROBE_FORM: the widgets of the forms the host
//                                                (Qt Creator) opened, once it has opened one, each followed by
//                                                its sheet lines
//   end
// It looks and writes nothing else, and it is never installed.

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QWidget>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormEditorPluginInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <QtDesigner/QExtensionManager>
#include <algorithm>

class DesignerProbe : public QObject, public QDesignerFormEditorPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.Designer.QDesignerFormEditorPluginInterface")
    Q_INTERFACES(QDesignerFormEditorPluginInterface)

public:
    bool isInitialized() const override { return m_core != nullptr; }
    QAction *action() const override { return nullptr; }
    QDesignerFormEditorInterface *core() const override { return m_core; }

    void initialize(QDesignerFormEditorInterface *core) override
    {
        m_core = core;
        // Designer fills its Widget Box after the plugins are initialised; look once the event loop runs.
        m_look.setInterval(100);
        connect(&m_look, &QTimer::timeout, this, &DesignerProbe::reportWhenReady);
        m_look.start();
    }

private:
    void reportWhenReady()
    {
        QDesignerWidgetBoxInterface *box = m_core->widgetBox();
        const bool ready = box && box->categoryCount() > 0 && (formToLoad() || !openForms(false).isEmpty());
        if (!ready && ++m_looks < 300)
            return;
        m_look.stop();

        QFile output(qEnvironmentVariable("TINTORA_PROBE_OUTPUT"));
        if (!output.open(QIODevice::WriteOnly | QIODevice::Text))
            qFatal("DesignerProbe: cannot write %s", qPrintable(output.fileName()));
        for (int category = 0; box && category < box->categoryCount(); ++category) {
            for (int widget = 0; widget < box->widgetCount(category); ++widget)
                output.write(QStringLiteral("widget\t%1\t%2\n")
                                 .arg(box->category(category).name(), box->widget(category, widget).name())
                                 .toUtf8());
        }
        output.write(formToLoad() ? savedForm().toUtf8() : openForms(true).toUtf8());
        output.write("end\n");
    }

    static bool formToLoad() { return qEnvironmentVariableIsSet("TINTORA_PROBE_FORM"); }

    // The "form" lines: the widgets of the forms that the host (Qt Creator) opened itself, once one has them;
    // `withRows` adds the "sheet" lines of each.
    QString openForms(bool withRows)
    {
        QString report;
        QDesignerFormWindowManagerInterface *forms = m_core->formWindowManager();
        for (int index = 0; forms && index < forms->formWindowCount(); ++index) {
            QDesignerFormWindowInterface *window = forms->formWindow(index);
            if (!window->mainContainer())
                continue;
            for (QWidget *widget : window->mainContainer()->findChildren<QWidget *>()) {
                if (!window->isManaged(widget))
                    continue;
                report += QStringLiteral("form\t%1\t%2\t%3\n")
                              .arg(QFileInfo(window->fileName()).fileName(),
                                   QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
                if (withRows)
                    report += shownProperties(widget);
            }
        }
        return report;
    }

    // The "sheet" lines of each widget of the form, then the "saved" line.
    QString savedForm()
    {
        QFile form(qEnvironmentVariable("TINTORA_PROBE_FORM"));
        if (!form.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringLiteral("saved\t\n");
        QDesignerFormWindowInterface *window = m_core->formWindowManager()->createFormWindow();
        window->setContents(QString::fromUtf8(form.readAll()));
        edit(window);
        QString report;
        for (QWidget *widget : window->mainContainer()->findChildren<QWidget *>()) {
            if (window->isManaged(widget))
                report += shownProperties(widget);
        }
        report += QStringLiteral("saved\t") + window->contents().replace(u'\n', u' ') + u'\n';
        delete window;
        return report;
    }

    // TINTORA_PROBE_EDITS: "object.property=text;..." typed into Designer's property editor, as a user types a
    // value there: the property's row is edited and the text confirmed with Enter. "object.property=#rrggbb"
    // picks a colour, "object.menu=Entry/Entry" chooses from the widget's context menu on the form, "object.undo="
    // undoes the last change (Ctrl+Z).
    void edit(QDesignerFormWindowInterface *window)
    {
        const QStringList edits = qEnvironmentVariable("TINTORA_PROBE_EDITS").split(u';', Qt::SkipEmptyParts);
        m_core->formWindowManager()->setActiveFormWindow(window);
        for (const QString &edit : edits) {
            const QString target = edit.section(u'=', 0, 0);
            QWidget *widget = window->mainContainer()->findChild<QWidget *>(target.section(u'.', 0, 0));
            if (!widget)
                qFatal("DesignerProbe: no widget %s", qPrintable(target));
            window->clearSelection(false);
            window->selectWidget(widget);
            m_core->propertyEditor()->setObject(widget);
            const QString property = target.section(u'.', 1);
            const QString value = edit.section(u'=', 1);
            // A colour comes from the editor's colour dialog, which hands it to the form window's cursor.
            if (value.startsWith(u'#'))
                window->cursor()->setProperty(property, QColor(value));
            else if (property == QLatin1String("menu"))
                chooseFromContextMenu(widget, value);
            else if (property == QLatin1String("undo"))
                window->commandHistory()->undo();
            else
                type(property, value);
        }
    }

    // "menu=Entry/Entry of its submenu": triggered as a click in the widget's context menu on the form does.
    void chooseFromContextMenu(QWidget *widget, const QString &path)
    {
        auto *menu = qt_extension<QDesignerTaskMenuExtension *>(m_core->extensionManager(), widget);
        QList<QAction *> actions = menu ? menu->taskActions() : QList<QAction *>();
        QAction *chosen = nullptr;
        for (const QString &text : path.split(u'/')) {
            const auto found = std::find_if(actions.cbegin(), actions.cend(),
                                            [&text](const QAction *action) { return action->text() == text; });
            if (found == actions.cend())
                qFatal("DesignerProbe: no context menu entry %s", qPrintable(path));
            chosen = *found;
            actions = chosen->menu() ? chosen->menu()->actions() : QList<QAction *>();
        }
        chosen->trigger();
    }

    void type(const QString &property, const QString &text)
    {
        QTreeWidget *rows = m_core->propertyEditor()->findChild<QTreeWidget *>();
        const QList<QTreeWidgetItem *> found =
            rows ? rows->findItems(property, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem *>();
        if (found.isEmpty())
            qFatal("DesignerProbe: the property editor has no row %s", qPrintable(property));
        rows->setCurrentItem(found.first(), 1);
        rows->editItem(found.first(), 1);
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!field) {
            const QList<QLineEdit *> fields = rows->viewport()->findChildren<QLineEdit *>();
            field = fields.isEmpty() ? nullptr : fields.last();
        }
        if (!field)
            qFatal("DesignerProbe: no text field to type %s into", qPrintable(property));
        field->selectAll();
        field->insert(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
    }

    // The rows of Designer's property editor for `widget` (below each class's group row), with the type of the
    // value each row edits.
    QString shownProperties(QWidget *widget)
    {
        m_core->propertyEditor()->setObject(widget);
        auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), widget);
        QTreeWidget *rows = m_core->propertyEditor()->findChild<QTreeWidget *>();
        QString report;
        for (int group = 0; rows && group < rows->topLevelItemCount(); ++group) {
            for (int row = 0; row < rows->topLevelItem(group)->childCount(); ++row) {
                const QString name = rows->topLevelItem(group)->child(row)->text(0);
                report += QStringLiteral("sheet\t%1\t%2\t%3\n")
                              .arg(widget->objectName(), name,
                                   QString::fromLatin1(sheet->property(sheet->indexOf(name)).typeName()));
            }
        }
        return report;
    }

    QDesignerFormEditorInterface *m_core = nullptr;
    QTimer m_look;
    int m_looks = 0;
};

#include "DesignerProbe.moc"
