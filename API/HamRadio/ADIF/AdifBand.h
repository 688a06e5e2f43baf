#pragma once

#include "AdifEnumValue.h"

#include <QString>

// An amateur band with its edges in MHz, kept as the texts the band table writes them in.
class AdifBand : public AdifEnumValue
{
public:
    AdifBand() = default;
    AdifBand(const QString &band, const QString &lowerText, const QString &upperText)
        : band(band)
        , lowerText(lowerText)
        , upperText(upperText)
    {
    }

    QString getLowerText() const { return lowerText; }

    QString band; // lower case, such as "20m"
    QString lowerText;
    QString upperText;
};
