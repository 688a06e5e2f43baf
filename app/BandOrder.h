#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringView>

#include <limits>

class AdifBand;

// The bands of the band table by frequency, lowest first: the order in which the chart lists the
// bands worked and the log table sorts its Band column. Names are matched whatever their case.
class BandOrder
{
public:
    // The place of a band the table does not know: after every band it knows.
    static constexpr quint32 unknownBand = std::numeric_limits<quint32>::max();

    BandOrder() = default; // knows no band
    explicit BandOrder(const QMap<QString, AdifBand> &bands);

    quint32 rank(QStringView band) const;

private:
    QHash<QString, quint32> m_ranks; // by lower-case name
};
