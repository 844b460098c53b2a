/*
 * Shows a PDF in a modal window with buttons for opening, paging and zooming. A document handed in
 * is loaded once the window has opened; the open button leads to the same load through a file
 * dialog. The page navigator of the view holds the current page, and its signal leads to
 * showPosition, which rewrites both labels and enables or disables the buttons. turnPage and zoom
 * rely on those button states to stay within their limits.
 */
#include "utilities/document_viewer.h"

#include "platform/files.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/windows/window.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QScrollBar>

namespace keldra {
namespace {

constexpr Message Msg_PDF_Missing{"Msg_PDF_Missing", BoxIcon::Error, "Das Dokument wurde nicht gefunden:"};
constexpr Message Msg_PDF_Unreadable{"Msg_PDF_Unreadable", BoxIcon::Error,
                                     "Die Datei kann nicht als PDF-Dokument gelesen werden:"};

constexpr std::array zoomPercents{50, 75, 100, 125, 150, 200, 300, 400};
// Index of 100 in zoomPercents. The factor is first set by a zoom, so until then this entry must
// match the factor of 1.0 with which QPdfView starts.
constexpr int naturalZoomStep = 2;

class VIEWPDF final : public Window {
public:
    VIEWPDF(Owner owner, const std::optional<QString>& document);
    // The view outlives the document.
    ~VIEWPDF() override { view_->setDocument(nullptr); }

private:
    Button& tool(const char* name, const char* icon, const char* tooltipKey, const char* tooltip, Handler action);
    CustomControl& declareView();

    void chooseDocument();
    void load(const QString& path);
    void turnPage(int pages);
    void zoom(int steps);
    void showPosition();

    // Owned by the control that declareView adds. The pointer is null until then, so showPosition
    // and load must not run earlier.
    QPdfView* view_ = nullptr;
    QPdfDocument document_;
    QString folder_ = ProgramFolder();
    int zoomStep_ = naturalZoomStep;

    Button& open_ = tool("OPEN", "open", "TT_PDF_Open", "Dokument öffnen", [this] { chooseDocument(); });
    Button& previous_ = tool("PREVIOUS", "previous", "TT_PDF_Previous", "Vorherige Seite", [this] { turnPage(-1); });
    Label& page_ = display("PAGE").centered().width(80).height(24);
    Button& next_ = tool("NEXT", "next", "TT_PDF_Next", "Nächste Seite", [this] { turnPage(1); });
    Button& zoomOut_ = tool("ZOOMOUT", "zoom_out", "TT_PDF_Zoom_Out", "Verkleinern", [this] { zoom(-1); });
    Label& percent_ = display("ZOOM").centered().width(80).height(24);
    Button& zoomIn_ = tool("ZOOMIN", "zoom_in", "TT_PDF_Zoom_In", "Vergrößern", [this] { zoom(1); });
};

VIEWPDF::VIEWPDF(Owner owner, const std::optional<QString>& document) : Window(owner, "VIEWPDF") {
    setCaption("PDF Dokument");
    setSize(860, 680);
    setResizable();
    closeOnEscape();

    auto& exit = exitButton("EXIT").width(70).height(40);
    layOut(
        column({row({open_, gap(20), previous_, page_, next_, gap(20), zoomOut_, percent_, zoomIn_, stretch(), exit}),
                declareView()}),
        6);
    showPosition();

    if (document) {
        setPlacement(Placement::Centered);
        // load reports failures with this window as their owner, so it waits until the window is
        // open.
        onOpened([this, path = *document] { load(path); });
    }
}

Button& VIEWPDF::tool(const char* name, const char* icon, const char* tooltipKey, const char* tooltip, Handler action) {
    return iconButton(name, icon).tooltip(tooltipKey, tooltip).width(56).height(40).onClicked(std::move(action));
}

CustomControl& VIEWPDF::declareView() {
    auto view = std::make_unique<QPdfView>();
    view_ = view.get();
    // The view would render in a thread of its own, which Qt 6.4 never frees.
    if (auto* renderer = view_->findChild<QPdfPageRenderer*>())
        renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    view_->setDocument(&document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    QObject::connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, &context(),
                     [this] { showPosition(); });
    return add<CustomControl>("DOCUMENT", std::move(view));
}

void VIEWPDF::chooseDocument() {
    const FileRequest request{
        .title = text("Open", "Dokument öffnen"), .folder = folder_, .filter = "PDF (*.pdf)|*.pdf"};
    if (const auto path = UT_OPENFILE_Dialog(this, request))
        load(*path);
}

// A missing path returns before anything changes, so the document on display stays with its title.
// A later failure has already replaced it and leaves the viewer without pages.
void VIEWPDF::load(const QString& path) {
    if (!FileExists(path))
        return Msg_PDF_Missing(this, path);

    const QFileInfo file(path);
    folder_ = file.absolutePath();
    view_->pageNavigator()->jump(0, {});
    const bool loaded = document_.load(path) == QPdfDocument::Error::None && document_.pageCount() > 0;
    // Resets the title first, because the file name is appended to it below; otherwise the names
    // would pile up with each load.
    setCaption("PDF Dokument");
    showPosition();
    if (!loaded)
        return Msg_PDF_Unreadable(this, path);
    setTitle(title() + " - " + file.fileName());
    view_->setFocus();
}

void VIEWPDF::turnPage(int pages) {
    view_->pageNavigator()->jump(view_->pageNavigator()->currentPage() + pages, {});
}

/// Keeps the middle of the view on its line; the view itself would keep its offset in pixels.
void VIEWPDF::zoom(int steps) {
    QScrollBar& bar = *view_->verticalScrollBar();
    // Taken before the factor changes, as a position at 100 percent. With value 1000, page step
    // 600 and factor 1.0 the middle is 1300; at 1.25 it moves to 1625, so the bar goes to 1325.
    const double middle = (bar.value() + bar.pageStep() / 2.0) / view_->zoomFactor();
    zoomStep_ += steps;
    view_->setZoomFactor(zoomPercents.at(zoomStep_) / 100.0);
    bar.setValue(qRound(middle * view_->zoomFactor() - bar.pageStep() / 2.0));
    // Zooming need not change the page, so the navigator's signal cannot be relied on to refresh
    // the percentage and the buttons.
    showPosition();
}

void VIEWPDF::showPosition() {
    const int pages = document_.pageCount();
    const int page = view_->pageNavigator()->currentPage() + 1;
    page_.setText(pages > 0 ? QString("%1 / %2").arg(page).arg(pages) : QString());
    percent_.setText(QString("%1 %").arg(zoomPercents.at(zoomStep_)));
    previous_.setEnabled(pages > 0 && page > 1);
    // Without a document pages is 0 and page is at least 1, so this needs no check of its own.
    next_.setEnabled(page < pages);
    zoomOut_.setEnabled(pages > 0 && zoomStep_ > 0);
    zoomIn_.setEnabled(pages > 0 && zoomStep_ + 1 < std::ssize(zoomPercents));
}

} // namespace

void VIEWPDF_SHOW(Owner owner, const std::optional<QString>& document) {
    VIEWPDF(owner, document).showModal();
}

} // namespace keldra
