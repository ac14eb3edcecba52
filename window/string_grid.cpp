// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/string_grid.h"

#include "window/plain_key.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int GridLine = 1;

// A vertical scroll bar that takes whatever width the columns leave, so that
// no strip of empty grid shows between the last column and the bar when the
// platform's scroll bars are narrower than the grid was measured for.
class FillingScrollBar : public QScrollBar {
public:
    explicit FillingScrollBar(QWidget *parent)
        : QScrollBar(Qt::Vertical, parent)
    {
    }

    void setWidthHint(int width)
    {
        width_ = width;
        updateGeometry();
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QSize hint = QScrollBar::sizeHint();
        return {std::max(hint.width(), width_), hint.height()};
    }

private:
    int width_ = 0;
};

} // namespace

// Row 0 is the horizontal header, which a table view keeps in place; the
// other rows are the table's rows, shifted by one.
TStringGrid::TStringGrid(int columnCount, int rowCount, QWidget *parent)
    : QTableWidget(rowCount - 1, columnCount, parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new FillingScrollBar(this));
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
    Q_ASSERT_X(column >= 0 && column < columnCount() && row >= 0 && row <= rowCount(), "TStringGrid",
               "no cell at this column and row");
    return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

void TStringGrid::setCell(int column, int row, const QString &text)
{
    cellItem(column, row)->setText(text);
}

QString TStringGrid::cellText(int column, int row) const
{
    return cellItem(column, row)->text();
}

// A section holds its cell and the grid line after it.
void TStringGrid::setColumnWidths(int width)
{
    const int pitch = width + GridLine;
    horizontalHeader()->setDefaultSectionSize(pitch);
    horizontalHeader()->setMinimumSectionSize(pitch);
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, pitch);
    fitScrollBar();
}

void TStringGrid::fitScrollBar()
{
    int columns = 0;
    for (int column = 0; column < columnCount(); ++column)
        columns += columnWidth(column);
    static_cast<FillingScrollBar *>(verticalScrollBar())->setWidthHint(width() - 2 * frameWidth() - columns);
}

void TStringGrid::resizeEvent(QResizeEvent *event)
{
    fitScrollBar();
    QTableWidget::resizeEvent(event);
}

void TStringGrid::setRowHeights(int height)
{
    const int pitch = height + GridLine;
    horizontalHeader()->setFixedHeight(pitch);
    verticalHeader()->setMinimumSectionSize(pitch);
    verticalHeader()->setDefaultSectionSize(pitch);
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, pitch);
}

// Typing a letter does not jump to a cell that starts with it.
void TStringGrid::keyboardSearch(const QString & /*search*/) {}

// Rows become lines and cells are separated by tabs, which spreadsheets paste
// as cells; a single cell is just its text.
QString TStringGrid::selectedCellsText() const
{
    const QModelIndexList selected = selectedIndexes();
    if (selected.isEmpty()) {
        const QTableWidgetItem *current = currentItem();
        return current ? current->text() : QString();
    }
    const auto [top, bottom] = std::minmax_element(selected.begin(), selected.end(), [](const auto &a, const auto &b) {
        return a.row() < b.row();
    });
    const auto [left, right] = std::minmax_element(
        selected.begin(), selected.end(), [](const auto &a, const auto &b) { return a.column() < b.column(); });
    QStringList lines;
    for (int row = top->row(); row <= bottom->row(); ++row) {
        QStringList cells;
        for (int column = left->column(); column <= right->column(); ++column)
            cells.append(item(row, column)->text());
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectedCellsText());
        event->accept();
        return;
    }
    // Enter and Escape belong to the window's default and cancel buttons.
    if (isPlainKey(*event, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
