#pragma once

#include <QLabel>
#include <QPointer>
#include <QUrl>

class QDialog;

// A label that works as a hyperlink: a pointing hand over it, its text red while the left button
// is held on it, and a release on it opens its target in the user's browser or mail program. Once
// opened, the link stays navy for the rest of the run. When the target cannot be opened, a message
// says so and holds the address to copy (TCannotOpenMessage), and the link is as it was before.
//
// It takes keyboard focus (Tab), shows it with a focus frame, and opens with Return, Enter or
// Space. Screen readers see it as a link with a press action (see Accessibility.h). On a dark
// palette it draws itself on a white ground, so that its fixed colours stay readable; it decides
// when it paints, so a palette changed while the program runs is followed.
class TProUrlLabel final : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl)

public:
    static constexpr QRgb LinkColor = 0x0000ff;
    static constexpr QRgb PressedColor = 0xff0000;
    static constexpr QRgb VisitedColor = 0x000080;
    static constexpr QRgb DarkPaletteGround = 0xffffff;

    explicit TProUrlLabel(QWidget *parent = nullptr);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }
    bool visited() const { return m_visited; }

    // Opens the target, as a click released on the link does.
    void Open();

    // The colour the link is drawn on: its window's, or white where that is dark.
    QColor Ground() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setTextColor(QRgb color);
    void TellCannotOpen();

    QUrl m_url;
    QRgb m_color = LinkColor;
    bool m_pressed = false;
    bool m_visited = false;
    QPointer<QDialog> m_message; // saying that the target could not be opened, while it is up
};
