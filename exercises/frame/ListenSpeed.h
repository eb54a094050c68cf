#pragma once
// TListenSpeed ("btnTempo"): the small control beside a screen's listen button. It shows the
// speed every recording plays at and, while a line is repeated, the pass being played
// ("2/3"); a click steps the speed 100 -> 85 -> 70 -> 55 -> 100 % for the learner, from the
// next recording on. It follows its listen button: shown, hidden and moved with it, so it
// is never there without something to play. It never takes the keyboard focus.

#include <QAbstractButton>
#include <QPointer>

class TfrmMedia;

class TListenSpeed : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TListenSpeed)
public:
    static constexpr int Width = 44;
    static constexpr int Gap = 4;
    // Interface texts: the hint, and the line of the hint naming the pass.
    static constexpr int HintText = 300;
    static constexpr int PassText = 301;

    // Placed left of listenButton (Width wide, as high as it) on the button's parent.
    explicit TListenSpeed(QWidget *listenButton);

    // keysHint: the screen's keys, added to the hover hint.
    void SetKeysHint(const QString &keysHint);
    int Speed() const;
    int Pass() const;
    int Passes() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Follow();
    void Refresh();

    QPointer<QWidget> m_listenButton;
    QString m_keysHint;
};
