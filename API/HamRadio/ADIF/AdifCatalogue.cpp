/*
 * Turns constant rows of C strings into the Qt lists that AdifCatalogue hands out. Each list is a
 * function-local static, built on the first call and returned by const reference from then on, so
 * no set-up call has to come first. C++ runs such an initialisation once even when several threads
 * arrive together. The field names are derived from the field definitions, so those two lists
 * agree in length and order. The log table columns are written out separately and have to be kept
 * in step with the field rows by hand.
 */
#include "AdifCatalogue.h"

namespace {

// One row of the field table, in plain types so that the table can be written as nested braces;
// qsoFields() turns each row into an AdifQsoField. The braces fill the members by position, so
// moving or inserting a member here changes what the existing rows mean.
struct QsoFieldRow
{
    const char *name;
    const char *type;
    // Compared with AdifQsoField::NoEnumeration when the definition is built. The type text does
    // not settle it: CNTY and STATE are of type "Enumeration" and yet carry 0, as the String rows
    // do.
    int enumeration;
    // Set for GUEST_OP and VE_PROV, whose definitions are built without looking at the enumeration
    // number.
    bool importOnly;
    // Filled in the rows whose enumeration is 11 and empty in the others. An initializer_list only
    // points at its elements; they live as long as the table because the list is initialised in
    // place, so a row must not take over a list from a shorter-lived object.
    std::initializer_list<const char *> values;
};

// The fields of an ADIF record that the program keeps, in catalogue order: the order of the
// columns of table qsos and of the fields a saved record writes.
const QsoFieldRow qsoFieldRows[] = {
    { "ADDRESS", "MultilineString", 0, false, {} },
    { "ADDRESS_INTL", "IntlMultilineString", 0, false, {} },
    { "AGE", "Number", 0, false, {} },
    { "A_INDEX", "Number", 0, false, {} },
    { "ANT_AZ", "Number", 0, false, {} },
    { "ANT_EL", "Number", 0, false, {} },
    { "ANT_PATH", "Enumeration", 1, false, {} },
    { "ARRL_SECT", "Enumeration", 2, false, {} },
    { "BAND", "Enumeration", 4, false, {} },
    { "BAND_RX", "Enumeration", 4, false, {} },
    { "CALL", "String", 0, false, {} },
    { "CHECK", "String", 0, false, {} },
    { "CLASS", "String", 0, false, {} },
    { "CNTY", "Enumeration", 0, false, {} },
    { "COMMENT", "String", 0, false, {} },
    { "COMMENT_INTL", "IntlString", 0, false, {} },
    { "CONT", "Enumeration", 11, false, { "NA", "SA", "EU", "AF", "OC", "AS", "AN" } },
    { "CONTACTED_OP", "String", 0, false, {} },
    { "CONTEST_ID", "String", 0, false, {} },
    { "COUNTRY", "String", 0, false, {} },
    { "COUNTRY_INTL", "IntlString", 0, false, {} },
    { "CQZ", "Number", 0, false, {} },
    { "CREDIT_SUBMITTED", "AwardList", 0, false, {} },
    { "CREDIT_GRANTED", "AwardList", 0, false, {} },
    { "DISTANCE", "Number", 0, false, {} },
    { "DXCC", "Enumeration", 10, false, {} },
    { "EMAIL", "String", 0, false, {} },
    { "EQ_CALL", "String", 0, false, {} },
    { "EQSL_QSLRDATE", "Date", 0, false, {} },
    { "EQSL_QSLSDATE", "Date", 0, false, {} },
    { "EQSL_QSL_RCVD", "Enumeration", 11, false, { "Y", "N", "R", "I", "V" } },
    { "EQSL_QSL_SENT", "Enumeration", 11, false, { "Y", "N", "R", "Q", "I" } },
    { "FORCE_INIT", "Boolean", 0, false, {} },
    { "FREQ", "Number", 0, false, {} },
    { "FREQ_RX", "Number", 0, false, {} },
    { "GRIDSQUARE", "String", 0, false, {} },
    { "GUEST_OP", "String", 0, true, {} },
    { "IOTA", "String", 0, false, {} },
    { "IOTA_ISLAND_ID", "String", 0, false, {} },
    { "ITUZ", "Number", 0, false, {} },
    { "K_INDEX", "Number", 0, false, {} },
    { "LAT", "Location", 0, false, {} },
    { "LON", "Location", 0, false, {} },
    { "LOTW_QSLRDATE", "Date", 0, false, {} },
    { "LOTW_QSLSDATE", "Date", 0, false, {} },
    { "LOTW_QSL_RCVD", "Enumeration", 11, false, { "Y", "N", "R", "I", "V" } },
    { "LOTW_QSL_SENT", "Enumeration", 11, false, { "Y", "N", "R", "Q", "I" } },
    { "MAX_BURSTS", "Number", 0, false, {} },
    { "MODE", "Enumeration", 6, false, {} },
    { "MS_SHOWER", "String", 0, false, {} },
    { "MY_CITY", "String", 0, false, {} },
    { "MY_CITY_INTL", "IntlString", 0, false, {} },
    { "MY_CNTY", "Enumeration", 0, false, {} },
    { "MY_COUNTRY", "String", 0, false, {} },
    { "MY_COUNTRY_INTL", "IntlString", 0, false, {} },
    { "MY_CQ_ZONE", "Number", 0, false, {} },
    { "MY_DXCC", "Enumeration", 10, false, {} },
    { "MY_GRIDSQUARE", "String", 0, false, {} },
    { "MY_IOTA", "String", 0, false, {} },
    { "MY_IOTA_ISLAND_ID", "String", 0, false, {} },
    { "MY_ITU_ZONE", "Number", 0, false, {} },
    { "MY_LAT", "Location", 0, false, {} },
    { "MY_LON", "Location", 0, false, {} },
    { "MY_NAME", "String", 0, false, {} },
    { "MY_NAME_INTL", "IntlString", 0, false, {} },
    { "MY_POSTAL_CODE", "String", 0, false, {} },
    { "MY_POSTAL_CODE_INTL", "IntlString", 0, false, {} },
    { "MY_RIG", "String", 0, false, {} },
    { "MY_RIG_INTL", "IntlString", 0, false, {} },
    { "MY_SIG", "String", 0, false, {} },
    { "MY_SIG_INTL", "IntlString", 0, false, {} },
    { "MY_SIG_INFO", "String", 0, false, {} },
    { "MY_SIG_INFO_INTL", "IntlString", 0, false, {} },
    { "MY_STATE", "Enumeration", 0, false, {} },
    { "MY_STREET", "String", 0, false, {} },
    { "MY_STREET_INTL", "IntlString", 0, false, {} },
    { "NAME", "String", 0, false, {} },
    { "NAME_INTL", "IntlString", 0, false, {} },
    { "NOTES", "MultilineString", 0, false, {} },
    { "NOTES_INTL", "IntlMultilineString", 0, false, {} },
    { "NR_BURSTS", "Number", 0, false, {} },
    { "NR_PINGS", "Number", 0, false, {} },
    { "OPERATOR", "String", 0, false, {} },
    { "OWNER_CALLSIGN", "String", 0, false, {} },
    { "PFX", "String", 0, false, {} },
    { "PRECEDENCE", "String", 0, false, {} },
    { "PROP_MODE", "Enumeration", 7, false, {} },
    { "PUBLIC_KEY", "String", 0, false, {} },
    { "QSLMSG", "MultilineString", 0, false, {} },
    { "QSLMSG_INTL", "IntlMultilineString", 0, false, {} },
    { "QSLRDATE", "Date", 0, false, {} },
    { "QSLSDATE", "Date", 0, false, {} },
    { "QSL_RCVD", "Enumeration", 11, false, { "Y", "N", "R", "I", "V" } },
    { "QSL_RCVD_VIA", "Enumeration", 11, false, { "B", "D", "E", "M" } },
    { "QSL_SENT", "Enumeration", 11, false, { "Y", "N", "R", "Q", "I" } },
    { "QSL_SENT_VIA", "Enumeration", 11, false, { "B", "D", "E", "M" } },
    { "QSL_VIA", "String", 0, false, {} },
    { "QSO_COMPLETE", "Enumeration", 11, false, { "Y", "N", "NIL", "?" } },
    { "QSO_DATE", "Date", 0, false, {} },
    { "QSO_DATE_OFF", "Date", 0, false, {} },
    { "QSO_RANDOM", "Boolean", 0, false, {} },
    { "QTH", "String", 0, false, {} },
    { "QTH_INTL", "IntlString", 0, false, {} },
    { "RIG", "MultilineString", 0, false, {} },
    { "RIG_INTL", "IntlMultilineString", 0, false, {} },
    { "RST_RCVD", "String", 0, false, {} },
    { "RST_SENT", "String", 0, false, {} },
    { "RX_PWR", "Number", 0, false, {} },
    { "SAT_MODE", "String", 0, false, {} },
    { "SAT_NAME", "String", 0, false, {} },
    { "SFI", "Number", 0, false, {} },
    { "SIG", "String", 0, false, {} },
    { "SIG_INTL", "IntlString", 0, false, {} },
    { "SIG_INFO", "String", 0, false, {} },
    { "SIG_INFO_INTL", "IntlString", 0, false, {} },
    { "SRX", "Number", 0, false, {} },
    { "SRX_STRING", "String", 0, false, {} },
    { "STATE", "Enumeration", 0, false, {} },
    { "STATION_CALLSIGN", "String", 0, false, {} },
    { "STX", "Number", 0, false, {} },
    { "STX_STRING", "String", 0, false, {} },
    { "SWL", "Boolean", 0, false, {} },
    { "TEN_TEN", "Number", 0, false, {} },
    { "TIME_OFF", "Time", 0, false, {} },
    { "TIME_ON", "Time", 0, false, {} },
    { "TX_PWR", "Number", 0, false, {} },
    { "VE_PROV", "String", 0, true, {} },
    { "WEB", "String", 0, false, {} },
};

// The modes, in the order the band-by-mode chart shows them (not alphabetical).
const char *const modeRows[] = {
    "AM",
    "AMTORFEC",
    "ASCI",
    "ATV",
    "CHIP64",
    "CHIP128",
    "CLO",
    "CONTESTI",
    "CW",
    "DSTAR",
    "DOMINO",
    "DOMINOF",
    "FAX",
    "FM",
    "FMHELL",
    "FSK31",
    "FSK441",
    "GTOR",
    "HELL",
    "HELL80",
    "HFSK",
    "ISCAT",
    "JT44",
    "JT4A",
    "JT4B",
    "JT4C",
    "JT4D",
    "JT4E",
    "JT4F",
    "JT4G",
    "JT65",
    "JT65A",
    "JT65B",
    "JT65C",
    "JT6M",
    "MFSK8",
    "MFSK16",
    "MT63",
    "OLIVIA",
    "PAC",
    "PAC2",
    "PAC3",
    "PAX",
    "PAX2",
    "PCW",
    "PKT",
    "PSK10",
    "PSK31",
    "PSK63",
    "PSK63F",
    "PSK125",
    "PSKAM10",
    "PSKAM31",
    "PSKAM50",
    "PSKFEC31",
    "PSKHELL",
    "Q15",
    "QPSK31",
    "QPSK63",
    "QPSK125",
    "ROS",
    "RTTY",
    "RTTYM",
    "SSB",
    "SSTV",
    "THRB",
    "THOR",
    "THRBX",
    "TOR",
    "V4",
    "VOI",
    "WINMOR",
    "WSPR",
};

} // namespace

