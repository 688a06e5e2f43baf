/*
 * Saves the main window's layout and applies it again. restore() reads the settings on the calling
 * thread and sets geometry, column widths, sort and split in turn, each skipped when its stored
 * value is missing or unfit. store() takes a snapshot of the widgets and leaves the writing to the
 * writer's thread. Both go through the same keys in one group, so a change to a key or its format
 * must be made on both sides.
 */
#include "WindowArrangement.h"

#include "SettingsStore.h"
#include "SettingsWriter.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

const QString geometryKey = QStringLiteral("Geometry");
const QString splitKey = QStringLiteral("Split");
const QString columnWidthsKey = QStringLiteral("LogColumnWidths");
const QString sortColumnKey = QStringLiteral("LogSortColumn");
const QString sortOrderKey = QStringLiteral("LogSortOrder");

// The free area of the window's screen less the window's frame: where the window's own geometry
// may lie. The frame is not known before the window shows: the style's title bar and frame stand
// in for it.
QRect roomOnScreen(const QMainWindow &window)
{
    // A window restored to a place off the screens has no screen at its centre; the one Qt assigns
    // to it is used then.
    const QScreen *screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return QRect();
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    // With a title bar of 30 and a border of 4, a free area of 1920x1080 at the origin leaves
    // 1912x1046 starting at (4, 30).
    return screen->availableGeometry().marginsRemoved(QMargins(border, titleBar, border, border));
}

} // namespace

const QString WindowArrangement::Group = QStringLiteral("Window");

bool WindowArrangement::restore(QMainWindow &window, QSplitter &splitter, QTableView &log)
{
    SettingsStore settings;
    settings.beginGroup(Group);
    const QByteArray geometry = settings.value(geometryKey).toByteArray();
    if (!geometry.isEmpty() && window.restoreGeometry(geometry))
        bringOntoScreen(window);

    // Widths of another number of columns belong to another version of the table.
    QHeaderView *header = log.horizontalHeader();
    const QVariantList widths = settings.value(columnWidthsKey).toList();
    if (widths.size() == header->count()) {
        for (int column = 0; column < header->count(); ++column) {
            const int width = widths.at(column).toInt();
            // A hidden column is stored with width 0, and a value that is no number also reads as
            // 0; such a column keeps the width it has.
            if (width > 0)
                header->resizeSection(column, std::max(width, header->minimumSectionSize()));
        }
    }
    bool sortValid = false;
    // A missing value reads as -1, which fails the range check below just as a stored -1 does, so
    // no sort is applied.
    const int sortColumn = settings.value(sortColumnKey, -1).toInt(&sortValid);
    if (sortValid && sortColumn >= 0 && sortColumn < header->count()) {
        // A missing or unknown order counts as ascending.
        const auto order = settings.value(sortOrderKey).toInt() == Qt::DescendingOrder ? Qt::DescendingOrder
                                                                                       : Qt::AscendingOrder;
        log.sortByColumn(sortColumn, order);
    }

    const QByteArray split = settings.value(splitKey).toByteArray();
    return !split.isEmpty() && splitter.restoreState(split);
}

void WindowArrangement::store(
    SettingsWriter &writer, const QMainWindow &window, const QSplitter &splitter, const QTableView &log)
{
    const QHeaderView *header = log.horizontalHeader();
    QVariantList widths;
    for (int column = 0; column < header->count(); ++column)
        widths.append(header->sectionSize(column));
    const int sortColumn = header->sortIndicatorSection();
    const int sortOrder = header->sortIndicatorOrder();
    // The widgets are read now, on the caller's thread. The lambda runs later on the writer's
    // thread, so it must capture copies and never the widgets.
    writer.write([geometry = window.saveGeometry(), split = splitter.saveState(), widths, sortColumn,
                     sortOrder](QSettings &settings) {
        settings.beginGroup(Group);
        settings.setValue(geometryKey, geometry);
        settings.setValue(splitKey, split);
        settings.setValue(columnWidthsKey, widths);
        // -1: the table lists the contacts in file order.
        settings.setValue(sortColumnKey, sortColumn);
        settings.setValue(sortOrderKey, sortOrder);
        settings.endGroup();
    });
}

void WindowArrangement::fitIntoScreen(QMainWindow &window)
{
    const QRect room = roomOnScreen(window);
    // Only the size changes here; the window may still reach past the edge of the screen.
    if (room.isValid())
        window.resize(window.size().boundedTo(room.size()));
}

void WindowArrangement::bringOntoScreen(QMainWindow &window)
{
    // A maximized window takes its screen's area as it shows.
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect room = roomOnScreen(window);
    if (!room.isValid())
        return;
    QRect geometry = window.geometry();
    // The size must be bounded before the moves: for a window larger than the room, the upper
    // limit given to std::clamp would fall below the lower one, which is undefined behaviour.
    geometry.setSize(geometry.size().boundedTo(room.size()));
    // QRect::right() is left + width - 1, hence the + 1. In a room from 4 to 1915, a window 800
    // wide may start anywhere from 4 to 1116.
    geometry.moveLeft(std::clamp(geometry.left(), room.left(), room.right() + 1 - geometry.width()));
    geometry.moveTop(std::clamp(geometry.top(), room.top(), room.bottom() + 1 - geometry.height()));
    window.setGeometry(geometry);
}
