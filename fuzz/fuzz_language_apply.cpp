// Language file reader on arbitrary bytes, applied to a form that each input finds as first built.
#include "localisation/LanguageRecord.h"
#include "localisation/TextStorage.h"
#include "localisation/format/LanguageFile.h"
#include "platform/fakes/InMemoryFileSystem.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_language_apply";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

template <typename T> T* Named(T* object, const char* name) {
    object->setObjectName(name);
    return object;
}

// The form, built once: building and freeing its widgets for every input would cost more than
// reading and applying the file.
struct Form {
    Form() { form.setObjectName("MainDlg"); }

    QWidget form;
    QGroupBox* group = Named(new QGroupBox(&form), "slot1_grp");
    QLabel* label = Named(new QLabel(group), "lbl");
    QPushButton* button = Named(new QPushButton(&form), "ok_btn");
    QListWidget* list = Named(new QListWidget(&form), "lst1");
    QComboBox* combo = Named(new QComboBox(&form), "cb");
    dm::TextStorage* table = Named(new dm::TextStorage(&form), "mainTS");

    // Sets back everything a language file may change (texts, hints, items, the selected item,
    // alignment, fonts, and the kept hint and character set), parents before children.
    void reset() {
        form.setWindowTitle(QString());
        group->setTitle("Group");
        label->setText("Label");
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->setText("OK");
        list->clear();
        list->addItems({"a", "b", "c"});
        list->setCurrentRow(1);
        combo->clear();
        combo->addItems({"x", "y"});
        table->setItems({"one", "two"});
        table->Loaded();
        for (QWidget* w : {&form, static_cast<QWidget*>(group), static_cast<QWidget*>(label),
                           static_cast<QWidget*>(button), static_cast<QWidget*>(list),
                           static_cast<QWidget*>(combo)}) {
            w->setFont(QFont());
            w->setToolTip(QString());
            for (const QByteArray& key : w->dynamicPropertyNames())
                if (key.startsWith("dm_"))
                    w->setProperty(key.constData(), QVariant());
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    static Form* const form = new Form;
    form->reset();

    // Most inputs get the signature so the reader reaches the records.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size == 0 || data[0] != 'Z')
        bytes.insert(0, dm::kLanguageSignature);
    const std::string path = "/fuzz/language.spk";
    dm::platform::InMemoryFileSystem files;
    files.addFile(path, std::move(bytes));

    const QStringList excluded{"lbl"};
    dm::LanguageRecord record(files, dm::kLanguageRevision, QApplication::instance(), &excluded);
    try {
        record.LoadAndApply(path);
    } catch (const dm::LanguageFileError&) {
    }
    return 0;
}
