/*
 * Edits the track list and disc text of an audio CD and shows what its checks say. album_ and
 * rows_ hold the compilation and the widgets mirror it: an accepted edit is written there and
 * followed by ShowChecks, while a change of the list redraws everything through Fill. Files and
 * CUE sheets are read on the reader's thread, which touches no widget and sends its result through
 * Later to TakeAdded. The widgets are built when the page is first shown or first takes in tracks,
 * so code that may run earlier tests for them. filling_ marks changes the code itself makes to
 * widgets.
 */
#include "ui/pages/AudioCdPage.h"

#include "ui/ConsolePane.h"

#include "audio/AudioCore.h"
#include "audio/CueSheet.h"
#include "audio/Probe.h"
#include "commands/SettingsFields.h"
#include "platform/Desktop.h"
#include "platform/Error.h"
#include "platform/qt/QtText.h"
#include "ui/Application.h"
#include "ui/pages/AudioCdTable.h"
#include "ui/pages/AudioCdWorker.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <optional>
#include <map>
#include <set>

namespace qm {
namespace {

// Rounds to the nearest second by adding half a second before the division: 180.5 s of samples
// gives 181 s, shown as "3:01".
QString Duration(int64_t samples)
{
    const int64_t seconds = (samples + kCdRate / 2) / kCdRate;
    return QString::asprintf("%lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
}

// A disc's room, rounded down as its own line ("79:59:74") says it.
QString Room(int64_t frames)
{
    // 75 CD frames make a second. 79:59:74 is 359999 frames, which gives 4799 s and "79:59";
    // rounding to the nearest would promise a second the disc does not have.
    const int64_t seconds = frames / 75;
    return QString::asprintf("%lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
}

QString GapText(int64_t samples)
{
    // Whole seconds are shown without a decimal: 88200 samples give "2 s", 110250 give "2.5 s".
    if (samples % kCdRate == 0)
        return QString::asprintf("%lld s", static_cast<long long>(samples / kCdRate));
    return QString::asprintf("%.1f s", static_cast<double>(samples) / kCdRate);
}

// What comes before a track: the silence of its gap, and a rip's own audio
// before its INDEX 01 ("2 s of the rip"), which a gap typed in adds to.
QString GapCellText(const TrackPlan& t)
{
    // Without audio of the rip the silence alone is shown, "0 s" included. With it, a silence of
    // zero is left out, so the cell reads "2 s of the rip" and not "0 s + 2 s of the rip".
    if (t.audioPregapFrames <= 0)
        return GapText(t.gapSamples);
    const QString rip = GapText(t.audioPregapFrames * kFrameSamples) + QStringLiteral(" of the rip");
    return t.gapSamples > 0 ? GapText(t.gapSamples) + QStringLiteral(" + ") + rip : rip;
}

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A gap as typed ("2", "2.5 s", "1,5s"), to the nearest CD frame, in
// 44.1 kHz samples; none when it is no time of 0 to 10 seconds.
std::optional<int64_t> ParseGap(QString typed)
{
    typed = typed.trimmed();
    if (typed.endsWith(QLatin1Char('s')))
        typed.chop(1);
    // Trimmed a second time because taking the "s" off "2.5 s" leaves a blank behind.
    typed = typed.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double seconds = typed.toDouble(&ok);
    if (!ok || !(seconds >= 0) || seconds > static_cast<double>(kMaxGapSamples) / kCdRate)
        return std::nullopt;
    // Gaps are kept in whole CD frames. "1,5s" is 112.5 frames, which rounds to 113, and the cell
    // still shows "1.5 s".
    return std::llround(seconds * 75) * kFrameSamples;
}

} // namespace

AudioCdPage::AudioCdPage(QWidget* parent, QWidget* nextInFocus, double scale)
    : Page(parent), nextInFocus_(nextInFocus), scale_(scale), reader_(std::make_unique<AudioCdWorker>()),
      composer_(std::make_unique<AudioCdWorker>())
{
    setObjectName(QStringLiteral("audioCdTab"));
    folderDialog_.Title = "Folder for the Audio CD";
}

AudioCdPage::~AudioCdPage()
{
    // Compose takes its files away when stopped: nothing half made is left.
    stopCompose_ = true;
    // The workers go here, in the body, while the page's other members still exist: their jobs
    // capture this. The stop flag is set first so that a running compose sees it.
    composer_.reset();
    reader_.reset();
}

// Empty because Bind makes this page's controls itself, in Qt layouts. The list is static since a
// reference to it is returned.
const std::vector<ControlRow>& AudioCdPage::Rows() const
{
    static const std::vector<ControlRow> none;
    return none;
}

// Ties the folder to its settings field in both directions. Either may be used before the page is
// built: the folder then waits in folder_ until Bind puts it into the edit. The bindings hold a
// plain pointer to the page and must not outlive it.
void AudioCdPage::AddBindings(std::vector<FieldBinding>& b) const
{
    // The binding sets the folder of this page, which is never const itself.
    AudioCdPage* page = const_cast<AudioCdPage*>(this);
    b.push_back({FieldOf(&JobSettings::audioCdFolder), [page](JobSettings& s) { s.audioCdFolder = page->Folder(); },
                 [page](const JobSettings& s) {
                     page->SetFolder(s.audioCdFolder);
                     return true;
                 }});
}

void AudioCdPage::showEvent(QShowEvent* event)
{
    EnsureBuilt();
    QWidget::showEvent(event);
}

// Called from showEvent and from TakeAdded, so it must do nothing the second time. The widgets
// have to exist before Fill, which puts in whatever album_ and rows_ already hold. A child that
// Bind hid on purpose, as it does composeBar, carries the explicit show/hide mark and stays
// hidden.
void AudioCdPage::EnsureBuilt()
{
    if (Built())
        return;
    Build(scale_);
    // Made while the page may already show: they show as its own would.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
    // Places the new children at once instead of waiting for the event loop to do the layout.
    layout()->activate();
    // Made after the pane: Tab goes through this page before it, as on the others.
    QWidget::setTabOrder(folderButton, nextInFocus_);
    Fill();
    // The decoders are opened now, on the reader's thread (the first file
    // read would open them anyway), so that where they cannot be the page
    // says so at once. A run that never comes here does not load them.
    reader_->Post([this](const std::atomic<bool>&) {
        const std::string problem = LoadAudioCore();
        if (!problem.empty())
            Later([this, problem] { AudioCoreMissing(problem); });
    });
}

// Reached only from the job that EnsureBuilt posts, so statusLabel exists. As long as coreProblem_
// is set, ShowChecks puts its fixed line before any album note; the tooltip holds the full reason.
void AudioCdPage::AudioCoreMissing(const std::string& problem)
{
    coreProblem_ = problem;
    statusLabel->setToolTip(Utf8(problem));
    ShowChecks();
    ShowMessage(problem);
}

// Lays out column 0 as disc text, track table and folder row, with the buttons beside them in
// column 1 and the status line below both. The signals are connected last, after the starting
// folder is set, and the remaining values come from Fill.
void AudioCdPage::Bind()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    // The disc's text, in two rows: title and performer; songwriter,
    // composer and catalogue number.
    auto* album = new QGridLayout;
    album->setHorizontalSpacing(4);
    album->setVerticalSpacing(3);
    // Each field takes a label column and an edit column, and span widens the edit. Title spans
    // three columns so that it ends where Composer does in the row below, which puts Performer
    // right above Catalogue. The buddy makes the letter after "&" move the focus into the edit.
    auto field = [&](QLineEdit*& edit, const char* name, const char* caption, int row, int column, int span) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        label->setBuddy(edit);
        album->addWidget(label, row, column);
        album->addWidget(edit, row, column + 1, 1, span);
    };
    field(albumTitleEdit, "albumTitleEdit", "Tit&le", 0, 0, 3);
    field(albumPerformerEdit, "albumPerformerEdit", "Perfor&mer", 0, 4, 1);
    field(albumSongwriterEdit, "albumSongwriterEdit", "Son&gwriter", 1, 0, 1);
    field(albumComposerEdit, "albumComposerEdit", "Composer", 1, 2, 1);
    field(catalogEdit, "catalogEdit", "Catalogue", 1, 4, 1);
    album->setColumnStretch(1, 2);
    album->setColumnStretch(3, 2);
    album->setColumnStretch(5, 2);
    catalogEdit->setToolTip(QStringLiteral("The disc's catalogue number (UPC/EAN): 13 digits"));
    catalogEdit->setMaxLength(20); // 13 digits and a few blanks or hyphens
    grid->addLayout(album, 0, 0);

