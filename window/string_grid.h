// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// A grid of text cells whose first row and first column are fixed header
// cells, addressed as (column, row) with row 0 the header row and column 0
// the index column. Row 0 stays in place while the rows scroll. Fixed cells
// show their text left-aligned, cells are sized without the grid line that
// follows them, the vertical scroll bar fills the width the columns leave,
// and Ctrl+C copies the selected cells as a table.
#pragma once

#include <QTableWidget>

class TStringGrid : public QTableWidget {
    Q_OBJECT

public:
    TStringGrid(int columnCount, int rowCount, QWidget *parent);

    void setCell(int column, int row, const QString &text);
    Q_INVOKABLE QString cellText(int column, int row) const;

    // Widths and heights of the cells themselves; each is followed by a grid
    // line of one pixel.
    void setColumnWidths(int width);
    void setRowHeights(int height);

    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QTableWidgetItem *cellItem(int column, int row) const;
    void fitScrollBar();
    [[nodiscard]] QString selectedCellsText() const;
};
