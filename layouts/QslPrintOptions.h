#pragma once

#include <QList>
#include <QString>

// The choices made in the print step, beside the printer: by which route the cards go, in which
// order the labels come, where on the first sheet they start and whether the cells are outlined.
// The route and the order are remembered in the settings store from one print to the next; the
// start and the outlines belong to one sheet and are asked each time.
struct QslPrintOptions
{
    // The route of QSL_SENT_VIA, by its ADIF code.
    enum Route { Bureau, Direct, Electronic, Manager };
    enum Order { AsInTheTable, BureauOrder };

    Route route = Bureau;
    Order order = AsInTheTable;
    int startPosition = 1; // the first cell used on the first sheet, 1 = top left
    bool printOutlines = false;

    static QList<Route> routes() { return { Bureau, Direct, Electronic, Manager }; }
    // "B", "D", "E" or "M".
    static QString routeCode(Route route);
    // The route of a code, or fallback where the code names none.
    static Route routeOfCode(const QString &code, Route fallback = Bureau);
    // The route's name for the user, translated.
    static QString routeName(Route route);

    // The route and the order last chosen, the others as a new print starts.
    static QslPrintOptions remembered();
    void remember() const;
};
