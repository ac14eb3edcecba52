// A status bar of fixed-width sunken panels, addressed by index from 0; the
// last panel stretches to the size grip at the right end.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QSizeGrip;

class TStatusBar : public QWidget {
    Q_OBJECT

public:
    TStatusBar(const QList<int> &panelWidths, QWidget *parent);

    void setPanelText(int index, const QString &text);
    Q_INVOKABLE QString panelText(int index) const;
    [[nodiscard]] int panelCount() const { return static_cast<int>(panels_.size()); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutPanels();

    QList<int> widths_;
    QList<QLabel *> panels_;
    QSizeGrip *grip_;
};
