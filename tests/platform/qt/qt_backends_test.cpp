// Tests of the Qt message box (its buttons, its icon, the answers it gives and its size) and of
// the address the Qt shell hands the desktop for a file.
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtShell.h"
#include "support/QtApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dm::platform {
namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Shows a box and presses the button with the given text once it is up.
int pressOn(std::uint32_t flags, const QString& press, SeenBox& seen) {
    test::ensureQtApplication<QApplication>("qt_backends_test");
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->windowTitle(), box->text(), box->icon(), {}};
        for (auto* button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text().remove('&') == press)
                button->click();
        }
    });
    return QtMessageBox().show(nullptr, "Download the update?", "Question", flags);
}

TEST(QtMessageBox, ShowsTheButtonSetAndIconAndAnswersWindowsIdentifiers) {
    SeenBox seen;
    EXPECT_EQ(pressOn(MB_YESNO | MB_ICONQUESTION, "No", seen), IDNO);
    EXPECT_EQ(seen.title, "Question");
    EXPECT_EQ(seen.text, "Download the update?");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons.size(), 2);

    EXPECT_EQ(pressOn(MB_YESNO | MB_ICONQUESTION, "Yes", seen), IDYES);
    EXPECT_EQ(pressOn(MB_YESNOCANCEL | MB_ICONHAND, "Cancel", seen), IDCANCEL);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons.size(), 3);
    EXPECT_EQ(pressOn(MB_OKCANCEL | MB_ICONEXCLAMATION, "OK", seen), IDOK);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(pressOn(MB_OK, "OK", seen), IDOK);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons.size(), 1);
}

// Stands for the desktop's handler of file: addresses and records what it is given.
class FileOpener : public QObject {
    Q_OBJECT
public:
    FileOpener() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~FileOpener() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<std::string> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url.toEncoded().toStdString()); }
};

TEST(QtShell, HandsTheDesktopTheFileAddressOfThePathsOwnBytes) {
    test::ensureQtApplication<QApplication>("qt_backends_test");
    const struct {
        std::string path;
        std::string address;
    } cases[] = {
        {"/tmp/export.txt", "file:///tmp/export.txt"},
        {"/home/j\xE9r\xF4me/.local/share/Brackenway/export.csv", // a Latin-1 folder name
         "file:///home/j%E9r%F4me/.local/share/Brackenway/export.csv"},
        {"/home/j\xC3\xA9r\xC3\xB4me/dimmetric.log", "file:///home/j%C3%A9r%C3%B4me/dimmetric.log"},
        {"/tmp/a b%20#c?d.txt", "file:///tmp/a%20b%2520%23c%3Fd.txt"},
    };
    for (const auto& c : cases) {
        FileOpener opener;
        QtShell().open(c.path, "", {nullptr, true, false});
        EXPECT_EQ(opener.opened, std::vector<std::string>{c.address}) << c.path;
    }
}

// A box stays inside the screen's free area and shows its whole text: a word too long for a line
// wraps, and only break opportunities are added to the text.
TEST(QtMessageBox, FitsTheScreenAndWrapsLongWords) {
    test::ensureQtApplication<QApplication>("qt_backends_test");
    const std::string longFolder = "/home/user/" + std::string(200, 'd') + "/export.txt";
    const std::string texts[] = {
        "Cannot create file \"" + longFolder + "\".",
        "Download the update?",
        "Two folders: " + longFolder + " and " + longFolder + ".",
        "Lines\n" + std::string(120, 'x') + "\nend",
    };
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    for (const std::string& text : texts) {
        QRect frame;
        QRect boxRect;
        QRect labelAt;
        int labelNeeds = 0;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            frame = box->frameGeometry();
            boxRect = box->rect();
            labelAt = QRect(label->mapTo(box, QPoint()), label->size());
            labelNeeds = label->minimumSizeHint().width();
            shown = label->text();
            box->accept();
        });
        QtMessageBox().show(nullptr, text, "Error", MB_OK | MB_ICONHAND);
        ASSERT_FALSE(frame.isEmpty()) << text;
        EXPECT_TRUE(area.contains(frame)) << text;
        EXPECT_TRUE(boxRect.contains(labelAt)) << text;
        EXPECT_LE(labelNeeds, labelAt.width()) << text;
        EXPECT_EQ(shown.remove(QChar(0x200B)).toStdString(), text);
    }
}

} // namespace
} // namespace dm::platform

#include "qt_backends_test.moc"
