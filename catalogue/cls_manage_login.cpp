#include "cls_manage_login.h"

#include <string>
#include <string_view>

#include "dao.h"
#include "err.h"
#include "field_text.h"
#include "frm_existing_login.h"
#include "mod_main.h"

namespace catalogue {

void clsManageLogin::SubmitPassword(frmExistingLogin& sourceForm) {
    auto& list = sourceForm.lstUserName;
    const std::int32_t custId = list.ItemData(list.ListIndex());
    LatestLogin(custId);
    LatestPassword(sourceForm.txtPassword.Text());
    LatestRememberPassword(sourceForm.chkPassword.Value());
    if (custId == kAdministratorCustomer) AdminLogin(true);
    sourceForm.Hide();
}

void clsManageLogin::formActivate(frmExistingLogin& targetForm) {
    auto& list = targetForm.lstUserName;
    const std::int32_t previousIndex = list.ListIndex();
    list.Clear();

    auto rs = modMain::Database().OpenRecordset("SELECT CUSTOMERS.* FROM CUSTOMERS;",
                                                dao::dbOpenSnapshot);
    if (!(rs->Bof() && rs->Eof())) {
        const int nameIndex = FieldIndex(*rs, "NAME");
        int custIdIndex = -1;  // found after the first name is listed
        std::string name;  // reused: a name costs no allocation of its own
        rs->MoveFirst();
        while (!rs->Eof()) {
            // The values are read where they are kept; those of another
            // kind than expected go through their Variant.
            const long position = rs->AbsolutePosition();
            std::string_view text;
            if (rs->PeekText(position, nameIndex, text)) {
                name.assign(text);
            } else {
                name = rs->Fields(nameIndex).Value().ToString();
            }
            list.AddItem(name);
            if (custIdIndex < 0) custIdIndex = FieldIndex(*rs, "CUSTID");
            std::int32_t custId = 0;
            if (!rs->PeekLong(position, custIdIndex, custId)) custId = rs->Fields(custIdIndex).Value().ToLong();
            list.ItemData(list.NewIndex(), custId);
            rs->MoveNext();
        }
        if (previousIndex < 0) {
            list.ListIndex(0);
        } else if (previousIndex < list.ListCount()) {
            list.ListIndex(previousIndex);
        }
    }
    rs->Close();

    targetForm.chkPassword.Value(LatestRememberPassword());
    if (targetForm.chkPassword.Value() == 0) {
        targetForm.txtPassword.Text("");
    } else {
        targetForm.txtPassword.Text(LatestPassword());
    }
}

}  // namespace catalogue
