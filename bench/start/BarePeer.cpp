// The floor of the program's start: a plain Qt program that shows a main
// window with a menu, as the program's empty window stands, and then the
// file dialog the program opens at start-up, with the same captions, in the
// folder given (the program's own dialog opens in its folder of series).
//
//   tarmelik-start-BarePeer [FOLDER]
#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarmelik"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Fail"));
    menu->addAction(QStringLiteral("&Avame ruvask"));
    menu->addAction(QStringLiteral("&Väljumine"));
    window.resize(768, 576);  // the size the program's window takes on this display
    window.show();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTimer::singleShot(0, &window, [&window, folder] {
        QFileDialog dialog(&window, QStringLiteral("Avame faili"), folder,
                           QStringLiteral("Seeriad (*.rvk);;Kõik failid (*)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.exec();
    });
    return application.exec();
}
