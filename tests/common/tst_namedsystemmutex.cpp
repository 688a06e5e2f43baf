#include "NamedSystemMutex.h"

#include <QCoreApplication>
#include <QTest>

#include <fcntl.h>
#include <semaphore.h>

namespace {

// Whether the system knows a semaphore of this name, asked without creating one.
bool nameExists(const QByteArray &name)
{
    sem_t *semaphore = sem_open(('/' + name).constData(), 0);
    if (semaphore == SEM_FAILED)
        return false;
    sem_close(semaphore);
    return true;
}

} // namespace

class TestNamedSystemMutex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void existsWhileHeldAndIsRemovedAfterwards()
    {
        const QByteArray name = "VarnelTest" + QByteArray::number(QCoreApplication::applicationPid());
        QVERIFY(!nameExists(name));
        {
            const NamedSystemMutex mutex(name);
            QVERIFY(mutex.isCreated());
            QVERIFY(nameExists(name));
            // A name another process already made does not keep this one from starting.
            const NamedSystemMutex again(name);
            QVERIFY(again.isCreated());
        }
        QVERIFY(!nameExists(name));
    }
};

QTEST_GUILESS_MAIN(TestNamedSystemMutex)
#include "tst_namedsystemmutex.moc"
