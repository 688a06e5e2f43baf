#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Adif;

// The band-by-mode chart of one entity, read from table worked_country: a row per band worked
// with the entity, by frequency as the band table orders the bands, a column per mode worked on
// any of them, in code-unit order of the names. A cell is coloured by its worked status, or has no
// colour where the mode was not worked on that band. Everything is read at once, so no statement
// stays open on the connection between reads.
class WorkedChartModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The band table of adif is only read; adif and the connection must outlive the model.
    WorkedChartModel(QSqlDatabase db, const Adif &adif, QObject *parent = nullptr);

    // Shows the chart of an entity, which may be the empty name under which the contacts of no
    // known entity are kept. A chart that cannot be read is logged and shows empty.
    void showEntity(const QString &entity);
    // Reads the chart shown again, after its statuses changed; nothing when none is shown.
    void refresh();
    // Shows no chart, and forgets the entity.
    void clear();

    // The colour of a cell of the given worked status; none (the view's own background) for -1,
    // where the mode was not worked on the band.
    static QColor statusColour(int status);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void read(const QString &entity);

    QSqlDatabase m_db;
    const Adif &m_adif;
    std::optional<QString> m_entity; // none while no chart is shown
    QStringList m_bands;
    QStringList m_modes;
    std::vector<int> m_statuses; // row by row, a worked status per mode, -1 where not worked
};
