#include "ui/program_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <utility>

#include "settings/program_paths.h"
#include "settings/settings_store.h"
#include "settings/utf8_path.h"

namespace tovel::ui {

using settings::Settings;

namespace {

// Eleven units taller than the template: the game page's note moved below
// the buttons to give "Play to win" its row.
constexpr DialogRect kDialogSize{0, 0, 215, 207};

// The font's base units as the dialog-unit system defines them: the
// rounded average width of the 52 Latin letters, and the line height.
DialogUnitBase BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnitBase{(letters / 26 + 1) / 2, metrics.height()};
}

// The template's check boxes were laid out for a 13-pixel check mark; where
// the style draws a taller one, a box that short would cut its lower edge
// off, so it grows to the mark's height about its own centre line.
void FitCheckMark(QCheckBox& box) {
    const int mark = box.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &box);
    const int grow = mark - box.height();
    if (grow > 0) box.setGeometry(box.x(), box.y() - grow / 2, box.width(), mark);
}

// The template puts a group's first control just below the frame's top
// line, as a frame whose line runs through the middle of its title leaves
// room for. The style's own frame starts below the whole title and would
// run through those controls; this one is drawn the template's way.
void FrameThroughTitle(QGroupBox& group) {
    const int half = QFontMetrics(group.font()).height() / 2;
    group.setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: %1px; }"
                                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; }")
                            .arg(half));
}

template <typename Widget>
Widget* Place(Widget* widget, const char* name, const DialogRect& units, DialogUnitBase base) {
    const DialogRect px = DialogUnitsToPixels(units, base);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(px.x, px.y, px.width, px.height);
    return widget;
}

}  // namespace

