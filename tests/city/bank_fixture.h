#pragma once
// The bank's party of three in town, over the rules' town fixture or the windows' one.
#include "startup/character_record.h"

namespace keldar::test {

template <class Town>
class BankOn : public Town {
protected:
    void SetUp() override {
        Town::SetUp();
        this->party({this->character("Ann"), this->character("Bob"), this->character("Cid")});
    }
    static CharItem carried(vb::Integer item, vb::Integer code) {
        CharItem i;
        i.Item = item;
        i.Code = code;
        i.Charges = 3;
        return i;
    }
};

}  // namespace keldar::test
