// The catalogue tables of the Adif object: data types, bands, header fields and QSO fields.
#include "Adif.h"
#include "AdifCatalogue.h"

namespace {

// The edges stay text so that bandFrequency() can cut them as strings and "24.890" keeps its last
// zero.
struct BandRow
{
    // Has to be lower case: it becomes the map key, and bandFrequency() lowers the name it looks
    // up, so a key "20M" would never be found.
    const char *band;
    const char *lower;
    const char *upper;
};

const BandRow bandRows[] = {
    { "2190m", ".136", ".137" },
    { "560m", ".501", ".504" },
    { "160m", "1.8", "2.0" },
    { "80m", "3.5", "4.0" },
    { "60m", "5.102", "5.404" },
    { "40m", "7.0", "7.3" },
    { "30m", "10.0", "10.15" },
    { "20m", "14.0", "14.35" },
    { "17m", "18.068", "18.168" },
    { "15m", "21.0", "21.45" },
    { "12m", "24.890", "24.99" },
    { "10m", "28.0", "29.7" },
    { "6m", "50", "54" },
    { "4m", "70", "71" },
    { "2m", "144", "148" },
    { "1.25m", "222", "225" },
    { "70cm", "420", "450" },
    { "33cm", "902", "928" },
    { "23cm", "1240", "1300" },
    { "13cm", "2300", "2450" },
    { "9cm", "3300", "3500" },
    { "6cm", "5650", "5925" },
    { "3cm", "10000", "10500" },
    { "1.25cm", "24000", "24250" },
    { "6mm", "47000", "47200" },
    { "4mm", "75500", "81000" },
    { "2.5mm", "119980", "120020" },
    { "2mm", "142000", "149000" },
    { "1mm", "241000", "250000" },
};

} // namespace

void Adif::initDataTypes()
{
    static const char *const rows[][2] = {
        { "AwardList", "A" },
        { "Boolean", "B" },
        { "Digit", "N" },
        { "Number", "N" },
        { "Character", "S" },
        { "IntlCharacter", "I" },
        { "Date", "D" },
        { "Time", "T" },
        { "String", "S" },
        { "IntlString", "I" },
        { "MultilineString", "M" },
        { "IntlMultilineString", "G" },
        { "Enumeration", "(not applicable)" },
        { "Location", "L" },
    };
    // The map leads from type name to indicator and cannot be reversed: "Digit" and "Number" both
    // give "N".
    for (const auto &row : rows)
        dataTypes.insert(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]));
}

void Adif::initBands()
{
    for (const BandRow &row : bandRows) {
        const QString band = QString::fromLatin1(row.band);
        // A second row for the same band would replace the first.
        bands.insert(band, AdifBand(band, QString::fromLatin1(row.lower), QString::fromLatin1(row.upper)));
    }
}

void Adif::initHeaderFields()
{
    // "ADIF_VERS" is an old spelling; it reads as ADIF_VER.
    static const char *const rows[][3] = {
        { "ADIF_VERS", "ADIF_VER", "String" },
        { "DATA CHECKSUM", "DATA CHECKSUM", "String" },
        { "ADIF_VER", "ADIF_VER", "String" },
        { "PROGRAMID", "PROGRAMID", "String" },
        { "PROGRAMVERSION", "PROGRAMVERSION", "String" },
        { "USERDEFN", "USERDEFn", "String" },
    };
    // The first text is the key, the second the name the definition carries, so "ADIF_VERS" finds
    // a definition named ADIF_VER. Keys are upper case because the loader looks up name.toUpper();
    // hence "USERDEFN" beside "USERDEFn".
    for (const auto &row : rows)
        headerFields.insert(QString::fromLatin1(row[0]),
            AdifHeaderField(QString::fromLatin1(row[1]), QString::fromLatin1(row[2])));
}

// The map sorts by character code, so catalogue order is lost: A_INDEX stands before ANT_AZ in the
// catalogue but after ARRL_SECT here, as '_' sorts behind the capitals.
void Adif::initQsoFields()
{
    for (const AdifQsoField &field : AdifCatalogue::qsoFields())
        qsoFields.insert(field.name, field);
}