    auto* table = new AudioCdTable(this);
    trackTable = table;
    trackTable->setObjectName(QStringLiteral("trackTable"));
    trackTable->setColumnCount(Columns);
    trackTable->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Title"), QStringLiteral("Performer"),
                                           QStringLiteral("Songwriter"), QStringLiteral("Composer"),
                                           QStringLiteral("Length"), QStringLiteral("Gap before"),
                                           QStringLiteral("ISRC"), QStringLiteral("Checks")});
    trackTable->setAccessibleName(QStringLiteral("Tracks"));
    trackTable->setToolTip(QStringLiteral("Drop music files or folders here. Alt+Up and Alt+Down move a track."));
    grid->addWidget(trackTable, 1, 0);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    // The member pointer is captured by value because the connection outlives this call; b and
    // name belong to the call alone and must not be used in the slot.
    auto button = [&](QPushButton*& b, const char* name, const char* caption, void (AudioCdPage::*click)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, click] { Guarded([&] { (this->*click)(); }); });
    };
    button(openButton, "openButton", "Ope&n…", &AudioCdPage::OpenCompilation);
    button(saveButton, "saveButton", "Sa&ve…", &AudioCdPage::SaveCompilation);
    button(addFilesButton, "addFilesButton", "Add &Files…", &AudioCdPage::AddFiles);
    button(removeButton, "removeButton", "R&emove", &AudioCdPage::RemoveTracks);
    button(moveUpButton, "moveUpButton", "Move Up", &AudioCdPage::MoveTrackUp);
    button(moveDownButton, "moveDownButton", "Move Down", &AudioCdPage::MoveTrackDown);
    // The letters of their words are the tabs' and the buttons' above; in
    // the table, Alt+Up and Alt+Down move the track in hand.
    moveUpButton->setToolTip(QStringLiteral("Alt+Up in the track table"));
    moveDownButton->setToolTip(QStringLiteral("Alt+Down in the track table"));
    // The stretch pushes Stop and Write CD to the bottom, away from the buttons that change the
    // list.
    buttons->addStretch(1);
    button(stopButton, "stopButton", "Sto&p", &AudioCdPage::StopPressed);
    button(writeCdButton, "writeCdButton", "Wr&ite CD", &AudioCdPage::StartWriteCd);
    grid->addLayout(buttons, 0, 1, 3, 1);

    auto* bottom = new QHBoxLayout;
    auto* folderLabel = new QLabel(QStringLiteral("Folder"), this);
    folderEdit = new QLineEdit(this);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    folderEdit->setPlaceholderText(FromLocal8Bit(DefaultFolder()));
    folderEdit->setText(FromLocal8Bit(folder_));
    folderEdit->setToolTip(QStringLiteral("Where audio.wav and audio.toc are composed; empty: a folder of their own "
                                          "in the cache, removed after the write"));
    folderLabel->setBuddy(folderEdit);
    folderButton = new QPushButton(QStringLiteral("…"), this);
    folderButton->setObjectName(QStringLiteral("folderButton"));
    folderButton->setAccessibleName(QStringLiteral("Choose folder"));
    folderButton->setFixedWidth(24);
    connect(folderButton, &QPushButton::clicked, this, [this] { Guarded([this] { PickFolder(); }); });
    discTimeBar = new QProgressBar(this);
    discTimeBar->setObjectName(QStringLiteral("discTimeBar"));
    discTimeBar->setAccessibleName(QStringLiteral("Disc time"));
    // The scale ends at 80 minutes whatever disc is in the writer; ShowChecks caps the value there
    // and lets the text say the rest.
    discTimeBar->setRange(0, static_cast<int>(k80MinuteFrames));
    composeBar = new QProgressBar(this);
    composeBar->setObjectName(QStringLiteral("composeBar"));
    composeBar->setAccessibleName(QStringLiteral("Composing"));
    composeBar->setRange(0, 100);
    // Takes the place of discTimeBar while composing; ShowBusy shows one or the other.
    composeBar->hide();
    bottom->addWidget(folderLabel);
    bottom->addWidget(folderEdit, 3);
    bottom->addWidget(folderButton);
    bottom->addWidget(discTimeBar, 2);
    bottom->addWidget(composeBar, 2);
    grid->addLayout(bottom, 2, 0);

    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setWordWrap(false);
    grid->addWidget(statusLabel, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);

    QHeaderView* header = trackTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    trackTable->verticalHeader()->hide();
    trackTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    trackTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    trackTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // ShowBusy sets these triggers again whenever nothing is being composed, so a change here has
    // to be made there too.
    trackTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Widths follow the font: with digits 8 pixels wide, the gap column gets 8 * 8 + 10 = 74
    // pixels. Checks is not listed because the last section stretches.
    for (auto [column, digits] : {std::pair{NumberColumn, 3}, {TitleColumn, 16}, {PerformerColumn, 11},
                                  {SongwriterColumn, 11}, {ComposerColumn, 11}, {LengthColumn, 6}, {GapColumn, 8},
                                  {IsrcColumn, 14}})
        trackTable->setColumnWidth(column, digit * digits + 10);

    table->onMove = [this](int by) { Move(by); };
    table->onDrop = [this](const std::vector<std::string>& paths) { AddPaths(paths); };
    table->onDelete = [this] { RemoveTracks(); };
    // itemChanged also comes when the code sets a cell. Without the test of filling_, filling the
    // table would pass its own texts to TrackEdited as if the user had typed them.
    connect(trackTable, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_)
            TrackEdited(item->row(), item->column());
    });
    // Each edit is paired with the album field it writes, so one slot serves all four. Text equal
    // to the stored one is no change and must not mark the compilation as modified. The catalogue
    // number is not among them, since it can be checked only when complete.
    for (auto [edit, text] : {std::pair{albumTitleEdit, &AlbumPlan::title}, {albumPerformerEdit, &AlbumPlan::performer},
                              {albumSongwriterEdit, &AlbumPlan::songwriter}, {albumComposerEdit, &AlbumPlan::composer}})
        // Text changed, not only typed: a screen reader or dictation puts
        // its text in through the accessibility layer, as setText does.
        connect(edit, &QLineEdit::textChanged, this, [this, text = text](const QString& typed) {
            if (filling_ || album_.*text == typed.toStdString())
                return;
            album_.*text = typed.toStdString();
            Changed();
            ShowChecks();
        });
    // Checked at the end of the edit: a half-typed number would be refused at every key.
    connect(catalogEdit, &QLineEdit::editingFinished, this, [this] { Guarded([this] { CatalogEdited(); }); });
    connect(folderEdit, &QLineEdit::textChanged, this, [this](const QString& text) { folder_ = ToLocal8Bit(text); });
}

