#pragma once

#include "AdifReport.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class Adif;

// Writes the contacts of table qsos as an ADIF file in UTF-8: a header that names the ADIF
// version and the writing program and defines the log's user-defined fields, then one record per
// row. The file is replaced only by a complete one: the text goes to a temporary file that takes
// the target's place after every row was written and every byte of it has reached the disk.
class AdifWriter
{
public:
    using ProgressCallback = std::function<void(int percent, int qsoCount)>;

    AdifWriter(const Adif &adif, QSqlDatabase db, ProgressCallback progress);

    bool save(const QString &fileName);

    // Why the save failed, and how many contacts it wrote.
    const AdifReport &report() const { return m_report; }

private:
    const Adif &m_adif;
    QSqlDatabase m_db;
    ProgressCallback m_progress;
    AdifReport m_report;
};