std::string ChooseSoundFileWithDialog(QWidget* parent) {
    QFileDialog dialog(parent, QString(), QString(), QString());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.selectFile(QStringLiteral("*.wav"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QFileInfo(dialog.selectedFiles().front()).absoluteFilePath().toStdString();
}

CProgramOptions::CProgramOptions(const Settings& shown, SoundPlayer& player, bool trayAvailable,
                                 SoundFileChooser chooser, QWidget* parent)
    : QDialog(parent),
      shown_(shown),
      chosen_(shown),
      player_(player),
      chooser_(std::move(chooser)),
      trayAvailable_(trayAvailable) {
    BuildControls();
    ShowValues(DialogValuesFrom(shown_));
}

void CProgramOptions::BuildControls() {
    setWindowTitle(QStringLiteral("Program options"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    const DialogUnitBase base = BaseUnitsOf(font);
    const DialogRect size = DialogUnitsToPixels(kDialogSize, base);
    setFixedSize(size.width, size.height);

    // Group boxes first, so that the controls drawn over them stay on top.
    Place(new QGroupBox(QStringLiteral("General"), this), "generalGroup", {7, 7, 83, 43}, base);
    Place(new QGroupBox(QStringLiteral("Auto play"), this), "autoPlayGroup", {93, 7, 112, 43}, base);
    Place(new QGroupBox(QStringLiteral("Sound"), this), "soundGroup", {7, 52, 198, 39}, base);
    speedGroup_ = Place(new QGroupBox(this), "speedGroup", {7, 95, 198, 28}, base);
    Place(new QGroupBox(QStringLiteral("Badge options"), this), "badgeGroup", {7, 129, 198, 40}, base);
    for (QGroupBox* group : findChildren<QGroupBox*>()) FrameThroughTitle(*group);

    alwaysOnTop_ = Place(new QCheckBox(QStringLiteral("Always on top"), this), "alwaysOnTop", {13, 16, 66, 10}, base);
    alwaysHint_ = Place(new QCheckBox(QStringLiteral("Always hint"), this), "alwaysHint", {13, 27, 66, 10}, base);
    minimizeToTray_ =
        Place(new QCheckBox(QStringLiteral("Minimize to tray"), this), "minimizeToTray", {13, 38, 71, 8}, base);
    alwaysPlayAgain_ =
        Place(new QCheckBox(QStringLiteral("Always play again"), this), "alwaysPlayAgain", {99, 18, 79, 10}, base);
    Place(new QLabel(QStringLiteral("Play Time"), this), "playTimeLabel", {100, 33, 33, 10}, base);
    // The template's 60 units of height include the dropped-down list; the
    // closed box keeps its natural height.
    playTime_ = Place(new QComboBox(this), "playTime", {139, 31, 57, 60}, base);
    for (const char* entry : kPlayTimeEntries) playTime_->addItem(QString::fromLatin1(entry));
    playTime_->resize(playTime_->width(), playTime_->sizeHint().height());

    playSoundOnStart_ = Place(new QCheckBox(QStringLiteral("Play sound on startup"), this), "playSoundOnStart",
                              {18, 61, 88, 10}, base);
    soundFile_ = Place(new QLineEdit(this), "soundFile", {17, 74, 138, 12}, base);
    test_ = Place(new QToolButton(this), "testSound", {162, 74, 15, 13}, base);
    test_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    test_->setIconSize(QSize(16, 16));
    test_->setToolTip(QStringLiteral("Play the sound"));
    browse_ = Place(new QToolButton(this), "browseSound", {182, 74, 15, 13}, base);
    browse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse_->setIconSize(QSize(16, 16));
    browse_->setToolTip(QStringLiteral("Choose a sound file"));

    speed_ = Place(new QSlider(Qt::Horizontal, this), "speed", {37, 104, 140, 14}, base);
    speed_->setRange(kSpeedMin, kSpeedMax);
    speed_->setTickInterval(1);
    speed_->setTickPosition(QSlider::TicksBothSides);
    speed_->setPageStep(1);
    Place(new QLabel(QStringLiteral("fast"), this), "fastLabel", {21, 108, 14, 8}, base);
    Place(new QLabel(QStringLiteral("slow"), this), "slowLabel", {177, 108, 14, 8}, base);

    meldNow_ = Place(new QCheckBox(QStringLiteral("Meld now"), this), "meldNow", {145, 135, 32, 10}, base);
    meldNow_->hide();
    Place(new QCheckBox(QStringLiteral("Meld Canastas immediately"), this), "meldCanastasImmediately",
          {108, 135, 26, 10}, base)
        ->hide();
    naturalCanasta_ = Place(new QCheckBox(QStringLiteral("Play for natural Canastas ( no wilds )"), this),
                            "naturalCanasta", {17, 149, 158, 10}, base);
    // The game's page is a setting of the game's section, as natural
    // canastas are; its field takes the row of the two hidden boxes, and
    // the reason an address is refused the row below the last box.
    Place(new QLabel(QStringLiteral("Game page"), this), "gameAddressLabel", {17, 137, 40, 8}, base);
    gameAddress_ = Place(new QLineEdit(this), "gameAddress", {58, 135, 140, 12}, base);
    gameAddress_->setToolTip(QStringLiteral("The address Rooms > Web Canasta opens (http:// or https://)"));
    // The way of playing takes the badge group's last row; the note on the
    // game page, shown only for an address refused, goes below the buttons.
    playToWin_ = Place(new QCheckBox(QStringLiteral("Play to win"), this), "playToWin", {17, 159, 80, 10}, base);
    playToWin_->setToolTip(QStringLiteral("A stronger way of playing instead of the assistant's original rules"));
    gameAddressNote_ = Place(new QLabel(this), "gameAddressNote", {17, 193, 181, 8}, base);
    gameAddressNote_->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Beside "Play sound on startup": whether the sound file is there.
    soundNote_ = Place(new QLabel(this), "soundNote", {110, 62, 92, 8}, base);
    soundNote_->setStyleSheet(QStringLiteral("color: #b00000;"));

    for (QCheckBox* box : findChildren<QCheckBox*>()) FitCheckMark(*box);

    auto* ok = Place(new QPushButton(QStringLiteral("OK"), this), "ok", {23, 175, 50, 14}, base);
    ok->setDefault(true);
    auto* defaults = Place(new QPushButton(QStringLiteral("Default"), this), "defaults", {83, 175, 50, 14}, base);
    defaults->setAutoDefault(false);
    auto* cancel = Place(new QPushButton(QStringLiteral("Cancel"), this), "cancel", {143, 175, 50, 14}, base);
    cancel->setAutoDefault(false);

    connect(ok, &QPushButton::clicked, this, &CProgramOptions::accept);
    connect(defaults, &QPushButton::clicked, this, &CProgramOptions::RestoreDefaults);
    connect(cancel, &QPushButton::clicked, this, &CProgramOptions::reject);
    connect(alwaysPlayAgain_, &QCheckBox::clicked, this, &CProgramOptions::OnAlwaysPlayAgainClicked);
    connect(playTime_, &QComboBox::activated, this, &CProgramOptions::OnPlayTimeChosen);
    connect(playSoundOnStart_, &QCheckBox::clicked, this, &CProgramOptions::ApplyEnabling);
    connect(browse_, &QToolButton::clicked, this, &CProgramOptions::OnBrowse);
    connect(test_, &QToolButton::clicked, this, &CProgramOptions::OnTest);
    connect(speed_, &QSlider::valueChanged, this, &CProgramOptions::OnSpeedChanged);
    connect(soundFile_, &QLineEdit::textChanged, this, &CProgramOptions::CheckSound);
    connect(gameAddress_, &QLineEdit::textEdited, gameAddressNote_, &QLabel::clear);
}

Settings CProgramOptions::ControlValues() const {
    // Keys the dialog has no control for go back as they came.
    Settings values = shown_;
    values.playSpeed = speed_->value();
    values.alwaysHint = alwaysHint_->isChecked();
    values.minimizeToTray = minimizeToTray_->isChecked();
    values.alwaysOnTop = alwaysOnTop_->isChecked();
    values.alwaysPlayAgain = alwaysPlayAgain_->isChecked();
    values.playTime = playTime_->currentIndex();
    values.playSoundOnStart = playSoundOnStart_->isChecked();
    values.soundFile = soundFile_->text().toStdString();
    values.naturalCanasta = naturalCanasta_->isChecked();
    values.playstyle = playToWin_->isChecked() ? 2 : 1;
    values.meldImmediately = meldNow_->isChecked();
    values.gameAddress = TrimmedAddress(gameAddress_->text().toStdString());
    return values;
}

void CProgramOptions::ShowValues(const Settings& values) {
    speed_->setValue(values.playSpeed);
    OnSpeedChanged(speed_->value());  // setValue is silent when the position stays
    alwaysHint_->setChecked(values.alwaysHint);
    minimizeToTray_->setChecked(values.minimizeToTray);
    alwaysOnTop_->setChecked(values.alwaysOnTop);
    alwaysPlayAgain_->setChecked(values.alwaysPlayAgain);
    playTime_->setCurrentIndex(values.playTime);
    playSoundOnStart_->setChecked(values.playSoundOnStart);
    soundFile_->setText(QString::fromStdString(values.soundFile));
    naturalCanasta_->setChecked(values.naturalCanasta);
    playToWin_->setChecked(values.playstyle == 2);
    meldNow_->setChecked(values.meldImmediately);
    gameAddress_->setText(QString::fromStdString(values.gameAddress));
    gameAddressNote_->clear();
    ApplyEnabling();
}

void CProgramOptions::ApplyEnabling() {
    const Enabling enabling = EnablingFor(ControlValues(), trayAvailable_);
    soundFile_->setEnabled(enabling.soundControls);
    test_->setEnabled(enabling.soundControls);
    browse_->setEnabled(enabling.soundControls);
    playTime_->setEnabled(enabling.playTimeList);
    minimizeToTray_->setEnabled(enabling.minimizeToTray);
    minimizeToTray_->setToolTip(enabling.minimizeToTray ? QString() : QString::fromLatin1(kNoTrayTip));
    CheckSound();
}

SoundFileCheck CProgramOptions::CheckSound() {
    const SoundFileCheck check = CheckSoundFile(ControlValues(), settings::Utf8FromPath(settings::ProgramFolder()));
    soundNote_->setText(QString::fromStdString(check.problem));
    soundNote_->setToolTip(check.problem.empty() ? QString() : QString::fromStdString(check.file));
    return check;
}

void CProgramOptions::OnAlwaysPlayAgainClicked(bool ticked) {
    // A click flips the box: it was ticked before exactly when it is not now.
    Settings before = ControlValues();
    before.alwaysPlayAgain = !ticked;
    const Settings after = AfterAlwaysPlayAgainClicked(before, ticked);
    playTime_->setCurrentIndex(after.playTime);
    ApplyEnabling();
}

void CProgramOptions::OnPlayTimeChosen(int index) {
    const Settings after = AfterPlayTimeChosen(ControlValues(), index);
    alwaysPlayAgain_->setChecked(after.alwaysPlayAgain);
    ApplyEnabling();
}

void CProgramOptions::OnBrowse() {
    const std::string chosen = chooser_(this);
    if (!chosen.empty()) soundFile_->setText(QString::fromStdString(chosen));
}

void CProgramOptions::OnTest() {
    // Looked for afresh: the file may have gone since the name was typed.
    const SoundFileCheck check = CheckSound();
    if (check.Playable()) player_.Play(check.file);
}

void CProgramOptions::OnSpeedChanged(int position) {
    speedGroup_->setTitle(QString::fromStdString(SpeedCaption(position)));
}

void CProgramOptions::RestoreDefaults() { ShowValues(DefaultDialogValues()); }

void CProgramOptions::accept() {
    if (const std::string problem = GameAddressProblem(gameAddress_->text().toStdString()); !problem.empty()) {
        gameAddressNote_->setText(QString::fromStdString(problem));
        gameAddress_->setFocus();
        return;
    }
    chosen_ = ControlValues();
    QDialog::accept();
}

}  // namespace tovel::ui