// --- The tracks ---------------------------------------------------------

AlbumPlan AudioCdPage::Plan() const
{
    AlbumPlan plan = album_;
    plan.tracks.clear();
    for (const Row& r : rows_)
        plan.tracks.push_back(r.plan);
    return plan;
}

// The probes go in the order of the rows, so that probe i belongs to track i of Plan(). A negative
// discFrames_ is passed on as 0; ShowChecks names the disc's room only for a value above 0.
PlanChecks AudioCdPage::Checks() const
{
    std::vector<ProbeResult> probes;
    for (const Row& r : rows_)
        probes.push_back(r.probe);
    return CheckPlan(Plan(), probes, std::max<int64_t>(discFrames_, 0));
}

void AudioCdPage::SetDiscCapacity(int64_t frames)
{
    discFrames_ = frames;
    if (Built())
        ShowChecks();
}

// Counts the read in probing_ here and leaves the lowering to TakeAdded. The job works on its own
// copy of the paths and fills an Added, so it needs nothing of the page until Later. Once stop is
// set it ends and hands nothing over.
void AudioCdPage::AddPaths(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    ++probing_;
    ShowBusy();
    reader_->Post([this, paths](const std::atomic<bool>& stop) {
        Added added;
        const ExpandedPaths expanded = ExpandPaths(paths);
        added.skipped = expanded.skipped;
        std::vector<ProbeResult> probes;
        for (const std::string& file : expanded.files) {
            if (stop)
                return;
            probes.push_back(ProbeFile(file));
        }
        // The order is settled before the plan is made, because the loop below pairs
        // plan.tracks[i] with probes[i]; sorting afterwards would give tracks the lengths of other
        // files.
        OrderForCd(probes);
        const AlbumPlan plan = PlanFromProbes(probes);
        added.album.title = plan.title;
        added.album.performer = plan.performer;
        for (size_t i = 0; i < probes.size(); ++i) {
            Row row{plan.tracks[i], probes[i]};
            // Files added later follow the tracks already there.
            row.plan.gapSamples = kDefaultGapSamples;
            added.rows.push_back(std::move(row));
        }
        Later([this, added] { TakeAdded(added); });
    });
}

