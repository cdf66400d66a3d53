// Another program that drags files, as a file manager does: it offers a move (and a copy) of the
// files named on its command line, and prints what the drop target answered: "move", "copy",
// "link" or "ignore". Like a file manager it keeps running afterwards, so that the target can
// still fetch the dropped data; the caller ends it. The window stands at the place given by
// --at X,Y.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> files) : files_(std::move(files)) {
        setWindowTitle(QStringLiteral("File Drag Source"));
        resize(200, 100);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) || dragged_) return;
        if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
        dragged_ = true;
        auto* drag = new QDrag(this);
        auto* offered = new QMimeData;
        offered->setUrls(files_);
        drag->setMimeData(offered);
        const Qt::DropAction answer = drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
        std::printf("%s\n", answer == Qt::MoveAction   ? "move"
                            : answer == Qt::CopyAction ? "copy"
                            : answer == Qt::LinkAction ? "link"
                                                       : "ignore");
        std::fflush(stdout);
    }

private:
    QList<QUrl> files_;
    QPoint pressedAt_;
    bool dragged_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> files;
    QPoint at(0, 0);
    const QStringList arguments = app.arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--at") && i + 1 < arguments.size()) {
            const QStringList xy = arguments[++i].split(u',');
            at = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
            continue;
        }
        files.append(QUrl::fromLocalFile(arguments[i]));
    }
    DragSource source(files);
    source.move(at);
    source.show();
    return app.exec();
}
