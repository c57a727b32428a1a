// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// The palette registrations the Designer plugin is made from.

#include "ComponentRegistry.h"
#include "TCustomEdit.h"

#include <QTest>

class TestComponentRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registryReplacesARegisteredClass();
};

void TestComponentRegistry::registryReplacesARegisteredClass()
{
    RegisterComponents<TCustomEdit>({QStringLiteral("User"), QStringLiteral("TCustomEdit.h"), {}, {}, {}});
    RegisterComponents<TCustomEdit>({QStringLiteral("Samples"), QStringLiteral("TCustomEdit.h"), QStringLiteral("Tipp"),
                                     QStringLiteral("Erklärung"), QStringLiteral(":/T.png")});

    QCOMPARE(RegisteredComponents().size(), 1);
    const ComponentRegistration &entry = RegisteredComponents().first();
    QCOMPARE(entry.palette.page, QStringLiteral("Samples"));
    QCOMPARE(entry.palette.includeFile, QStringLiteral("TCustomEdit.h"));
    QCOMPARE(entry.palette.toolTip, QStringLiteral("Tipp"));
    QCOMPARE(entry.palette.whatsThis, QStringLiteral("Erklärung"));
    QCOMPARE(entry.palette.icon, QStringLiteral(":/T.png"));
    QCOMPARE(entry.className(), QStringLiteral("TCustomEdit"));
    QWidget parent;
    QWidget *created = entry.create(&parent);
    QVERIFY(qobject_cast<TCustomEdit *>(created));
    QCOMPARE(created->parentWidget(), &parent);
}

QTEST_MAIN(TestComponentRegistry)
#include "tst_componentregistry.moc"