// The choice is made now, not when the sheet has been read. A read still under way counts as
// content, because a compilation replaces the rows: of two sheets given at once to an empty page,
// the first becomes the compilation and the second adds its tracks.
void AudioCdPage::AddCueSheet(const std::string& path)
{
    // Into an empty page it comes as the compilation, which it then is.
    ReadSheet(path, rows_.empty() && probing_ == 0 && !modified_ && compilationFile_.empty());
}
// Replaces what is on the page without a question, so callers ask through MayDiscard first.
void AudioCdPage::LoadCompilation(const std::string& path) { ReadSheet(path, true); }

// A sheet that cannot be read still goes to TakeAdded, with the reason in notes and failed set;
// otherwise probing_ would stay raised and the page would go on saying that it reads.
void AudioCdPage::ReadSheet(const std::string& path, bool compilation)
{
    ++probing_;
    ShowBusy();
    reader_->Post([this, path, compilation](const std::atomic<bool>& stop) {
        Added added;
        // The path doubles as the mark: when it is not empty, TakeAdded replaces the page's
        // content instead of adding to it.
        if (compilation)
            added.compilation = path;
        try {
            const CueAlbum cue = ReadCueSheet(path);
            added.album = cue.plan;
            added.album.tracks.clear();
            added.notes = cue.notes;
            std::map<std::string, ProbeResult> probed;
            for (const TrackPlan& track : cue.plan.tracks) {
                if (stop)
                    return;
                // A sheet may cut many tracks out of one file. With twelve tracks in one file, the
                // file is probed once and the result used twelve times.
                if (!probed.count(track.path))
                    probed[track.path] = ProbeFile(track.path);
                added.rows.push_back({track, probed[track.path]});
            }
        } catch (const Error& e) {
            added.notes.push_back(e.what());
            added.failed = true;
        }
        Later([this, added] { TakeAdded(added); });
    });
}

