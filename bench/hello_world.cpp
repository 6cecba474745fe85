// The reference of the whole-process measures: the smallest Qt Widgets program, one label. With
// "--tick" the label shows a count that goes up once a second: the least a window that changes
// once a second can do, beside which the idle window's CPU is read.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Hello, world"));
    label.show();
    QTimer tick;
    int count = 0;
    QObject::connect(&tick, &QTimer::timeout, &label,
                     [&label, &count] { label.setText(QString::number(++count)); });
    if (QCoreApplication::arguments().contains(QStringLiteral("--tick")))
        tick.start(1000);
    return QApplication::exec();
}
