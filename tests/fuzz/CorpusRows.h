#pragma once

// Every file of a fuzz corpus as one row of a data-driven test, its whole content in the column
// "input", named after the file.

#include <QDir>
#include <QFile>
#include <QtTest>

namespace blotix::test {

// Adds the column and one row per file of folder, in the order of their names; a folder that
// holds fewer than atLeast files fails the test.
inline void addCorpusRows(const QString& folder, int atLeast)
{
    QTest::addColumn<QByteArray>("input");
    const QDir corpus(folder);
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY2(names.size() >= atLeast, qPrintable(folder));
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

}  // namespace blotix::test
