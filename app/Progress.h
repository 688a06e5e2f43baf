#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Progress;
}

// The small window shown while a worker loads, saves or prints: a description above a percentage
// bar or a busy bar. The user cannot dismiss it; the caller hides it when the work is done, or it
// hides itself when the percentage reaches 100. It is shown without an event loop of its own, so
// the caller's thread keeps processing the worker's signals. It blocks no other window: a modal
// one would swallow the main window's close requests, which a user must be able to give while a
// large log loads; the main window keeps its commands from starting a second job meanwhile.
class Progress : public QDialog
{
    Q_OBJECT

public:
    explicit Progress(QWidget *parent = nullptr);
    ~Progress() override;

    // True shows the busy bar, false the percentage bar; the choice holds until the next call.
    void setMarqueeMode(bool marquee);
    void setDescription(const QString &text);
    // Hides the window when the value is exactly 100.
    void setProgressValue(int value);
    // Starts a run: the percentage at 0, no description, the window shown.
    void showStarted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Ui::Progress &form();

    std::unique_ptr<Ui::Progress> ui; // made by form()
};