// Takes over what a read found, for files and sheets alike. The data is changed first and the
// widgets follow through Fill, so the page need not have been shown before.
void AudioCdPage::TakeAdded(const Added& added)
{
    // Lowered first, since ShowChecks ends in ShowBusy, which would otherwise write "Reading the
    // files…" again. With two reads waiting, the text stays until the second is in.
    --probing_;
    if (!added.compilation.empty()) {
        // A sheet that failed leaves the rows, the file name and the modified mark as they were.
        if (added.failed) {
            ShowChecks();
            ShowMessage(added.notes.empty() ? "Cannot open " + added.compilation : added.notes.front());
            return;
        }
        rows_ = added.rows;
        album_ = added.album;
        // writtenFile_ is left alone: saving over a sheet that was only opened therefore still
        // asks first.
        compilationFile_ = added.compilation;
        modified_ = false;
    } else {
        // The disc's text comes with the first files of an empty page.
        if (rows_.empty() && album_.title.empty() && album_.performer.empty() && album_.songwriter.empty() &&
            album_.composer.empty() && album_.catalog.empty())
            album_ = added.album;
        // A read that found nothing to add does not count as a change.
        if (!added.rows.empty()) {
            rows_.insert(rows_.end(), added.rows.begin(), added.rows.end());
            Changed();
        }
    }
    EnsureBuilt();
    Fill();
    // Notes and skipped files go into one message, shown after the table is filled, so the user
    // answers one box and sees the result behind it.
    std::vector<std::string> lines = added.notes;
    if (!added.skipped.empty()) {
        lines.push_back("Not added (only regular files can go on the CD):");
        for (const SkippedPath& s : added.skipped)
            lines.push_back(s.path + ": " + s.reason);
    }
    if (!lines.empty()) {
        std::string text;
        for (const std::string& l : lines)
            text += (text.empty() ? "" : "\n") + l;
        ShowMessage(text);
    }
}

