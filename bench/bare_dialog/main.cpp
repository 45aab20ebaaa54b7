// The floor for the assistant's resident memory: the least a Qt Widgets
// program with one window costs on the same X server, style and fonts.
// QApplication and an empty QDialog, shown until the process is told to end.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("bare dialog"));
    dialog.resize(320, 240);
    dialog.show();
    return app.exec();
}
