// A push button with a kind, as the window's action buttons have: the kind
// gives the glyph, a caption where none is set, and the button's role when
// Enter or Escape is pressed.
#pragma once

#include <QPushButton>

enum class ButtonKind { Ok, Cancel, Close, Retry };

class TBitBtn : public QPushButton {
    Q_OBJECT

public:
    // An empty caption takes the kind's own.
    TBitBtn(ButtonKind kind, const QString &caption, QWidget *parent);

    // Enter in the grid presses the first enabled default button.
    [[nodiscard]] bool isDefaultButton() const noexcept { return kind_ == ButtonKind::Ok; }
    // Escape on a button or in the grid presses the cancel button.
    [[nodiscard]] bool isCancelButton() const noexcept { return kind_ == ButtonKind::Cancel; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ButtonKind kind_;
};
