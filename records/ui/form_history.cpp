/*
 * Builds the history window. The list shows one entry per history file of the computer club, and
 * choosing an entry loads that file's rows into the seven-column grid. showFile is the only path
 * that fills the grid. It also records the file in the context, so the next window opened during
 * the run starts on it. The list's row signal calls showFile, which moves the list selection
 * itself under a signal blocker.
 */
#include "records/ui/form_history.h"

#include "i18n/words.h"
#include "records/club.h"
#include "records/ui/record_words.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

namespace vantor {

namespace {
constexpr int kWidth = 900;
constexpr int kHeight = 520;
} // namespace

TFHistory::TFHistory(TAppContext& context, const std::filesystem::path& folder, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("History"), words::HistoryOfGames, parent), home(folder) {
    setWindowTitle(wordText(words::HistoryOfGames));
    layoutHeader(kWidth);
    const int top = contentTop();
    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(8, top, 200, kHeight - top - 50);
    ListBox1->setFont(slotFont("decor", 10));
    StringGrid1 = new QTableWidget(this);
    // The grid takes the width left after the 200-pixel list and the 8-pixel gaps: 900 - 224 = 676
    // pixels.
    StringGrid1->setGeometry(216, top, kWidth - 224, kHeight - top - 50);
    StringGrid1->setColumnCount(7);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setMouseTracking(true);
    StringGrid1->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: #D8C8A0; font-weight: bold; padding: 2px; }"
        "QTableWidget::item:hover { background: #FFF0C0; }"));
    QStringList headings;
    for (const RecordText h : kHistoryHeadings) headings << QString::fromStdString(recordWord(h));
    StringGrid1->setHorizontalHeaderLabels(headings);
    // Every column as wide as its heading and its texts in the current language; the player's
    // names take the rest of the grid.
    QHeaderView* columns = StringGrid1->horizontalHeader();
    for (int c = 0; c < 7; ++c)
        columns->setSectionResizeMode(c, c == 2 ? QHeaderView::Stretch
                                                : QHeaderView::ResizeToContents);

    files = listHistoryFiles(home, clubFileName(ClubKind::Computer));
    if (files.empty()) {
        // An empty folder gets a single disabled placeholder entry. The grid then stays empty and
        // shown stays 0.
        ListBox1->addItem(QString::fromStdString(recordWord(kHistoryEmptyList)));
        ListBox1->setEnabled(false);
    } else {
        for (const THistoryListEntry& e : files) ListBox1->addItem(QString::fromStdString(e.text));
        // Starts from the last file listed. If a file matches the one viewed last during this run,
        // that file is chosen instead.
        int choose = files.back().number;
        for (const THistoryListEntry& e : files)
            if (e.number == lastViewed()) choose = e.number;
        showFile(choose);
    }
    // Connected after the first showFile. A row index maps straight into files because the list
    // was filled in the same order. The placeholder row of an empty list falls outside files and
    // is ignored.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(files.size()))
            showFile(files[static_cast<size_t>(row)].number);
    });

    Button1 = new TZovCardsButton(wordText(words::Ok), this);
    Button1->setGeometry((kWidth - 120) / 2, kHeight - 40, 120, 30);
    Button1->setDefault(true);
    Button1->setButtonStyle(true);
    styleButton(Button1);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(kWidth, kHeight);
}

void TFHistory::showFile(int number) {
    int row = -1;
    // A number that is not in the list leaves the list, the grid and the remembered file
    // unchanged.
    for (int i = 0; i < static_cast<int>(files.size()); ++i)
        if (files[static_cast<size_t>(i)].number == number) row = i;
    if (row < 0) return;
    {
        // Blocks currentRowChanged so that selecting the row here does not call showFile again.
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(row);
    }
    // Both are set before the read, so a file that fails to read still becomes the remembered one,
    // shown with an empty grid.
    shown = number;
    lastViewed() = number;
    const auto rows =
        readHistoryRows(historyFilePath(home, clubFileName(ClubKind::Computer), number));
    StringGrid1->setRowCount(0);
    if (!rows) return;
    StringGrid1->setRowCount(static_cast<int>(rows->size()));
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    for (int r = 0; r < static_cast<int>(rows->size()); ++r) {
        const THistoryRow& h = (*rows)[static_cast<size_t>(r)];
        const std::string* cells[6] = {&h.time, &h.date, &h.player, &h.games, &h.result, &h.rating};
        const auto colourCode = historyTypeColour(h.typeCode);
        // Each row takes the colour of its game type, or the palette's window-text colour when the
        // type has none.
        const QColor colour = colourCode ? colourBGR(*colourCode) : windowText;
        for (int c = 0; c < 7; ++c) {
            // Columns 0 to 5 are the file's fields, converted from Windows-1251 and trimmed.
            // Column 6 is the translated type, or empty when the row has none.
            const QString text = c < 6        ? fromCp1251(*cells[c]).trimmed()
                                 : h.typeText ? QString::fromStdString(recordWord(*h.typeText))
                                              : QString();
            auto* item = new QTableWidgetItem(text);
            item->setForeground(colour);
            item->setTextAlignment(c == 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
            StringGrid1->setItem(r, c, item);
        }
    }
    // Scrolls so that the file's final rows are in view.
    StringGrid1->scrollToBottom();
}

void ShowHistory(TAppContext& context, const std::filesystem::path& home,
                 const std::function<void(std::string_view cue)>& playCue, QWidget* parent) {
    if (playCue) playCue("WOpenFo");
    TFHistory form(context, home, parent);
    runModal(context, form);
}

} // namespace vantor
