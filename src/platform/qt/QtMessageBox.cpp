// Message boxes as QMessageBox dialogs: buttons, icons and answers mapped from the flags.
#include "platform/qt/QtMessageBox.h"

#include "platform/qt/QtText.h"
#include "platform/qt/ScreenPlacement.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace dm::platform {

namespace {

// A message box that stays on the screen: centred on its owner as Qt places it, then kept on the
// screen's free area.
class OnScreenMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            keepOnScreen(*this);
    }
};

// The text with a break opportunity (a zero-width space) between the characters of every word
// wider than width, so that the box wraps such a word instead of growing past the screen.
QString breakLongWords(const QString& text, const QFontMetrics& metrics, int width) {
    QString broken;
    qsizetype wordStart = 0;
    const auto endWord = [&](qsizetype end) {
        const QString word = text.mid(wordStart, end - wordStart);
        if (metrics.horizontalAdvance(word) <= width) {
            broken += word;
            return;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
            if (from > 0)
                broken += QChar(0x200B);
            broken += word.mid(from, to - from);
            from = to;
        }
    };
    for (qsizetype at = 0; at < text.size(); ++at)
        if (text.at(at).isSpace()) {
            endWord(at);
            broken += text.at(at);
            wordStart = at + 1;
        }
    endWord(text.size());
    return broken;
}

QMessageBox::StandardButtons buttonsOf(std::uint32_t flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(std::uint32_t flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int resultOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

} // namespace

int QtMessageBox::show(WindowHandle owner, const std::string& text, const std::string& caption,
                       std::uint32_t flags) {
    OnScreenMessageBox box(iconOf(flags), toQt(caption), QString(), buttonsOf(flags),
                           static_cast<QWidget*>(owner));
    // No word may be wider than half the screen: the box then fits the screen's free area with
    // its icon, margins and frame.
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();
    box.setText(breakLongWords(toQt(text), metrics, box.screen()->availableGeometry().width() / 2));
    return resultOf(box.exec());
}

} // namespace dm::platform