// Redraws every field and cell from album_ and rows_. All cells are replaced, so a
// QTableWidgetItem pointer taken before this call must not be used after it. filling_ keeps the
// signals from being taken for edits.
void AudioCdPage::Fill()
{
    if (!Built())
        return;
    filling_ = true;
    albumTitleEdit->setText(Utf8(album_.title));
    albumPerformerEdit->setText(Utf8(album_.performer));
    albumSongwriterEdit->setText(Utf8(album_.songwriter));
    albumComposerEdit->setText(Utf8(album_.composer));
    catalogEdit->setText(Utf8(album_.catalog));
    trackTable->setRowCount(static_cast<int>(rows_.size()));
    // The flags are set before the item joins the table, which owns it from then on and deletes
    // the one it replaces.
    auto cell = [&](int row, int column, const QString& text, bool editable) {
        auto* item = new QTableWidgetItem(text);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (editable)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        trackTable->setItem(row, column, item);
    };
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        const int row = static_cast<int>(i);
        cell(row, NumberColumn, QString::number(row + 1), false);
        cell(row, TitleColumn, Utf8(r.plan.title), true);
        cell(row, PerformerColumn, Utf8(r.plan.performer), true);
        cell(row, SongwriterColumn, Utf8(r.plan.songwriter), true);
        cell(row, ComposerColumn, Utf8(r.plan.composer), true);
        // A file that cannot be decoded has no known length and shows "?".
        cell(row, LengthColumn, r.probe.decodable ? Duration(TrackCdSamples(r.plan, r.probe)) : QStringLiteral("?"),
             false);
        // cdrdao puts its own 2 s before the first track, which is not ours to change.
        cell(row, GapColumn, i == 0 ? GapText(2 * kCdRate) : GapCellText(r.plan), i > 0);
        if (i == 0)
            trackTable->item(row, GapColumn)->setToolTip(QStringLiteral("cdrdao's own 2 s before the first track"));
        else if (r.plan.audioPregapFrames > 0)
            trackTable->item(row, GapColumn)
                ->setToolTip(QStringLiteral("The rip's own audio before the track; a gap typed here comes as "
                                            "silence before it"));
        cell(row, IsrcColumn, Utf8(r.plan.isrc), true);
        // Made empty here, for ShowChecks to find and fill.
        cell(row, ChecksColumn, QString(), false);
        trackTable->item(row, TitleColumn)->setToolTip(FromLocal8Bit(r.plan.path));
    }
    // Lowered before ShowChecks, which raises and lowers the same flag: it is a plain bool, not a
    // count.
    filling_ = false;
    ShowChecks();
}

// Runs the checks afresh and shows them in the Checks column, the time bar and the status line. It
// does not touch the cells the user edits, so an edit calls it without the cost of Fill.
void AudioCdPage::ShowChecks()
{
    if (!Built())
        return;
    const PlanChecks checks = Checks();
    std::vector<QString> notes(rows_.size());
    QString album;
    for (const TrackCheck& c : checks.tracks) {
        // A note whose track number is not a row is about the whole disc: with three rows, 0 to 2
        // go to their cells and anything higher to the status line. Several notes for one place
        // are joined with "; ".
        QString& into = c.track < notes.size() ? notes[c.track] : album;
        into += (into.isEmpty() ? QString() : QStringLiteral("; ")) + Utf8(c.note);
    }
    filling_ = true;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (QTableWidgetItem* item = trackTable->item(static_cast<int>(i), ChecksColumn)) {
            item->setText(notes[i]);
            item->setToolTip(notes[i]);
        }
    }
    filling_ = false;

    // The disc holds cdrdao's 2 s before track 1 too.
    const int64_t onDisc = rows_.empty() ? 0 : checks.totalFrames + kFirstPregapFrames;
    // QProgressBar ignores a value above its range, so an overlong plan would leave the bar where
    // it was before.
    discTimeBar->setValue(static_cast<int>(std::min(onDisc, k80MinuteFrames)));
    const QString time = Duration(onDisc * kFrameSamples);
    QString text = time + QStringLiteral(" of 74 min");
    if (discFrames_ > 0)
        text = time + QStringLiteral(" of the disc's ") + Room(discFrames_);
    // The disc really in the writer comes first, then the 80 and 74 minute limits; over80 is
    // tested before over74 so that the stronger message wins.
    if (checks.overCapacity)
        text = time + QStringLiteral(": more than the disc in the writer holds (") + Room(discFrames_) +
               QLatin1Char(')');
    else if (checks.over80)
        text = time + QStringLiteral(": over 80 min, does not fit a CD");
    else if (checks.over74)
        text = time + QStringLiteral(": over 74 min, needs an 80 min disc");
    discTimeBar->setFormat(text);
    discTimeBar->setToolTip(text);
    discTimeBar->setAccessibleDescription(text);
    // The missing decoders outrank the notes. While composing or writing, the line is left as it
    // is, unless the decoders are missing.
    if (!coreProblem_.empty())
        statusLabel->setText(QStringLiteral("The decoders cannot be loaded: music files cannot be read or composed."));
    else if (!composing_ && !writing_)
        statusLabel->setText(album.isEmpty() ? QString() : QStringLiteral("Album: ") + album);
    // Last, because ShowBusy may replace the status text while files are still being read.
    ShowBusy();
}

