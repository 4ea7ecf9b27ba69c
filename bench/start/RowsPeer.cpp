// The floor of the program's start with a series: a plain Qt program that
// shows a main window with the rows the series shows, each a text, an answer
// field and a mark button, under a header with the title, a variant list, a
// score and a button.
//
//   tarmelik-start-RowsPeer TITLE ROWS
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString title = argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Tarmelik");
    const int rows = argc > 2 ? std::atoi(argv[2]) : 19;
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Fail"));
    menu->addAction(QStringLiteral("&Avame ruvask"));
    menu->addAction(QStringLiteral("&Väljumine"));
    auto* central = new QWidget;
    auto* grid = new QGridLayout(central);
    grid->addWidget(new QLabel(title), 0, 0, 1, 4, Qt::AlignHCenter);
    auto* variants = new QComboBox;
    for (int i = 1; i <= 64; ++i)
        variants->addItem(QString::number(i));
    grid->addWidget(variants, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("100% õige")), 1, 1);
    grid->addWidget(new QPushButton(QStringLiteral("Arvuta")), 1, 3);
    for (int r = 0; r < rows; ++r) {
        grid->addWidget(new QLabel(QStringLiteral("%1. Küsimuse tekst, ühikud").arg(r + 1)), r + 2, 0, 1, 2);
        grid->addWidget(new QLineEdit(QStringLiteral("1,23")), r + 2, 2);
        grid->addWidget(new QPushButton, r + 2, 3);
    }
    window.setCentralWidget(central);
    window.setWindowTitle(title + QStringLiteral(" – Tarmelik"));
    window.resize(768, 576);  // the size the program's window takes on this display
    window.show();
    return application.exec();
}
