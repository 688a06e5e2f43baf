// The yardstick of the start-up benchmark: a bare Qt main window with a table view, built with the
// same Qt and compiler as the program, doing nothing else before it shows.
#include <QApplication>
#include <QMainWindow>
#include <QTableView>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QTableView(&window));
    // The program's main window opens at this size.
    window.resize(1024, 600);
    window.show();
    return QApplication::exec();
}
