// Hosting a game as an ordinary user: listening on a port the system keeps for privileged
// programs tells the person why and what to do, a port in use is named, and nothing listens
// afterwards. Started as root, the test runs itself as the user nobody, as a person would.

#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <memory>

#include "../support/ModalWatcher.h"
#include "../support/RecordingSoundOutput.h"
#include "../support/TestFiles.h"
#include "net/NetworkLink.h"
#include "options/OptionsDialog.h"
#include "settings/GameSettings.h"
#include "ui/BoardStatusBar.h"
#include "ui/MainWindow.h"
#include "ui/Program.h"

using namespace blotix;
using blotix::test::ModalWatcher;

namespace {

// The lowest port an ordinary user may listen on here.
int unprivilegedPortStart()
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/ip_unprivileged_port_start"));
    if (!file.open(QIODevice::ReadOnly))
        return 1024;
    return file.readAll().trimmed().toInt();
}

}  // namespace

class TestHosting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        home_ = std::make_unique<blotix::testing::PrivateHome>();
        QVERIFY2(geteuid() != 0, "the test runs as an ordinary user");
    }

    void init()
    {
        ProgramSetup setup;
        setup.programFile = dir_.path() + QStringLiteral("/blotix");
        setup.soundOutput = std::make_unique<RecordingSoundOutput>();
        program_ = std::make_unique<Program>(std::move(setup));
        program_->show();
    }
    void cleanup() { program_.reset(); }

    // The start port, 222, or whichever port below the first free one the system keeps.
    void privilegedPortIsExplained()
    {
        const int start = unprivilegedPortStart();
        QVERIFY2(start > 1, "this system lets every user listen on every port");
        const int port = start > 222 ? 222 : start - 1;
        ModalWatcher boxes;
        listenOn(QString::number(port));
        QCOMPARE(boxes.seen().size(), 1);
        const QString text = boxes.seen().first();
        QVERIFY2(text.contains(QStringLiteral("Port %1 ").arg(port)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1024 to 65535")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("other player")), qPrintable(text));
        nothingListens();
    }

    void portInUseIsNamed()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::Any, 0));
        const QString port = QString::number(holder.serverPort());
        ModalWatcher boxes;
        listenOn(port);
        QCOMPARE(boxes.seen(),
                 QStringList{"Blotix cannot listen on port " + port + ": Address already in use."});
        nothingListens();
    }

    // An ordinary user's port above 9999 works, typed into the field digit by digit.
    void highPortListens()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::Any, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QVERIFY(port > 9999);
        ModalWatcher boxes;
        listenOn(QString::number(port));
        QVERIFY(boxes.seen().isEmpty());
        QCOMPARE(program_->network().listeningPort(), port);
        QCOMPARE(program_->options().statusText(), QString("Listening ..."));
    }

private:
    // The Networking page as server, the port typed into its field, then its button.
    void listenOn(const QString& port)
    {
        OptionsDialog& options = program_->options();
        options.findChild<QRadioButton*>("Server")->click();
        auto* field = options.findChild<QLineEdit*>("EditPort");
        field->clear();
        QTest::keyClicks(field, port);
        QCOMPARE(field->text(), port);
        options.findChild<QPushButton*>("btnConnect")->click();
    }
    void nothingListens()
    {
        QVERIFY(!program_->network().isServer());
        QCOMPARE(program_->network().listeningPort(), quint16(0));
        QCOMPARE(program_->options().statusText(), QString("Not listening."));
        QCOMPARE(program_->form1().statusPanels()->panelText(BoardStatusBar::StatusPanel),
                 QString("Not listening."));
        QCOMPARE(program_->options().findChild<QPushButton*>("btnConnect")->text(),
                 QString("Listen"));
        QVERIFY(program_->options().findChild<QRadioButton*>("Client")->isEnabled());
    }

    std::unique_ptr<blotix::testing::PrivateHome> home_;
    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/blotix-hosting-XXXXXX")};
    std::unique_ptr<Program> program_;
};

int main(int argc, char** argv)
{
    // Root may listen anywhere: the test then runs as nobody, in a child of its own, before
    // anything of Qt exists.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        const pid_t child = fork();
        if (child < 0)
            return 2;
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                _exit(2);
        } else {
            int status = 0;
            if (waitpid(child, &status, 0) != child)
                return 2;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
        }
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestHosting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hosting.moc"
