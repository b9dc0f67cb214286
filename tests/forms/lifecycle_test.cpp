// Forms as the game's code reaches them: a default instance loads when it is touched, Unload
// releases it so the next touch starts afresh, the loaded forms are listed in load order, and
// control arrays grow from element 0.
#include <QIcon>
#include <QMdiSubWindow>

#include "platform/forms/application.h"
#include "shell/form_helpers.h"
#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

std::vector<std::string> gEvents;

const vb::FormDesign kChild =
    vb::childForm("frmChild", "Child", 4000, 3000)
        .controls({
            vb::label("lblRow", 100, 100, 1500, 255, "Row").index(0).withTag("CHAR").fore(vb::vbRed).bold(),
            vb::button("cmdClose", 100, 1000, 1200, 375, "&Close"),
            vb::label("lblPlain", 2000, 100, 1500, 255, "no member names me"),
        });

class frmChildForm : public vb::Form {
public:
    frmChildForm() : vb::Form(kChild) {
        lblRow.Click = [this](vb::Integer Index) { gEvents.push_back("lblRow_Click " + std::to_string(Index)); };
        cmdClose.Click = [this] {
            vb::Unload(*this);
            // The form still answers until the handler returns.
            gEvents.push_back("after unload " + cmdClose.Caption());
        };
    }
    void Form_Load() override {
        gEvents.push_back("Form_Load visible=" + std::to_string(Visible()) +
                          " loaded=" + std::to_string(keldar::IsFormLoaded(this)));
        setTag("NEW");
        setWidth(5000);
        setTag("");
    }
    void Form_Resize() override {
        gEvents.push_back("Form_Resize tag=" + Tag() + " " + std::to_string(static_cast<int>(ScaleWidth())));
    }
    void Form_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override {
        gEvents.push_back("QueryUnload " + std::to_string(UnloadMode));
        if (refuse) Cancel = 1;
    }
    void Form_Unload(vb::Integer&) override { gEvents.push_back("Form_Unload"); }
    vb::ControlArray<vb::Label> lblRow{this, "lblRow"};
    vb::CommandButton cmdClose{this, "cmdClose"};
    bool refuse = false;
    int counter = 0;
};
vb::DefaultForm<frmChildForm> frmChild;

const vb::FormDesign kDialog = vb::form("frmDialog", "Dialog", 3000, 1500).fixedDialog();
class frmDialogForm : public vb::Form {
public:
    frmDialogForm() : vb::Form(kDialog) {}
};
vb::DefaultForm<frmDialogForm> frmDialog;

TEST_F(FormsTest, TouchingADefaultInstanceLoadsItAndUnloadReleasesIt) {
    gEvents.clear();
    EXPECT_FALSE(keldar::IsFormLoaded(frmChild));
    frmChild->counter = 7;  // the touch loads it; an MDI child shows itself
    EXPECT_TRUE(keldar::IsFormLoaded(frmChild));
    EXPECT_TRUE(frmChild->Visible());
    // A size set while loading raises Resize at once; the first showing raises it again.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Form_Load visible=0 loaded=1", "Form_Resize tag=NEW 4875",
                                                 "Form_Resize tag= 4875"}));
    EXPECT_EQ(frmChild->Width(), 5000);
    frmDialog.get();  // a top-level form waits for Show
    EXPECT_FALSE(frmDialog->Visible());
    std::vector<std::string> names;
    for (vb::Form* f : vb::Forms()) names.push_back(f->Name());
    // The MDI frame the child needed was loaded for it first.
    EXPECT_EQ(names, (std::vector<std::string>{"MDIForm1", "frmChild", "frmDialog"}));

    gEvents.clear();
    EXPECT_TRUE(vb::Unload(*frmChild));
    EXPECT_EQ(gEvents, (std::vector<std::string>{"QueryUnload 1", "Form_Unload"}));
    EXPECT_FALSE(frmChild.isLoaded());
    EXPECT_EQ(frmChild->counter, 0);  // a fresh instance
}

TEST_F(FormsTest, UnloadCanBeRefusedAndAFormMayUnloadItself) {
    frmChild->Show();
    frmChild->refuse = true;
    EXPECT_FALSE(frmChild.Unload());
    EXPECT_TRUE(frmChild.isLoaded());
    frmChild->refuse = false;
    gEvents.clear();
    vb::testing::click(frmChild->cmdClose);
    EXPECT_FALSE(frmChild.isLoaded());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"QueryUnload 1", "Form_Unload", "after unload &Close"}));
    // Closing the window as the player does asks with UnloadMode 0.
    frmChild->refuse = true;
    gEvents.clear();
    frmChild->windowWidget()->close();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"QueryUnload 0"}));
    EXPECT_TRUE(frmChild.isLoaded());
}

