// The main window's chart mouse, keyboard and view handlers: which layer an
// event goes to (the view, the chart, or the focused control).
//
// MouseState says which drag runs: flag 1 a left-button drag of a chart
// item, flag 2 a right-button drag of the view. The mouse is captured for
// the pressed widget by the window system itself until the buttons are
// released, so the capture of a press and its release need no call here.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

#include "app/key_preview.h"
#include "app/main_form.h"
#include "app/string_grid.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"

namespace {

constexpr int LeftDrag = 1;
constexpr int ViewDrag = 2;

} // namespace

void TMainForm::ProcessMouseDown(TMouseButton button, int, int x, int y) {
    HiddenText->setFocus();
    if (button == TMouseButton::Right) {
        if (Draw2D.MouseDrag(x, y, 0)) {
            Draw2D.MouseState.Change(ViewDrag, 1);
            Draw2D.ViewMoved = 0;
        }
    } else if (button == TMouseButton::Left) {
        if (Chart.MouseDown(x, y, 1)) {
            Chart.MouseMove(x, y);
            Draw2D.MouseState.Change(LeftDrag, 1);
        }
    }
}

void TMainForm::ProcessMouseMove(int, int x, int y) {
    if (Draw2D.MouseState.Test(ViewDrag)) {
        if (Draw2D.MouseDrag(x, y, 1)) {
            // While the view moves only the grid and the outline are drawn;
            // the whole chart follows at the release.
            Draw2D.Clear(0);
            Draw2D.DrawAxes(4, 4, clWhite, "%0.1f", "%0.1f ");
            Chart.DrawOutline();
            // The image has queued its repaint: the event loop shows the
            // moved view, and moves that come faster than the screen share
            // one repaint.
        }
    } else if (Draw2D.MouseState.Test(LeftDrag)) {
        Chart.MouseMove(x, y);
        Chart.DragTo(x, y);
    }
}

void TMainForm::ProcessMouseUp(TMouseButton button, int, int x, int y) {
    if (button == TMouseButton::Right && Draw2D.MouseState.Test(ViewDrag)) {
        if (Draw2D.ViewMoved) {
            Draw2D.Redraw(1);
        } else {
            // A click that did not move the view: the hit test makes a node
            // under the pointer current, and the node menu opens on a node,
            // the chart menu anywhere else.
            Chart.MouseDown(x, y, 0);
            const QPoint at = mapToGlobal(GraphPanel->pos() + QPoint(x, y));
            (Chart.MovesNode() ? PtsMenu : NodesMenu)->popup(at);
        }
    } else if (button == TMouseButton::Left && Draw2D.MouseState.Test(LeftDrag)) {
        Chart.MouseUp();
    }
    Draw2D.MouseState.Assign(0);
}

void TMainForm::ZoomInButtonClick() {
    Draw2D.ZoomBy(1.1f);
    Draw2D.Redraw(1);
}

void TMainForm::ZoomOutButtonClick() {
    // The single-precision value of 1 / 1.1: in then out returns to the
    // scale only within float rounding.
    Draw2D.ZoomBy(0.90909094f);
    Draw2D.Redraw(1);
}

void TMainForm::FitButtonClick() {
    Chart.ApplyToView();
    Draw2D.Redraw(1);
}

void TMainForm::HandleResize() {
    // First the column, which may widen by its scroll bar or give that back.
    FitColumnToWindow();
    DisplayGrid->setColumnWidth(0, 22);
    DisplayGrid->setColumnWidth(1, DisplayGrid->width() - DisplayGrid->columnWidth(0) - 6);
    // The panel has its new size even while its own resize is still to be
    // delivered (the first show): place the image from it directly.
    FitImageToPanel();
    const bool asDrawnAtStart =
        firstResize_ &&
        QSize(GraphCanvas->ClientWidth(), GraphCanvas->ClientHeight()) == startPictureSize_;
    firstResize_ = false;
    Draw2D.Attach(GraphCanvas->Canvas(), GraphCanvas.get());
    HiddenPanel->move(width() + 1, HiddenPanel->y());
    // The window shown at the size it was built at: the constructor's
    // picture is already the one to show.
    if (asDrawnAtStart) return;
    // Any zoom and pan is given up: the chart is fitted to the new size.
    Chart.ApplyToView();
    Draw2D.Redraw(1);
}

void TMainForm::HandleKeyDown(int key, int shift) {
    if (key == VK_ESCAPE) {
        HiddenText->setFocus();
        return;
    }
    // Other keys belong to the chart only while its edit has the keyboard;
    // otherwise the focused control (the grid, a slider) has them alone.
    if (focusWidget() != HiddenText) return;
    if (key == VK_RETURN) {
        if (Chart.Nodes.Count > 0 || (shift & (ssCtrl | ssShift)))
            EditNodeEvent();
        else
            SetupButtonClick();
        return;
    }
    const int fine = (shift & ssShift) ? 1 : 0;
    if (shift & ssCtrl) {
        Draw2D.ViewKeyDown(key, fine);
    } else {
        Chart.KeyDown(key, fine);
    }
}

void TMainForm::HandleKeyUp(int key, int shift) {
    // Node numbers are drawn only by a full picture, so every key release
    // redraws while nodes exist (key moves redraw in XOR alone).
    if (Chart.Nodes.Count > 0) {
        Draw2D.Redraw(1);
        return;
    }
    // The process diagrams are built around the cursor. An arrow key moves
    // the cursor in XOR alone, so at its release the diagram is drawn again
    // at the new place, as at the end of a drag. (With Ctrl the arrows pan
    // the view, which draws everything anyway.)
    const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    const bool cursorKey = arrow && !(shift & ssCtrl);
    if (cursorKey && Overlays::IsCursorDiagram(Chart.Highlight) && focusWidget() == HiddenText)
        Draw2D.Redraw(1);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    const QKeyEvent* k = PreviewedKey(this, watched, event);
    if (!k) return false;
    const int shift = ShiftStateFromQt(k->modifiers().toInt());
    const int key = VirtualKeyOf(*k);
    if (k->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab move the focus and reach no key handler;
        // Ctrl+Tab does.
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        HandleKeyDown(key, shift);
    } else if (!k->isAutoRepeat()) {
        // A held key repeats its press only, as on the original desktop.
        HandleKeyUp(key, shift);
    }
    return false;
}
