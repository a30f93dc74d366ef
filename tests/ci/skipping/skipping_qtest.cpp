// One test that passes and one that skips.
#include <QtTest>

class Skipping : public QObject {
  Q_OBJECT

 private slots:
  void passes() { QCOMPARE(1 + 1, 2); }
  void skips() { QSKIP("what this test needs is missing"); }
};

QTEST_APPLESS_MAIN(Skipping)
#include "skipping_qtest.moc"