// Sets what can be used from composing_, writing_ and probing_, so it has to be called after any
// of them changes. Composing locks the inputs; reading files only changes the status text.
void AudioCdPage::ShowBusy()
{
    if (!Built())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{openButton, addFilesButton, removeButton, moveUpButton, moveDownButton,
                                                      folderEdit, folderButton, albumTitleEdit, albumPerformerEdit,
                                                      albumSongwriterEdit, albumComposerEdit, catalogEdit})
        w->setEnabled(!composing_);
    // Only editing is switched off, so the table can still be scrolled and its rows selected.
    trackTable->setEditTriggers(composing_ ? QAbstractItemView::NoEditTriggers
                                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed);
    writeCdButton->setEnabled(!composing_ && !writing_);
    stopButton->setEnabled(composing_);
    discTimeBar->setVisible(!composing_);
    composeBar->setVisible(composing_);
    if (probing_ > 0 && !composing_)
        statusLabel->setText(QStringLiteral("Reading the files…"));
}

// Takes one edited cell into the plan. Text is stored as typed; a gap or an ISRC is parsed first
// and the cell rewritten in its standard form. A refused value returns before Changed and leaves
// the plan untouched.
void AudioCdPage::TrackEdited(int row, int column)
{
    if (row < 0 || static_cast<size_t>(row) >= rows_.size())
        return;
    TrackPlan& track = rows_[static_cast<size_t>(row)].plan;
    QTableWidgetItem* item = trackTable->item(row, column);
    const QString typed = item->text();
    const std::string text = typed.toStdString();
    const std::string name = "Track " + std::to_string(row + 1);
    switch (column) {
    case TitleColumn: track.title = text; break;
    case PerformerColumn: track.performer = text; break;
    case SongwriterColumn: track.songwriter = text; break;
    case ComposerColumn: track.composer = text; break;
    case GapColumn: {
        // What is typed is the silence alone: in a cell reading "2 s + 3 s of the rip", typing "4"
        // gives "4 s + 3 s of the rip". An empty cell is refused; "0" takes the silence away.
        const std::optional<int64_t> gap = ParseGap(typed);
        if (!gap)
            return Refuse(item, GapCellText(track),
                          name + ", Gap before: \"" + text + "\" is not a time of 0 to 10 seconds.");
        track.gapSamples = *gap;
        SetCellText(item, GapCellText(track));
        break;
    }
    case IsrcColumn: {
        const std::string isrc = CleanIsrc(text);
        // CleanIsrc gives an empty string for a bad code, so the typed text tells the cases apart:
        // blank clears the ISRC, anything else is refused.
        if (isrc.empty() && !typed.trimmed().isEmpty())
            return Refuse(item, Utf8(track.isrc),
                          name + ", ISRC: \"" + text +
                              "\" is not valid. An ISRC has 12 characters: two letters (the country), three letters "
                              "or digits (the owner), two digits (the year) and five digits.");
        track.isrc = isrc;
        SetCellText(item, Utf8(isrc));
        break;
    }
    // The other columns have no field in the plan; leaving here keeps them from marking the
    // compilation as changed.
    default: return;
    }
    Changed();
    ShowChecks();
}

void AudioCdPage::SetCellText(QTableWidgetItem* item, const QString& text)
{
    filling_ = true;
    item->setText(text);
    filling_ = false;
}

// item may be null, as from CatalogEdited, which restores its own field. The reason is copied into
// the lambda because it runs after the caller's string is gone.
void AudioCdPage::Refuse(QTableWidgetItem* item, const QString& was, const std::string& why)
{
    if (item)
        SetCellText(item, was);
    // Told once the edit has ended: a message box now would take the
    // editor's focus in the middle of its commit.
    Later([why] { Guarded([&] { ShowMessage(why); }); });
}

