#include "ApplicationFiles.h"
#include "MainWindow.h"
#include "QMyApplication.h"
#include "VarnelConfig.h"

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QLatin1String(VarnelConfig::applicationName));
    QCoreApplication::setApplicationVersion(QLatin1String(VarnelConfig::version));
    QCoreApplication::setOrganizationName(QLatin1String(VarnelConfig::organisationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(VarnelConfig::homePage));

    QMyApplication application(argc, argv);
    int result = 0;
    {
        MainWindow window(ApplicationFiles::locate());
        window.show();
        result = QApplication::exec();
    }
    return result;
}
