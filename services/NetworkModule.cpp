/*
 * Opens the plugin file beside the program and hands out its factory, or the reason why there is
 * none.
 */
#include "NetworkModule.h"

#include "HttpTransferFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

QString NetworkModule::fileName()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VARNEL_HTTP_MODULE_FILE));
}

HttpTransferFactory *NetworkModule::transferFactory(QString *failure)
{
    // An absolute name: the loader looks in that folder only.
    QPluginLoader loader(fileName());
    // Null when the file cannot be loaded. A plugin with another interface id loads but fails the
    // cast, hence the two messages.
    QObject *module = loader.instance();
    auto *factory = qobject_cast<HttpTransferFactory *>(module);
    if (!factory) {
        *failure = module ? QStringLiteral("%1 is not the network module of this version")
                                .arg(QDir::toNativeSeparators(fileName()))
                          : loader.errorString();
    }
    return factory;
}