// A catalogue number put in without the focus leaving the field (through
// the accessibility layer) is taken, and checked, before it is used.
void AudioCdPage::TakeTypedCatalog()
{
    // A number that is refused is set back to the stored one, so the caller goes on with the last
    // good number.
    if (Built() && catalogEdit->text() != Utf8(album_.catalog))
        CatalogEdited();
}

// The field ends up holding either the cleaned number or the stored one. setText does not send
// editingFinished, so putting the text back does not lead here again.
void AudioCdPage::CatalogEdited()
{
    const QString typed = catalogEdit->text();
    const std::string catalog = CleanCatalog(typed.toStdString());
    if (catalog.empty() && !typed.trimmed().isEmpty()) {
        catalogEdit->setText(Utf8(album_.catalog));
        Refuse(nullptr, QString(),
               "Disc, Catalogue number: \"" + typed.toStdString() + "\" is not valid: it has 13 digits.");
        return;
    }
    // The edit also finishes when the focus merely passes through; only a different number is a
    // change.
    if (album_.catalog != catalog)
        Changed();
    album_.catalog = catalog;
    catalogEdit->setText(Utf8(catalog));
    ShowChecks();
}

// Swaps the current track with the one by rows away; other selected rows stay put. Plan and probe
// move together as one Row. A track that reaches the top shows cdrdao's 2 s there, but keeps its
// own gap for when it moves down again.
void AudioCdPage::Move(int by)
{
    if (composing_ || !trackTable)
        return;
    const int from = trackTable->currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= static_cast<int>(rows_.size()))
        return;
    std::swap(rows_[static_cast<size_t>(from)], rows_[static_cast<size_t>(to)]);
    Changed();
    Fill();
    // The selection follows the track, so that pressing Alt+Up again moves the same one.
    trackTable->setCurrentCell(to, trackTable->currentColumn() < 0 ? TitleColumn : trackTable->currentColumn());
    trackTable->selectRow(to);
}

// --- Buttons -------------------------------------------------------------

void AudioCdPage::AddFiles()
{
    // Only an empty directory is filled in; one already set is kept.
    if (openDialog_.Directory.empty())
        openDialog_.Directory = ToLocal8Bit(QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    if (openDialog_.Execute())
        AddPaths(openDialog_.Files);
}

void AudioCdPage::RemoveTracks()
{
    if (composing_ || !trackTable)
        return;
    // Highest row first, so that an erase does not shift the rows still to go: for rows 1 and 3, 3
    // is erased before 1.
    std::set<int, std::greater<int>> doomed;
    for (const QModelIndex& index : trackTable->selectionModel()->selectedRows())
        doomed.insert(index.row());
    if (doomed.empty() && trackTable->currentRow() >= 0)
        doomed.insert(trackTable->currentRow());
    if (doomed.empty())
        return;
    // The last of the descending set is the lowest row removed. The selection goes to what moved
    // up into its place, or to the last row: taking rows 3 and 4 out of five gives min(3, 2), row
    // 2.
    const int next = *doomed.rbegin();
    for (int row : doomed)
        rows_.erase(rows_.begin() + row);
    Changed();
    Fill();
    if (!rows_.empty())
        trackTable->selectRow(std::min(next, static_cast<int>(rows_.size()) - 1));
}

void AudioCdPage::MoveTrackUp() { Move(-1); }
void AudioCdPage::MoveTrackDown() { Move(1); }

// Works before the page is built, when there is no edit yet; Bind then shows folder_.
void AudioCdPage::SetFolder(const std::string& folder)
{
    folder_ = folder;
    if (folderEdit)
        folderEdit->setText(FromLocal8Bit(folder));
}

// Serves here as the edit's placeholder and the picker's starting point; folder_ itself stays
// empty when the user has chosen none.
std::string AudioCdPage::DefaultFolder()
{
    return ComposeCacheDir();
}

void AudioCdPage::PickFolder()
{
    folderDialog_.Directory = folder_.empty() ? DefaultFolder() : folder_;
    if (!folderDialog_.Execute())
        return;
    // Refused before SetFolder, so the earlier folder stays in use. The dialog's directory is set
    // afresh at the next call, so the refused name does not come back.
    if (folderDialog_.Directory.find_first_of("\r\n") != std::string::npos) {
        ShowMessage("A folder whose name holds a line break cannot be kept: " + folderDialog_.Directory);
        return;
    }
    SetFolder(folderDialog_.Directory);
}

} // namespace qm
