// The floor of the program's start with a series: a plain Qt program that
// shows a main window with the rows the series shows, each a text, an answer
// field and a mark button, under a header with the title, a variant list, a
// score and a button; in the faces the program draws them in (texts in Times
// New Roman with the quantity's name in italic, fields in the sans face the
// program puts for MS Sans Serif).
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
    const QString titleText = argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Tarmelik");
    const int rows = argc > 2 ? std::atoi(argv[2]) : 19;
    QFont text(QStringLiteral("Times New Roman"));
    text.setPixelSize(16);
    QFont name = text;
    name.setItalic(true);
    QFont title = text;
    title.setPixelSize(21);
    QFont field(QStringLiteral("Liberation Sans"));
    field.setPixelSize(11);
    const auto inFace = [](QWidget* widget, const QFont& font) {
        widget->setFont(font);
        return widget;
    };
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Fail"));
    menu->addAction(QStringLiteral("&Avame ruvask"));
    menu->addAction(QStringLiteral("&Väljumine"));
    auto* central = new QWidget;
    auto* grid = new QGridLayout(central);
    grid->addWidget(inFace(new QLabel(titleText), title), 0, 0, 1, 5, Qt::AlignHCenter);
    auto* variants = new QComboBox;
    for (int i = 1; i <= 64; ++i)
        variants->addItem(QString::number(i));
    grid->addWidget(inFace(variants, field), 1, 0);
    grid->addWidget(inFace(new QLabel(QStringLiteral("100% õige")), text), 1, 1);
    grid->addWidget(inFace(new QPushButton(QStringLiteral("Arvuta")), field), 1, 4);
    for (int r = 0; r < rows; ++r) {
        grid->addWidget(inFace(new QLabel(QStringLiteral("%1. Küsimuse tekst").arg(r + 1)), text), r + 2, 0,
                        1, 2);
        grid->addWidget(inFace(new QLabel(QStringLiteral("U")), name), r + 2, 2);
        grid->addWidget(inFace(new QLineEdit(QStringLiteral("1.23")), field), r + 2, 3);
        grid->addWidget(new QPushButton, r + 2, 4);
    }
    window.setCentralWidget(central);
    window.setWindowTitle(titleText + QStringLiteral(" – Tarmelik"));
    window.resize(768, 576);  // the size the program's window takes on this display
    window.show();
    return application.exec();
}
