#pragma once
// The question dialog frmInteract (see question_dialog.h for kelAsk and kelAskQuestion).
#include <optional>
#include <string>

#include "platform/forms/forms.h"

namespace keldar {

class frmInteractForm : public vb::Form {
public:
    frmInteractForm();

    vb::Label lblQuestion{this, "lblQuestion"};
    vb::TextBox txtQuestion{this, "txtQuestion"};
    vb::ComboBox cmbCharacter{this, "cmbCharacter"};
    vb::ControlArray<vb::CommandButton> cmdCompanion{this, "cmdCompanion"};
    vb::CommandButton cmdOK{this, "cmdOK"};
    vb::CommandButton cmdCancel{this, "cmdCancel"};

    void Form_Load() override;
    void Form_Paint() override;
    void Form_Resize() override;

    // "UPDATE" (in any case) rebuilds the list and the buttons from the current characters.
    void UpdateCharData(const std::optional<std::string>& pvValue = {});

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdCompanion_Click(vb::Integer Index);
    void txtQuestion_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift);
    void txtQuestion_KeyPress(vb::Integer& KeyAscii);

    // The question's mode word (the Tag holds it until the answer replaces it).
    std::string msMode;
    // OK, Cancel or a companion button closed the dialog; mbCancelled when it means no answer.
    bool mbAnswered = false;
    bool mbCancelled = false;

private:
    void modLayout();
    void modAnswer(const std::string& answer, bool cancelled);
    bool mbLaidOut = false;
};

extern vb::DefaultForm<frmInteractForm> frmInteract;

}  // namespace keldar
