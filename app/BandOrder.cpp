/*
 * Numbers the bands from 0 by their lower limit, so that rank() gives a number to sort by,
 * whatever the case of the name.
 */
#include "BandOrder.h"

#include "AdifBand.h"

#include <algorithm>
#include <vector>

BandOrder::BandOrder(const QMap<QString, AdifBand> &bands)
{
    std::vector<const AdifBand *> byFrequency;
    for (const AdifBand &band : bands)
        byFrequency.push_back(&band);
    // Compared as numbers: 7 comes before 14, which as text it would not.
    std::stable_sort(byFrequency.begin(), byFrequency.end(), [](const AdifBand *a, const AdifBand *b) {
        return a->lowerText.toDouble() < b->lowerText.toDouble();
    });
    for (std::size_t place = 0; place < byFrequency.size(); ++place)
        m_ranks.insert(byFrequency[place]->band.toLower(), quint32(place));
}

quint32 BandOrder::rank(QStringView band) const
{
    return m_ranks.value(band.toString().toLower(), unknownBand);
}