// Walks the rows from top to bottom, so the index of a definition is the position of its row, with
// ADDRESS at 0 and WEB last. The callers share this one list; whoever wants to set a value needs a
// copy of the definition, such as the one initQsoFields() puts into its map.
const QList<AdifQsoField> &AdifCatalogue::qsoFields()
{
    static const QList<AdifQsoField> fields = [] {
        QList<AdifQsoField> list;
        for (const QsoFieldRow &row : qsoFieldRows) {
            const QString name = QString::fromLatin1(row.name);
            const QString type = QString::fromLatin1(row.type);
            // importOnly is tested first, so a row with both the flag and an enumeration number
            // would lose the number. The two flagged rows carry 0. BAND, with 4 and no flag, takes
            // the second branch, and CALL, with 0, is meant for the plain form.
            AdifQsoField field = row.importOnly                  ? AdifQsoField(name, type, true)
                : row.enumeration != AdifQsoField::NoEnumeration ? AdifQsoField(name, type, row.enumeration)
                                                                 : AdifQsoField(name, type);
            // CONT passes seven values here, "NA" to "AN", in the order of its row; for a row with
            // empty braces the loop does nothing.
            for (const char *value : row.values)
                field.addValue(QString::fromLatin1(value));
            // Appended after the values are added, because the list keeps its own copy and would
            // not see values added to the local field later.
            list.append(field);
        }
        return list;
    }();
    return fields;
}

