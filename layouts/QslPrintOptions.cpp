/*
 * Converts the print step's route and order to stored text and back. remember() and remembered()
 * share the same two keys, and the route passes through routeCode() and routeOfCode(), which must
 * stay each other's inverse.
 */
#include "QslPrintOptions.h"

#include "SettingsStore.h"

#include <QCoreApplication>

namespace {

// Keys and values live on in users' settings; changing one makes earlier choices unreadable.
const QString RouteKey = QStringLiteral("Printing/Route");
const QString OrderKey = QStringLiteral("Printing/Order");
const QString BureauOrderValue = QStringLiteral("Bureau");
const QString TableOrderValue = QStringLiteral("Table");

} // namespace

QString QslPrintOptions::routeCode(Route route)
{
    // Without a default case, compilers can warn when a new route is not handled here.
    switch (route) {
    case Direct:
        return QStringLiteral("D");
    case Electronic:
        return QStringLiteral("E");
    case Manager:
        return QStringLiteral("M");
    case Bureau:
        break;
    }
    return QStringLiteral("B");
}

QslPrintOptions::Route QslPrintOptions::routeOfCode(const QString &code, Route fallback)
{
    // Compares against routeCode() itself, so no second table needs upkeep: "d" gives Direct, an
    // empty code the fallback.
    for (const Route route : routes()) {
        if (code.compare(routeCode(route), Qt::CaseInsensitive) == 0)
            return route;
    }
    return fallback;
}

QString QslPrintOptions::routeName(Route route)
{
    switch (route) {
    case Direct:
        return QCoreApplication::translate("QslPrintOptions", "Direct");
    case Electronic:
        return QCoreApplication::translate("QslPrintOptions", "Electronic");
    case Manager:
        return QCoreApplication::translate("QslPrintOptions", "Manager");
    case Bureau:
        break;
    }
    return QCoreApplication::translate("QslPrintOptions", "Bureau");
}

QslPrintOptions QslPrintOptions::remembered()
{
    const SettingsStore settings;
    QslPrintOptions options;
    options.route = routeOfCode(settings.value(RouteKey).toString());
    // Anything but "Bureau", a missing entry included, means table order.
    options.order = settings.value(OrderKey).toString() == BureauOrderValue ? BureauOrder : AsInTheTable;
    return options;
}

void QslPrintOptions::remember() const
{
    SettingsStore settings;
    settings.setValue(RouteKey, routeCode(route));
    settings.setValue(OrderKey, order == BureauOrder ? BureauOrderValue : TableOrderValue);
}
