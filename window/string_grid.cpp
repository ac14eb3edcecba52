#include "string_grid.h"

#include "plain_key.h"

#include <QHeaderView>
#include <QKeyEvent>

// Row 0 is the horizontal header, which a table view keeps in place; the
// other rows are the table's rows, shifted by one.
TStringGrid::TStringGrid(int columnCount, int rowCount, QWidget *parent)
    : QTableWidget(rowCount - 1, columnCount, parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);

    for (int column = 0; column < columnCount; ++column) {
        setHorizontalHeaderItem(column, new QTableWidgetItem);
        for (int row = 0; row < rowCount - 1; ++row) {
            auto *item = new QTableWidgetItem;
            if (column == 0) {
                // The index column is a fixed column: shown like the header,
                // never selected.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
                item->setForeground(palette().buttonText());
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            setItem(row, column, item);
        }
    }
}

QTableWidgetItem *TStringGrid::cellItem(int column, int row) const
{
    return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

void TStringGrid::setCell(int column, int row, const QString &text)
{
    if (QTableWidgetItem *cell = cellItem(column, row))
        cell->setText(text);
}

QString TStringGrid::cellText(int column, int row) const
{
    const QTableWidgetItem *cell = cellItem(column, row);
    return cell ? cell->text() : QString();
}

void TStringGrid::setColumnWidths(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
    horizontalHeader()->setMinimumSectionSize(width);
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, width);
}

void TStringGrid::setRowHeights(int height)
{
    horizontalHeader()->setFixedHeight(height);
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, height);
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape belong to the window's default and cancel buttons.
    if (isPlainKey(*event, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