// Takes the names from qsoFields() and not from the rows, so position i here names definition i
// there. The first call may build both lists; that nesting is sound as long as qsoFields() never
// calls back into this method.
const QStringList &AdifCatalogue::qsoFieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const AdifQsoField &field : qsoFields())
            list.append(field.name);
        return list;
    }();
    return names;
}

// Keeps the order of the rows, which is the order of the chart's columns. Sorting the names would
// move DOMINO before DSTAR and THOR before THRB, and the columns with them.
const QStringList &AdifCatalogue::modeNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *mode : modeRows)
            list.append(QString::fromLatin1(mode));
        return list;
    }();
    return names;
}

// The position in the list is the position on display, so the order differs from the catalogue:
// RST_SENT stands before RST_RCVD here and after it there. Each name also occurs as a field row;
// renaming a field means changing both places, as the compiler does not compare the texts.
const QStringList &AdifCatalogue::logTableColumns()
{
    static const QStringList columns = {
        QStringLiteral("QSO_DATE"),
        QStringLiteral("TIME_ON"),
        QStringLiteral("CALL"),
        QStringLiteral("NAME"),
        QStringLiteral("BAND"),
        QStringLiteral("MODE"),
        QStringLiteral("RST_SENT"),
        QStringLiteral("RST_RCVD"),
        QStringLiteral("QSL_SENT"),
        QStringLiteral("QSL_RCVD"),
    };
    return columns;
}