TEST_F(FormsTest, ControlArrayElementsAreClonedFromTheLowest) {
    auto& f = *frmChild;
    f.lblRow(0).setCaption("First");
    f.lblRow.Load(3);
    auto& row = f.lblRow(3);
    EXPECT_EQ(row.Caption(), "First");
    EXPECT_EQ(row.Tag(), "CHAR");
    EXPECT_EQ(row.ForeColor(), vb::vbRed);
    EXPECT_TRUE(row.FontBold());
    EXPECT_EQ(row.Left(), 100);
    EXPECT_FALSE(row.Visible());  // a new element starts hidden
    EXPECT_EQ(row.Index(), 3);
    EXPECT_EQ(f.lblRow.UBound(), 3);
    EXPECT_EQ(f.lblRow.Count(), 2);
    row.setTop(600);
    row.setVisible(true);
    gEvents.clear();
    vb::testing::click(row);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"lblRow_Click 3"}));
    // The collection lists the new element after the design's controls.
    EXPECT_EQ(f.Controls().back(), &row);
    EXPECT_THROW(f.lblRow.Load(3), vb::Error);
    EXPECT_THROW(f.lblRow.Unload(0), vb::Error);
    f.lblRow.Unload(3);
    EXPECT_THROW(f.lblRow(3), vb::Error);
    EXPECT_EQ(f.Controls().size(), 3u);
    EXPECT_EQ(f.controlNamed("lblPlain").Caption(), "no member names me");
}

// A design that names a control the code does not have as that kind fails when the form loads.
const vb::FormDesign kWrong = vb::form("frmWrong", "", 1000, 1000).controls({vb::button("lblX", 0, 0, 100, 100, "")});
class frmWrongForm : public vb::Form {
public:
    frmWrongForm() : vb::Form(kWrong) {}
    vb::Label lblX{this, "lblX"};
};
vb::DefaultForm<frmWrongForm> frmWrong;

TEST_F(FormsTest, ADesignAndCodeThatDisagreeFailAtLoad) {
    EXPECT_THROW(frmWrong.get(), vb::Error);
    EXPECT_FALSE(frmWrong.isLoaded());
    EXPECT_TRUE(vb::Forms().empty());
}

}  // namespace

namespace {

using keldar::test::FormsTest;

const vb::FormDesign kFrame = vb::mdiForm("frmMain", "Frame").state(vb::vbMaximized);
class frmMainForm : public vb::MDIForm {
public:
    frmMainForm() : vb::MDIForm(kFrame) {}
    void MDIForm_Resize() override { states.push_back(WindowState()); }
    std::vector<vb::Integer> states;
};
vb::DefaultForm<frmMainForm> frmMain;

TEST_F(FormsTest, TheFrameOpensInItsDesignStateAndItsChildrenLiveInIt) {
    frmMain->Show();
    EXPECT_EQ(frmMain->WindowState(), vb::vbMaximized);
    ASSERT_FALSE(frmMain->states.empty());
    EXPECT_EQ(frmMain->states.back(), vb::vbMaximized);
    frmChild.get();
    EXPECT_EQ(frmMain->ActiveForm(), frmChild.instance());
    EXPECT_EQ(vb::Forms().front()->Name(), "frmMain");  // no frame of its own was needed
    frmMain->setWindowState(vb::vbMinimized);
    EXPECT_EQ(frmMain->states.back(), vb::vbMinimized);
    // Unloading the frame unloads its children first.
    EXPECT_TRUE(vb::Unload(*frmMain));
    EXPECT_FALSE(frmChild.isLoaded());
    EXPECT_TRUE(vb::Forms().empty());
}

// One plain colour, told at a glance from the window system's default picture.
QImage plainIcon(QRgb colour) {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(colour);
    return icon;
}

QRgb iconColour(const QWidget* w) {
    QIcon icon = w->windowIcon();
    return icon.isNull() ? 0 : icon.pixmap(32, 32).toImage().pixel(16, 16);
}

TEST_F(FormsTest, EveryWindowShowsItsFormsIconOrElseTheProgramsNeverTheDefault) {
    const QRgb program = qRgb(112, 16, 16), own = qRgb(16, 16, 200);
    vb::setProgramIcon(plainIcon(program));
    frmChild->Show();
    frmDialog->Show();
    EXPECT_EQ(iconColour(vb::theMDIForm()->windowWidget()), program);
    EXPECT_EQ(iconColour(frmChild->windowWidget()), program);
    EXPECT_EQ(iconColour(frmDialog->windowWidget()), program);

    // Minimised, the child window's caption carries its form's own icon.
    frmChild->setIcon(plainIcon(own));
    EXPECT_EQ(iconColour(frmChild->windowWidget()), own);
    frmChild->setWindowState(vb::vbMinimized);
    vb::testing::flush();
    QImage caption = frmChild->subWindow()->grab().toImage();
    int ownPixels = 0;
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x) ownPixels += caption.pixel(x, y) == own;
    EXPECT_GT(ownPixels, 40);

    // An Icon given before the window exists is there once it is made.
    frmDialogForm second;
    second.setIcon(plainIcon(own));
    second.Show();
    EXPECT_EQ(iconColour(second.windowWidget()), own);
    vb::Unload(second);
    vb::setProgramIcon(QImage());
}

}  // namespace
