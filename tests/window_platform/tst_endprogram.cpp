/*
 * Runs the teardown probe as its own process in each mode and compares its whole standard output
 * and exit code. A going-away or destruction message printed after the end would change the output
 * and fail the row.
 */
#include <QProcess>
#include <QTest>

class tst_EndProgram : public QObject
{
    Q_OBJECT

private slots:
    void noWindowStepRunsAfterTheEnd_data();
    void noWindowStepRunsAfterTheEnd();
};

void tst_EndProgram::noWindowStepRunsAfterTheEnd_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("end from a handler")
        << QStringLiteral("end") << 7 << QByteArray("load\nending\n");
    QTest::newRow("application teardown")
        << QStringLiteral("teardown") << 0 << QByteArray("load\nquitting\ndestroyed\n");
}

void tst_EndProgram::noWindowStepRunsAfterTheEnd()
{
    QFETCH(QString, mode);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QProcess probe;
    // Only standard error is forwarded; standard output stays captured for the comparison.
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    probe.start(QStringLiteral(TEARDOWN_PROBE), {mode});

    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.readAllStandardOutput(), output);
    QCOMPARE(probe.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(tst_EndProgram)
#include "tst_endprogram.moc"
